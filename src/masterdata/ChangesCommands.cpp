/*
 * Binds the three master-data change menu commands, each showing the main window's instance of its
 * form as a child window.
 */
#include "masterdata/ChangesCommands.h"

#include "masterdata/frmItemCoding.h"
#include "masterdata/frmModPartyInfo.h"
#include "masterdata/frmModifyItemCoding.h"
#include "shell/frmMDICorvans.h"

namespace corvans {

void registerMasterDataChangeCommands(frmMDICorvans& window)
{
    // The window is captured by reference, so it must outlive the commands registered on it.
    window.setCommand(QStringLiteral("mnuModifyAccount"),
                      [&window] { window.showChild(&window.childForm<frmModPartyInfo>()); });
    window.setCommand(QStringLiteral("mnuEnterItemCoding"),
                      [&window] { window.showChild(&window.childForm<frmItemCoding>()); });
    window.setCommand(QStringLiteral("mnuModifyItemCoding"),
                      [&window] { window.showChild(&window.childForm<frmModifyItemCoding>()); });
}

}  // namespace corvans
