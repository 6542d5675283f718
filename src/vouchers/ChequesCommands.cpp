#include "vouchers/ChequesCommands.h"

#include "shell/frmMDICorvans.h"
#include "vouchers/frmModifyPostDatedCheque.h"
#include "vouchers/frmPostDatedCheque.h"

namespace corvans {

void registerChequeCommands(frmMDICorvans& window)
{
    window.setCommand(QStringLiteral("mnuPostDatedCheque"), [&window] {
        window.showChild(&window.childForm<frmPostDatedCheque>());
    });
    window.setCommand(QStringLiteral("mnuModifyPostDatedCheque"), [&window] {
        window.showChild(&window.childForm<frmModifyPostDatedCheque>());
    });
}

}  // namespace corvans
