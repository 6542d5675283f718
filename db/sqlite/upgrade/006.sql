-- Schema version 6: a sale invoice's mark is empty text unless one is
-- written (the kara invoices write none). Every upgrade makes the views
-- again from views.sql. SQLite cannot change a column's default in place:
-- the table is made again with every row, and its number key with it.
CREATE TABLE tblSaleInvoiceNew (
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
INSERT INTO tblSaleInvoiceNew (VoucherType, InvoiceNo, VDate, VehicleNo, BrokerCode, ItemCode, Quantity, Rate,
    Weight, Bardana, Watta, Brokery, Loading, Discount, BardanaPrice, BuyerCode, IncomeCode, UserName, EntryDate,
    Loader, Type, Marka, Munshiana)
SELECT VoucherType, InvoiceNo, VDate, VehicleNo, BrokerCode, ItemCode, Quantity, Rate,
    Weight, Bardana, Watta, Brokery, Loading, Discount, BardanaPrice, BuyerCode, IncomeCode, UserName, EntryDate,
    Loader, Type, Marka, Munshiana
FROM tblSaleInvoice;
DROP TABLE tblSaleInvoice;
ALTER TABLE tblSaleInvoiceNew RENAME TO tblSaleInvoice;
CREATE UNIQUE INDEX uxSaleInvoiceNumber ON tblSaleInvoice (COALESCE(VoucherType, 'SV'), InvoiceNo);
