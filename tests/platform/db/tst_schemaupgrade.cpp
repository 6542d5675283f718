// Schema versions: a new year database starts at the program's version, and
// a year database made before versions were kept is brought up to it with
// the same tables, columns, indexes and views as a new one, every row kept.

#include "SchemaFixture.h"
#include "platform/db/Catalog.h"
#include "platform/db/SchemaUpgrade.h"
#include "support/TestDatabase.h"
#include "users/LogOnSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;
using corvans::test::TestDatabase;

namespace {

TestDatabase emptyDatabase()
{
    return TestDatabase({.schema = false, .yearRows = false});
}

std::unique_ptr<db::Database> secondConnection(TestDatabase& t)
{
    return t.engine() == db::Engine::PostgreSQL
        ? db::Database::openPostgres(test::testPgServer(), t.name())
        : db::Database::openSqlite(db::sqliteFilePath(t.folder(), t.name()));
}

}  // namespace

class TestSchemaUpgrade : public QObject {
    Q_OBJECT
private slots:
    void newYearDatabaseIsAtTheProgramsVersion()
    {
        TestDatabase t({.schema = true, .yearRows = true});
        QCOMPARE(db::schemaVersion(t.db()), db::kSchemaVersion);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblSchemaVersion")).toInt(), 1);
        const QStringList schema = test::describeSchema(t.db());
        QCOMPARE(db::upgradeSchema(t.db()), db::kSchemaVersion);
        QCOMPARE(test::describeSchema(t.db()), schema);
    }

    // A step forgotten in db/<engine>/upgrade, or one that differs from
    // schema.sql, shows here.
    void upgradedYearMatchesANewOne()
    {
        TestDatabase fresh({.schema = true, .yearRows = false});
        TestDatabase old(emptyDatabase());
        test::loadVersion1Year(old.db());
        QCOMPARE(db::schemaVersion(old.db()), 1);
        QCOMPARE(db::upgradeSchema(old.db()), 1);
        QCOMPARE(db::schemaVersion(old.db()), db::kSchemaVersion);
        QCOMPARE(test::describeSchema(old.db()), test::describeSchema(fresh.db()));
    }

    void upgradeKeepsEveryRowAndAmount()
    {
        TestDatabase t(emptyDatabase());
        test::loadVersion1Year(t.db());
        const QStringList tables = test::tableNames(t.db());
        const QStringList before = test::everyRow(t.db(), tables);
        QVERIFY(before.size() > 20);

        db::upgradeSchema(t.db());
        QCOMPARE(test::everyRow(t.db(), tables), before);

        // The amounts, read back as exact decimals.
        Decimal debit, credit, balance;
        QList<Decimal> amounts;
        for (const db::Row& row : t.db().select(QStringLiteral(
                 "SELECT PartyDR, PartyCR, PartyBalance FROM tblPartyBalance ORDER BY SrNo"))) {
            debit += row.decimal(QStringLiteral("PartyDR"));
            credit += row.decimal(QStringLiteral("PartyCR"));
            balance += row.decimal(QStringLiteral("PartyBalance"));
            amounts << row.decimal(QStringLiteral("PartyBalance"));
        }
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 9);
        QCOMPARE(debit, credit);
        QCOMPARE(debit, Decimal::val(u"99016667.60"));
        QCOMPARE(balance, Decimal());
        for (const char16_t* amount : {u"-250000.75", u"-1234.56", u"0.1", u"98765432.19", u"0"})
            QVERIFY2(amounts.contains(Decimal::val(amount)), qPrintable(QString::fromUtf16(amount)));

        // The views made again read the kept rows.
        const auto cash = t.db().selectOne(QStringLiteral(
            "SELECT PartyBalance FROM CashAndBankUptoDate WHERE PartyCode = '19-01-001'"));
        QVERIFY(cash);
        QCOMPARE(cash->decimal(QStringLiteral("PartyBalance")), Decimal::val(u"251235.21"));

        // The ledger numbers on after the kept rows.
        const long long next = t.db().insertReturningId(QStringLiteral(
            "INSERT INTO tblPartyBalance (VoucherType, VDate, PartyCode, PartyDR, PartyCR, PartyBalance, "
            "UserName, EntryDate) VALUES ('JV', ?, '19-01-001', 1, 0, 1, 'ALI', ?)"),
            {QDate(2026, 7, 9), QDate(2026, 7, 9)}, QStringLiteral("SrNo"));
        QCOMPARE(next, 10LL);

