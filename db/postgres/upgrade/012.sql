-- Schema version 12: the monthly comparison rows are kept per log-on
-- (SessionId beside UserName, as the voucher lines), so that two log-ons
-- under one user name printing comparisons at once each get their own.
ALTER TABLE tblMonthlyComparisonReportEmpty ADD COLUMN IF NOT EXISTS SessionId integer NOT NULL DEFAULT 0;
-- Rows left by an earlier print belong to no log-on; the next print refills them.
DELETE FROM tblMonthlyComparisonReportEmpty;
