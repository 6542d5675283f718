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


-- The purchase views. Each invoice carries the names of its parties and item
-- and the amounts it posted: the goods amount (the item account's debit:
-- the total, or for a chana invoice the total less watta), the net total
-- (less karaya kanta) and the net payable (the seller's credit), read from
-- its ledger rows, so that a register prints what the books hold.

-- What each purchase invoice posted: all its debits (the goods amount and
-- the broker expense), the broker expense again as the broker's and the
-- discount's credits, the karaya kanta and the seller's credit.
CREATE VIEW PurchasePosted AS
SELECT b.VoucherType AS VoucherType, b.VoucherNo AS VoucherNo, SUM(b.PartyDR) AS Debits,
       SUM(CASE WHEN b.PartyCode = d.BrokerCode OR b.PartyCode = '20-10-018'
                   THEN b.PartyCR ELSE 0 END) AS Brokerage,
       SUM(CASE WHEN b.PartyCode = '20-10-017' THEN b.PartyCR ELSE 0 END) AS KarayaKanta,
       SUM(CASE WHEN b.PartyCode = d.SellerCode THEN b.PartyCR ELSE 0 END) AS Payable
FROM tblPartyBalance b
JOIN (SELECT 'PV' AS VoucherType, InvoiceNo, BrokerCode, SellerCode FROM tblPurchaseInvoice
      UNION ALL
      SELECT 'PVC' AS VoucherType, InvoiceNo, BrokerCode, SellerCode FROM tblPurchaseChana) d
  ON d.VoucherType = b.VoucherType AND d.InvoiceNo = b.VoucherNo
GROUP BY b.VoucherType, b.VoucherNo;

-- Purchase invoices ("PV").
CREATE VIEW PurchaseInvoice AS
SELECT i.InvoiceNo AS InvoiceNo, i.VDate AS VDate, i.VehicleNo AS VehicleNo, i.Loader AS Loader,
       i.SellerCode AS SellerCode, i.BrokerCode AS BrokerCode, i.ItemCode AS ItemCode,
       i.IncomeCode AS IncomeCode,
       COALESCE(s.PartyName, '') AS SellerName, COALESCE(s.PartyNameUrdu, '') AS SellerNameUrdu,
       COALESCE(k.PartyName, '') AS BrokerName, COALESCE(k.PartyNameUrdu, '') AS BrokerNameUrdu,
       COALESCE(t.ItemName, '') AS ItemName, COALESCE(t.ItemNameUrdu, '') AS ItemNameUrdu,
       COALESCE(e.PartyName, '') AS IncomeName,
       i.Quantity AS Quantity, i.Rate AS Rate, i.Weight AS Weight, i.Bardana AS Bardana,
       i.Vibration AS Vibration, i.Jurmana AS Jurmana, i.Watta AS Watta, i.Kacher AS Kacher, i.Nami AS Nami,
       i.Weight - i.Bardana - i.Vibration - i.Watta - i.Kacher - i.Nami AS NetWeight,
       i.KarayaKanta AS KarayaKanta, i.Munshiana AS Munshiana, i.Unloading AS Unloading, i.Tax AS Tax,
       i.BrokerySeller AS BrokerySeller, i.Discount AS Discount,
       COALESCE(l.Debits - l.Brokerage, 0) AS GoodsAmount,
       COALESCE(l.Debits - l.Brokerage - l.KarayaKanta, 0) AS NetTotal,
       COALESCE(l.Payable, 0) AS Payable
FROM tblPurchaseInvoice i
LEFT JOIN tblPartyInfo s ON s.PartyCode = i.SellerCode
LEFT JOIN tblPartyInfo k ON k.PartyCode = i.BrokerCode
LEFT JOIN tblItemCoding t ON t.ItemCode = i.ItemCode
LEFT JOIN tblPartyInfo e ON e.PartyCode = i.IncomeCode
LEFT JOIN PurchasePosted l ON l.VoucherType = 'PV' AND l.VoucherNo = i.InvoiceNo;

-- Chana purchase invoices ("PVC"); the per-bag deductions as stored.
CREATE VIEW PurchaseChana AS
SELECT i.InvoiceNo AS InvoiceNo, i.VDate AS VDate, i.VehicleNo AS VehicleNo, i.Loader AS Loader,
       i.SellerCode AS SellerCode, i.BrokerCode AS BrokerCode, i.ItemCode AS ItemCode,
       i.IncomeCode AS IncomeCode,
       COALESCE(s.PartyName, '') AS SellerName, COALESCE(s.PartyNameUrdu, '') AS SellerNameUrdu,
       COALESCE(k.PartyName, '') AS BrokerName, COALESCE(k.PartyNameUrdu, '') AS BrokerNameUrdu,
       COALESCE(t.ItemName, '') AS ItemName, COALESCE(t.ItemNameUrdu, '') AS ItemNameUrdu,
       COALESCE(e.PartyName, '') AS IncomeName,
       i.Quantity AS Quantity, i.Rate AS Rate, i.Weight AS Weight, i.Bardana AS Bardana,
       i.Vibration AS Vibration, i.Nami AS Nami, i.Kundi AS Kundi, i.Kacher AS Kacher, i.Damage AS Damage,
       i.SabzDana AS SabzDana, i.Watta AS Watta,
       i.KarayaKanta AS KarayaKanta, i.Munshiana AS Munshiana, i.Unloading AS Unloading, i.Tax AS Tax,
       i.BrokerySeller AS BrokerySeller, i.Discount AS Discount,
       COALESCE(l.Debits - l.Brokerage, 0) AS GoodsAmount,
       COALESCE(l.Debits - l.Brokerage - l.KarayaKanta, 0) AS NetTotal,
       COALESCE(l.Payable, 0) AS Payable
FROM tblPurchaseChana i
LEFT JOIN tblPartyInfo s ON s.PartyCode = i.SellerCode
LEFT JOIN tblPartyInfo k ON k.PartyCode = i.BrokerCode
LEFT JOIN tblItemCoding t ON t.ItemCode = i.ItemCode
LEFT JOIN tblPartyInfo e ON e.PartyCode = i.IncomeCode
LEFT JOIN PurchasePosted l ON l.VoucherType = 'PVC' AND l.VoucherNo = i.InvoiceNo;

-- Purchase deals (the soda book).
CREATE VIEW PurchaseSodaBook AS
SELECT i.InvoiceNo AS InvoiceNo, i.VDate AS VDate, i.SellerCode AS SellerCode, i.BrokerCode AS BrokerCode,
       i.ItemCode AS ItemCode,
       COALESCE(s.PartyName, '') AS SellerName, COALESCE(s.PartyNameUrdu, '') AS SellerNameUrdu,
       COALESCE(k.PartyName, '') AS BrokerName, COALESCE(k.PartyNameUrdu, '') AS BrokerNameUrdu,
       COALESCE(t.ItemName, '') AS ItemName, COALESCE(t.ItemNameUrdu, '') AS ItemNameUrdu,
       i.Quantity AS Quantity, i.Rate AS Rate, i.PRate AS PRate, i.Loading AS Loading, i.Remarks AS Remarks
FROM tblPurchaseSodaBook i
LEFT JOIN tblPartyInfo s ON s.PartyCode = i.SellerCode
LEFT JOIN tblPartyInfo k ON k.PartyCode = i.BrokerCode
LEFT JOIN tblItemCoding t ON t.ItemCode = i.ItemCode;
