#pragma once
// The main window's sale commands: the soda book, sale invoice, kara and
// brokerage commands prepare their form's mode and show it.

namespace corvans {

class frmMDICorvans;

void registerSaleCommands(frmMDICorvans& window);

}  // namespace corvans
