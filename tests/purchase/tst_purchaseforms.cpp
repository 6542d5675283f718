// The purchase forms as a user drives them from the main window's menu:
// each document typed, saved, printed, loaded again, modified and deleted,
// with the ledger balanced after every step; the deal book and its prefill
// of an invoice; the registers printed for a period.

#include "PurchaseTestHelpers.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "platform/report/PageText.h"
#include "platform/report/frmViewReport.h"
#include "purchase/PurchaseCommands.h"
#include "purchase/frmPurchaseChana.h"
#include "purchase/frmPurchaseInvoice.h"
#include "purchase/frmPurchaseRegister.h"
#include "purchase/frmPurchaseSodaBook.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TabOrder.h"
#include "support/TestDatabase.h"
#include "vouchers/cheques/ChequeFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace corvans;
using namespace corvans::purchase;

namespace {

// The names the small test chart gives three accounts and the item, as the name boxes list them.
// Each trailing code is what picking that name should put in the paired code box, and the tests
// check those codes in the code boxes and in the ledger.
const QString kSellerUrdu = QStringLiteral("احمد ٹریڈرز");   // 10-10-001
const QString kSeller2Urdu = QStringLiteral("بلال برادرز");  // 10-10-002
const QString kBrokerUrdu = QStringLiteral("رشید بروکر");    // 12-10-001
const QString kExpenseUrdu = QStringLiteral("دلالی خرچ");    // 21-10-001
// The item picks code 01-01-002. Its goods are debited to 22-10-002, which is the line that leads
// every posted voucher compared below.
const QString kChanaUrdu = QStringLiteral("چنا");            // 01-01-002, goods 22-10-002

// Types over what a box holds, as a user who selected it does; the box is
// left when the next one is typed into.
void type(QLineEdit* box, const QString& text)
{
    // The focus moves here first so that the box focused before is left. Leaving it runs that
    // box's check and recomputes the figures that depend on it.
    box->setFocus();
    // Selecting all makes the keys replace the current value instead of being inserted beside it.
    box->selectAll();
    // No Tab is sent, so the typed box is left only by the next call that moves the focus. Its
    // figures are computed at that moment and not earlier.
    QTest::keyClicks(box, text);
}

// The date and the accounts of a purchase or chana invoice, picked from
// their lists: seller, broker, chana and the brokerage expense.
template <class Invoice>
void enterParties(Invoice& f)
{
    // The date is set through the mask without key handling. It falls after the day the books
    // close in init, so SAVE accepts it.
    f.mskDate->setMaskedText(QStringLiteral("10/07/2026"));
    // Setting the name text is what fills the paired code box, as the callers check with the
    // seller's and the item's codes.
    f.seller.name->setCurrentText(kSellerUrdu);
    f.broker.name->setCurrentText(kBrokerUrdu);
    f.item.name->setCurrentText(kChanaUrdu);
    // The income pair takes the brokerage expense account. When brokerage is entered, that account
    // is debited with brokerage plus discount.
    f.income.name->setCurrentText(kExpenseUrdu);
}

// The viewers open now, newest last; closes them when asked.
QList<report::frmViewReport*> viewers()
{
    // Only visible viewers count, so a viewer that is closed but not yet deleted does not add to a
    // size check.
    QList<report::frmViewReport*> out;
    // Report viewers are top-level windows and not MDI children, so they are found among the
    // application's top-level widgets rather than under the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::frmViewReport*>(w); v && v->isVisible())
            out << v;
    return out;
}

// The focus is in the control (or in a part of it, the line edit of a
// combo box).
bool hasFocusIn(QWidget* control)
{
    // This is null when no widget has the focus, and the check then returns false instead of
    // dereferencing it.
    QWidget* focused = QApplication::focusWidget();
    // A combo box keeps the focus in its child line edit, so a plain equality with the combo would
    // fail. isAncestorOf accepts any widget inside the control.
    return focused && (focused == control || control->isAncestorOf(focused));
}

void closeViewers()
{
    // viewers() returns a list taken before any viewer closes, so closing them during the loop
    // does not disturb the iteration.
    for (report::frmViewReport* v : viewers()) {
        v->close();
        // close only hides a viewer, and deleteLater queues its deletion.
        v->deleteLater();
    }
    // Flushing the deferred deletes now destroys the viewers at once, instead of leaving them to
    // an event loop that may not run again before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Drives the purchase forms by their command names against a fresh test database for every test.
// Each test reads the shown messages through the recorder and the postings through the ledger
// helper, and checks the balance after each write.
class TestPurchaseForms : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Catches every message the forms show, so the tests read the texts without a dialog blocking
    // the run.
    std::unique_ptr<test::RecordingMessages> m_shown;
    // The main window runs the commands and holds the forms. It is destroyed in cleanup before the
    // database it reaches through the global connection.
    std::unique_ptr<frmMDICorvans> m_window;

    // Every query goes to the current test's database, which each init replaces.
    db::Database& db() { return m_db->db(); }
    // Returns the posted rows of one voucher as "account:D|C:amount" items separated by single
    // spaces, in the helper's order. It is an empty string when nothing is posted, which the
    // delete checks rely on.
    QString ledger(const QString& type, int number) { return test::ledgerText(db(), type, number); }
    // Fails the test when the party ledger's debits and credits, as the helper sums them, do not
    // agree.
    void verifyBalanced() { test::verifyLedgerBalanced(db()); }
    // The one message shown since the last look, and the list emptied.
    QString shown()
    {
        // All texts since the last look are joined with a newline. A comparison with one expected
        // message therefore also fails when a second message was shown.
        const QStringList texts = m_shown->texts();
        // Clearing makes each call see only what happened after the previous call. A bare call, as
        // some tests make, just discards earlier messages.
        m_shown->clear();
        return texts.join(QLatin1Char('\n'));
    }
    // Runs a command by its menu name and returns the form it shows. The tests keep using a
    // reference from an earlier open after running another command of the same form type, so they
    // rely on the window handing back the same instance.
    template <class Form>
    Form& open(const char* command)
    {
        // A command that the user's rights disable opens nothing, as deniedCommandsOpenNothing
        // checks.
        m_window->runCommand(QString::fromLatin1(command));
        return m_window->childForm<Form>();
    }

private slots:
    void init()
    {
        // smallChart supplies the few accounts and the item whose names and codes the constants
        // above use.
        m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        // The forms and stores reach the database through this global, so it is set before the
        // window or any form exists.
        DbConnection = &db();
        CurrentUserName = QStringLiteral("ALI");
        // A fixed today keeps the proposed dates and the register's first open day the same on
        // every run.
        TodayDate = QDate(2026, 7, 20);
        // Closing the books on the last day of the previous month makes any date up to that day
        // refused, which aRefusedSaveWritesNothing uses. The register's first open day becomes the
        // day after.
        test::closeBooksOn(db(), QDate(2026, 6, 30));
        m_shown = std::make_unique<test::RecordingMessages>();
        // The recorder exists before the window, so messages shown while forms open are caught
        // too.
        m_window = std::make_unique<frmMDICorvans>();
        // Without registration, the purchase menu names would reach no form.
        registerPurchaseCommands(*m_window);
        // The window must be shown and active for focus changes, key clicks and the focus checks
        // to work.
        QVERIFY(test::showActive(m_window.get()));
    }
    void cleanup()
    {
        // Viewers are top-level and not owned by the main window, so they are closed here or they
        // would live on into the next test.
        closeViewers();
        // The window goes first and the database last, with the global connection cleared between.
        // No form is left holding a connection to a destroyed database.
        m_window.reset();
        m_shown.reset();
        DbConnection = nullptr;
        m_db.reset();
    }

    // 3 bags at 2000 on 300: net weight 299, total 14950; unloading 2.5 a
    // bag is 7.5, which the payable counts as 8; brokerage 4 a bag with a
    // discount of 3.
    void purchaseInvoiceThroughTheMenu()
    {
        // In an empty database, a fresh ENTER form proposes number 1.
        auto& f = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        QVERIFY(f.isVisible());
        QVERIFY(f.buttons.okay->isVisible() && !f.buttons.modify->isVisible() && !f.buttons.remove->isVisible());
        QCOMPARE(f.txtInvoiceNo->text(), QStringLiteral("1"));
        QCOMPARE(f.txtVoucherType->text(), QStringLiteral("PV"));

        enterParties(f);
        QCOMPARE(f.seller.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(f.item.code->maskedText(), QStringLiteral("01-01-002"));
        type(f.valueBox("txtQuantity"), "3");
        type(f.valueBox("txtRate"), "2000");
        // The defaults are computed when the quantity box is left, which typing the rate does. For
        // 3 bags they are bardana 0 and vibration 1, giving a net weight of 300 - 0 - 1 = 299.
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("0"));
        QCOMPARE(f.valueBox("txtVibration")->text(), QStringLiteral("1"));
        type(f.valueBox("txtWeight"), "300");
        type(f.valueBox("txtKarayaKanta"), "500");
        type(f.valueBox("txtBrokerySeller"), "4");
        // The discount is typed as a total, so the percent is derived back from it. A discount of
        // 3 on brokerage of 12 (4 a bag for 3 bags) is 25 %.
        type(f.valueBox("txtDiscountTotal"), "3");
        type(f.valueBox("txtMunshiana"), "200");
        type(f.valueBox("txtUnloading"), "2.5");
        // Moving the focus to the income code leaves the unloading box, the last one typed, so its
        // total is computed before the checks.
        f.income.code->setFocus();
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("12"));
        QCOMPARE(f.valueBox("txtDiscount")->text(), QStringLiteral("25"));
        // The unloading total keeps its fraction: 2.5 × 3 = 7.5. Only the payable and the ledger
        // count it as 8.
        QCOMPARE(f.valueBox("txtUnloadingTotal")->text(), QStringLiteral("7.5"));
        QCOMPARE(f.valueBox("txtNetWeight")->text(), QStringLiteral("299"));
        // The expected totals in these tests fit net weight × rate / 40, here 299 × 2000 / 40 =
        // 14950.
        QCOMPARE(f.valueBox("txtTotal")->text(), QStringLiteral("14950"));
        // 14950 - karaya kanta 500 - unloading 8 - munshiana 200 = 14242. Brokerage and discount
        // do not reduce the payable.
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("14242"));

        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has saved successfully"));
        // The goods are debited 14950 and the expense 15 (brokerage 12 plus discount 3). Seller
        // 14242, discount 3, munshiana 200, unloading 8, karaya kanta 500 and broker 12 are
        // credited, which makes 14965 on each side.
        QCOMPARE(ledger("PV", 1), QStringLiteral("22-10-002:D:14950 10-10-001:C:14242 20-10-018:C:3 "
                                                 "20-10-011:C:200 20-10-014:C:8 20-10-017:C:500 "
                                                 "12-10-001:C:12 21-10-001:D:15"));
        verifyBalanced();
        // The stored unloading is the uncounted 7.5. It is read through text and double, so the
        // column's storage type does not matter.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Unloading FROM tblPurchaseInvoice WHERE InvoiceNo = 1"))
                     .toString()
                     .toDouble(),
                 7.5);
        // After a save, the number box moves on to the next number while the form remembers the
        // saved one, and PRINT uses the saved one.
        QCOMPARE(f.txtInvoiceNo->text(), QStringLiteral("2"));
        QCOMPARE(f.currentInvoiceNo(), 1);

        // PRINT: the invoice just saved, although the box shows the next number.
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        // One viewer opens for PRINT. cleanup closes it with any others.
        QCOMPARE(viewers().size(), 1);
        const report::Page& page = viewers().last()->report()->page(0);
        QCOMPARE(report::textRightOf(page, QStringLiteral("INVOICE #:")), QStringLiteral("1"));
        // The printed payable carries thousands separators and two decimals.
        QCOMPARE(report::textRightOf(page, QStringLiteral("NET PAYABLE:")), QStringLiteral("14,242.00"));

        // ENTER again with the number just used: refused.
        type(f.txtInvoiceNo, "1");
        // Leaving the number box for the date runs the number check. In ENTER mode that check
        // refuses a number already stored.
        f.mskDate->setFocus();
        QCOMPARE(shown(), QString("Invoice # already exist, please enter new invoice #."));

        // MODIFY: the loaded 7.5 stays 7.5 while its per-unit box is only
        // passed through; the munshiana goes.
        open<frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
        // Running MODIFY switches the same form to that mode, showing MODIFY and hiding SAVE.
        QVERIFY(f.buttons.modify->isVisible() && !f.buttons.okay->isVisible());
        type(f.txtInvoiceNo, "1");
        // Leaving the number box loads the stored invoice into every box.
        f.mskDate->setFocus();
        QCOMPARE(f.valueBox("txtUnloadingTotal")->text(), QStringLiteral("7.5"));
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("14242"));
        // The per-unit unloading is focused and later left without typing. Its total must not be
        // recomputed from 2.5, so the loaded 7.5 stands.
        f.valueBox("txtUnloading")->setFocus();
        // With munshiana at 0, its ledger line disappears and the seller's credit grows by 200.
        type(f.valueBox("txtMunshiana"), "0");
        f.income.code->setFocus();
        QCOMPARE(f.valueBox("txtUnloadingTotal")->text(), QStringLiteral("7.5"));
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has modified successfully"));
        // The seller now gets 14242 + 200 = 14442. There is no munshiana line, so a zero charge
        // posts no row.
        QCOMPARE(ledger("PV", 1), QStringLiteral("22-10-002:D:14950 10-10-001:C:14442 20-10-018:C:3 "
                                                 "20-10-014:C:8 20-10-017:C:500 12-10-001:C:12 21-10-001:D:15"));
        verifyBalanced();

        // MODIFY again without loading: the box shows another number.
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        // After MODIFY the number box no longer holds the loaded number. A second press finds no
        // document under it and refuses before any field check.
        QCOMPARE(shown(), QString("Invoice # not found, please enter correct invoice #."));

        // DELETE the invoice loaded.
        open<frmPurchaseInvoice>("mnuDeletePurchaseInvoice");
        // In DELETE mode the invoice is loaded the same way, by leaving its number box.
        type(f.txtInvoiceNo, "1");
        f.mskDate->setFocus();
        QTest::mouseClick(f.buttons.remove, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has deleted successfully"));
        // Deleting removes the voucher's ledger rows along with the invoice row.
        QCOMPARE(ledger("PV", 1), QString());
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice")).toInt(), 0);
        verifyBalanced();
    }

    // Enter moves on where the field's key table gives it Enter as Tab (the
    // date, the loader name, the name and code boxes), before the digit or
    // Urdu keyboard drops the key; elsewhere it does nothing.
    void enterMovesOnWhereItIsTab_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("movesOn");
        // For each form, the fields where Return should move on and those where it should keep the
        // focus. Each field becomes one data row.
        const struct {
            const char* command;
            QStringList movesOn;
            QStringList stays;
        } forms[] = {
            {"mnuEnterPurchaseInvoice",
             {"mskDate", "utLoaderName", "utSellerName", "mskSellerCode", "utBrokerName", "mskBrokerCode",
              "utItemName", "mskItemCode", "utIncomeName"},
             {"txtInvoiceNo", "txtVehicleNo", "txtQuantity", "txtWeight", "txtMunshiana"}},
            {"mnuEnterPurchaseChana",
             {"mskDate", "utLoaderName", "utSellerName", "mskSellerCode", "utItemName", "utIncomeName"},
             {"txtInvoiceNo", "txtRate", "txtKundi"}},
            {"mnuEnterPurchaseSodaBook",
             {"mskDate", "utBrokerName", "mskBrokerCode", "utSellerName", "mskSellerCode", "utItemName",
              "mskItemCode"},
             {"txtInvoiceNo", "txtQuantity", "txtPRate", "utLoading", "utRemarks"}},
        };
        // Rows are named after the command and the field, so a failure names both.
        for (const auto& f : forms) {
            for (const QString& field : f.movesOn)
                QTest::addRow("%s %s", f.command, qPrintable(field)) << f.command << field << true;
            for (const QString& field : f.stays)
                QTest::addRow("%s %s", f.command, qPrintable(field)) << f.command << field << false;
        }
    }
    void enterMovesOnWhereItIsTab()
    {
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(bool, movesOn);
        // The form type differs per row, so the form is taken as the active MDI child and cast to
        // the shared base rather than fetched through open<Form>.
        m_window->runCommand(command);
        QTest::qWait(20);  // the form opens and settles its focus
        QWidget* form = m_window->mdiArea()->activeSubWindow()->widget();
        // The cast gives null if the active child is not a purchase form, and the next check turns
        // that into a failure.
        auto* f = dynamic_cast<PurchaseForm*>(form);
        QVERIFY(f);
        // Leaving the number box first: it empties the names when no deal
        // has that number.
        f->mskDate->setFocus();
        // The date is set after the focus is already in it, so leaving the number box has happened
        // and cannot clear the names set next.
        f->mskDate->setMaskedText(QStringLiteral("10/07/2026"));
        f->seller.name->setCurrentText(kSellerUrdu);
        f->item.name->setCurrentText(kChanaUrdu);
        // findChild looks the field up by object name, the same names the data rows and the tab
        // order use.
        QWidget* box = form->findChild<QWidget*>(field);
        QVERIFY(box && box->isVisible());
        // The Tab reason makes the focus arrive as a user's Tab would, which is what the focus-in
        // handling reacts to.
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(hasFocusIn(box));
        // The widget one Tab after the box is taken before Return is pressed. It is where the
        // focus must land when Return acts as Tab.
        const QString next = test::tabWalk(box, 2).value(1);
        // A control with a focus proxy gets its keys there. Otherwise the key goes to the focused
        // widget, such as a combo box's line edit, where a user's key would go.
        QWidget* keys = box->focusProxy() ? box->focusProxy() : QApplication::focusWidget();
        QTest::keyClick(keys, Qt::Key_Return);
        QTest::qWait(20);
        // A refusing check on leaving would show a message, so neither outcome may show one.
        QCOMPARE(shown(), QString());
        if (movesOn)
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        else
            QVERIFY(hasFocusIn(box));
        // This second look catches a message shown only after the focus settled.
        QCOMPARE(shown(), QString());
    }

    // The seller, the broker and the expense account picked by the Urdu
    // search (Esc in the name box, words typed on the Urdu keyboard), one by
    // a key on the grid and two by a double-click: each pick fills its own
    // pair, and SAVE stores and posts the picked accounts.
    void accountsPickedBySearchAreSaved_data()
    {
        // Both invoice forms run the same steps, since they share the search grid and the name and
        // code pairs.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("voucherType");
        QTest::newRow("purchase invoice") << "mnuEnterPurchaseInvoice" << "tblPurchaseInvoice" << "PV";
        QTest::newRow("chana invoice") << "mnuEnterPurchaseChana" << "tblPurchaseChana" << "PVC";
    }
    void accountsPickedBySearchAreSaved()
    {
        QFETCH(QString, command);
        QFETCH(QString, table);
        QFETCH(QString, voucherType);
        m_window->runCommand(command);
        // The active MDI child is cast to the base that both invoice forms share, so one body
        // serves both rows.
        auto* f = dynamic_cast<InvoiceFormBase*>(m_window->mdiArea()->activeSubWindow()->widget());
        QVERIFY(f);
        // Only the date and the item are set beforehand. The three accounts must come from the
        // search, so a wrong pick shows in the stored codes.
        f->mskDate->setMaskedText(QStringLiteral("10/07/2026"));
        f->item.name->setCurrentText(kChanaUrdu);

        // Esc in a name box holding `keys` typed on the Urdu keyboard; the
        // grid lists `rows` accounts, and the last one listed is picked.
        const auto search = [&](const forms::NameCode& pair, const char* keys, int rows, bool byKey) {
            pair.name->setFocus();
            // The combo's text is selected through its line edit, so the typed keys replace it.
            pair.name->lineEdit()->selectAll();
            QTest::keyClicks(pair.name, QString::fromLatin1(keys));
            // Escape in a name box opens the search grid on the accounts matching what was typed,
            // with the focus in the grid.
            QTest::keyClick(pair.name, Qt::Key_Escape);
            QVERIFY(f->dgSearch->isVisible());
            QCOMPARE(f->dgSearch->rowCount(), rows);
            QVERIFY(hasFocusIn(f->dgSearch));
            // The last listed row is picked, which with one row listed is the only match.
            f->dgSearch->setCurrentRow(rows - 1);
            if (byKey) {
                QTest::keyClick(f->dgSearch->view(), Qt::Key_Return);
            } else {
                QTableView* view = f->dgSearch->view();
                const QRect cell = view->visualRect(view->model()->index(rows - 1, 0));
                // The double-click goes to the viewport at the centre of the last row's first
                // cell, where a user's click lands.
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            }
            // Picking hides the grid and gives the focus back to the name box the search came
            // from.
            QVERIFY(!f->dgSearch->isVisible());
            QVERIFY(hasFocusIn(pair.name));
        };
        search(f->seller, "blal", 1, true);                        // بلال: BILAL BROTHERS
        search(f->broker, "rxyd brwkr", 1, false);                 // رشید بروکر
        search(f->income, "dlaly", 1, false);                // دلالی: BROKERAGE EXPENSE
        QCOMPARE(f->seller.name->currentText(), kSeller2Urdu);
        QCOMPARE(f->seller.code->maskedText(), QStringLiteral("10-10-002"));
        QCOMPARE(f->broker.name->currentText(), kBrokerUrdu);
        QCOMPARE(f->broker.code->maskedText(), QStringLiteral("12-10-001"));
        QCOMPARE(f->income.name->currentText(), kExpenseUrdu);
        QCOMPARE(f->income.code->maskedText(), QStringLiteral("21-10-001"));
        // The grid keeps the mode of the last search it ran, the income pair's, as a property.
        QCOMPARE(f->dgSearch->property("SearchMode").toString(), QStringLiteral("INCOME"));
        QCOMPARE(shown(), QString());

        type(f->valueBox("txtQuantity"), "3");
        type(f->valueBox("txtRate"), "2000");
        type(f->valueBox("txtWeight"), "300");
        type(f->valueBox("txtBrokerySeller"), "4");
        // Leaving the brokerage box computes its total, 3 bags × 4 = 12, before SAVE.
        f->income.code->setFocus();
        QTest::mouseClick(f->buttons.okay, Qt::LeftButton);
        // Only the common success phrase is matched, so one assertion serves both forms' wording.
        QVERIFY(shown().contains(QStringLiteral("saved successfully")));
        const auto stored = db().selectOne(QStringLiteral("SELECT SellerCode, BrokerCode, IncomeCode FROM ") + table
                                           + QStringLiteral(" WHERE InvoiceNo = 1"));
        QVERIFY(stored);
        QCOMPARE(stored->text(QStringLiteral("SellerCode")), QStringLiteral("10-10-002"));
        QCOMPARE(stored->text(QStringLiteral("BrokerCode")), QStringLiteral("12-10-001"));
        QCOMPARE(stored->text(QStringLiteral("IncomeCode")), QStringLiteral("21-10-001"));
        const QString posted = ledger(voucherType, 1);
        // The goods line leads the posted text on either form.
        QVERIFY2(posted.startsWith(QStringLiteral("22-10-002:D:")), qPrintable(posted));
        QVERIFY2(posted.contains(QStringLiteral(" 10-10-002:C:")), qPrintable(posted));
        QVERIFY2(posted.contains(QStringLiteral(" 12-10-001:C:12")), qPrintable(posted));
        // The expense is debited 12, the brokerage alone, since no discount was typed.
        QVERIFY2(posted.contains(QStringLiteral(" 21-10-001:D:12")), qPrintable(posted));
        // No line may go to the first seller, so the search's pick is what was posted.
        QVERIFY2(!posted.contains(QStringLiteral("10-10-001")), qPrintable(posted));
        verifyBalanced();
    }

    // A box's length limits what is typed, not what the program writes: a
    // brokerage total of 150000 in its five-character box is shown, saved
    // and loaded whole, and so is a payable of seven figures.
    void largeAmountsShowWhole()
    {
        auto& f = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        enterParties(f);
        // 1000 bags at 150 a bag give a brokerage total of 150000. That is six characters, one
        // more than the box takes by typing.
        type(f.valueBox("txtQuantity"), "1000");
        type(f.valueBox("txtRate"), "5000");
        type(f.valueBox("txtWeight"), "100000");
        type(f.valueBox("txtBrokerySeller"), "150");
        f.income.code->setFocus();
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("150000"));
        const QString payable = f.valueBox("txtPayable")->text();
        // The payable is kept to compare later. Only its length, more than five characters, is
        // asserted here.
        QVERIFY2(payable.size() > 5, qPrintable(payable));

        // Typing stays within the box's length.
        type(f.valueBox("txtRate"), "1234567");
        // The box's length cuts the typed 1234567 to its first five characters.
        QCOMPARE(f.valueBox("txtRate")->text(), QStringLiteral("12345"));
        // Restoring 5000 and leaving the box must give back the same payable, so the cut value
        // left no trace.
        type(f.valueBox("txtRate"), "5000");
        f.income.code->setFocus();
        QCOMPARE(f.valueBox("txtPayable")->text(), payable);

        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has saved successfully"));
        const QString posted = ledger("PV", 1);
        QVERIFY2(posted.contains(QStringLiteral("12-10-001:C:150000")), qPrintable(posted));
        // The trailing space ensures the seller's amount is the whole payable and not the start of
        // a longer number.
        QVERIFY2(posted.contains(QStringLiteral("10-10-001:C:") + payable + u' '), qPrintable(posted));
        verifyBalanced();

        open<frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
        type(f.txtInvoiceNo, "1");
        f.mskDate->setFocus();
        // Loading shows the stored brokerage total whole, although it is longer than the box
        // accepts from the keyboard.
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("150000"));
        QCOMPARE(f.valueBox("txtPayable")->text(), payable);
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has modified successfully"));
        // MODIFY with nothing changed posts exactly the rows of the save.
        QCOMPARE(ledger("PV", 1), posted);
        verifyBalanced();
    }

    // The check runs on the click too: nothing is written.
    void aRefusedSaveWritesNothing()
    {
        auto& f = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        f.mskDate->setMaskedText(QStringLiteral("10/07/2026"));
        f.seller.name->setCurrentText(kSellerUrdu);
        f.broker.name->setCurrentText(kBrokerUrdu);
        f.item.name->setCurrentText(kChanaUrdu);
        type(f.valueBox("txtQuantity"), "3");
        type(f.valueBox("txtRate"), "2000");
        type(f.valueBox("txtWeight"), "300");
        type(f.valueBox("txtDiscountTotal"), "3");  // a discount without brokerage
        f.income.code->setFocus();
        // The brokerage rule is checked at the click as well. Its refusal leaves every typed box
        // as it was.
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Discount needs a brokerage amount, please enter brokerage."));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice")).toInt(), 0);
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("3"));  // the fields stay

        // A closed date, refused by the store at the click.
        type(f.valueBox("txtDiscountTotal"), "0");
        // The closing day itself lies in the closed period, so the store's date check refuses it.
        f.mskDate->setMaskedText(QStringLiteral("30/06/2026"));
        f.income.code->setFocus();
        // Any message from leaving the discount box is discarded, so the next look sees only what
        // the click shows.
        m_shown->clear();
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QVERIFY2(shown().contains(QString("Sorry, you enter wrong date because data has closed at this date")),
                 qPrintable(m_shown->texts().join('|')));
        // No row of the voucher type exists, so the store refused before posting anything.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'PV'")).toInt(),
                 0);
    }

    // The chana worked example: 10 bags at 80 on 500, payable 770.
    void chanaThroughTheMenu()
    {
        auto& f = open<frmPurchaseChana>("mnuEnterPurchaseChana");
        // The chana form posts under its own voucher type.
        QCOMPARE(f.txtVoucherType->text(), QStringLiteral("PVC"));
        enterParties(f);
        type(f.valueBox("txtQuantity"), "10");
        type(f.valueBox("txtRate"), "80");
        type(f.valueBox("txtWeight"), "500");
        type(f.valueBox("txtNami"), "1");
        type(f.valueBox("txtKundi"), "0.5");
        type(f.valueBox("txtKacher"), "1");
        type(f.valueBox("txtDamage"), "0.5");
        type(f.valueBox("txtWatta"), "1");
        type(f.valueBox("txtKarayaKanta"), "50");
        type(f.valueBox("txtBrokerySeller"), "2");
        type(f.valueBox("txtDiscount"), "10");
        type(f.valueBox("txtMunshiana"), "10");
        type(f.valueBox("txtUnloading"), "3");
        f.income.code->setFocus();
        // These are the default bardana and vibration for 10 bags, computed when the quantity box
        // was left.
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("5"));
        QCOMPARE(f.valueBox("txtVibration")->text(), QStringLiteral("2"));
        QCOMPARE(f.valueBox("txtNetWeight")->text(), QStringLiteral("480"));
        QCOMPARE(f.valueBox("txtTotal")->text(), QStringLiteral("960"));
        QCOMPARE(f.valueBox("txtWattaTotal")->text(), QStringLiteral("100"));
        // 960 - watta 100 - karaya kanta 50 = 810.
        QCOMPARE(f.valueBox("txtNetTotal")->text(), QStringLiteral("810"));
        // 810 - unloading 3 × 10 = 30 - munshiana 10 = 770. Brokerage 2 × 10 = 20 and its 10 %
        // discount of 2 stay out of the payable.
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("770"));

        // The read-only nami total passed through keeps the typed nami.
        type(f.valueBox("txtNami"), "1.3");
        // Entering and leaving the read-only nami total must not rewrite the nami typed just
        // before.
        f.valueBox("txtNamiTotal")->setFocus();
        f.income.code->setFocus();
        QCOMPARE(f.valueBox("txtNami")->text(), QStringLiteral("1.3"));
        // The figure checked is the nami total shown after 1.3 was typed and the total was passed
        // through.
        QCOMPARE(f.valueBox("txtNamiTotal")->text(), QStringLiteral("6"));
        // Nami goes back to 1, so the saved figures match the payable of 770 checked above.
        type(f.valueBox("txtNami"), "1");
        f.income.code->setFocus();

        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has saved successfully"));
        // Goods are debited 960 - watta 100 = 860, and the expense 22 (brokerage 20 plus discount
        // 2). The credits sum to the same 882.
        QCOMPARE(ledger("PVC", 1), QStringLiteral("22-10-002:D:860 10-10-001:C:770 20-10-018:C:2 20-10-011:C:10 "
                                                  "20-10-014:C:30 20-10-017:C:50 12-10-001:C:20 21-10-001:D:22"));
        verifyBalanced();
        // PRINT shows the invoice just saved, while the number box already holds the next number.
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        QCOMPARE(report::textRightOf(viewers().last()->report()->page(0), QStringLiteral("NET PAYABLE:")),
                 QStringLiteral("770.00"));

        // MODIFY: another seller.
        open<frmPurchaseChana>("mnuModifyPurchaseChana");
        type(f.txtInvoiceNo, "1");
        f.mskDate->setFocus();
        // Loading fills the fractional kundi as it was stored.
        QCOMPARE(f.valueBox("txtKundi")->text(), QStringLiteral("0.5"));
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("770"));
        // Only the seller changes. Its name sets the code, and MODIFY moves the 770 credit to the
        // second seller.
        f.seller.name->setCurrentText(kSeller2Urdu);
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has modified successfully"));
        QVERIFY(ledger("PVC", 1).contains(QStringLiteral("10-10-002:C:770")));
        verifyBalanced();

        open<frmPurchaseChana>("mnuDeletePurchaseChana");
        type(f.txtInvoiceNo, "1");
        f.mskDate->setFocus();
        QTest::mouseClick(f.buttons.remove, Qt::LeftButton);
        QCOMPARE(shown(), QString("Purchase Invoice has deleted successfully"));
        QCOMPARE(ledger("PVC", 1), QString());
        verifyBalanced();
    }

    // A figure the box lets through but the program cannot keep exactly is
    // refused when SAVE is pressed, in the words of the box, with the focus
    // in it; nothing is written until it is put right. A weight of five
    // decimals is kept as typed.
    void figureTheBoxLetsThroughIsRefusedAtTheBox()
    {
        auto& f = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        f.mskDate->setMaskedText(QStringLiteral("10/07/2026"));
        f.seller.name->setCurrentText(kSellerUrdu);
        // No broker is chosen, so no brokerage is involved in the check.
        f.item.name->setCurrentText(kChanaUrdu);
        type(f.valueBox("txtQuantity"), "3");
        type(f.valueBox("txtRate"), "2000");
        // Five decimals are within what the program keeps, so the weight is stored exactly as
        // typed.
        type(f.valueBox("txtWeight"), "300.00001");
        // Sixteen significant digits, one more than the program keeps. The box lets the keys
        // through, so only the check at SAVE refuses the figure.
        type(f.valueBox("txtMunshiana"), "1234567890123456");
        f.income.code->setFocus();
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("MUNSHIANA is too long, the program keeps at most 15 significant digits."));
        // The refusal puts the focus in the offending box.
        QCOMPARE(QApplication::focusWidget(), f.valueBox("txtMunshiana"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice")).toInt(), 0);
        QCOMPARE(ledger("PV", 1), QString());

        type(f.valueBox("txtMunshiana"), "200");
        f.income.code->setFocus();
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), kInvoiceSaved);
        // The comparison is between exact decimals, so the stored weight must equal 300.00001 with
        // no floating rounding.
        QCOMPARE(Decimal::fromVariant(
                     db().scalar(QStringLiteral("SELECT Weight FROM tblPurchaseInvoice WHERE InvoiceNo = 1"))),
                 *Decimal::parse(u"300.00001"));
        verifyBalanced();
    }

    // 22 bags with a brokerage total of 99999 and a discount percent of 35
    // nines: the percent's total outgrows the exact decimal type. It is
    // refused at its box in the figure rule's words, the focus stays there,
    // the discount total keeps its value, and SAVE writes nothing until the
    // percent is put right.
    void overflowingPercentIsRefusedAtItsBox()
    {
        auto& f = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        enterParties(f);
        type(f.valueBox("txtQuantity"), "22");
        type(f.valueBox("txtRate"), "2500");
        type(f.valueBox("txtWeight"), "1104");
        // The brokerage is given as a total, which is the base the discount percent applies to.
        type(f.valueBox("txtBrokerySellerTotal"), "99999");
        QLineEdit* discount = f.valueBox("txtDiscount");
        // 35 nines as a percent of 99999 make a total too large for the exact decimal type.
        type(discount, QString(35, u'9'));
        // Moving to the discount total leaves the percent box and runs its check, which refuses
        // and puts the focus back.
        f.valueBox("txtDiscountTotal")->setFocus();
        const QString refused =
            QStringLiteral("DISCOUNT BROKER is too long, the program keeps at most 15 significant digits.");
        QCOMPARE(shown(), refused);
        QCOMPARE(QApplication::focusWidget(), discount);
        // The refused percent left the discount total unchanged at 0.
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("0"));
        // The payable at the refusal is kept, so the click can be shown not to change it.
        const QString payable = f.valueBox("txtPayable")->text();

        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), refused);
        QCOMPARE(QApplication::focusWidget(), discount);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice")).toInt(), 0);
        QCOMPARE(ledger("PV", 1), QString());
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("0"));
        QCOMPARE(f.valueBox("txtPayable")->text(), payable);

        type(discount, "1");
        f.income.code->setFocus();
        QCOMPARE(shown(), QString());
        // 1 % of 99999 is 999.99, which the total shows counted as 1000.
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("1000"));  // 1 % of 99999
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("Purchase Invoice has saved successfully"));
        // The discount credited is the counted 1000.
        QVERIFY2(ledger("PV", 1).contains(QStringLiteral("20-10-018:C:1000")), qPrintable(ledger("PV", 1)));
        verifyBalanced();
    }

    // The net weight is kept as the weight gives it, not rounded: on both
    // forms 1 bag of 1000.1235 at 99999 shows that net weight and posts
    // 2500284 (1000.124 would post 2500285); the printed invoice and the
    // invoice register show the weight the form shows.
    void netWeightIsNotRounded_data()
    {
        // Both invoice forms compute the net weight, so each gets one row.
        QTest::addColumn<bool>("chana");
        QTest::newRow("purchase invoice") << false;
        QTest::newRow("chana invoice") << true;
    }
    void netWeightIsNotRounded()
    {
        QFETCH(bool, chana);
        // A conditional expression needs one type, so the chana form is cast to the base both
        // forms share.
        InvoiceFormBase* f = chana ? static_cast<InvoiceFormBase*>(&open<frmPurchaseChana>("mnuEnterPurchaseChana"))
                                   : &open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        f->mskDate->setMaskedText(QStringLiteral("10/07/2026"));
        f->seller.name->setCurrentText(kSellerUrdu);
        f->item.name->setCurrentText(kChanaUrdu);
        type(f->valueBox("txtQuantity"), "1");
        type(f->valueBox("txtRate"), "99999");
        type(f->valueBox("txtWeight"), "1000.1235");
        // Zero bardana and vibration make the net weight equal the typed weight of 1000.1235.
        type(f->valueBox("txtBardana"), "0");
        type(f->valueBox("txtVibration"), "0");
        f->income.code->setFocus();
        // The four decimals are shown as they are, not cut to three.
        QCOMPARE(f->valueBox("txtNetWeight")->text(), QStringLiteral("1000.1235"));
        // 1000.1235 × 99999 / 40 = 2500283.75, counted as 2500284. With 1000.124 it would be
        // 2500284.997, counted as 2500285.
        QCOMPARE(f->valueBox("txtTotal")->text(), QStringLiteral("2500284"));
        // No charges were typed, so the payable equals the total.
        QCOMPARE(f->valueBox("txtPayable")->text(), QStringLiteral("2500284"));

        QTest::mouseClick(f->buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("Purchase Invoice has saved successfully"));
        const QString voucherType = chana ? QStringLiteral("PVC") : QStringLiteral("PV");
        // With no charges, only the goods and seller lines are posted, in equal amounts.
        QCOMPARE(ledger(voucherType, 1), QStringLiteral("22-10-002:D:2500284 10-10-001:C:2500284"));
        verifyBalanced();
        if (chana)
            return;  // the chana prints show no net weight

        QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
        QCOMPARE(report::textRightOf(viewers().last()->report()->page(0), QStringLiteral("NET WEIGHT:")),
                 QStringLiteral("1000.1235"));
        // The invoice's viewer is closed first, so the register's viewer is the one read.
        closeViewers();
        auto& registers = open<frmPurchaseRegister>("mnuViewPurchaseInvoiceRegister");
        // The range starts at the first open day by default, and only its end is set, to the
        // month's last day.
        registers.dates.to->setMaskedText(QStringLiteral("31/07/2026"));
        QTest::mouseClick(registers.cmdSearch, Qt::LeftButton);
        QVERIFY(registers.lastViewer());
        const report::Page& page = registers.lastViewer()->report()->page(0);
        // cellAt reads the cell in the row with that date under that column heading. On a
        // mismatch, the whole page is dumped into the failure message.
        QVERIFY2(report::cellAt(page, QStringLiteral("10/07/2026"), QStringLiteral("NET WEIGHT")) == "1000.1235",
                 qPrintable(report::pageDump(page)));
        QVERIFY2(report::cellAt(page, QStringLiteral("10/07/2026"), QStringLiteral("TOTAL")) == "2,500,284.00",
                 qPrintable(report::pageDump(page)));
    }

    void sodaBookThroughTheMenu()
    {
        auto& f = open<frmPurchaseSodaBook>("mnuEnterPurchaseSodaBook");
        QVERIFY(f.txtInvoiceNo->isReadOnly());  // the proposed number stands
        QCOMPARE(f.txtInvoiceNo->text(), QStringLiteral("1"));
        f.mskDate->setMaskedText(QStringLiteral("05/07/2026"));
        f.broker.name->setCurrentText(kBrokerUrdu);
        f.seller.name->setCurrentText(kSellerUrdu);
        f.item.name->setCurrentText(kChanaUrdu);
        type(f.txtQuantity, "100");
        type(f.txtRate, "2500");
        type(f.txtPRate, "2450");
        // The remarks are set directly, so the box's key handling does not run.
        f.utRemarks->setText(QStringLiteral("نقد"));
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Soda Book has saved successfully"));
        QCOMPARE(f.txtInvoiceNo->text(), QStringLiteral("2"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT SellerCode FROM tblPurchaseSodaBook WHERE InvoiceNo = 1"))
                     .toString(),
                 QStringLiteral("10-10-001"));

        // MODIFY: the deal loaded by its number, a new rate.
        open<frmPurchaseSodaBook>("mnuModifyPurchaseSodaBook");
        // In MODIFY mode the number box is open to typing, so a deal can be loaded by its number.
        QVERIFY(!f.txtInvoiceNo->isReadOnly());
        type(f.txtInvoiceNo, "1");
        f.mskDate->setFocus();
        QCOMPARE(f.txtRate->text(), QStringLiteral("2500"));
        type(f.txtRate, "2600");
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), QString("Soda Book has modified successfully"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT Rate FROM tblPurchaseSodaBook WHERE InvoiceNo = 1")).toInt(), 2600);

        // An invoice entered under the deal's number starts from it.
        auto& invoice = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        // An invoice number equal to a deal's number prefills the invoice from the deal when the
        // number box is left.
        type(invoice.txtInvoiceNo, "1");
        invoice.mskDate->setFocus();
        // The invoice takes the deal's date, seller, broker, its modified rate of 2600 and its
        // quantity.
        QCOMPARE(invoice.mskDate->maskedText(), QStringLiteral("05/07/2026"));
        QCOMPARE(invoice.seller.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(invoice.broker.code->maskedText(), QStringLiteral("12-10-001"));
        QCOMPARE(invoice.valueBox("txtRate")->text(), QStringLiteral("2600"));
        QCOMPARE(invoice.valueBox("txtQuantity")->text(), QStringLiteral("100"));
        // The form counts the deal's number as its current invoice even before anything is saved.
        QCOMPARE(invoice.currentInvoiceNo(), 1);

        // The same soda book form is switched to DELETE, and f still refers to it.
        open<frmPurchaseSodaBook>("mnuDeletePurchaseSodaBook");
        type(f.txtInvoiceNo, "1");
        f.mskDate->setFocus();
        QTest::mouseClick(f.buttons.remove, Qt::LeftButton);
        QCOMPARE(shown(), QString("Soda Book has deleted successfully"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")).toInt(), 0);
    }

    // Tab visits each form's fields in the order of its field table, then
    // the buttons its mode shows.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        // The five buttons in Tab order. Every row lists all of them, whatever its mode.
        const QStringList buttons = {"cmdOkay", "cmdModify", "cmdDelete", "cmdCancel", "cmdPrint"};
        // The purchase invoice order ends with its option button after the buttons.
        const QStringList invoice = QStringList{"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo",
                                                "utLoaderName", "utSellerName", "mskSellerCode", "utBrokerName",
                                                "mskBrokerCode", "utItemName", "mskItemCode", "txtQuantity",
                                                "txtRate", "txtWeight", "txtBardana", "txtVibration", "txtJurmana",
                                                "txtWatta", "txtWattaTotal", "txtKacher", "txtKacherTotal",
                                                "txtNami", "txtNamiTotal", "txtNetWeight", "txtTotal",
                                                "txtKarayaKanta", "txtNetTotal", "txtBrokerySeller",
                                                "txtBrokerySellerTotal", "txtDiscount", "txtDiscountTotal",
                                                "txtMunshiana", "txtUnloading", "txtUnloadingTotal", "txtTax",
                                                "txtTaxTotal", "txtPayable", "utIncomeName", "mskIncomeCode"}
            + buttons + QStringList{"optPurchaseInvoice"};
        QTest::newRow("purchase invoice, ENTER") << "mnuEnterPurchaseInvoice" << "frmPurchaseInvoice" << invoice;
        // ENTER and MODIFY give the purchase invoice the same order.
        QTest::newRow("purchase invoice, MODIFY") << "mnuModifyPurchaseInvoice" << "frmPurchaseInvoice" << invoice;
        const QStringList chana = QStringList{"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo",
                                              "utLoaderName", "utSellerName", "mskSellerCode", "utBrokerName",
                                              "mskBrokerCode", "utItemName", "mskItemCode", "txtQuantity", "txtRate",
                                              "txtWeight", "txtNami", "txtNamiTotal", "txtBardana", "txtVibration",
                                              "txtKundi", "txtKundiTotal", "txtKacher", "txtKacherTotal",
                                              "txtDamage", "txtDamageTotal", "txtSabzDana", "txtSabzDanaTotal",
                                              "txtNetWeight", "txtTotal", "txtWatta", "txtWattaTotal",
                                              "txtKarayaKanta", "txtNetTotal", "txtBrokerySeller",
                                              "txtBrokerySellerTotal", "txtDiscount", "txtDiscountTotal",
                                              "txtMunshiana", "txtUnloading", "txtUnloadingTotal", "txtTax",
                                              "txtTaxTotal", "txtPayable", "utIncomeName", "mskIncomeCode"}
            + buttons;
        QTest::newRow("chana, ENTER") << "mnuEnterPurchaseChana" << "frmPurchaseChana" << chana;
        // DELETE gives the chana form the same order as ENTER, with no option button at the end.
        QTest::newRow("chana, DELETE") << "mnuDeletePurchaseChana" << "frmPurchaseChana" << chana;
        // The deal book has no voucher type box and no PRINT button.
        const QStringList deal = {"txtInvoiceNo", "mskDate",     "utBrokerName", "mskBrokerCode", "utSellerName",
                                  "mskSellerCode", "utItemName", "mskItemCode",  "txtQuantity",   "txtRate",
                                  "txtPRate",      "utLoading",  "utRemarks",    "cmdOkay",       "cmdModify",
                                  "cmdDelete",     "cmdCancel"};
        QTest::newRow("soda book, ENTER") << "mnuEnterPurchaseSodaBook" << "frmPurchaseSodaBook" << deal;
        QTest::newRow("soda book, MODIFY") << "mnuModifyPurchaseSodaBook" << "frmPurchaseSodaBook" << deal;
    }
    void tabOrder()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        m_window->runCommand(command);
        // The form is looked up by object name under the main window, so each form must carry its
        // class name as its object name.
        QWidget* f = m_window->findChild<QWidget*>(form);
        QVERIFY(f);
        test::verifyTabOrder(f, order);
    }

    // The captions the field tables give the expense account, and the chana
    // form's own caption.
    void captions()
    {
        // Collects every label's text on the form, so a caption is found wherever it sits.
        const auto captions = [](QWidget* form) {
            QStringList texts;
            for (const QLabel* label : form->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        };
        auto& invoice = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        QVERIFY(captions(&invoice).contains(QStringLiteral("EXPENSE ACCOUNT:")));
        // The purchase invoice must not show the chana form's shorter caption.
        QVERIFY(!captions(&invoice).contains(QStringLiteral("EXPENSE A/C:")));
        auto& chana = open<frmPurchaseChana>("mnuEnterPurchaseChana");
        // The chana form's window title and its title label read differently, and both are
        // checked.
        QCOMPARE(chana.windowTitle(), QStringLiteral("Chana Purchase Invoice"));
        QCOMPARE(chana.lblTitle->text(), QStringLiteral("PURCHASE INVOICE CHANA"));
        QVERIFY(captions(&chana).contains(QStringLiteral("EXPENSE A/C:")));
    }

    // A deal without an item: leaving the empty item name goes on to the
    // code and past it, and the deal is saved with the empty item code.
    void sodaBookSavesADealWithoutItem()
    {
        auto& f = open<frmPurchaseSodaBook>("mnuEnterPurchaseSodaBook");
        f.mskDate->setMaskedText(QStringLiteral("05/07/2026"));
        f.broker.name->setCurrentText(kBrokerUrdu);
        f.seller.name->setCurrentText(kSellerUrdu);
        // The item name is empty, and Tab from it must reach the code without a refusal.
        f.item.name->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f.item.code->hasFocus());
        // Tab from the empty code goes on to the quantity, since the deal book does not require an
        // item.
        QTest::keyClick(f.item.code, Qt::Key_Tab);
        QVERIFY(f.txtQuantity->hasFocus());
        QCOMPARE(shown(), QString());
        type(f.txtQuantity, "50");
        type(f.txtRate, "2500");
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Soda Book has saved successfully"));
        // The empty item code is stored as the mask's placeholder text, not as an empty string.
        QCOMPARE(db().scalar(QStringLiteral("SELECT ItemCode FROM tblPurchaseSodaBook WHERE InvoiceNo = 1")).toString(),
                 QStringLiteral("__-__-___"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT Quantity FROM tblPurchaseSodaBook WHERE InvoiceNo = 1")).toInt(),
                 50);
    }

    // Codes typed into the code boxes that name no account or item: SAVE
    // refuses each, in the boxes' order, with the focus on its name box;
    // nothing is written and the number stays. Picked by name, it saves.
    void sodaBookRefusesCodesThatNameNothing()
    {
        auto& f = open<frmPurchaseSodaBook>("mnuEnterPurchaseSodaBook");
        f.mskDate->setMaskedText(QStringLiteral("05/07/2026"));
        // Each code box is focused before its text is set, so the box before it is left as a user
        // leaves it.
        f.broker.code->setFocus();
        f.broker.code->setMaskedText(QStringLiteral("99-99-998"));
        f.seller.code->setFocus();
        f.seller.code->setMaskedText(QStringLiteral("99-99-999"));
        f.item.code->setFocus();
        f.item.code->setMaskedText(QStringLiteral("99-99-997"));
        type(f.txtQuantity, "100");
        type(f.txtRate, "2500");
        // A code that names no account leaves its name box empty.
        QCOMPARE(f.seller.name->currentText(), QString());

        // One refusal per click, in the order broker, seller, item, which is the order of the
        // boxes.
        const QStringList refusals = {"Broker A/C is missing, Please check broker name.",
                                      "Seller A/C is missing, Please check seller name.",
                                      "Item is missing in item coding, Please check item name."};
        const QList<QComboBox*> boxes = {f.broker.name, f.seller.name, f.item.name};
        const QStringList names = {kBrokerUrdu, kSellerUrdu, kChanaUrdu};
        for (int i = 0; i < refusals.size(); ++i) {
            // Each pass looks only at the message of its own click.
            m_shown->clear();
            QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
            QCOMPARE(shown(), refusals[i]);
            // Each refusal focuses the name box of the pair it concerns.
            QVERIFY(hasFocusIn(boxes[i]));
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")).toInt(), 0);
            // The number stays at 1 after a refusal, since nothing was saved.
            QCOMPARE(f.txtInvoiceNo->text(), QStringLiteral("1"));
            // Picking the name sets a valid code for this pair, so the next click passes this
            // check and meets the next one.
            boxes[i]->setCurrentText(names[i]);
            // Moving to the rate leaves the name box, so its code is filled before the next click.
            f.txtRate->setFocus();
        }
        QTest::mouseClick(f.buttons.okay, Qt::LeftButton);
        QCOMPARE(shown(), QString("Soda Book has saved successfully"));
        // The saved row holds the three codes that the names picked.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook WHERE BrokerCode = '12-10-001' "
                                            "AND SellerCode = '10-10-001' AND ItemCode = '01-01-002'"))
                     .toInt(),
                 1);
        // The deal book posts nothing, so the ledger stays as balanced as before.
        verifyBalanced();
    }

    // The item code typed first: Tab from the empty item name lands in the
    // code box with no message, the keys typed next land there, and leaving
    // the code shows the item's name. An invoice still refuses to be left
    // without an item; the deal book does not.
    void itemCodeTypedFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        // Invoices refuse to be left without an item, and the deal book does not.
        QTest::addColumn<bool>("itemRequired");
        QTest::newRow("purchase invoice") << "mnuEnterPurchaseInvoice" << "frmPurchaseInvoice" << true;
        QTest::newRow("chana") << "mnuEnterPurchaseChana" << "frmPurchaseChana" << true;
        QTest::newRow("soda book") << "mnuEnterPurchaseSodaBook" << "frmPurchaseSodaBook" << false;
    }
    void itemCodeTypedFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(bool, itemRequired);
        m_window->runCommand(command);
        QWidget* f = m_window->findChild<QWidget*>(form);
        QVERIFY(f);
        // Widgets are found by object name, since the form class differs per row.
        auto* name = f->findChild<QComboBox*>("utItemName");
        auto* code = f->findChild<forms::MaskEdit*>("mskItemCode");
        auto* quantity = f->findChild<QLineEdit*>("txtQuantity");
        // A new form starts with the item code holding only the empty mask.
        QCOMPARE(code->maskedText(), QStringLiteral("__-__-___"));
        // Discards any message shown while the form opened.
        shown();

        name->setFocus();
        // Tab from the empty name goes to the code with no refusal, so the item may be given by
        // its code.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(code->hasFocus());
        QCOMPARE(shown(), QString());
        // Only digits are typed; the mask adds the dashes, giving 01-01-002.
        QTest::keyClicks(QApplication::focusWidget(), "0101002");
        QCOMPARE(code->maskedText(), QStringLiteral("01-01-002"));
        // Leaving a code that names an item fills the name and moves on to the quantity.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(name->currentText(), kChanaUrdu);
        QVERIFY(quantity->hasFocus());
        QCOMPARE(shown(), QString());

        // The pair left without an item, through its code or straight from
        // its name.
        name->setCurrentText(QString());
        // Clearing the name empties its code back to the placeholder.
        QCOMPARE(code->maskedText(), QStringLiteral("__-__-___"));
        name->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(code->hasFocus());
        // Leaving the empty code is where an invoice refuses and sends the focus back to the name.
        QTest::keyClick(code, Qt::Key_Tab);
        const QString missing("Item name is missing, please enter item name.");
        QCOMPARE(shown(), itemRequired ? missing : QString());
        QVERIFY(itemRequired ? hasFocusIn(name) : quantity->hasFocus());
        name->setFocus();
        // Going from the name straight to the quantity, skipping the code, is refused the same
        // way.
        quantity->setFocus();
        QCOMPARE(shown(), itemRequired ? missing : QString());
        QVERIFY(itemRequired ? hasFocusIn(name) : quantity->hasFocus());
    }

    // MODIFY or DELETE with nothing loaded says the number was not found,
    // before any check of the fields (the empty quantity, the same empty
    // broker and seller codes), and writes nothing.
    void nothingLoadedIsNotFound_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notFound");
        const QString invoice = QStringLiteral("Invoice # not found, please enter correct invoice #.");
        // The two deal books word it alike.
        const QString deal = QStringLiteral("Soda Book # not found, please enter correct soda book #.");
        QTest::newRow("invoice MODIFY") << "mnuModifyPurchaseInvoice" << "frmPurchaseInvoice" << "cmdModify" << invoice;
        QTest::newRow("invoice DELETE") << "mnuDeletePurchaseInvoice" << "frmPurchaseInvoice" << "cmdDelete" << invoice;
        QTest::newRow("chana MODIFY") << "mnuModifyPurchaseChana" << "frmPurchaseChana" << "cmdModify" << invoice;
        QTest::newRow("chana DELETE") << "mnuDeletePurchaseChana" << "frmPurchaseChana" << "cmdDelete" << invoice;
        QTest::newRow("soda book MODIFY") << "mnuModifyPurchaseSodaBook" << "frmPurchaseSodaBook" << "cmdModify"
                                          << deal;
        QTest::newRow("soda book DELETE") << "mnuDeletePurchaseSodaBook" << "frmPurchaseSodaBook" << "cmdDelete"
                                          << deal;
    }
    void nothingLoadedIsNotFound()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(QString, notFound);
        m_window->runCommand(command);
        QWidget* f = m_window->findChild<QWidget*>(form);
        QVERIFY(f);
        auto* number = f->findChild<QLineEdit*>("txtInvoiceNo");
        // No document of any kind has number 9 in a fresh database.
        type(number, "9");  // no document has it
        f->findChild<QWidget*>("mskDate")->setFocus();
        // Discards any message from leaving the number box, so only the button's messages are
        // seen.
        shown();
        // Both invoice ledgers for number 9, empty in a fresh database, are kept to show the
        // presses post nothing.
        const QString before = ledger("PV", 9) + ledger("PVC", 9);
        auto* b = f->findChild<forms::XpButton*>(button);
        QTest::mouseClick(b, Qt::LeftButton);
        // Not found comes before any field check, so the empty fields add no second message.
        QCOMPARE(shown(), notFound);
        // The refusal returns the focus to the number box.
        QVERIFY(number->hasFocus());
        // Reached by Tab: the button's focus check says the same, once.
        b->setFocus(Qt::TabFocusReason);
        QCOMPARE(shown(), notFound);
        QVERIFY(number->hasFocus());
        QCOMPARE(ledger("PV", 9) + ledger("PVC", 9), before);
        // None of the three tables holds a row.
        for (const char* table : {"tblPurchaseInvoice", "tblPurchaseChana", "tblPurchaseSodaBook"})
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
    }

    // Enter on a focused button presses it, as Space does: SAVE saves, and
    // CANCEL, reached by Tab, closes the form.
    void enterPressesTheFocusedButton()
    {
        auto& f = open<frmPurchaseSodaBook>("mnuEnterPurchaseSodaBook");
        f.mskDate->setMaskedText(QStringLiteral("05/07/2026"));
        f.broker.name->setCurrentText(kBrokerUrdu);
        f.seller.name->setCurrentText(kSellerUrdu);
        f.item.name->setCurrentText(kChanaUrdu);
        type(f.txtQuantity, "10");
        // Focus arriving by Tab runs SAVE's focus check, which must show nothing for a complete
        // deal.
        f.buttons.okay->setFocus(Qt::TabFocusReason);
        QCOMPARE(shown(), QString());
        // Return on the focused button saves as a click would.
        QTest::keyClick(f.buttons.okay, Qt::Key_Return);
        QCOMPARE(shown(), QString("Soda Book has saved successfully"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")).toInt(), 1);
        QCOMPARE(f.txtInvoiceNo->text(), QStringLiteral("2"));

        // The guarded pointer becomes null if closing deletes the form, so the wait below never
        // touches a destroyed widget.
        QPointer<QWidget> form(&f);
        f.buttons.okay->setFocus(Qt::TabFocusReason);
        // The test asserts that CANCEL is the next focusable widget after SAVE in ENTER mode.
        QTest::keyClick(f.buttons.okay, Qt::Key_Tab);
        QVERIFY(f.buttons.cancel->hasFocus());
        // The keypad Enter is sent with the keypad modifier, as that key arrives from a keyboard.
        QTest::keyClick(f.buttons.cancel, Qt::Key_Enter, Qt::KeypadModifier);
        // QTRY_VERIFY runs events while it waits, since the close may finish after the key is
        // handled.
        QTRY_VERIFY(!form || !form->isVisible());
        // Cancelling after the save leaves the one saved deal in place.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")).toInt(), 1);
    }

    // The user's rights switch purchase commands off like any other.
    void deniedCommandsOpenNothing()
    {
        // The rights row lists the menu names comma-separated in one column, bound as a single
        // value.
        db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ALI', ?)"),
                  {QStringLiteral("mnuDeletePurchaseInvoice,mnuViewPurchaseRegister")});
        // The rights are applied to the window's menu actions after the row exists.
        ApplyUserRights(*m_window);
        for (const char* name : {"mnuDeletePurchaseInvoice", "mnuViewPurchaseRegister"}) {
            QVERIFY(!m_window->menuAction(QString::fromLatin1(name))->isEnabled());
            // Running a disabled command must open nothing, not just grey out its menu item.
            m_window->runCommand(QString::fromLatin1(name));
        }
        QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        // A command not listed stays enabled and opens its form.
        QVERIFY(m_window->menuAction(QStringLiteral("mnuEnterPurchaseInvoice"))->isEnabled());
        m_window->runCommand(QStringLiteral("mnuEnterPurchaseInvoice"));
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
    }

    void registersThroughTheMenu()
    {
        // The deal is stored through its store directly, with only the fields the register shows.
        PurchaseDeal d;
        d.invoiceNo = 7;
        d.vDate = QDate(2026, 7, 5);
        d.brokerCode = QStringLiteral("12-10-001");
        d.sellerCode = QStringLiteral("10-10-001");
        d.itemCode = QStringLiteral("01-01-002");
        d.quantity = 100;
        // save returns a refusal only when it refuses, so an empty result means the deal is
        // stored.
        QVERIFY(!PurchaseDealStore(db()).save(d, QStringLiteral("ALI"), TodayDate));

        // The chana register command opens the register form with the chana option checked.
        auto& f = open<frmPurchaseRegister>("mnuViewPurchaseRegisterChana");
        QVERIFY(f.optPurchaseRegisterChana->isChecked());
        QCOMPARE(f.dates.from->maskedText(), QStringLiteral("01/07/2026"));  // the first open day
        // Another register command reuses the same form f and switches its option.
        open<frmPurchaseRegister>("mnuViewPurchaseSodaBook");
        QVERIFY(f.optPurchaseSodaBook->isChecked() && !f.optPurchaseRegisterChana->isChecked());
        f.dates.to->setMaskedText(QStringLiteral("31/07/2026"));
        QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
        QVERIFY(f.lastViewer());
        QCOMPARE(f.lastViewer()->windowTitle(), QStringLiteral("PURCHASE SODA BOOK"));
        const report::Page& page = f.lastViewer()->report()->page(0);
        // The deal appears under its date with its number 7.
        QCOMPARE(report::cellAt(page, QStringLiteral("05/07/2026"), QStringLiteral("SODA #")), QStringLiteral("7"));

        // A missing date is refused, on the focus and on the click alike, once.
        f.dates.from->setMaskedText(QStringLiteral("__/__/____"));
        QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
        // A single message: the date check refuses once per click.
        QCOMPARE(shown(), QStringLiteral("Date is missing, please enter proper date"));

        // CANCEL hides; the next command finds the dates as they were.
        QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
        // CANCEL hides the form rather than deleting it, so f stays valid.
        QVERIFY(!f.isVisible());
        open<frmPurchaseRegister>("mnuViewPurchaseInvoiceRegister");
        // The end date set above survives, because the next command reuses the hidden form.
        QCOMPARE(f.dates.to->maskedText(), QStringLiteral("31/07/2026"));
        QVERIFY(f.optPurchaseInvoiceRegister->isChecked());
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets and the focus checks need.
QTEST_MAIN(TestPurchaseForms)
#include "tst_purchaseforms.moc"
