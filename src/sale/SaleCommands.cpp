#include "sale/SaleCommands.h"

#include "sale/frmBrokeryInvoice.h"
#include "sale/frmSaleInvoice.h"
#include "sale/frmSaleKara.h"
#include "sale/frmSaleSodaBook.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

namespace {

// A document command: the one form instance in the mode of the command
// (the form locks its number box as its mode says), shown in front.
template <class Form>
void documentCommand(frmMDICorvans& window, const char* name, sale::FormMode mode)
{
    window.setCommand(QString::fromLatin1(name), [&window, mode] {
        Form& form = window.childForm<Form>();
        form.setMode(mode);
        window.showChild(&form);
    });
}

}  // namespace

void registerSaleCommands(frmMDICorvans& window)
{
    using sale::FormMode;
    documentCommand<frmSaleSodaBook>(window, "mnuEnterSaleSodaBook", FormMode::Enter);
    documentCommand<frmSaleSodaBook>(window, "mnuModifySaleSodaBook", FormMode::Modify);
    documentCommand<frmSaleSodaBook>(window, "mnuDeleteSaleSodaBook", FormMode::Delete);
    documentCommand<frmSaleInvoice>(window, "mnuEnterSaleInvoice", FormMode::Enter);
    documentCommand<frmSaleInvoice>(window, "mnuModifySaleInvoice", FormMode::Modify);
    documentCommand<frmSaleInvoice>(window, "mnuDeleteSaleInvoice", FormMode::Delete);
    // Hidden in the menu; the commands still open the form in their mode.
    documentCommand<frmSaleKara>(window, "mnuSaleKara", FormMode::Enter);
    documentCommand<frmSaleKara>(window, "mnuModifySaleKara", FormMode::Modify);
    documentCommand<frmSaleKara>(window, "mnuDeleteSaleKara", FormMode::Delete);
    // The brokerage menu is switched off as the main window loads; its
    // commands still open the form in their mode.
    documentCommand<frmBrokeryInvoice>(window, "mnuEnterBrokeryInvoice", FormMode::Enter);
    documentCommand<frmBrokeryInvoice>(window, "mnuModifyBrokeryInvoice", FormMode::Modify);
    documentCommand<frmBrokeryInvoice>(window, "mnuDeleteBrokeryInvoice", FormMode::Delete);
}

}  // namespace corvans
