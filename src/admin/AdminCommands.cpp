/*
 * Binds the main window's administration menu commands to handlers. Backup, new user and change
 * password open their forms straight away. Update user, closing date, end year and modify balance
 * first show the identification form, and its accepted callback opens the command's own form
 * through openGuardedForm. userForm sets up the users form so that it can open the rights editor.
 */
#include "admin/AdminCommands.h"

#include "admin/Backup.h"
#include "admin/frmClosingDate.h"
#include "admin/frmIdentification.h"
#include "admin/frmUser.h"
#include "admin/frmUserRights.h"
#include "platform/forms/Messages.h"
#include "shell/frmMDICorvans.h"

#include <QLineEdit>

namespace corvans {

namespace {

using Command = frmIdentification::Command;

// The users form, knowing how to open the rights editor after an update.
frmUser& userForm(frmMDICorvans& window)
{
    auto& form = window.childForm<frmUser>();
    // Assigning the callback replaces whatever an earlier call set, and it holds the window by
    // reference, so the window must outlive the form.
    form.showRights = [&window](const QString& userName) {
        auto& rights = window.childForm<frmUserRights>();
        // An editor still open for another user shows this user's rights.
        rights.GetRules(userName);
        window.showChild(&rights);
    };
    return form;
}

// After a successful re-authentication: the command's own form.
void openGuardedForm(frmMDICorvans& window, Command command)
{
    try {
        // Closing date and end year use the same form, and only the mode passed to prepare tells
        // them apart.
        switch (command) {
        case Command::ClosingDate:
        case Command::EndYear: {
            auto& form = window.childForm<frmClosingDate>();
            form.prepare(command == Command::EndYear ? frmClosingDate::Mode::EndYear
                                                     : frmClosingDate::Mode::ClosingDate);
            window.showChild(&form);
            break;
        }
        case Command::UpdateUser: {
            auto& form = userForm(window);
            form.prepareUpdateUser();
            window.showChild(&form);
            form.txtNewUser->setFocus();
            break;
        }
        case Command::ModifyBalance:
            // The opening balances are master data's form.
            window.openForm(QStringLiteral("frmOpeningBalance.Modify"));
            break;
        }
    } catch (const db::DbError& e) {
        messages().critical(e.message());
    }
}

void identify(frmMDICorvans& window, Command command)
{
    auto& form = window.childForm<frmIdentification>();
    form.prepare(command);
    // The form opened is chosen by the command the identification form reports on acceptance, not
    // by the command captured here.
    form.accepted = [&window](Command accepted) { openGuardedForm(window, accepted); };
    window.showChild(&form);
}

}  // namespace

// Every handler holds the window by reference, so the window must outlive the commands it
// registers.
void registerAdminCommands(frmMDICorvans& window)
{
    window.setCommand(QStringLiteral("mnuBackUp"), [&window] { admin::BackUpCommand(&window); });
    window.setCommand(QStringLiteral("mnuCreateNewUser"), [&window] {
        auto& form = userForm(window);
        form.prepareNewUser();
        window.showChild(&form);
    });
    window.setCommand(QStringLiteral("mnuChangePassword"), [&window] {
        auto& form = userForm(window);
        form.prepareChangePassword();
        window.showChild(&form);
    });
    window.setCommand(QStringLiteral("mnuUpdateUser"),
                      [&window] { identify(window, Command::UpdateUser); });
    window.setCommand(QStringLiteral("mnuClosingDate"),
                      [&window] { identify(window, Command::ClosingDate); });
    window.setCommand(QStringLiteral("mnuEndYearProcessing"),
                      [&window] { identify(window, Command::EndYear); });
    window.setCommand(QStringLiteral("mnuPModifyBalance"),
                      [&window] { identify(window, Command::ModifyBalance); });
}

}  // namespace corvans
