// The voucher form through the main window's commands, typed as a user
// types: a cash paid voucher from date to OKAY, the one message of a refused
// button, the search and modification of a posted voucher, draft recovery,
// the commands' effect on the lines, and the closing question.

#include "ledger/Ledger.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TabOrder.h"
#include "support/TestDatabase.h"
#include "vouchers/Voucher.h"
#include "vouchers/VoucherStore.h"
#include "vouchers/VouchersCommands.h"
#include "vouchers/frmJournalVoucher.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace corvans;
using namespace corvans::vouchers;

namespace {

// The voucher date used across the tests: 10/01/2030 in the form's day/month/year mask, five days
// before the TodayDate that init sets.
const QDate kDay(2030, 1, 10);
// The account name picked in the party box. The tests expect it to resolve to code 10-10-001;
// lineOnAnAccountNoLongerThereIsRefused renames that code and expects the refusal to name it.
const QString kAhmad = QStringLiteral("احمد ٹریڈرز");

VoucherLine typed(long long srNo, const char* code, int amount, const char* side)
{
    VoucherLine l;
    l.srNo = srNo;
    l.partyCode = QString::fromLatin1(code);
    l.partyName = QStringLiteral("نام");
    l.partyDesc = QStringLiteral("X");
    setSide(l, Decimal(amount), QString::fromLatin1(side));
    return l;
}

}  // namespace

// Each test gets a fresh database and main window from init and loses them in cleanup, so no test
// sees another's postings or draft lines.
class TestJournalVoucher : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    // Destroyed before the database in cleanup, because the forms it owns read the global
    // connection.
    std::unique_ptr<frmMDICorvans> m_window;
    db::Database& db() { return m_t->db(); }

    // Runs a menu command by name and returns the journal voucher child form. Several tests keep
    // using the returned reference after running other commands, so they rely on every voucher
    // command reusing that one form.
    frmJournalVoucher& command(const char* name)
    {
        m_window->runCommand(QString::fromLatin1(name));
        return m_window->childForm<frmJournalVoucher>();
    }
    // Counts only ledger rows with a nonzero voucher number. The refusal tests expect 0 here on a
    // fresh database, so any rows the test database brings with it are not counted.
    int ledgerVoucherRows()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0")).toInt();
    }
    // Posts under the user name OTHER, so the current user's draft lines are left alone. saveNew
    // adds the cash line for cash vouchers, which is why a one-line CP voucher leaves two ledger
    // rows.
    void postVoucher(const ledger::VoucherKey& key, const std::vector<VoucherLine>& lines)
    {
        VoucherStore store(db(), QStringLiteral("OTHER"), CurrentSessionId);
        for (const VoucherLine& l : lines)
            store.addLine(l, key, EntryMode::New);
        long long counter = 0;
        // Refusal::None means the voucher was posted. The counter is only an out value and is not
        // checked.
        QCOMPARE(store.saveNew(key, TodayDate, counter), Refusal::None);
        verifyBalanced(key);
    }
    // The posted voucher's debits equal its credits.
    void verifyBalanced(const ledger::VoucherKey& key)
    {
        // Sums with Decimal and compares the string forms, so a mismatch reports both totals
        // exactly.
        Decimal debit, credit;
        const auto rows = ledger::voucherRows(db(), key);
        // Without this guard an empty voucher would pass as 0 = 0.
        QVERIFY(!rows.empty());
        for (const db::Row& r : rows) {
            debit += r.decimal("PartyDR");
            credit += r.decimal("PartyCR");
        }
        QCOMPARE(debit.toString(), credit.toString());
    }
    // Types one line from the account name to ADD NEW and clicks it.
    void typeLine(frmJournalVoucher& f, const QString& name, const QString& desc, const QString& amount)
    {
        f.party.name->setFocus();
        // setCurrentText stands for choosing from the combo's list; Tab then makes the form
        // resolve the name to an account.
        f.party.name->setCurrentText(name);  // picked from the list
        QTest::keyClick(f.party.name, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.description.english);
        QTest::keyClicks(f.description.english, desc);
        QTest::keyClick(f.description.english, Qt::Key_Tab);
        QTest::keyClick(f.description.urdu, Qt::Key_Tab);
        QTest::keyClicks(f.txtAmount, amount);
        QTest::keyClick(f.txtAmount, Qt::Key_Tab);
        // The DR/CR box is left at whatever side it holds, so on a cash paid form the line keeps
        // the DR default.
        QTest::keyClick(f.cmbDBCR, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.cmdNew);
        // Space on the focused button presses it the way a keyboard user does, so the button's
        // got-focus check has already run on the Tab that reached it.
        QTest::keyClick(f.cmdNew, Qt::Key_Space);
    }

