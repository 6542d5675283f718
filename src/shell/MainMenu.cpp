/*
 * Holds the main window's menu tree and the left panel's labels as two fixed tables, each built
 * once on first use and then returned by reference for the rest of the run. findMenuEntry searches
 * the menu table by command name and hands back a pointer into that same table, so the pointer
 * stays valid as long as the program runs. Panel labels refer to menu entries by those command
 * names. A label becomes an entry through findMenuEntry, not through a second copy of the entry.
 */
#include "shell/MainMenu.h"

namespace corvans {

namespace {
// A default QKeyCombination is the empty combination, which MenuEntry reads as no shortcut; the
// table uses this one name for every entry that has none.
constexpr QKeyCombination kNone{};
}

// Each row is at most one level deeper than the row before it, though a row may drop several
// levels at once (AGING REPORT at 3, then ITEM CODING at 1). Separators have the caption "-" and
// still carry their own name, because the name doubles as the action's objectName. Only three
// entries have a shortcut: Ctrl+A, Ctrl+C and F1. Only the four SALE KARA rows set hidden.
const std::vector<MenuEntry>& menuEntries()
{
    // Captions are the program's own, misspellings included.
    static const std::vector<MenuEntry> entries = {
        {1, "mnuAccounts", "ACCOUNTS", kNone},
        {2, "mnuCreateAccount", "CREATE ACCOUNT", Qt::CTRL | Qt::Key_A},
        {2, "mnuModifyAccount", "MODIFY ACCOUNTS", kNone},
        {2, "mnuModifyAccountSep", "-", kNone},
        {2, "mnuentervoucher", "ENTER VOUCHER", kNone},
        {3, "mnujournalvoucher", "JOURNAL VOURCHER", kNone},
        {3, "mnuCashPaidVoucher", "CASH PAID VOUCHER", kNone},
        {3, "mnucashreceivedvoucher", "CASH RECEIVED VOUCHER", kNone},
        {3, "mnuBankPaidVoucher", "BANK PAID VOUCHER", kNone},
        {3, "mnubankreceivedvoucher", "BANK RECEIVED VOUCHER", kNone},
        {3, "mnuBonousCheque", "BOUNCE CHEQUE", kNone},
        {2, "mnuModifyVoucher", "MODIFY VOUCHER", kNone},
        {2, "mnuModifyVoucherSep", "-", kNone},
        {2, "mnuPostDatedCheque", "POST DATED CHEQUE", kNone},
        {2, "mnuModifyPostDatedCheque", "MODIFY POST DATED CHEQUE", kNone},
        {2, "mnuModifyPostDatedChequeSep", "-", kNone},
        {2, "mnuDebitCreditAccount", "DEBIT/CREDIT ACCOUNT", kNone},
        {2, "mnuShowDbCrSep", "-", kNone},
        {2, "mnuChartofaccount", "CHART OF ACCOUNT", kNone},
        {3, "mnuChartOfAccountAccountWise", "ACCOUNT WISE", Qt::CTRL | Qt::Key_C},
        {3, "mnuChartOfAccountNamewise", "NAME WISE", kNone},
        {2, "mnuPartyBalances", "PARTY BALANCES", kNone},
        {3, "mnuPOpeningBalance", "OPENING BALANCE", kNone},
        {3, "mnuPModifyBalance", "MODIFY BALANCE", kNone},
        {2, "mnuViewReports", "VIEW REPORTS", kNone},
        {3, "mnuPrintVoucher", "PRINT VOUCHER", kNone},
        {3, "mnuCashAndBanks", "CASH AND BANKS", kNone},
        {4, "mnuCashBookBetweenTwoDates", "CASH BOOK BETWEEN TWO DATES", kNone},
        {4, "mnuCashUptoDate", "UPTO DATE", kNone},
        {3, "mnuDailyJournalVoucher", "DAILY JOURNAL VOUCHER", kNone},
        {3, "mnuRecordTracking", "RECORD TRACKING", kNone},
        {3, "mnuVoucherListing", "VOUCHER LISTING", kNone},
        {3, "mnuPrintPostDatedCheque", "POST DATED CHEQUE", kNone},
        {3, "mnuDebitListReceive", "DEBIT LIST/RECEIVABLE", kNone},
        {3, "mnuCreditListPayable", "CREDIT LIST/PAYABLE", kNone},
        {3, "mnuTrialBalance", "TRIAL BALANCE", kNone},
        {3, "mnuBalanceSheet", "BALANCE SHEET", kNone},
        {3, "mnuPartPosition", "PARTY POSITION", kNone},
        {3, "mnuExpenseReport", "EXPENSE COMPARISON  REPORT", kNone},
        {3, "mnuLedgerOfaccount", "LEDGER OF ACCOUNT", kNone},
        {3, "mnuProfitAndLoss", "PROFIT AND LOSS", kNone},
        {3, "mnuRecoveryReports", "RECOVERY REPORTS", kNone},
        {3, "mnuLastReceivedPayment", "LAST RECEIVED PAYMENT", kNone},
        {3, "mnuComparisonReports", "COMPARISON REPORTS", kNone},
        {3, "mnuAgingReport", "AGING REPORT", kNone},
        {1, "mnuItemCoding", "ITEM CODING", kNone},
        {2, "mnuEnterItemCoding", "ENTER ITEM CODING", kNone},
        {2, "mnuModifyItemCoding", "MODIFY ITEM CODING", kNone},
        {2, "mnuSep1", "-", kNone},
        {2, "mnuViewItemCoding", "VIEW ITEM CODING", kNone},
        {1, "mnuPurchaseSodaBook", "PURCHASE SODA BOOK", kNone},
        {2, "mnuEnterPurchaseSodaBook", "ENTER PURCHASE SODA BOOK", kNone},
        {2, "mnuModifyPurchaseSodaBook", "MODIFY PURCHASE SODA BOOK", kNone},
        {2, "mnuDeletePurchaseSodaBook", "DELETE PURCHASE SODA BOOK", kNone},
        {2, "mnuPSep", "-", kNone},
        {2, "mnuViewPurchaseSodaBook", "VIEW PURCHASE SODA BOOK", kNone},
        {1, "mnuPurchaseInvoice", "PURCHASE INVOICE", kNone},
        {2, "mnuEnterPurchaseInvoice", "ENTER PURCHASE INVOICE", kNone},
        {2, "mnuModifyPurchaseInvoice", "MODIFY PURCHASE INVOICE", kNone},
        {2, "mnuDeletePurchaseInvoice", "DELETE PURCHASE INVOICE", kNone},
        {2, "mnuDepP", "-", kNone},
        {2, "mnuEnterPurchaseChana", "ENTER PURCHASE CHANA", kNone},
        {2, "mnuModifyPurchaseChana", "MODIFY PURCHASE CHANA", kNone},
        {2, "mnuDeletePurchaseChana", "DELETE PURCHASE CHANA", kNone},
        {2, "mnuDepP1", "-", kNone},
        {2, "mnuViewPurchaseRegister", "VIEW PURCHASE REGISTER", kNone},
        {2, "mnuViewPurchaseInvoiceRegister", "VIEW PURCHASE INVOICE REGISTER", kNone},
        {2, "mnuDep2", "-", kNone},
        {2, "mnuViewPurchaseRegisterChana", "VIEW PURCHASE REGISTER CHANA", kNone},
        {2, "mnuViewPurchaseInvoiceChana", "VIEW PURCHASE INVOICE CHANA", kNone},
        {1, "mnuSaleSodaBook", "SALE SODA BOOK", kNone},
        {2, "mnuEnterSaleSodaBook", "ENTER SALE SODA BOOK", kNone},
        {2, "mnuModifySaleSodaBook", "MODIFY SALE SODA BOOK", kNone},
        {2, "mnuDeleteSaleSodaBook", "DELETE SALE SODA BOOK", kNone},
        {2, "mnuSep2", "-", kNone},
        {2, "mnuViewSaleSodaBook", "VIEW SALE SODA BOOK", kNone},
        {1, "mnuSaleInvoice", "SALE INVOICE", kNone},
        {2, "mnuEnterSaleInvoice", "ENTER SALE INVOICE", kNone},
        {2, "mnuModifySaleInvoice", "MODIFY SALE INVOICE", kNone},
        {2, "mnuDeleteSaleInvoice", "DELETE SALE INVOICE", kNone},
        {2, "mnuSep", "-", kNone},
        {2, "mnuSaleKara", "ENTER SALE KARA", kNone, true},
        {2, "mnuModifySaleKara", "MODIFY SALE KARA", kNone, true},
        {2, "mnuDeleteSaleKara", "DELETE SALE KARA", kNone, true},
        {2, "mnuSaleSep", "-", kNone, true},
        {2, "mnuViewSaleInvoice", "VIEW SALE INVOICE", kNone},
        {2, "mnuViewSaleRegister", "VIEW SALE REGISTER", kNone},
        {1, "mnuBrokeryInvoice", "BROKERY INVOICE", kNone},
        {2, "mnuEnterBrokeryInvoice", "ENTER BROKERY INVOICE", kNone},
        {2, "mnuModifyBrokeryInvoice", "MODIFY BROKERY INVOICE", kNone},
        {2, "mnuDeleteBrokeryInvoice", "DELETE BROKERY INVOICE", kNone},
        {1, "mnuUtilities", "UTILITIES", kNone},
        {2, "mnuBackUp", "BACKUP", kNone},
        {2, "mnuBackUpSep", "-", kNone},
        {2, "mnuCreateNewUser", "CREATE NEW USER", kNone},
        {2, "mnuChangePassword", "CHANGE PASSWORD", kNone},
        {2, "mnuUpdateUser", "UPDATE USER", kNone},
        {2, "mnuEnterCareofPerson", "ENTER CARE OF PERSON", kNone},
        {2, "mnuEnterCareofPersonSep", "-", kNone},
        {2, "mnuClosingDate", "CLOSING DATE", kNone},
        {2, "mnuEndYearProcessing", "END YEAR PROCESSING", kNone},
        {1, "mnuAbout", "ABOUT", kNone},
        {2, "mnuCorvansSoft", "CORVANS SOFT", QKeyCombination(Qt::Key_F1)},
    };
    // A function-local static is built once, on the first call, and C++ makes that first build
    // safe even if two threads call at the same moment; later calls return the same vector.
    return entries;
}

// Walks the table from the top, so where two rows had one name the upper row would be found.
const MenuEntry* findMenuEntry(const QString& name)
{
    for (const MenuEntry& e : menuEntries()) {
        // The match is exact and case-sensitive: "mnuCashPaidVoucher" finds its row, while
        // "mnucashpaidvoucher" finds nothing. The table's names mix cases as they stand, so
        // callers must spell them exactly.
        if (name == QLatin1String(e.name))
            return &e;
    }
    // An unknown name, an empty one included, ends here; callers must check for nullptr before
    // use.
    return nullptr;
}

// The labels run from the top of the panel down, the same order the panel shows them in.
const std::vector<PanelLabel>& panelLabels()
{
    // Each command given here matches, case included, a name in menuEntries(), so findMenuEntry
    // resolves it. SODA BOOK and PRINT INVOICE carry nullptr and run no command. Several labels
    // run one submenu item rather than a menu-bar heading; for example, CASH BOOK runs "CASH BOOK
    // BETWEEN TWO DATES".
    static const std::vector<PanelLabel> labels = {
        {"lblAccount", "ACCOUNT", "mnuCreateAccount"},
        {"lblCashRecd", "CASH RECEIVED", "mnucashreceivedvoucher"},
        {"lblCashPaid", "CASH PAID", "mnuCashPaidVoucher"},
        {"lblCashBook", "CASH BOOK", "mnuCashBookBetweenTwoDates"},
        {"lblDebitList", "DEBIT LIST", "mnuDebitListReceive"},
        {"lblCreditList", "CREDIT LIST", "mnuCreditListPayable"},
        {"lblLedger", "LEDGER", "mnuLedgerOfaccount"},
        {"lblItemCoding", "ITEM CODING", "mnuEnterItemCoding"},
        {"lblSodaBook", "SODA BOOK", nullptr},
        {"lblInvoice", "INVOICE", "mnuEnterSaleInvoice"},
        {"lblPrintInvoice", "PRINT INVOICE", nullptr},
        {"lblRecoveryReport", "RECOVERY REPORT", "mnuRecoveryReports"},
        {"lblBackup", "BACKUP", "mnuBackUp"},
        {"lblChangePassoword", "CHANGE PASSWORD", "mnuChangePassword"},
        {"lblAbout", "ABOUT", "mnuCorvansSoft"},
    };
    // Returned by reference like menuEntries(), so the label strings and their command names stay
    // valid for the whole run.
    return labels;
}

}  // namespace corvans
