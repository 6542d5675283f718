#pragma once
// The start-up form: the connection type, the server (or data folder) and
// the year database; its continue button opens the one connection of the
// run and hands over to the log-on.

#include "platform/db/Database.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;

namespace corvans {

namespace forms {
class PictureButton;
}

class frmSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit frmSplashScreen(QWidget* parent = nullptr);

    QComboBox* cmbType = nullptr;
    QComboBox* cmbServer = nullptr;
    QComboBox* cmbDataBase = nullptr;
    forms::PictureButton* cmdLogOnForm = nullptr;
    forms::PictureButton* cmdExit = nullptr;
    QProgressBar* pgbSplashScreen = nullptr;
    QLabel* Label1 = nullptr;

    // Runs after a successful continue, once the form is closed: the
    // program shows the log-on form here. Tests replace it.
    std::function<void()> onConnected;
    // Ends the program (the exit button). Tests replace it.
    std::function<void()> onExit;
    // Steps of the start-up animation (0 skips it).
    int animationSteps = 40;

    // Leaving the server box: lists the year databases of the server.
    void ServerLostFocus();
    // The continue button.
    void LogOnFormClick();

private:
    bool OpenConnection();
    void CheckScreenResolution();
};

// The connection opened by the start-up form, kept for the whole run;
// DbConnection points at it.
void setConnection(std::unique_ptr<db::Database> connection);

// The display cannot be switched for the user here: the width is read and
// the display left as it is, as when a switch is refused.
void ChangeScreenResolution(int width, int height);

}  // namespace corvans
