// The administration commands from the main window's menu: the users form's
// panels, re-authentication before the risky commands and the forms it
// opens, in the mode each command asks for.

#include "AdminFixture.h"
#include "admin/AdminCommands.h"
#include "masterdata/AccountsCommands.h"
#include "admin/frmClosingDate.h"
#include "admin/frmIdentification.h"
#include "admin/frmUser.h"
#include "admin/frmUserRights.h"
#include "masterdata/frmOpeningBalance.h"
#include "platform/core/PasswordHash.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "shell/frmMDICorvans.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

using namespace corvans;

namespace {

// Walks the MDI area's sub-windows in list order and returns the first whose widget casts to Form
// and is visible, or null. A form that was only hidden therefore reads as not open, yet the same
// pointer comes back once a command shows it again; tests compare those pointers to prove that a
// form was reused rather than rebuilt.
template <class Form>
Form* openForm(frmMDICorvans& window)
{
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (auto* form = qobject_cast<Form*>(sub->widget()); form && sub->isVisible())
            return form;
    return nullptr;
}

}  // namespace

// Each test gets a fresh fixture and main window from init. Cleanup destroys the window first and
// the fixture second, the reverse of the order in which they were made.
class TestCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AdminFixture> f;
    std::unique_ptr<frmMDICorvans> window;

    // Runs a menu command by its action name, then types the name and password into the
    // identification form if that form is open. It never clicks OK. It returns null when no
    // identification form is shown, so callers can QVERIFY the result before using it.
    frmIdentification* identify(const char* command, const QString& name, const QString& password)
    {
        window->runCommand(QString::fromLatin1(command));
        auto* form = openForm<frmIdentification>(*window);
        if (form) {
            form->txtUserName->setText(name);
            form->txtPassword->setText(password);
        }
        return form;
    }
    // Of the four OK buttons that the identification form holds, returns the one visible within
    // the form. It returns null when none is visible or when two or more are, so a QVERIFY on the
    // result checks that exactly one command's button is on offer.
    static forms::XpButton* visibleOk(frmIdentification* form)
    {
        forms::XpButton* shown = nullptr;
        for (forms::XpButton* b : {form->cmdBalanceOkay, form->cmdClosingOkay, form->cmdEndYearProcessing,
                                   form->cmdUpdateUserOkay}) {
            if (b->isVisibleTo(form)) {
                if (shown)
                    return nullptr;  // more than one
                shown = b;
            }
        }
        return shown;
    }

