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

-- The views of the period reports read their period from the one row of
-- tblCVClientInfo (SDate to EDate), which the print writes in the same
-- transaction in which it reads the view. In all of them an account's
-- opening balance is the sum of its rows before SDate together with its
-- opening-balance row (JV 0) when that row is dated within the period: the
-- opening row is never one of the period's debits or credits.

-- The trial balance of the period: every account with ledger rows up to
-- EDate, its opening balance, the period's debits (PartyDR) and credits
-- (PartyCR), their difference (Movement = PartyDR - PartyCR), and its
-- closing balance at EDate (PartyBalance = Opening + Movement), split by side
-- into Debit and Credit. Every figure is a sum of stored amounts, never a
-- difference worked out afterwards, so that it stays exact.
-- The period is read through scalar subqueries, each worked out once before
-- the ledger rows are read: the server then sums the rows with parallel
-- workers, as it does a plain sum over a date. Joined to every ledger row,
-- the period left the whole sum to one process (about twice as long at a
-- year of 1,000,000 rows). Each sum adds only the rows it counts (FILTER)
-- rather than a zero for every other row: a tenth or so less time; an
-- account with no such rows gets 0.
CREATE VIEW TrialBalance AS
SELECT p.PartyCode AS PartyCode, p.PartyName AS PartyName, p.PartyNameUrdu AS PartyNameUrdu,
       p.PartyAddress AS PartyAddress, p.City AS City, p.PartyPhone AS PartyPhone,
       substr(p.PartyCode, 1, 5) AS GroupCode, COALESCE(g.PartyName, '') AS GroupName,
       b.Opening AS Opening, b.PartyDR AS PartyDR, b.PartyCR AS PartyCR, b.Movement AS Movement,
       b.PartyBalance AS PartyBalance,
       CASE WHEN b.PartyBalance > 0 THEN b.PartyBalance ELSE 0 END AS Debit,
       CASE WHEN b.PartyBalance < 0 THEN -b.PartyBalance ELSE 0 END AS Credit
FROM tblPartyInfo p
JOIN (SELECT r.PartyCode AS PartyCode,
             COALESCE(SUM(r.PartyBalance) FILTER (WHERE r.VDate < (SELECT SDate FROM tblCVClientInfo)
                                                    OR (r.VoucherType = 'JV' AND r.VoucherNo = 0)), 0) AS Opening,
             COALESCE(SUM(r.PartyDR) FILTER (WHERE r.VDate >= (SELECT SDate FROM tblCVClientInfo)
                                               AND NOT (r.VoucherType = 'JV' AND r.VoucherNo = 0)), 0) AS PartyDR,
             COALESCE(SUM(r.PartyCR) FILTER (WHERE r.VDate >= (SELECT SDate FROM tblCVClientInfo)
                                               AND NOT (r.VoucherType = 'JV' AND r.VoucherNo = 0)), 0) AS PartyCR,
             COALESCE(SUM(r.PartyBalance) FILTER (WHERE r.VDate >= (SELECT SDate FROM tblCVClientInfo)
                                                    AND NOT (r.VoucherType = 'JV' AND r.VoucherNo = 0)), 0) AS Movement,
             SUM(r.PartyBalance) AS PartyBalance
      FROM tblPartyBalance r
      WHERE r.VDate <= (SELECT EDate FROM tblCVClientInfo)
      GROUP BY r.PartyCode) b ON b.PartyCode = p.PartyCode
LEFT JOIN tblPartyInfo g ON g.PartyCode = substr(p.PartyCode, 1, 6) || '000';

