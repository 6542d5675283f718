/*
 * Builds one form holding two panels in the same place: the new-user panel and the password panel.
 * The three prepare methods decide which panel is in front. prepareNewUser and prepareUpdateUser
 * share showUserPanel, which switches between the OKAY and MODIFY buttons and turns the password
 * box on or off. Each command button calls an admin function inside runGuarded and turns the
 * returned outcome into a message and a focus change. The shared CurrentUserType and
 * CurrentUserName decide what the user may do. A successful type update stores RightsUserName and
 * calls showRights.
 */
#include "admin/frmUser.h"
#include "platform/core/MessageTexts.h"

#include "admin/FormHelpers.h"
#include "users/UserStore.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace corvans {

namespace {

const QString kNameMissing = QStringLiteral("User name is missing");
// Used for both NoSuchUser and WrongOldPassword, so the message does not tell which of the two was
// wrong.
const QString kIncorrect = QStringLiteral("User name or old password is incorrect");
const QString kPasswordMissing = QStringLiteral("Password is missing");

// User names: a space is dropped, small letters become capitals.
int userNameKey(int key, const QString& text)
{
    // The space becomes 0 before AllowLettersUpperCase sees it; every other key goes through that
    // filter.
    return forms::AllowLettersUpperCase(key == ' ' ? 0 : key, text);
}

// The two buttons of a frame centred as a pair.
void centrePair(QWidget* frame, QWidget* first, QWidget* second)
{
    forms::placeButtonRow(frame, {first, second}, 1, forms::RowTop::Kept);
}

}  // namespace

