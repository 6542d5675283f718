// CARE OF and DEBIT/CREDIT ACCOUNT through the main window.

#include "AccountsFixture.h"

#include "masterdata/frmCareOf.h"
#include "masterdata/frmDBCRAccount.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"

#include <QLineEdit>

using namespace corvans;
using test::typeInto;

// Each test gets a fresh shell from init and loses it in cleanup, so a case starts with one
// care-of row, RASHID, and an empty DBCR list unless it inserts rows itself.
class TestCareOfAndDbcr : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AccountsShell> m_shell;

    // The menu command runs and events settle first, so childForm is asked only once the form has
    // become the active child window.
    frmCareOf& openCareOf()
    {
        m_shell->run(QStringLiteral("mnuEnterCareofPerson"));
        return m_shell->window.childForm<frmCareOf>();
    }
    frmDBCRAccount& openList()
    {
        m_shell->run(QStringLiteral("mnuDebitCreditAccount"));
        return m_shell->window.childForm<frmDBCRAccount>();
    }
    long long careOfRows() { return m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblCareOf")); }
    // Duplicate rows count separately, so a code inserted twice reads as 2 here.
    long long listed(const QString& code)
    {
        return m_shell->count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR WHERE PartyCode = ?"), {code});
    }

private slots:
    // Seeding RASHID gives every case one existing name; show must succeed because several checks
    // compare against QApplication::focusWidget.
    void init()
    {
        m_shell = std::make_unique<test::AccountsShell>();
        m_shell->addCareOf(QStringLiteral("RASHID"));
        QVERIFY(m_shell->show());
    }
    // Destroying the shell clears DbConnection in its destructor before the next init sets it
    // again.
    void cleanup() { m_shell.reset(); }

    void careOfSave()
    {
        frmCareOf& f = openCareOf();
        QCOMPARE(f.dgCareOf->rowCount(), 0);  // nothing read on load
        // The leading space and lower case are deliberate: the row found below is named ALI,
        // trimmed and upper-cased, while the designation keeps its trailing space as MUNSHI.
        typeInto(f.txtName, QStringLiteral(" ali"));
        typeInto(f.txtDesignation, QStringLiteral("munshi "));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("Care of person has created successfully")});
        const auto row = m_shell->db().selectOne(QStringLiteral("SELECT * FROM tblCareOf WHERE Name = 'ALI'"));
        QVERIFY(row);  // stored trimmed
        QCOMPARE(row->text("Designation"), QStringLiteral("MUNSHI "));
        QCOMPARE(row->text("UserName"), test::kClerk);
        QVERIFY(f.txtName->text().isEmpty());
        QVERIFY(f.txtDesignation->text().isEmpty());
        QCOMPARE(m_shell->focused(), f.txtName);
        // A successful save fills the grid with every row, ALI ahead of the seeded RASHID, though
        // it was empty on load.
        QCOMPARE(f.dgCareOf->rowCount(), 2);
        QCOMPARE(f.dgCareOf->cellText(0, QStringLiteral("NAME")), QStringLiteral("ALI"));
        QCOMPARE(f.dgCareOf->cellText(1, QStringLiteral("NAME")), QStringLiteral("RASHID"));
        // The same name with a space before it is the same person now.
        typeInto(f.txtName, QStringLiteral("ali "));
        // With ALI stored, "ali " trims to the same name, so this second save must be refused.
        typeInto(f.txtDesignation, QStringLiteral("X"));
        // Clearing the recorded boxes leaves only the refusal to compare.
        m_shell->shown.clear();
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("User already created, please choose another one")});
        QCOMPARE(careOfRows(), 2);
    }

    // Focus is named by object name; the first row leaves the designation empty yet gets the
    // duplicate message, so the name checks run before the designation check.
    void careOfRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name exists, checked first") << "rashid" << "" << "User already created, please choose another one"
                                                    << "txtName";
        QTest::newRow("name of spaces") << "   " << "X" << "Name is missing, please enter name" << "txtName";
        QTest::newRow("designation of spaces") << "ALI" << "  " << "Designation is missing, please enter designation"
                                               << "txtDesignation";
    }
    void careOfRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, designation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmCareOf& f = openCareOf();
        typeInto(f.txtName, name);
        typeInto(f.txtDesignation, designation);
        // Tab onto SAVE: one message, the focus back in the field.
        f.cmdSave->setFocus(Qt::TabFocusReason);
        // Only moving the focus onto SAVE was needed for the message to appear; no click has
        // happened yet.
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(m_shell->focused()->objectName(), focus);
        // A mouse click: the check runs at the focus, the click adds nothing.
        m_shell->shown.clear();
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        // One row means neither the tab nor the click stored anything beyond the seeded RASHID.
        QCOMPARE(careOfRows(), 1);
    }

    // With KHALID, RASHID and ZAHID stored, "H" matches all three, and "HID" matches only RASHID
    // and ZAHID, so the grid filters on the text anywhere in the name.
    void careOfGridNarrows()
    {
        m_shell->addCareOf(QStringLiteral("KHALID"));
        m_shell->addCareOf(QStringLiteral("ZAHID"));
        frmCareOf& f = openCareOf();
        typeInto(f.txtName, QStringLiteral("h"));
        QCOMPARE(f.dgCareOf->rowCount(), 3);
        QTest::keyClicks(f.txtName, QStringLiteral("id"));
        QCOMPARE(f.dgCareOf->rowCount(), 2);
        QCOMPARE(f.dgCareOf->cellText(0, QStringLiteral("NAME")), QStringLiteral("RASHID"));
        QCOMPARE(f.dgCareOf->cellText(1, QStringLiteral("NAME")), QStringLiteral("ZAHID"));
        // Quotes are refused by the key filter, pasted ones are looked up
        // as they stand.
        QTest::keyClicks(f.txtName, QStringLiteral("'"));
        // The typed letters show up upper-cased as HID, and the quote key left no trace.
        QCOMPARE(f.txtName->text(), QStringLiteral("HID"));
        // setText gets past the key filter; no rows and no message box show that a quoted lookup
        // neither fails nor matches.
        f.txtName->setText(QStringLiteral("D'S"));
        QCOMPARE(f.dgCareOf->rowCount(), 0);
        QVERIFY(m_shell->shown.shown().isEmpty());
    }

    void careOfApostrophe()
    {
        frmCareOf& f = openCareOf();
        // setText puts quotes in both fields without the key filter; the save reports success and
        // the designation reads back with its quote through a bound parameter.
        f.txtName->setText(QStringLiteral("D'SOUZA"));
        f.txtDesignation->setText(QStringLiteral("SAHIB'S"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{QStringLiteral("Care of person has created successfully")});
        QCOMPARE(m_shell->db().scalar(QStringLiteral("SELECT Designation FROM tblCareOf WHERE Name = ?"),
                                      {QStringLiteral("D'SOUZA")}).toString(),
                 QStringLiteral("SAHIB'S"));
    }

    void debitCreditList_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("before");  // rows of 12-10-005 before
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("boxAfter");
        // A cleared mask box reads as its placeholders, so "empty" here is the box after a
        // successful add or delete, and after deleting an unlisted code.
        const QString empty = QStringLiteral("__-__-___");
        QTest::newRow("add new code") << "add" << "1210005" << 0
                                      << "Account code has added in debited/credited list successfully" << 1 << empty;
        QTest::newRow("add listed code") << "add" << "1210005" << 1
                                         << "Account Code already exist, Duplication is not allowed" << 1
                                         << "12-10-005";
        // Five typed digits fill 12-10-0__, which counts as a missing code; the box keeps its text
        // and nothing is added.
        QTest::newRow("add half typed") << "add" << "12100" << 0 << "Party Code is missing, Enter proper party code"
                                        << 0 << "12-10-0__";
        // Two listed copies both go in one delete, since the after count is 0.
        QTest::newRow("delete twice listed") << "delete" << "1210005" << 2 << "Account Code has deleted successfully"
                                             << 0 << empty;
        QTest::newRow("delete not listed") << "delete" << "1210005" << 0
                                           << "Account code has not yet added in debit/credit list" << 0 << empty;
        QTest::newRow("delete half typed") << "delete" << "1" << 1 << "Party Code is missing, Enter proper party code"
                                           << 1 << "1_-__-___";
    }
    void debitCreditList()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(int, before);
        QFETCH(QString, message);
        QFETCH(int, after);
        QFETCH(QString, boxAfter);
        const QString code = QStringLiteral("12-10-005");  // of no account
        // Rows go in before the form opens, so the form meets the list as seeded.
        for (int i = 0; i < before; ++i)
            m_shell->db().exec(QStringLiteral("INSERT INTO tblDBCR (PartyCode) VALUES (?)"), {code});
        frmDBCRAccount& f = openList();
        typeInto(f.mskPartyCode, typed);
        QTest::mouseClick(button == QLatin1String("add") ? f.cmdDBCRAccountAdd : f.cmdDBCRDelete, Qt::LeftButton);
        QCOMPARE(m_shell->shown.texts(), QStringList{message});
        QCOMPARE(listed(code), after);
        // maskedText includes the placeholders, so a half typed code such as "1" reads 1_-__-___.
        QCOMPARE(f.mskPartyCode->maskedText(), boxAfter);
        // Every outcome, success or refusal, leaves the focus back in the code box.
        QCOMPARE(m_shell->focused(), f.mskPartyCode);
    }

    void debitCreditListTakesGroupHeadings()
    {
        frmDBCRAccount& f = openList();
        // Typing 1,2,a,1,0,0,0,0 drops the letter and fills 12-10-000, a code with a zero final
        // part.
        typeInto(f.mskPartyCode, QStringLiteral("12a10000"));  // the letter is refused
        QCOMPARE(f.mskPartyCode->maskedText(), QStringLiteral("12-10-000"));
        QTest::mouseClick(f.cmdDBCRAccountAdd, Qt::LeftButton);
        QCOMPARE(listed(QStringLiteral("12-10-000")), 1);
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot as a test, with init before and
// cleanup after each, and each _data slot feeding its rows to the test of the same name.
QTEST_MAIN(TestCareOfAndDbcr)
#include "tst_accounts_careof_dbcr.moc"
