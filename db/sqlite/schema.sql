-- Corvans year database, SQLite.
-- Kept in step with db/postgres/schema.sql: same tables, same columns, same order.
-- Codes and other key text compare by bytes (TEXT with the default BINARY
-- collation). Dates are TEXT holding ISO yyyy-mm-dd. Amounts, weights and rates
-- are NUMERIC, whole counts and document numbers INTEGER.
-- Tables keyed by a document number are WITHOUT ROWID: otherwise an INTEGER
-- PRIMARY KEY would quietly number a row inserted without its number, where
-- PostgreSQL refuses it.
-- Each statement ends with a semicolon at the end of a line (the loader splits there).

-- Users. The password column holds an Argon2id hash string, never the password.
CREATE TABLE tblLogon (
    UserName TEXT NOT NULL PRIMARY KEY,
    Password TEXT NOT NULL,
    UserType TEXT
);

-- Menu commands denied to a user, comma-joined. One row per user.
CREATE TABLE tblUserRights (
    UserName TEXT NOT NULL PRIMARY KEY,
    Menu TEXT
);

-- The last closed day. At most one row: the constant index refuses a second.
CREATE TABLE tblClosingDate (
    ClosingDate TEXT NOT NULL
);
CREATE UNIQUE INDEX uxClosingDateOneRow ON tblClosingDate ((0));

-- Chart of accounts.
CREATE TABLE tblPartyInfo (
    PartyCode TEXT NOT NULL PRIMARY KEY,
    PartyName TEXT NOT NULL UNIQUE,
    PartyNameUrdu TEXT,
    PartyAddress TEXT,
    PartyAddressUrdu TEXT,
    City TEXT,
    PartyPhone TEXT,
    PartyFax TEXT,
    PartyEmail TEXT,
    CareOf TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL,
    SaleTaxNo TEXT
);

-- The ledger: one row per posting line. Opening-balance rows are inserted
-- without VoucherNo and take the default 0.
CREATE TABLE tblPartyBalance (
    SrNo INTEGER PRIMARY KEY AUTOINCREMENT,
    VoucherType TEXT NOT NULL,
    VoucherNo INTEGER NOT NULL DEFAULT 0,
    InvoiceNo TEXT,
    VDate TEXT NOT NULL,
    PartyCode TEXT NOT NULL,
    PartyName TEXT,
    PartyDR NUMERIC NOT NULL,
    PartyCR NUMERIC NOT NULL,
    PartyBalance NUMERIC NOT NULL,
    PartyDesc TEXT,
    PartyDescUrdu TEXT,
    CareOf TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL
);
-- Account balances and ledgers read by account and date, vouchers and
-- invoices by type and number, voucher listings by date. The account index
-- holds the amounts and the voucher type and number too, so that balances,
-- opening balances (JV 0) and period sums are read from the index alone,
-- never from the table; after the date comes SrNo, so a ledger reads its
-- rows in the order it prints them.
-- The zero-row clean-up reads only the rows whose three amounts are 0.
CREATE INDEX ixPartyBalanceAccountAmounts ON tblPartyBalance (PartyCode, VDate, SrNo, VoucherType, VoucherNo, PartyDR, PartyCR, PartyBalance);
CREATE INDEX ixPartyBalanceVoucher ON tblPartyBalance (VoucherType, VoucherNo);
CREATE INDEX ixPartyBalanceDate ON tblPartyBalance (VDate, VoucherType, VoucherNo);
CREATE INDEX ixPartyBalanceZero ON tblPartyBalance (VoucherType) WHERE PartyDR = 0 AND PartyCR = 0 AND PartyBalance = 0;
-- One opening row per account.
CREATE UNIQUE INDEX uxPartyBalanceOpening ON tblPartyBalance (PartyCode) WHERE VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE';

-- The log-ons: one row for each run of the program that logged on. The row
-- stays when that run ends, so that the user's next log-on can take up the
-- lines it left; a running log-on holds a marker the program checks (see
-- src/users/LogOnSession.h), so its row is never taken up while it runs.
CREATE TABLE tblLogOnSession (
    SessionId INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName TEXT NOT NULL
);

