#pragma once
// The menu commands of the balance report forms: cash book, expense
// comparison, recovery, trial balance, ageing, profit and loss, debit list
// and credit list. The left-panel labels that run the same commands follow
// them.

namespace corvans {

class frmMDICorvans;

void registerBalanceReportCommands(frmMDICorvans& window);

}  // namespace corvans
