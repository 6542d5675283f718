// The brokerage invoice form driven through its menu commands in the main
// window, the way a user types: enter, load, modify (buyer and seller
// swapped), delete, with the ledger balanced after every step and refused
// clicks writing nothing.

#include "SaleFormDriving.h"
#include "SaleStoreFixture.h"
#include "platform/core/MessageTexts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "sale/SaleCommands.h"
#include "sale/SaleStoreSupport.h"
#include "sale/frmBrokeryInvoice.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace corvans;
using namespace corvans::test;

namespace {

// The tests compare the last shown message against these exact texts, so any change to the form's
// wording breaks them.
const QString kSaved = QStringLiteral("Brokery Invoice has saved successfully");
const QString kModified = QStringLiteral("Brokery Invoice has modified successfully");
const QString kDeleted = QStringLiteral("Brokery Invoice has deleted successfully");
const QString kSameParty = QStringLiteral("Buyer code and Seller code are same, system will not allow this entry.");

// Returns the object name of the widget that has application focus, or an empty string when none
// has it; the tests use it to check where a refusal or a save puts the cursor.
QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

}  // namespace

// Each test slot gets a fresh store, message recorder and main window from init, and cleanup tears
// them down, so no invoice or ledger row carries over between slots.
class TestBrokeryForm : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleStoreFixture> m_f;
    // Collects the messages the form shows; the tests read the most recent one through last().
    std::unique_ptr<RecordingMessages> m_shown;
    // Reset first in cleanup, so the form goes away before the global connection is cleared and
    // the fixture is destroyed.
    std::unique_ptr<frmMDICorvans> m_window;
    // Dereferences without a check, so it is valid only between init and cleanup.
    SaleStoreFixture& f() { return *m_f; }

    // The main window as it loads for a user, with the brokerage invoice
    // opened by `command`.
    frmBrokeryInvoice& open(const char* command)
    {
        // Runs the menu command by name and returns the invoice form living in the window; running
        // a second command reuses that same form rather than opening another.
        m_window->runCommand(QString::fromLatin1(command));
        return m_window->childForm<frmBrokeryInvoice>();
    }

    // The invoice row as "buyer seller quantity buyerTotal discount sellerTotal".
    QString storedRow(int number)
    {
        // The invoice number is bound as a parameter; when no row matches, the empty result gives
        // an empty string, so a comparison against the expected text fails instead of crashing.
        const auto r = f().db().selectOne(QStringLiteral("SELECT BuyerCode, SellerCode, Quantity, BrokeryBuyer, "
                                                         "Discount, BrokerySeller FROM tblBrokeryInvoice "
                                                         "WHERE InvoiceNo = ?"),
                                          {number});
        if (!r)
            return QString();
        // The decimals are joined with single spaces in their shortest form, so a stored invoice
        // reads, for example, "<buyer> <seller> 3 7.5 0 100".
        return QStringList({r->text(QStringLiteral("BuyerCode")), r->text(QStringLiteral("SellerCode")),
                            r->decimal(QStringLiteral("Quantity")).toString(),
                            r->decimal(QStringLiteral("BrokeryBuyer")).toString(),
                            r->decimal(QStringLiteral("Discount")).toString(),
                            r->decimal(QStringLiteral("BrokerySeller")).toString()})
            .join(u' ');
    }

    // Types a whole invoice: 3 units, buyer 2.5 a unit (total 7.5), seller
    // total 100 (33.333 a unit), no discount.
    void typeInvoice(frmBrokeryInvoice& form)
    {
        // Each type() call types into the first widget and ends in the named next one, so the
        // form's leave handling runs; the checks after each name confirm that the account or item
        // code was filled in from the name.
        type(form.txtVehicleNo, "LES-1234", form.utBuyerName);
        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);
        type(form.utSellerName, kSellerUrdu, form.mskSellerCode);
        QCOMPARE(form.mskSellerCode->maskedText(), kSeller);
        type(form.utItemName, kMoongUrdu, form.mskItemCode);
        QCOMPARE(form.mskItemCode->maskedText(), kMoongItem);
        type(form.txtQuantity, "3", form.txtRate);
        type(form.txtRate, "5000", form.txtBrokeryBuyer);
        // 2.5 a unit times 3 units gives the buyer total 7.5.
        type(form.txtBrokeryBuyer, "2.5", form.txtBrokeryBuyerTotal);
        QCOMPARE(form.txtBrokeryBuyerTotal->text(), QString("7.5"));
        // A seller total of 100 over 3 units gives 33.333 a unit, cut to three decimals.
        type(form.txtBrokerySellerTotal, "100", form.txtPayable);
        QCOMPARE(form.txtBrokerySeller->text(), QString("33.333"));
        type(form.utIncomeName, kExpenseUrdu, form.mskIncomeCode);
        QCOMPARE(form.mskIncomeCode->maskedText(), kExpense);
        // The buyer total of 7.5 shows as a receivable of 8, and the income is 8 + 100 = 108.
        QCOMPARE(form.txtReceivable->text(), QString("8"));
        QCOMPARE(form.txtPayable->text(), QString("100"));
        QCOMPARE(form.txtIncome->text(), QString("108"));
    }

