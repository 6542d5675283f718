#pragma once
// The monthly comparisons of one calendar year: the expense accounts, the
// income accounts, or the net of every income and expense account ("profit
// and loss"). The figures are computed here into the printing log-on's rows
// of tblMonthlyComparisonReportEmpty (user name and session, as the voucher
// lines: users/LogOnSession.h), twelve monthly sums of PartyBalance
// (debit less credit) per account, each rounded to a whole number half to
// even; the reports print those rows.

#include "platform/report/Design.h"
#include "platform/report/ReportJob.h"
#include "reports/MainWindowReports.h"

namespace corvans::db {
class Database;
}

namespace corvans::reports {

enum class MonthlyComparison { Expense, Income, ProfitAndLoss };

// What each comparison prints and writes.
struct MonthlyComparisonTexts {
    const char* caption;    // the viewer's
    const char* designer;   // crMonthlyComparisonReport ...
    const char* title;      // TitleText
    const char* periodTitle;  // PartyName written into tblCVClientInfo
};
MonthlyComparisonTexts monthlyComparisonTexts(MonthlyComparison kind);

// In one transaction: removes the log-on's rows (`userName` and its
// `session`), writes the comparison's rows
// (expense: one per account 21-10-001 .. 21-99-999, income: one per account
// 20-10-001 .. 20-10-999, headings left out, in code order, twelve zeros for
// an account without postings; profit and loss: one row over every account
// above 20-10-000, headings left out) and sets tblCVClientInfo's SDate to
// 1 January of the year and its PartyName to the comparison's period title
// (EDate stays). Returns the number of rows written. Throws db::DbError.
int fillMonthlyComparison(db::Database& db, MonthlyComparison kind, int year, const QString& userName,
                          long long session);

// The print of the log-on's rows (context.userName, context.session);
// yearText is printed as typed.
report::ReportJob monthlyComparisonJob(const ReportContext& context, MonthlyComparison kind,
                                       const QString& yearText);

// crMonthlyComparisonReport and crMonthlyProfitAndLossReport.
void addMonthlyComparisonDesigns(report::DesignRegistry& registry);

}  // namespace corvans::reports
