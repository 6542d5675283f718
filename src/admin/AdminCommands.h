#pragma once
// The administration commands of the main window's UTILITIES menu, and
// MODIFY BALANCE: backup, users, passwords, and the four commands that ask
// for a user name and password again first.

namespace corvans {

class frmMDICorvans;

void registerAdminCommands(frmMDICorvans& window);

}  // namespace corvans
