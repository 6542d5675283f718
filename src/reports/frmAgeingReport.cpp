/*
 * Sets up the ageing report form on the shared report frame, with no print action.
 */
#include "reports/frmAgeingReport.h"

namespace corvans {

frmAgeingReport::frmAgeingReport(QWidget* parent)
    : ReportForm({.formName = "frmAgeingReport", .title = QStringLiteral("AGING REPORT"), .printName = "cmdAgeingReport"},
                 parent)
{
    cmdAgeingReport = cmdPrint;
}

}  // namespace corvans
