/*
 * Builds the RECOVERY form on the shared report form and prints crRecoveryReport over the typed
 * period, limited to party codes from 14-10-000 to 18-99-999.
 */
#include "reports/frmRecoveryReports.h"

#include "platform/report/Formula.h"

namespace corvans {

frmRecoveryReports::frmRecoveryReports(QWidget* parent)
    : ReportForm({.formName = "frmRecoveryReports",
                  .title = QStringLiteral("RECOVERY"),
                  .printName = "cmdRecoveryReports",
                  .cancelHides = true},
                 parent)
{
    // The inherited print button under this form's own name, so both pointers reach the same
    // widget.
    cmdRecoveryReports = cmdPrint;
}

void frmRecoveryReports::print()
{
    report::ReportJob job = periodJob(QStringLiteral("crRecoveryReport"),
                                      QStringLiteral("AllPartiesRecoveryReport"), true);
    const QString code = report::fieldRef(QStringLiteral("AllPartiesRecoveryReport"), QStringLiteral("PartyCode"));
    job.setSelectionFormula(QString());
    // The codes are compared as text, so the range holds every code that sorts between the two
    // bounds, both bounds included.
    job.setSelectionFormula(code + QStringLiteral(" >= ") + report::textLiteral(QStringLiteral("14-10-000"))
                            + QStringLiteral(" and ") + code + QStringLiteral(" <= ")
                            + report::textLiteral(QStringLiteral("18-99-999")));
    show(job, QStringLiteral("RECOVERY REPORT"));
}

}  // namespace corvans
