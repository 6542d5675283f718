/*
 * Binds the two post-dated cheque menu names to their form types on the main window.
 */
#include "vouchers/ChequesCommands.h"

#include "shell/frmMDICorvans.h"
#include "vouchers/frmModifyPostDatedCheque.h"
#include "vouchers/frmPostDatedCheque.h"

namespace corvans {

void registerChequeCommands(frmMDICorvans& window)
{
    window.setFormCommand<frmPostDatedCheque>(QStringLiteral("mnuPostDatedCheque"));
    window.setFormCommand<frmModifyPostDatedCheque>(QStringLiteral("mnuModifyPostDatedCheque"));
}

}  // namespace corvans
