// PARTY INFO through the main window, typed as a user types: the road of one
// new account, its refusals, the closing-date rule of the account forms,
// LAST CODE, the name search and the care-of list.

#include "AccountsFixture.h"

#include "masterdata/frmCareOf.h"
#include "masterdata/frmPartyInfo.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/UrduKeyboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using namespace corvans;
using test::typeInto;

namespace {
// Closing date given to the shell in init. The form proposes it as the entry date ("30/06/2024" in
// the masked box), and the opening-balance ledger row of a saved account is dated with it.
const QDate kClosing(2024, 6, 30);
}

// init builds a new AccountsShell for each test and cleanup destroys it, so no form, message or
// row carries over from one test to the next. Tests drive the form through its widgets. They read
// user messages from m_shell->shown and check what was written by counting and selecting rows in
// the shell's database.
class TestPartyInfo : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AccountsShell> m_shell;

    // Runs the menu entry a user would pick, then returns the form the main window holds. Running
    // it again while the form is open returns the same form, and careOfListFollowsTheCareOfForm
    // relies on this.
    frmPartyInfo& open()
    {
        m_shell->run(QStringLiteral("mnuCreateAccount"));
        return m_shell->window.childForm<frmPartyInfo>();
    }
    // A complete entry, ready for SAVE.
    void fill(frmPartyInfo& f, const QString& code, const QString& name, const QString& balance)
    {
        // typeInto sends keystrokes, so the mask and key filters apply just as they do for a user.
        // For example "1210003" shows as "12-10-003", and a lower-case name is upper-cased by the
        // English box. The date and side keep the values the form proposed.
        typeInto(f.mskPartyCode, code);
        typeInto(f.partyName.english, name);
        typeInto(f.txtBalance, balance);
    }
    void clickSave(frmPartyInfo& f) { QTest::mouseClick(f.cmdPartySave, Qt::LeftButton); }
    // ledgerRows and accountRows are counted before and after a refused SAVE to show that nothing
    // was written.
    long long ledgerRows() { return m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")); }
    long long accountRows() { return m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")); }

private slots:
    void init()
    {
        // The closing date and both care-of persons are put in place before show(), so the form's
        // first load reads them.
        m_shell = std::make_unique<test::AccountsShell>();
        m_shell->setClosingDate(kClosing);
        m_shell->addCareOf(QStringLiteral("RASHID"));
        m_shell->addCareOf(QStringLiteral("ALI"));
        // show() reports failure by returning false, and that stops the test here before any form
        // is opened.
        QVERIFY(m_shell->show());
    }
    void cleanup() { m_shell.reset(); }

    void loadProposesTheClosingDateAndFillsTheLists()
    {
        frmPartyInfo& f = open();
        // The menu entry that opens the form stays enabled once the form is open.
        QVERIFY(m_shell->window.menuAction(QStringLiteral("mnuCreateAccount"))->isEnabled());
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("30/06/2024"));
        // With no side chosen yet, the side box starts on "DR".
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("DR"));
        QCOMPARE(f.cmbCareOf->count(), 2);
        // Both care-of persons added in init are listed, and "ALI" is the current one on load.
        QCOMPARE(f.cmbCareOf->currentText(), QStringLiteral("ALI"));
        // The code mask has groups of 2, 2 and 3 characters. An untouched mask shows only '_'
        // prompts.
        QCOMPARE(f.mskPartyCode->maskedText(), QStringLiteral("__-__-___"));
        QCOMPARE(f.mskSaleTaxNo->maskedText(), QStringLiteral("__-__-____-___-__"));
        QVERIFY(f.txtLastCode->text().isEmpty());
        // The name-search grid starts empty. It fills only as a name is typed, or with every
        // account after a save.
        QCOMPARE(f.dgPartyInfo->rowCount(), 0);
    }

    void noClosingDateLeavesTheDateEmpty()
    {
        // An invalid QDate means no closing date. It is set before open() so that the load sees it
        // and leaves the date mask with nothing but prompts.
        m_shell->setClosingDate(QDate());
        frmPartyInfo& f = open();
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("__/__/____"));
    }

    // The road: every field typed, SAVE clicked, three rows written, the
    // form ready for the next account with its defaults kept.
    void fullSave()
    {
        frmPartyInfo& f = open();
        typeInto(f.mskPartyCode, QStringLiteral("1210003"));
        // All seven digits fill the mask. Typing the code also refreshes LAST CODE to the highest
        // code in sub-group 12-10.
        QCOMPARE(f.mskPartyCode->maskedText(), QStringLiteral("12-10-003"));
        QCOMPARE(f.txtLastCode->text(), QStringLiteral("12-10-001"));
        typeInto(f.partyName.english, QStringLiteral("new party "));
        // The English name box upper-cases each key and keeps the trailing space. The space is
        // trimmed only when tblPartyInfo is written.
        QCOMPARE(f.partyName.english->text(), QStringLiteral("NEW PARTY "));
        typeInto(f.partyName.urdu, QStringLiteral("ab"));
        // The Urdu box maps each Latin key through UrduCharForKey, so "ab" becomes two Urdu
        // characters.
        QCOMPARE(f.partyName.urdu->text(), UrduCharForKey('a') + UrduCharForKey('b'));
        typeInto(f.partyAddress.english, QStringLiteral(" main road"));
        typeInto(f.partyAddress.urdu, QStringLiteral("m"));
        typeInto(f.txtCity, QStringLiteral("multan "));
        typeInto(f.txtPartyPhone, QStringLiteral("Tel 061"));
        typeInto(f.txtPartyFax, QStringLiteral("061-4x5, 6"));
        // The fax box drops the letter 'x' but keeps digits, '-', ',' and spaces, so "061-4x5, 6"
        // reads "061-45, 6".
        QCOMPARE(f.txtPartyFax->text(), QStringLiteral("061-45, 6"));
        // Only the first two groups of the sale-tax mask (2-2-4-3-2) are filled. The rest is
        // stored with its prompts, "12-34-____-___-__".
        typeInto(f.mskSaleTaxNo, QStringLiteral("1234"));
        typeInto(f.txtPartyEmail, QStringLiteral("Ali@Mail.com"));
        typeInto(f.txtBalance, QStringLiteral("2500.50"));
        f.cmbDBCR->setCurrentText(QStringLiteral("DR"));
        f.cmbCareOf->setCurrentText(QStringLiteral("RASHID"));
        clickSave(f);

        // Exactly one message is shown, and it is informational.
        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("Party Info. has added successfully")});
        QCOMPARE(m_shell->shown.shown().first().kind, test::ShownMessage::Information);
        const auto info = m_shell->db().selectOne(
            QStringLiteral("SELECT * FROM tblPartyInfo WHERE PartyCode = '12-10-003'"));
        QVERIFY(info);
        // tblPartyInfo holds the name trimmed ("NEW PARTY") and the address trimmed and
        // upper-cased ("MAIN ROAD"). The city keeps its trailing space. Phone and email keep their
        // letter case.
        QCOMPARE(info->text("PartyName"), QStringLiteral("NEW PARTY"));
        QCOMPARE(info->text("PartyNameUrdu"), UrduCharForKey('a') + UrduCharForKey('b'));
        QCOMPARE(info->text("PartyAddress"), QStringLiteral("MAIN ROAD"));
        QCOMPARE(info->text("City"), QStringLiteral("MULTAN "));
        QCOMPARE(info->text("PartyPhone"), QStringLiteral("Tel 061"));
        QCOMPARE(info->text("PartyFax"), QStringLiteral("061-45, 6"));
        QCOMPARE(info->text("SaleTaxNo"), QStringLiteral("12-34-____-___-__"));
        QCOMPARE(info->text("PartyEmail"), QStringLiteral("Ali@Mail.com"));
        QCOMPARE(info->text("CareOf"), QStringLiteral("RASHID"));
        // UserName and EntryDate come from the session, not from the form's date box.
        QCOMPARE(info->text("UserName"), test::kClerk);
        QCOMPARE(info->date("EntryDate"), test::kSessionDate);
        // A save also puts one row for the new code in the debit/credit list.
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR WHERE PartyCode = '12-10-003'")), 1);
        const auto row = m_shell->db().selectOne(
            QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = '12-10-003'"));
        QVERIFY(row);
        // The opening balance becomes a "JV" ledger row numbered 0, dated with the date box (the
        // closing date here). Unlike tblPartyInfo, its PartyName keeps the typed trailing space.
        QCOMPARE(row->text("VoucherType"), QStringLiteral("JV"));
        QCOMPARE(row->integer("VoucherNo"), 0);
        QCOMPARE(row->date("VDate"), kClosing);
        QCOMPARE(row->text("PartyName"), QStringLiteral("NEW PARTY "));
        // Decimal text drops trailing zeros, so "2500.50" reads "2500.5". PartyBalance is PartyDR
        // minus PartyCR: 2500.5 - 0 = 2500.5.
        QCOMPARE(row->decimal("PartyDR").toString(), QStringLiteral("2500.5"));
        QCOMPARE(row->decimal("PartyCR").toString(), QStringLiteral("0"));
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("2500.5"));
        QCOMPARE(row->text("PartyDesc"), QStringLiteral("OPENING BALANCE"));
        // On the debit side the ledger row carries the chosen care-of person.
        QCOMPARE(row->text("CareOf"), QStringLiteral("RASHID"));

        // Ready for the next account.
        for (QLineEdit* emptied : {f.partyName.english, f.partyAddress.english, f.txtPartyPhone, f.txtPartyFax,
                                   f.txtPartyEmail, f.txtBalance})
            QVERIFY2(emptied->text().isEmpty(), qPrintable(emptied->objectName()));
        // After the save, both masks are cleared to prompts. The Urdu name and address, the city,
        // the date, the care-of choice and the side stay for the next account.
        QCOMPARE(f.mskPartyCode->maskedText(), QStringLiteral("__-__-___"));
        QCOMPARE(f.mskSaleTaxNo->maskedText(), QStringLiteral("__-__-____-___-__"));
        QCOMPARE(f.partyName.urdu->text(), UrduCharForKey('a') + UrduCharForKey('b'));
        QVERIFY(!f.partyAddress.urdu->text().isEmpty());
        QCOMPARE(f.txtCity->text(), QStringLiteral("MULTAN "));
        QCOMPARE(f.mskDate->maskedText(), QStringLiteral("30/06/2024"));
        QCOMPARE(f.cmbCareOf->currentText(), QStringLiteral("RASHID"));
        // Focus returns to the code box so the next account can be typed at once.
        QCOMPARE(m_shell->focused(), f.mskPartyCode);
        // The code mask is empty again, and every prompt matches any character, so LAST CODE now
        // covers every account in the table.
        QCOMPARE(f.txtLastCode->text(), QStringLiteral("22-10-002"));  // the largest of all
        // After a save the grid lists every account, one row for each row of tblPartyInfo.
        QCOMPARE(f.dgPartyInfo->rowCount(), int(accountRows()));
    }

    // A credit entry puts the amount in PartyCR with a balance of 0 - 500 = -500. The ledger row's
    // CareOf is empty text, while tblPartyInfo still takes the combo's current person, ALI.
    void creditSideHasNoCareOfOnTheLedgerRow()
    {
        frmPartyInfo& f = open();
        fill(f, QStringLiteral("1210003"), QStringLiteral("CREDITOR"), QStringLiteral("500"));
        f.cmbDBCR->setCurrentText(QStringLiteral("CR"));
        clickSave(f);
        QCOMPARE(m_shell->shown.last(), QStringLiteral("Party Info. has added successfully"));
        const auto row = m_shell->db().selectOne(
            QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = '12-10-003'"));
        QCOMPARE(row->decimal("PartyCR").toString(), QStringLiteral("500"));
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("-500"));
        QCOMPARE(row->text("CareOf"), QString());
        QCOMPARE(m_shell->db().scalar(QStringLiteral("SELECT CareOf FROM tblPartyInfo WHERE PartyCode = '12-10-003'"))
                     .toString(),
                 QStringLiteral("ALI"));
        QCOMPARE(f.cmbDBCR->currentText(), QStringLiteral("CR"));  // kept for the next account
    }

    // Each row breaks one rule and names the single critical message expected and the widget that
    // should get the focus. "code half typed" leaves the last serial prompt unfilled. "lone point"
    // passes the key filter, which allows one point, but is not a number. "code exists" and "bilal
    // brothers" are already in the fixture. The spaced " cash in hand " is still caught, because
    // the name is trimmed before the duplicate look-up.
    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("code half typed") << "121000" << "X" << "1" << "Party Code is missing, Enter proper party code"
                                         << "mskPartyCode";
        QTest::newRow("name of spaces") << "1210003" << "   " << "1"
                                        << "Party name is missing, Blank name is not acceptable" << "txtPartyName";
        QTest::newRow("no balance") << "1210003" << "X" << "" << "Balance is missing, please enter balance amount"
                                    << "txtBalance";
        // Refused as the balance box is left for SAVE: it holds no figure.
        QTest::newRow("lone point") << "1210003" << "X" << "." << "BALANCE is not a proper figure, please enter a number."
                                    << "txtBalance";
        QTest::newRow("code exists") << "1010001" << "X" << "1" << "Party Code already exist, Duplication is not allowed"
                                     << "mskPartyCode";
        QTest::newRow("name exists") << "1210003" << "bilal brothers" << "1"
                                     << "Party Name already exist, Duplication is not allowed" << "txtPartyName";
        QTest::newRow("name exists, typed with spaces") << "1210003" << " cash in hand " << "1"
                                                        << "Party Name already exist, Duplication is not allowed"
                                                        << "txtPartyName";
    }
    // For every refusal: one critical message, the focus on the faulty field, no row added to
    // tblPartyInfo or tblPartyBalance, and the name box still holding the upper-cased text as
    // typed.
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, balance);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmPartyInfo& f = open();
        const long long accounts = accountRows(), ledger = ledgerRows();
        fill(f, code, name, balance);
        clickSave(f);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->shown.shown().first().kind, test::ShownMessage::Critical);
        QCOMPARE(m_shell->focused()->objectName(), focus);
        QCOMPARE(accountRows(), accounts);
        QCOMPARE(ledgerRows(), ledger);
        // toUpper keeps the spaces, so " cash in hand " is expected as " CASH IN HAND ". The box
        // is not trimmed on a refusal.
        QCOMPARE(f.partyName.english->text(), name.toUpper());  // what was typed stays
    }

    // The account forms refuse only dates before the closing date.
    void closingDateRule_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("hasClosingDate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // "29062024" fills the date mask as 29/06/2024, one day before the 30/06/2024 closing
        // date, so it is refused and the focus goes to the date.
        QTest::newRow("day before") << "29062024" << true
                                    << "Sorry, you enter wrong date because data has closed at this date" << "mskDate";
        QTest::newRow("closing day") << "30062024" << true << "Party Info. has added successfully" << "mskPartyCode";
        // Without a closing date, any typed date is refused with the missing-date message, and the
        // focus stays on SAVE.
        QTest::newRow("no closing date") << "01072024" << false
                                         << "Closing date is missing, please specify closing date" << "cmdPartySave";
    }
    void closingDateRule()
    {
        QFETCH(QString, date);
        QFETCH(bool, hasClosingDate);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The closing date is cleared before open() so that the form loads without one.
        if (!hasClosingDate)
            m_shell->setClosingDate(QDate());
        frmPartyInfo& f = open();
        fill(f, QStringLiteral("1210003"), QStringLiteral("DATED"), QStringLiteral("9"));
        typeInto(f.mskDate, date);
        clickSave(f);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->focused()->objectName(), focus);
        // Only the success message starts with "Party Info.", so the message tells whether one row
        // for 12-10-003 is expected.
        const bool saved = message.startsWith(QStringLiteral("Party Info."));
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode = '12-10-003'")),
                 saved ? 1 : 0);
    }

    // SAVE checks the date when it gets the focus; the click that gave it
    // the focus checks again but the user reads one message.
    void badDateIsRefusedOnce_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        // "3006" leaves the year prompts unfilled, so the date is incomplete rather than wrong. 31
        // April does not exist. 1900 is divisible by 100 but not by 400, so it has no 29 February.
        QTest::newRow("incomplete") << "3006" << "Date is missing, please enter proper date";
        QTest::newRow("no such day") << "31042024" << "Wrong date, please enter correct date";
        QTest::newRow("29 February of 1900") << "29021900" << "Wrong date, please enter correct date";
    }
    // The refusal is triggered three ways: a click (which gives SAVE the focus and then clicks), a
    // tab onto SAVE, and a second click. Each time shown must hold exactly one message, the focus
    // goes back to the date box, and no account is written.
    void badDateIsRefusedOnce()
    {
        QFETCH(QString, date);
        QFETCH(QString, message);
        frmPartyInfo& f = open();
        fill(f, QStringLiteral("1210003"), QStringLiteral("DATED"), QStringLiteral("9"));
        typeInto(f.mskDate, date);
        clickSave(f);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->focused(), f.mskDate);
        // Tab onto SAVE refuses again; so does the next click, once.
        m_shell->shown.clear();
        // TabFocusReason makes the focus arrive as if by Tab, which sets off SAVE's date check
        // without a click.
        f.cmdPartySave->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->focused(), f.mskDate);
        m_shell->shown.clear();
        clickSave(f);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode = '12-10-003'")), 0);
    }

    // The click checks the date again: a date changed after SAVE took the
    // focus is still refused, with one message.
    void clickChecksTheDateAgain()
    {
        // The proposed 30/06/2024 is valid, so taking the focus shows nothing. The date is then
        // changed while SAVE keeps the focus, and only the click's own check can catch it.
        frmPartyInfo& f = open();
        fill(f, QStringLiteral("1210003"), QStringLiteral("DATED"), QStringLiteral("9"));
        f.cmdPartySave->setFocus(Qt::TabFocusReason);
        QVERIFY(m_shell->shown.shown().isEmpty());
        // setMaskedText changes the date without moving the focus away from SAVE.
        f.mskDate->setMaskedText(QStringLiteral("31/04/2024"));
        // Space presses the focused button, which is the same as a click.
        QTest::keyClick(f.cmdPartySave, Qt::Key_Space);
        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("Wrong date, please enter correct date")});
        QCOMPARE(m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode = '12-10-003'")), 0);
    }

    // The prompt '_' of a half-typed code matches any character, so LAST
    // CODE follows the group and sub-group typed so far; the serial never
    // narrows it, and a prefix no code has leaves the last answer shown.
    void lastCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lastCode");
        // Worked examples, with the extra 12-35-004 account present. "1" gives the pattern
        // 1_-__-___, and the highest match is 19-20-001. "123" gives 12-3_-___, which matches only
        // 12-35-004. For "127", the keystrokes 1 and 12 show 12-35-004, then 12-7_ matches
        // nothing, so that answer stays. "7" matches nothing from its first key, so the box stays
        // empty.
        QTest::newRow("first digit") << "1" << "19-20-001";
        QTest::newRow("group") << "12" << "12-35-004";
        QTest::newRow("half a sub-group") << "123" << "12-35-004";
        QTest::newRow("sub-group") << "1210" << "12-10-001";
        QTest::newRow("serial does not narrow") << "1210999" << "12-10-001";
        QTest::newRow("no such group keeps the last") << "127" << "12-35-004";
        QTest::newRow("nothing matches at all") << "7" << "";
    }
    void lastCode()
    {
        QFETCH(QString, typed);
        // The extra account is inserted before open(), so the LAST CODE look-up sees it. A fresh
        // shell for the next test drops it again.
        m_shell->db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                          "VALUES ('12-35-004', 'FOURTH', 'X', ?)"),
                           {test::kSessionDate});
        frmPartyInfo& f = open();
        typeInto(f.mskPartyCode, typed);
        QTEST(f.txtLastCode->text(), "lastCode");
        // LAST CODE never raises a message, even when nothing matches.
        QVERIFY(m_shell->shown.shown().isEmpty());
    }

    // Each key typed into the name box filters the grid on the upper-cased text so far. "B"
    // matches several accounts, "BILAL" matches only 10-10-002, and "BILALX" matches none.
    void nameSearchNarrowsAsTheNameIsTyped()
    {
        frmPartyInfo& f = open();
        typeInto(f.partyName.english, QStringLiteral("b"));
        const int withB = f.dgPartyInfo->rowCount();
        QVERIFY(withB > 1);
        // keyClicks appends to the text already typed, so the box now holds "BILAL".
        QTest::keyClicks(f.partyName.english, QStringLiteral("ilal"));
        QCOMPARE(f.dgPartyInfo->rowCount(), 1);
        QCOMPARE(f.dgPartyInfo->cellText(0, QStringLiteral("PARTY CODE")), QStringLiteral("10-10-002"));
        QCOMPARE(f.dgPartyInfo->cellText(0, QStringLiteral("PARTY NAME")), QStringLiteral("BILAL BROTHERS"));
        QTest::keyClicks(f.partyName.english, QStringLiteral("x"));
        QCOMPARE(f.dgPartyInfo->rowCount(), 0);
    }

    // Text pasted into the boxes reaches the database as it stands; an
    // apostrophe breaks nothing.
    void apostropheInEveryTextField()
    {
        // The care-of person is added before open(), so the combo lists it on load.
        m_shell->addCareOf(QStringLiteral("'D'SOUZA"));
        frmPartyInfo& f = open();
        // setMaskedText and setText skip the key filters, which would otherwise drop the quotes.
        // This stands for pasted text.
        f.mskPartyCode->setMaskedText(QStringLiteral("12-10-003"));
        for (QLineEdit* box : {f.partyName.english, f.partyName.urdu, f.partyAddress.english, f.partyAddress.urdu, f.txtCity,
                               f.txtPartyPhone, f.txtPartyFax, f.txtPartyEmail})
            box->setText(box->objectName() + QStringLiteral("'s"));
        // Only the balance is set, so the side stays on the proposed "DR" and the ledger row
        // carries the care-of person.
        f.txtBalance->setText(QStringLiteral("1"));
        f.cmbCareOf->setCurrentText(QStringLiteral("'D'SOUZA"));
        clickSave(f);
        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("Party Info. has added successfully")});
        const auto info = m_shell->db().selectOne(
            QStringLiteral("SELECT * FROM tblPartyInfo WHERE PartyCode = '12-10-003'"));
        // The stored name is the widget's object name plus "'s". Text set directly is not
        // upper-cased, so "txtPartyName's" stays in lower case.
        QCOMPARE(info->text("PartyName"), QStringLiteral("txtPartyName's"));
        QCOMPARE(info->text("PartyNameUrdu"), QStringLiteral("utPartyName's"));
        QCOMPARE(info->text("PartyAddress"), QStringLiteral("txtPartyAddress's"));
        QCOMPARE(info->text("PartyAddressUrdu"), QStringLiteral("utPartyAddress's"));
        QCOMPARE(info->text("City"), QStringLiteral("txtCity's"));
        QCOMPARE(info->text("PartyPhone"), QStringLiteral("txtPartyPhone's"));
        QCOMPARE(info->text("PartyFax"), QStringLiteral("txtPartyFax's"));
        QCOMPARE(info->text("PartyEmail"), QStringLiteral("txtPartyEmail's"));
        QCOMPARE(info->text("CareOf"), QStringLiteral("'D'SOUZA"));
        // The apostrophes also reach the ledger row's CareOf unchanged.
        QCOMPARE(m_shell->db().scalar(QStringLiteral("SELECT CareOf FROM tblPartyBalance WHERE PartyCode = '12-10-003'"))
                     .toString(),
                 QStringLiteral("'D'SOUZA"));
    }

    void keysOfTheFields()
    {
        // Each step feeds keys through one field's filter or focus handling and checks the result.
        frmPartyInfo& f = open();
        // Quotes, colons and semicolons are refused in English text.
        typeInto(f.partyName.english, QStringLiteral("a'b\"c:d;e"));
        // Letters are upper-cased and the five forbidden marks are dropped, leaving "ABCDE".
        QCOMPARE(f.partyName.english->text(), QStringLiteral("ABCDE"));
        // Amounts: digits and one point.
        typeInto(f.txtBalance, QStringLiteral("1a2.3.4"));
        // 'a' is dropped and the second point is dropped, so "1a2.3.4" becomes "12.34".
        QCOMPARE(f.txtBalance->text(), QStringLiteral("12.34"));
        // Shift in the side box steps back to the amount; in the care-of
        // box back to the side box.
        f.cmbDBCR->setFocus(Qt::TabFocusReason);
        // A bare Shift press moves the focus back from the side box to the amount. In the care-of
        // box it moves back to the side box.
        QTest::keyClick(f.cmbDBCR, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(m_shell->focused(), f.txtBalance);
        f.cmbCareOf->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.cmbCareOf, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(m_shell->focused(), f.cmbDBCR);
        // Enter moves on from a masked box.
        f.mskPartyCode->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.mskPartyCode, Qt::Key_Return);
        // QTRY_COMPARE polls, so a focus move that arrives only after the event loop runs is still
        // seen.
        QTRY_COMPARE(m_shell->focused(), f.partyName.english);
        // A key on SAVE moves on as Tab does, without saving.
        f.cmdPartySave->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.cmdPartySave, Qt::Key_Return);
        // Return on SAVE moves on to CANCEL. There is no save and no message.
        QTRY_COMPARE(m_shell->focused(), f.cmdPartyCancel);
        QVERIFY(m_shell->shown.shown().isEmpty());
    }

    // The care-of list is refilled whenever the form comes back to the front.
    void careOfListFollowsTheCareOfForm()
    {
        // A choice and a typed name are made, the care-of form is used to add a third person, and
        // then the party form is brought back through its menu entry.
        frmPartyInfo& f = open();
        f.cmbCareOf->setCurrentText(QStringLiteral("RASHID"));
        typeInto(f.partyName.english, QStringLiteral("KEPT"));
        m_shell->run(QStringLiteral("mnuEnterCareofPerson"));
        m_shell->addCareOf(QStringLiteral("AAMIR"));
        m_shell->run(QStringLiteral("mnuCreateAccount"));
        // The same form object comes back, so it is refilled rather than reloaded.
        QCOMPARE(&m_shell->window.childForm<frmPartyInfo>(), &f);
        QCOMPARE(f.cmbCareOf->count(), 3);
        // After the refill, the list holds three names and "AAMIR" is current, not the "RASHID"
        // picked earlier. The typed name survives.
        QCOMPARE(f.cmbCareOf->currentText(), QStringLiteral("AAMIR"));
        QCOMPARE(f.partyName.english->text(), QStringLiteral("KEPT"));
    }

    void cancelUnloadsTheForm()
    {
        // QPointer becomes null once the form is destroyed, which shows that CANCEL unloads it.
        QPointer<frmPartyInfo> f = &open();
        typeInto(f->partyName.english, QStringLiteral("LOST"));
        f->cmdPartyCancel->click();
        // QTRY_VERIFY waits for the destruction to happen.
        QTRY_VERIFY(!f);
        // Asking the window for the form again gives one with an empty name, so nothing typed
        // before CANCEL is kept.
        QVERIFY(m_shell->window.childForm<frmPartyInfo>().partyName.english->text().isEmpty());
    }
};

// QTEST_MAIN creates the application object, which the widgets need.
QTEST_MAIN(TestPartyInfo)
#include "tst_accounts_partyinfo.moc"
