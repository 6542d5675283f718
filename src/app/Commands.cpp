/*
 * Gives each menu command of the main window its handler. A fixed table of report commands opens
 * its report with the report context current when the command runs. The voucher, cheque, admin,
 * account, report, purchase, sale and sale-register areas each register their own commands. Two
 * hooks are set here as well: the business header that purchase and sale prints fill in, and the
 * job the invoice search uses to reprint a sale or kara invoice. The About command keeps a single
 * box, shared by every copy of its handler, and builds it again once it is destroyed.
 */
#include "app/Commands.h"

#include "admin/AdminCommands.h"
#include "masterdata/AccountsCommands.h"
#include "masterdata/ChangesCommands.h"
#include "reports/BalanceReportCommands.h"
#include "reports/AccountAndVoucherCommands.h"
#include "purchase/PurchaseCommands.h"
#include "purchase/PurchaseReports.h"
#include "reports/MainWindowReports.h"
#include "reports/InvoiceSearch.h"
#include "reports/ReportForm.h"
#include "reports/SaleRegisterCommands.h"
#include "sale/SaleCommands.h"
#include "sale/SalePrints.h"
#include "platform/report/HeaderFill.h"
#include "shell/Settings.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "vouchers/ChequesCommands.h"
#include "vouchers/VouchersCommands.h"

#include <QPointer>

namespace corvans {

namespace {

// Each menu name is paired with the print function of its report; the same handler shape serves
// all seven.
void registerDirectReports(frmMDICorvans& window)
{
    using Print = report::frmViewReport* (*)(const reports::ReportContext&);
    const std::pair<const char*, Print> direct[] = {
        {"mnuBalanceSheet", &reports::printBalanceSheet},
        {"mnuCashUptoDate", &reports::printCashAndBankUptoDate},
        {"mnuChartOfAccountAccountWise", &reports::printChartOfAccountByCode},
        {"mnuChartOfAccountNamewise", &reports::printChartOfAccountByName},
        {"mnuLastReceivedPayment", &reports::printLastReceivedPayment},
        {"mnuPrintPostDatedCheque", &reports::printPostDatedCheque},
        {"mnuViewItemCoding", &reports::printItemCoding},
    };
    // The function pointer is captured by value. The context is read at each run, not at
    // registration, so a report always prints with the settings of that moment.
    for (const auto& [name, print] : direct)
        window.setCommand(QString::fromLatin1(name), [print] { print(reports::currentReportContext()); });
}

}  // namespace

void registerCommands(frmMDICorvans& window)
{
    registerDirectReports(window);
    registerVoucherCommands(window);
    registerChequeCommands(window);
    registerAdminCommands(window);
    registerAccountsCommands(window);
    registerMasterDataChangeCommands(window);
    registerBalanceReportCommands(window);
    registerAccountAndVoucherCommands(window);
    registerPurchaseCommands(window);
    // The purchase and sale prints carry the business header every report carries.
    report::programHeaderFill = [](report::ReportJob& job, const QString& source) {
        reports::SetReportHeader(job, source, reports::currentReportContext().header);
    };
    registerSaleCommands(window);
    // The search reprints a sale invoice by type and number, a kara invoice
    // (no type) by its number.
    reports::setInvoicePrint([](db::Database& db, const QString& type, int number) {
        // An empty type selects the kara invoice. For example, ("", 5) reprints kara invoice 5 and
        // ("MOONG", 5) reprints sale invoice 5 of that type.
        return type.isEmpty() ? sale::karaInvoiceJob(db, number) : sale::saleInvoiceJob(db, type, number);
    });
    registerSaleRegisterCommands(window);

    // The About box is a window of its own, loaded anew after each close.
    auto about = std::make_shared<QPointer<frmAboutCorvansSoft>>();
    // The window is captured by reference, so it must outlive its commands. The shared_ptr lets
    // every copy of the handler see one QPointer.
    window.setCommand(QStringLiteral("mnuCorvansSoft"), [&window, about] {
        // A QPointer turns null once the box it watches is destroyed, so the next run builds a new
        // box. Otherwise the existing box is shown and brought to the front.
        if (!*about)
            *about = new frmAboutCorvansSoft(&window);
        (*about)->show();
        (*about)->raise();
        (*about)->activateWindow();
    });
}

}  // namespace corvans
