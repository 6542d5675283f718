/*
 * The start-up form: the user picks a connection type and a server, and the server box losing
 * focus lists the year databases found there. CONTINUE then opens the chosen database as the
 * program's one shared connection and hands on through onConnected. ServerLostFocus must run
 * first, because it sets the ServerName that OpenConnection reads. setConnection owns the
 * connection in a function-local static and mirrors its raw pointer in DbConnection, ending any
 * log-on session first. A database is accepted only if it holds tblLogon and its schema upgrade
 * succeeds, so a rejected database never replaces the current connection.
 */
#include "shell/frmSplashScreen.h"

#include "platform/db/Catalog.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/YearName.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "shell/Settings.h"
#include "shell/SharedState.h"
#include "shell/frmLogOn.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

namespace corvans {

namespace {

const QString kOnline = QStringLiteral("ONLINE");
const QString kOffline = QStringLiteral("OFFLINE");
const QString kLocal = QStringLiteral("LOCAL");

const QString kListFailed =
    QStringLiteral("Connection not established, please check the server configuration.");
const QString kNoDatabase =
    QStringLiteral("Database not found, please select the required account year database.");
const QString kOpenFailed =
    QStringLiteral("Database configuration problem, please select the required database.");

// A function-local static, created on first use and kept until the program ends; DbConnection
// points into it.
std::unique_ptr<db::Database>& ownedConnection()
{
    static std::unique_ptr<db::Database> connection;
    return connection;
}

// The start-up and log-on picture buttons act on Enter and Space as on a click.
void actOnEnterAndSpace(forms::PictureButton* button, std::function<void()> action)
{
    // The button is the context of the connection, so the handler goes away with the button.
    QObject::connect(button, &forms::PictureButton::keyPressed, button, [action](int key) {
        if (key == forms::keys::Enter || key == ' ')
            action();
    });
}

}  // namespace

void setConnection(std::unique_ptr<db::Database> connection)
{
    // A log-on belongs to the connection it started on.
    EndLogOnSession();
    // The move assignment destroys any previous connection, which is why the session was ended
    // above first. DbConnection is re-pointed at once; a null argument leaves both empty.
    ownedConnection() = std::move(connection);
    DbConnection = ownedConnection().get();
}

void ChangeScreenResolution(int, int)
{
    // Switching the user's display mode is not ours to do on this platform.
}

frmSplashScreen::frmSplashScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    setWindowTitle(QStringLiteral("Corvans"));
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("<h1>CORVANS</h1>"), this);
    title->setAlignment(Qt::AlignCenter);
    grid->addWidget(title, 0, 0, 1, 2);

    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setEditable(true);
    cmbServer = new QComboBox(this);
    cmbServer->setObjectName(QStringLiteral("cmbServer"));
    cmbServer->setEditable(true);
    cmbDataBase = new QComboBox(this);
    cmbDataBase->setObjectName(QStringLiteral("cmbDataBase"));
    cmbDataBase->setEditable(false);
    grid->addWidget(new QLabel(QStringLiteral("CONNECTION"), this), 1, 0);
    grid->addWidget(cmbType, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("SERVER"), this), 2, 0);
    grid->addWidget(cmbServer, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("DATABASE"), this), 3, 0);
    grid->addWidget(cmbDataBase, 3, 1);

    cmdLogOnForm = new forms::PictureButton(QStringLiteral("CONTINUE"), this);
    cmdLogOnForm->setObjectName(QStringLiteral("cmdLogOnForm"));
    cmdExit = new forms::PictureButton(QStringLiteral("EXIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (forms::PictureButton* b : {cmdLogOnForm, cmdExit}) {
        b->setFixedSize(120, 34);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 4, 0, 1, 2);

    Label1 = new QLabel(QStringLiteral("LOADING"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    pgbSplashScreen = new QProgressBar(this);
    pgbSplashScreen->setObjectName(QStringLiteral("pgbSplashScreen"));
    pgbSplashScreen->setTextVisible(false);
    grid->addWidget(Label1, 5, 0);
    grid->addWidget(pgbSplashScreen, 5, 1);

    setTabOrder(cmbType, cmbServer);
    setTabOrder(cmbServer, cmbDataBase);
    setTabOrder(cmbDataBase, cmdLogOnForm);
    setTabOrder(cmdLogOnForm, cmdExit);

    // Load.
    cmbType->addItems({kOnline, kOffline, kLocal});
    // ONLINE and the ACCOUNTS server are the defaults. Both boxes are editable, so other text can
    // be typed; ServerLostFocus lists nothing for a type outside the three.
    cmbType->setCurrentText(kOnline);
    cmbServer->addItems({QStringLiteral("ACCOUNTS"), QStringLiteral("CORVANS"),
                         QStringLiteral("CORVANSSOFT"), QStringLiteral("LAPTOP"),
                         QStringLiteral("SERVER")});
    cmbServer->setCurrentText(QStringLiteral("ACCOUNTS"));

    for (QComboBox* box : {cmbType, cmbServer, cmbDataBase}) {
        forms::attachHighlight(box);
        forms::attachEnterToTab(box);
    }
    forms::onLostFocus(cmbServer, [this] { ServerLostFocus(); });

    connect(cmdLogOnForm, &forms::PictureButton::clicked, this, [this] { LogOnFormClick(); });
    actOnEnterAndSpace(cmdLogOnForm, [this] { LogOnFormClick(); });
    // onExit, when set, decides what EXIT does; otherwise the application quits with code 0.
    connect(cmdExit, &forms::PictureButton::clicked, this, [this] {
        if (onExit)
            onExit();
        else
            QApplication::exit(0);
    });
    cmbType->setFocus();
    resize(460, 300);
}

void frmSplashScreen::CheckScreenResolution()
{
    // Only the primary screen's width is checked; with no screen the call is skipped.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().width() < 1024)
        ChangeScreenResolution(1024, 768);
}

void frmSplashScreen::ServerLostFocus()
{
    // Cleared first, so a failed or unknown type leaves the list empty and CONTINUE then reports
    // kNoDatabase.
    cmbDataBase->clear();
    CheckScreenResolution();
    const QString type = cmbType->currentText();
    try {
        // The hosted server's name reads its port from the settings file.
        if (type == kOffline || type == kLocal)
            ServerName = cmbServer->currentText();
        else
            ServerName = Settings::onlineServerName();
        // For an unknown type, such as a typed REMOTE, ServerName still came from the online
        // setting before this return, and the list stays empty.
        if (type != kOffline && type != kLocal && type != kOnline)
            return;
        QStringList names;
        if (type == kOffline) {
            const QString folder = Settings::offlineFolder(ServerName);
            // A blank server name or a missing folder is raised as a DbError, so the user sees
            // kListFailed rather than a settings message.
            if (ServerName.trimmed().isEmpty() || !QDir(folder).exists())
                throw db::DbError(QStringLiteral("no data folder"));
            // Each lister is given the year-database prefix, for SQLite files in the folder and
            // for PostgreSQL databases on the server.
            names = db::listSqliteDatabases(folder, db::kYearDatabasePrefix);
        } else if (type == kLocal) {
            names = db::listPostgresDatabases(Settings::localServer(ServerName), db::kYearDatabasePrefix);
        } else {
            names = db::listPostgresDatabases(Settings::onlineServer(), db::kYearDatabasePrefix);
        }
        cmbDataBase->addItems(names);
    } catch (const SettingsError& e) {
        // Settings errors carry their own text; any database error shows the one fixed kListFailed
        // text.
        messages().critical(e.message());
    } catch (const db::DbError&) {
        messages().critical(kListFailed);
    }
}

bool frmSplashScreen::OpenConnection()
{
    // Set at the start and cleared in each catch, so after the call Connected equals the return
    // value.
    Connected = true;
    const QString type = cmbType->currentText();
    const QString database = cmbDataBase->currentText();
    try {
        // A local owner: if a check below throws, the half-opened database is destroyed here and
        // the current connection is kept.
        std::unique_ptr<db::Database> db;
        if (type == kOffline)
            db = db::Database::openSqlite(db::sqliteFilePath(Settings::offlineFolder(ServerName), database));
        else if (type == kLocal)
            db = db::Database::openPostgres(Settings::localServer(ServerName), database);
        else if (type == kOnline)
            db = db::Database::openPostgres(Settings::onlineServer(), database);
        else
            throw db::DbError(QStringLiteral("unknown connection type"));
        // A year database is one that holds the users table.
        if (!db->tableExists(QStringLiteral("tblLogon")))
            throw db::DbError(QStringLiteral("not a year database"));
        // A year made by an older program gets this program's tables and views.
        db::upgradeSchema(*db);
        // Reached only after tblLogon was found and the upgrade succeeded.
        setConnection(std::move(db));
        return true;
    } catch (const SettingsError& e) {
        Connected = false;
        messages().critical(e.message());
        cmbDataBase->setFocus();
        return false;
    } catch (const db::DbError&) {
        Connected = false;
        messages().critical(kOpenFailed);
        cmbDataBase->setFocus();
        return false;
    }
}

void frmSplashScreen::LogOnFormClick()
{
    if (cmbDataBase->currentText().isEmpty()) {
        messages().critical(kNoDatabase);
        cmbDataBase->setFocus();
        return;
    }
    // A failed open has already shown its message; the focus returns to the database list for
    // another choice.
    if (!OpenConnection() || !Connected) {
        cmbDataBase->setFocus();
        return;
    }
    // The title puts the database in brackets after the display name: a display name X and a
    // database D give "X ( D )".
    MainTitle = QApplication::applicationDisplayName() + QStringLiteral(" ( ")
        + cmbDataBase->currentText() + QStringLiteral(" )");
    DatabaseName = cmbDataBase->currentText();

    // Start-up animation; the connection is already open, so a second press
    // meanwhile changes nothing.
    cmdLogOnForm->setEnabled(false);
    // The loop sets animationSteps + 1 values, 0 through animationSteps, so the bar ends full.
    // Each step repaints through processEvents and sleeps 10 ms, so 100 steps would take about a
    // second plus painting.
    pgbSplashScreen->setMaximum(animationSteps);
    for (int i = 0; i <= animationSteps; ++i) {
        pgbSplashScreen->setValue(i);
        raise();
        QApplication::processEvents();
        QThread::msleep(10);
    }
    // The splash is closed before onConnected runs, so whatever onConnected shows next appears
    // without it.
    close();
    if (onConnected)
        onConnected();
}

}  // namespace corvans
