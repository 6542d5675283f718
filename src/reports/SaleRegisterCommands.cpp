#include "reports/SaleRegisterCommands.h"

#include "reports/frmInvoiceSearch.h"
#include "reports/frmSaleRegister.h"
#include "shell/frmMDICorvans.h"

#include <QRadioButton>

namespace corvans {

void registerSaleRegisterCommands(frmMDICorvans& window)
{
    using reports::frmSaleRegister;
    const auto showRegister = [&window](QRadioButton* frmSaleRegister::*option) {
        return [&window, option] {
            frmSaleRegister& form = window.childForm<frmSaleRegister>();
            (form.*option)->setChecked(true);
            window.showChild(&form);
        };
    };
    window.setCommand(QStringLiteral("mnuViewSaleSodaBook"), showRegister(&frmSaleRegister::optSaleSodaBook));
    window.setCommand(QStringLiteral("mnuViewSaleRegister"), showRegister(&frmSaleRegister::optSaleRegister));
    window.setCommand(QStringLiteral("mnuViewSaleInvoice"), [&window] {
        window.showChild(&window.childForm<reports::frmInvoiceSearch>());
    });
}

}  // namespace corvans