-- The recovery report of the period: per account, its opening balance, what
-- it was charged in the period (PartyDR), what was received from it
-- (Received: the period's credits) and its closing balance; with the
-- contact details the recovery calls need.
CREATE VIEW AllPartiesRecoveryReport AS
SELECT PartyCode, PartyName, PartyNameUrdu, PartyAddress, City, PartyPhone, GroupCode, GroupName,
       Opening, PartyDR, PartyCR AS Received, PartyBalance
FROM TrialBalance;

-- The profit and loss of the period: the income accounts (codes 20-...,
-- Section '20') with what they earned (credits less debits of the period)
-- and the expense accounts (codes 21-..., Section '21') with what they cost
-- (debits less credits), each with a movement in the period. Net profit is
-- the income total less the expense total. The figures are those of
-- TrialBalance for these accounts (the period's rows, opening rows left out),
-- summed from these accounts' rows of the period alone.
CREATE VIEW ProfitAndLoss AS
SELECT p.PartyCode AS PartyCode, p.PartyName AS PartyName, p.PartyNameUrdu AS PartyNameUrdu,
       substr(p.PartyCode, 1, 5) AS GroupCode, COALESCE(g.PartyName, '') AS GroupName,
       substr(p.PartyCode, 1, 2) COLLATE "C" AS Section, b.PartyDR AS PartyDR, b.PartyCR AS PartyCR,
       CASE WHEN p.PartyCode < '21' THEN -b.Movement ELSE b.Movement END AS Amount
FROM tblPartyInfo p
JOIN (SELECT r.PartyCode AS PartyCode,
             SUM(CASE WHEN NOT (r.VoucherType = 'JV' AND r.VoucherNo = 0) THEN r.PartyDR ELSE 0 END) AS PartyDR,
             SUM(CASE WHEN NOT (r.VoucherType = 'JV' AND r.VoucherNo = 0) THEN r.PartyCR ELSE 0 END) AS PartyCR,
             SUM(CASE WHEN NOT (r.VoucherType = 'JV' AND r.VoucherNo = 0) THEN r.PartyBalance ELSE 0 END) AS Movement
      FROM tblPartyBalance r CROSS JOIN tblCVClientInfo c
      WHERE r.PartyCode >= '20-00-000' AND r.PartyCode <= '21-99-999'
        AND r.VDate >= c.SDate AND r.VDate <= c.EDate
      GROUP BY r.PartyCode) b ON b.PartyCode = p.PartyCode
LEFT JOIN tblPartyInfo g ON g.PartyCode = substr(p.PartyCode, 1, 6) || '000'
WHERE b.PartyDR <> 0 OR b.PartyCR <> 0;

-- The debit list of the period: the accounts whose balance at EDate is a
-- debit.
CREATE VIEW DebitList AS
SELECT t.PartyCode AS PartyCode, t.PartyName AS PartyName, t.PartyNameUrdu AS PartyNameUrdu,
       t.City AS City, t.PartyPhone AS PartyPhone, t.GroupCode AS GroupCode, t.GroupName AS GroupName,
       t.PartyBalance AS PartyBalance, t.Debit AS Debit
FROM TrialBalance t
WHERE t.PartyBalance > 0;

-- The credit list of the period: the accounts whose balance at EDate is a
-- credit (Credit: the balance made positive).
CREATE VIEW CreditList AS
SELECT t.PartyCode AS PartyCode, t.PartyName AS PartyName, t.PartyNameUrdu AS PartyNameUrdu,
       t.City AS City, t.PartyPhone AS PartyPhone, t.GroupCode AS GroupCode, t.GroupName AS GroupName,
       t.PartyBalance AS PartyBalance, t.Credit AS Credit
FROM TrialBalance t
WHERE t.PartyBalance < 0;

-- The cash book of the period: the cash-in-hand account (19-10-001). First
-- its opening balance, dated SDate (LineOrder 0); then, for every voucher
-- from SDate to EDate with a cash-in-hand row (a voucher: one VoucherType,
-- VoucherNo and VDate), its rows on the other accounts (LineOrder 1): what
-- such a row credits came into the cash (Receipt), what it debits went out
-- of it (Payment). Amount is what a line adds to the cash in hand: the
-- opening balance on the first line, Receipt - Payment on the others. A
-- voucher's rows balance, so its other rows add up to its cash rows, and the
-- running sum of Amount (by date and SrNo) is the cash in hand after each
-- row, which the report prints. The period row is read first, so that the
-- account index is read over the dates wanted only; the opening balance is
-- the rows before SDate and, apart, the opening rows within the period.
CREATE VIEW CashVoucher AS
SELECT c.SDate AS VDate, 0 AS LineOrder, 0 AS SrNo, '' COLLATE "C" AS VoucherType, NULL::integer AS VoucherNo,
       '19-10-001' COLLATE "C" AS PartyCode, 'OPENING BALANCE' COLLATE "C" AS PartyName,
       '' COLLATE "C" AS PartyNameUrdu, 'OPENING BALANCE' COLLATE "C" AS PartyDesc,
       0 AS Receipt, 0 AS Payment, o.Amount AS Amount
FROM tblCVClientInfo c
CROSS JOIN (SELECT COALESCE(SUM(e.PartyBalance), 0) AS Amount
            FROM (SELECT r.PartyBalance AS PartyBalance
                  FROM tblCVClientInfo s CROSS JOIN tblPartyBalance r
                  WHERE r.PartyCode = '19-10-001' AND r.VDate < s.SDate
                  UNION ALL
                  SELECT r.PartyBalance
                  FROM tblCVClientInfo s CROSS JOIN tblPartyBalance r
                  WHERE r.PartyCode = '19-10-001' AND r.VDate >= s.SDate AND r.VDate <= s.EDate
                    AND r.VoucherType = 'JV' AND r.VoucherNo = 0) e) o
UNION ALL
SELECT x.VDate, 1, x.SrNo, x.VoucherType, x.VoucherNo, x.PartyCode,
       COALESCE(p.PartyName, x.PartyName, '') COLLATE "C", COALESCE(p.PartyNameUrdu, '') COLLATE "C",
       COALESCE(x.PartyDesc, '') COLLATE "C",
       x.PartyCR, x.PartyDR, -x.PartyBalance
FROM (SELECT DISTINCT k.VoucherType AS VoucherType, k.VoucherNo AS VoucherNo, k.VDate AS VDate
      FROM tblCVClientInfo c CROSS JOIN tblPartyBalance k
      WHERE k.PartyCode = '19-10-001' AND k.VDate >= c.SDate AND k.VDate <= c.EDate
        AND NOT (k.VoucherType = 'JV' AND k.VoucherNo = 0)) v
JOIN tblPartyBalance x ON x.VoucherType = v.VoucherType AND x.VoucherNo = v.VoucherNo
     AND x.VDate = v.VDate AND x.PartyCode <> '19-10-001'
LEFT JOIN tblPartyInfo p ON p.PartyCode = x.PartyCode;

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
-- the period, on the period's first day (RowKind 0, SrNo 0, so that it comes
-- first in the ledger's order, VDate then SrNo); then every row of the
-- account dated in the period (RowKind 1). PartyName is the Urdu name the
-- user picked, AccountName the account's English name.
CREATE VIEW Ledger AS
SELECT o.UserName AS UserName, o.PartyCode AS PartyCode, o.PartyName AS PartyName,
       COALESCE(p.PartyName, '') AS AccountName, o.SDate AS SDate, o.EDate AS EDate,
       0 AS RowKind, 0 AS SrNo, '' AS VoucherType, NULL AS VoucherNo, '' AS InvoiceNo,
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

-- The rows of Ledger for one user whose tblLedgerInfo row holds the account
-- p_code, the Urdu name p_name and the period p_from to p_to, in the ledger's
-- order (VDate, SrNo); no rows when that user's row holds anything else.
-- The ledger report reads this instead of the view: the postings then come
-- straight from the account index in order, merged with the opening row, so
-- the first page is laid out as soon as its rows arrive; the view's rows of
-- a busy account would be sorted in full before the first one.
-- For that the postings' part reads tblPartyBalance alone, with every
-- condition on it in the outer WHERE and every column typed as in the
-- opening part (the planner merges the parts only then), and the LIMIT of an
-- unknown count (always null: no limit) has the rows planned for the first
-- ones rather than for all. Called with constants, the function is inlined.
CREATE OR REPLACE FUNCTION LedgerRows(p_user text, p_code text, p_name text, p_from date, p_to date)
RETURNS TABLE (UserName text, PartyCode text, PartyName text, AccountName text, SDate date, EDate date,
               RowKind integer, SrNo integer, VoucherType text, VoucherNo integer, InvoiceNo text,
               VDate date, PartyDR numeric, PartyCR numeric, PartyBalance numeric, PartyDesc text,
               PartyDescUrdu text)
LANGUAGE sql STABLE AS $$
SELECT r.UserName, r.PartyCode, r.PartyName, r.AccountName, r.SDate, r.EDate, r.RowKind, r.SrNo,
       r.VoucherType, r.VoucherNo, r.InvoiceNo, r.VDate, r.PartyDR, r.PartyCR, r.PartyBalance,
       r.PartyDesc, r.PartyDescUrdu
FROM (SELECT o.UserName AS UserName, o.PartyCode AS PartyCode, o.PartyName AS PartyName,
             COALESCE(p.PartyName, ''::text) AS AccountName, o.SDate AS SDate, o.EDate AS EDate,
             0 AS RowKind, 0 AS SrNo, ''::text COLLATE "C" AS VoucherType, NULL::integer AS VoucherNo,
             ''::text COLLATE "C" AS InvoiceNo, o.SDate AS VDate,
             CASE WHEN o.Balance > 0 THEN o.Balance ELSE 0 END AS PartyDR,
             CASE WHEN o.Balance < 0 THEN -o.Balance ELSE 0 END AS PartyCR,
             o.Balance AS PartyBalance, 'OPENING BALANCE'::text COLLATE "C" AS PartyDesc,
             ''::text COLLATE "C" AS PartyDescUrdu
      FROM (SELECT l.UserName, l.PartyCode, l.PartyName, l.SDate, l.EDate,
                   COALESCE((SELECT SUM(b.PartyBalance) FROM tblPartyBalance b
                             WHERE b.PartyCode = l.PartyCode AND b.VDate < l.SDate), 0) AS Balance
            FROM tblLedgerInfo l WHERE l.UserName = p_user) o
      LEFT JOIN tblPartyInfo p ON p.PartyCode = o.PartyCode
      UNION ALL
      SELECT p_user::text COLLATE "C", b.PartyCode, p_name::text COLLATE "C",
             COALESCE((SELECT a.PartyName FROM tblPartyInfo a WHERE a.PartyCode = p_code), ''::text),
             p_from, p_to, 1, b.SrNo, b.VoucherType, b.VoucherNo, COALESCE(b.InvoiceNo, ''::text), b.VDate,
             b.PartyDR, b.PartyCR, b.PartyBalance, b.PartyDesc, b.PartyDescUrdu
      FROM tblPartyBalance b) r
WHERE r.PartyCode = p_code AND (r.RowKind = 0 OR (r.VDate >= p_from AND r.VDate <= p_to))
  AND EXISTS (SELECT 1 FROM tblLedgerInfo l
              WHERE l.UserName = p_user AND l.PartyCode = p_code AND l.PartyName IS NOT DISTINCT FROM p_name
                AND l.SDate = p_from AND l.EDate = p_to)
ORDER BY r.VDate, r.SrNo
LIMIT (SELECT NULL::bigint)
$$;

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
