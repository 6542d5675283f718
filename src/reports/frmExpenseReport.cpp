/*
 * Prints the trial-balance design retitled as an expense report, limited to accounts whose code
 * sorts from 21-00-000 on.
 */
#include "reports/frmExpenseReport.h"

#include "platform/report/Formula.h"

namespace corvans {

frmExpenseReport::frmExpenseReport(QWidget* parent)
    : ReportForm({.formName = "frmExpenseReport",
                  .title = QStringLiteral("EXPENSE REPORT"),
                  .printName = "cmdExpenseReport",
                  .centreButtons = false},
                 parent)
{
    cmdExpenseReport = cmdPrint;
}

void frmExpenseReport::print()
{
    report::ReportJob job = periodJob(QStringLiteral("crTrialBalance"), QStringLiteral("TrialBalance"), true);
    // Overrides the trial balance's own title text.
    job.setText(QStringLiteral("TitleText"), QStringLiteral("EXPENSE / INCOME COMPARISON REPORT"));
    job.setSelectionFormula(QString());
    // The comparison is on the code as text: 21-00-001 and 30-05-010 pass, 20-99-999 fails.
    job.setSelectionFormula(report::fieldRef(QStringLiteral("TrialBalance"), QStringLiteral("PartyCode"))
                            + QStringLiteral(" >= ") + report::textLiteral(QStringLiteral("21-00-000")) + u' ');
    show(job, QStringLiteral("EXPENSE REPORT"));
}

}  // namespace corvans
