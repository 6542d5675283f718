-- Corvans year database, PostgreSQL: the views the reports read.
-- Kept in step with db/sqlite/views.sql: same views, same columns, same order.
-- Each statement ends with a semicolon at the end of a line (the loader splits there).

-- Every account with ledger rows and its balance over all of them (debit
-- minus credit), split into a debit and a credit column. GroupCode and
-- GroupName are the account's sub-group and the name of its heading account
-- (serial 000).
CREATE VIEW TrialBalanceUptoDate AS
SELECT p.PartyCode AS PartyCode, p.PartyName AS PartyName, p.PartyNameUrdu AS PartyNameUrdu,
       p.PartyAddress AS PartyAddress, p.City AS City, p.PartyPhone AS PartyPhone,
       substr(p.PartyCode, 1, 5) AS GroupCode, COALESCE(g.PartyName, '') AS GroupName,
       b.PartyDR AS PartyDR, b.PartyCR AS PartyCR, b.PartyBalance AS PartyBalance,
       CASE WHEN b.PartyBalance > 0 THEN b.PartyBalance ELSE 0 END AS Debit,
       CASE WHEN b.PartyBalance < 0 THEN -b.PartyBalance ELSE 0 END AS Credit
FROM tblPartyInfo p
JOIN (SELECT PartyCode, SUM(PartyDR) AS PartyDR, SUM(PartyCR) AS PartyCR,
             SUM(PartyBalance) AS PartyBalance
      FROM tblPartyBalance GROUP BY PartyCode) b ON b.PartyCode = p.PartyCode
LEFT JOIN tblPartyInfo g ON g.PartyCode = substr(p.PartyCode, 1, 6) || '000';

-- The same for the cash and bank accounts (codes 19-00-000 to 19-99-999).
CREATE VIEW CashAndBankUptoDate AS
SELECT p.PartyCode AS PartyCode, p.PartyName AS PartyName, p.PartyNameUrdu AS PartyNameUrdu,
       p.PartyAddress AS PartyAddress, p.City AS City, p.PartyPhone AS PartyPhone,
       substr(p.PartyCode, 1, 5) AS GroupCode, COALESCE(g.PartyName, '') AS GroupName,
       b.PartyDR AS PartyDR, b.PartyCR AS PartyCR, b.PartyBalance AS PartyBalance,
       CASE WHEN b.PartyBalance > 0 THEN b.PartyBalance ELSE 0 END AS Debit,
       CASE WHEN b.PartyBalance < 0 THEN -b.PartyBalance ELSE 0 END AS Credit
FROM tblPartyInfo p
JOIN (SELECT PartyCode, SUM(PartyDR) AS PartyDR, SUM(PartyCR) AS PartyCR,
             SUM(PartyBalance) AS PartyBalance
      FROM tblPartyBalance WHERE PartyCode >= '19-00-000' AND PartyCode <= '19-99-999'
      GROUP BY PartyCode) b ON b.PartyCode = p.PartyCode
LEFT JOIN tblPartyInfo g ON g.PartyCode = substr(p.PartyCode, 1, 6) || '000';

-- Every account with its sub-group; IsHeading is 1 for the group headings.
CREATE VIEW ChartOfAccount AS
SELECT p.PartyCode AS PartyCode, p.PartyName AS PartyName, p.PartyNameUrdu AS PartyNameUrdu,
       p.PartyAddress AS PartyAddress, p.PartyAddressUrdu AS PartyAddressUrdu, p.City AS City,
       p.PartyPhone AS PartyPhone, p.PartyFax AS PartyFax, p.PartyEmail AS PartyEmail,
       p.CareOf AS CareOf, p.SaleTaxNo AS SaleTaxNo,
       substr(p.PartyCode, 1, 5) AS GroupCode, COALESCE(g.PartyName, '') AS GroupName,
       CASE WHEN substr(p.PartyCode, 7, 3) = '000' THEN 1 ELSE 0 END AS IsHeading
