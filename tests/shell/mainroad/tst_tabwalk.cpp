// Tab and Shift+Tab pressed on a real desktop walk every form in the order
// of its control table: from the box the form opens in, round every control
// the form's mode shows and enables and back to that box, and the same
// backwards. A form is opened by its menu command, as a user opens it, and
// filled first where a button checks the form as it receives the focus, so
// that no check turns the walk aside.

#include "AdminSession.h"
#include "FormDriving.h"
#include "admin/frmIdentification.h"
#include "shell/SharedState.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

using namespace corvans;
using test::nameOf;
using test::put;
using test::visibleChild;

namespace {

using Entries = QList<QPair<QString, QString>>;

// One row of the walk table: a row label, how to open the form, the object name the opened form
// must have, its controls in tab order, and the entries typed before walking.
struct Walk {
    const char* name;
    QString command;  // with " accepted": the form an accepted password leads to
    QString form;
    // This may include controls that the form's current mode hides or disables; the test leaves
    // those out of the expected walk.
    QStringList order;  // the control table's order
    Entries entries = {};  // filled before the walk
};

using test::kAhmadUrdu;
using test::kBilalUrdu;
using test::kBrokerUrdu;
using test::kChanaUrdu;
using test::kExpenseUrdu;

// Entries that every check a button makes as it receives the focus passes.
const Entries kPurchaseInvoice = {
    {"mskDate", "10/07/2026"}, {"utSellerName", kAhmadUrdu}, {"utBrokerName", kBrokerUrdu},
    {"utItemName", kChanaUrdu}, {"utIncomeName", kExpenseUrdu}, {"txtQuantity", "3"}, {"txtRate", "2000"},
    {"txtWeight", "300"}};
// Entries for the two soda book forms. The sale soda book row repeats them with utBuyerName in
// place of utSellerName.
const Entries kDeal = {{"mskDate", "05/07/2026"}, {"utBrokerName", kBrokerUrdu}, {"utSellerName", kAhmadUrdu},
                       {"utItemName", kChanaUrdu}, {"txtQuantity", "100"}, {"txtRate", "2500"},
                       {"txtPRate", "2450"}};
// Entries for the sale invoice and kara invoice rows, the buyer's counterpart of kPurchaseInvoice.
const Entries kSale = {{"mskDate", "10/07/2026"}, {"utBuyerName", kAhmadUrdu}, {"utBrokerName", kBrokerUrdu},
                       {"utItemName", kChanaUrdu}, {"utIncomeName", kExpenseUrdu}, {"txtQuantity", "3"},
                       {"txtRate", "2000"}, {"txtWeight", "300"}};

// The table is a function-local static, built on the first call. The row indices handed out by
// tabWalksTheControlTable_data therefore keep pointing at the same rows for the whole run.
const QList<Walk>& walks()
{
    // The button tail that both purchase invoice forms share. It is used only while the static
    // table is built, on the first call.
    const QStringList docButtons = {"cmdOkay", "cmdModify", "cmdDelete", "cmdCancel", "cmdPrint"};
    static const QList<Walk> rows = {
        // Accounts, care-of persons, opening balances, items, the
        // debit/credit list.
        {"new account", "mnuCreateAccount", "frmPartyInfo",
         {"txtLastCode", "mskPartyCode", "txtPartyName", "utPartyName", "txtPartyAddress", "utPartyAddress",
          "txtCity", "txtPartyPhone", "txtPartyFax", "mskSaleTaxNo", "txtPartyEmail", "mskDate", "txtBalance",
          "cmbDBCR", "cmbCareOf", "cmdPartySave", "cmdPartyCancel", "cmdChartOfAccount", "dgPartyInfo"}},
        {"modify accounts", "mnuModifyAccount", "frmModPartyInfo",
         {"cmbPartyName", "mskOldPartyCode", "mskPartyCode", "txtPartyName", "utPartyName", "txtPartyAddress",
          "utPartyAddress", "txtCity", "txtPartyPhone", "txtPartyFax", "mskSaleTaxNo", "txtPartyEmail", "mskMDate",
          "txtMBalance", "cmbMDBCR", "cmbCareOf", "cmdPartyModify", "cmdPartyCancel", "dgPartyInfo"}},
        {"care-of persons", "mnuEnterCareofPerson", "frmCareOf",
         {"txtName", "txtDesignation", "cmdSave", "cmdCancel", "dgCareOf"},
         {{"txtName", "RASHID"}, {"txtDesignation", "MUNSHI"}}},
        {"opening balance, new", "mnuPOpeningBalance", "frmOpeningBalance",
         {"cmbPartyName", "mskPartyCode", "mskDate", "txtBalance", "cmbDBCR", "cmdOpeningBalance", "cmdAddParty",
          "cmdOCancel"}},
        {"opening balance, modify", "mnuPModifyBalance accepted", "frmOpeningBalance",
         {"cmbMPartyName", "mskMPartyCode", "mskMDate", "txtMBalance", "cmbMDBCR", "cmdModifyBalance", "cmdCancel"}},
        {"new item", "mnuEnterItemCoding", "frmItemCoding",
         {"txtLastCode", "mskItemCode", "txtItemName", "utItemName", "txtWeightFormula", "utAccountName",
          "mskAccountCode", "cmdSave", "cmdCancel", "dgInfo"}},
        {"modify item", "mnuModifyItemCoding", "frmModifyItemCoding",
         {"cmbItemName", "mskOldItemCode", "mskItemCode", "txtItemName", "utItemName", "txtWeightFormula",
          "utAccountName", "mskAccountCode", "cmdModify", "cmdCancel", "dgInfo"}},
        {"debit/credit list", "mnuDebitCreditAccount", "frmDBCRAccount",
         {"mskPartyCode", "cmdDBCRAccountAdd", "cmdDBCRDelete", "cmdDBCRCancel"}},
        // Vouchers and cheques.
        {"cash paid voucher", "mnuCashPaidVoucher", "frmJournalVoucher",
         {"mskDate", "cmbVoucherType", "txtVoucherNo", "txtInvoiceNo", "utPartyName", "txtPartyCode", "txtDesc",
          "utDesc", "txtAmount", "cmbDBCR", "cmdNew", "cmdDelete", "cmdModify", "cmdModifyVoucher",
          "cmdDeleteVoucher", "cmdAddParty", "txtTotalDebit", "txtTotalCredit", "txtBalance", "dgVoucher",
          "txtPCashInHand", "txtCCashInHand"},
         {{"utPartyName", kAhmadUrdu}, {"txtAmount", "100"}}},
        {"modify voucher", "mnuModifyVoucher", "frmJournalVoucher",
         {"cmbModifyVoucherType", "txtShowVoucherNo", "mskDateModifyVoucher", "cmdVoucherNoOkay",
          "cmdVoucherNoCancel"},
         {{"mskDateModifyVoucher", "10/07/2026"}}},
        {"post-dated cheque", "mnuPostDatedCheque", "frmPostDatedCheque",
         {"txtVoucherType", "txtVoucherNo", "cmbPartyName", "mskPartyCode", "mskDate", "mskChequeDate", "txtDesc",
          "txtAmount", "cmbBankName", "mskBankCode", "cmbCareOf", "cmdSave", "cmdAddParty", "cmdCancel"},
         {{"cmbPartyName", "AHMAD TRADERS"}, {"mskDate", "01/08/2026"}, {"mskChequeDate", "15/09/2026"}, {"txtDesc", "RENT"}, {"txtAmount", "10"}, {"cmbBankName", "CITY BANK"}}},
        {"modify post-dated cheque", "mnuModifyPostDatedCheque", "frmModifyPostDatedCheque",
         {"txtVoucherType", "txtVoucherNo", "cmbPartyName", "mskPartyCode", "mskDate", "mskChequeDate", "txtDesc",
          "txtAmount", "cmbBankName", "mskBankCode", "cmbCareOf", "cmbStatus", "cmdModify", "cmdDelete",
          "cmdAddParty", "dgPartyInfo"},
         {{"txtVoucherNo", "1"}}},
        // Purchase documents.
        {"purchase invoice", "mnuEnterPurchaseInvoice", "frmPurchaseInvoice",
         QStringList{"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo", "utLoaderName", "utSellerName",
                     "mskSellerCode", "utBrokerName", "mskBrokerCode", "utItemName", "mskItemCode", "txtQuantity",
                     "txtRate", "txtWeight", "txtBardana", "txtVibration", "txtJurmana", "txtWatta",
                     "txtWattaTotal", "txtKacher", "txtKacherTotal", "txtNami", "txtNamiTotal", "txtNetWeight",
                     "txtTotal", "txtKarayaKanta", "txtNetTotal", "txtBrokerySeller", "txtBrokerySellerTotal",
                     "txtDiscount", "txtDiscountTotal", "txtMunshiana", "txtUnloading", "txtUnloadingTotal",
                     "txtTax", "txtTaxTotal", "txtPayable", "utIncomeName", "mskIncomeCode"}
             + docButtons + QStringList{"optPurchaseInvoice"},
         kPurchaseInvoice},
        {"chana invoice", "mnuEnterPurchaseChana", "frmPurchaseChana",
         QStringList{"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo", "utLoaderName", "utSellerName",
                     "mskSellerCode", "utBrokerName", "mskBrokerCode", "utItemName", "mskItemCode", "txtQuantity",
                     "txtRate", "txtWeight", "txtNami", "txtNamiTotal", "txtBardana", "txtVibration", "txtKundi",
                     "txtKundiTotal", "txtKacher", "txtKacherTotal", "txtDamage", "txtDamageTotal", "txtSabzDana",
                     "txtSabzDanaTotal", "txtNetWeight", "txtTotal", "txtWatta", "txtWattaTotal", "txtKarayaKanta",
                     "txtNetTotal", "txtBrokerySeller", "txtBrokerySellerTotal", "txtDiscount", "txtDiscountTotal",
                     "txtMunshiana", "txtUnloading", "txtUnloadingTotal", "txtTax", "txtTaxTotal", "txtPayable",
                     "utIncomeName", "mskIncomeCode"}
             + docButtons,
         kPurchaseInvoice},
        {"purchase soda book", "mnuEnterPurchaseSodaBook", "frmPurchaseSodaBook",
         {"txtInvoiceNo", "mskDate", "utBrokerName", "mskBrokerCode", "utSellerName", "mskSellerCode", "utItemName",
          "mskItemCode", "txtQuantity", "txtRate", "txtPRate", "utLoading", "utRemarks", "cmdOkay", "cmdModify",
          "cmdDelete", "cmdCancel"},
         kDeal},
        {"purchase registers", "mnuViewPurchaseRegister", "frmPurchaseRegister",
         {"optPurchaseSodaBook", "optPurchaseRegister", "optPurchaseInvoiceRegister", "optPurchaseRegisterChana",
          "optPurchaseInvoiceChana", "mskDateFrom", "mskDateTo", "cmdSearch", "cmdCancel"}},
        // Sale documents.
        {"sale invoice", "mnuEnterSaleInvoice", "frmSaleInvoice",
         {"cmbSaleType", "txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo", "utLoaderName",
          "utBuyerName", "mskBuyerCode", "utBrokerName", "mskBrokerCode", "utItemName", "mskItemCode", "utMarka",
          "txtQuantity", "txtRate", "txtWeight", "txtBardana", "txtWatta", "txtWattaTotal", "txtNetWeight",
          "txtTotal", "txtBardanaPrice", "txtBardanaTotal", "txtNetTotal", "txtBrokery", "txtBrokeryTotal",
          "txtDiscount", "txtDiscountTotal", "txtLoading", "txtLoadingTotal", "txtMunshiana", "txtReceivable",
          "utIncomeName", "mskIncomeCode", "cmdOkay", "cmdModify", "cmdDelete", "cmdCancel", "cmdPrint",
          "optSaleInvoice"},
         kSale},
        {"kara invoice", "mnuSaleKara", "frmSaleKara",
         {"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo", "utLoaderName", "utBuyerName",
          "mskBuyerCode", "utBrokerName", "mskBrokerCode", "utItemName", "mskItemCode", "txtQuantity", "txtRate",
          "txtWeight", "txtBardana", "txtNetWeight", "txtTotal", "txtNetTotal", "txtBrokery", "txtBrokeryTotal",
          "txtDiscount", "txtDiscountTotal", "txtLoading", "txtLoadingTotal", "txtReceivable", "utIncomeName",
          "mskIncomeCode", "cmdOkay", "cmdModify", "cmdDelete", "cmdCancel", "cmdPrint", "optSaleInvoice"},
         kSale},
        {"brokerage invoice", "mnuEnterBrokeryInvoice", "frmBrokeryInvoice",
         {"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo", "utBuyerName", "mskBuyerCode",
          "utSellerName", "mskSellerCode", "utItemName", "mskItemCode", "txtQuantity", "txtRate",
          "txtBrokeryBuyer", "txtBrokeryBuyerTotal", "txtDiscount", "txtDiscountTotal", "txtReceivable",
          "txtBrokerySeller", "txtBrokerySellerTotal", "txtPayable", "txtIncome", "utIncomeName", "mskIncomeCode",
          "cmdOkay", "cmdModify", "cmdDelete", "cmdCancel"},
         {{"mskDate", "10/07/2026"}, {"utBuyerName", kAhmadUrdu}, {"utSellerName", kBilalUrdu}, {"utItemName", kChanaUrdu}, {"txtQuantity", "3"}, {"txtRate", "2000"}}},
        {"sale soda book", "mnuEnterSaleSodaBook", "frmSaleSodaBook",
         {"txtInvoiceNo", "mskDate", "utBrokerName", "mskBrokerCode", "utBuyerName", "mskBuyerCode", "utItemName",
          "mskItemCode", "txtQuantity", "txtRate", "txtPRate", "utLoading", "utRemarks", "cmdOkay", "cmdModify",
          "cmdDelete", "cmdCancel"},
         {{"mskDate", "05/07/2026"}, {"utBrokerName", kBrokerUrdu}, {"utBuyerName", kAhmadUrdu}, {"utItemName", kChanaUrdu}, {"txtQuantity", "100"}, {"txtRate", "2500"}, {"txtPRate", "2450"}}},
        {"sale register", "mnuViewSaleRegister", "frmSaleRegister",
         {"optSaleSodaBook", "optSaleRegister", "utItemName", "mskItemCode", "mskDateFrom", "mskDateTo",
          "cmdSearch", "cmdCancel"}},
        {"invoice search", "mnuViewSaleInvoice", "frmInvoiceSearch",
         {"optSaleInvoiceAll", "optSaleInvoice", "utItemName", "mskItemCode", "utPartyName", "mskPartyCode",
          "mskDateFrom", "mskDateTo", "txtVoucherType", "cmdSearch", "cmdPrint", "txtInvoiceNo", "mskDate", "dg"},
         {{"txtInvoiceNo", "1"}}},
        // Report forms.
        {"cash book", "mnuCashBookBetweenTwoDates", "frmCashBook",
         {"mskDateFrom", "mskDateTo", "cmdCashBook", "cmdCancel"},
         {{"mskDateFrom", "01/07/2026"}, {"mskDateTo", "31/07/2026"}}},
        {"expense report", "mnuExpenseReport", "frmExpenseReport",
         {"mskDateFrom", "mskDateTo", "cmdExpenseReport", "cmdCancel"}},
        {"recovery report", "mnuRecoveryReports", "frmRecoveryReports",
         {"mskDateFrom", "mskDateTo", "cmdRecoveryReports", "cmdCancel"}},
        {"trial balance", "mnuTrialBalance", "frmTrialBalance",
         {"optWithoutContact", "optWithContact", "optBetweenTwoDates", "mskDateFrom", "mskDateTo",
          "cmdPrintTrialBalance", "cmdCancel"}},
        {"ageing report", "mnuAgingReport", "frmAgeingReport",
         {"mskDateFrom", "mskDateTo", "cmdAgeingReport", "cmdCancel"}},
        {"profit and loss", "mnuProfitAndLoss", "frmProfitAndLoss",
         {"optProfitAndLoss", "mskDateFrom", "mskDateTo", "cmdProfitAndLoss", "cmdCancel"}},
        {"debit list", "mnuDebitListReceive", "frmProfitAndLoss",
         {"optAllReceivable", "optDebitListTwoDates", "mskDateFromDebitList", "mskDateToDebitList",
          "cmdPrintDebitList", "cmdCancelDebitList"}},
        {"credit list", "mnuCreditListPayable", "frmProfitAndLoss",
         {"optAllPayable", "optCreditListTwoDates", "mskDateFromCreditList", "mskDateToCreditList",
          "cmdPrintCreditList", "cmdCancelCreditList"}},
        {"comparison reports", "mnuComparisonReports", "frmComparisonReports",
         {"optExpense", "optIncome", "optProfitAndLoss", "mskDate", "cmdMonthlyReport", "cmdCancel"},
         {{"mskDate", "2026"}}},
        {"ledger of account", "mnuLedgerOfaccount", "frmPartySearch",
         {"mskPartyCode", "utPartyName", "mskDateFrom", "mskDateTo", "optLedgerOfAccount", "optBuyerSaleReport",
          "optSellerSaleReport", "cmdLedgerOfAccount", "cmdCancel"},
         {{"mskPartyCode", "10-10-001"}}},
        {"voucher listing", "mnuVoucherListing", "frmPrintVoucher",
         {"mskDateFrom", "mskDateTo", "optAllVouchers", "optSingleVoucher", "cmbVoucher", "optBounceVouchers",
          "optRecordTracking", "optVoucherCrashReport", "cmdDailyVoucherListing", "cmdVoucherCancel"}},
        {"print voucher", "mnuPrintVoucher", "frmPrintVoucher",
         {"mskDate", "txtShowVoucherNo", "cmbVoucherType", "cmdVoucherNoOkay", "cmdVoucherNoCancel"}},
        {"party position", "mnuPartPosition", "frmPartyPosition",
         {"optReceivableCustomers", "optPayablePurchaser", "optPartyPositionTwoDates", "mskCodeFrom", "mskCodeTo",
          "mskDateFrom", "mskDateTo", "cmdPartyPosition", "cmdCancel"}},
        // The password check and the closing date.
        {"identification", "mnuClosingDate", "frmIdentification",
         {"txtUserName", "txtPassword", "cmdBalanceOkay", "cmdClosingOkay", "cmdEndYearProcessing",
          "cmdUpdateUserOkay", "cmdCancel"}},
        {"closing date", "mnuClosingDate accepted", "frmClosingDate",
         {"mskDate", "cmdClosingOkay", "cmdEndYearProcessing", "cmdClosingCancel", "mskRemoveData",
          "cmdRemoveData"}},
        {"end-year processing", "mnuEndYearProcessing accepted", "frmClosingDate",
         {"mskDate", "cmdClosingOkay", "cmdEndYearProcessing", "cmdClosingCancel", "mskRemoveData",
          "cmdRemoveData"},
         {{"mskRemoveData", "30/06/2026"}}},
    };
    // Rows whose command ends in " accepted" are passed whole to test::openByCommand, suffix
    // included.
    return rows;
}

}  // namespace

