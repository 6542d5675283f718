/*
 * Builds the re-authentication form: a warning panel, a frame with the name and password boxes,
 * and four OK buttons stacked in one place, of which prepare shows only the one for the command.
 * Clicking the visible button runs check with that button's command. check passes the typed name
 * and password to admin::checkIdentity inside runGuarded. A failed check clears both boxes and
 * refocuses the name; a passed check unloads the form and then calls accepted with the command.
 * The layout and button colours are applied on the first showing through onFirstShow.
 */
#include "admin/frmIdentification.h"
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

namespace corvans {

namespace {

// Used for both ClosingDate and EndYear, so the two commands differ on screen only in which OK
// button is visible.
const QString kClosingWarning = QStringLiteral(
    "End year closing is a process in which you define a date that you can not enter anything new "
    "but only view, so before defining date enter user name and password to define date of System");
const QString kBalanceWarning = QStringLiteral(
    "Modification of balance is a risk which may lost some data, so before modification enter user "
    "name and password to modify balance of System");
const QString kUpdateUserWarning = QStringLiteral(
    "Updation of user is a risk because some users may lost your important data, so before updation "
    "enter user name and password to update user of System");

// Enter does nothing in either box.
int dropEnter(int key)
{
    // Returns 0 in place of Enter; every other key passes through unchanged.
    return key == forms::keys::Enter ? 0 : key;
}

}  // namespace

frmIdentification::frmIdentification(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIdentification"));
    setWindowTitle(QStringLiteral("IDENTIFICATION"));
    using namespace admin;
    // The caption is left empty here and the body frame is placed at 8,64 with size 424x70.
    // prepare fills the caption and lblWarning for the chosen command.
    panel = forms::placedPanel(this, {"frOuterRestore", "frRestore", "lblRestore", "Frame2", {}}, QString(), {440, 250},
                               {8, 64, 424, 70});
    lblWarning = makeLabel(panel.body, "lblWarning", QString(), {8, 4, 408, 62});
    lblWarning->setWordWrap(true);
    Frame1 = makeFrame(panel.outer, "Frame1", {8, 140, 424, 102});
    lblUserName = makeLabel(Frame1, "lblUserName", QStringLiteral("USER NAME:"), {12, 8, 100, 24});
    txtUserName = makeTextBox(Frame1, "txtUserName", {120, 8, 200, 24});
    Label8 = makeLabel(Frame1, "Label8", QStringLiteral("PASSWORD:"), {12, 38, 100, 24});
    txtPassword = makeTextBox(Frame1, "txtPassword", {120, 38, 200, 24}, true);
    // The four OK buttons share one place; a command shows one of them.
    // Below the password box, whole inside the frame.
    const QRect okPlace(forms::twipsToPixels(1080), forms::twipsToPixels(1020),
                        forms::twipsToPixels(1335), forms::twipsToPixels(375));
    cmdBalanceOkay = makeButton(Frame1, "cmdBalanceOkay", QStringLiteral("OKAY"), okPlace);
    cmdClosingOkay = makeButton(Frame1, "cmdClosingOkay", QStringLiteral("OKAY"), okPlace);
    cmdEndYearProcessing = makeButton(Frame1, "cmdEndYearProcessing", QStringLiteral("OKAY"), okPlace);
    cmdUpdateUserOkay = makeButton(Frame1, "cmdUpdateUserOkay", QStringLiteral("OKAY"), okPlace);
    // CANCEL sits on the same row as the OK buttons, shifted right by one OK-button width plus 12
    // pixels.
    cmdCancel = makeButton(Frame1, "cmdCancel", QStringLiteral("CANCEL"),
                           okPlace.translated(okPlace.width() + 12, 0));
    titleImages = forms::topTitleImages(this);

    // The chain runs through all four OK buttons; Qt skips hidden widgets when moving focus, so
    // Tab reaches only the one prepare left visible.
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdBalanceOkay);
    setTabOrder(cmdBalanceOkay, cmdClosingOkay);
    setTabOrder(cmdClosingOkay, cmdEndYearProcessing);
    setTabOrder(cmdEndYearProcessing, cmdUpdateUserOkay);
    setTabOrder(cmdUpdateUserOkay, cmdCancel);

