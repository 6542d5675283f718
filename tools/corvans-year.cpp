// corvans-year: makes and lists year databases.
//
//   corvans-year create NAME [--demo] [--folder DIR | --pg-host HOST [--pg-port N] [--pg-user USER]]
//   corvans-year list        [--folder DIR | --pg-host HOST [--pg-port N] [--pg-user USER]]
//   corvans-year upgrade NAME [--folder DIR | --pg-host HOST [--pg-port N] [--pg-user USER]]
//
// Without --pg-host the year database is an SQLite file in the "OFFLINE"
// data folder named DIR: a folder directly under the data root of the
// settings (default "ACCOUNTS"), the name the start-up window's SERVER box
// takes. A path is refused, since the start-up window would never list a
// database made there. With --pg-host it is a database on that
// PostgreSQL server; the login's password comes from PGPASSWORD or, when
// that is unset, from the LOCAL login of the settings. The administrator's
// password is read from the terminal without echo, or from the first line
// of standard input when that is not a terminal; it is never an argument.
// upgrade brings a year database made by an older program up to this
// program's schema, as opening it in the program does.

#include "admin/YearDatabase.h"
#include "app/DemoYear.h"
#include "platform/db/Catalog.h"
#include "platform/db/SchemaUpgrade.h"
#include "shell/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace corvans;

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "corvans-year: " << message << Qt::endl;
    return 1;
}

int upgradeYear(const QString& name, bool postgres, const db::PgServer& server, const QString& dataFolder)
{
    if (const QString problem = checkYearDatabaseName(name); !problem.isEmpty())
        return fail(problem);
    std::unique_ptr<db::Database> db;
    if (postgres) {
        if (!db::postgresDatabaseExists(server, name))
            return fail(QStringLiteral("The year database %1 does not exist.").arg(name));
        db = db::Database::openPostgres(server, name);
    } else {
        if (!db::listSqliteDatabases(dataFolder, name).contains(name))
            return fail(QStringLiteral("The year database %1 does not exist in %2.").arg(name, dataFolder));
        db = db::Database::openSqlite(db::sqliteFilePath(dataFolder, name));
    }
    if (!db->tableExists(QStringLiteral("tblLogon")))
        return fail(QStringLiteral("%1 is not a year database.").arg(name));
    const int found = db::upgradeSchema(*db);
    QTextStream out(stdout);
    if (found >= db::kSchemaVersion)
        out << "Year database " << name << " is up to date (schema version " << found << ")." << Qt::endl;
    else
        out << "Year database " << name << " upgraded from schema version " << found << " to "
            << db::kSchemaVersion << "." << Qt::endl;
    return 0;
}

std::string readLineNoEcho(const char* prompt)
{
    std::fputs(prompt, stderr);
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fputs("\n", stderr);
    return line;
}

// Empty when nothing usable was given.
QString readAdminPassword()
{
    if (isatty(STDIN_FILENO)) {
        const std::string first = readLineNoEcho("Password for ADMINISTRATOR: ");
        const std::string again = readLineNoEcho("Type it again: ");
        if (first != again) {
            fail(QStringLiteral("the two passwords differ."));
            return {};
        }
        return QString::fromStdString(first);
    }
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// Empty when the --folder value names a data folder under the data root.
QString checkDataFolderName(const QString& value)
{
    const QString name = value.trimmed();
    if (!name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".")
        && name != QLatin1String(".."))
        return QString();
    return QStringLiteral("--folder takes the name of a data folder under the data root %1 (for example "
                          "ACCOUNTS), not a path: \"%2\" is refused. The start-up window lists the year "
                          "databases of the data folder named in its SERVER box.")
        .arg(QDir::toNativeSeparators(Settings::dataRoot()), value);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvans-year"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes, lists and upgrades Corvans year databases."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create, list or upgrade"));
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("year database name (create, upgrade)"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("add a demo chart of accounts and items and a few months of documents"));
    const QCommandLineOption folder(QStringLiteral("folder"),
                                    QStringLiteral("name of the OFFLINE data folder under the data root "
                                                   "(Offline/DataRoot of the settings), as chosen in the "
                                                   "start-up window's SERVER box; a name, not a path"),
                                    QStringLiteral("name"), QStringLiteral("ACCOUNTS"));
    const QCommandLineOption pgHost(QStringLiteral("pg-host"), QStringLiteral("PostgreSQL host or socket folder"), QStringLiteral("host"));
    const QCommandLineOption pgPort(QStringLiteral("pg-port"), QStringLiteral("PostgreSQL port"), QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption pgUser(QStringLiteral("pg-user"), QStringLiteral("PostgreSQL login"), QStringLiteral("user"));
    parser.addOptions({demo, folder, pgHost, pgPort, pgUser});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return fail(QStringLiteral("say create NAME, list or upgrade NAME (see --help)."));
    const QString command = args.first();

    const bool postgres = parser.isSet(pgHost);
    db::PgServer server;
    if (postgres) {
        server = Settings::localServer(parser.value(pgHost));
        bool ok = false;
        server.port = parser.value(pgPort).toInt(&ok);
        if (!ok || server.port <= 0)
            return fail(QStringLiteral("--pg-port takes a port number."));
        if (parser.isSet(pgUser))
            server.user = parser.value(pgUser);
        if (qEnvironmentVariableIsSet("PGPASSWORD"))
            server.password = qEnvironmentVariable("PGPASSWORD");
    }
    QString dataFolder;
    if (!postgres) {
        if (const QString problem = checkDataFolderName(parser.value(folder)); !problem.isEmpty())
            return fail(problem);
        try {
            dataFolder = Settings::offlineFolder(parser.value(folder));
        } catch (const SettingsError& e) {
            return fail(e.message());
        }
    }

    try {
        if (command == QLatin1String("list")) {
            const QStringList names = postgres ? db::listPostgresDatabases(server, kYearDatabasePrefix)
                                               : db::listSqliteDatabases(dataFolder, kYearDatabasePrefix);
            QTextStream out(stdout);
            for (const QString& name : names)
                out << name << Qt::endl;
            return 0;
        }
        if (command == QLatin1String("upgrade") && args.size() == 2)
            return upgradeYear(args.at(1), postgres, server, dataFolder);
        if (command != QLatin1String("create") || args.size() != 2)
            return fail(QStringLiteral("say create NAME, list or upgrade NAME (see --help)."));

        const QString name = args.at(1);
        if (const QString problem = checkYearDatabaseName(name); !problem.isEmpty())
            return fail(problem);
        const QString password = readAdminPassword();
        if (password.isEmpty())
            return fail(QStringLiteral("The administrator's password must not be empty."));
        YearFiller trade;
        if (parser.isSet(demo))
            trade = [](db::Database& year) { addDemoTrade(year, QDate::currentDate()); };
        if (postgres)
            createPostgresYearDatabase(server, name, password, parser.isSet(demo), trade);
        else
            createSqliteYearDatabase(dataFolder, name, password, parser.isSet(demo), trade);
        QTextStream(stdout) << "Year database " << name << " created"
                            << (postgres ? QString() : QStringLiteral(" in ") + dataFolder) << "."
                            << Qt::endl;
        return 0;
    } catch (const YearDatabaseError& e) {
        return fail(e.message());
    } catch (const db::DbError& e) {
        return fail(QStringLiteral("database error: ") + e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
