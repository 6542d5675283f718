-- Schema version 12: the monthly comparison rows are kept per log-on
-- (SessionId beside UserName, as the voucher lines), so that two log-ons
-- under one user name printing comparisons at once each get their own.
-- The table holds only the rows of the comparison being printed (each print
-- empties and refills them), so it is made again with the new column:
-- SQLite cannot add a column only where it is missing, and a year whose
-- version was lost may have it already.
DROP TABLE IF EXISTS tblMonthlyComparisonReportEmpty;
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