        // A second open finds nothing to do.
        const QStringList after = test::everyRow(t.db(), test::tableNames(t.db()));
        QCOMPARE(db::upgradeSchema(t.db()), db::kSchemaVersion);
        QCOMPARE(test::everyRow(t.db(), test::tableNames(t.db())), after);
    }

    // Lines typed before log-ons kept sessions go, per user, under one ended
    // session: the user's next log-on takes them up, nobody else's does.
    void linesKeptBeforeSessionsGoToTheirUsersNextLogOn()
    {
        TestDatabase t(emptyDatabase());
        test::loadVersion1Year(t.db());
        const std::vector<std::pair<QString, int>> lines = {{"ALI", 1}, {"ALI", 2}, {"SARA", 1}};
        for (const auto& [user, srNo] : lines)
            t.db().exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo, VoucherType, PartyCode, "
                                       "PartyDR, DBCR, Status) VALUES (?, ?, 'CP', '10-10-001', 5, 'INSERT', 'NEW')"),
                        {user, srNo});
        db::upgradeSchema(t.db());
        const auto count = [&](const char* user, long long session) {
            return t.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty "
                                       "WHERE UserName = ? AND SessionId = ?"),
                        {QString::fromLatin1(user), session})
                .toInt();
        };
        const auto ali = admin::LogOnSession::start(t.db(), QStringLiteral("ALI"));
        QVERIFY(ali->tookOver());
        QCOMPARE(count("ALI", ali->id()), 2);
        QCOMPARE(count("SARA", ali->id()), 0);
        const auto sara = admin::LogOnSession::start(t.db(), QStringLiteral("SARA"));
        QVERIFY(sara->tookOver());
        QCOMPARE(count("SARA", sara->id()), 1);
        QVERIFY(!admin::LogOnSession::start(t.db(), QStringLiteral("BILAL"))->tookOver());
    }

    // A year whose version was lost goes through every step again: its
    // log-on keeps its id and its lines, and the schema is a new year's.
    void aYearWhoseVersionWasLostKeepsItsLogOnsLines()
    {
        TestDatabase fresh({.schema = true, .yearRows = false});
        TestDatabase t({.schema = true, .yearRows = false});
        const long long id = t.db().insertReturningId(
            QStringLiteral("INSERT INTO tblLogOnSession (UserName) VALUES ('ALI')"), {}, QStringLiteral("SessionId"));
        for (int srNo : {1, 2})
            t.db().exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SessionId, SrNo, DBCR) "
                                       "VALUES ('ALI', ?, ?, 'INSERT')"),
                        {id, srNo});
        t.db().execUnprepared(QStringLiteral("DROP TABLE tblSchemaVersion"));
        QCOMPARE(db::upgradeSchema(t.db()), 1);
        QCOMPARE(test::describeSchema(t.db()), test::describeSchema(fresh.db()));
        QCOMPARE(test::rowsAsText(t.db(), QStringLiteral("SELECT SessionId, UserName FROM tblLogOnSession")),
                 QStringList{QStringLiteral("%1|ALI").arg(id)});
        QCOMPARE(t.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE SessionId = ?"), {id})
                     .toInt(),
                 2);
    }

    // A year of version 15 kept one change count per table: each stays, so
    // a table's count goes on from it, and the year counts as a new one
    // does (a statement that changes no row counts nothing).
    void countsOfAVersion15YearGoOn()
    {
        TestDatabase fresh({.schema = true, .yearRows = false});
        TestDatabase t({.schema = true, .yearRows = false});
        db::Database& db = t.db();
        // The count table and triggers as version 15 made them.
        if (t.engine() == db::Engine::PostgreSQL) {
            for (const char* table : {"tblPartyInfo", "tblItemCoding"})
                for (const char* change : {"Inserted", "Updated", "Deleted", "Truncated"})
                    db.execUnprepared(QStringLiteral("DROP TRIGGER tr%1%2 ON %3")
                                          .arg(QString::fromLatin1(table).mid(3), QString::fromLatin1(change),
                                               QString::fromLatin1(table)));
        }
        db.execUnprepared(QStringLiteral("DROP TABLE tblChangeCount"));
        db.execScript(db::upgradeScript(t.engine(), 15));
        db.exec(QStringLiteral("UPDATE tblSchemaVersion SET Version = 15"));
        const QDate d(2026, 7, 1);
        const QString insertAccount = QStringLiteral(
            "INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) VALUES (?, ?, 'A', ?)");
        for (int i = 1; i <= 3; ++i)
            db.exec(insertAccount, {QStringLiteral("10-10-00%1").arg(i), QStringLiteral("PARTY %1").arg(i), d});
        db.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                               "AccountCode, UserName, EntryDate) VALUES ('01-01-001', 'MOONG', 'M', 40, "
                               "'22-10-001', 'A', ?)"),
                {d});
        const auto count = [&](const char* table) {
            return db.scalar(QStringLiteral("SELECT SUM(Changes) FROM tblChangeCount WHERE TableName = ?"),
                             {QString::fromLatin1(table)})
                .toLongLong();
        };
        const long long accounts = count("tblPartyInfo"), items = count("tblItemCoding");
        QCOMPARE(accounts, 3LL);
        QCOMPARE(items, 1LL);

        QCOMPARE(db::upgradeSchema(db), 15);
        QCOMPARE(test::describeSchema(db), test::describeSchema(fresh.db()));
        QCOMPARE(test::rowsAsText(db, QStringLiteral("SELECT TableName, Changes, Backend FROM tblChangeCount "
                                                     "ORDER BY TableName")),
                 (QStringList{"tblItemCoding|1|0", "tblPartyInfo|3|0"}));
        db.exec(QStringLiteral("UPDATE tblItemCoding SET AccountCode = '10-10-009' WHERE AccountCode = '10-10-001'"));
        QCOMPARE(count("tblItemCoding"), items);
        db.exec(insertAccount, {QStringLiteral("10-10-004"), QStringLiteral("PARTY 4"), d});
        QCOMPARE(count("tblPartyInfo"), accounts + 1);
        QCOMPARE(count("tblItemCoding"), items);
    }

    // A step that fails leaves the year as it was: version, tables, views and rows.
    void failedUpgradeChangesNothing()
    {
        TestDatabase t(emptyDatabase());
        test::loadVersion1Year(t.db());
        // An index that takes the name a step needs makes that step fail.
        t.db().execUnprepared(QStringLiteral("CREATE INDEX uxSchemaVersionOneRow ON tblLogon (UserType)"));
        const QStringList schema = test::describeSchema(t.db());
        const QStringList rows = test::everyRow(t.db(), test::tableNames(t.db()));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::upgradeSchema(t.db()));
        QVERIFY(!t.db().inTransaction());
        QCOMPARE(db::schemaVersion(t.db()), 1);
        QCOMPARE(test::describeSchema(t.db()), schema);
        QCOMPARE(test::everyRow(t.db(), test::tableNames(t.db())), rows);
    }

    // Two users open the same old year: the first upgrades it, the second
    // finds it done and changes nothing.
    void twoConnectionsUpgradeOnce()
    {
        TestDatabase t(emptyDatabase());
        test::loadVersion1Year(t.db());
        auto other = secondConnection(t);
        QCOMPARE(db::schemaVersion(*other), 1);
        QCOMPARE(db::upgradeSchema(t.db()), 1);
        QCOMPARE(db::upgradeSchema(*other), db::kSchemaVersion);
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM tblSchemaVersion")).toInt(), 1);
        QCOMPARE(test::describeSchema(*other), test::describeSchema(t.db()));
    }

    // An SQLite year made by an earlier program keeps a rollback journal; the
    // program puts it in write-ahead logging as it opens it (the journal mode
    // cannot change inside the upgrade's transaction), and it stays so for
    // every later connection. Its rows and its upgrade are untouched.
    void aRollbackJournalYearIsOpenedInWriteAheadLogging()
    {
        if (test::engineUnderTest() != db::Engine::SQLite)
            QSKIP("SQLite's journal");
        QTemporaryDir dir;
        const QString path = db::sqliteFilePath(dir.path(), QStringLiteral("CorvanOld"));
        QStringList tables, rows;
        {
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        {
            // As the earlier program left it.
            const auto old = db::Database::openSqliteCopy(path);
            test::loadVersion1Year(*old);
            QCOMPARE(old->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
            tables = test::tableNames(*old);
            rows = test::everyRow(*old, tables);
        }
        {
            const auto db = db::Database::openSqlite(path);
            QCOMPARE(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            QCOMPARE(db::upgradeSchema(*db), 1);
            QCOMPARE(db::schemaVersion(*db), db::kSchemaVersion);
        }
        const auto later = db::Database::openSqliteCopy(path);
        QCOMPARE(later->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(later->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(test::everyRow(*later, tables), rows);
    }

    // One step per version and engine, and none past the program's version
    // (a step added without raising kSchemaVersion would never run).
    void everyStepIsShipped_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgres") << QStringLiteral("postgres");
    }

    void everyStepIsShipped()
    {
        QFETCH(QString, engine);
        QStringList expected;
        for (int version = 2; version <= db::kSchemaVersion; ++version)
            expected << QStringLiteral("%1.sql").arg(version, 3, 10, QChar(u'0'));
        const QStringList shipped = QDir(QStringLiteral(":/db/%1/upgrade").arg(engine))
                                        .entryList(QDir::Files, QDir::Name);
        QCOMPARE(shipped, expected);
        const db::Engine e = engine == QLatin1String("sqlite") ? db::Engine::SQLite : db::Engine::PostgreSQL;
        for (int version = 2; version <= db::kSchemaVersion; ++version)
            QVERIFY(!db::upgradeScript(e, version).trimmed().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
