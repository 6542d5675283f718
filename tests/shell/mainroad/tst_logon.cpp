// The log-on: trimmed names, exact passwords, legacy plain-text passwords
// replaced by their hash, and the keys that log on.

#include "platform/core/PasswordHash.h"
#include "shell/SharedState.h"
#include "shell/frmLogOn.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include "platform/forms/PictureButton.h"
#include <QTest>

using namespace corvans;

class TestLogOn : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    // A fresh test database for each test, made the global connection that the log-on and the
    // shared state go through.
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>();
        DbConnection = &m_db->db();
        // ALI's password is stored as typed, not as a hash. This is the legacy row that the
        // plain-text rows and legacyPasswordIsReplacedByItsHash log on with.
        m_db->db().exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES "
                                       "('ALI', 'Secret 1', 'COMMON USER')"));
        // Cleared so that a type left by an earlier test cannot pass for this test's log-on.
        CurrentUserType.clear();
    }
    void cleanup()
    {
        // The session is ended while the connection is still set. The global pointer is then
        // cleared before the database it points into is destroyed.
        EndLogOnSession();
        DbConnection = nullptr;
        m_db.reset();
    }

    // Each row holds the typed name, the typed password, whether the log-on is accepted and the
    // user type it then sets. The name is trimmed but the password never is: spaces around
    // ADMINISTRATOR pass, while one space after the password is refused.
    void attempts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("type");
        const QString admin = test::TestDatabase::adminPassword();
        QTest::newRow("hashed password") << "ADMINISTRATOR" << admin << true << "ADMINISTRATOR";
        QTest::newRow("name with spaces around") << "  ADMINISTRATOR " << admin << true << "ADMINISTRATOR";
        QTest::newRow("wrong password") << "ADMINISTRATOR" << "nope" << false << "";
        QTest::newRow("trailing space") << "ADMINISTRATOR" << admin + u' ' << false << "";
        QTest::newRow("unknown user") << "NOBODY" << admin << false << "";
        // ALI's plain-text password logs on as well, compared exactly: the next row, with one
        // letter in lower case, is refused.
        QTest::newRow("legacy plain text") << "ALI" << "Secret 1" << true << "COMMON USER";
        QTest::newRow("legacy case differs") << "ALI" << "secret 1" << false << "";
        // A name with a quote in it is refused with the same single message as any other, and
        // nothing else is shown.
        QTest::newRow("apostrophe in name") << "O'HARA" << "x" << false << "";
    }

    void attempts()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QString, type);
        test::RecordingMessages shown;
        frmLogOn form;
        form.show();
        form.txtUserName->setText(name);
        form.txtPassword->setText(password);
        form.LogOn();
        // Checked for every row: the trimmed name is kept as the current user name whether the
        // log-on is accepted or refused.
        QCOMPARE(CurrentUserName, name.trimmed());
        if (accepted) {
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QVERIFY(shown.shown().isEmpty());
            QCOMPARE(CurrentUserType, type);
            // The log-on runs under a session of its own.
            QVERIFY(CurrentLogOn);
            QVERIFY(CurrentSessionId > 0);
            QCOMPARE(CurrentSessionId, CurrentLogOn->id());
            QCOMPARE(CurrentLogOn->userName(), name.trimmed());
        } else {
            // One message, the same for an unknown name and a wrong password. Both boxes are
            // emptied and the form stays up for another try.
            QCOMPARE(shown.texts(), QStringList{QStringLiteral("Invalid user name or password")});
            QVERIFY(form.txtUserName->text().isEmpty());
            QVERIFY(form.txtPassword->text().isEmpty());
            QVERIFY(form.isVisible());
        }
    }

    // LogOn is called on a form never shown. After ALI logs on with the plain-text password, the
    // stored value is a hash that still verifies against it.
    void legacyPasswordIsReplacedByItsHash()
    {
        test::RecordingMessages shown;
        frmLogOn form;
        form.txtUserName->setText(QStringLiteral("ALI"));
        form.txtPassword->setText(QStringLiteral("Secret 1"));
        form.LogOn();
        const QString stored = m_db->db().scalar(
            QStringLiteral("SELECT Password FROM tblLogon WHERE UserName = 'ALI'")).toString();
        QVERIFY(isPasswordHash(stored));
        QVERIFY(verifyPassword(stored, QStringLiteral("Secret 1")).matches);
    }

    void keysThatLogOn()
    {
        test::RecordingMessages shown;
        const QString admin = test::TestDatabase::adminPassword();
        {
            // Enter in the user-name box does nothing; Enter in the password box logs on.
            frmLogOn form;
            form.show();
            form.txtUserName->setFocus();
            QTest::keyClicks(form.txtUserName, QStringLiteral("administrator"));
            // Typed in lower case, the name comes out in capitals: the box turns what is typed
            // into upper case.
            QCOMPARE(form.txtUserName->text(), QStringLiteral("ADMINISTRATOR"));
            QTest::keyClick(form.txtUserName, Qt::Key_Return);
            QVERIFY(form.isVisible());
            QCOMPARE(form.result(), 0);
            form.txtPassword->setFocus();
            QTest::keyClicks(form.txtPassword, admin);
            QTest::keyClick(form.txtPassword, Qt::Key_Return);
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        // A new form for each key: Space and Return on the focused log-on button both log on.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            frmLogOn form;
            form.show();
            form.txtUserName->setText(QStringLiteral("ADMINISTRATOR"));
            form.txtPassword->setText(admin);
            form.cmdLogOn->setFocus();
            QTest::keyClick(form.cmdLogOn, key);
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QVERIFY(shown.shown().isEmpty());
    }

    // Log-ons in turn: each takes up the session of the one that ended,
    // never that of one still running.
    void aLogOnTakesUpTheSessionOfOneThatEnded()
    {
        test::RecordingMessages shown;
        const QString admin = test::TestDatabase::adminPassword();
        auto logOn = [&] {
            frmLogOn form;
            form.txtUserName->setText(QStringLiteral("ADMINISTRATOR"));
            form.txtPassword->setText(admin);
            form.LogOn();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        };
        logOn();
        const long long first = CurrentSessionId;
        // Moved out of CurrentLogOn, the first log-on stays alive. Its session then counts as
        // still running during the next one, which must get another id.
        auto running = std::move(CurrentLogOn);  // still running while the next one logs on
        logOn();
        const long long second = CurrentSessionId;
        QVERIFY(second != first);
        logOn();  // the second ended as this one started
        QCOMPARE(CurrentSessionId, second);
        running.reset();
        logOn();
        // With the first log-on released, the fourth gets the first id back and tells that it took
        // that session over.
        QCOMPARE(CurrentSessionId, first);
        QVERIFY(CurrentLogOn->tookOver());
        QVERIFY(shown.shown().isEmpty());
    }

    // A log-on the year database cannot record is told in words of ours and
    // goes no further.
    void aLogOnThatCannotBeRecordedIsRefused()
    {
        // Without the session table, recording fails even for the right name and password.
        m_db->db().execUnprepared(QStringLiteral("DROP TABLE tblLogOnSession"));
        test::RecordingMessages shown;
        frmLogOn form;
        form.show();
        form.txtUserName->setText(QStringLiteral("ADMINISTRATOR"));
        form.txtPassword->setText(test::TestDatabase::adminPassword());
        form.LogOn();
        QCOMPARE(shown.texts(), QStringList{QStringLiteral(
                                    "The log-on could not be recorded in the year database, please try again.")});
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        // No session object and session id 0 are left behind after the failed recording.
        QVERIFY(!CurrentLogOn);
        QCOMPARE(CurrentSessionId, 0LL);
    }

    // Privacy hides the name as a password in 10 point type; unchecking it brings back normal echo
    // in 8 point.
    void privacyMasksTheName()
    {
        frmLogOn form;
        form.txtUserName->setText(QStringLiteral("ALI"));
        form.chkPrivacy->setChecked(true);
        QCOMPARE(form.txtUserName->echoMode(), QLineEdit::Password);
        QCOMPARE(form.txtUserName->font().pointSize(), 10);
        form.chkPrivacy->setChecked(false);
        QCOMPARE(form.txtUserName->echoMode(), QLineEdit::Normal);
        QCOMPARE(form.txtUserName->font().pointSize(), 8);
    }
};

QTEST_MAIN(TestLogOn)
#include "tst_logon.moc"
