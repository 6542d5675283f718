-- Schema version 2: the version table itself, the ledger's account index
-- with the amounts in it, and the index of the zero rows. The indexes may
-- have been made by hand on a copy, hence IF EXISTS and IF NOT EXISTS.
CREATE TABLE tblSchemaVersion (
    Version integer NOT NULL
);
CREATE UNIQUE INDEX uxSchemaVersionOneRow ON tblSchemaVersion ((0));
DROP INDEX IF EXISTS ixPartyBalanceAccountDate;
CREATE INDEX IF NOT EXISTS ixPartyBalanceAccountAmounts ON tblPartyBalance (PartyCode, VDate, PartyDR, PartyCR, PartyBalance);
CREATE INDEX IF NOT EXISTS ixPartyBalanceZero ON tblPartyBalance (VoucherType) WHERE PartyDR = 0 AND PartyCR = 0 AND PartyBalance = 0;
