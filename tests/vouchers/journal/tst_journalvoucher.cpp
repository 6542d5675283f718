// The voucher form through the main window's commands, typed as a user
// types: a cash paid voucher from date to OKAY, the one message of a refused
// button, the search and modification of a posted voucher, draft recovery,
// the commands' effect on the lines, and the closing question.

#include "ledger/Ledger.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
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

const QDate kDay(2030, 1, 10);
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

class TestJournalVoucher : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    std::unique_ptr<frmMDICorvans> m_window;
    db::Database& db() { return m_t->db(); }

    frmJournalVoucher& command(const char* name)
    {
        m_window->runCommand(QString::fromLatin1(name));
        return m_window->childForm<frmJournalVoucher>();
    }
    int ledgerVoucherRows()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0")).toInt();
    }
    void postVoucher(const ledger::VoucherKey& key, const std::vector<VoucherLine>& lines)
    {
        VoucherStore store(db(), QStringLiteral("OTHER"));
        for (const VoucherLine& l : lines)
            store.addLine(l, key, kModeNew);
        long long counter = 0;
        QCOMPARE(store.saveNew(key, TodayDate, counter), Refusal::None);
    }
    // Types one line from the account name to ADD NEW and clicks it.
    void typeLine(frmJournalVoucher& f, const QString& name, const QString& desc, const QString& amount)
    {
        f.utPartyName->setFocus();
        f.utPartyName->setCurrentText(name);  // picked from the list
        QTest::keyClick(f.utPartyName, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.txtDesc);
        QTest::keyClicks(f.txtDesc, desc);
        QTest::keyClick(f.txtDesc, Qt::Key_Tab);
        QTest::keyClick(f.utDesc, Qt::Key_Tab);
        QTest::keyClicks(f.txtAmount, amount);
        QTest::keyClick(f.txtAmount, Qt::Key_Tab);
        QTest::keyClick(f.cmbDBCR, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.cmdNew);
        QTest::keyClick(f.cmdNew, Qt::Key_Space);
    }

