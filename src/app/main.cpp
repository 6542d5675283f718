// The executable's entry point: start-up form, log-on, main window.

#include "admin/Backup.h"
#include "app/Commands.h"
#include "shell/SharedState.h"
#include "shell/frmLogOn.h"
#include "shell/frmMDICorvans.h"
#include "shell/frmSplashScreen.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvans"));
    QApplication::setOrganizationName(QStringLiteral("Corvans"));
    // The program ends through the main window's close question or an exit
    // button, not when the start-up form closes.
    QApplication::setQuitOnLastWindowClosed(false);
    corvans::LoadBusinessDetails();
    // Copies left by a backup that was killed midway.
    corvans::admin::removeAbandonedBackups();

    corvans::frmMDICorvans* mainWindow = nullptr;
    auto* splash = new corvans::frmSplashScreen;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->onConnected = [&mainWindow] {
        corvans::frmLogOn logOn;
        if (logOn.exec() != QDialog::Accepted) {
            QApplication::exit(0);
            return;
        }
        mainWindow = new corvans::frmMDICorvans;
        corvans::registerCommands(*mainWindow);
        mainWindow->Load();
        mainWindow->showMaximized();
        corvans::ApplyUserRights(*mainWindow);
    };
    splash->show();
    const int code = QApplication::exec();
    delete mainWindow;
    // The session's marker goes before the connection that holds it.
    corvans::EndLogOnSession();
    return code;
}
