// Files and settings that must not let anyone in or guess: a new year file
// is readable by its owner only, and a data folder in the settings that is
// not a folder path is reported and refused.

#include "admin/YearDatabase.h"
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

    // The year holds the books and the password hashes.
    void newYearFileIsTheOwnersOnly()
    {
        const QString folder = dir.filePath(QStringLiteral("data"));
        createSqliteYearDatabase(folder, QStringLiteral("Corvan2026"), QStringLiteral("admin-pass"), false);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(db::sqliteFilePath(folder, QStringLiteral("Corvan2026"))).constData(),
                        &info),
                 0);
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
};

QTEST_GUILESS_MAIN(TestSecurity)
#include "tst_security.moc"
