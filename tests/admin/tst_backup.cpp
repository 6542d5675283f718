// The BACKUP command: the dialog's title and filter, cancelling, failures
// reported as failures, and a backup that restores with the engine's own
// tool to the same rows.

#include "AdminFixture.h"
#include "admin/Backup.h"
#include "platform/db/Catalog.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AdminFixture> f;
    QTemporaryDir dir;

private slots:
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

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