private slots:
    // Sets the globals the forms read (connection, user name, session, today) before the window
    // exists, because the form reads them when it opens.
    void init()
    {
        m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        DbConnection = &m_t->db();
        CurrentUserName = QStringLiteral("ALI");
        // Draft lines are kept per user name and session: anotherLogOnsLinesStayItsOwn uses
        // session 8 and expects none of its lines to show here.
        CurrentSessionId = 7;  // the form's log-on
        TodayDate = QDate(2030, 1, 15);
        // The closing date is 31/12/2020. closedDateIsRefusedOnLeaving types that exact date and
        // expects a refusal, so a date equal to the closing date counts as closed.
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        m_window = std::make_unique<frmMDICorvans>();
        registerVoucherCommands(*m_window);
        m_window->show();
        // The focus assertions only hold in an active window, so setup waits until the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // The window goes first, then the global pointer is cleared, then the database is destroyed,
    // so no form or global is left pointing at a freed connection.
    void cleanup()
    {
        m_window.reset();
        DbConnection = nullptr;
        m_t.reset();
    }

    void commandsAreEnabled()
    {
        // QVERIFY2 reports the name of the disabled command.
        for (const char* name : {"mnujournalvoucher", "mnuCashPaidVoucher", "mnucashreceivedvoucher",
                                 "mnuBankPaidVoucher", "mnubankreceivedvoucher", "mnuBonousCheque",
                                 "mnuModifyVoucher"})
            QVERIFY2(m_window->menuAction(QString::fromLatin1(name))->isEnabled(), name);
    }

    // Tab takes a line through the fields of the form's table in their
    // order, on to the buttons and the read-only boxes; the search panel of
    // MODIFY VOUCHER has its own three fields and two buttons. The code box
    // is never shown, so Tab passes it by.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("order");
        // The same order serves the journal voucher and the cash paid voucher; verifyTabOrder
        // checks it on the form the command opens.
        const QStringList line = {"mskDate",     "cmbVoucherType",   "txtVoucherNo",     "txtInvoiceNo",
                                  "utPartyName", "txtPartyCode",     "txtDesc",          "utDesc",
                                  "txtAmount",   "cmbDBCR",          "cmdNew",           "cmdDelete",
                                  "cmdModify",   "cmdModifyVoucher", "cmdDeleteVoucher", "cmdAddParty",
                                  "txtTotalDebit", "txtTotalCredit", "txtBalance"};
        QTest::newRow("journal voucher") << "mnujournalvoucher" << line;
        QTest::newRow("cash paid voucher") << "mnuCashPaidVoucher" << line;
        QTest::newRow("modify voucher, search panel")
            << "mnuModifyVoucher"
            << QStringList{"cmbModifyVoucherType", "txtShowVoucherNo", "mskDateModifyVoucher", "cmdVoucherNoOkay",
                           "cmdVoucherNoCancel"};
    }
    void tabOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, order);
        // The recorder takes the place of the message boxes while it exists, so nothing modal
        // blocks the test. It is created before the command, because opening the form can already
        // show a message.
        test::RecordingMessages shown;
        frmJournalVoucher& f = command(qPrintable(menu));
        test::verifyTabOrder(&f, order);
    }

    // The main road: a cash paid voucher with two lines, typed and saved.
    void typesAndSavesACashPaidVoucher()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        // The cash paid command limits the type box to CP. It proposes number 1 because no CP
        // voucher is posted yet, and it shows the cash in hand before the voucher, 100000 DR.
        QCOMPARE(f.panel.caption->text(), QStringLiteral("CASH PAID VOUCHER"));
        QCOMPARE(f.cmbVoucherType->count(), 1);
        QCOMPARE(f.cmbVoucherType->currentText(), QStringLiteral("CP"));
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("1"));
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("DR"));
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("100000 DR"));
        QCOMPARE(QApplication::focusWidget(), f.mskDate);

        // Return on the date box moves the focus to the type box. QTRY_COMPARE retries, since that
        // move may only happen once events are processed.
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::keyClick(f.mskDate, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), f.cmbVoucherType);
        QTest::keyClick(f.cmbVoucherType, Qt::Key_Tab);
        QTest::keyClick(f.txtVoucherNo, Qt::Key_Tab);
        // The invoice number typed in the header goes to each posted row, as rows[0] shows after
        // the save.
        QTest::keyClicks(f.txtInvoiceNo, QStringLiteral("12"));
        typeLine(f, kAhmad, QStringLiteral("paid"), QStringLiteral("100"));
        // Only the last message is checked, because earlier steps may have shown others.
        QCOMPARE(shown.last(), QStringLiteral("Party has Debited/Credited successfully"));
        // The balance box shows the chosen account's ledger balance. The second account has no
        // ledger row, so its box is empty below.
        QCOMPARE(f.txtBalance->text(), QStringLiteral("150000 CR"));
        QCOMPARE(QApplication::focusWidget(), f.party.name);

        // The second account through the search grid: Esc, then Enter on a row.
        f.party.name->setCurrentText(QStringLiteral("بلال"));
        // Escape opens the search grid, filtered by the typed name; one row matches, and Return on
        // it fills the code box and hides the grid.
        QTest::keyClick(f.party.name, Qt::Key_Escape);
        QVERIFY(f.dgSearch->isVisible());
        QCOMPARE(f.dgSearch->rowCount(), 1);
        QTest::keyClick(f.dgSearch->view(), Qt::Key_Return);
        QVERIFY(!f.dgSearch->isVisible());
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("10-10-002"));
        QCOMPARE(f.txtBalance->text(), QString());  // no ledger row yet
        QTest::keyClick(f.party.name, Qt::Key_Tab);
        // The description box may still hold the first line's text; clearing it gives the second
        // line an empty detail.
        f.description.english->clear();
        QTest::keyClick(f.description.english, Qt::Key_Tab);
        QTest::keyClick(f.description.urdu, Qt::Key_Tab);
        QTest::keyClicks(f.txtAmount, QStringLiteral("50"));
        QTest::keyClick(f.txtAmount, Qt::Key_Tab);
        QTest::keyClick(f.cmbDBCR, Qt::Key_Tab);
        QTest::keyClick(f.cmdNew, Qt::Key_Space);

        QCOMPARE(f.dgVoucher->rowCount(), 2);
        // The detail is stored upper-cased: "paid" becomes PAID.
        QCOMPARE(f.dgVoucher->cellText(0, QStringLiteral("DETAIL")), QStringLiteral("PAID"));
        QCOMPARE(f.dgVoucher->cellText(1, QStringLiteral("DEBIT")), QStringLiteral("50"));
        // Totals: 100 + 50 = 150 debit. Cash after this voucher is 100000 − 150 = 99850.
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("150"));
        QCOMPARE(f.txtCCashInHand->text(), QStringLiteral("99850"));

        shown.clear();
        f.cmdModifyVoucher->setFocus();
        // cmdModifyVoucher is the OKAY button. Exactly one message is expected, the success.
        QTest::keyClick(f.cmdModifyVoucher, Qt::Key_Space);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has saved successfully")});
        // Three rows: the two typed lines plus the cash line that saveNew adds, which sorts last
        // by SrNo.
        const auto rows = db().select(QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherType = 'CP' "
                                                     "ORDER BY SrNo"));
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].text("InvoiceNo"), QStringLiteral("12"));
        QCOMPARE(rows[0].date("VDate"), kDay);
        QCOMPARE(rows[2].text("PartyCode"), QStringLiteral("19-10-001"));
        // The cash row carries −150, the two debits of 100 and 50 as a credit. EntryDate is
        // TodayDate (15/01), while VDate is the typed 10/01.
        QCOMPARE(rows[2].decimal("PartyBalance").toString(), QStringLiteral("-150"));
        QCOMPARE(rows[2].date("EntryDate"), TodayDate);
        // After saving, the form proposes the next number, 2, shows the new cash in hand, and
        // empties the grid and the totals.
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("2"));
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("99850 DR"));
        QCOMPARE(f.dgVoucher->rowCount(), 0);
        QVERIFY(f.txtTotalDebit->text().isEmpty());

        // OKAY again at once: nothing to save.
        shown.clear();
        // The focus is still on OKAY, so Space presses it again with no lines to save; the ledger
        // row count stays at 3.
        QTest::keyClick(f.cmdModifyVoucher, Qt::Key_Space);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("No entry is till entered, so data can not be saved")});
        QCOMPARE(ledgerVoucherRows(), 3);
    }

    // A button whose got-focus check fails shows one message, and the mouse
    // click that gave it the focus adds nothing.
    void refusedButtonShowsOneMessage()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnujournalvoucher");
        f.party.name->setCurrentText(kAhmad);
        // The amount check treats 0.5 as missing but accepts 0.51 below, so it tests a rounded
        // value; the stored amount is still 0.51.
        f.txtAmount->setText(QStringLiteral("0.5"));
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        // The click first gives cmdNew the focus, which runs its got-focus check and refuses. The
        // test requires that the click itself then shows no second message.
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Amount is missing, please enter amount")});
        // The refusal sends the focus to the amount box and adds no line.
        QCOMPARE(QApplication::focusWidget(), f.txtAmount);
        QCOMPARE(f.dgVoucher->rowCount(), 0);

        shown.clear();
        f.txtAmount->setText(QStringLiteral("0.51"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Party has Debited/Credited successfully")});
        // The line lands on CREDIT, the side the journal form's DR/CR box holds here, with the
        // amount kept unrounded.
        QCOMPARE(f.dgVoucher->cellText(0, QStringLiteral("DEBIT")), QStringLiteral("0"));
        QCOMPARE(f.dgVoucher->cellText(0, QStringLiteral("CREDIT")), QStringLiteral("0.51"));
    }

    // A bank voucher whose sides differ is refused and nothing is written.
    void unbalancedBankVoucherIsRefused()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuBankPaidVoucher");
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        f.cmbDBCR->setCurrentText(QStringLiteral("DR"));
        f.txtAmount->setText(QStringLiteral("1000"));
        f.party.name->setCurrentText(kAhmad);
        // The first line is a 1000 debit and the second a 900 credit. The sides differ by 100, so
        // OKAY must refuse.
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        f.cmbDBCR->setCurrentText(QStringLiteral("CR"));
        f.txtAmount->setText(QStringLiteral("900"));
        f.party.name->setCurrentText(QStringLiteral("سٹی بینک"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(),
                 QStringList{QStringLiteral("Debit and Credit amount are not same, please check your entry")});
        // Nothing reaches the ledger, and both typed lines stay in the grid for correction.
        QCOMPARE(ledgerVoucherRows(), 0);
        QCOMPARE(f.dgVoucher->rowCount(), 2);
    }

    // A line whose account left the chart after it was typed: OKAY names
    // the code and posts nothing; the lines stay for the user.
    void lineOnAnAccountNoLongerThereIsRefused()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        f.cmbDBCR->setCurrentText(QStringLiteral("DR"));
        f.txtAmount->setText(QStringLiteral("1000"));
        f.party.name->setCurrentText(kAhmad);
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        // Renames the account's code in the chart behind the form's back, so the typed line now
        // points at a code that no longer exists.
        db().exec(QStringLiteral("UPDATE tblPartyInfo SET PartyCode = '10-10-901' WHERE PartyCode = '10-10-001'"));
        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Account 10-10-001 does not exist, nothing was saved.")});
        QCOMPARE(ledgerVoucherRows(), 0);
        QCOMPARE(f.dgVoucher->rowCount(), 1);
    }

    // A cash voucher whose cash line, the sum of its lines, is longer than
    // the books keep (a hundred lines of 99,999,999,999, each as long as the
    // amount box takes, and one of 0.001, come back as a draft): OKAY names
    // the total box and posts nothing; the lines stay, the focus stays on
    // OKAY, and the next press says it once more.
    void tooLongCashLineIsRefused()
    {
        {
            // Stored under the current user and session, so the form finds these lines as a draft
            // when it opens. The block closes the store before the form opens.
            VoucherStore draft(db(), QStringLiteral("ALI"), CurrentSessionId);
            for (long long n = 1; n <= 101; ++n) {
                VoucherLine l = typed(n, n % 2 ? "10-10-001" : "10-10-002", 0, "DR");
                setSide(l, Decimal::val(n == 101 ? u"0.001" : u"99999999999"), QStringLiteral("DR"));
                draft.addLine(l, {"CP", 9, kDay}, EntryMode::New);
            }
        }
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        QCOMPARE(f.dgVoucher->rowCount(), 101);
        f.cmdModifyVoucher->setFocus();
        // A second press must give the same single message, which shows the first refusal changed
        // neither the focus, the lines nor the ledger.
        for (int press = 0; press < 2; ++press) {
            shown.clear();
            QTest::keyClick(f.cmdModifyVoucher, Qt::Key_Space);
            QCOMPARE(shown.texts(), QStringList{QStringLiteral(
                                        "DEBIT is too long, the program keeps at most 15 significant digits.")});
            QCOMPARE(QApplication::focusWidget(), f.cmdModifyVoucher);
            QCOMPARE(ledgerVoucherRows(), 0);
            QCOMPARE(f.dgVoucher->rowCount(), 101);
        }
    }

    // A date in the closed period is refused when the box is left, and no
    // number is proposed.
    void closedDateIsRefusedOnLeaving()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnucashreceivedvoucher");
        // A number typed beforehand stays 77 after the refused date, which shows no number was
        // proposed.
        f.txtVoucherNo->setText(QStringLiteral("77"));
        f.mskDate->setFocus();
        f.mskDate->setMaskedText(QStringLiteral("31/12/2020"));
        QTest::keyClick(f.mskDate, Qt::Key_Tab);
        QCOMPARE(shown.texts(),
                 QStringList{QStringLiteral("Sorry, you enter wrong date because data has closed at this date")});
        QCOMPARE(QApplication::focusWidget(), f.mskDate);
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("77"));
    }

    // Search a posted voucher, pick a line, change it, add one, save: the
    // ledger holds the modified voucher and the form shows the search panel.
    void modifiesAPostedVoucher()
    {
        // CP 4 holds debits of 100 and 50. The PV row below, posted straight to the ledger under
        // the same number and date, is not part of CP 4: the reloaded voucher has 2 lines, and
        // after saving CP 4 has 4 rows.
        postVoucher({"CP", 4, kDay}, {typed(1, "10-10-001", 100, "DR"), typed(2, "10-10-002", 50, "DR")});
        ledger::post(db(), {.voucherType = "PV", .voucherNo = 4, .invoiceNo = "4", .vDate = kDay,
                            .partyCode = "10-10-001", .credit = Decimal(5), .userName = "X", .entryDate = kDay});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        QCOMPARE(f.windowTitle(), QStringLiteral("MODIFY VOUCHER"));
        QCOMPARE(f.panel.caption->text(), QStringLiteral("MODIFY VOUCHER"));
        QVERIFY(f.searchPanel.outer->isVisible());
        QVERIFY(!f.panel.outer->isVisible());
        QCOMPARE(f.voucherMode(), kModeModify);
        QStringList offered;
        for (int i = 0; i < f.cmbModifyVoucherType->count(); ++i)
            offered << f.cmbModifyVoucherType->itemText(i);
        // Invoice postings are not offered; "JV" is, from the opening rows.
        QCOMPARE(offered, (QStringList{QStringLiteral("CP"), QStringLiteral("JV")}));

        f.cmbModifyVoucherType->setCurrentText(QStringLiteral("CP"));
        f.txtShowVoucherNo->setText(QStringLiteral("4"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        // The search is run by Space on its OKAY button. A successful search shows no message and
        // switches to the entry panel.
        f.cmdVoucherNoOkay->setFocus();
        QTest::keyClick(f.cmdVoucherNoOkay, Qt::Key_Space);
        QVERIFY(shown.shown().isEmpty());
        QVERIFY(f.panel.outer->isVisible());
        QCOMPARE(f.dgVoucher->rowCount(), 2);  // the cash line stays behind
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("150"));
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("4"));
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("10/01/2030"));
        // The previous cash excludes this voucher, 100000 DR; the current cash is 100000 − 150 =
        // 99850.
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("100000 DR"));
        QCOMPARE(f.txtCCashInHand->text(), QStringLiteral("99850"));

        f.dgVoucher->setCurrentRow(1);
        // Return on a grid row loads that line into the entry boxes and makes it the current line.
        QTest::keyClick(f.dgVoucher->view(), Qt::Key_Return);
        QCOMPARE(f.txtAmount->text(), QStringLiteral("50"));
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("10-10-002"));
        f.txtAmount->setText(QStringLiteral("70"));
        // MODIFY rewrites the current line, 50 becoming 70.
        QTest::mouseClick(f.cmdModify, Qt::LeftButton);
        QCOMPARE(shown.last(), QStringLiteral("Party has modified successfully"));
        // A new 5 debit on another account, code 12-10-001 per the saved rows.
        f.party.name->setCurrentText(QStringLiteral("رشید بروکر"));
        f.txtAmount->setText(QStringLiteral("5"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 3);
        QVERIFY(f.dgVoucher->cellText(2, QStringLiteral("SR #")).toLongLong() > 3);  // a number no line carries

        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has modified successfully")});
        QVERIFY(f.searchPanel.outer->isVisible());
        // After the save the form returns to the search panel, and the cash in hand box is hidden
        // with the entry panel.
        QVERIFY(!f.txtPCashInHand->isVisible());
        const auto rows = ledger::voucherRows(db(), {"CP", 4, kDay});
        // Four rows: 100, 70, the cash line, then the new line. The cash credit is recomputed as
        // 100 + 70 + 5 = 175.
        QCOMPARE(rows.size(), size_t(4));
        QCOMPARE(rows[1].decimal("PartyDR").toString(), QStringLiteral("70"));
        QCOMPARE(rows[2].text("PartyCode"), QStringLiteral("19-10-001"));
        QCOMPARE(rows[2].decimal("PartyCR").toString(), QStringLiteral("175"));
        QCOMPARE(rows[3].text("PartyCode"), QStringLiteral("12-10-001"));
        verifyBalanced({"CP", 4, kDay});
    }

    // MODIFY VOUCHER: while the search panel is up, no check of the hidden
    // entry panel runs, whatever event its boxes receive; a letter picking
    // the type, then Tab, shows nothing.
    void searchPanelRunsNoEntryPanelCheck()
    {
        // Posting JV 6 puts JV in the search type list, so the J key below selects it.
        postVoucher({"JV", 6, kDay}, {typed(1, "10-10-001", 10, "DR"), typed(2, "10-10-002", 10, "CR")});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        QTRY_VERIFY(f.cmbModifyVoucherType->isVisible());
        f.cmbModifyVoucherType->setFocus();
        QTest::keyClick(f.cmbModifyVoucherType, Qt::Key_J);
        QCOMPARE(f.cmbModifyVoucherType->currentText(), QStringLiteral("JV"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.txtShowVoucherNo);

        // The hidden date box losing the focus with no date in it, the
        // hidden line buttons and DR/CR box getting and losing it.
        f.mskDate->setMaskedText(f.mskDate->emptyText());
        // Index −1 leaves the DR/CR box with no side, a state the side check would refuse.
        f.cmbDBCR->setCurrentIndex(-1);
        // sendEvent delivers each event straight to the widget, hidden or not, so each handler
        // runs while the search panel is up. The same two event objects are reused.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f.mskDate, &out);
        QApplication::sendEvent(f.cmdNew, &in);
        QApplication::sendEvent(f.cmdModify, &in);
        QApplication::sendEvent(f.cmbDBCR, &out);
        QCOMPARE(shown.texts(), QStringList());

        // Once the entry panel is up, the same event checks the date.
        f.txtShowVoucherNo->setText(QStringLiteral("6"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QVERIFY(f.panel.outer->isVisible());
        f.mskDate->setMaskedText(f.mskDate->emptyText());
        // After the search the entry panel is visible, and the same FocusOut on an empty date now
        // gives the missing-date message.
        QApplication::sendEvent(f.mskDate, &out);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Date is missing, please enter proper date")});
    }

    void searchRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("noType");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty number") << "" << "10/01/2030" << false
                                      << "Please enter voucher #, empty field doesn't show any voucher";
        // Voucher 4 is posted on 10/01, so searching 11/01 finds nothing: the search key includes
        // the date.
        QTest::newRow("other date") << "4" << "11/01/2030" << false
                                    << "No voucher # found, please enter correct voucher #";
        // The underscores leave the month unfilled in the date mask.
        QTest::newRow("missing date") << "4" << "10/__/2030" << false << "Date is missing, please enter proper date";
        QTest::newRow("no type") << "4" << "10/01/2030" << true
                                 << "Voucher type is missing, please select voucher type";
    }
    void searchRefusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(bool, noType);
        QFETCH(QString, message);
        // Each row posts CP 4 on kDay, so only the field under test keeps the search from
        // succeeding.
        postVoucher({"CP", 4, kDay}, {typed(1, "10-10-001", 100, "DR")});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        if (noType)
            f.cmbModifyVoucherType->setCurrentIndex(-1);
        f.txtShowVoucherNo->setText(number);
        f.mskDateModifyVoucher->setMaskedText(date);
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{message});
        QVERIFY(f.searchPanel.outer->isVisible());
        // A refused search leaves tblPartyBalanceEmpty with no rows.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 0);
    }

    // Lines left by an earlier run come back with their header and totals;
    // a modification's with the key it is posted under.
    void recoversADraft()
    {
        {
            // The draft is left by a store that is closed before the form opens. Three CP 9 lines
            // total 100 + 20 + 30 = 150 debit.
            VoucherStore killed(db(), QStringLiteral("ALI"), CurrentSessionId);
            killed.addLine(typed(1, "10-10-001", 100, "DR"), {"CP", 9, kDay}, EntryMode::New);
            killed.addLine(typed(2, "10-10-002", 20, "DR"), {"CP", 9, kDay}, EntryMode::New);
            killed.addLine(typed(3, "10-10-002", 30, "DR"), {"CP", 9, kDay}, EntryMode::New);
        }
        // Another user name under the same session id; drafts are matched on the user name too, so
        // this line is not offered.
        VoucherStore(db(), QStringLiteral("BILAL"), CurrentSessionId)
            .addLine(typed(1, "11-10-001", 5, "CR"), {"CP", 3, kDay}, EntryMode::New);
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        QCOMPARE(f.voucherMode(), kModeNew);
        QCOMPARE(f.dgVoucher->rowCount(), 3);  // BILAL's line is not offered
        // The date box takes the draft's header date, 10/01/2030.
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("10/01/2030"));
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("150"));
        QVERIFY(f.panel.outer->isVisible());

        // A new line after the draft never takes a draft line's number.
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("1"));
        test::RecordingMessages shown;
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        // Draft lines take numbers 1–3, so the next new line gets 4.
        QCOMPARE(f.currentSrNo(), 4LL);
    }

    // Another log-on under the same name, still running, has a cash paid
    // line under the same line number: the form neither offers nor posts it.
    void anotherLogOnsLinesStayItsOwn()
    {
        // Same user, session 8. This line shares srNo 1 with the line typed below but belongs to
        // the other log-on.
        VoucherStore other(db(), QStringLiteral("ALI"), CurrentSessionId + 1);
        other.addLine(typed(1, "10-10-002", 55, "DR"), {"CP", 2, kDay}, EntryMode::New);
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        QCOMPARE(f.dgVoucher->rowCount(), 0);
        // With no draft the total box reads 0 here, and the form proposes CP number 1.
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("0"));
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("100"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        // The new line takes number 1 even though the other session already has a line numbered 1.
        QCOMPARE(f.currentSrNo(), 1LL);
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has saved successfully")});
        const ledger::VoucherKey saved{"CP", 1, kDay};
        verifyBalanced(saved);
        QStringList rows;
        for (const db::Row& r : ledger::voucherRows(db(), saved))
            rows << r.text("PartyCode") + u' ' + r.decimal("PartyDR").toString() + u' '
                    + r.decimal("PartyCR").toString();
        // Only this form's line and its cash line are posted; the other session's 55 debit is not.
        QCOMPARE(rows, QStringList({"10-10-001 100 0", "19-10-001 0 100"}));
        QCOMPARE(other.lines().size(), size_t(1));
        QCOMPARE(other.lines()[0].debit.toString(), QStringLiteral("55"));
    }

    void recoversAModificationDraft()
    {
        // JV has no cash line, so the voucher's two posted rows are all there is.
        postVoucher({"JV", 6, kDay}, {typed(1, "10-10-001", 10, "DR"), typed(2, "10-10-002", 10, "CR")});
        {
            VoucherStore killed(db(), QStringLiteral("ALI"), CurrentSessionId);
            // loadPosted returns the count of lines loaded, 2. modifyLine then keeps the line but
            // moves the voucher's date three days on, to 13/01/2030. typed(0, ...) passes 0
            // because the line number comes from the first argument.
            QCOMPARE(killed.loadPosted({"JV", 6, kDay}), 2);
            killed.modifyLine(killed.lines()[0].srNo, typed(0, "10-10-001", 10, "DR"), {"JV", 6, kDay.addDays(3)});
        }
        frmJournalVoucher& f = command("mnujournalvoucher");
        QCOMPARE(f.voucherMode(), kModeModify);
        QVERIFY(f.panel.outer->isVisible());
        // A recovered modification fills the entry date with the new date and the search fields
        // with the posted key: type JV, number 6, date 10/01.
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("13/01/2030"));
        QCOMPARE(f.mskDateModifyVoucher->maskedText(), QStringLiteral("10/01/2030"));
        QCOMPARE(f.txtShowVoucherNo->text(), QStringLiteral("6"));
        QCOMPARE(f.cmbModifyVoucherType->currentText(), QStringLiteral("JV"));
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("6"));

        test::RecordingMessages shown;
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has modified successfully")});
        // Only two voucher rows remain in the ledger, both under the new date, so the rows at the
        // old date were replaced, not copied.
        QCOMPARE(ledgerVoucherRows(), 2);
        QCOMPARE(ledger::voucherRows(db(), {"JV", 6, kDay.addDays(3)}).size(), size_t(2));
        verifyBalanced({"JV", 6, kDay.addDays(3)});
    }

    // Another voucher command drops the lines of the former type; MODIFY
    // VOUCHER drops them all; neither touches another user's lines.
    void commandsEmptyTheUsersLines()
    {
        // Another user's draft line, which none of the commands below may drop.
        VoucherStore(db(), QStringLiteral("BILAL"), CurrentSessionId)
            .addLine(typed(1, "11-10-001", 5, "CR"), {"JV", 3, kDay}, EntryMode::New);
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnujournalvoucher");
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("10"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        // Changing to another voucher type drops the current user's lines of the former type and
        // resets caption and type list on the same form.
        command("mnuCashPaidVoucher");
        QCOMPARE(f.dgVoucher->rowCount(), 0);
        QCOMPARE(f.panel.caption->text(), QStringLiteral("CASH PAID VOUCHER"));
        QCOMPARE(f.cmbVoucherType->count(), 1);
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("10"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        // MODIFY VOUCHER drops all of the current user's lines, whatever their type; the other
        // user's line stays.
        command("mnuModifyVoucher");
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId).lines().size(), size_t(0));
        QCOMPARE(VoucherStore(db(), QStringLiteral("BILAL"), CurrentSessionId).lines().size(), size_t(1));
        // A new-voucher command after MODIFY VOUCHER brings back the entry panel and hides the
        // search panel.
        command("mnuBankPaidVoucher");
        QVERIFY(f.panel.outer->isVisible());
        QVERIFY(!f.searchPanel.outer->isVisible());
        QCOMPARE(f.panel.caption->text(), QStringLiteral("BANK PAID VOUCHER"));
    }

    // The closing question: No keeps form and lines; Yes empties the lines
    // and unloads the form.
    void closingAsksFirst()
    {
        test::RecordingMessages shown;
        // QPointer becomes null once the form is deleted, which is how the Yes branch is detected.
        QPointer<frmJournalVoucher> f = &command("mnujournalvoucher");
        f->party.name->setCurrentText(kAhmad);
        f->txtAmount->setText(QStringLiteral("10"));
        QTest::mouseClick(f->cmdNew, Qt::LeftButton);
        shown.clear();
        // The recorder answers No unless answerNext says otherwise. So the first close keeps the
        // form and the current user's one line.
        f->Unload();
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Are you sure you want to close this voucher")});
        QVERIFY(f);
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId).lines().size(), size_t(1));
        shown.answerNext(true);
        f->Unload();
        // The form may be deleted only after control returns to the event loop, so the check
        // retries.
        QTRY_VERIFY(!f);
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId).lines().size(), size_t(0));
    }

    // Deleting a posted voucher through the form: lines and cash line leave
    // the ledger, then the closing question.
    void deletesAPostedVoucher()
    {
        // CR 2 is a single 80 credit; saveNew adds its cash line, so the search loads a CR side
        // into the DR/CR box.
        postVoucher({"CR", 2, kDay}, {typed(1, "11-10-001", 80, "CR")});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        f.cmbModifyVoucherType->setCurrentText(QStringLiteral("CR"));
        f.txtShowVoucherNo->setText(QStringLiteral("2"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("CR"));
        shown.clear();
        // Answers are used in order: Yes to the delete question, No to the closing question that
        // follows it.
        shown.answerNext(true);   // delete
        shown.answerNext(false);  // but keep the form open
        QTest::mouseClick(f.cmdDeleteVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), (QStringList{QStringLiteral("Are you sure you want to delete this voucher"),
                                             QStringLiteral("Voucher has deleted successfully"),
                                             QStringLiteral("Are you sure you want to close this voucher")}));
        // Both the line and its cash row leave the ledger.
        QCOMPARE(ledgerVoucherRows(), 0);
    }
    // The line buttons' refusals: a message, the focus where it belongs,
    // and no line added.
    void lineRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("noSide");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // An empty focus column means the row does not check where the focus goes.
        QTest::newRow("voucher # missing") << "" << kAhmad << "10" << false
                                           << "Voucher # is missing, please enter voucher #" << "txtVoucherNo";
        QTest::newRow("no side") << "3" << kAhmad << "10" << true << "Select DR/CR, nothing accept others"
                                 << "cmbDBCR";
        // 0.4 is refused as missing, like 0.5 in refusedButtonShowsOneMessage.
        QTest::newRow("amount rounds to 0") << "3" << kAhmad << "0.4" << false
                                            << "Amount is missing, please enter amount" << "txtAmount";
        QTest::newRow("unknown party") << "3" << QStringLiteral("نامعلوم") << "10" << false
                                       << "Party name not found, please enter correct party name" << "";
    }
    void lineRefusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(bool, noSide);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnujournalvoucher");
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        // The number box holds the focus when its text is set, so the form's view of the number
        // comes from that box.
        f.txtVoucherNo->setFocus();
        f.txtVoucherNo->setText(number);
        f.party.name->setCurrentText(name);
        f.txtAmount->setText(amount);
        if (noSide)
            f.cmbDBCR->setCurrentIndex(-1);
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{message});
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(f.dgVoucher->rowCount(), 0);
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId).lines().size(), size_t(0));
    }

    // OKAY's refusals: a number posted meanwhile under the same type and
    // date, and an emptied number box. Nothing is posted, the lines stay.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("number taken")
            << "1" << "Voucher # already exist, duplication is not allowed, please change the voucher #.";
        QTest::newRow("number missing") << "" << "Voucher # is missing, please enter voucher #";
    }
    void saveRefusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        // Leaving the date box proposes number 1, since no CP voucher exists yet.
        QTest::keyClick(f.mskDate, Qt::Key_Tab);
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("1"));
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("25"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        // Another user posts CP 1 on the same day after the number was proposed.
        postVoucher({"CP", 1, kDay}, {typed(1, "10-10-002", 40, "DR")});
        f.txtVoucherNo->setText(number);
        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), f.txtVoucherNo);
        // Two rows: the other voucher's line and its cash line. The refusal wrote nothing and
        // moved the focus to the number box.
        QCOMPARE(ledgerVoucherRows(), 2);  // the other user's voucher alone
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId).lines().size(), size_t(1));
    }

    // The focus comes back to OKAY after the save's message (as it does
    // under a window system without a window manager): no check of the
    // number runs against the voucher just saved.
    void noFalseKeyRefusalAfterASave()
    {
        // A message service that takes the focus and gives it back to OKAY,
        // as a real box does when it closes.
        class FocusReturning : public MessageService {
        public:
            // A message service whose information() moves the focus away and back to OKAY, then
            // processes events. OKAY's got-focus check therefore runs again right after the save;
            // question() always answers No.
            FocusReturning(QStringList& texts, frmJournalVoucher& f) : m_texts(texts), m_f(f) {}
            void critical(const QString& text) override { m_texts << text; }
            void information(const QString& text) override
            {
                m_texts << text;
                m_f.description.english->setFocus();
                m_f.cmdModifyVoucher->setFocus();
                QCoreApplication::processEvents();
            }
            bool question(const QString& text) override
            {
                m_texts << text;
                return false;
            }

        private:
            QStringList& m_texts;
            frmJournalVoucher& m_f;
        };
        // The form is opened under a short-lived recorder. Once that recorder is gone,
        // FocusReturning takes its place.
        frmJournalVoucher* form = nullptr;
        {
            test::RecordingMessages quiet;
            form = &command("mnuCashPaidVoucher");
        }
        frmJournalVoucher& f = *form;
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::keyClick(f.mskDate, Qt::Key_Tab);
        QStringList texts;
        // setMessageService hands back the service it replaced, so that one can be put back
        // afterwards.
        auto previous = setMessageService(std::make_unique<FocusReturning>(texts, f));
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("25"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        texts.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Restored before the checks, so the service, which refers to the local list and the form,
        // is not left installed once the test returns.
        setMessageService(std::move(previous));
        QCOMPARE(texts, QStringList{QStringLiteral("Voucher has saved successfully")});
        // One 25 line plus its cash line. The proposed number moving on to 2 shows the re-run
        // check saw no conflict with voucher 1 just saved.
        QCOMPARE(ledgerVoucherRows(), 2);
        verifyBalanced({"CP", 1, kDay});
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("2"));
    }

    // After a search no line is current: MODIFY and DELETE change nothing
    // and say nothing until a line is picked, even when the line counter
    // carries the number of a loaded line.
    void lineActionsWaitForAPick()
    {
        postVoucher({"JV", 6, kDay}, {typed(1, "10-10-001", 10, "DR"), typed(2, "10-10-002", 10, "CR")});
        const auto posted = ledger::voucherRows(db(), {"JV", 6, kDay});
        // The ledger SrNo of the second posted row. The draft below is numbered one less, so the
        // next typed line is given exactly this number.
        const long long second = posted[1].integer("SrNo");
        // Lines typed before: the counter reaches the second row's number.
        VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId)
            .addLine(typed(second - 1, "11-10-001", 5, "DR"), {"JV", 9, kDay}, EntryMode::New);
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnujournalvoucher");
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("5"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.currentSrNo(), second);

        // The search drops the current user's lines, the typed one included. It then loads the two
        // posted lines, and no line is current (0).
        command("mnuModifyVoucher");
        f.cmbModifyVoucherType->setCurrentText(QStringLiteral("JV"));
        f.txtShowVoucherNo->setText(QStringLiteral("6"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 2);
        QCOMPARE(f.currentLine(), 0LL);

        shown.clear();
        f.party.name->setCurrentText(QStringLiteral("رشید بروکر"));
        f.txtAmount->setText(QStringLiteral("99"));
        f.cmbDBCR->setCurrentText(QStringLiteral("DR"));
        // With no current line, MODIFY and DELETE change nothing and show nothing, even though the
        // counter last held the second posted line's number.
        QTest::mouseClick(f.cmdModify, Qt::LeftButton);
        QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList());
        QCOMPARE(f.dgVoucher->cellText(1, QStringLiteral("CREDIT")), QStringLiteral("10"));
        for (const VoucherLine& l : VoucherStore(db(), QStringLiteral("ALI"), CurrentSessionId).lines())
            QCOMPARE(l.dbcr, LineState::Update);

        // Picked, the line is deleted, and only that line.
        f.dgVoucher->setCurrentRow(1);
        // Picking row 1 makes its ledger SrNo the current line, so DELETE removes it. The credit
        // total drops from 10 to 0.
        QTest::keyClick(f.dgVoucher->view(), Qt::Key_Return);
        QCOMPARE(f.currentLine(), second);
        shown.clear();
        QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Party has deleted successfully")});
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        QCOMPARE(f.txtTotalCredit->text(), QStringLiteral("0"));
        // The line is gone: a second DELETE says nothing.
        shown.clear();
        f.txtAmount->setText(QStringLiteral("10"));
        // The deleted line is no longer current, so a second DELETE is silent.
        QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList());

        // A replacement credit line, then OKAY: the voucher balances and
        // every other voucher's rows are as they were.
        f.party.name->setCurrentText(QStringLiteral("رشید بروکر"));
        f.txtAmount->setText(QStringLiteral("10"));
        f.cmbDBCR->setCurrentText(QStringLiteral("CR"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has modified successfully")});
        const auto rows = ledger::voucherRows(db(), {"JV", 6, kDay});
        QCOMPARE(rows.size(), size_t(2));
        // The kept line keeps its posted SrNo, and the deleted number is gone from the ledger, not
        // reused.
        QCOMPARE(rows[0].integer("SrNo"), posted[0].integer("SrNo"));
        QCOMPARE(rows[1].text("PartyCode"), QStringLiteral("12-10-001"));
        verifyBalanced({"JV", 6, kDay});
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE SrNo = ?"), {second})
                     .toInt(),
                 0);
    }

    // A line added in a new voucher is current: DELETE removes it with its
    // message.
    void deletesATypedLine()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnujournalvoucher");
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        f.party.name->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("10"));
        f.cmbDBCR->setCurrentText(QStringLiteral("DR"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        f.txtAmount->setText(QStringLiteral("7"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        // Both lines are debits on the same account: 10 + 7 = 17. DELETE removes the last added,
        // current line, leaving 10.
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("17"));
        shown.clear();
        f.txtAmount->setText(QStringLiteral("7"));
        QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Party has deleted successfully")});
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("10"));
    }

    // MODIFY shows the totals without the cash account's lines; ADD NEW
    // with them.
    void modifyLeavesCashOutOfTheTotals()
    {
        // The credit side is the cash account 19-10-001, so this JV's cash line is one of its
        // typed lines.
        postVoucher({"JV", 3, kDay}, {typed(1, "10-10-001", 100, "DR"), typed(2, "19-10-001", 100, "CR")});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        f.cmbModifyVoucherType->setCurrentText(QStringLiteral("JV"));
        f.txtShowVoucherNo->setText(QStringLiteral("3"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 2);
        f.dgVoucher->setCurrentRow(0);
        QTest::keyClick(f.dgVoucher->view(), Qt::Key_Return);
        f.txtAmount->setText(QStringLiteral("120"));
        QTest::mouseClick(f.cmdModify, Qt::LeftButton);
        QCOMPARE(shown.last(), QStringLiteral("Party has modified successfully"));
        // After MODIFY the totals leave out the cash account: debit 120, credit 0 rather than 100.
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("120"));
        QCOMPARE(f.txtTotalCredit->text(), QStringLiteral("0"));
        f.party.name->setCurrentText(QStringLiteral("رشید بروکر"));
        f.txtAmount->setText(QStringLiteral("20"));
        f.cmbDBCR->setCurrentText(QStringLiteral("CR"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("120"));
        // After ADD NEW the cash line counts again: credit 100 + 20 = 120 against the 120 debit.
        QCOMPARE(f.txtTotalCredit->text(), QStringLiteral("120"));
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.last(), QStringLiteral("Voucher has modified successfully"));
        verifyBalanced({"JV", 3, kDay});
    }

    // A recovered modification of a cash voucher shows the cash in hand
    // before the voucher's posted date, not after it.
    void recoveredModificationShowsCashBeforeIt()
    {
        // CR 1 five days earlier credits 300 to 11-10-001, and its cash row gives a 300 debit. CP
        // 5 two days after kDay pays 50.
        postVoucher({"CR", 1, kDay.addDays(-5)}, {typed(1, "11-10-001", 300, "CR")});
        postVoucher({"CP", 4, kDay}, {typed(1, "10-10-001", 100, "DR")});
        postVoucher({"CP", 5, kDay.addDays(2)}, {typed(1, "10-10-002", 50, "DR")});
        {
            VoucherStore killed(db(), QStringLiteral("ALI"), CurrentSessionId);
            QCOMPARE(killed.loadPosted({"CP", 4, kDay}), 1);
            // The draft changes CP 4's only line from 100 to 80 and keeps its key.
            killed.modifyLine(killed.lines()[0].srNo, typed(0, "10-10-001", 80, "DR"), {"CP", 4, kDay});
        }
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        QCOMPARE(f.voucherMode(), kModeModify);
        // The previous cash is counted before CP 4's date: 100000 + 300 = 100300. CP 4's own 100
        // and the later CP 5 are left out.
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("100300 DR"));
        // The current cash is 100300 − 80 = 100220.
        QCOMPARE(f.txtCCashInHand->text(), QStringLiteral("100220"));
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.last(), QStringLiteral("Voucher has modified successfully"));
        verifyBalanced({"CP", 4, kDay});
        // After the save, cash is 100000 + 300 − 80 − 50 = 100170.
        QCOMPARE(ledger::accountBalance(db(), ledger::kCashInHand).toString(), QStringLiteral("100170"));
    }
};

// Creates the application object that the widgets need, then runs each private slot as a test,
// with init and cleanup around each one.
QTEST_MAIN(TestJournalVoucher)
#include "tst_journalvoucher.moc"
