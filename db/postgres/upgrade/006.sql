-- Schema version 6: a sale invoice's mark is empty text unless one is
-- written (the kara invoices write none). Every upgrade makes the views
-- again from views.sql.
ALTER TABLE tblSaleInvoice ALTER COLUMN Marka SET DEFAULT '';
