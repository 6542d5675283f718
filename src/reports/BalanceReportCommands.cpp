#include "reports/BalanceReportCommands.h"

#include "reports/frmAgeingReport.h"
#include "reports/frmCashBook.h"
#include "reports/frmExpenseReport.h"
#include "reports/frmProfitAndLoss.h"
#include "reports/frmRecoveryReports.h"
#include "reports/frmTrialBalance.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

namespace {
template <class Form>
void showForm(frmMDICorvans& window, const char* command)
{
    window.setCommand(QString::fromLatin1(command), [&window] { window.showChild(&window.childForm<Form>()); });
}
}  // namespace

void registerBalanceReportCommands(frmMDICorvans& window)
{
    showForm<frmCashBook>(window, "mnuCashBookBetweenTwoDates");
    showForm<frmExpenseReport>(window, "mnuExpenseReport");
    showForm<frmRecoveryReports>(window, "mnuRecoveryReports");
    showForm<frmTrialBalance>(window, "mnuTrialBalance");
    showForm<frmAgeingReport>(window, "mnuAgingReport");
    const std::pair<const char*, void (frmProfitAndLoss::*)()> lists[] = {
        {"mnuProfitAndLoss", &frmProfitAndLoss::prepareProfitAndLoss},
        {"mnuDebitListReceive", &frmProfitAndLoss::prepareDebitList},
        {"mnuCreditListPayable", &frmProfitAndLoss::prepareCreditList},
    };
    for (const auto& [command, prepare] : lists)
        window.setCommand(QString::fromLatin1(command), [&window, prepare] {
            frmProfitAndLoss& form = window.childForm<frmProfitAndLoss>();
            (form.*prepare)();
            window.showChild(&form);
        });
}

}  // namespace corvans
