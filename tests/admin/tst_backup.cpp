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
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <tuple>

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

// The child process of aRestoreNeverTakesTheLogOfTheFileItReplaces: saves
// into the SQLite year named in its environment and is killed with the save
// still in the year's write-ahead log.
int killedWriterChild()
{
    const auto db = db::Database::openSqlite(qEnvironmentVariable("CORVANS_KILLED_WRITER"));
    db->execUnprepared(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    db::Transaction tx(*db);
    db->exec(QStringLiteral("DELETE FROM tblPartyBalance"));
    db->exec(QStringLiteral("UPDATE tblPartyInfo SET PartyName = PartyName || ' SAVED BY THE KILLED PROGRAM'"));
    tx.commit();
    std::raise(SIGKILL);
    return 3;  // not killed
}

// Bytes 18 and 19 of an SQLite file: 1 and 1 in rollback journal mode.
QByteArray journalBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(20).mid(18);
}

// Debits and credits of one voucher.
std::pair<Decimal, Decimal> voucherSides(db::Database& db, const QString& type, long long no)
{
    const auto row = db.selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C FROM tblPartyBalance "
                                                 "WHERE VoucherType = ? AND VoucherNo = ?"),
                                  {type, no});
    return {row->decimal(QStringLiteral("D")), row->decimal(QStringLiteral("C"))};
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

    // SQLite: another user's saves still in the year's write-ahead log (none
    // of it copied into the file yet) are in the backup; a unit of work
    // still under way while the copy is made is not. The backup is one file
    // in rollback journal mode, the owner's only, and copied into a data
    // folder it opens as the year it was.
    void backupHoldsWhatIsStillInTheLog()
    {
        if (f->db().engine() != db::Engine::SQLite)
            QSKIP("SQLite's write-ahead log");
        const admin::OpenDatabase source = admin::describe(f->db());
        {
            const auto other = db::Database::openSqlite(source.sqliteFile);
            other->execUnprepared(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            db::Transaction tx(*other);
            for (const auto& [code, debit, credit] :
                 {std::tuple{"10-10-001", "250.5", "0"}, std::tuple{"19-10-001", "0", "250.5"}})
                ledger::post(*other, {.voucherType = QStringLiteral("CP"), .voucherNo = 7, .vDate = QDate(2024, 2, 1),
                                      .partyCode = QString::fromLatin1(code),
                                      .debit = *Decimal::parse(QString::fromLatin1(debit)),
                                      .credit = *Decimal::parse(QString::fromLatin1(credit)),
                                      .partyDesc = QStringLiteral("IN THE LOG"),
                                      .userName = QStringLiteral("CLERK"), .entryDate = QDate(2024, 2, 1)});
            tx.commit();
        }
        f->db().execUnprepared(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        QVERIFY(QFileInfo(source.sqliteFile + QStringLiteral("-wal")).size() > 0);
        const QStringList expected = contents(f->db());
        QVERIFY(expected.join(u'\n').contains(QStringLiteral("IN THE LOG")));

        QTemporaryDir local;
        const QString path = local.filePath(QStringLiteral("in the log.bak"));
        {
            db::Transaction underway(f->db());
            f->db().exec(QStringLiteral("UPDATE tblPartyInfo SET PartyName = PartyName || ' NOT SAVED YET'"));
            QCOMPARE(admin::backupDatabase(source, path), QString());
        }
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("in the log.bak")});
        QCOMPARE(journalBytes(path), QByteArray("\x01\x01"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);

        QTemporaryDir data;
        const QString restored = db::sqliteFilePath(data.path(), QStringLiteral("CorvanRestored"));
        QVERIFY(QFile::copy(path, restored));
        const auto year = db::Database::openSqlite(restored);
        QCOMPARE(contents(*year), expected);
        QCOMPARE(year->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(year->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const auto [debits, credits] = voucherSides(*year, QStringLiteral("CP"), 7);
        QCOMPARE(debits, *Decimal::parse(u"250.5"));
        QCOMPARE(credits, debits);
    }

    // SQLite: a backup copied over a year whose program was killed with saves
    // still in the year's write-ahead log opens as the backup, whole; that
    // log was the replaced file's and is never replayed into the backup.
    void aRestoreNeverTakesTheLogOfTheFileItReplaces()
    {
        if (f->db().engine() != db::Engine::SQLite)
            QSKIP("SQLite's write-ahead log");
        QTemporaryDir local;
        const QString path = local.filePath(QStringLiteral("restore.bak"));
        QCOMPARE(admin::backupDatabase(admin::describe(f->db()), path), QString());
        const QStringList expected = contents(f->db());

        QTemporaryDir data;
        const QString year = db::sqliteFilePath(data.path(), QStringLiteral("CorvanRestored"));
        QVERIFY(QFile::copy(path, year));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CORVANS_KILLED_WRITER"), year);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList{});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo(year + QStringLiteral("-wal")).size() > 0);

        QVERIFY(QFile::remove(year));
        QVERIFY(QFile::copy(path, year));
        const auto restored = db::Database::openSqlite(year);
        QCOMPARE(restored->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(contents(*restored), expected);
        QCOMPARE(restored->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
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
    if (qEnvironmentVariableIsSet("CORVANS_KILLED_WRITER")) {
        QCoreApplication app(argc, argv);
        return killedWriterChild();
    }
    QApplication app(argc, argv);
    TestBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backup.moc"