    forms::attachHighlight(txtUserName);
    // Enter is dropped first, then UpperCaseNoQuotes works on the key that remains.
    forms::attachKeyFilter(txtUserName,
                           [](int key, const QString& text) { return forms::UpperCaseNoQuotes(dropEnter(key), text); });
    forms::attachHighlight(txtPassword);
    // The password keeps its case and its quotes; only Enter is removed.
    forms::attachKeyFilter(txtPassword, [](int key, const QString&) { return dropEnter(key); });

    connect(cmdBalanceOkay, &QPushButton::clicked, this, [this] { check(Command::ModifyBalance); });
    connect(cmdClosingOkay, &QPushButton::clicked, this, [this] { check(Command::ClosingDate); });
    connect(cmdEndYearProcessing, &QPushButton::clicked, this, [this] { check(Command::EndYear); });
    connect(cmdUpdateUserOkay, &QPushButton::clicked, this, [this] { check(Command::UpdateUser); });
    // Cancel unloads the form without calling accepted, so the command's own form never opens.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
    admin::onFirstShow(this, titleImages, QStringLiteral("IDENTIFICATION"), [this] { layOut(); });
}

void frmIdentification::layOut()
{
    forms::fitPanel(this, titleImages, panel);
    // Colours are set on hidden buttons too, so whichever one prepare shows later already has
    // them.
    for (forms::XpButton* b :
         {cmdEndYearProcessing, cmdBalanceOkay, cmdCancel, cmdClosingOkay, cmdUpdateUserOkay})
        forms::SetButtonColors(b);
}

void frmIdentification::prepare(Command command)
{
    // Each command makes exactly one OK button visible and hides the other three.
    cmdBalanceOkay->setVisible(command == Command::ModifyBalance);
    cmdClosingOkay->setVisible(command == Command::ClosingDate);
    cmdEndYearProcessing->setVisible(command == Command::EndYear);
    cmdUpdateUserOkay->setVisible(command == Command::UpdateUser);
    switch (command) {
    case Command::ClosingDate:
    case Command::EndYear:
        panel.caption->setText(QStringLiteral("CLOSING DATE"));
        lblWarning->setText(kClosingWarning);
        break;
    case Command::ModifyBalance:
        panel.caption->setText(QStringLiteral("MODIFY BALANCE"));
        lblWarning->setText(kBalanceWarning);
        break;
    case Command::UpdateUser:
        panel.caption->setText(QStringLiteral("UPDATE USER"));
        lblWarning->setText(kUpdateUserWarning);
        break;
    }
}

void frmIdentification::check(Command command)
{
    const bool updateUser = command == Command::UpdateUser;
    // Only UPDATE USER trims: a leading space finds nobody for the others.
    const QString name = updateUser ? txtUserName->text().trimmed() : txtUserName->text();
    bool passed = false;
    // When runGuarded reports a failure, the method returns at once. The form stays open and both
    // boxes keep what was typed.
    if (!forms::runGuarded(
            [&] { passed = admin::checkIdentity(connection(), name, txtPassword->text(), updateUser); }))
        return;
    if (!passed) {
        // Any non-passing answer gives the same log-on message, whatever the command.
        messages().critical(texts::users::kInvalidLogOn);
        txtUserName->clear();
        txtPassword->clear();
        txtUserName->setFocus();
        return;
    }
    // accepted is copied before unloadChildForm, so the call does not read a member of the form
    // after it has been unloaded.
    const auto next = accepted;
    forms::unloadChildForm(this);
    // accepted may be empty; in that case a passed check only closes the form.
    if (next)
        next(command);
}

}  // namespace corvans
