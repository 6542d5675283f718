/*
 * Derives the rights editor's check boxes from the main window's menu table in one pass, built on
 * the first call and kept for the program's life. Walking the menu in order, each kFrameStarts
 * entry switches the current tab and frame; commands before the first start, separators, and those
 * in kWithoutBox get no box, and a start with no tab stops boxes for the rest of the menu.
 * Captions come from the menu unless captionOverrides has one, and one extra box is slotted in
 * after the ledger command.
 */
#include "admin/RightsBoxes.h"

#include "shell/MainMenu.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace corvans::admin {

namespace {

const QString kAccountsTab = QStringLiteral("ACCOUNTS");
const QString kTradeTab = QStringLiteral("PURCHASE / SALE");
const QString kUtilitiesTab = QStringLiteral("UTILITIES");

// Where a new frame begins, in menu order: every command from this entry on
// (up to the next start) goes into that frame.
struct FrameStart {
    const char* firstEntry;
    const char* tab;
    const char* frame;
};
// Frame4 is named twice: the commands from mnuSaleSodaBook on go back into the item-coding frame
// until mnuSaleInvoice opens Frame6. Names are compared exactly, case included.
const FrameStart kFrameStarts[] = {
    {"mnuAccounts", "ACCOUNTS", "Frame1"},
    {"mnuChartofaccount", "ACCOUNTS", "Frame2"},
    {"mnuDebitListReceive", "ACCOUNTS", "Frame3"},
    {"mnuItemCoding", "PURCHASE / SALE", "Frame4"},
    {"mnuPurchaseInvoice", "PURCHASE / SALE", "Frame5"},
    {"mnuSaleSodaBook", "PURCHASE / SALE", "Frame4"},
    {"mnuSaleInvoice", "PURCHASE / SALE", "Frame6"},
    {"mnuUtilities", "UTILITIES", "Frame9"},
    {"mnuAbout", nullptr, nullptr},  // the About menu cannot be denied
};

// Commands that have no box and so can never be denied.
const char* const kWithoutBox[] = {"mnuSaleKara", "mnuModifySaleKara", "mnuDeleteSaleKara",
                                   "mnuViewPurchaseRegisterChana", "mnuViewPurchaseInvoiceChana"};

// Boxes captioned otherwise than their menu command.
const QHash<QString, QString>& captionOverrides()
{
    static const QHash<QString, QString> overrides = {
        {QStringLiteral("mnuAccounts"), QStringLiteral("ACCOUNT")},
        {QStringLiteral("mnuModifyAccount"), QStringLiteral("MODIFY ACCOUNT")},
        {QStringLiteral("mnujournalvoucher"), QStringLiteral("JOURNAL VOUCHER")},
        {QStringLiteral("mnuViewReports"), QStringLiteral("VIEW/PRINT REPORTS")},
        {QStringLiteral("mnuCashBookBetweenTwoDates"), QStringLiteral("CASH BOOK B/W TWO DATES")},
        {QStringLiteral("mnuCreditListPayable"), QStringLiteral("CREDIT LIST")},
        {QStringLiteral("mnuDebitListReceive"), QStringLiteral("DEBIT LIST")},
        {QStringLiteral("mnuRecoveryReports"), QStringLiteral("RECOVERY REPORT")},
        {QStringLiteral("mnuEnterPurchaseSodaBook"), QStringLiteral("NTER PURCHASE SODA BOOK")},
        {QStringLiteral("mnuViewPurchaseInvoiceRegister"), QStringLiteral("PURCHASE INVOICE REGISTER")},
        {QStringLiteral("mnuBackUp"), QStringLiteral("BACK UP")},
    };
    return overrides;
}

// The one box without a menu command: it follows LEDGER OF ACCOUNT. Saved
// like any other name, it denies nothing.
const char* const kExtraAfter = "mnuLedgerOfaccount";
const RightsBox kExtraBox = {QStringLiteral("mnuLedgerOfAccountByVoucher"),
                             QStringLiteral("LEDGER OF ACCOUNT BY VOUCHER"), kAccountsTab,
                             QStringLiteral("Frame3")};

}  // namespace

const std::vector<RightsBox>& rightsBoxes()
{
    static const std::vector<RightsBox> boxes = [] {
        std::vector<RightsBox> list;
        // Both stay null until the menu reaches mnuAccounts, so every command before it is
        // skipped.
        const char* tab = nullptr;
        const char* frame = nullptr;
        for (const MenuEntry& e : menuEntries()) {
            // Every start is checked with no early exit; an entry that matches none keeps the tab
            // and frame of the last start seen.
            for (const FrameStart& start : kFrameStarts) {
                if (qstrcmp(e.name, start.firstEntry) == 0) {
                    tab = start.tab;
                    frame = start.frame;
                }
            }
            // From mnuAbout on, tab is null again, so nothing after it gets a box either.
            if (!tab || e.isSeparator())
                continue;
            if (std::any_of(std::begin(kWithoutBox), std::end(kWithoutBox),
                            [&](const char* n) { return qstrcmp(e.name, n) == 0; }))
                continue;
            const QString name = QString::fromLatin1(e.name);
            list.push_back({name, captionOverrides().value(name, QString::fromUtf8(e.caption)),
                            QString::fromLatin1(tab), QString::fromLatin1(frame)});
            // The extra box always lands in ACCOUNTS, Frame3, whatever the current frame; if the
            // menu has no command of exactly that name, it is left out.
            if (qstrcmp(e.name, kExtraAfter) == 0)
                list.push_back(kExtraBox);
        }
        return list;
    }();
    return boxes;
}

QStringList rightsTabs()
{
    return {kAccountsTab, kTradeTab, kUtilitiesTab};
}

}  // namespace corvans::admin
