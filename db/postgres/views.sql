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

-- The sale and kara sale invoices with the names of their buyer, broker,
-- item and expense account (the invoice prints, the sale register and the
-- invoice search). Kara rows have no voucher type; Type tells them apart.
CREATE VIEW SaleInvoice AS
SELECT s.VoucherType AS VoucherType, s.InvoiceNo AS InvoiceNo, s.VDate AS VDate, s.Type AS Type,
       s.VehicleNo AS VehicleNo, s.Loader AS Loader, s.Marka AS Marka,
       s.BuyerCode AS BuyerCode, COALESCE(b.PartyName, '') AS BuyerName, COALESCE(b.PartyNameUrdu, '') AS BuyerNameUrdu,
       s.BrokerCode AS BrokerCode, COALESCE(k.PartyName, '') AS BrokerName,
       COALESCE(k.PartyNameUrdu, '') AS BrokerNameUrdu,
       s.ItemCode AS ItemCode, COALESCE(i.ItemName, '') AS ItemName, COALESCE(i.ItemNameUrdu, '') AS ItemNameUrdu,
       s.Quantity AS Quantity, s.Rate AS Rate, s.Weight AS Weight, s.Bardana AS Bardana, s.Watta AS Watta,
       s.BardanaPrice AS BardanaPrice, s.Brokery AS Brokery, s.Discount AS Discount, s.Loading AS Loading,
       s.Munshiana AS Munshiana,
       s.IncomeCode AS IncomeCode, COALESCE(e.PartyName, '') AS IncomeName,
       COALESCE(e.PartyNameUrdu, '') AS IncomeNameUrdu,
       s.UserName AS UserName, s.EntryDate AS EntryDate
FROM tblSaleInvoice s
LEFT JOIN tblPartyInfo b ON b.PartyCode = s.BuyerCode
LEFT JOIN tblPartyInfo k ON k.PartyCode = s.BrokerCode
LEFT JOIN tblItemCoding i ON i.ItemCode = s.ItemCode
LEFT JOIN tblPartyInfo e ON e.PartyCode = s.IncomeCode;

-- The sale deals with the names of their buyer, broker and item.
CREATE VIEW SaleSodaBook AS
SELECT d.InvoiceNo AS InvoiceNo, d.VDate AS VDate,
       d.BuyerCode AS BuyerCode, COALESCE(b.PartyName, '') AS BuyerName, COALESCE(b.PartyNameUrdu, '') AS BuyerNameUrdu,
       d.BrokerCode AS BrokerCode, COALESCE(k.PartyName, '') AS BrokerName,
       COALESCE(k.PartyNameUrdu, '') AS BrokerNameUrdu,
       d.ItemCode AS ItemCode, COALESCE(i.ItemName, '') AS ItemName, COALESCE(i.ItemNameUrdu, '') AS ItemNameUrdu,
       d.Quantity AS Quantity, d.Rate AS Rate, d.PRate AS PRate, d.Loading AS Loading, d.Remarks AS Remarks,
       d.UserName AS UserName, d.EntryDate AS EntryDate
FROM tblSaleSodaBook d
LEFT JOIN tblPartyInfo b ON b.PartyCode = d.BuyerCode
LEFT JOIN tblPartyInfo k ON k.PartyCode = d.BrokerCode
LEFT JOIN tblItemCoding i ON i.ItemCode = d.ItemCode;
