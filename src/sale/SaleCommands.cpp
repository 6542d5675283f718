#include "sale/SaleCommands.h"

#include "sale/frmBrokeryInvoice.h"
#include "sale/frmSaleInvoice.h"
#include "sale/frmSaleKara.h"
#include "sale/frmSaleSodaBook.h"
#include "shell/frmMDICorvans.h"

#include <utility>

namespace corvans {

namespace {

// The three commands of a document form (ENTER, MODIFY, DELETE): each shows
// the one form instance in its mode (the form locks its number box as its
// mode says), in front.
template <class Form>
void documentCommands(frmMDICorvans& window, const char* enter, const char* modify, const char* remove)
{
    const std::pair<const char*, sale::FormMode> commands[] = {
        {enter, sale::FormMode::Enter}, {modify, sale::FormMode::Modify}, {remove, sale::FormMode::Delete}};
    for (const auto& [name, mode] : commands)
        window.setFormCommand<Form>(QString::fromLatin1(name), [mode = mode](Form& form) { form.setMode(mode); });
}

}  // namespace

void registerSaleCommands(frmMDICorvans& window)
{
    documentCommands<frmSaleSodaBook>(window, "mnuEnterSaleSodaBook", "mnuModifySaleSodaBook",
                                      "mnuDeleteSaleSodaBook");
    documentCommands<frmSaleInvoice>(window, "mnuEnterSaleInvoice", "mnuModifySaleInvoice", "mnuDeleteSaleInvoice");
    // Hidden in the menu; the commands still open the form in their mode.
    documentCommands<frmSaleKara>(window, "mnuSaleKara", "mnuModifySaleKara", "mnuDeleteSaleKara");
    // The brokerage menu is switched off as the main window loads; its
    // commands still open the form in their mode.
    documentCommands<frmBrokeryInvoice>(window, "mnuEnterBrokeryInvoice", "mnuModifyBrokeryInvoice",
                                        "mnuDeleteBrokeryInvoice");
}

}  // namespace corvans
