#pragma once
// The main window's commands of the account forms: CREATE ACCOUNT, ENTER
// CARE OF PERSON, DEBIT/CREDIT ACCOUNT and OPENING BALANCE.

namespace corvans {

class frmMDICorvans;

void registerAccountsCommands(frmMDICorvans& window);

}  // namespace corvans