private slots:
    // The global connection and user are set before the main window is built, and the books are
    // closed a year before the open day, so the open day itself can still be written; TodayDate is
    // set only after Load.
    void init()
    {
        m_f = std::make_unique<SaleStoreFixture>();
        m_shown = std::make_unique<RecordingMessages>();
        DbConnection = &f().db();
        CurrentUserName = kUser;
        // Two tests later move this closing to the open day itself, so that the invoice date falls
        // in the closed period.
        f().closeBooksOn(openDay().addYears(-1));
        m_window = std::make_unique<frmMDICorvans>();
        registerSaleCommands(*m_window);
        QVERIFY(showActive(m_window.get()));
        m_window->Load();
        TodayDate = openDay();
    }
    // Runs in the reverse order of init: the global pointer into the fixture's database is cleared
    // before the fixture is freed, so it is never left pointing at a destroyed connection.
    void cleanup()
    {
        m_window.reset();
        DbConnection = nullptr;
        m_shown.reset();
        m_f.reset();
    }

    // The menu is off for everybody; its commands still open the form in
    // their mode, with the fields in the order a user tabs through them.
    void commandsOpenTheFormInTheirMode()
    {
        // The parent menu is disabled, yet the command below still opens the form.
        QVERIFY(!m_window->menuAction("mnuBrokeryInvoice")->isEnabled());
        frmBrokeryInvoice& form = open("mnuEnterBrokeryInvoice");
        QVERIFY(form.isVisible());
        // Enter mode shows only the OK button.
        QVERIFY(form.cmdOkay->isVisible() && !form.cmdModify->isVisible() && !form.cmdDelete->isVisible());
        QVERIFY(!form.findChild<QWidget*>("cmdPrint"));
        QCOMPARE(form.txtVoucherType->text(), QString("BI"));
        QVERIFY(form.txtVoucherType->isReadOnly());
        // With an empty invoice table, the first number offered is 1.
        QCOMPARE(form.findChild<QLineEdit*>("txtInvoiceNo")->text(), QString("1"));
        for (QLineEdit* box : {form.txtQuantity, form.txtBrokeryBuyerTotal, form.txtDiscountTotal, form.txtIncome})
            QCOMPARE(box->text(), QString("0"));
        form.txtVehicleNo->setFocus();
        QTest::keyClicks(form.txtVehicleNo, QString("ABC-1234-5678-90XYZ"));
        // Only the first 15 of the 19 typed characters are kept.
        QCOMPARE(form.txtVehicleNo->text(), QString("ABC-1234-5678-9"));  // 15 typed at the most
        form.txtVehicleNo->clear();

        // The expected tab order, from the voucher type to the OK button.
        const QStringList order = {"txtVoucherType", "txtInvoiceNo", "mskDate", "txtVehicleNo", "utBuyerName",
                                   "mskBuyerCode", "utSellerName", "mskSellerCode", "utItemName", "mskItemCode",
                                   "txtQuantity", "txtRate", "txtBrokeryBuyer", "txtBrokeryBuyerTotal",
                                   "txtDiscount", "txtDiscountTotal", "txtReceivable", "txtBrokerySeller",
                                   "txtBrokerySellerTotal", "txtPayable", "txtIncome", "utIncomeName",
                                   "mskIncomeCode", "cmdOkay"};
        QStringList walked;
        QWidget* w = form.txtVoucherType;
        // Walks the focus chain and records each listed name the first time it is met, skipping
        // unlisted widgets, so only the relative order of the listed ones is checked; the 400-step
        // bound ends the loop if some name never appears.
        for (int step = 0; step < 400 && walked.size() < order.size(); ++step, w = w->nextInFocusChain())
            if (order.contains(w->objectName()) && !walked.contains(w->objectName()))
                walked << w->objectName();
        QCOMPARE(walked, order);

        // The lengths limit typing only.
        form.txtQuantity->setFocus();
        // Quantity keeps 5 of the 7 typed digits.
        QTest::keyClicks(form.txtQuantity, "1234567");
        QCOMPARE(form.txtQuantity->text(), QString("12345"));
        form.txtDiscountTotal->setFocus();
        // Of the 40 sevens typed, 35 are kept.
        QTest::keyClicks(form.txtDiscountTotal, QString(40, u'7'));
        QCOMPARE(form.txtDiscountTotal->text().size(), 35);

        // Switching mode on the open form swaps which single button is visible.
        m_window->runCommand("mnuModifyBrokeryInvoice");
        QVERIFY(form.cmdModify->isVisible() && !form.cmdOkay->isVisible() && !form.cmdDelete->isVisible());
        m_window->runCommand("mnuDeleteBrokeryInvoice");
        QVERIFY(form.cmdDelete->isVisible() && !form.cmdOkay->isVisible() && !form.cmdModify->isVisible());
        // The commands reuse the one form instead of opening a second.
        QCOMPARE(&m_window->childForm<frmBrokeryInvoice>(), &form);
    }

    // Esc in a party name searches the accounts and a key in the grid
    // takes the row; the item name has no search.
    void escSearchesTheParties()
    {
        frmBrokeryInvoice& form = open("mnuEnterBrokeryInvoice");
        // Each party name has its own search grid; this is the seller's.
        auto* grid = form.findChild<forms::SearchGrid*>("dgSearchSellerName");
        QVERIFY(grid);
        form.utSellerName->setFocus();
        // A partial name that matches exactly one account, hence the one row checked below.
        form.utSellerName->setCurrentText(QStringLiteral("احمد"));
        QTest::keyClick(form.utSellerName, Qt::Key_Escape);
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rowCount(), 1);
        // Any key pressed in the grid takes the current row, hides the grid and fills both the
        // name and the code.
        QTest::keyClick(grid->view(), Qt::Key_A);
        QVERIFY(!grid->isVisible());
        QCOMPARE(form.utSellerName->currentText(), kSellerUrdu);
        QCOMPARE(form.mskSellerCode->maskedText(), kSeller);

        form.utItemName->setFocus();
        // Esc on the item name leaves every search grid on the form hidden.
        QTest::keyClick(form.utItemName, Qt::Key_Escape);
        for (auto* any : form.findChildren<forms::SearchGrid*>())
            QVERIFY(!any->isVisible());
    }

    void throughItsLife()
    {
        frmBrokeryInvoice& form = open("mnuEnterBrokeryInvoice");
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        typeInvoice(form);
        // A failed QCOMPARE inside a helper returns only from that helper, so the test stops here
        // rather than going on with a half-typed invoice.
        if (QTest::currentTestFailed())
            return;

        // Buyer and seller the same: refused on the click, nothing written.
        type(form.utSellerName, kBuyerUrdu, form.mskSellerCode);
        // The click is refused and focus goes back to the buyer name; neither the invoice table
        // nor the party balances gain a row.
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(m_shown->last(), kSameParty);
        QCOMPARE(focusName(), QString("utBuyerName"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblBrokeryInvoice"), 0);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'BI'"), 0);
        // The real seller is restored before the save that follows.
        type(form.utSellerName, kSellerUrdu, form.mskSellerCode);

        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(m_shown->last(), kSaved);
        QCOMPARE(storedRow(1), kBuyer + " " + kSeller + " 3 7.5 0 100");
        // The buyer's account is debited the receivable 8, the seller's account the 100, and the
        // income account is credited 108, so debits of 108 match credits of 108.
        QCOMPARE(f().ledgerRows("BI", 1), QStringList({"11-10-001 DR 8", "10-10-001 DR 100", "21-10-001 CR 108"}));
        f().verifyLedgerBalanced();
        // The fields stay, the number moves on, the focus goes to the date.
        QCOMPARE(number->text(), QString("2"));
        QCOMPARE(form.txtIncome->text(), QString("108"));
        QCOMPARE(focusName(), QString("mskDate"));

        // A number in use is refused as it is left.
        type(number, "1", form.mskDate);
        QCOMPARE(m_shown->last(), QString("Brokery Invoice # already exist, please enter new invoice #."));
        QCOMPARE(focusName(), QString("txtInvoiceNo"));

        // MODIFY: the stored totals come back as stored and stand while
        // their per-unit boxes are only passed through.
        m_window->runCommand("mnuModifyBrokeryInvoice");
        type(form.txtQuantity, "9", form.txtRate);
        type(number, "1", form.mskDate);
        QCOMPARE(form.txtQuantity->text(), QString("3"));
        QCOMPARE(form.txtBrokeryBuyerTotal->text(), QString("7.5"));
        QCOMPARE(form.txtBrokeryBuyer->text(), QString("2.5"));
        QCOMPARE(form.txtBrokerySeller->text(), QString("33.333"));
        QCOMPARE(form.txtVehicleNo->text(), QString("LES-1234"));
        // Passing through the per-unit boxes does not recompute the totals: 33.333 × 3 would give
        // 99.999, but the stored 100 stands.
        type(form.txtBrokerySeller, form.txtBrokerySeller->text(), form.txtBrokerySellerTotal);
        type(form.txtBrokeryBuyer, form.txtBrokeryBuyer->text(), form.txtBrokeryBuyerTotal);
        QCOMPARE(form.txtBrokerySellerTotal->text(), QString("100"));
        QCOMPARE(form.txtBrokeryBuyerTotal->text(), QString("7.5"));

        // Buyer and seller swapped: each ledger row ends on its new account.
        type(form.utBuyerName, kSellerUrdu, form.mskBuyerCode);
        type(form.utSellerName, kBuyerUrdu, form.mskSellerCode);
        QCOMPARE(form.mskBuyerCode->maskedText(), kSeller);
        QCOMPARE(form.mskSellerCode->maskedText(), kBuyer);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_shown->last(), kModified);
        QCOMPARE(storedRow(1), kSeller + " " + kBuyer + " 3 7.5 0 100");
        QCOMPARE(f().ledgerRows("BI", 1), QStringList({"10-10-001 DR 8", "11-10-001 DR 100", "21-10-001 CR 108"}));
        f().verifyLedgerBalanced();
        // After a modify, the number again shows the next free one.
        QCOMPARE(number->text(), QString("2"));
        QCOMPARE(focusName(), QString("mskDate"));

        // A number other than the one loaded: refused, nothing written.
        const QStringList rows = f().ledgerRows("BI", 1);
        type(number, "1", form.mskDate);
        type(form.txtBrokerySellerTotal, "999", form.txtPayable);
        // setText skips the leave handling, so the form still holds invoice 1 with the 999 edit
        // while the box shows 7; the modify is refused.
        number->setText("7");
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_shown->last(), QString("Invoice # not found, please enter correct invoice #."));
        QCOMPARE(f().ledgerRows("BI", 1), rows);
        // Nothing is posted under number 7, and there is still exactly one invoice.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'BI' AND VoucherNo = 7"), 0);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblBrokeryInvoice"), 1);

        // A number with no invoice clears the vehicle and the amounts, and
        // MODIFY then acts on nothing.
        type(number, "5", form.mskDate);
        QCOMPARE(form.txtVehicleNo->text(), QString());
        for (QLineEdit* box : {form.txtQuantity, form.txtBrokeryBuyerTotal, form.txtBrokerySeller, form.txtIncome})
            QCOMPARE(box->text(), QString("0"));
        QCOMPARE(form.mskBuyerCode->maskedText(), kSeller);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_shown->last(), QString("Invoice # not found, please enter correct invoice #."));
        QCOMPARE(f().ledgerRows("BI", 1), rows);
        // The three ledger rows of invoice 1 remain.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'BI'"), 3);

        // DELETE of the invoice loaded; a second DELETE has nothing loaded.
        m_window->runCommand("mnuDeleteBrokeryInvoice");
        type(number, "1", form.mskDate);
        // An income of 108 shows that invoice 1 was loaded before the delete.
        QCOMPARE(form.txtIncome->text(), QString("108"));
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_shown->last(), kDeleted);
        // The delete removes both the ledger rows and the invoice, and the number then offers 1
        // again.
        QVERIFY(f().ledgerRows("BI", 1).isEmpty());
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblBrokeryInvoice"), 0);
        f().verifyLedgerBalanced();
        QCOMPARE(number->text(), QString("1"));
        // Nothing is loaded after the delete, so a second click is refused.
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_shown->last(), QString("Invoice # not found, please enter correct invoice #."));
    }

    // Each row gives the invoice number to put in the box, whether the books close on the open
    // day, whether the income account is cleared, the expected message and the field that should
    // get focus.
    void refusedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("booksClosed");
        QTest::addColumn<bool>("noIncomeAccount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // 40000 is above the allowed 32767; an empty number gets the same message.
        QTest::newRow("number above 32767")
            << "40000" << false << false
            << QString("Invoice # must be from 1 to 32767, please enter correct invoice #.") << "txtInvoiceNo";
        QTest::newRow("no number") << "" << false << false
                                   << QString("Invoice # must be from 1 to 32767, please enter correct invoice #.")
                                   << "txtInvoiceNo";
        QTest::newRow("date in the closed period")
            << "1" << true << false << QString("Sorry, you enter wrong date because data has closed at this date")
            << "mskDate";
        QTest::newRow("income without its account")
            << "1" << false << true << "Income A/C is missing, Please check income account." << "utIncomeName";
    }

    // Each case types a full valid invoice and then breaks exactly one thing before clicking OK,
    // so the refusal can only come from that one thing.
    void refusedSaveWritesNothing()
    {
        QFETCH(QString, number);
        QFETCH(bool, booksClosed);
        QFETCH(bool, noIncomeAccount);
        QFETCH(QString, message);
        QFETCH(QString, field);
        frmBrokeryInvoice& form = open("mnuEnterBrokeryInvoice");
        typeInvoice(form);
        if (QTest::currentTestFailed())
            return;
        if (noIncomeAccount) {
            // Typing an empty income name leaves the code at the empty mask value.
            type(form.utIncomeName, QString(), form.mskIncomeCode);
            QCOMPARE(form.mskIncomeCode->maskedText(), sale::kEmptyCode);
        }
        if (booksClosed)
            f().closeBooksOn(openDay());
        // setText skips the leave check on the number, so the bad value reaches the check made on
        // the OK click.
        form.findChild<QLineEdit*>("txtInvoiceNo")->setText(number);
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(m_shown->last(), message);
        QCOMPARE(focusName(), field);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblBrokeryInvoice"), 0);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'BI'"), 0);
    }

    // A loaded invoice dated inside the closed period is neither modified
    // nor deleted.
    void closedPeriodLocksTheLoadedInvoice()
    {
        frmBrokeryInvoice& form = open("mnuEnterBrokeryInvoice");
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        typeInvoice(form);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(m_shown->last(), kSaved);
        const QStringList rows = f().ledgerRows("BI", 1);
        // The invoice is saved first and the books are closed afterwards, so it is stored but
        // dated inside the closed period.
        f().closeBooksOn(openDay());

        m_window->runCommand("mnuModifyBrokeryInvoice");
        // Loading is done by leaving the number box.
        type(number, "1", form.txtVehicleNo);
        // A change that would alter the ledger rows if the modify were accepted.
        type(form.txtBrokerySellerTotal, "200", form.txtPayable);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_shown->last(), QString("Sorry, you enter wrong date because data has closed at this date"));
        m_window->runCommand("mnuDeleteBrokeryInvoice");
        type(number, "1", form.txtVehicleNo);
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_shown->last(), QString("Sorry, you enter wrong date because data has closed at this date"));
        // The ledger rows and the stored invoice are unchanged after both refusals.
        QCOMPARE(f().ledgerRows("BI", 1), rows);
        QCOMPARE(storedRow(1), kBuyer + " " + kSeller + " 3 7.5 0 100");
        f().verifyLedgerBalanced();
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets need.
QTEST_MAIN(TestBrokeryForm)
#include "tst_brokeryform.moc"
