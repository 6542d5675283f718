// The cheque entry form as a user drives it: the proposed number, the check
// chain on SAVE in its order (closing date included), the row SAVE writes and
// how the form is left for the next cheque, the name/code pairs, the Urdu
// search, the care-of choice across activations, ADD A/C and CANCEL.

#include "ChequeFixture.h"

#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/frmMDICorvans.h"
#include "vouchers/ChequesCommands.h"
#include "vouchers/frmPostDatedCheque.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>

using namespace corvans;

namespace {

// Expected message texts, compared exactly against what the fixture records as shown, so any
// change of wording in the form must be repeated here; no bank message is listed because the bank
// rows below expect kPartyNotFound for an unknown bank as well.
const QString kPartyNotFound = QStringLiteral("Party name not found, please enter correct party name");
const QString kDateMissing = QStringLiteral("Date is missing, please enter proper date");
const QString kWrongDate = QStringLiteral("Wrong date, please enter correct date");
// Expected for a receiving date and for a cheque date alike, and both rows use the closing day
// itself, so a date equal to the closing date is refused and not only earlier ones.
const QString kClosed = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
const QString kNoClosingDate = QStringLiteral("Closing date is missing, please specify closing date");
const QString kAmountMissing = QStringLiteral("Amount is missing, please enter proper amount");
const QString kWrongAmount = QStringLiteral("Wrong amount, please enter correct amount");
// The only text expected after a save that succeeds; saveWritesTheRowAndReadiesTheNext also checks
// that it comes as an Information message, while every refusal is Critical.
const QString kSaved = QStringLiteral("Post dated cheque has saved successfully.");

// Fills every box without typing, as a set-up for the checks.
void fill(frmPostDatedCheque& f, const QString& party, const QString& date, const QString& chequeDate,
          const QString& bank, const QString& amount)
{
    // Values go in through setters, not key events, so the outcome rests on what SAVE itself
    // checks; the description is always RENT, which aNumberTakenMeanwhile relies on when it checks
    // that the typed text survives a refusal.
    f.party.name->setCurrentText(party);
    f.mskDate->setMaskedText(date);
    f.mskChequeDate->setMaskedText(chequeDate);
    f.txtDesc->setText(QStringLiteral("RENT"));
    f.txtAmount->setText(amount);
    f.bank.name->setCurrentText(bank);
}

}  // namespace

