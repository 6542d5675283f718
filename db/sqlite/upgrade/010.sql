-- Schema version 10: each log-on keeps its own unsaved voucher lines and its
-- own loaded voucher, even when two log-ons share one user name. A log-on is
-- a row of tblLogOnSession; the lines and the loaded fingerprint carry its
-- SessionId beside the user name.
-- Lines kept before this step belong to their user's one earlier log-on,
-- which is no longer running: the user's next log-on takes it up. SQLite
-- cannot change a table's key in place, so both tables are made again with
-- every row. A year whose version was lost may have the session table
-- already: a user who has sessions keeps them, and that user's rows go under
-- the newest.
CREATE TABLE IF NOT EXISTS tblLogOnSession (
    SessionId INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName TEXT NOT NULL
);
INSERT INTO tblLogOnSession (UserName)
SELECT UserName FROM (SELECT UserName FROM tblPartyBalanceEmpty UNION SELECT UserName FROM tblVoucherLoaded) AS u
WHERE NOT EXISTS (SELECT 1 FROM tblLogOnSession s WHERE s.UserName = u.UserName)
ORDER BY UserName;
CREATE TABLE tblPartyBalanceEmptyNew (
    UserName TEXT NOT NULL,
    SrNo INTEGER,
    VoucherType TEXT,
    VoucherNo INTEGER,
    VDate TEXT,
    InvoiceNo TEXT,
    PartyCode TEXT,
    PartyName TEXT,
    PartyDR NUMERIC,
    PartyCR NUMERIC,
    PartyBalance NUMERIC,
    PartyDesc TEXT,
    PartyDescUrdu TEXT,
    DBCR TEXT,
    Status TEXT,
    SessionId INTEGER NOT NULL DEFAULT 0,
    UNIQUE (UserName, SessionId, SrNo)
);
INSERT INTO tblPartyBalanceEmptyNew (UserName, SrNo, VoucherType, VoucherNo, VDate, InvoiceNo, PartyCode,
    PartyName, PartyDR, PartyCR, PartyBalance, PartyDesc, PartyDescUrdu, DBCR, Status, SessionId)
SELECT UserName, SrNo, VoucherType, VoucherNo, VDate, InvoiceNo, PartyCode,
    PartyName, PartyDR, PartyCR, PartyBalance, PartyDesc, PartyDescUrdu, DBCR, Status,
    (SELECT MAX(s.SessionId) FROM tblLogOnSession s WHERE s.UserName = tblPartyBalanceEmpty.UserName)
FROM tblPartyBalanceEmpty;
DROP TABLE tblPartyBalanceEmpty;
ALTER TABLE tblPartyBalanceEmptyNew RENAME TO tblPartyBalanceEmpty;
CREATE TABLE tblVoucherLoadedNew (
    UserName TEXT NOT NULL,
    Fingerprint TEXT NOT NULL,
    SessionId INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (UserName, SessionId)
);
INSERT INTO tblVoucherLoadedNew (UserName, Fingerprint, SessionId)
SELECT UserName, Fingerprint,
    (SELECT MAX(s.SessionId) FROM tblLogOnSession s WHERE s.UserName = tblVoucherLoaded.UserName)
FROM tblVoucherLoaded;
DROP TABLE tblVoucherLoaded;
ALTER TABLE tblVoucherLoadedNew RENAME TO tblVoucherLoaded;
