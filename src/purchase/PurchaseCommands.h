#pragma once
// The purchase commands of the main window: ENTER / MODIFY / DELETE of the
// purchase soda book, the purchase invoice and the chana purchase invoice,
// each putting its form into that mode (fields kept), and the five register
// commands, each choosing its register on the register form.

namespace corvans {

class frmMDICorvans;

void registerPurchaseCommands(frmMDICorvans& window);

}  // namespace corvans