FROM tblPartyInfo p
LEFT JOIN tblPartyInfo g ON g.PartyCode = substr(p.PartyCode, 1, 6) || '000';

-- The post-dated cheques with the names of their account and bank.
CREATE VIEW PostDatedCheque AS
SELECT c.VoucherNo AS VoucherNo, c.VoucherType AS VoucherType, c.VDate AS VDate,
       c.ChequeDate AS ChequeDate, c.PartyCode AS PartyCode,
       COALESCE(p.PartyName, c.PartyName, '') AS PartyName, p.PartyNameUrdu AS PartyNameUrdu,
       c.BankCode AS BankCode, COALESCE(b.PartyName, c.BankName, '') AS BankName,
       c.Description AS Description, c.Amount AS Amount, c.Status AS Status, c.CareOf AS CareOf
FROM tblPostDatedCheque c
LEFT JOIN tblPartyInfo p ON p.PartyCode = c.PartyCode
LEFT JOIN tblPartyInfo b ON b.PartyCode = c.BankCode;

-- The items with the name of their goods account.
CREATE VIEW ItemCoding AS
SELECT i.ItemCode AS ItemCode, i.ItemName AS ItemName, i.ItemNameUrdu AS ItemNameUrdu,
       i.WeightFormula AS WeightFormula, i.AccountCode AS AccountCode,
       COALESCE(p.PartyName, '') AS AccountName
FROM tblItemCoding i
LEFT JOIN tblPartyInfo p ON p.PartyCode = i.AccountCode;

-- The ledger of account each user last asked for (tblLedgerInfo, one row per
-- user). First the opening balance: the sum of the account's rows dated before
-- the period, on the period's first day (RowKind 0); then every row of the
-- account dated in the period (RowKind 1). PartyName is the Urdu name the
-- user picked, AccountName the account's English name.
CREATE VIEW Ledger AS
SELECT o.UserName AS UserName, o.PartyCode AS PartyCode, o.PartyName AS PartyName,
       COALESCE(p.PartyName, '') AS AccountName, o.SDate AS SDate, o.EDate AS EDate,
       0 AS RowKind, NULL AS SrNo, '' AS VoucherType, NULL AS VoucherNo, '' AS InvoiceNo,
       o.SDate AS VDate,
       CASE WHEN o.Balance > 0 THEN o.Balance ELSE 0 END AS PartyDR,
       CASE WHEN o.Balance < 0 THEN -o.Balance ELSE 0 END AS PartyCR,
       o.Balance AS PartyBalance, 'OPENING BALANCE' AS PartyDesc, '' AS PartyDescUrdu
FROM (SELECT l.UserName, l.PartyCode, l.PartyName, l.SDate, l.EDate,
             COALESCE((SELECT SUM(b.PartyBalance) FROM tblPartyBalance b
                       WHERE b.PartyCode = l.PartyCode AND b.VDate < l.SDate), 0) AS Balance
      FROM tblLedgerInfo l) o
LEFT JOIN tblPartyInfo p ON p.PartyCode = o.PartyCode
UNION ALL
SELECT l.UserName, l.PartyCode, l.PartyName, COALESCE(p.PartyName, ''), l.SDate, l.EDate,
       1, b.SrNo, b.VoucherType, b.VoucherNo, COALESCE(b.InvoiceNo, ''), b.VDate,
       b.PartyDR, b.PartyCR, b.PartyBalance, b.PartyDesc, b.PartyDescUrdu
FROM tblLedgerInfo l
JOIN tblPartyBalance b ON b.PartyCode = l.PartyCode AND b.VDate >= l.SDate AND b.VDate <= l.EDate
LEFT JOIN tblPartyInfo p ON p.PartyCode = l.PartyCode;

