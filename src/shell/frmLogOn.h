#pragma once
// The log-on form: checks a user name and password against tblLogon and
// records who is logged on, with the log-on's session.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace corvans {

namespace forms {
class PictureButton;
}

class frmLogOn : public QDialog {
    Q_OBJECT
public:
    explicit frmLogOn(QWidget* parent = nullptr);

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkPrivacy = nullptr;
    forms::PictureButton* cmdLogOn = nullptr;
    forms::PictureButton* cmdExit = nullptr;

    // The log-on check. On success the log-on's session starts and the
    // dialog is accepted; on a wrong name or password both boxes are emptied
    // and the focus goes back to the user name.
    void LogOn();
};

// Starts the session of CurrentUserName on the open connection
// (admin::LogOnSession::start): sets CurrentLogOn and CurrentSessionId. On a
// failure it tells the user why, in words of ours, and returns false.
bool StartLogOnSession();
// Ends the current log-on's session, if any; before its connection closes.
void EndLogOnSession();

}  // namespace corvans
