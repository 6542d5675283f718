#pragma once
// Re-authentication before a risky command: the user types a name and a
// password again, and only then does the command's own form open. Any user
// passes for CLOSING DATE, END YEAR PROCESSING and MODIFY BALANCE; UPDATE
// USER asks for an administrator. The logged-on user does not change.

#include "platform/forms/FormTypes.h"

#include <QWidget>
#include <functional>

namespace corvans {

class frmIdentification : public QWidget {
    Q_OBJECT
public:
    enum class Command { ModifyBalance, ClosingDate, EndYear, UpdateUser };

    explicit frmIdentification(QWidget* parent = nullptr);

    // Shows the command's OK button and texts; the typed name and password
    // stay.
    void prepare(Command command);
    // Called after a successful check, once this form is unloaded.
    std::function<void(Command)> accepted;

    // frOuterRestore, frRestore with lblRestore (the command's title), and
    // Frame2 with the warning.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QLabel* lblWarning = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* lblUserName = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtPassword = nullptr;
    forms::XpButton* cmdBalanceOkay = nullptr;
    forms::XpButton* cmdClosingOkay = nullptr;
    forms::XpButton* cmdEndYearProcessing = nullptr;
    forms::XpButton* cmdUpdateUserOkay = nullptr;
    forms::XpButton* cmdCancel = nullptr;

private:
    // The layout of the first showing.
    void layOut();
    void check(Command command);
};

}  // namespace corvans
