/*
 * Builds the log-on dialog and checks the typed name and password through admin::logOn. On a match
 * it records the user's type, starts a log-on session on the open connection and accepts the
 * dialog. StartLogOnSession and EndLogOnSession keep CurrentLogOn and CurrentSessionId in step: a
 * start always ends any earlier session first, and the id is read only once the new session
 * exists. A wrong name or password empties both boxes, while a database error is shown and leaves
 * the boxes as typed.
 */
#include "shell/frmLogOn.h"

#include "platform/core/Failure.h"
#include "platform/core/MessageTexts.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "shell/SharedState.h"
#include "users/LogOn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvans {

namespace {

const QString& kInvalid = texts::users::kInvalidLogOn;

}  // namespace

bool StartLogOnSession()
{
    // Ending first means a second start never leaves an earlier session alive. If the start below
    // then fails, the shared state reads as no session: CurrentLogOn is empty and the id is 0.
    EndLogOnSession();
    try {
        CurrentLogOn = admin::LogOnSession::start(connection(), CurrentUserName);
    } catch (const db::DbError&) {
        // The engine's text means nothing to the user.
        messages().critical(texts::users::kLogOnFailed);
        return false;
    } catch (const Failure& e) {
        messages().critical(e.message());
        return false;
    }
    // Reached only when start returned, so CurrentLogOn holds the new session here.
    CurrentSessionId = CurrentLogOn->id();
    return true;
}

void EndLogOnSession()
{
    CurrentLogOn.reset();
    CurrentSessionId = 0;
}

frmLogOn::frmLogOn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogOn"));
    setWindowTitle(QStringLiteral("LOG ON"));
    auto* grid = new QGridLayout(this);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(50);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(50);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkPrivacy = new QCheckBox(QStringLiteral("PRIVACY"), this);
    chkPrivacy->setObjectName(QStringLiteral("chkPrivacy"));
    cmdLogOn = new forms::PictureButton(QStringLiteral("LOG ON"), this);
    cmdLogOn->setObjectName(QStringLiteral("cmdLogOn"));
    cmdExit = new forms::PictureButton(QStringLiteral("EXIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    grid->addWidget(new QLabel(QStringLiteral("USER NAME"), this), 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("PASSWORD"), this), 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(chkPrivacy, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (forms::PictureButton* b : {cmdLogOn, cmdExit}) {
        b->setFixedSize(110, 34);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, chkPrivacy);
    setTabOrder(chkPrivacy, cmdLogOn);
    setTabOrder(cmdLogOn, cmdExit);

    forms::attachHighlight(txtUserName);
    forms::attachKeyFilter(txtUserName, [](int key, const QString& text) {
        // Enter means nothing here: the dialog must not take it either.
        if (key == forms::keys::Enter)
            return 0;
        return forms::UpperCaseNoQuotes(key, text);
    });
    forms::attachHighlight(txtPassword);
    // In the password box Enter runs the log-on and is swallowed by returning 0. Every other key
    // passes through unchanged, case included.
    forms::attachKeyFilter(txtPassword, [this](int key, const QString&) {
        if (key == forms::keys::Enter) {
            LogOn();
            return 0;
        }
        return key;
    });
    // Enter or Space on the focused LOG ON button acts as a click.
    connect(cmdLogOn, &forms::PictureButton::keyPressed, this, [this](int key) {
        if (key == forms::keys::Enter || key == ' ')
            LogOn();
    });
    connect(cmdLogOn, &forms::PictureButton::clicked, this, [this] { LogOn(); });
    connect(cmdExit, &forms::PictureButton::clicked, this, &QDialog::reject);
    // Ticked, PRIVACY masks the user name like a password and sets it at 10 points; unticked, the
    // name shows plainly at 8 points.
    connect(chkPrivacy, &QCheckBox::toggled, this, [this](bool ticked) {
        txtUserName->setEchoMode(ticked ? QLineEdit::Password : QLineEdit::Normal);
        QFont f = txtUserName->font();
        f.setPointSize(ticked ? 10 : 8);
        txtUserName->setFont(f);
    });
    txtUserName->setFocus();
}

void frmLogOn::LogOn()
{
    // The trimmed name is stored before the check, so it stays set even when the check fails;
    // StartLogOnSession reads it from here.
    CurrentUserName = txtUserName->text().trimmed();
    bool ok = false;
    try {
        // The password is untrimmed and case-sensitive.
        if (const auto type = admin::logOn(connection(), CurrentUserName, txtPassword->text())) {
            CurrentUserType = *type;
            ok = true;
        }
    } catch (const db::DbError& e) {
        // A database error shows its message and returns without clearing either box, unlike a
        // rejected name.
        messages().critical(e.message());
        return;
    }
    if (ok) {
        // A failed start has already told the user why; the dialog then stays open with the boxes
        // as typed.
        if (StartLogOnSession())
            accept();
        return;
    }
    // Only a name and password that admin::logOn answered with no user type reach here.
    messages().critical(kInvalid);
    txtUserName->clear();
    txtPassword->clear();
    txtUserName->setFocus();
}

}  // namespace corvans