private slots:
    void init()
    {
        f = std::make_unique<test::AdminFixture>();
        // ALI is a common user whose stored password is the hash of ali-pass. The whoPasses rows
        // rely on this user and on the fixture's administrator.
        f->addUser(QStringLiteral("ALI"), hashPassword(QStringLiteral("ali-pass")), QStringLiteral("COMMON USER"));
        window = std::make_unique<frmMDICorvans>();
        registerAdminCommands(*window);
        // MODIFY BALANCE opens master data's form, offered by its commands.
        registerAccountsCommands(*window);
        // Load runs only after both command sets are registered on the window.
        window->Load();
        window->resize(1200, 900);
        window->show();
        // Waits until the window is active, because later checks compare
        // QApplication::focusWidget, which follows keyboard focus inside the active window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        f.reset();
    }

    void commandsAreEnabled()
    {
        // Every listed action must be enabled. The action's name is passed as the failure text, so
        // a failure names the disabled command.
        for (const char* name : {"mnuBackUp", "mnuCreateNewUser", "mnuChangePassword", "mnuUpdateUser",
                                 "mnuClosingDate", "mnuEndYearProcessing", "mnuPModifyBalance"})
            QVERIFY2(window->menuAction(QString::fromLatin1(name))->isEnabled(), name);
    }

    void identificationTexts_data()
    {
        // Each row gives a command, the objectName of the one OK button it should leave visible,
        // the panel caption and the start of the warning. The closing date and the end year both
        // expect the caption CLOSING DATE and differ only in their button.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("okButton");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("warningStart");
        QTest::newRow("closing date") << "mnuClosingDate" << "cmdClosingOkay" << "CLOSING DATE" << "End year closing is";
        QTest::newRow("end year") << "mnuEndYearProcessing" << "cmdEndYearProcessing" << "CLOSING DATE" << "End year closing is";
        QTest::newRow("update user") << "mnuUpdateUser" << "cmdUpdateUserOkay" << "UPDATE USER" << "Updation of user";
        QTest::newRow("modify balance") << "mnuPModifyBalance" << "cmdBalanceOkay" << "MODIFY BALANCE"
                                        << "Modification of balance is a risk";
    }
    void identificationTexts()
    {
        QFETCH(QString, command);
        QFETCH(QString, okButton);
        QFETCH(QString, title);
        QFETCH(QString, warningStart);
        window->runCommand(command);
        auto* form = openForm<frmIdentification>(*window);
        QVERIFY(form);
        // A null result here means that no OK button, or more than one, is visible.
        QVERIFY(visibleOk(form));
        QCOMPARE(visibleOk(form)->objectName(), okButton);
        QCOMPARE(form->panel.caption->text(), title);
        QVERIFY(form->lblWarning->text().startsWith(warningStart));
    }

    // Any user passes for the closing date and end year; only an
    // administrator for UPDATE USER. The logged-on user stays.
    void whoPasses_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("passes");
        // The administrator's password comes from the test database rather than from a literal.
        const QString admin = test::TestDatabase::adminPassword();
        QTest::newRow("common user, closing date") << "mnuClosingDate" << "ALI" << "ali-pass" << true;
        QTest::newRow("common user, end year") << "mnuEndYearProcessing" << "ALI" << "ali-pass" << true;
        QTest::newRow("common user, modify balance") << "mnuPModifyBalance" << "ALI" << "ali-pass" << true;
        QTest::newRow("common user, update user") << "mnuUpdateUser" << "ALI" << "ali-pass" << false;
        QTest::newRow("administrator, update user") << "mnuUpdateUser" << "ADMINISTRATOR" << admin << true;
        // By these rows, a leading space makes the name " ALI" fail for the closing date, while "
        // ADMINISTRATOR" is expected to pass for UPDATE USER.
        QTest::newRow("leading space, closing date") << "mnuClosingDate" << " ALI" << "ali-pass" << false;
        QTest::newRow("leading space, update user") << "mnuUpdateUser" << " ADMINISTRATOR" << admin << true;
        // Only the letter case of the password differs, and the row expects a refusal.
        QTest::newRow("password case differs") << "mnuClosingDate" << "ALI" << "ALI-pass" << false;
    }
    void whoPasses()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, passes);
        CurrentUserName = QStringLiteral("ADMINISTRATOR");
        auto* form = identify(command.toLatin1().constData(), name, password);
        QVERIFY(form);
        visibleOk(form)->click();
        // Lets queued events run, so that the work the click starts has happened before the
        // checks.
        QApplication::processEvents();
        QCOMPARE(CurrentUserName, QStringLiteral("ADMINISTRATOR"));
        // On refusal the test expects exactly one message, both text boxes cleared, focus back on
        // the name, and neither target form opened.
        if (!passes) {
            QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Invalid user name or password")});
            QVERIFY(form->txtUserName->text().isEmpty());
            QVERIFY(form->txtPassword->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), form->txtUserName);
            QVERIFY(!openForm<frmClosingDate>(*window) && !openForm<frmUser>(*window));
            return;
        }
        QVERIFY(f->shown.texts().isEmpty());
        // Polls, because the identification form may close only after further event processing.
        QTRY_VERIFY(!openForm<frmIdentification>(*window));
        if (command == QLatin1String("mnuPModifyBalance")) {
            auto* balance = openForm<frmOpeningBalance>(*window);
            QVERIFY(balance);
            // MODIFY BALANCE opens the opening-balance form with its modify panel shown and its
            // usual panel hidden.
            QVERIFY(balance->modifyPanel.outer->isVisibleTo(balance));
            QVERIFY(!balance->panel.outer->isVisibleTo(balance));
        } else if (command == QLatin1String("mnuUpdateUser")) {
            auto* user = openForm<frmUser>(*window);
            QVERIFY(user);
            QVERIFY(user->cmdUpdateUser->isVisibleTo(user));
            // In update mode the password box is disabled and focus lands on the user name.
            QVERIFY(!user->txtPassword->isEnabled());
            QCOMPARE(QApplication::focusWidget(), user->txtNewUser);
        } else {
            auto* closing = openForm<frmClosingDate>(*window);
            QVERIFY(closing);
            const bool endYear = command == QLatin1String("mnuEndYearProcessing");
            // One closing-date form serves both commands. The end year shows only its own button
            // and the closing date shows only cmdClosingOkay.
            QCOMPARE(closing->cmdEndYearProcessing->isVisibleTo(closing), endYear);
            QCOMPARE(closing->cmdClosingOkay->isVisibleTo(closing), !endYear);
        }
    }

    // Switching commands while the form is open keeps the typed texts and
    // leaves one OK button.
    void anotherCommandSwitchesTheButtonAndKeepsTheTexts()
    {
        // The password is never checked here, because no OK button is clicked before the command
        // switches.
        auto* form = identify("mnuEndYearProcessing", QStringLiteral("ALI"), QStringLiteral("secret"));
        window->runCommand(QStringLiteral("mnuUpdateUser"));
        // The second command reuses the open identification form instead of opening another one.
        QCOMPARE(openForm<frmIdentification>(*window), form);
        QCOMPARE(visibleOk(form), form->cmdUpdateUserOkay);
        QCOMPARE(form->txtUserName->text(), QStringLiteral("ALI"));
        QCOMPARE(form->txtPassword->text(), QStringLiteral("secret"));
    }

    // CLOSING DATE shows the stored date; CANCEL then the command again
    // shows it again rather than what was typed.
    void closingDateShowsTheStoredDate()
    {
        // Stores 5 March 2024. The mask shows it day first with two digits each, as 05/03/2024.
        f->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2024, 3, 5)});
        identify("mnuClosingDate", QStringLiteral("ALI"), QStringLiteral("ali-pass"))->cmdClosingOkay->click();
        auto* closing = openForm<frmClosingDate>(*window);
        QVERIFY(closing);
        QCOMPARE(closing->mskDate->maskedText(), QStringLiteral("05/03/2024"));
        closing->mskDate->setMaskedText(QStringLiteral("01/01/2020"));
        closing->mskRemoveData->setMaskedText(QStringLiteral("02/02/2020"));
        // CANCEL hides the form. Reopening it through the end year reloads the stored date over
        // the typed 01/01/2020, but keeps the typed removal date 02/02/2020.
        closing->cmdClosingCancel->click();
        QVERIFY(!openForm<frmClosingDate>(*window));
        identify("mnuEndYearProcessing", QStringLiteral("ALI"), QStringLiteral("ali-pass"))->cmdEndYearProcessing->click();
        QCOMPARE(openForm<frmClosingDate>(*window), closing);
        QCOMPARE(closing->mskDate->maskedText(), QStringLiteral("05/03/2024"));
        QCOMPARE(closing->mskRemoveData->maskedText(), QStringLiteral("02/02/2020"));
        // The same form instance now carries the end-year title.
        QCOMPARE(closing->windowTitle(), QStringLiteral("END YEAR PROCESSING"));
    }

    // UPDATE USER leads on to the rights editor for the updated user.
    void updateUserOpensTheRightsEditor()
    {
        // Before the update, ALI's stored rights contain only mnuBackUp.
        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ALI', 'mnuBackUp')"));
        identify("mnuUpdateUser", QStringLiteral("ADMINISTRATOR"), test::TestDatabase::adminPassword())
            ->cmdUpdateUserOkay->click();
        auto* user = openForm<frmUser>(*window);
        QVERIFY(user);
        // The name is typed in lower case, while the stored rights row uses ALI.
        QTest::keyClicks(user->txtNewUser, QStringLiteral("ali"));
        user->optCommonUser->setChecked(true);
        user->cmdUpdateUser->click();
        auto* rights = openForm<frmUserRights>(*window);
        QVERIFY(rights);
        // After the update as a common user, the rights editor is expected to show mnuBackUp
        // unchecked and mnuClosingDate checked.
        QVERIFY(!rights->checkBox("mnuBackUp")->isChecked());
        QVERIFY(rights->checkBox("mnuClosingDate")->isChecked());
    }

    // CANCEL only hides the users form: CREATE NEW USER finds the texts again.
    void usersFormKeepsItsTextsAfterCancel()
    {
        // CREATE NEW USER shows the new-user panel and hides the password panel.
        window->runCommand(QStringLiteral("mnuCreateNewUser"));
        auto* form = openForm<frmUser>(*window);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("NEW USER"));
        QVERIFY(form->newUserPanel.outer->isVisibleTo(form));
        QVERIFY(!form->passwordPanel.outer->isVisibleTo(form));
        form->txtNewUser->setText(QStringLiteral("ZED"));
        form->txtPassword->setText(QStringLiteral("pw"));
        form->cmdCancel1->click();
        QVERIFY(!openForm<frmUser>(*window));
        // CHANGE PASSWORD reshows the same hidden form with the password panel and a new title.
        window->runCommand(QStringLiteral("mnuChangePassword"));
        QCOMPARE(openForm<frmUser>(*window), form);
        QVERIFY(form->passwordPanel.outer->isVisibleTo(form));
        QCOMPARE(form->windowTitle(), QStringLiteral("CHANGE PASSWORD"));
        // Switching back finds the texts that were typed before CANCEL still in place.
        window->runCommand(QStringLiteral("mnuCreateNewUser"));
        QCOMPARE(form->txtNewUser->text(), QStringLiteral("ZED"));
        QCOMPARE(form->txtPassword->text(), QStringLiteral("pw"));
    }
};

// Builds the application object and runs every private slot of TestCommands, each between init and
// cleanup.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