frmUser::frmUser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("CHANGE PASSWORD"));
    using namespace admin;

    // Both panels take the same place.
    newUserPanel = forms::placedPanel(this, {"FrameNewUser", "frNewUser", "lblNewUser", {}, "frButton"},
                                      QStringLiteral("NEW USER"), {440, 250}, {}, {8, 176, 424, 40});
    lblUserName = makeLabel(newUserPanel.outer, "lblUserName", QStringLiteral("USER NAME:"), {20, 70, 130, 24});
    txtNewUser = makeTextBox(newUserPanel.outer, "txtNewUser", {160, 70, 220, 24});
    lblPassword = makeLabel(newUserPanel.outer, "lblPassword", QStringLiteral("PASSWORD:"), {20, 100, 130, 24});
    txtPassword = makeTextBox(newUserPanel.outer, "txtPassword", {160, 100, 220, 24}, true);
    Frame4 = makeFrame(newUserPanel.outer, "Frame4", {20, 132, 400, 36});
    optCommonUser = new QRadioButton(QStringLiteral("COMMON USER"), Frame4);
    optCommonUser->setObjectName(QStringLiteral("optCommonUser"));
    optCommonUser->setGeometry(10, 6, 170, 24);
    optAdministrator = new QRadioButton(QStringLiteral("ADMINISTRATOR"), Frame4);
    optAdministrator->setObjectName(QStringLiteral("optAdministrator"));
    optAdministrator->setGeometry(200, 6, 170, 24);
    // All three buttons start at x 0; layOut later centres them in pairs.
    cmdNewUser = makeButton(newUserPanel.buttons, "cmdNewUser", QStringLiteral("OKAY"), {0, 6, 89, 25});
    cmdUpdateUser = makeButton(newUserPanel.buttons, "cmdUpdateUser", QStringLiteral("MODIFY"), {0, 6, 89, 25});
    cmdCancel1 = makeButton(newUserPanel.buttons, "cmdCancel1", QStringLiteral("CANCEL"), {0, 6, 89, 25});
    // A plain QPushButton, not an XpButton, so layOut gives it no button colours.
    cmdChartOfAccount1 = new QPushButton(QStringLiteral("&COA"), newUserPanel.outer);
    cmdChartOfAccount1->setObjectName(QStringLiteral("cmdChartOfAccount1"));
    cmdChartOfAccount1->setGeometry(8, 222, 60, 22);

    passwordPanel =
        forms::placedPanel(this, {"FrameChangePassword", "frChangePassword", "lblChangePassword", {}, "frButton1"},
                           QStringLiteral("PASSWORD"), {440, 250}, {}, {8, 180, 424, 40});
    Label1 = makeLabel(passwordPanel.outer, "Label1", QStringLiteral("USER NAME:"), {20, 66, 150, 24});
    txtUserName = makeTextBox(passwordPanel.outer, "txtUserName", {180, 66, 220, 24});
    lblOldPassword =
        makeLabel(passwordPanel.outer, "lblOldPassword", QStringLiteral("OLD PASSWORD:"), {20, 94, 150, 24});
    txtOldPassword = makeTextBox(passwordPanel.outer, "txtOldPassword", {180, 94, 220, 24}, true);
    Label4 = makeLabel(passwordPanel.outer, "Label4", QStringLiteral("NEW PASSWORD:"), {20, 122, 150, 24});
    txtNewPassword = makeTextBox(passwordPanel.outer, "txtNewPassword", {180, 122, 220, 24}, true);
    Label2 =
        makeLabel(passwordPanel.outer, "Label2", QStringLiteral("CONFIRM PASSWORD:"), {20, 150, 150, 24});
    txtConfirmPassword = makeTextBox(passwordPanel.outer, "txtConfirmPassword", {180, 150, 220, 24}, true);
    cmdChangePassword = makeButton(passwordPanel.buttons, "cmdChangePassword", QStringLiteral("MODIFY"), {0, 6, 89, 25});
    cmdCancel = makeButton(passwordPanel.buttons, "cmdCancel", QStringLiteral("CANCEL"), {0, 6, 89, 25});
    cmdChartOfAccount = new QPushButton(QStringLiteral("&COA"), passwordPanel.outer);
    cmdChartOfAccount->setObjectName(QStringLiteral("cmdChartOfAccount"));
    cmdChartOfAccount->setGeometry(8, 224, 60, 22);
    // The password panel starts hidden, so the new-user panel is in front until a prepare method
    // runs.
    passwordPanel.outer->hide();

    titleImages = forms::topTitleImages(this);

    // txtNewUser and txtUserName both hold user names, so both get the no-space, upper-case
    // filter.
    for (QLineEdit* box : {txtNewUser, txtUserName}) {
        forms::attachHighlight(box);
        forms::attachKeyFilter(box, userNameKey);
    }
    // Password boxes take every character.
    for (QLineEdit* box : {txtPassword, txtOldPassword, txtNewPassword, txtConfirmPassword})
        forms::attachHighlight(box);
    // Enter on the administrator option moves on like Tab. On the common-user option, the next
    // filter swallows Enter and moves focus to the administrator option instead.
    forms::attachEnterToTab(optAdministrator);
    forms::attachKeyFilter(optCommonUser, [this](int key, const QString&) {
        if (key == forms::keys::Enter) {
            optAdministrator->setFocus();
            return 0;
        }
        return key;
    });

    connect(cmdNewUser, &QPushButton::clicked, this, [this] { createUser(); });
    connect(cmdUpdateUser, &QPushButton::clicked, this, [this] { updateUser(); });
    connect(cmdChangePassword, &QPushButton::clicked, this, [this] { changePassword(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { forms::hideChildForm(this); });
    connect(cmdCancel1, &QPushButton::clicked, this, [this] { forms::hideChildForm(this); });
    // The two COA buttons do nothing.
    admin::onFirstShow(this, titleImages, QStringLiteral("USER ACCOUNTS"), [this] { layOut(); });
}

void frmUser::layOut()
{
    forms::fitWithTitleImages(this, titleImages);
    // Both outer frames are centred in the same form, so the two panels overlap exactly.
    forms::CenterOuterFrame(this, passwordPanel.outer);
    forms::CenterOuterFrame(this, newUserPanel.outer);
    forms::FormatTitleLabel(passwordPanel.caption, passwordPanel.title);
    forms::FormatTitleLabel(newUserPanel.caption, newUserPanel.title);
    centrePair(passwordPanel.buttons, cmdChangePassword, cmdCancel);
    // cmdCancel1 is centred once with each OK button, because only one of cmdNewUser and
    // cmdUpdateUser is visible at a time.
    centrePair(newUserPanel.buttons, cmdNewUser, cmdCancel1);
    centrePair(newUserPanel.buttons, cmdUpdateUser, cmdCancel1);
    for (forms::XpButton* b : {cmdCancel, cmdCancel1, cmdChangePassword, cmdNewUser, cmdUpdateUser})
        forms::SetButtonColors(b);
}

void frmUser::showUserPanel(const QString& title, bool creating)
{
    passwordPanel.outer->hide();
    cmdNewUser->setVisible(creating);
    cmdUpdateUser->setVisible(!creating);
    newUserPanel.outer->show();
    newUserPanel.caption->setText(title);
    setWindowTitle(title);
    // For UPDATE USER the password label and box are disabled, since updateUser sends only the
    // name and the chosen type.
    lblPassword->setEnabled(creating);
    txtPassword->setEnabled(creating);
}

void frmUser::prepareNewUser()
{
    showUserPanel(QStringLiteral("NEW USER"), true);
    // Only an administrator creates users: a user of any other type,
    // an empty type included, finds OKAY switched off.
    cmdNewUser->setXpEnabled(CurrentUserType == admin::kAdministratorType);
}

void frmUser::prepareChangePassword()
{
    newUserPanel.outer->hide();
    passwordPanel.outer->show();
    setWindowTitle(QStringLiteral("CHANGE PASSWORD"));
    // Only the two known types change the old-password box. For any other type it keeps the state
    // left by the last call, which at first is enabled.
    if (CurrentUserType == admin::kAdministratorType) {
        lblOldPassword->setEnabled(false);
        txtOldPassword->setEnabled(false);
    } else if (CurrentUserType == admin::kCommonUserType) {
        lblOldPassword->setEnabled(true);
        txtOldPassword->setEnabled(true);
    }
}

void frmUser::prepareUpdateUser()
{
    showUserPanel(QStringLiteral("UPDATE USER"), false);
    // The name box gets focus because UPDATE USER starts from a typed user name.
    txtNewUser->setFocus();
}

QString frmUser::chosenType() const
{
    // Both options are passed, so userTypeFor also receives the case where neither option is
    // checked.
    return admin::userTypeFor(optAdministrator->isChecked(), optCommonUser->isChecked());
}

void frmUser::createUser()
{
    // Checked again here even though prepareNewUser disables OKAY for non-administrators. A
    // non-administrator returns silently, with no message.
    if (CurrentUserType != admin::kAdministratorType)
        return;
    admin::CreateUser outcome;
    if (!forms::runGuarded([&] {
            // The name is passed untrimmed, unlike in updateUser.
            outcome = admin::createUser(connection(), txtNewUser->text(), txtPassword->text(), chosenType());
        }))
        return;
    switch (outcome) {
    case admin::CreateUser::NameMissing:
        messages().critical(kNameMissing);
        txtNewUser->setFocus();
        break;
    case admin::CreateUser::PasswordMissing:
        messages().critical(kPasswordMissing);
        txtPassword->setFocus();
        break;
    case admin::CreateUser::Duplicate:
        messages().critical(QStringLiteral("User name already exist, Duplication is not allowed"));
        txtNewUser->setFocus();
        break;
    // On success the boxes are not cleared, so the typed name and password stay visible.
    case admin::CreateUser::Created:
        messages().information(QStringLiteral("Congradulation, new user has created"));
        break;
    }
}

void frmUser::updateUser()
{
    // Trimmed, so leading or trailing spaces do not change which user is looked up.
    const QString name = txtNewUser->text().trimmed();
    bool updated = false;
    if (!forms::runGuarded([&] { updated = admin::updateUserType(connection(), name, chosenType()); }))
        return;
    // An update that finds nothing shows the log-on message and clears only the name box.
    if (!updated) {
        messages().critical(texts::users::kInvalidLogOn);
        txtNewUser->clear();
        txtNewUser->setFocus();
        return;
    }
    messages().information(QStringLiteral("User has updated successfully"));
    // RightsUserName is set before showRights, because frmUserRights loads the rights of
    // RightsUserName when it is built.
    RightsUserName = name;
    // With no showRights set, the rights editor does not open; RightsUserName is still updated.
    if (showRights)
        showRights(name);
    // The name is cleared only after it has been handed to showRights.
    txtNewUser->clear();
}

void frmUser::changePassword()
{
    admin::ChangePassword outcome;
    if (!forms::runGuarded([&] {
            // The logged-on name and type go along with the four boxes, and admin::changePassword
            // decides from them which outcome applies.
            outcome = admin::changePassword(connection(), CurrentUserName, CurrentUserType,
                                            {txtUserName->text(), txtOldPassword->text(),
                                             txtNewPassword->text(), txtConfirmPassword->text()});
            }))
        return;
    switch (outcome) {
    case admin::ChangePassword::NameMissing:
        messages().critical(kNameMissing);
        txtUserName->setFocus();
        break;
    case admin::ChangePassword::PasswordMissing:
        messages().critical(kPasswordMissing);
        txtNewPassword->setFocus();
        break;
    case admin::ChangePassword::Mismatch:
        messages().critical(QStringLiteral("The password you type do not match"));
        txtNewPassword->clear();
        txtConfirmPassword->clear();
        txtNewPassword->setFocus();
        break;
    case admin::ChangePassword::NoSuchUser:
    // NoSuchUser puts focus on the name box and WrongOldPassword on the old-password box. Both
    // then clear those two boxes but keep the new and confirm passwords.
    case admin::ChangePassword::WrongOldPassword:
        messages().critical(kIncorrect);
        (outcome == admin::ChangePassword::NoSuchUser ? txtUserName : txtOldPassword)->setFocus();
        txtUserName->clear();
        txtOldPassword->clear();
        break;
    // NotPermitted shows nothing and leaves every box as typed.
    case admin::ChangePassword::NotPermitted:
        break;
    case admin::ChangePassword::Changed:
        messages().information(QStringLiteral("Password has changed successfully"));
        // Only a successful change clears all four boxes.
        for (QLineEdit* box : {txtUserName, txtOldPassword, txtNewPassword, txtConfirmPassword})
            box->clear();
        break;
    }
}

}  // namespace corvans
