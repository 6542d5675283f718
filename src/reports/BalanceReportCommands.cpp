/*
 * Binds the balance report menu commands to their forms. frmProfitAndLoss serves three commands
 * (profit and loss, debit list and credit list), each selecting its report through a different
 * prepare member. The other five forms open with no preparation step.
 */
#include "reports/BalanceReportCommands.h"

#include "reports/frmAgeingReport.h"
#include "reports/frmCashBook.h"
#include "reports/frmExpenseReport.h"
#include "reports/frmProfitAndLoss.h"
#include "reports/frmRecoveryReports.h"
#include "reports/frmTrialBalance.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

void registerBalanceReportCommands(frmMDICorvans& window)
{
    window.setFormCommand<frmCashBook>(QStringLiteral("mnuCashBookBetweenTwoDates"));
    window.setFormCommand<frmExpenseReport>(QStringLiteral("mnuExpenseReport"));
    window.setFormCommand<frmRecoveryReports>(QStringLiteral("mnuRecoveryReports"));
    window.setFormCommand<frmTrialBalance>(QStringLiteral("mnuTrialBalance"));
    window.setFormCommand<frmAgeingReport>(QStringLiteral("mnuAgingReport"));
    // All three frmProfitAndLoss commands open the same form class, so the prepare member passed
    // alone decides which report it shows.
    window.setFormCommand<frmProfitAndLoss>(QStringLiteral("mnuProfitAndLoss"),
                                            &frmProfitAndLoss::prepareProfitAndLoss);
    window.setFormCommand<frmProfitAndLoss>(QStringLiteral("mnuDebitListReceive"),
                                            &frmProfitAndLoss::prepareDebitList);
    window.setFormCommand<frmProfitAndLoss>(QStringLiteral("mnuCreditListPayable"),
                                            &frmProfitAndLoss::prepareCreditList);
}

}  // namespace corvans