-- Unsaved lines of the voucher being entered, kept per log-on (user name and
-- SessionId) so that two log-ons entering vouchers never see or overwrite
-- each other's lines, even under one user name. SrNo is the line number the
-- program gives. It may be left empty by the last-received-payment report
-- rows, hence a unique constraint rather than a primary key.
CREATE TABLE tblPartyBalanceEmpty (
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

-- The fingerprint of the posted voucher each log-on's lines were loaded from,
-- checked when the modification or deletion is saved.
CREATE TABLE tblVoucherLoaded (
    UserName TEXT NOT NULL,
    Fingerprint TEXT NOT NULL,
    SessionId INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (UserName, SessionId)
);

-- Post-dated cheques, never posted. Numbered over the whole table and loaded
-- by number alone, so the number is the key.
CREATE TABLE tblPostDatedCheque (
    VoucherType TEXT NOT NULL,
    VoucherNo INTEGER NOT NULL PRIMARY KEY,
    PartyName TEXT,
    PartyCode TEXT,
    VDate TEXT NOT NULL,
    ChequeDate TEXT NOT NULL,
    Description TEXT,
    Amount NUMERIC,
    BankName TEXT,
    BankCode TEXT,
    Status TEXT,
    CareOf TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL
) WITHOUT ROWID;

-- Care-of persons. The name is the only key.
CREATE TABLE tblCareOf (
    Name TEXT NOT NULL PRIMARY KEY,
    Designation TEXT,
    UserName TEXT NOT NULL
);

-- Items. The Urdu name is checked only when an item is created and may be
-- empty, so it carries no unique constraint.
CREATE TABLE tblItemCoding (
    ItemCode TEXT NOT NULL PRIMARY KEY,
    ItemName TEXT NOT NULL UNIQUE,
    ItemNameUrdu TEXT,
    WeightFormula INTEGER NOT NULL CHECK (WeightFormula > 0),
    AccountCode TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL
);

-- Debit/credit account list. No key: a new account adds its code without
-- looking, so a code listed beforehand stands twice.
CREATE TABLE tblDBCR (
    PartyCode TEXT
);

-- Purchase deals, one row per deal.
CREATE TABLE tblPurchaseSodaBook (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    VDate TEXT NOT NULL,
    BrokerCode TEXT,
    ItemCode TEXT,
    Quantity INTEGER,
    Rate NUMERIC,
    PRate NUMERIC,
    SellerCode TEXT,
    Loading TEXT,
    Remarks TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL
) WITHOUT ROWID;

-- Purchase invoices, one row per invoice. Deductions and charges are totals.
CREATE TABLE tblPurchaseInvoice (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    VDate TEXT NOT NULL,
    VehicleNo TEXT,
    BrokerCode TEXT,
    ItemCode TEXT,
    Quantity INTEGER,
    Rate NUMERIC,
    Weight NUMERIC,
    Bardana NUMERIC,
    Jurmana NUMERIC,
    Watta NUMERIC,
    Kacher NUMERIC,
    Nami NUMERIC,
    KarayaKanta NUMERIC,
    BrokerySeller NUMERIC,
    Unloading NUMERIC,
    Discount NUMERIC,
    Tax NUMERIC,
    SellerCode TEXT,
    IncomeCode TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL,
    Loader TEXT,
    Munshiana NUMERIC,
    Vibration NUMERIC
) WITHOUT ROWID;

-- Chana purchase invoices, one row per invoice. The per-bag deductions are
-- stored as typed, the four charges with a per-unit field as totals.
CREATE TABLE tblPurchaseChana (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    VDate TEXT NOT NULL,
    VehicleNo TEXT,
    BrokerCode TEXT,
    ItemCode TEXT,
    Quantity INTEGER,
    Rate NUMERIC,
    Weight NUMERIC,
    Nami NUMERIC,
    Bardana NUMERIC,
    Vibration NUMERIC,
    Kundi NUMERIC,
    Kacher NUMERIC,
    Damage NUMERIC,
    SabzDana NUMERIC,
    Watta NUMERIC,
    KarayaKanta NUMERIC,
    BrokerySeller NUMERIC,
    Unloading NUMERIC,
    Discount NUMERIC,
    Tax NUMERIC,
    SellerCode TEXT,
    IncomeCode TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL,
    Loader TEXT,
    Munshiana NUMERIC
) WITHOUT ROWID;

-- Sale invoices ("SV", "SVC") and kara sale invoices (Type "KARA", written
-- without a voucher type), one row per invoice. Sale invoices are numbered per
-- voucher type. A kara invoice posts to the ledger as "SV", so it counts as
-- "SV" here too: that keeps one ("SV", number) ledger key per document.
CREATE TABLE tblSaleInvoice (
    VoucherType TEXT,
    InvoiceNo INTEGER NOT NULL,
    VDate TEXT NOT NULL,
    VehicleNo TEXT,
    BrokerCode TEXT,
    ItemCode TEXT,
    Quantity INTEGER,
    Rate NUMERIC,
    Weight NUMERIC,
    Bardana NUMERIC,
    Watta NUMERIC,
    Brokery NUMERIC,
    Loading NUMERIC,
    Discount NUMERIC,
    BardanaPrice NUMERIC,
    BuyerCode TEXT,
    IncomeCode TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL,
    Loader TEXT,
    Type TEXT,
    Marka TEXT DEFAULT '',
    Munshiana NUMERIC
);
CREATE UNIQUE INDEX uxSaleInvoiceNumber ON tblSaleInvoice (COALESCE(VoucherType, 'SV'), InvoiceNo);
CREATE INDEX ixSaleInvoiceDate ON tblSaleInvoice (VDate);

-- Sale deals, one row per deal.
CREATE TABLE tblSaleSodaBook (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    VDate TEXT NOT NULL,
    BrokerCode TEXT,
    ItemCode TEXT,
    Quantity INTEGER,
    Rate NUMERIC,
    PRate NUMERIC,
    BuyerCode TEXT,
    Loading TEXT,
    Remarks TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL
) WITHOUT ROWID;

-- Brokerage invoices, one row per invoice.
CREATE TABLE tblBrokeryInvoice (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    VDate TEXT NOT NULL,
    VehicleNo TEXT,
    BuyerCode TEXT,
    ItemCode TEXT,
    Quantity INTEGER,
    Rate NUMERIC,
    BrokerySeller NUMERIC,
    BrokeryBuyer NUMERIC,
    Discount NUMERIC,
    SellerCode TEXT,
    IncomeCode TEXT,
    UserName TEXT NOT NULL,
    EntryDate TEXT NOT NULL
) WITHOUT ROWID;

-- The period (and monthly comparison title) of the report being printed.
-- Exactly one row, inserted by the year tool. The constant index refuses a second.
CREATE TABLE tblCVClientInfo (
    SDate TEXT,
    EDate TEXT,
    PartyName TEXT
);
CREATE UNIQUE INDEX uxCVClientInfoOneRow ON tblCVClientInfo ((0));

-- Last ledger-of-account request, one row per user.
CREATE TABLE tblLedgerInfo (
    UserName TEXT NOT NULL PRIMARY KEY,
    PartyCode TEXT,
    PartyName TEXT,
    SDate TEXT,
    EDate TEXT
);

-- Rows of the monthly comparison being printed, per log-on (UserName and
-- SessionId, as tblPartyBalanceEmpty), so that two log-ons printing
-- comparisons at once each get their own. The net row leaves the account
-- columns empty.
CREATE TABLE tblMonthlyComparisonReportEmpty (
    PartyCode TEXT,
    PartyName TEXT,
    January NUMERIC,
    February NUMERIC,
    March NUMERIC,
    April NUMERIC,
    May NUMERIC,
    June NUMERIC,
    July NUMERIC,
    August NUMERIC,
    September NUMERIC,
    October NUMERIC,
    November NUMERIC,
    December NUMERIC,
    UserName TEXT,
    SessionId INTEGER NOT NULL DEFAULT 0
);

-- How often the rows of the tables the program keeps lists of have changed:
-- one row per table, made by its first change and counted up by every row
-- changed after it (the triggers below, which run for every connection of
-- every program; a statement that changes no row counts nothing). A list
-- kept in memory (the account and item names of the drop-downs, the rows a
-- name search filters) is read again only when its table's count, the sum
-- of its rows, has moved (see Database::selectTextsKept). One connection
-- writes at a time here, so one row per table serves them all (Backend 0);
-- the PostgreSQL schema keeps a row per table and server connection.
CREATE TABLE tblChangeCount (
    TableName TEXT NOT NULL PRIMARY KEY,
    Changes INTEGER NOT NULL,
    Backend INTEGER NOT NULL DEFAULT 0
);
CREATE TRIGGER trPartyInfoInserted AFTER INSERT ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trPartyInfoUpdated AFTER UPDATE ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trPartyInfoDeleted AFTER DELETE ON tblPartyInfo BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblPartyInfo', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trItemCodingInserted AFTER INSERT ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trItemCodingUpdated AFTER UPDATE ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;
CREATE TRIGGER trItemCodingDeleted AFTER DELETE ON tblItemCoding BEGIN INSERT INTO tblChangeCount (TableName, Changes) VALUES ('tblItemCoding', 1) ON CONFLICT (TableName) DO UPDATE SET Changes = tblChangeCount.Changes + 1; END;

-- The schema version of this year database (see src/platform/db/SchemaUpgrade.h).
-- Exactly one row. The constant index refuses a second.
CREATE TABLE tblSchemaVersion (
    Version INTEGER NOT NULL
);
CREATE UNIQUE INDEX uxSchemaVersionOneRow ON tblSchemaVersion ((0));
