// The BACKUP command: the dialog's title and filter, cancelling, failures
// reported as failures, a backup that restores with the engine's own tool to
// the same rows, the copy made off the window's thread, and the temporary
// copy of a backup killed midway removed by the next one.

#include "AdminFixture.h"
#include "admin/Backup.h"
#include "platform/db/Catalog.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>

using namespace corvans;

namespace {

const QStringList kTables = {"tblLogon", "tblClosingDate", "tblPartyInfo", "tblPartyBalance", "tblItemCoding",
                             "tblCVClientInfo", "tblUserRights"};

// Every row of the tables, as text, in a fixed order.
QStringList contents(db::Database& db)
{
    QStringList lines;
    for (const QString& table : kTables) {
        QStringList rows;
        for (const db::Row& r : db.select(QStringLiteral("SELECT * FROM ") + table)) {
            QStringList values;
            for (int i = 0; i < r.columnCount(); ++i)
                values << r.value(i).toString();
            rows << table + u':' + values.join(u'|');
        }
        rows.sort();
        lines << rows;
    }
    return lines;
}

struct Dialog {
    QString answer;
    QString title, filter;
    int calls = 0;
    admin::SaveFileDialog previous;
    explicit Dialog(QString path) : answer(std::move(path))
    {
        previous = admin::setSaveFileDialog([this](QWidget*, const QString& t, const QString& f) {
            ++calls;
            title = t;
            filter = f;
            return answer;
        });
    }
    ~Dialog() { admin::setSaveFileDialog(previous); }
};

// The child process of aBackupKilledMidwayLeavesNoCopy: backs up the year
// named in its environment and is killed once the copy is complete, before
// it takes its name.
int killedBackupChild()
{
    admin::OpenDatabase source;
    source.engine = test::engineUnderTest();
    if (source.engine == db::Engine::SQLite) {
        source.sqliteFile = qEnvironmentVariable("CORVANS_BACKUP_SOURCE");
    } else {
        source.server = test::testPgServer();
        source.databaseName = qEnvironmentVariable("CORVANS_BACKUP_SOURCE");
    }
    admin::setBackupCopiedHook([](const QString&) { std::raise(SIGKILL); });
    admin::backupDatabase(source, qEnvironmentVariable("CORVANS_BACKUP_CHILD"));
    return 3;  // not killed
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AdminFixture> f;
    QTemporaryDir dir;
    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        // Unfinished backups are listed in the settings: never the user's own.
        qputenv("CORVANS_SETTINGS", settingsDir.filePath(QStringLiteral("corvans.ini")).toLocal8Bit());
    }

