-- Schema version 11: indexes for the period reports; every upgrade makes the
-- views again from views.sql.
-- The account index gains SrNo, VoucherType and VoucherNo after the date: a
-- ledger reads its rows in the order it prints them (date, then SrNo), and
-- the opening-row test of the period views (JV 0) is read from the index
-- instead of the table.
DROP INDEX IF EXISTS ixPartyBalanceAccountAmounts;
CREATE INDEX ixPartyBalanceAccountAmounts ON tblPartyBalance (PartyCode, VDate, SrNo, VoucherType, VoucherNo, PartyDR, PartyCR, PartyBalance);
-- The voucher listings of a period read by date, in the order they print.
CREATE INDEX IF NOT EXISTS ixPartyBalanceDate ON tblPartyBalance (VDate, VoucherType, VoucherNo);
-- The invoice search of a period reads by date.
CREATE INDEX IF NOT EXISTS ixSaleInvoiceDate ON tblSaleInvoice (VDate);
