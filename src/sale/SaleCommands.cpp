#include "sale/SaleCommands.h"

#include "sale/frmSaleInvoice.h"
#include "sale/frmSaleSodaBook.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

namespace {

// A document command: the one form instance in the mode of the command,
// its number box locked or not when the command says so, shown in front.
template <class Form>
void documentCommand(frmMDICorvans& window, const char* name, sale::FormMode mode,
                     std::optional<bool> numberLocked = std::nullopt)
{
    window.setCommand(QString::fromLatin1(name), [&window, mode, numberLocked] {
        Form& form = window.childForm<Form>();
        form.setMode(mode, numberLocked);
        window.showChild(&form);
    });
}

}  // namespace

void registerSaleCommands(frmMDICorvans& window)
{
    using sale::FormMode;
    documentCommand<frmSaleSodaBook>(window, "mnuEnterSaleSodaBook", FormMode::Enter, true);
    documentCommand<frmSaleSodaBook>(window, "mnuModifySaleSodaBook", FormMode::Modify, false);
    documentCommand<frmSaleSodaBook>(window, "mnuDeleteSaleSodaBook", FormMode::Delete, false);
    documentCommand<frmSaleInvoice>(window, "mnuEnterSaleInvoice", FormMode::Enter);
    documentCommand<frmSaleInvoice>(window, "mnuModifySaleInvoice", FormMode::Modify);
    documentCommand<frmSaleInvoice>(window, "mnuDeleteSaleInvoice", FormMode::Delete, false);
}

}  // namespace corvans
