#pragma once
// The log-on form: checks a user name and password against tblLogon and
// records who is logged on.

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

    // The log-on check. On success the dialog is accepted; on failure both
    // boxes are emptied and the focus goes back to the user name.
    void LogOn();
};

}  // namespace corvans
