// Users and passwords: creating users, changing a type, changing passwords
// under the three user types, and the users form as a user types into it.

#include "AdminFixture.h"
#include "users/UserStore.h"
#include "admin/frmUser.h"
#include "platform/core/PasswordHash.h"
#include "platform/forms/XpButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace corvans;

namespace {

// One tblLogon row as stored() reads it back; exists stays false when no row matches, and password
// and type are then left empty.
struct Stored {
    bool exists = false;
    QString password;
    QString type;
};

Stored stored(db::Database& db, const QString& name)
{
    // Looks the user up by exact UserName; callers pass the trimmed name, which is the form the
    // form writes.
    const auto row = db.selectOne(QStringLiteral("SELECT Password, UserType FROM tblLogon WHERE UserName = ?"), {name});
    if (!row)
        return {};
    return {true, row->text("Password"), row->text("UserType")};
}

}  // namespace

// Every test starts from a fixture holding ALI, with a hashed password, and OLD, with a plain-text
// password, so both kinds of stored password are covered.
class TestUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AdminFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<test::AdminFixture>();
        f->addUser(QStringLiteral("ALI"), hashPassword(QStringLiteral("ali-pass")), QStringLiteral("COMMON USER"));
        // OLD keeps its password unhashed, so the tests can check that plain-text legacy values
        // are still accepted for password changes and identity checks.
        f->addUser(QStringLiteral("OLD"), QStringLiteral("plain"), QStringLiteral("COMMON USER"));
    }
    void cleanup() { f.reset(); }

    void createUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("common");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("storedType");  // "-" when no row is written
        // The password contains an apostrophe and a space, to check that it is stored and verified
        // exactly as typed.
        QTest::newRow("administrator") << "BILAL" << "b's pass" << true << false
                                       << "Congradulation, new user has created" << "" << "ADMINISTRATOR";
        // The name with spaces around it is saved trimmed, as "BILAL"; a one-letter password is
        // enough.
        QTest::newRow("common user") << "  BILAL " << "x" << false << true
                                     << "Congradulation, new user has created" << "" << "COMMON USER";
        // With neither option ticked the user is still created, with an empty type; a password of
        // one space counts as present.
        QTest::newRow("no type chosen") << "BILAL" << " " << false << false
                                        << "Congradulation, new user has created" << "" << "";
        // A name made only of spaces counts as missing, and focus goes back to the name box.
        QTest::newRow("name missing") << "   " << "x" << true << false << "User name is missing" << "txtNewUser" << "-";
        QTest::newRow("password missing") << "BILAL" << "" << true << false << "Password is missing" << "txtPassword" << "-";
        // ALI already exists from init, which is why the no-row check below lets ALI's own row
        // through.
        QTest::newRow("duplicate") << "ALI" << "x" << true << false
                                   << "User name already exist, Duplication is not allowed" << "txtNewUser" << "-";
    }
    void createUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, admin);
        QFETCH(bool, common);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, storedType);
        frmUser form;
        form.prepareNewUser();
        form.show();
        // The form must be shown and active so that the focus widget can be read back after a
        // refused click.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.txtNewUser->setText(name);
        form.txtPassword->setText(password);
        // Both options are set from the row, so a row with both false creates a user without a
        // type.
        form.optAdministrator->setChecked(admin);
        form.optCommonUser->setChecked(common);
        form.cmdNewUser->click();
        QCOMPARE(f->shown.texts(), QStringList{message});
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The row is looked up under the trimmed name, since that is the name the form stores.
        const Stored row = stored(f->db(), name.trimmed());
        if (storedType == QLatin1String("-")) {
            // No row may be written, apart from ALI's row, which already exists from init.
            QVERIFY(!row.exists || name.trimmed() == QLatin1String("ALI"));
            return;
        }
        QVERIFY(row.exists);
        QCOMPARE(row.type, storedType);
        // The stored password must be a hash that verifies against the exact typed text, spaces
        // included, so the password is never trimmed.
        QVERIFY(isPasswordHash(row.password));
        QVERIFY(verifyPassword(row.password, password).matches);  // as typed, spaces included
        QCOMPARE(form.txtNewUser->text(), name);  // nothing emptied
    }

    // Only an administrator creates users: the OKAY button is off for every
    // other type, an empty type included, and a click does nothing.
    void onlyAnAdministratorCreatesUsers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("administrator") << "ADMINISTRATOR" << true;
        QTest::newRow("common user") << "COMMON USER" << false;
        QTest::newRow("no type") << "" << false;
    }
    // The type is set before prepareNewUser, and the button state is then checked against it; a
    // click must then write a row exactly when the button is enabled.
    void onlyAnAdministratorCreatesUsers()
    {
        QFETCH(QString, type);
        QFETCH(bool, enabled);
        CurrentUserType = type;
        frmUser form;
        form.prepareNewUser();
        // The button stays visible even when it is switched off: xpEnabled carries the state, and
        // a click on a disabled button writes no row.
        QVERIFY(form.cmdNewUser->isVisibleTo(&form));
        QCOMPARE(form.cmdNewUser->xpEnabled(), enabled);
        form.txtNewUser->setText(QStringLiteral("EVE"));
        form.txtPassword->setText(QStringLiteral("x"));
        form.cmdNewUser->click();
        QCOMPARE(stored(f->db(), QStringLiteral("EVE")).exists, enabled);
    }

    // Typing into the name box turns letters to capitals and drops spaces, so "ab c" becomes
    // "ABC", while the password box keeps case, spaces and the apostrophe.
    void userNameBoxTakesCapitalsWithoutSpaces()
    {
        frmUser form;
        form.prepareNewUser();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.txtNewUser->setFocus();
        QTest::keyClicks(form.txtNewUser, QStringLiteral("ab c"));
        QCOMPARE(form.txtNewUser->text(), QStringLiteral("ABC"));
        form.txtPassword->setFocus();
        QTest::keyClicks(form.txtPassword, QStringLiteral("a B'"));
        QCOMPARE(form.txtPassword->text(), QStringLiteral("a B'"));
    }

    // In update mode the form hides the create button, shows the update button and disables the
    // password box. An unknown name is refused without opening the rights editor; a known name
    // gets the new type, is stored in RightsUserName and is passed to showRights.
    void updateType()
    {
        QString rightsFor;
        frmUser form;
        // showRights is replaced by a lambda that records the user, so the test sees which user
        // the rights editor would open for without opening it.
        form.showRights = [&](const QString& user) { rightsFor = user; };
        form.prepareUpdateUser();
        QVERIFY(!form.cmdNewUser->isVisibleTo(&form));
        QVERIFY(form.cmdUpdateUser->isVisibleTo(&form));
        QVERIFY(!form.txtPassword->isEnabled());
        QCOMPARE(form.newUserPanel.caption->text(), QStringLiteral("UPDATE USER"));

        form.txtNewUser->setText(QStringLiteral("NOBODY"));
        form.optAdministrator->setChecked(true);
        form.cmdUpdateUser->click();
        // The unknown name gets the shared "Invalid user name or password" message, and the name
        // box is emptied.
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Invalid user name or password")});
        QVERIFY(form.txtNewUser->text().isEmpty());
        QVERIFY(rightsFor.isEmpty());

        // Messages from the first click are cleared, so the next comparison sees only the success
        // message.
        f->shown.clear();
        form.txtNewUser->setText(QStringLiteral("ALI"));
        // The administrator option is still ticked from before, so ALI becomes ADMINISTRATOR.
        form.cmdUpdateUser->click();
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("User has updated successfully")});
        QCOMPARE(stored(f->db(), QStringLiteral("ALI")).type, QStringLiteral("ADMINISTRATOR"));
        QCOMPARE(rightsFor, QStringLiteral("ALI"));
        QCOMPARE(RightsUserName, QStringLiteral("ALI"));
        QVERIFY(form.txtNewUser->text().isEmpty());
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("current");  // the logged-on user
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("changedUser");  // empty: nothing written
        const QString ok = QStringLiteral("Password has changed successfully");
        const QString bad = QStringLiteral("User name or old password is incorrect");
        // An administrator changes any user's password without giving the old one; for that type
        // the old-password box is disabled.
        QTest::newRow("administrator, any user, no old password")
            << "ADMINISTRATOR" << "ALI" << "ALI" << "" << "n3w" << "n3w" << ok << "" << "ALI";
        // An unknown name under an administrator gets the shared wrong-name-or-password message,
        // with focus on the name box.
        QTest::newRow("administrator, unknown user")
            << "ADMINISTRATOR" << "ALI" << "NOBODY" << "" << "n3w" << "n3w" << bad << "txtUserName" << "";
        QTest::newRow("common user, own, right old password")
            << "COMMON USER" << "ALI" << "ALI" << "ali-pass" << "n3w" << "n3w" << ok << "" << "ALI";
        // The plain-text value "plain" is accepted as the old password and replaced by a hash.
        QTest::newRow("common user, legacy plain-text old password")
            << "COMMON USER" << "OLD" << "OLD" << "plain" << "n3w" << "n3w" << ok << "" << "OLD";
        // The old password is compared case-sensitively, so "ALI-PASS" fails against "ali-pass",
        // and focus goes to the old-password box.
        QTest::newRow("common user, old password in other case")
            << "COMMON USER" << "ALI" << "ALI" << "ALI-PASS" << "n3w" << "n3w" << bad << "txtOldPassword" << "";
        // A common user cannot change another user's password, even with that user's right old
        // password; focus goes to the name box.
        QTest::newRow("common user, another user")
            << "COMMON USER" << "ALI" << "OLD" << "plain" << "n3w" << "n3w" << bad << "txtUserName" << "";
        // With an empty type the click shows nothing and writes nothing.
        QTest::newRow("no type: nothing happens")
            << "" << "ALI" << "ALI" << "ali-pass" << "n3w" << "n3w" << "" << "" << "";
        // The confirmation differs only in case ("n3w" against "n3W"), which is enough to count as
        // a mismatch.
        QTest::newRow("mismatch")
            << "ADMINISTRATOR" << "ALI" << "ALI" << "" << "n3w" << "n3W" << "The password you type do not match"
            << "txtNewPassword" << "";
        QTest::newRow("name missing")
            << "ADMINISTRATOR" << "ALI" << " " << "" << "n3w" << "n3w" << "User name is missing" << "txtUserName" << "";
        // An empty new password is refused as CREATE NEW USER refuses one;
        // else the user would log on with an empty box.
        QTest::newRow("empty new password")
            << "ADMINISTRATOR" << "ALI" << "ALI" << "" << "" << "" << "Password is missing" << "txtNewPassword" << "";
        // The same refusal holds for a common user who typed the right old password.
        QTest::newRow("common user, empty new password")
            << "COMMON USER" << "ALI" << "ALI" << "ali-pass" << "" << "" << "Password is missing" << "txtNewPassword"
            << "";
    }
    void changePassword()
    {
        QFETCH(QString, userType);
        QFETCH(QString, current);
        QFETCH(QString, name);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, changedUser);
        CurrentUserName = current;
        CurrentUserType = userType;
        // Read before the click, so that rows which must write nothing can check that the stored
        // password is unchanged.
        const Stored before = stored(f->db(), name.trimmed());
        frmUser form;
        form.prepareChangePassword();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // On a fresh form the old-password box is enabled for every type except administrator, the
        // empty type included.
        QCOMPARE(form.txtOldPassword->isEnabled(), userType != QLatin1String("ADMINISTRATOR"));
        form.txtUserName->setText(name);
        form.txtOldPassword->setText(oldPassword);
        form.txtNewPassword->setText(newPassword);
        form.txtConfirmPassword->setText(confirmation);
        form.cmdChangePassword->click();
        // Rows with an empty message expect no message at all.
        QCOMPARE(f->shown.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        const Stored after = stored(f->db(), name.trimmed());
        if (changedUser.isEmpty()) {
            QCOMPARE(after.password, before.password);
            return;
        }
        // After a change the stored value is a hash even for OLD, whose old value was plain text,
        // and the name and new-password boxes are emptied.
        QVERIFY(isPasswordHash(after.password));
        QVERIFY(verifyPassword(after.password, newPassword).matches);
        QVERIFY(form.txtUserName->text().isEmpty() && form.txtNewPassword->text().isEmpty());
    }

    // prepareChangePassword sets the old-password box only for the two known types and otherwise
    // leaves it as it was, so the order of calls decides the result: after a common user it stays
    // enabled.
    void commonUserOldPasswordBoxIsEnabled()
    {
        frmUser form;
        CurrentUserType = QStringLiteral("ADMINISTRATOR");
        form.prepareChangePassword();
        QVERIFY(!form.txtOldPassword->isEnabled());
        CurrentUserType = QStringLiteral("COMMON USER");
        form.prepareChangePassword();
        QVERIFY(form.txtOldPassword->isEnabled());
        CurrentUserType = QString();  // neither type: left as it was
        form.prepareChangePassword();
        QVERIFY(form.txtOldPassword->isEnabled());
    }

    // Each row gives a name, a password and whether the command is administrator-only, and says
    // whether checkIdentity must accept them.
    void reAuthenticationCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("adminOnly");
        QTest::addColumn<bool>("passes");
        QTest::newRow("common user, any command") << "ALI" << "ali-pass" << false << true;
        // A correct common user still fails when the command is administrator-only.
        QTest::newRow("common user, update user") << "ALI" << "ali-pass" << true << false;
        // The administrator's password is the one the test database was created with.
        QTest::newRow("administrator, update user") << "ADMINISTRATOR" << test::TestDatabase::adminPassword() << true << true;
        // The password check is case-sensitive, so "Ali-pass" does not match "ali-pass".
        QTest::newRow("password case differs") << "ALI" << "Ali-pass" << false << false;
        // A plain-text legacy password still passes this check.
        QTest::newRow("legacy plain text") << "OLD" << "plain" << false << true;
        QTest::newRow("unknown") << "NOBODY" << "x" << false << false;
    }
    void reAuthenticationCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, adminOnly);
        QFETCH(bool, passes);
        QCOMPARE(admin::checkIdentity(f->db(), name, password, adminOnly), passes);
    }
};

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
