#include "masterdata/AccountsCommands.h"

#include "masterdata/frmCareOf.h"
#include "masterdata/frmDBCRAccount.h"
#include "masterdata/frmOpeningBalance.h"
#include "masterdata/frmPartyInfo.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

void registerAccountsCommands(frmMDICorvans& window)
{
    window.setCommand(QStringLiteral("mnuCreateAccount"), [&window] {
        window.showChild(&window.childForm<frmPartyInfo>());
    });
    window.setCommand(QStringLiteral("mnuEnterCareofPerson"), [&window] {
        window.showChild(&window.childForm<frmCareOf>());
    });
    window.setCommand(QStringLiteral("mnuDebitCreditAccount"), [&window] {
        window.showChild(&window.childForm<frmDBCRAccount>());
    });
    window.setCommand(QStringLiteral("mnuPOpeningBalance"), [&window] {
        window.childForm<frmOpeningBalance>().showNewFrame();
    });
    // MODIFY BALANCE (an admin command) opens it after the password check.
    window.setFormOpener(QStringLiteral("frmOpeningBalance.Modify"), [&window] {
        auto& form = window.childForm<frmOpeningBalance>();
        form.showModifyFrame();
        window.showChild(&form);
    });
}

}  // namespace corvans
