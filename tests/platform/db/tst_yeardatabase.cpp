// Making and listing year databases, on each engine, and the year tool.

#include "admin/YearDatabase.h"
#include "platform/core/PasswordHash.h"
#include "platform/db/Catalog.h"
#include "platform/db/SchemaUpgrade.h"
#include "SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;

namespace {

// Owns what one test makes: the temporary folder that holds SQLite year files, and the PostgreSQL
// database names to drop when the test ends. Each test declares its own instance, so a check that
// fails and returns early still tidies up.
struct Made {
    QTemporaryDir dir;
    QStringList pgNames;
    // A database that cannot be dropped is passed over, because an exception that leaves a
    // destructor would end the whole test run.
    ~Made()
    {
        for (const QString& n : pgNames) {
            try {
                db::dropPostgresDatabase(test::testPgServer(), n);
            } catch (...) {
            }
        }
    }
    // The name is recorded only after the create call returns. A refused create throws before that
    // point, so its name is never dropped, and that includes a duplicate of a year this test
    // already owns. SQLite years go into the temporary folder and disappear with it.
    std::unique_ptr<db::Database> create(const QString& name, const QString& password, bool demo)
    {
        if (test::engineUnderTest() == db::Engine::PostgreSQL) {
            auto db = createPostgresYearDatabase(test::testPgServer(), name, password, demo);
            pgNames << name;
            return db;
        }
        return createSqliteYearDatabase(dir.path(), name, password, demo);
    }
    // On PostgreSQL the listing covers the whole test server, so it can include other tests'
    // databases. On SQLite it covers only this test's folder.
    QStringList list()
    {
        return test::engineUnderTest() == db::Engine::PostgreSQL
            ? db::listPostgresDatabases(test::testPgServer(), kYearDatabasePrefix)
            : db::listSqliteDatabases(dir.path(), kYearDatabasePrefix);
    }
};

}  // namespace

class TestYearDatabase : public QObject {
    Q_OBJECT
private slots:
    void newYearHasReportRowAndHashedAdministrator()
    {
        Made made;
        // The password contains a single quote, which would end an SQL string literal if it were
        // spliced into statement text. The check below verifies the stored hash against that exact
        // text.
        auto db = made.create(test::uniqueDatabaseName(QStringLiteral("CorvanY")), QStringLiteral("s3cret'"), false);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblCVClientInfo")).toInt(), 1);
        const auto admin = db->selectOne(QStringLiteral("SELECT UserName, Password, UserType FROM tblLogon"));
        QVERIFY(admin.has_value());
        QCOMPARE(admin->text(QStringLiteral("UserName")), QStringLiteral("ADMINISTRATOR"));
        QCOMPARE(admin->text(QStringLiteral("UserType")), QStringLiteral("ADMINISTRATOR"));
        const QString stored = admin->text(QStringLiteral("Password"));
        // The stored value must be a hash, not the plain password, and it must still verify
        // against what was given.
        QVERIFY(isPasswordHash(stored));
        QVERIFY(verifyPassword(stored, QStringLiteral("s3cret'")).matches);
        // Without the demo flag the year starts with no parties at all.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")).toInt(), 0);
    }

