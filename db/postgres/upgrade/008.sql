-- Schema version 8: the monthly comparison rows are kept per user; every
-- upgrade makes the views again from views.sql.
ALTER TABLE tblMonthlyComparisonReportEmpty ADD COLUMN IF NOT EXISTS UserName text COLLATE "C";
-- Rows left by an earlier print belong to nobody; the next print refills them.
DELETE FROM tblMonthlyComparisonReportEmpty;
