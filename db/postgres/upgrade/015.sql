-- Schema version 15: the change counts of the account and item tables,
-- by which the program knows when a list it keeps must be read again. Made
-- again where present: a year whose version was lost runs every step again.
CREATE TABLE IF NOT EXISTS tblChangeCount (
    TableName text COLLATE "C" NOT NULL PRIMARY KEY,
    Changes bigint NOT NULL
);
CREATE OR REPLACE FUNCTION fnCountChange() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES (TG_ARGV[0], 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; RETURN NULL; END $$;
DROP TRIGGER IF EXISTS trPartyInfoChanged ON tblPartyInfo;
CREATE TRIGGER trPartyInfoChanged AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON tblPartyInfo FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblPartyInfo');
DROP TRIGGER IF EXISTS trItemCodingChanged ON tblItemCoding;
CREATE TRIGGER trItemCodingChanged AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON tblItemCoding FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblItemCoding');