-- Goods sold by a seller to a buyer through the business as broker: one row
-- per brokerage invoice, the only document that names both parties and the
-- buyer's brokerage. The buyer sale report selects by BuyerNameUrdu, the
-- seller sale report by SellerNameUrdu.
CREATE VIEW BuyerSaleReport AS
SELECT s.InvoiceNo AS InvoiceNo, s.VDate AS VDate, s.VehicleNo AS VehicleNo,
       s.BuyerCode AS BuyerCode, COALESCE(b.PartyName, '') AS BuyerName,
       COALESCE(b.PartyNameUrdu, '') AS BuyerNameUrdu,
       s.SellerCode AS SellerCode, COALESCE(v.PartyName, '') AS SellerName,
       COALESCE(v.PartyNameUrdu, '') AS SellerNameUrdu,
       s.ItemCode AS ItemCode, COALESCE(i.ItemName, '') AS ItemName,
       COALESCE(i.ItemNameUrdu, '') AS ItemNameUrdu, s.Quantity AS Quantity, s.Rate AS Rate,
       COALESCE(s.BrokeryBuyer, 0) AS BrokeryBuyer, COALESCE(s.BrokerySeller, 0) AS BrokerySeller,
       COALESCE(s.Discount, 0) AS Discount
FROM tblBrokeryInvoice s
LEFT JOIN tblPartyInfo b ON b.PartyCode = s.BuyerCode
LEFT JOIN tblPartyInfo v ON v.PartyCode = s.SellerCode
LEFT JOIN tblItemCoding i ON i.ItemCode = s.ItemCode;

-- The same rows, for the seller sale report.
CREATE VIEW SellerSaleReport AS
SELECT * FROM BuyerSaleReport;

-- Every ledger row with its account's names, for the voucher listings.
CREATE VIEW VoucherListing AS
SELECT b.SrNo AS SrNo, b.VoucherType AS VoucherType, b.VoucherNo AS VoucherNo,
       b.InvoiceNo AS InvoiceNo, b.VDate AS VDate, b.PartyCode AS PartyCode,
       COALESCE(p.PartyName, b.PartyName, '') AS PartyName,
       COALESCE(p.PartyNameUrdu, '') AS PartyNameUrdu,
       b.PartyDR AS PartyDR, b.PartyCR AS PartyCR, b.PartyBalance AS PartyBalance,
       b.PartyDesc AS PartyDesc, b.PartyDescUrdu AS PartyDescUrdu,
       b.UserName AS UserName, b.EntryDate AS EntryDate
FROM tblPartyBalance b
LEFT JOIN tblPartyInfo p ON p.PartyCode = b.PartyCode;

-- The same rows, for printing one voucher.
CREATE VIEW SingleVoucher AS
SELECT * FROM VoucherListing;

-- The vouchers whose debits and credits differ: per voucher type, number and
-- date, with both sums and the difference (debit less credit). Opening
-- balances (JV number 0) stand on one side by nature and are left out.
CREATE VIEW VoucherListingNotEqual AS
SELECT VoucherType, VoucherNo, VDate, SUM(PartyDR) AS Debit, SUM(PartyCR) AS Credit,
       SUM(PartyBalance) AS Difference, COUNT(*) AS Lines
FROM tblPartyBalance
WHERE NOT (VoucherType = 'JV' AND VoucherNo = 0)
GROUP BY VoucherType, VoucherNo, VDate
HAVING SUM(PartyBalance) <> 0;

-- Closing stock per item, under the account of its goods value. No part of
-- the program writes stock (quantities or cost prices), so every item is
-- listed with a zero balance and a zero cost price.
CREATE VIEW ClosingStockDetail AS
SELECT i.AccountCode AS CompanyCode, COALESCE(p.PartyName, '') AS CompanyName,
       CAST(0 AS NUMERIC) AS Balance, CAST(0 AS NUMERIC) AS CostPrice,
       i.ItemCode AS ItemCode, i.ItemName AS ItemName
FROM tblItemCoding i
LEFT JOIN tblPartyInfo p ON p.PartyCode = i.AccountCode;
