// OPENING BALANCE through the main window: the NEW frame saves a missing
// opening row, the MODIFY frame loads and rewrites one; the name and code
// boxes follow each other; the Urdu search; ADD A/C.

#include "AccountsFixture.h"

#include "masterdata/frmOpeningBalance.h"
#include "masterdata/frmPartyInfo.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

using namespace corvans;
using test::typeInto;

namespace {
// Drives the opening-balance form through a test main window, with a fresh AccountsShell built for
// each test and its closing date set to kClosing. Tests reach the form in one of two ways: the
// menu command shows the NEW frame, and another child window followed by showModifyFrame shows the
// MODIFY frame. They type into the masked boxes, click SAVE or MODIFY, and then check the shown
// messages, the focused widget and the rows in tblPartyBalance. Refusal cases count the ledger
// rows before the click and require the same count afterwards, so a rejected action is shown to
// have written nothing.
const QDate kClosing(2024, 6, 30);
const QString kAhmad = QStringLiteral("AHMAD TRADERS");     // 10-10-001, opening CR 150000
const QString kBilal = QStringLiteral("BILAL BROTHERS");    // 10-10-002, no opening row
const QString kKarachi = QStringLiteral("KARACHI DAL MILLS");  // 11-10-001, opening DR 250000
}  // namespace

