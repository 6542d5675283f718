#pragma once
// The main window's cheque commands: POST DATED CHEQUE and MODIFY POST DATED
// CHEQUE show their form and bring it to the front, preparing nothing.

namespace corvans {

class frmMDICorvans;

void registerChequeCommands(frmMDICorvans& window);

}  // namespace corvans
