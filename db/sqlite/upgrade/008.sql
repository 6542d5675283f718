-- Schema version 8: the monthly comparison rows are kept per user; every
-- upgrade makes the views again from views.sql.
-- The table holds only the rows of the comparison being printed (each print
-- empties and refills them), so it is made again with its user column: SQLite
-- cannot add a column only where it is missing, and a year whose version was
-- lost may have it already.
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
    UserName TEXT
);
