#pragma once
// The menu commands of the master-data changes: MODIFY ACCOUNTS, ENTER ITEM
// CODING and MODIFY ITEM CODING, each showing its form.

namespace corvans {

class frmMDICorvans;

void registerMasterDataChangeCommands(frmMDICorvans& window);

}  // namespace corvans
