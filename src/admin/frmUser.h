#pragma once
// The users form: the new-user panel (CREATE NEW USER, and UPDATE USER after
// re-authentication) and the password panel (CHANGE PASSWORD). CANCEL only
// hides the form; the close image unloads it.

#include "platform/forms/FormTypes.h"

#include <QWidget>
#include <functional>

namespace corvans {

class frmUser : public QWidget {
    Q_OBJECT
public:
    explicit frmUser(QWidget* parent = nullptr);

    // The three ways in; none clears a box.
    void prepareNewUser();
    void prepareChangePassword();
    void prepareUpdateUser();

    // Opens the rights editor for a user whose type was just updated.
    std::function<void(const QString& userName)> showRights;

    forms::TitleImages titleImages;

    // The new-user panel: FrameNewUser, frNewUser with lblNewUser, and
    // frButton.
    forms::Panel newUserPanel;
    QLabel* lblUserName = nullptr;
    QLineEdit* txtNewUser = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QFrame* Frame4 = nullptr;
    QRadioButton* optCommonUser = nullptr;
    QRadioButton* optAdministrator = nullptr;
    forms::XpButton* cmdNewUser = nullptr;
    forms::XpButton* cmdUpdateUser = nullptr;
    forms::XpButton* cmdCancel1 = nullptr;
    QPushButton* cmdChartOfAccount1 = nullptr;

    // The password panel: FrameChangePassword, frChangePassword with
    // lblChangePassword, and frButton1.
    forms::Panel passwordPanel;
    QLabel* Label1 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* lblOldPassword = nullptr;
    QLineEdit* txtOldPassword = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtConfirmPassword = nullptr;
    forms::XpButton* cmdChangePassword = nullptr;
    forms::XpButton* cmdCancel = nullptr;
    QPushButton* cmdChartOfAccount = nullptr;

private:
    // The layout of the first showing.
    void layOut();
    // The NEW USER / UPDATE USER panel in front under its title: OKAY for
    // the one, UPDATE for the other; the password box only when creating.
    void showUserPanel(const QString& title, bool creating);
    void createUser();
    void updateUser();
    void changePassword();
    QString chosenType() const;
};

}  // namespace corvans