    void demoHasFixedAccountsHeadingsAndBalancedOpenings()
    {
        Made made;
        auto db = made.create(test::uniqueDatabaseName(QStringLiteral("CorvanD")), QStringLiteral("x"), true);
        // Each fixed code must exist with a non-null party name. QVERIFY2 prints the missing code
        // when this fails.
        for (const char* code : {"19-10-001", "20-10-003", "20-10-011", "20-10-013", "20-10-014",
                                 "20-10-015", "20-10-016", "20-10-017", "20-10-018"})
            QVERIFY2(!db->scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"),
                                 {QString::fromLatin1(code)}).isNull(), code);
        QCOMPARE(db->scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = '19-10-001'")).toString(),
                 QStringLiteral("CASH IN HAND"));
        // Codes ending in -000 are counted as headings, and the demo must have at least one.
        QVERIFY(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode LIKE '%-000'")).toInt() > 0);
        QVERIFY(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblItemCoding")).toInt() > 0);
        // Its books are open from the first day of its year.
        const auto closing = db->selectOne(QStringLiteral("SELECT ClosingDate FROM tblClosingDate"));
        QVERIFY(closing.has_value());
        // The closing date is the day before the year opens. For example, a closing date of 30
        // June plus one day gives 1 July, whose day is 1.
        QCOMPARE(closing->date(QStringLiteral("ClosingDate")).addDays(1).day(), 1);
        // Opening rows take VoucherNo 0 from the default and balance to zero.
        const auto openings = db->selectOne(QStringLiteral(
            "SELECT COUNT(*) AS N, SUM(PartyBalance) AS Total, MAX(VoucherNo) AS MaxNo FROM tblPartyBalance "
            "WHERE VoucherType = 'JV' AND PartyDesc = 'OPENING BALANCE'"));
        QVERIFY(openings->integer(QStringLiteral("N")) > 0);
        // Debit and credit openings cancel, so their sum must be exactly zero.
        QVERIFY(openings->decimal(QStringLiteral("Total")).isZero());
        // A maximum of 0 shows that no opening row got a voucher number above the default.
        QCOMPARE(openings->integer(QStringLiteral("MaxNo")), 0LL);
    }

    void listingFindsYearDatabasesInNameOrder()
    {
        Made made;
        const QString stem = test::uniqueDatabaseName(QStringLiteral("CorvanL"));
        // B is made before A, so a result in A, B order cannot come from creation order.
        const auto second = made.create(stem + QStringLiteral("_B"), QStringLiteral("x"), false);
        const auto first = made.create(stem + QStringLiteral("_A"), QStringLiteral("x"), false);
        if (test::engineUnderTest() == db::Engine::SQLite) {
            // A year in use has its write-ahead log and the log's index
            // beside it; they are no years.
            first->exec(QStringLiteral("UPDATE tblCVClientInfo SET PartyName = 'IN USE'"));
            for (const char* beside : {"-wal", "-shm"})
                QVERIFY(QFile::exists(db::sqliteFilePath(made.dir.path(), stem + QStringLiteral("_A"))
                                      + QLatin1String(beside)));
            // Files that are not year databases stay out of the list.
            for (const char* stray : {"corvanlower.db", "Other.db", "CorvanNotes.txt"}) {
                // Opening for writing creates an empty file. The three names are, in turn: the
                // prefix in the wrong case, another prefix, and the right prefix with another
                // extension.
                QFile f(made.dir.filePath(QString::fromLatin1(stray)));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        } else {
            // mid(6) removes "Corvan", so this database has the lower-case prefix. It is made
            // directly, not as a year, and is recorded so the destructor drops it.
            db::createPostgresDatabase(test::testPgServer(), QStringLiteral("corvan") + stem.mid(6));
            made.pgNames << QStringLiteral("corvan") + stem.mid(6);
        }
        QStringList mine;
        // startsWith is case-sensitive, so the lower-case database must not be listed. Only names
        // under this test's stem are compared, because the server can hold other years.
        for (const QString& n : made.list()) {
            QVERIFY2(n.startsWith(QStringLiteral("Corvan")), qPrintable(n));
            if (n.startsWith(stem))
                mine << n;
        }
        QCOMPARE(mine, (QStringList{stem + QStringLiteral("_A"), stem + QStringLiteral("_B")}));
        // Only the private SQLite folder can be counted exactly: two years, with no log files and
        // no strays.
        if (test::engineUnderTest() == db::Engine::SQLite)
            QCOMPARE(made.list().size(), 2);
    }

    void refusalsChangeNothing()
    {
        Made made;
        const QString name = test::uniqueDatabaseName(QStringLiteral("CorvanR"));
        made.create(name, QStringLiteral("first"), false);
        // Other tests make databases on the same server meanwhile: look at ours.
        auto ours = [&] { return made.list().filter(name); };
        const QStringList before = ours();

        // Each refusal must throw YearDatabaseError with a message containing the expected text.
        // An exception of any other type is not caught here and ends the test.
        auto refused = [&](const QString& n, const QString& password, const QString& expected) {
            try {
                made.create(n, password, false);
                QFAIL("not refused");
            } catch (const YearDatabaseError& e) {
                QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            }
        };
        refused(name, QStringLiteral("second"), QStringLiteral("already exists"));
        refused(QStringLiteral("Accounts2026"), QStringLiteral("x"), QStringLiteral("must begin with \"Corvan\""));
        // A quote with a semicolon, and below it dots with slashes, are both refused by the
        // character rule before anything is made.
        refused(QStringLiteral("Corvan\"; DROP"), QStringLiteral("x"), QStringLiteral("only letters"));
        refused(QStringLiteral("Corvan../../x"), QStringLiteral("x"), QStringLiteral("only letters"));
        // The empty password is refused even though the name is new and valid.
        refused(name + QStringLiteral("_new"), QString(), QStringLiteral("must not be empty"));
        // The duplicate attempt must not replace the existing year, and no refused name may
        // appear.
        QCOMPARE(ours(), before);

        // The existing year kept its own administrator.
        auto db = test::engineUnderTest() == db::Engine::PostgreSQL
            ? db::Database::openPostgres(test::testPgServer(), name)
            : db::Database::openSqlite(db::sqliteFilePath(made.dir.path(), name));
        // The duplicate call that used "second" left the original "first" administrator in place.
        QVERIFY(verifyPassword(db->scalar(QStringLiteral("SELECT Password FROM tblLogon")).toString(),
                               QStringLiteral("first")).matches);
    }

    void unreachableServerIsReported()
    {
        db::PgServer nowhere;
        nowhere.host = QStringLiteral("127.0.0.1");
        // Both the listing and the create must fail with DbError, not succeed or hang.
        nowhere.port = 1;  // nothing listens there
        nowhere.user = QStringLiteral("corvans");
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::listPostgresDatabases(nowhere, kYearDatabasePrefix));
        QVERIFY_THROWS_EXCEPTION(db::DbError, createPostgresYearDatabase(nowhere, QStringLiteral("CorvanX"),
                                                                         QStringLiteral("x"), false));
    }

    // The tool as a user runs it: password on standard input.
    void yearToolCreatesAndRefuses()
    {
        // An early return counts as a pass when the engine is PostgreSQL.
        if (test::engineUnderTest() != db::Engine::SQLite)
            return;  // the tool's PostgreSQL path is the same code as above
        // The tool makes its databases in a data folder under the data root
        // of its settings, named by --folder.
        QTemporaryDir root;
        // The tool reads this file through CORVANS_SETTINGS. The inner scope closes the file, so
        // its contents are written out before any tool run.
        const QString settings = root.filePath(QStringLiteral("corvans.ini"));
        {
            QFile ini(settings);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Offline]\nDataRoot=" + root.path().toUtf8() + "\n");
        }
        const QString folder = root.filePath(QStringLiteral("ACCOUNTS"));
        // Closing the write channel gives the tool end of input after the password line. A failed
        // check returns only from this lambda, and standard error is printed when the exit code
        // differs.
        auto run = [&](const QStringList& args, const QByteArray& input, int expectedExit) {
            QProcess p;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("CORVANS_SETTINGS"), settings);
            p.setProcessEnvironment(environment);
            p.start(QStringLiteral(CORVANS_YEAR_TOOL), args);
            p.write(input);
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(60000));
            QVERIFY2(p.exitCode() == expectedExit, p.readAllStandardError().constData());
        };
        run({QStringLiteral("create"), QStringLiteral("CorvanTool"), QStringLiteral("--demo"),
             QStringLiteral("--folder"), QStringLiteral("ACCOUNTS")}, "pw\n", 0);
        // Runs two to four must each exit 1: the name already exists, the prefix is wrong, and the
        // password line is empty.
        run({QStringLiteral("create"), QStringLiteral("CorvanTool"), QStringLiteral("--folder"), QStringLiteral("ACCOUNTS")}, "pw\n", 1);
        run({QStringLiteral("create"), QStringLiteral("Year2026"), QStringLiteral("--folder"), QStringLiteral("ACCOUNTS")}, "pw\n", 1);
        run({QStringLiteral("create"), QStringLiteral("CorvanEmpty"), QStringLiteral("--folder"), QStringLiteral("ACCOUNTS")}, "\n", 1);
        // Only the first run left a year, so none of the refused runs made a file in the folder.
        QCOMPARE(db::listSqliteDatabases(folder, kYearDatabasePrefix), QStringList{QStringLiteral("CorvanTool")});
        auto db = db::Database::openSqlite(db::sqliteFilePath(folder, QStringLiteral("CorvanTool")));
        // The password arrived as "pw\n", but it verifies as "pw", so the line ending was not
        // stored.
        QVERIFY(verifyPassword(db->scalar(QStringLiteral("SELECT Password FROM tblLogon")).toString(),
                               QStringLiteral("pw")).matches);
    }

    // corvans-year upgrade on a year made before schema versions were kept,
    // with the options a user gives for either engine.
    void yearToolUpgrades()
    {
        QTemporaryDir dir;
        const bool postgres = test::engineUnderTest() == db::Engine::PostgreSQL;
        // PostgreSQL needs a unique name because the server is shared. The SQLite folder is
        // private to this test, so a fixed name is enough there.
        const QString name = postgres ? test::uniqueDatabaseName(QStringLiteral("CorvanOld"))
                                      : QStringLiteral("CorvanOld");
        // On SQLite the tool finds the year in a data folder under the data
        // root of its settings.
        const QString settings = dir.filePath(QStringLiteral("corvans.ini"));
        {
            QFile ini(settings);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Offline]\nDataRoot=" + dir.path().toUtf8() + "\n");
        }
        const QString folder = dir.filePath(QStringLiteral("ACCOUNTS"));
        // Nothing else creates the folder in this test, and the year file is written into it
        // below.
        QVERIFY(QDir().mkpath(folder));
        QStringList where;
        if (postgres) {
            const db::PgServer server = test::testPgServer();
            db::createPostgresDatabase(server, name);
            where = {QStringLiteral("--pg-host"), server.host, QStringLiteral("--pg-port"),
                     QString::number(server.port), QStringLiteral("--pg-user"), server.user};
        } else {
            where = {QStringLiteral("--folder"), QStringLiteral("ACCOUNTS")};
        }
        auto open = [&] {
            return postgres ? db::Database::openPostgres(test::testPgServer(), name)
                            : db::Database::openSqlite(db::sqliteFilePath(folder, name), true);
        };
        QStringList before;
        {
            // An SQLite year as the earlier program left it: in rollback
            // journal mode.
            std::unique_ptr<db::Database> db;
            if (postgres) {
                db = open();
            } else {
                // Opening for writing creates the empty file that the copy connection then fills.
                QVERIFY(QFile(db::sqliteFilePath(folder, name)).open(QIODevice::WriteOnly));
                db = db::Database::openSqliteCopy(db::sqliteFilePath(folder, name));
            }
            test::loadVersion1Year(*db);
            // The snapshot is taken inside a scope whose end destroys the connection, so it is
            // closed before the tool opens the year.
            before = test::everyRow(*db, test::tableNames(*db));
        }
        // QVERIFY expands to a bare return, which cannot compile in a lambda that returns QString.
        // Wrapping each check in an immediately invoked void lambda gets around this, and run
        // still returns the output when a check fails.
        auto run = [&](const QString& year, int expectedExit) {
            QProcess p;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("CORVANS_SETTINGS"), settings);
            p.setProcessEnvironment(environment);
            p.start(QStringLiteral(CORVANS_YEAR_TOOL), QStringList{QStringLiteral("upgrade"), year} + where);
            p.closeWriteChannel();
            [&] { QVERIFY(p.waitForFinished(60000)); }();
            const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
            [&] { QVERIFY2(p.exitCode() == expectedExit, out.constData()); }();
            return QString::fromUtf8(out);
        };
        QVERIFY(run(name, 0).contains(QStringLiteral("upgraded from schema version 1 to %1").arg(db::kSchemaVersion)));
        // A second run on the upgraded year must change nothing and report it as up to date.
        QVERIFY(run(name, 0).contains(QStringLiteral("is up to date")));
        // A missing year exits 1 and names the problem.
        QVERIFY(run(QStringLiteral("CorvanNowhere"), 1).contains(QStringLiteral("does not exist")));
        if (!postgres) {
            // The tool left it in write-ahead logging.
            const auto look = db::Database::openSqliteCopy(db::sqliteFilePath(folder, name));
            QCOMPARE(look->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        }
        {
            auto db = open();
            QCOMPARE(db::schemaVersion(*db), db::kSchemaVersion);
            const QStringList tables = test::tableNames(*db);
            QVERIFY(tables.contains(QStringLiteral("tblSchemaVersion"), Qt::CaseInsensitive));
            QStringList kept;
            // Rows of the new tblSchemaVersion table are set aside. Every other line must equal
            // the snapshot taken before the upgrade.
            for (const QString& line : test::everyRow(*db, tables))
                if (!line.startsWith(QStringLiteral("tblSchemaVersion"), Qt::CaseInsensitive))
                    kept << line;
            QCOMPARE(kept, before);
        }
        // This PostgreSQL year was made outside Made, so it is dropped here.
        if (postgres)
            db::dropPostgresDatabase(test::testPgServer(), name);
    }
};

// No GUI application object is created, since these tests use no widgets.
QTEST_GUILESS_MAIN(TestYearDatabase)
#include "tst_yeardatabase.moc"