class TestOpeningBalance : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AccountsShell> m_shell;

    // Runs the menu command that brings up the NEW frame and returns the frmOpeningBalance child
    // that the window then holds.
    frmOpeningBalance& openNew()
    {
        m_shell->run(QStringLiteral("mnuPOpeningBalance"));
        return m_shell->window.childForm<frmOpeningBalance>();
    }
    // MODIFY BALANCE as re-authentication opens it: from another child window.
    frmOpeningBalance& openModify()
    {
        m_shell->run(QStringLiteral("mnuDebitCreditAccount"));
        frmOpeningBalance& f = m_shell->window.childForm<frmOpeningBalance>();
        // Processing pending events afterwards lets the form's activation list the accounts and
        // load the first one before the caller inspects the frame.
        f.showModifyFrame();
        QApplication::processEvents();
        return f;
    }
    // Sends the name as real key clicks so the form's own key handling runs. The edit text is
    // cleared first so the typed name is not appended to the loaded one. An empty name types
    // nothing and leaves the box blank.
    void choose(QComboBox* nameBox, const QString& name)
    {
        nameBox->setFocus(Qt::TabFocusReason);
        nameBox->setEditText(QString());
        QTest::keyClicks(nameBox, name);
    }
    QWidget* activeForm() const
    {
        // Returns null when no MDI subwindow is active; otherwise it returns that subwindow's
        // widget, which the tests compare against the form they expect in front.
        QMdiSubWindow* sub = m_shell->window.mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // Counts every row in the table, not only opening rows, so any write at all would change the
    // figure.
    long long ledgerRows() { return m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")); }

private slots:
    // A new shell per test keeps one test's saved rows, focus and open windows from reaching the
    // next test.
    void init()
    {
        m_shell = std::make_unique<test::AccountsShell>();
        // The "no closing date" refusal case clears this date again before it opens the form.
        m_shell->setClosingDate(kClosing);
        QVERIFY(m_shell->show());
    }
    void cleanup() { m_shell.reset(); }

    void commandShowsTheNewFrame()
    {
        frmOpeningBalance& f = openNew();
        QVERIFY(f.panel.outer->isVisible());
        QVERIFY(!f.modifyPanel.outer->isVisible());
        // The NEW frame's date starts at today's date in dd/MM/yyyy, not at the closing date.
        QCOMPARE(f.mskDate->maskedText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(m_shell->focused(), f.party.name);
        // Activate listed the accounts (no group heading) and chose the first.
        QCOMPARE(f.party.name->findText(QStringLiteral("SELLERS")), -1);
        QCOMPARE(f.party.name->currentText(), kAhmad);
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("DR"));
        // Opening the form shows no message at all.
        QVERIFY(m_shell->shown.shown().isEmpty());
    }

    void saveWritesTheOpeningRow()
    {
        frmOpeningBalance& f = openNew();
        choose(f.party.name, kBilal);
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("10-10-002"));
        // Only digits are typed; the mask supplies the slashes, giving 30/06/2024.
        typeInto(f.mskDate, QStringLiteral("30062024"));  // the closing day itself is open here
        typeInto(f.txtBalance, QStringLiteral("0.1"));
        f.cmbDBCR->setCurrentText(QStringLiteral("CR"));
        QTest::mouseClick(f.cmdOpeningBalance, Qt::LeftButton);

        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("The process of opening balance has completed")});
        QCOMPARE(m_shell->shown.shown().first().kind, test::ShownMessage::Information);
        const auto row = m_shell->db().selectOne(
            QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = '10-10-002'"));
        QVERIFY(row);
        // A row counts as an opening row when it has voucher type JV, number 0 and the description
        // OPENING BALANCE.
        QCOMPARE(row->text("VoucherType"), QStringLiteral("JV"));
        QCOMPARE(row->integer("VoucherNo"), 0);
        QCOMPARE(row->date("VDate"), kClosing);
        QCOMPARE(row->text("PartyName"), kBilal);
        // Worked example: 0.1 on the CR side stores PartyDR 0 and PartyCR 0.1, and PartyBalance is
        // DR minus CR, that is 0 - 0.1 = -0.1.
        QCOMPARE(row->decimal("PartyDR").toString(), QStringLiteral("0"));
        QCOMPARE(row->decimal("PartyCR").toString(), QStringLiteral("0.1"));
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("-0.1"));
        QCOMPARE(row->text("PartyDesc"), QStringLiteral("OPENING BALANCE"));
        // CareOf is left NULL, not stored as an empty string.
        QVERIFY(row->isNull("CareOf"));
        // User name and entry date come from the session fixture, not from anything typed on the
        // form.
        QCOMPARE(row->text("UserName"), test::kClerk);
        QCOMPARE(row->date("EntryDate"), test::kSessionDate);
        // Name, code and amount emptied; date and side kept.
        QCOMPARE(f.party.name->currentText(), QString());
        // An emptied code box shows only its mask placeholders.
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("__-__-___"));
        QVERIFY(f.txtBalance->text().isEmpty());
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("30/06/2024"));
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("CR"));
        QCOMPARE(m_shell->focused(), f.party.name);
    }

    // Each row sets up one invalid save. "focus" is the objectName of the widget expected to hold
    // focus after the message.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");  // typed after the name, when given
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("closingDate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");  // empty: where the click left it
        // NOBODY matches no account, so the code box stays empty when SAVE is clicked.
        QTest::newRow("no account") << "NOBODY" << "" << "01072024" << "5" << true
                                    << "Party code is missing, please select party code" << "mskPartyCode";
        QTest::newRow("no balance") << kBilal << "" << "01072024" << "" << true
                                    << "Balance is missing, please enter balance amount" << "txtBalance";
        // Refused as the balance box is left for SAVE: it holds no figure.
        QTest::newRow("lone point") << kBilal << "" << "01072024" << "." << true
                                    << "BALANCE is not a proper figure, please enter a number." << "txtBalance";
        // These rows leave the name empty and type a code instead. "1010" fills only part of the
        // mask.
        QTest::newRow("half-typed code") << "" << "1010" << "01072024" << "5" << true
                                         << "Party code not found, please enter correct party code" << "mskPartyCode";
        QTest::newRow("code of no account") << "" << "991099" << "01072024" << "5" << true
                                            << "Party code not found, please enter correct party code"
                                            << "mskPartyCode";
        // 29/06/2024 is the day before kClosing (30/06/2024), so it is refused, while the closing
        // day itself was accepted in saveWritesTheOpeningRow.
        QTest::newRow("before the closing date") << kBilal << "" << "29062024" << "5" << true
                                                 << "Sorry, you enter wrong date because data has closed at this date"
                                                 << "mskDate";
        // With no closing date set, focus stays on the SAVE button.
        QTest::newRow("no closing date") << kBilal << "" << "01072024" << "5" << false
                                         << "Closing date is missing, please specify closing date" << "";
        // AHMAD already has an opening row, so a second save is refused, unlike BILAL, who has
        // none.
        QTest::newRow("already open") << kAhmad << "" << "01072024" << "5" << true
                                      << "Party balance is already open, that may be or greater than 0" << "";
    }
    void saveRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, date);
        QFETCH(QString, balance);
        QFETCH(bool, closingDate);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The date is cleared before the form opens, so the form finds no closing date.
        if (!closingDate)
            m_shell->setClosingDate(QDate());
        frmOpeningBalance& f = openNew();
        choose(f.party.name, name);
        // The code box is emptied before typing so the new digits fill a blank mask rather than
        // mixing with the code the name choice loaded.
        if (!code.isEmpty()) {
            f.party.code->setMaskedText(QString());
            typeInto(f.party.code, code);
        }
        typeInto(f.mskDate, date);
        typeInto(f.txtBalance, balance);
        // The count is taken after all typing, so only the click could add a row.
        const long long rows = ledgerRows();
        QTest::mouseClick(f.cmdOpeningBalance, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->shown.shown().first().kind, test::ShownMessage::Critical);
        // An empty focus column means the click left focus on the SAVE button itself.
        QCOMPARE(m_shell->focused()->objectName(), focus.isEmpty() ? QStringLiteral("cmdOpeningBalance") : focus);
        QCOMPARE(ledgerRows(), rows);
    }

    // A row described as the opening balance but of another voucher does
    // not count as open.
    void onlyAJournalRowNumberedZeroIsOpen()
    {
        // Inserts a row for BILAL that carries the opening description but voucher number 3.
        m_shell->db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, "
                                          "PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                          "VALUES ('JV', 3, ?, '10-10-002', 1, 0, 1, 'OPENING BALANCE', 'X', ?)"),
                           {kClosing, test::kSessionDate});
        frmOpeningBalance& f = openNew();
        choose(f.party.name, kBilal);
        // The date is left at the default, today's date.
        typeInto(f.txtBalance, QStringLiteral("500"));
        QTest::mouseClick(f.cmdOpeningBalance, Qt::LeftButton);
        QCOMPARE(m_shell->shown.last(), QStringLiteral("The process of opening balance has completed"));
        // Two rows result: the inserted non-opening row and the newly saved opening row.
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '10-10-002'")), 2);
    }

    // Re-authentication opens the MODIFY frame from another window; the
    // form's own Activate then lists every account and loads the first.
    void modifyFrameShowsAndLoads()
    {
        frmOpeningBalance& f = openModify();
        QCOMPARE(activeForm(), &f);
        QVERIFY(f.modifyPanel.outer->isVisible());
        QVERIFY(!f.panel.outer->isVisible());
        QCOMPARE(m_shell->focused(), f.modifyParty.name);
        QCOMPARE(f.modifyParty.name->currentText(), kAhmad);
        QCOMPARE(f.modifyParty.code->maskedText(), QStringLiteral("10-10-001"));
        // Amount 150000 on the CR side is AHMAD's stored opening row.
        QCOMPARE(f.txtMBalance->text(), QStringLiteral("150000"));
        QCOMPARE(f.cmbMDBCR->currentText(), QStringLiteral("CR"));
        // The date box is fully filled from the loaded row.
        QVERIFY(f.mskMDate->isComplete());

        // Called while the form is already in front, the list is the
        // accounts that have an opening row, the text empty.
        f.showModifyFrame();
        QCOMPARE(f.modifyParty.name->currentText(), QString());
        QCOMPARE(f.modifyParty.code->maskedText(), QStringLiteral("__-__-___"));
        QStringList listed;
        for (int i = 0; i < f.modifyParty.name->count(); ++i)
            listed << f.modifyParty.name->itemText(i);
        // BILAL is absent because he has no opening row. Compare the NEW frame, which lists every
        // account.
        QCOMPARE(listed, (QStringList{kAhmad, QStringLiteral("CASH IN HAND"), QStringLiteral("CITY BANK"), kKarachi}));
    }

    void modifyRewritesTheRow()
    {
        frmOpeningBalance& f = openModify();
        // Choosing KARACHI loads his DR 250000 row into the boxes.
        choose(f.modifyParty.name, kKarachi);
        QCOMPARE(f.modifyParty.code->maskedText(), QStringLiteral("11-10-001"));
        QCOMPARE(f.txtMBalance->text(), QStringLiteral("250000"));
        QCOMPARE(f.cmbMDBCR->currentText(), QStringLiteral("DR"));
        typeInto(f.mskMDate, QStringLiteral("30062024"));
        typeInto(f.txtMBalance, QStringLiteral("0.1"));
        f.cmbMDBCR->setCurrentText(QStringLiteral("CR"));
        QTest::mouseClick(f.cmdModifyBalance, Qt::LeftButton);

        QCOMPARE(m_shell->shown.texts(),
                 QStringList{QStringLiteral("The modification process of opening balance has completed")});
        const auto row = m_shell->db().selectOne(
            QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = '11-10-001'"));
        // Even though 30/06/2024 was typed, the stored VDate is kClosing. Switching the side to CR
        // with 0.1 gives 0 / 0.1 / -0.1 as in the NEW save.
        QCOMPARE(row->date("VDate"), kClosing);
        QCOMPARE(row->decimal("PartyDR").toString(), QStringLiteral("0"));
        QCOMPARE(row->decimal("PartyCR").toString(), QStringLiteral("0.1"));
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("-0.1"));
        QCOMPARE(row->text("UserName"), test::kClerk);
        QCOMPARE(row->date("EntryDate"), test::kSessionDate);
        // Ready for the next: only accounts with an opening row listed, all
        // boxes empty, the focus in the name box.
        QCOMPARE(f.modifyParty.name->count(), 4);
        QCOMPARE(f.modifyParty.name->currentText(), QString());
        QCOMPARE(f.modifyParty.code->maskedText(), QStringLiteral("__-__-___"));
        // Unlike the NEW frame, which keeps its date and side after a save, the MODIFY frame also
        // empties its date box.
        QCOMPARE(f.mskMDate->maskedText(), QStringLiteral("__/__/____"));
        QVERIFY(f.txtMBalance->text().isEmpty());
        QCOMPARE(m_shell->focused(), f.modifyParty.name);
    }

    // An account without an opening row shows empty boxes; MODIFY then
    // refuses instead of reporting a change it did not make.
    void modifyWithoutOpeningRowIsRefused()
    {
        frmOpeningBalance& f = openModify();
        choose(f.modifyParty.name, kBilal);
        QCOMPARE(f.modifyParty.code->maskedText(), QStringLiteral("10-10-002"));
        // With no row to load, date and amount stay empty and the side shows DR.
        QCOMPARE(f.mskMDate->maskedText(), QStringLiteral("__/__/____"));
        QVERIFY(f.txtMBalance->text().isEmpty());
        QCOMPARE(f.cmbMDBCR->currentText(), QStringLiteral("DR"));
        typeInto(f.mskMDate, QStringLiteral("01072024"));
        typeInto(f.txtMBalance, QStringLiteral("10"));
        const long long rows = ledgerRows();
        QTest::mouseClick(f.cmdModifyBalance, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(),
                 QStringList{QStringLiteral("Party balance is not open yet, please save its opening balance first")});
        // Nothing is written, neither a new row elsewhere nor one for BILAL.
        QCOMPARE(ledgerRows(), rows);
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '10-10-002'")), 0);
    }

    // Each row starts from KARACHI's loaded row and replaces the date and balance. "focus" names
    // the widget expected to be focused after the refusal.
    void modifyRefusals_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no balance") << "01072024" << "" << "Balance is missing, please enter balance amount"
                                    << "txtMBalance";
        QTest::newRow("day before closing") << "29062024" << "5"
                                            << "Sorry, you enter wrong date because data has closed at this date"
                                            << "mskMDate";
        // "0107" fills only the day and month, leaving the year blank.
        QTest::newRow("incomplete date") << "0107" << "5" << "Date is missing, please enter proper date" << "mskMDate";
    }
    void modifyRefusals()
    {
        QFETCH(QString, date);
        QFETCH(QString, balance);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmOpeningBalance& f = openModify();
        choose(f.modifyParty.name, kKarachi);
        typeInto(f.mskMDate, date);
        // Cleared first because loading KARACHI filled the box with 250000, which the typed
        // balance would otherwise extend.
        f.txtMBalance->clear();
        typeInto(f.txtMBalance, balance);
        QTest::mouseClick(f.cmdModifyBalance, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->focused()->objectName(), focus);
        // KARACHI's row still holds PartyDR 250000, so the refused MODIFY rewrote nothing.
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance "
                                               "WHERE PartyCode = '11-10-001' AND PartyDR = 250000")),
                 1);
    }

    // Rows are inserted directly with the given debit and credit to check which amount and side
    // the MODIFY frame shows. With 300 DR and 200 CR the frame shows 300 DR, not the net 100. With
    // nothing on either side it shows 0 DR. 0.125 is shown without rounding.
    void shownSideOfStoredRows_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("side");
        QTest::newRow("both zero") << "0" << "0" << "0" << "DR";
        QTest::newRow("both sides") << "300" << "200" << "300" << "DR";
        QTest::newRow("exact fraction") << "0.125" << "0" << "0.125" << "DR";
    }
    void shownSideOfStoredRows()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        // VoucherNo is left out of the insert, and PartyBalance is stored as 0 whatever the sides
        // hold.
        m_shell->db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VDate, PartyCode, PartyDR, "
                                          "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                          "VALUES ('JV', ?, '10-10-002', ?, ?, 0, 'OPENING BALANCE', 'X', ?)"),
                           {kClosing, debit, credit, test::kSessionDate});
        frmOpeningBalance& f = openModify();
        choose(f.modifyParty.name, kBilal);
        QTEST(f.txtMBalance->text(), "amount");
        QTEST(f.cmbMDBCR->currentText(), "side");
        // The date box shows the row's VDate.
        QCOMPARE(f.mskMDate->maskedText(), QStringLiteral("30/06/2024"));
    }

    // A name that is no account empties the code; on the MODIFY frame the
    // date, amount and side of the account shown before stay.
    void unknownNameEmptiesTheCode()
    {
        frmOpeningBalance& f = openModify();
        choose(f.modifyParty.name, QStringLiteral("NOBODY"));
        QCOMPARE(f.modifyParty.code->maskedText(), QStringLiteral("__-__-___"));
        // The amount and side still hold AHMAD's row, which was loaded when the frame opened.
        QCOMPARE(f.txtMBalance->text(), QStringLiteral("150000"));
        QCOMPARE(f.cmbMDBCR->currentText(), QStringLiteral("CR"));
        // A complete code of an account brings its name and its row.
        typeInto(f.modifyParty.code, QStringLiteral("1110001"));
        QCOMPARE(f.modifyParty.name->currentText(), kKarachi);
        QCOMPARE(f.txtMBalance->text(), QStringLiteral("250000"));
        // Leaving the code box with a code of no account empties the name.
        f.modifyParty.code->selectAll();
        QTest::keyClicks(f.modifyParty.code, QStringLiteral("99"));
        f.mskMDate->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.modifyParty.name->currentText(), QString());
        // Neither the unknown name nor the unknown code raises a message.
        QVERIFY(m_shell->shown.shown().isEmpty());
    }

    void urduSearchAndPick()
    {
        frmOpeningBalance& f = openNew();
        f.party.name->setFocus(Qt::TabFocusReason);
        f.party.name->setEditText(QStringLiteral("برادرز"));  // "brothers" in Urdu
        // Escape in the name box opens the search grid, filtered by the text in the box.
        QTest::keyClick(f.party.name, Qt::Key_Escape);
        QVERIFY(f.dgOBSearch->isVisible());
        QCOMPARE(f.dgOBSearch->rowCount(), 1);
        QCOMPARE(f.dgOBSearch->cellText(0, QStringLiteral("A/C CODE")), QStringLiteral("10-10-002"));
        // A letter key on the grid's view takes the current row, hides the grid and fills both
        // boxes.
        QTest::keyClick(f.dgOBSearch->view(), Qt::Key_A);
        QVERIFY(!f.dgOBSearch->isVisible());
        QCOMPARE(f.party.name->currentText(), kBilal);
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("10-10-002"));
        // After a pick, focus moves on to the code box.
        QCOMPARE(m_shell->focused(), f.party.code);
    }

    void apostropheInTheNameBox()
    {
        frmOpeningBalance& f = openNew();
        choose(f.party.name, QStringLiteral("O'NEIL"));
        // A name containing a quote matches no account and leaves the code empty.
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("__-__-___"));
        QTest::keyClick(f.party.name, Qt::Key_Escape);
        // The search for it returns no rows and shows no error message.
        QCOMPARE(f.dgOBSearch->rowCount(), 0);
        QVERIFY(m_shell->shown.shown().isEmpty());
    }

    // ADD A/C opens the new-account form; coming back lists the new account.
    void addAccountThenComeBack()
    {
        frmOpeningBalance& f = openNew();
        choose(f.party.name, kBilal);
        // ADD A/C opens frmPartyInfo as the active child.
        QTest::mouseClick(f.cmdAddParty, Qt::LeftButton);
        frmPartyInfo& party = m_shell->window.childForm<frmPartyInfo>();
        QCOMPARE(activeForm(), &party);
        // A row inserted directly stands in for the account created on that form. Its name sorts
        // ahead of every other account.
        m_shell->db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                          "VALUES ('10-10-003', 'AAA FIRST', 'X', ?)"),
                           {test::kSessionDate});
        // The QPointer becomes null once the form is deleted. QTRY_VERIFY waits for that, since
        // deletion can happen later in the event loop.
        QPointer<frmPartyInfo> gone = &party;
        party.cmdPartyCancel->click();
        QTRY_VERIFY(!gone);
        // Running the command again brings back the same form object f, which lists the accounts
        // again and loads the first, now the new one.
        m_shell->run(QStringLiteral("mnuPOpeningBalance"));
        QCOMPARE(f.party.name->itemText(0), QStringLiteral("AAA FIRST"));
        QCOMPARE(f.party.name->currentText(), QStringLiteral("AAA FIRST"));
        QCOMPARE(f.party.code->maskedText(), QStringLiteral("10-10-003"));
    }

    void newFrameReplacesTheModifyFrame()
    {
        frmOpeningBalance& f = openModify();
        // An old date is set so the check below shows that the command resets it to today.
        f.mskDate->setMaskedText(QStringLiteral("01/01/2020"));
        m_shell->run(QStringLiteral("mnuPOpeningBalance"));
        // The command reuses the open form rather than creating a second one.
        QCOMPARE(&m_shell->window.childForm<frmOpeningBalance>(), &f);
        QVERIFY(f.panel.outer->isVisible());
        QVERIFY(!f.modifyPanel.outer->isVisible());
        QCOMPARE(f.mskDate->maskedText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(m_shell->focused(), f.party.name);
    }
};

QTEST_MAIN(TestOpeningBalance)
#include "tst_accounts_openingbalance.moc"
