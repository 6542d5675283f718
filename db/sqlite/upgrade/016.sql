-- Schema version 16: the change counts take the column the PostgreSQL
-- schema keeps them per server connection by; here one connection writes at
-- a time, and each table keeps its one row (Backend 0) with its count.
-- SQLite cannot add a column only where it is missing, so the table is made
-- again with its rows, its triggers taken off meanwhile. A year whose
-- version was lost runs every step again.
DROP TRIGGER IF EXISTS trPartyInfoInserted;
DROP TRIGGER IF EXISTS trPartyInfoUpdated;
DROP TRIGGER IF EXISTS trPartyInfoDeleted;
DROP TRIGGER IF EXISTS trItemCodingInserted;
DROP TRIGGER IF EXISTS trItemCodingUpdated;
DROP TRIGGER IF EXISTS trItemCodingDeleted;
CREATE TABLE tblChangeCountNew (
    TableName TEXT NOT NULL PRIMARY KEY,
    Changes INTEGER NOT NULL,
    Backend INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tblChangeCountNew (TableName, Changes) SELECT TableName, Changes FROM tblChangeCount;
DROP TABLE tblChangeCount;
ALTER TABLE tblChangeCountNew RENAME TO tblChangeCount;
CREATE TRIGGER trPartyInfoInserted AFTER INSERT ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trPartyInfoUpdated AFTER UPDATE ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trPartyInfoDeleted AFTER DELETE ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trItemCodingInserted AFTER INSERT ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trItemCodingUpdated AFTER UPDATE ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trItemCodingDeleted AFTER DELETE ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
