#pragma once
// The main window's voucher commands: the six that prepare the voucher form
// for a new voucher of one type, and MODIFY VOUCHER.

namespace corvans {

class frmMDICorvans;

void registerVoucherCommands(frmMDICorvans& window);

}  // namespace corvans