class TestTabWalk : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // A fresh main window for each row, made in init and closed in cleanup.
    std::unique_ptr<frmMDICorvans> m_window;

    frmMDICorvans& window() { return *m_window; }

    QWidget* open(const QString& command) { return test::openByCommand(window(), command); }

    // The control the focus is in, named as the table names it: a box's own
    // unnamed part (the edit field of a combo box, the view of a list)
    // stands for the box.
    static QString focusedControl(QWidget* form, const QStringList& names)
    {
        // Climbs from the focused widget toward the form, and the first ancestor whose name is in
        // the table wins. For example, focus in the edit field inside cmbPartyName yields
        // "cmbPartyName". If no ancestor below the form is named in the table, the focused
        // widget's own name is returned, so a control missing from the table shows up under its
        // own name in a failure message.
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* w = focus; w && w != form; w = w->parentWidget())
            if (names.contains(w->objectName()))
                return w->objectName();
        return nameOf(focus);
    }

    // An option of a group takes the focus by Tab only when it is the one
    // on, as the toolkit gives it: the others are reached by the arrows.
    static bool passedOverInItsGroup(QWidget* control)
    {
        // Controls that are not radio buttons, and checked options, are never passed over. An
        // unchecked option is passed over only when another option of its group is on. Its group
        // is its QButtonGroup if it has one; otherwise it is the auto-exclusive, ungrouped radio
        // buttons among its parent's direct children. If no option of the group is on, an
        // unchecked one is counted as reachable.
        auto* option = qobject_cast<QRadioButton*>(control);
        if (!option || option->isChecked())
            return false;
        QList<QAbstractButton*> group;
        if (option->group())
            group = option->group()->buttons();
        else if (option->autoExclusive())
            for (auto* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (other->autoExclusive() && !other->group())
                    group << other;
        return std::any_of(group.begin(), group.end(), [](auto* other) { return other->isChecked(); });
    }

    // Presses `key` until the focus is back in `start` (at most a hundred
    // times); the controls visited, `start` last.
    QStringList walk(QWidget* form, const QString& start, Qt::Key key, const QStringList& names)
    {
        // The limit of a hundred presses ends a walk that never comes back to start. After each
        // press, events are settled so that focus handlers have run before the focus is read. The
        // walk also stops once the focus leaves the form, in which case the last entry names the
        // outside control.
        QStringList visited;
        for (int i = 0; i < 100; ++i) {
            // Keys go to the main window's native window, as a desktop press would. Backtab is
            // sent with Shift held.
            QTest::keyClick(window().windowHandle(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            test::settleEvents();
            visited << focusedControl(form, names);
            if (visited.last() == start || !form->isAncestorOf(QApplication::focusWidget()))
                break;
        }
        return visited;
    }

private slots:
    // Every row gets a new administrator session and database, so entries and saves from one walk
    // never reach the next.
    void init()
    {
        m_db = test::logOnAdministrator();
        // The report forms propose the first open day as their first date.
        m_db->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        // A cheque for MODIFY POST DATED CHEQUE to load.
        test::addPostDatedCheque(*m_db);
        // Deal No. 1 of each side: leaving an invoice's number fills the
        // invoice from it, as every pass of the walk over the number does.
        for (const char* table : {"tblPurchaseSodaBook (InvoiceNo, VDate, BrokerCode, ItemCode, Quantity, Rate, PRate, "
                                  "SellerCode, Loading, Remarks, UserName, EntryDate)",
                                  "tblSaleSodaBook (InvoiceNo, VDate, BrokerCode, ItemCode, Quantity, Rate, PRate, "
                                  "BuyerCode, Loading, Remarks, UserName, EntryDate)"})
            m_db->db().exec(QStringLiteral("INSERT INTO %1 VALUES (1, ?, '12-10-001', '01-01-002', 3, 2000, 2000, "
                                           "'10-10-001', '', '', 'ALI', ?)")
                                .arg(QLatin1String(table)),
                            {QDate(2026, 7, 5), QDate(2026, 7, 5)});
        m_window = test::shownMainWindow();
        // A failed check here fails the current row before it runs.
        QVERIFY(m_window);
    }
    // After each row, the windows are closed and the session logged off, so the next init starts
    // again from a new database.
    void cleanup() { test::closeWindowsAndLogOff(m_window, m_db); }

    void tabWalksTheControlTable_data()
    {
        // Each row carries only its index into walks(), named by the row's label.
        QTest::addColumn<int>("row");
        for (int i = 0; i < walks().size(); ++i)
            QTest::newRow(walks()[i].name) << i;
    }

    void tabWalksTheControlTable()
    {
        QFETCH(int, row);
        const Walk& w = walks()[row];
        test::RecordingMessages shown;
        QWidget* form = open(w.command);
        QVERIFY(form);
        QCOMPARE(form->objectName(), w.form);
        // The start is where the focus sits as the form opens, before anything is typed, and it
        // must be one of the table's names.
        const QString start = focusedControl(form, w.order);
        QVERIFY2(w.order.contains(start), qPrintable(start));
        for (const auto& [name, text] : w.entries)
            put(form, name, text);
        // Focus is put back on the start box after filling, as a click would, so both walks begin
        // where the form opened.
        if (!w.entries.isEmpty()) {
            visibleChild(form, start)->setFocus(Qt::MouseFocusReason);
            test::settleEvents();
        }

        // The table's controls that the form's mode shows and enables,
        // from the box the form opened in round to it again.
        QStringList shownOrder;
        for (const QString& name : w.order) {
            // When several children share a name, the first is taken, and any later visible one
            // replaces it. The result is the last visible control, or the first one if none is
            // visible; an invisible pick is then left out of the expected walk.
            QWidget* control = nullptr;
            for (auto* c : form->findChildren<QWidget*>(name))
                if (!control || c->isVisible())
                    control = c;
            // A table name with no such control under the form fails the row.
            QVERIFY2(control, qPrintable(QStringLiteral("no control ") + name));
            if (control->isVisible() && control->isEnabled() && !passedOverInItsGroup(control))
                shownOrder << name;
        }
        // The expected walks are rotations of shownOrder around the start. For A B C D with start
        // B (at = 1), forward is C D A B. Backward is A reversed, then B C D reversed, giving A D
        // C B. Each ends on the start, as walk() does.
        const qsizetype at = shownOrder.indexOf(start);
        const QStringList forward = shownOrder.mid(at + 1) + shownOrder.mid(0, at + 1);
        QStringList backward = shownOrder.mid(0, at);
        std::reverse(backward.begin(), backward.end());
        QStringList tail = shownOrder.mid(at);
        std::reverse(tail.begin(), tail.end());
        backward += tail;

        // Builds the failure text, with the walked sequence above the expected one.
        const auto differ = [](const char* keys, const QStringList& walked, const QStringList& table) {
            return QStringLiteral("%1: %2\ntable: %3")
                .arg(QLatin1String(keys), walked.join(QLatin1Char(' ')), table.join(QLatin1Char(' ')));
        };
        const QStringList byTab = walk(form, start, Qt::Key_Tab, w.order);
        QVERIFY2(byTab == forward, qPrintable(differ("Tab", byTab, forward)));
        // Shift+Tab begins wherever Tab left the focus, which is the start box once the forward
        // check has passed.
        const QStringList byShiftTab = walk(form, start, Qt::Key_Backtab, w.order);
        QVERIFY2(byShiftTab == backward, qPrintable(differ("Shift+Tab", byShiftTab, backward)));
        // Any message shown while opening, filling or walking fails the row, and the joined texts
        // appear in the failure output.
        QCOMPARE(shown.texts().join(QLatin1String(" | ")), QString());
    }
};

QTEST_MAIN(TestTabWalk)
#include "tst_tabwalk.moc"