    void init()
    {
        f = std::make_unique<test::AdminFixture>(test::TestDatabase::Options{.smallChart = true});
        f->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2024, 6, 30)});
        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ALI', 'mnuBackUp')"));
        f->post(QStringLiteral("19-10-001"), QDate(2024, 1, 1), *Decimal::parse(u"1234.567"), std::nullopt);
        DatabaseName = QStringLiteral("Corvan2024");
    }
    void cleanup() { f.reset(); }

    void titleAndFilter()
    {
        Dialog dialog{QString()};
        admin::BackUpCommand(nullptr);
        QCOMPARE(dialog.calls, 1);
        QCOMPARE(dialog.title, QStringLiteral("Corvan2024 (BACKUP) *AVOID SPACE IN BACKUP NAME"));
        QCOMPARE(dialog.filter, QStringLiteral("Corvan2024(*.bak)"));
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Backup command cancelled, so backup not completed")});
        QCOMPARE(f->shown.shown().first().kind, test::ShownMessage::Critical);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // The copy (pg_dump on PostgreSQL) runs on a thread of its own; the
    // window's thread answers meanwhile and shows a busy progress box.
    void theCopyRunsOffTheWindowThreadWithProgress()
    {
        QTemporaryDir local;
        Dialog dialog{local.filePath(QStringLiteral("busy.bak"))};
        QThread* copyThread = nullptr;
        bool windowAnswered = false;
        bool progressShown = false;
        QSemaphore answered;
        const admin::BackupCopiedHook previous = admin::setBackupCopiedHook([&](const QString&) {
            copyThread = QThread::currentThread();
            QTimer::singleShot(0, qApp, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible())
                        progressShown = true;
                answered.release();
            });
            windowAnswered = answered.tryAcquire(1, 20000);
        });
        admin::BackUpCommand(nullptr);
        admin::setBackupCopiedHook(previous);
        QVERIFY(copyThread && copyThread != QThread::currentThread());
        QVERIFY(windowAnswered);
        QVERIFY(progressShown);
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Congradulation, process of Backup has completed")});
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("busy.bak")});
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(w) || !w->isVisible());
    }

    // A backup killed with its copy complete leaves that full copy of the
    // year beside the target only until the next backup removes it.
    void aBackupKilledMidwayLeavesNoCopy()
    {
        QTemporaryDir local;
        const admin::OpenDatabase source = admin::describe(f->db());
        const QString path = local.filePath(QStringLiteral("killed.bak"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CORVANS_BACKUP_CHILD"), path);
        environment.insert(QStringLiteral("CORVANS_BACKUP_SOURCE"), source.engine == db::Engine::SQLite
                                                                        ? source.sqliteFile
                                                                        : source.databaseName);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList{});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList left = QDir(local.path()).entryList(QDir::Files);
        QCOMPARE(left.size(), 1);  // the complete copy, under a temporary name
        QVERIFY(left.first().startsWith(QStringLiteral("killed.bak.partial-")));

        QCOMPARE(admin::backupDatabase(source, local.filePath(QStringLiteral("next.bak"))), QString());
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("next.bak")});
        QCOMPARE(admin::removeAbandonedBackups(), 0);  // nothing listed any more
    }

    void failureIsReportedAndLeavesNoFile()
    {
        const QString path = dir.filePath(QStringLiteral("missing folder/year.bak"));
        Dialog dialog{path};
        admin::BackUpCommand(nullptr);
        QCOMPARE(f->shown.shown().size(), 1);
        QCOMPARE(f->shown.shown().first().kind, test::ShownMessage::Critical);
        QVERIFY(f->shown.last().startsWith(QStringLiteral("Backup not completed: ")));
        QVERIFY(!QFile::exists(path));
    }

    // A name with spaces is used as chosen; an existing file is replaced
    // whole; the copy restores to the same rows.
    void backupRestoresToTheSameRows()
    {
        const QString path = dir.filePath(QStringLiteral("year end copy.bak"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file");
        }
        Dialog dialog{path};
        admin::BackUpCommand(nullptr);
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Congradulation, process of Backup has completed")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("year end copy.bak")});
        const QStringList original = contents(f->db());
        QVERIFY(original.size() > 20);

        if (f->db().engine() == db::Engine::SQLite) {
            // SQLite's copy is itself a database file.
            const auto copy = db::Database::openSqlite(path);
            QCOMPARE(contents(*copy), original);
            return;
        }
        // PostgreSQL: pg_restore into a new database.
        const db::PgServer server = test::testPgServer();
        const QString name = test::uniqueDatabaseName(QStringLiteral("CorvanRestore"));
        db::createPostgresDatabase(server, name);
        QProcess restore;
        restore.start(QStandardPaths::findExecutable(QStringLiteral("pg_restore")),
                      {"--no-owner", "--host", server.host, "--port", QString::number(server.port),
                       "--username", server.user, "--dbname", name, path});
        QVERIFY(restore.waitForFinished(60000));
        QCOMPARE(restore.exitCode(), 0);
        {
            const auto restored = db::Database::openPostgres(server, name);
            QCOMPARE(contents(*restored), original);
        }
        db::dropPostgresDatabase(server, name);
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet("CORVANS_BACKUP_CHILD")) {
        QCoreApplication app(argc, argv);
        return killedBackupChild();
    }
    QApplication app(argc, argv);
    TestBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backup.moc"
