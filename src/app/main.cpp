// The executable's entry point.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvans"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvans"));
    QApplication::setOrganizationName(QStringLiteral("Corvans"));

    // Until the start-up form exists the program opens its main window.
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationDisplayName());
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
