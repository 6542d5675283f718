// Files and settings that must not let anyone in or guess: a new year file
// and the lock file of a log-on on it are readable by their owner only, and
// a data folder in the settings that is
// not a folder path is reported and refused, and so is a port in the
// settings that is not a port.

#include "admin/YearDatabase.h"
#include "users/LogOnSession.h"
#include "platform/db/Catalog.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvans;

class TestSecurity : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    void writeSettings(const QByteArray& text)
    {
        QFile ini(dir.filePath(QStringLiteral("corvans.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        qputenv("CORVANS_SETTINGS", dir.filePath(QStringLiteral("corvans.ini")).toLocal8Bit());
    }
    void cleanupTestCase() { qunsetenv("CORVANS_SETTINGS"); }

    // The year holds the books and the password hashes; its write-ahead log
    // holds the latest of them, and the log's index tells what is there; a
    // log-on's lock file beside it names the program's process and machine.
    // All are the owner's only, whatever the user's file mask, and the mask
    // is the user's again after the log-on.
    void newYearFileIsTheOwnersOnly()
    {
        const QString folder = dir.filePath(QStringLiteral("data"));
        const mode_t mask = ::umask(022);
        const auto db =
            createSqliteYearDatabase(folder, QStringLiteral("Corvan2026"), QStringLiteral("admin-pass"), false);
        db->exec(QStringLiteral("UPDATE tblCVClientInfo SET PartyName = 'IN USE'"));
        auto first = admin::LogOnSession::start(*db, QStringLiteral("ADMIN"));
        auto second = admin::LogOnSession::start(*db, QStringLiteral("ADMIN"));
        const mode_t after = ::umask(mask);
        QCOMPARE(int(after), 022);
        const QString year = db::sqliteFilePath(folder, QStringLiteral("Corvan2026"));
        const auto lockFile = [&year](const admin::LogOnSession& session) {
            return year + QStringLiteral(".logon-%1.lock").arg(session.id());
        };
        QVERIFY(first->id() != second->id());
        for (const QString& file : {year, year + QStringLiteral("-wal"), year + QStringLiteral("-shm"),
                                    lockFile(*first), lockFile(*second)}) {
            struct stat info {};
            QVERIFY2(::stat(QFile::encodeName(file).constData(), &info) == 0, qPrintable(file));
            QCOMPARE(int(info.st_mode & 0777), 0600);
        }
        // The session of a log-on that ended is taken over by the next one,
        // under a lock file of its own, the owner's only too.
        const QString ended = lockFile(*first);
        first.reset();
        QVERIFY(!QFile::exists(ended));
        ::umask(022);
        const auto next = admin::LogOnSession::start(*db, QStringLiteral("ADMIN"));
        ::umask(mask);
        QVERIFY(next->tookOver());
        QCOMPARE(lockFile(*next), ended);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(ended).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
    }

    void dataFolderMustBeAFolderPath_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a list") << QByteArray("[Offline]\nDataRoot=/srv/a, /srv/b\n") << true;
        QTest::newRow("a number") << QByteArray("[Offline]\nDataRoot=5\n") << true;
        QTest::newRow("a relative name") << QByteArray("[Offline]\nDataRoot=data\n") << true;
        QTest::newRow("empty") << QByteArray("[Offline]\nDataRoot=\n") << true;
        QTest::newRow("a folder path") << QByteArray("[Offline]\nDataRoot=/srv/corvans/\n") << false;
        QTest::newRow("not set: the default") << QByteArray("[Local]\nPort=5433\n") << false;
    }
    void dataFolderMustBeAFolderPath()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, refused);
        writeSettings(ini);
        if (!refused) {
            const QString folder = Settings::offlineFolder(QStringLiteral("BOOKS"));
            QVERIFY(QDir::isAbsolutePath(folder));
            QVERIFY(folder.endsWith(QStringLiteral("/BOOKS")));
            return;
        }
        try {
            Settings::offlineFolder(QStringLiteral("BOOKS"));
            QFAIL("a data folder was guessed");
        } catch (const SettingsError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Offline/DataRoot")));
            QVERIFY(e.message().contains(QStringLiteral("not a folder path")));
        }
        // A folder path typed as the server name needs no data root.
        QCOMPARE(Settings::offlineFolder(dir.path()), QDir::cleanPath(dir.path()));
    }

    // The ports of the two PostgreSQL servers: a port from 1 to 65535 is
    // taken, anything else is reported with its key and the settings file,
    // never handed to the connection as some other port.
    void portsMustBePorts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("port");  // 0: refused
        for (const QString& key : {QStringLiteral("Local/Port"), QStringLiteral("Online/Port")}) {
            const auto row = [&key](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(key + QLatin1Char(' ') + QLatin1String(what)));
            };
            row("a word") << key << QStringLiteral("abc") << 0;
            row("below zero") << key << QStringLiteral("-5") << 0;
            row("zero") << key << QStringLiteral("0") << 0;
            row("beyond 65535") << key << QStringLiteral("70000") << 0;
            row("a fraction") << key << QStringLiteral("5432.5") << 0;
            row("empty") << key << QStringLiteral("") << 0;
            row("a list") << key << QStringLiteral("5432, 5433") << 0;
            row("the lowest") << key << QStringLiteral("1") << 1;
            row("the highest") << key << QStringLiteral("65535") << 65535;
            row("with blanks") << key << QStringLiteral(" 5433 ") << 5433;
        }
    }
    void portsMustBePorts()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, port);
        const QStringList parts = key.split(u'/');
        writeSettings(QStringLiteral("[%1]\n%2=%3\n").arg(parts[0], parts[1], stored).toUtf8());
        const bool local = parts[0] == QStringLiteral("Local");
        const auto server = [&] {
            return local ? Settings::localServer(QStringLiteral("db.example")) : Settings::onlineServer();
        };
        if (port) {
            QCOMPARE(server().port, port);
            if (!local)
                QCOMPARE(Settings::onlineServerName(), QStringLiteral("tcp:localhost,%1").arg(port));
            return;
        }
        const QString file = dir.filePath(QStringLiteral("corvans.ini"));
        const QString expected = QStringLiteral("The port (%1) in the settings file %2 is not a port number "
                                                "from 1 to 65535.")
                                     .arg(key, file);
        try {
            server();
            QFAIL("a wrong port was taken");
        } catch (const SettingsError& e) {
            QCOMPARE(e.message(), expected);
        }
        if (local) {
            // A port typed with the server name needs none from the file.
            QCOMPARE(Settings::localServer(QStringLiteral("db.example:5440")).port, 5440);
        } else {
            try {
                Settings::onlineServerName();
                QFAIL("a wrong port was named");
            } catch (const SettingsError& e) {
                QCOMPARE(e.message(), expected);
            }
        }
    }
    void portsDefaultWhenNotSet()
    {
        writeSettings(QByteArray("[Offline]\nDataRoot=/srv/corvans\n"));
        QCOMPARE(Settings::localServer(QStringLiteral("db.example")).port, 5432);
        QCOMPARE(Settings::onlineServer().port, 1433);
    }
};

QTEST_GUILESS_MAIN(TestSecurity)
#include "tst_security.moc"
