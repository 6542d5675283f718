#pragma once
// The main-window commands of the account, comparison and voucher report
// forms: COMPARISON REPORTS, LEDGER OF ACCOUNT (also the left panel's
// LEDGER), PARTY POSITION, DAILY JOURNAL VOUCHER, VOUCHER LISTING, RECORD
// TRACKING and PRINT VOUCHER. The search command's form has no command.

namespace corvans {

class frmMDICorvans;

void registerAccountAndVoucherCommands(frmMDICorvans& window);

}  // namespace corvans
