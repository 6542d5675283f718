/*
 * Registers three main-window menu commands: the two register commands open frmSaleRegister and
 * tick one of its radio options, while the invoice-search command opens frmInvoiceSearch with no
 * set-up step.
 */
#include "reports/SaleRegisterCommands.h"

#include "reports/frmInvoiceSearch.h"
#include "reports/frmSaleRegister.h"
#include "shell/frmMDICorvans.h"

#include <QRadioButton>

namespace corvans {

void registerSaleRegisterCommands(frmMDICorvans& window)
{
    using reports::frmSaleRegister;
    // Turns a pointer to one of the form's radio-button members into a set-up callback that checks
    // that button on the opened form.
    const auto choose = [](QRadioButton* frmSaleRegister::*option) {
        return [option](frmSaleRegister& form) { (form.*option)->setChecked(true); };
    };
    window.setFormCommand<frmSaleRegister>(QStringLiteral("mnuViewSaleSodaBook"),
                                           choose(&frmSaleRegister::optSaleSodaBook));
    window.setFormCommand<frmSaleRegister>(QStringLiteral("mnuViewSaleRegister"),
                                           choose(&frmSaleRegister::optSaleRegister));
    window.setFormCommand<reports::frmInvoiceSearch>(QStringLiteral("mnuViewSaleInvoice"));
}

}  // namespace corvans
