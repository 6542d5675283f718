/*
 * Binds the account menu commands to their child forms. Three open their form directly; OPENING
 * BALANCE switches its form to the new-entry frame; a named opener shows the modify frame and then
 * the form.
 */
#include "masterdata/AccountsCommands.h"

#include "masterdata/frmCareOf.h"
#include "masterdata/frmDBCRAccount.h"
#include "masterdata/frmOpeningBalance.h"
#include "masterdata/frmPartyInfo.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

void registerAccountsCommands(frmMDICorvans& window)
{
    window.setFormCommand<frmPartyInfo>(QStringLiteral("mnuCreateAccount"));
    window.setFormCommand<frmCareOf>(QStringLiteral("mnuEnterCareofPerson"));
    window.setFormCommand<frmDBCRAccount>(QStringLiteral("mnuDebitCreditAccount"));
    // The window is captured by reference, so it must outlive the commands registered on it.
    window.setCommand(QStringLiteral("mnuPOpeningBalance"), [&window] {
        window.childForm<frmOpeningBalance>().showNewFrame();
    });
    // MODIFY BALANCE (an admin command) opens it after the password check.
    window.setFormOpener(QStringLiteral("frmOpeningBalance.Modify"), [&window] {
        auto& form = window.childForm<frmOpeningBalance>();
        // The frame is switched before showChild, so the form appears already on its modify frame.
        form.showModifyFrame();
        window.showChild(&form);
    });
}

}  // namespace corvans
