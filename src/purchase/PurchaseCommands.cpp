/*
 * Binds menu commands on the main window to the purchase forms. Each of the three document forms
 * gets enter, modify and delete commands that set that form's mode. Each of the five register
 * commands chooses one register on the shared register form. The window's setFormCommand takes the
 * command name and a callback that receives the form.
 */
#include "purchase/PurchaseCommands.h"

#include "purchase/frmPurchaseChana.h"
#include "purchase/frmPurchaseInvoice.h"
#include "purchase/frmPurchaseRegister.h"
#include "purchase/frmPurchaseSodaBook.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

namespace {

using forms::DocumentMode;

// The three commands of one document form.
template <class Form>
void registerModes(frmMDICorvans& window, const char* enter, const char* modify, const char* remove)
{
    // The pairs follow the parameter order enter, modify, remove. Passing the names in another
    // order at a call site would put the form in the wrong mode with no error.
    const std::pair<const char*, DocumentMode> commands[] = {
        {enter, DocumentMode::Enter}, {modify, DocumentMode::Modify}, {remove, DocumentMode::Delete}};
    for (const auto& [name, mode] : commands)
        window.setFormCommand<Form>(QString::fromLatin1(name), [mode](Form& form) { form.setMode(mode); });
}

}  // namespace

void registerPurchaseCommands(frmMDICorvans& window)
{
    using namespace purchase;
    registerModes<frmPurchaseSodaBook>(window, "mnuEnterPurchaseSodaBook", "mnuModifyPurchaseSodaBook",
                                       "mnuDeletePurchaseSodaBook");
    registerModes<frmPurchaseInvoice>(window, "mnuEnterPurchaseInvoice", "mnuModifyPurchaseInvoice",
                                      "mnuDeletePurchaseInvoice");
    registerModes<frmPurchaseChana>(window, "mnuEnterPurchaseChana", "mnuModifyPurchaseChana",
                                    "mnuDeletePurchaseChana");

    const std::pair<const char*, PurchaseRegister> registers[] = {
        {"mnuViewPurchaseSodaBook", PurchaseRegister::SodaBook},
        {"mnuViewPurchaseRegister", PurchaseRegister::Register},
        {"mnuViewPurchaseInvoiceRegister", PurchaseRegister::InvoiceRegister},
        {"mnuViewPurchaseRegisterChana", PurchaseRegister::RegisterChana},
        {"mnuViewPurchaseInvoiceChana", PurchaseRegister::InvoiceRegisterChana},
    };
    // All five names open the same form type; only the register captured by value for each command
    // differs.
    for (const auto& [name, which] : registers)
        window.setFormCommand<frmPurchaseRegister>(QString::fromLatin1(name),
                                                   [which](frmPurchaseRegister& form) { form.choose(which); });
}

}  // namespace corvans
