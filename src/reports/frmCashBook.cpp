/*
 * Prints the cash book for the shared report period, building a crCashBook job over CashVoucher
 * limited to voucher dates between ReportStartDate and ReportEndDate, both included.
 */
#include "reports/frmCashBook.h"

#include "platform/report/Formula.h"
#include "shell/SharedState.h"

namespace corvans {

using report::dateLiteral;
using report::fieldRef;

frmCashBook::frmCashBook(QWidget* parent)
    : ReportForm({.formName = "frmCashBook",
                  .title = QStringLiteral("CASH BOOK"),
                  .printName = "cmdCashBook",
                  .defaultDates = false},
                 parent)
{
    cmdCashBook = cmdPrint;
}

void frmCashBook::print()
{
    // The period job comes from the shared form base; the formula below then restricts its rows to
    // the period's dates.
    report::ReportJob job = periodJob(QStringLiteral("crCashBook"), QStringLiteral("CashVoucher"), true);
    const QString vDate = fieldRef(QStringLiteral("CashVoucher"), QStringLiteral("VDate"));
    job.setSelectionFormula(QString());
    job.setSelectionFormula(vDate + QStringLiteral(" >= ") + dateLiteral(ReportStartDate) + QStringLiteral(" and ")
                            + vDate + QStringLiteral(" <= ") + dateLiteral(ReportEndDate) + u' ');
    show(job, QStringLiteral("CASH BOOK"));
}

}  // namespace corvans