// Each test function, and each data row of checkChain, gets its own ChequeFixture from init that
// cleanup releases, so stored cheques, added accounts, the closing date and the record of shown
// messages never carry over from one case to the next.
class TestFrmPostDatedCheque : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ChequeFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<test::ChequeFixture>(); }
    void cleanup() { m_fx.reset(); }

    // With an empty table the form proposes 1; after rows 3 and 7 exist it proposes 8, one above
    // the highest number rather than the row count of 2, and the second row counts although its
    // further fields differ.
    void proposesTheNextNumberOfTheWholeTable()
    {
        {
            // The inner block destroys this form before any rows are added, so the later form
            // reads the table afresh when it is constructed.
            frmPostDatedCheque form;
            QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("1"));
            QVERIFY(form.txtVoucherNo->isReadOnly());
            QCOMPARE(form.txtVoucherType->text(), QStringLiteral("PD"));
        }
        m_fx->addCheque(3, QStringLiteral("A"));
        m_fx->addCheque(7, QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("XX"));
        frmPostDatedCheque form;
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("8"));
        // Proposing a number at construction shows no message of any kind.
        QVERIFY(m_fx->shown.shown().isEmpty());
    }

    // Each row holds the inputs, whether a closing date is set, the single expected message (empty
    // means saved) and the objectName that must hold the focus after a refusal.
    void checkChain_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("chequeDate");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("closingDate");
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::addColumn<QString>("focus");    // where the focus ends on a refusal

        const QString party = QStringLiteral("AHMAD TRADERS");
        const QString bank = QStringLiteral("CITY BANK");
        const QString day1 = QStringLiteral("01/08/2024");  // the day after the closing date
        const QString day2 = QStringLiteral("15/09/2024");
        // The first three rows save: the day after closing passes, a cheque dated earlier than the
        // receiving date is accepted, and an amount of 0 is accepted.
        QTest::newRow("all pass, day after closing") << party << day1 << day2 << bank << "1500" << true << "" << "";
        QTest::newRow("cheque dated before receiving")
            << party << "20/08/2024" << "05/08/2024" << bank << "1500" << true << "" << "";
        QTest::newRow("amount zero") << party << day1 << day2 << bank << "0" << true << "" << "";
        // The party is checked first: in "party before dates" the receiving date is blank too, yet
        // only the party message appears and the focus goes to the party name box.
        QTest::newRow("unknown party") << "NOBODY" << day1 << day2 << bank << "1500" << true << kPartyNotFound
                                       << "cmbPartyName";
        QTest::newRow("apostrophe in party") << "O'BRIEN" << day1 << day2 << bank << "1500" << true
                                             << kPartyNotFound << "cmbPartyName";
        QTest::newRow("party before dates") << "NOBODY" << "__/__/____" << day2 << bank << "1500" << true
                                            << kPartyNotFound << "cmbPartyName";
        // A mask with any blank position counts as missing, as the half-typed row shows; a
        // complete but impossible date such as 31/02/2024 gives the wrong-date message instead.
        QTest::newRow("receiving date missing") << party << "__/__/____" << day2 << bank << "1500" << true
                                                << kDateMissing << "mskDate";
        QTest::newRow("receiving date half typed") << party << "12/0_/____" << day2 << bank << "1500" << true
                                                   << kDateMissing << "mskDate";
        QTest::newRow("receiving date wrong") << party << "31/02/2024" << day2 << bank << "1500" << true
                                              << kWrongDate << "mskDate";
        QTest::newRow("receiving date on closing day") << party << "31/07/2024" << day2 << bank << "1500"
                                                       << true << kClosed << "mskDate";
        // With no closing date the focus ends on cmdSave itself, since no box holds a wrong value.
        QTest::newRow("no closing date") << party << day1 << day2 << bank << "1500" << false << kNoClosingDate
                                         << "cmdSave";
        // The cheque date gets the same three messages as the receiving date, with the focus on
        // mskChequeDate; a day of 00 counts as wrong, not as missing.
        QTest::newRow("cheque date missing") << party << day1 << "__/__/____" << bank << "1500" << true
                                             << kDateMissing << "mskChequeDate";
        QTest::newRow("cheque date wrong") << party << day1 << "00/09/2024" << bank << "1500" << true
                                           << kWrongDate << "mskChequeDate";
        QTest::newRow("cheque date on closing day") << party << day1 << "31/07/2024" << bank << "1500" << true
                                                    << kClosed << "mskChequeDate";
        // An unknown bank is reported with the party message; "bank before amount" has an empty
        // amount too and still shows only that message, so the bank is checked before the amount.
        QTest::newRow("unknown bank") << party << day1 << day2 << "NO BANK" << "1500" << true << kPartyNotFound
                                      << "cmbBankName";
        QTest::newRow("bank before amount") << party << day1 << day2 << "NO BANK" << "" << true
                                            << kPartyNotFound << "cmbBankName";
        // An empty amount is missing, while the row with "0" saves, so zero itself is no refusal.
        QTest::newRow("empty amount") << party << day1 << day2 << bank << "" << true << kAmountMissing
                                      << "txtAmount";
        // Refused as the amount box is left for SAVE: it holds no figure.
        QTest::newRow("lone point") << party << day1 << day2 << bank << "." << true
                                    << QStringLiteral("AMOUNT is not a proper figure, please enter a number.")
                                    << "txtAmount";
    }
    // SAVE clicked from the amount box: the focus check and the click
    // together show one message, and a refusal writes nothing.
    void checkChain()
    {
        QFETCH(QString, party);
        QFETCH(QString, date);
        QFETCH(QString, chequeDate);
        QFETCH(QString, bank);
        QFETCH(QString, amount);
        QFETCH(bool, closingDate);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The fixture provides a closing date by default; clearing it is what brings out
        // kNoClosingDate.
        if (!closingDate)
            m_fx->setClosingDate({});
        frmPostDatedCheque form;
        // The form must be shown and active for focus changes and the click to behave as for a
        // user, since focusName reads where the focus ended.
        QVERIFY(test::showActive(&form));
        fill(form, party, date, chequeDate, bank, amount);
        // Starting in the amount box makes the click move the focus to SAVE and run the focus
        // check on the way; the comparisons below require one message in total, not one from the
        // focus check and another from the click.
        form.txtAmount->setFocus();
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);

        if (message.isEmpty()) {
            QCOMPARE(m_fx->shown.texts(), QStringList{kSaved});
            QCOMPARE(m_fx->chequeCount(), 1);
        } else {
            QCOMPARE(m_fx->shown.texts(), QStringList{message});
            // Every refusal in the table is shown as Critical.
            QCOMPARE(m_fx->shown.shown().first().kind, test::ShownMessage::Critical);
            QCOMPARE(test::focusName(), focus);
            // A refusal stores no row at all.
            QCOMPARE(m_fx->chequeCount(), 0);
            // What was typed stays for the user to correct.
            QCOMPARE(form.party.name->currentText(), party);
            QCOMPARE(form.txtAmount->text(), amount);
        }
    }

    // The click checks again: a click after the focus check passed still
    // refuses what changed since, and a second click after a refusal that
    // left the focus on SAVE is checked anew.
    void theClickChecksAgain()
    {
        frmPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        fill(form, QStringLiteral("AHMAD TRADERS"), QStringLiteral("01/08/2024"), QStringLiteral("15/09/2024"),
             QStringLiteral("CITY BANK"), QStringLiteral("10"));
        // Moving the focus to SAVE with valid data and the default closing date runs the focus
        // check, which shows nothing.
        form.cmdSave->setFocus();  // arriving by Tab: the check passes
        QVERIFY(m_fx->shown.shown().isEmpty());
        // Moving the closing date to 31/08/2024 puts the receiving date 01/08/2024 inside closed
        // data; Space clicks the focused button and the click repeats the chain, so kClosed
        // appears and nothing is saved.
        m_fx->setClosingDate(QDate(2024, 8, 31));
        QTest::keyClick(form.cmdSave, Qt::Key_Space);
        QCOMPARE(m_fx->shown.texts(), QStringList{kClosed});
        QCOMPARE(m_fx->chequeCount(), 0);

        m_fx->shown.clear();
        m_fx->setClosingDate({});
        form.txtAmount->setFocus();
        // Clicked from the amount box with no closing date: the refusal leaves the focus on
        // cmdSave.
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNoClosingDate});
        QCOMPARE(test::focusName(), QStringLiteral("cmdSave"));
        m_fx->setClosingDate(test::kClosingDate);
        // The focus is already on SAVE, so this click brings no focus change, yet it still runs
        // the chain and now saves; the record was not cleared, so it holds both messages in order.
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), (QStringList{kNoClosingDate, kSaved}));
        QCOMPARE(m_fx->chequeCount(), 1);
    }

    void saveWritesTheRowAndReadiesTheNext()
    {
        frmPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        // Care-of starts at the first name of its list.
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ASLAM"));  // the first name
        test::typeInto(form.party.name, QStringLiteral("AHMAD TRADERS"));
        // Return in the party name box fills the matching code and moves on; QTRY_COMPARE waits
        // until the focus reaches the code box.
        QTest::keyClick(form.party.name, Qt::Key_Return);
        QTRY_COMPARE(test::focusName(), QStringLiteral("mskPartyCode"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-001"));
        // Digits alone fill the date mask: 01082024 becomes 01/08/2024, stored below as 1 August
        // 2024.
        test::typeInto(form.mskDate, QStringLiteral("01082024"));
        test::typeInto(form.mskChequeDate, QStringLiteral("15092024"));
        // Capitals; no apostrophe, double quote, colon or semicolon.
        test::typeInto(form.txtDesc, QStringLiteral("ahmad's \"rent\": aug;"));
        QCOMPARE(form.txtDesc->text(), QStringLiteral("AHMADS RENT AUG"));
        // The amount box filters keys: 1500 . 5 are kept, the second point is dropped, 0 is kept
        // as a second decimal and x is dropped, giving 1500.50.
        test::typeInto(form.txtAmount, QStringLiteral("1500.5.0x"));
        QCOMPARE(form.txtAmount->text(), QStringLiteral("1500.50"));
        test::typeInto(form.bank.name, QStringLiteral("CITY BANK"));
        form.cmbCareOf->setCurrentText(QStringLiteral("ZAHID"));
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);

        QCOMPARE(m_fx->shown.texts(), QStringList{kSaved});
        QCOMPARE(m_fx->shown.shown().first().kind, test::ShownMessage::Information);
        const auto row = m_fx->cheque(1);
        QVERIFY(row);
        QCOMPARE(row->text("VoucherType"), QStringLiteral("PD"));
        QCOMPARE(row->text("PartyName"), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(row->text("PartyCode"), QStringLiteral("10-10-001"));
        QCOMPARE(row->date("VDate"), QDate(2024, 8, 1));
        QCOMPARE(row->date("ChequeDate"), QDate(2024, 9, 15));
        QCOMPARE(row->text("Description"), QStringLiteral("AHMADS RENT AUG"));
        // The amount is stored as a decimal, so 1500.50 reads back as 1500.5.
        QCOMPARE(row->decimal("Amount").toString(), QStringLiteral("1500.5"));
        QCOMPARE(row->text("BankName"), QStringLiteral("CITY BANK"));
        QCOMPARE(row->text("BankCode"), QStringLiteral("19-20-001"));
        // Status is always POST DATED; UserName and EntryDate come from the user and day the
        // fixture sets up, not from any box on the form.
        QCOMPARE(row->text("Status"), QStringLiteral("POST DATED"));
        QCOMPARE(row->text("CareOf"), QStringLiteral("ZAHID"));
        QCOMPARE(row->text("UserName"), QStringLiteral("ALI"));
        QCOMPARE(row->date("EntryDate"), test::kToday);

        // Ready for the next cheque of the same party.
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("2"));
        QCOMPARE(form.mskDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form.mskChequeDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form.txtDesc->text(), QString());
        QCOMPARE(form.txtAmount->text(), QStringLiteral("0"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(form.bank.name->currentText(), QStringLiteral("CITY BANK"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ZAHID"));
        QCOMPARE(test::focusName(), QStringLiteral("cmbPartyName"));

        // Saved again without touching the amount: an amount of 0.
        m_fx->shown.clear();
        // Only the dates are filled again, so the amount still holds the "0" left after the first
        // save.
        form.mskDate->setMaskedText(QStringLiteral("02/08/2024"));
        form.mskChequeDate->setMaskedText(QStringLiteral("02/10/2024"));
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kSaved});
        QCOMPARE(m_fx->cheque(2)->decimal("Amount"), Decimal(0));
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("3"));
    }

    // Another user saved the proposed number first: the engine's refusal is
    // shown, nothing is overwritten, and the next free number is offered so
    // that SAVE stores what was typed.
    void aNumberTakenMeanwhile()
    {
        frmPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("1"));
        // Row 1 is stored behind the form's back after the form proposed 1.
        m_fx->addCheque(1, QStringLiteral("OTHER USER"));
        fill(form, QStringLiteral("BILAL BROTHERS"), QStringLiteral("01/08/2024"), QStringLiteral("15/09/2024"),
             QStringLiteral("CITY BANK"), QStringLiteral("10"));
        // The save hits the taken number; a single Critical message is shown, and its text comes
        // from the database engine, so it is not compared.
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.shown().size(), 1);
        QCOMPARE(m_fx->shown.shown().first().kind, test::ShownMessage::Critical);
        // The row already stored under number 1 keeps its own description.
        QCOMPARE(m_fx->cheque(1)->text("Description"), QStringLiteral("OTHER USER"));
        // The form moves on to the next free number and keeps what was typed, so the second click
        // below stores it as cheque 2.
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("2"));
        QCOMPARE(form.txtDesc->text(), QStringLiteral("RENT"));

        m_fx->shown.clear();
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kSaved});
        QCOMPARE(m_fx->cheque(2)->text("PartyName"), QStringLiteral("BILAL BROTHERS"));
    }

    // Names hold free text: an apostrophe is looked up and stored as it
    // stands.
    void apostropheInTheNameBoxes()
    {
        // An account whose name holds an apostrophe and an ampersand, to check that lookups take
        // the name as typed.
        m_fx->addAccount(QStringLiteral("10-10-009"), QStringLiteral("D'SOUZA & CO"));
        frmPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        test::typeInto(form.party.name, QStringLiteral("D'SOUZA & CO"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-009"));
        test::typeInto(form.bank.name, QStringLiteral("O'BRIEN"));
        // A bank name matching no account leaves the code mask blank, and the save below is
        // refused with the party message.
        QCOMPARE(form.bank.code->maskedText(), QStringLiteral("__-__-___"));
        form.mskDate->setMaskedText(QStringLiteral("01/08/2024"));
        form.mskChequeDate->setMaskedText(QStringLiteral("01/09/2024"));
        form.txtAmount->setText(QStringLiteral("5"));
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kPartyNotFound});

        m_fx->shown.clear();
        // The same account is picked as bank; BankCode equal to the party's code shows one account
        // may be used for both sides.
        form.bank.name->setCurrentText(QStringLiteral("D'SOUZA & CO"));
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kSaved});
        QCOMPARE(m_fx->cheque(1)->text("PartyName"), QStringLiteral("D'SOUZA & CO"));
        QCOMPARE(m_fx->cheque(1)->text("BankCode"), QStringLiteral("10-10-009"));
    }

    void namesAndCodesKeptInStep()
    {
        frmPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        // Lists: English names, no group headings, no cash in hand.
        QVERIFY(form.party.name->findText(QStringLiteral("AHMAD TRADERS")) >= 0);
        QCOMPARE(form.party.name->findText(QStringLiteral("SELLERS")), -1);
        QCOMPARE(form.bank.name->findText(QStringLiteral("CASH IN HAND")), -1);
        // Both lists are filled with the same set of names, so their counts match.
        QCOMPARE(form.party.name->count(), form.bank.name->count());

        // A typed code shows its account, group headings and cash included.
        test::typeInto(form.party.code, QStringLiteral("10100"));
        // Five digits are only part of a code, so no name is shown yet.
        QCOMPARE(form.party.name->currentText(), QString());  // half a code: name left
        // Two more digits complete 10-10-000, which shows a group heading that the name list
        // leaves out.
        QTest::keyClicks(form.party.code, QStringLiteral("00"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("SELLERS"));
        // A full code reaches cash in hand by code even though the bank list leaves it out.
        test::typeInto(form.bank.code, QStringLiteral("1910001"));
        QCOMPARE(form.bank.name->currentText(), QStringLiteral("CASH IN HAND"));
        form.mskDate->setMaskedText(QStringLiteral("01/08/2024"));
        form.mskChequeDate->setMaskedText(QStringLiteral("01/09/2024"));
        form.txtAmount->setText(QStringLiteral("5"));
        // The check chain accepts a heading and cash in hand chosen by code, with dates and amount
        // valid.
        QVERIFY(form.ValidateChequeEntry());

        // A name that is no account empties the code.
        test::typeInto(form.party.name, QStringLiteral("NOBODY"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("__-__-___"));
        // A code that is no account: the name stays while typing and is
        // emptied when the box is left, which empties the code in turn.
        form.party.name->setCurrentText(QStringLiteral("AHMAD TRADERS"));
        // A code matching no account leaves the name alone while typing.
        test::typeInto(form.party.code, QStringLiteral("9999999"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        // Leaving the code box empties the name, and emptying the name then empties the code.
        form.mskDate->setFocus();
        QCOMPARE(form.party.name->currentText(), QString());
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("__-__-___"));
    }

    void urduSearchAndPick()
    {
        frmPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        // Escape in the bank name box opens the bank search grid with the typed text; it finds
        // exactly one row.
        test::typeInto(form.bank.name, QStringLiteral("سٹی"));
        QTest::keyClick(form.bank.name, Qt::Key_Escape);
        QVERIFY(form.dgBankSearch->isVisible());
        QCOMPARE(form.dgBankSearch->rowCount(), 1);
        // A key press on the grid picks its row and closes it; name and code are filled and the
        // focus moves to the bank code box.
        QTest::keyClick(form.dgBankSearch->view(), Qt::Key_A);
        QVERIFY(!form.dgBankSearch->isVisible());
        QCOMPARE(form.bank.name->currentText(), QStringLiteral("CITY BANK"));
        QCOMPARE(form.bank.code->maskedText(), QStringLiteral("19-20-001"));
        QCOMPARE(test::focusName(), QStringLiteral("mskBankCode"));

        // English text finds nothing: the empty grid changes neither box.
        form.party.name->setCurrentText(QStringLiteral("AHMAD TRADERS"));
        form.party.name->setFocus();
        QTest::keyClick(form.party.name, Qt::Key_Escape);
        QVERIFY(form.dgSearch->isVisible());
        QCOMPARE(form.dgSearch->rowCount(), 0);
        // A double-click on the empty grid closes it without touching either box, and the focus
        // still goes on to the code box.
        QTest::mouseDClick(form.dgSearch->view()->viewport(), Qt::LeftButton);
        QVERIFY(!form.dgSearch->isVisible());
        QCOMPARE(form.party.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(test::focusName(), QStringLiteral("mskPartyCode"));
    }

    // In the main window: the commands, the lists refilled when the form
    // becomes the active child again, the care-of choice kept while the
    // person is still listed, ADD A/C through the menu command, CANCEL.
    void insideTheMainWindow()
    {
        frmMDICorvans window;
        // The cheque commands are registered on the main window; mnuCreateAccount is then replaced
        // with a counter so that ADD A/C can be checked without opening another form.
        registerChequeCommands(window);
        int addAccount = 0;
        window.setCommand(QStringLiteral("mnuCreateAccount"), [&] { ++addAccount; });
        QVERIFY(window.menuAction(QStringLiteral("mnuPostDatedCheque"))->isEnabled());
        QVERIFY(test::showActive(&window));

        window.runCommand(QStringLiteral("mnuPostDatedCheque"));
        auto& form = window.childForm<frmPostDatedCheque>();
        // The QPointer becomes null once the form is deleted, which is how CANCEL is checked
        // below.
        QPointer<frmPostDatedCheque> first(&form);
        QVERIFY(form.isVisible());
        QCOMPARE(window.mdiArea()->activeSubWindow()->widget(), static_cast<QWidget*>(&form));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ASLAM"));
        form.cmbCareOf->setCurrentText(QStringLiteral("ZAHID"));
        form.party.name->setCurrentText(QStringLiteral("BILAL BROTHERS"));

        // ADD A/C runs the create-account menu command exactly once.
        QTest::mouseClick(form.cmdAddParty, Qt::LeftButton);
        QCOMPARE(addAccount, 1);

        // Another child window, a new account meanwhile, then back.
        auto* other = new QWidget;
        // Another child becomes active and an account is added meanwhile, so the lists are stale
        // until the form is activated again.
        window.showChild(other);
        m_fx->addAccount(QStringLiteral("10-10-010"), QStringLiteral("NEW PARTY"));
        // Running the command again reactivates the same form instead of opening a second one, and
        // the refill puts the new account in both lists.
        window.runCommand(QStringLiteral("mnuPostDatedCheque"));
        QCOMPARE(&window.childForm<frmPostDatedCheque>(), &form);
        QVERIFY(form.party.name->findText(QStringLiteral("NEW PARTY")) >= 0);
        QVERIFY(form.bank.name->findText(QStringLiteral("NEW PARTY")) >= 0);
        // Care-of choice, party name and the code shown for it survive the refill.
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ZAHID"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("BILAL BROTHERS"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-002"));

        // The chosen person gone: back to the first name.
        window.showChild(other);
        // The chosen care-of person is deleted and another added; on reactivation the kept choice
        // is gone, so the box falls back to its first entry, here the newly added name, and still
        // holds three entries.
        m_fx->db().exec(QStringLiteral("DELETE FROM tblCareOf WHERE Name = 'ZAHID'"));
        m_fx->addCareOf(QStringLiteral("AAMIR"));
        window.runCommand(QStringLiteral("mnuPostDatedCheque"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("AAMIR"));
        QCOMPARE(form.cmbCareOf->count(), 3);

        // CANCEL unloads: the next command loads a fresh form.
        form.txtDesc->setText(QStringLiteral("TYPED"));
        // A cheque numbered 4 is stored before the fresh form loads, so that form must propose 5.
        m_fx->addCheque(4, QStringLiteral("X"));
        // CANCEL discards the typed description without asking, and QTRY_VERIFY waits until the
        // form is deleted.
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!first);
        window.runCommand(QStringLiteral("mnuPostDatedCheque"));
        auto& fresh = window.childForm<frmPostDatedCheque>();
        QCOMPARE(fresh.txtDesc->text(), QString());
        QCOMPARE(fresh.txtVoucherNo->text(), QStringLiteral("5"));
        // Neither the cancel nor the reload shows any message.
        QVERIFY(m_fx->shown.shown().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFrmPostDatedCheque)
#include "tst_frmpostdatedcheque.moc"