private slots:
    void init()
    {
        m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        DbConnection = &m_t->db();
        CurrentUserName = QStringLiteral("ALI");
        TodayDate = QDate(2030, 1, 15);
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        m_window = std::make_unique<frmMDICorvans>();
        registerVoucherCommands(*m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        DbConnection = nullptr;
        m_t.reset();
    }

    void commandsAreEnabled()
    {
        for (const char* name : {"mnujournalvoucher", "mnuCashPaidVoucher", "mnucashreceivedvoucher",
                                 "mnuBankPaidVoucher", "mnubankreceivedvoucher", "mnuBonousCheque",
                                 "mnuModifyVoucher"})
            QVERIFY2(m_window->menuAction(QString::fromLatin1(name))->isEnabled(), name);
    }

    // The main road: a cash paid voucher with two lines, typed and saved.
    void typesAndSavesACashPaidVoucher()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        QCOMPARE(f.lblTitle->text(), QStringLiteral("CASH PAID VOUCHER"));
        QCOMPARE(f.cmbVoucherType->count(), 1);
        QCOMPARE(f.cmbVoucherType->currentText(), QStringLiteral("CP"));
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("1"));
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("DR"));
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("100000 DR"));
        QCOMPARE(QApplication::focusWidget(), f.mskDate);

        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::keyClick(f.mskDate, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), f.cmbVoucherType);
        QTest::keyClick(f.cmbVoucherType, Qt::Key_Tab);
        QTest::keyClick(f.txtVoucherNo, Qt::Key_Tab);
        QTest::keyClicks(f.txtInvoiceNo, QStringLiteral("12"));
        typeLine(f, kAhmad, QStringLiteral("paid"), QStringLiteral("100"));
        QCOMPARE(shown.last(), QStringLiteral("Party has Debited/Credited successfully"));
        QCOMPARE(f.txtBalance->text(), QStringLiteral("150000 CR"));
        QCOMPARE(QApplication::focusWidget(), f.utPartyName);

        // The second account through the search grid: Esc, then Enter on a row.
        f.utPartyName->setCurrentText(QStringLiteral("بلال"));
        QTest::keyClick(f.utPartyName, Qt::Key_Escape);
        QVERIFY(f.dgSearch->isVisible());
        QCOMPARE(f.dgSearch->rowCount(), 1);
        QTest::keyClick(f.dgSearch->view(), Qt::Key_Return);
        QVERIFY(!f.dgSearch->isVisible());
        QCOMPARE(f.txtPartyCode->maskedText(), QStringLiteral("10-10-002"));
        QCOMPARE(f.txtBalance->text(), QString());  // no ledger row yet
        QTest::keyClick(f.utPartyName, Qt::Key_Tab);
        f.txtDesc->clear();
        QTest::keyClick(f.txtDesc, Qt::Key_Tab);
        QTest::keyClick(f.utDesc, Qt::Key_Tab);
        QTest::keyClicks(f.txtAmount, QStringLiteral("50"));
        QTest::keyClick(f.txtAmount, Qt::Key_Tab);
        QTest::keyClick(f.cmbDBCR, Qt::Key_Tab);
        QTest::keyClick(f.cmdNew, Qt::Key_Space);

        QCOMPARE(f.dgVoucher->rowCount(), 2);
        QCOMPARE(f.dgVoucher->cellText(0, QStringLiteral("DETAIL")), QStringLiteral("PAID"));
        QCOMPARE(f.dgVoucher->cellText(1, QStringLiteral("DEBIT")), QStringLiteral("50"));
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("150"));
        QCOMPARE(f.txtCCashInHand->text(), QStringLiteral("99850"));

        shown.clear();
        f.cmdModifyVoucher->setFocus();
        QTest::keyClick(f.cmdModifyVoucher, Qt::Key_Space);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has saved successfully")});
        const auto rows = db().select(QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherType = 'CP' "
                                                     "ORDER BY SrNo"));
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].text("InvoiceNo"), QStringLiteral("12"));
        QCOMPARE(rows[0].date("VDate"), kDay);
        QCOMPARE(rows[2].text("PartyCode"), QStringLiteral("19-10-001"));
        QCOMPARE(rows[2].decimal("PartyBalance").toString(), QStringLiteral("-150"));
        QCOMPARE(rows[2].date("EntryDate"), TodayDate);
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("2"));
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("99850 DR"));
        QCOMPARE(f.dgVoucher->rowCount(), 0);
        QVERIFY(f.txtTotalDebit->text().isEmpty());

        // OKAY again at once: nothing to save.
        shown.clear();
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
        f.utPartyName->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("0.5"));
        f.mskDate->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Amount is missing, please enter amount")});
        QCOMPARE(QApplication::focusWidget(), f.txtAmount);
        QCOMPARE(f.dgVoucher->rowCount(), 0);

        shown.clear();
        f.txtAmount->setText(QStringLiteral("0.51"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Party has Debited/Credited successfully")});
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
        f.utPartyName->setCurrentText(kAhmad);
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        f.cmbDBCR->setCurrentText(QStringLiteral("CR"));
        f.txtAmount->setText(QStringLiteral("900"));
        f.utPartyName->setCurrentText(QStringLiteral("سٹی بینک"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(),
                 QStringList{QStringLiteral("Debit and Credit amount are not same, please check your entry")});
        QCOMPARE(ledgerVoucherRows(), 0);
        QCOMPARE(f.dgVoucher->rowCount(), 2);
    }

    // A date in the closed period is refused when the box is left, and no
    // number is proposed.
    void closedDateIsRefusedOnLeaving()
    {
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnucashreceivedvoucher");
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
        postVoucher({"CP", 4, kDay}, {typed(1, "10-10-001", 100, "DR"), typed(2, "10-10-002", 50, "DR")});
        ledger::post(db(), {.voucherType = "PV", .voucherNo = 4, .invoiceNo = "4", .vDate = kDay,
                            .partyCode = "10-10-001", .credit = Decimal(5), .userName = "X", .entryDate = kDay});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        QCOMPARE(f.windowTitle(), QStringLiteral("MODIFY VOUCHER"));
        QCOMPARE(f.lblTitle->text(), QStringLiteral("MODIFY VOUCHER"));
        QVERIFY(f.frOuterVoucherNo->isVisible());
        QVERIFY(!f.frOuterVoucher->isVisible());
        QCOMPARE(VoucherMode, kModeModify);
        QStringList offered;
        for (int i = 0; i < f.cmbModifyVoucherType->count(); ++i)
            offered << f.cmbModifyVoucherType->itemText(i);
        // Invoice postings are not offered; "JV" is, from the opening rows.
        QCOMPARE(offered, (QStringList{QStringLiteral("CP"), QStringLiteral("JV")}));

        f.cmbModifyVoucherType->setCurrentText(QStringLiteral("CP"));
        f.txtShowVoucherNo->setText(QStringLiteral("4"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        f.cmdVoucherNoOkay->setFocus();
        QTest::keyClick(f.cmdVoucherNoOkay, Qt::Key_Space);
        QVERIFY(shown.shown().isEmpty());
        QVERIFY(f.frOuterVoucher->isVisible());
        QCOMPARE(f.dgVoucher->rowCount(), 2);  // the cash line stays behind
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("150"));
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("4"));
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("10/01/2030"));
        QCOMPARE(f.txtPCashInHand->text(), QStringLiteral("100000 DR"));
        QCOMPARE(f.txtCCashInHand->text(), QStringLiteral("99850"));

        f.dgVoucher->setCurrentRow(1);
        QTest::keyClick(f.dgVoucher->view(), Qt::Key_Return);
        QCOMPARE(f.txtAmount->text(), QStringLiteral("50"));
        QCOMPARE(f.txtPartyCode->maskedText(), QStringLiteral("10-10-002"));
        f.txtAmount->setText(QStringLiteral("70"));
        QTest::mouseClick(f.cmdModify, Qt::LeftButton);
        QCOMPARE(shown.last(), QStringLiteral("Party has modified successfully"));
        f.utPartyName->setCurrentText(QStringLiteral("رشید بروکر"));
        f.txtAmount->setText(QStringLiteral("5"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 3);
        QVERIFY(f.dgVoucher->cellText(2, QStringLiteral("SR #")).toLongLong() > 3);  // a number no line carries

        shown.clear();
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has modified successfully")});
        QVERIFY(f.frOuterVoucherNo->isVisible());
        QVERIFY(!f.txtPCashInHand->isVisible());
        const auto rows = ledger::voucherRows(db(), {"CP", 4, kDay});
        QCOMPARE(rows.size(), size_t(4));
        QCOMPARE(rows[1].decimal("PartyDR").toString(), QStringLiteral("70"));
        QCOMPARE(rows[2].text("PartyCode"), QStringLiteral("19-10-001"));
        QCOMPARE(rows[2].decimal("PartyCR").toString(), QStringLiteral("175"));
        QCOMPARE(rows[3].text("PartyCode"), QStringLiteral("12-10-001"));
    }

    // MODIFY VOUCHER: while the search panel is up, no check of the hidden
    // entry panel runs, whatever event its boxes receive; a letter picking
    // the type, then Tab, shows nothing.
    void searchPanelRunsNoEntryPanelCheck()
    {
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
        f.cmbDBCR->setCurrentIndex(-1);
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
        QVERIFY(f.frOuterVoucher->isVisible());
        f.mskDate->setMaskedText(f.mskDate->emptyText());
        QApplication::sendEvent(f.mskDate, &out);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Date is missing, please enter proper date")});
    }

    void searchRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty number") << "" << "10/01/2030"
                                      << "Please enter voucher #, empty field doesn't show any voucher";
        QTest::newRow("other date") << "4" << "11/01/2030" << "No voucher # found, please enter correct voucher #";
        QTest::newRow("missing date") << "4" << "10/__/2030" << "Date is missing, please enter proper date";
    }
    void searchRefusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, message);
        postVoucher({"CP", 4, kDay}, {typed(1, "10-10-001", 100, "DR")});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        f.txtShowVoucherNo->setText(number);
        f.mskDateModifyVoucher->setMaskedText(date);
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{message});
        QVERIFY(f.frOuterVoucherNo->isVisible());
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 0);
    }

    // Lines left by an earlier run come back with their header and totals;
    // a modification's with the key it is posted under.
    void recoversADraft()
    {
        {
            VoucherStore killed(db(), QStringLiteral("ALI"));
            killed.addLine(typed(1, "10-10-001", 100, "DR"), {"CP", 9, kDay}, kModeNew);
            killed.addLine(typed(2, "10-10-002", 20, "DR"), {"CP", 9, kDay}, kModeNew);
            killed.addLine(typed(3, "10-10-002", 30, "DR"), {"CP", 9, kDay}, kModeNew);
        }
        VoucherStore(db(), QStringLiteral("BILAL")).addLine(typed(1, "11-10-001", 5, "CR"), {"CP", 3, kDay},
                                                            kModeNew);
        frmJournalVoucher& f = command("mnuCashPaidVoucher");
        QCOMPARE(VoucherMode, kModeNew);
        QCOMPARE(f.dgVoucher->rowCount(), 3);  // BILAL's line is not offered
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("10/01/2030"));
        QCOMPARE(f.txtTotalDebit->text(), QStringLiteral("150"));
        QVERIFY(f.frOuterVoucher->isVisible());

        // A new line after the draft never takes a draft line's number.
        f.utPartyName->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("1"));
        test::RecordingMessages shown;
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.currentSrNo(), 4LL);
    }

    void recoversAModificationDraft()
    {
        postVoucher({"JV", 6, kDay}, {typed(1, "10-10-001", 10, "DR"), typed(2, "10-10-002", 10, "CR")});
        {
            VoucherStore killed(db(), QStringLiteral("ALI"));
            QCOMPARE(killed.loadPosted({"JV", 6, kDay}), 2);
            killed.modifyLine(killed.lines()[0].srNo, typed(0, "10-10-001", 10, "DR"), {"JV", 6, kDay.addDays(3)});
        }
        frmJournalVoucher& f = command("mnujournalvoucher");
        QCOMPARE(VoucherMode, kModeModify);
        QVERIFY(f.frOuterVoucher->isVisible());
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("13/01/2030"));
        QCOMPARE(f.mskDateModifyVoucher->maskedText(), QStringLiteral("10/01/2030"));
        QCOMPARE(f.txtShowVoucherNo->text(), QStringLiteral("6"));
        QCOMPARE(f.cmbModifyVoucherType->currentText(), QStringLiteral("JV"));
        QCOMPARE(f.txtVoucherNo->text(), QStringLiteral("6"));

        test::RecordingMessages shown;
        QTest::mouseClick(f.cmdModifyVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Voucher has modified successfully")});
        QCOMPARE(ledgerVoucherRows(), 2);
        QCOMPARE(ledger::voucherRows(db(), {"JV", 6, kDay.addDays(3)}).size(), size_t(2));
    }

    // Another voucher command drops the lines of the former type; MODIFY
    // VOUCHER drops them all; neither touches another user's lines.
    void commandsEmptyTheUsersLines()
    {
        VoucherStore(db(), QStringLiteral("BILAL")).addLine(typed(1, "11-10-001", 5, "CR"), {"JV", 3, kDay},
                                                            kModeNew);
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnujournalvoucher");
        f.utPartyName->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("10"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        QCOMPARE(f.dgVoucher->rowCount(), 1);
        command("mnuCashPaidVoucher");
        QCOMPARE(f.dgVoucher->rowCount(), 0);
        QCOMPARE(f.lblTitle->text(), QStringLiteral("CASH PAID VOUCHER"));
        QCOMPARE(f.cmbVoucherType->count(), 1);
        f.utPartyName->setCurrentText(kAhmad);
        f.txtAmount->setText(QStringLiteral("10"));
        QTest::mouseClick(f.cmdNew, Qt::LeftButton);
        command("mnuModifyVoucher");
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI")).lines().size(), size_t(0));
        QCOMPARE(VoucherStore(db(), QStringLiteral("BILAL")).lines().size(), size_t(1));
        command("mnuBankPaidVoucher");
        QVERIFY(f.frOuterVoucher->isVisible());
        QVERIFY(!f.frOuterVoucherNo->isVisible());
        QCOMPARE(f.lblTitle->text(), QStringLiteral("BANK PAID VOUCHER"));
    }

    // The closing question: No keeps form and lines; Yes empties the lines
    // and unloads the form.
    void closingAsksFirst()
    {
        test::RecordingMessages shown;
        QPointer<frmJournalVoucher> f = &command("mnujournalvoucher");
        f->utPartyName->setCurrentText(kAhmad);
        f->txtAmount->setText(QStringLiteral("10"));
        QTest::mouseClick(f->cmdNew, Qt::LeftButton);
        shown.clear();
        f->Unload();
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Are you sure you want to close this voucher")});
        QVERIFY(f);
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI")).lines().size(), size_t(1));
        shown.answerNext(true);
        f->Unload();
        QTRY_VERIFY(!f);
        QCOMPARE(VoucherStore(db(), QStringLiteral("ALI")).lines().size(), size_t(0));
    }

    // Deleting a posted voucher through the form: lines and cash line leave
    // the ledger, then the closing question.
    void deletesAPostedVoucher()
    {
        postVoucher({"CR", 2, kDay}, {typed(1, "11-10-001", 80, "CR")});
        test::RecordingMessages shown;
        frmJournalVoucher& f = command("mnuModifyVoucher");
        f.cmbModifyVoucherType->setCurrentText(QStringLiteral("CR"));
        f.txtShowVoucherNo->setText(QStringLiteral("2"));
        f.mskDateModifyVoucher->setMaskedText(QStringLiteral("10/01/2030"));
        QTest::mouseClick(f.cmdVoucherNoOkay, Qt::LeftButton);
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("CR"));
        shown.clear();
        shown.answerNext(true);   // delete
        shown.answerNext(false);  // but keep the form open
        QTest::mouseClick(f.cmdDeleteVoucher, Qt::LeftButton);
        QCOMPARE(shown.texts(), (QStringList{QStringLiteral("Are you sure you want to delete this voucher"),
                                             QStringLiteral("Voucher has deleted successfully"),
                                             QStringLiteral("Are you sure you want to close this voucher")}));
        QCOMPARE(ledgerVoucherRows(), 0);
    }
};

QTEST_MAIN(TestJournalVoucher)
#include "tst_journalvoucher.moc"
