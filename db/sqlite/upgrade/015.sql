-- Schema version 15: the change counts of the account and item tables,
-- by which the program knows when a list it keeps must be read again. Made
-- only where missing: a year whose version was lost runs every step again.
CREATE TABLE IF NOT EXISTS tblChangeCount (
    TableName TEXT NOT NULL PRIMARY KEY,
    Changes INTEGER NOT NULL
);
CREATE TRIGGER IF NOT EXISTS trPartyInfoInserted AFTER INSERT ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER IF NOT EXISTS trPartyInfoUpdated AFTER UPDATE ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER IF NOT EXISTS trPartyInfoDeleted AFTER DELETE ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER IF NOT EXISTS trItemCodingInserted AFTER INSERT ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER IF NOT EXISTS trItemCodingUpdated AFTER UPDATE ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER IF NOT EXISTS trItemCodingDeleted AFTER DELETE ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
