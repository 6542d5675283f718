-- Schema version 16: the change counts kept per server connection, so that
-- two saves never wait for each other on a count or meet in a deadlock
-- through it, and counted only by statements that change a row. The one row
-- each table had stays as the connection 0's: a table's count, the sum of
-- its rows, goes on from where it was. Made again where present: a year
-- whose version was lost runs every step again.
ALTER TABLE tblChangeCount ADD COLUMN IF NOT EXISTS Backend integer NOT NULL DEFAULT 0;
ALTER TABLE tblChangeCount DROP CONSTRAINT IF EXISTS tblchangecount_pkey;
ALTER TABLE tblChangeCount ADD PRIMARY KEY (TableName, Backend);
CREATE OR REPLACE FUNCTION fnCountChange() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF TG_OP = 'DELETE' THEN PERFORM 1 FROM OldRows LIMIT 1; ELSIF TG_OP IN ('INSERT', 'UPDATE') THEN PERFORM 1 FROM NewRows LIMIT 1; END IF; IF TG_OP <> 'TRUNCATE' AND NOT FOUND THEN RETURN NULL; END IF; INSERT INTO tblChangeCount (TableName, Backend, Changes) VALUES (TG_ARGV[0], pg_backend_pid(), 1) ON CONFLICT (TableName, Backend) DO UPDATE SET Changes = tblChangeCount.Changes + 1; RETURN NULL; END $$;
DROP TRIGGER IF EXISTS trPartyInfoChanged ON tblPartyInfo;
DROP TRIGGER IF EXISTS trItemCodingChanged ON tblItemCoding;
DROP TRIGGER IF EXISTS trPartyInfoInserted ON tblPartyInfo;
CREATE TRIGGER trPartyInfoInserted AFTER INSERT ON tblPartyInfo REFERENCING NEW TABLE AS NewRows FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblPartyInfo');
DROP TRIGGER IF EXISTS trPartyInfoUpdated ON tblPartyInfo;
CREATE TRIGGER trPartyInfoUpdated AFTER UPDATE ON tblPartyInfo REFERENCING NEW TABLE AS NewRows FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblPartyInfo');
DROP TRIGGER IF EXISTS trPartyInfoDeleted ON tblPartyInfo;
CREATE TRIGGER trPartyInfoDeleted AFTER DELETE ON tblPartyInfo REFERENCING OLD TABLE AS OldRows FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblPartyInfo');
DROP TRIGGER IF EXISTS trPartyInfoTruncated ON tblPartyInfo;
CREATE TRIGGER trPartyInfoTruncated AFTER TRUNCATE ON tblPartyInfo FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblPartyInfo');
DROP TRIGGER IF EXISTS trItemCodingInserted ON tblItemCoding;
CREATE TRIGGER trItemCodingInserted AFTER INSERT ON tblItemCoding REFERENCING NEW TABLE AS NewRows FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblItemCoding');
DROP TRIGGER IF EXISTS trItemCodingUpdated ON tblItemCoding;
CREATE TRIGGER trItemCodingUpdated AFTER UPDATE ON tblItemCoding REFERENCING NEW TABLE AS NewRows FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblItemCoding');
DROP TRIGGER IF EXISTS trItemCodingDeleted ON tblItemCoding;
CREATE TRIGGER trItemCodingDeleted AFTER DELETE ON tblItemCoding REFERENCING OLD TABLE AS OldRows FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblItemCoding');
DROP TRIGGER IF EXISTS trItemCodingTruncated ON tblItemCoding;
CREATE TRIGGER trItemCodingTruncated AFTER TRUNCATE ON tblItemCoding FOR EACH STATEMENT EXECUTE FUNCTION fnCountChange('tblItemCoding');
