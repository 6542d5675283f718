// The database layer on each engine: bound values round-trip exactly,
// transactions land whole or not at all, errors carry the engine's message,
// and a writer that could not get its turn is told so in our own words.

#include "admin/OpenDatabase.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dialect.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <functional>
#include <thread>

using namespace corvans;
using corvans::test::TestDatabase;

namespace {

const QString kInsertAccount = QStringLiteral(
    "INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, EntryDate) "
    "VALUES (?, ?, ?, 'ADMINISTRATOR', ?)");

const QString kInsertLedger = QStringLiteral(
    "INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, PartyCR, "
    "PartyBalance, PartyDesc, UserName, EntryDate) VALUES ('CP', ?, ?, ?, ?, ?, ?, ?, "
    "'ADMINISTRATOR', ?)");

Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

QString yearFile(const TestDatabase& t)
{
    return db::sqliteFilePath(t.folder(), t.name());
}

int ledgerRows(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt();
}

// The year file of `t` back in rollback journal mode, as an earlier program
// kept it (the only way left for a commit or a read to wait on SQLite), and
// its connection giving up at once instead of waiting.
bool backToRollbackJournal(TestDatabase& t)
{
    const QString mode = t.db().scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
    t.db().execUnprepared(QStringLiteral("PRAGMA busy_timeout = 0"));
    return mode == QLatin1String("delete");
}

}  // namespace

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    void awkwardTextRoundTrips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("urdu");
        QTest::newRow("apostrophe") << "D'SOUZA TRADERS" << "ڈی'سوزا";
        QTest::newRow("double quote") << "THE \"BEST\" DAL" << "بہترین";
        QTest::newRow("percent and underscore") << "100% PURE_DAL" << "سو فیصد";
        QTest::newRow("semicolon and comment") << "A; DROP TABLE tblLogon; --" << "؛";
        QTest::newRow("urdu with marks") << "URDU" << "مُونگ کی دال ۱۲۳";
        QTest::newRow("backslash") << "C:\\TEMP\\'X'" << "\\";
    }

    void awkwardTextRoundTrips()
    {
        QFETCH(QString, name);
        QFETCH(QString, urdu);
        TestDatabase t;
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), name, urdu, QDate(2026, 7, 1)});
        const auto row = t.db().selectOne(
            QStringLiteral("SELECT PartyName, PartyNameUrdu FROM tblPartyInfo WHERE PartyName = ?"), {name});
        QVERIFY(row.has_value());
        QCOMPARE(row->text(QStringLiteral("PartyName")), name);
        QCOMPARE(row->text(QStringLiteral("PartyNameUrdu")), urdu);
        QVERIFY(t.db().tableExists(QStringLiteral("tblLogon")));
    }

    // A search for a text holding wildcards finds it literally.
    void containsMatchesLiterally()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("100% PURE"), QStringLiteral("خالص"), d});
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-002"), QStringLiteral("1000 PURE"), QStringLiteral("خالص دال"), d});
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-003"), QStringLiteral("O'NEIL"), QStringLiteral("نیل"), d});
        const db::Dialect dialect(t.engine());
        auto codes = [&](const QString& column, const QString& text) {
            QStringList list;
            for (const auto& r : t.db().select(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE ")
                                                   + dialect.containsText(column)
                                                   + QStringLiteral(" ORDER BY PartyCode"),
                                               {text}))
                list << r.text(QStringLiteral("PartyCode"));
            return list;
        };
        QCOMPARE(codes(QStringLiteral("PartyName"), QStringLiteral("0%")), QStringList{QStringLiteral("10-10-001")});
        QCOMPARE(codes(QStringLiteral("PartyName"), QStringLiteral("'N")), QStringList{QStringLiteral("10-10-003")});
        QCOMPARE(codes(QStringLiteral("PartyNameUrdu"), QStringLiteral("دال")), QStringList{QStringLiteral("10-10-002")});
        QCOMPARE(codes(QStringLiteral("PartyName"), QStringLiteral("pure")), QStringList{});  // case-sensitive
    }

    void decimalsAndDatesRoundTrip_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("tenth") << "0.1";
        QTest::newRow("three decimals") << "1234567.891";
        QTest::newRow("above 2^31") << "2147483648.01";
        QTest::newRow("above 2^24") << "16777217";
        QTest::newRow("negative") << "-3.5";
        QTest::newRow("zero") << "0";
        QTest::newRow("single-precision artefact stays as written") << "0.300000004470348";
    }

    void decimalsAndDatesRoundTrip()
    {
        QFETCH(QString, amount);
        TestDatabase t;
        const Decimal value = *Decimal::parse(amount);
        const QDate day(2027, 2, 28);
        t.db().exec(kInsertLedger, {1, day, QStringLiteral("10-10-001"), value.toVariant(), Decimal(0).toVariant(),
                                    QVariant::fromValue(value), QStringLiteral("X"), day});
        const auto row = t.db().selectOne(QStringLiteral("SELECT PartyDR, PartyBalance, VDate FROM tblPartyBalance"));
        QVERIFY(row.has_value());
        QCOMPARE(row->decimal(QStringLiteral("PartyDR")).toString(), value.toString());
        QCOMPARE(row->decimal(QStringLiteral("PartyBalance")).toString(), value.toString());
        QCOMPARE(row->date(QStringLiteral("VDate")), day);
        // Values compare as numbers inside the database too.
        const QVariant n = t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyDR = ?"),
                                         {value.toVariant()});
        QCOMPARE(n.toInt(), 1);
    }

    void sumsAndDateRangesInTheDatabase()
    {
        TestDatabase t;
        const QStringList amounts = {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("1000000.005")};
        const QList<QDate> days = {QDate(2026, 12, 30), QDate(2026, 12, 31), QDate(2027, 1, 1)};
        for (int n = 0; n < 3; ++n) {
            const Decimal a = dec(amounts[n].toLatin1());
            t.db().exec(kInsertLedger, {n + 1, days[n], QStringLiteral("19-10-001"), a.toVariant(), 0,
                                        a.toVariant(), QStringLiteral("X"), days[n]});
        }
        const auto sum = t.db().selectOne(
            QStringLiteral("SELECT SUM(PartyDR) AS Total, COUNT(*) AS N FROM tblPartyBalance "
                           "WHERE VDate >= ? AND VDate <= ?"),
            {QDate(2026, 12, 1), QDate(2026, 12, 31)});
        QCOMPARE(sum->integer(QStringLiteral("N")), 2LL);
        QCOMPARE(sum->decimal(QStringLiteral("Total")).roundHalfEven(3).toString(), QStringLiteral("0.3"));
        const auto byDate = t.db().select(QStringLiteral("SELECT VoucherNo FROM tblPartyBalance ORDER BY VDate DESC"));
        QCOMPARE(byDate.front().integer(QStringLiteral("VoucherNo")), 3LL);
    }

    void codesOrderAsText()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        const QStringList codes = {QStringLiteral("20-10-003"), QStringLiteral("19-10-001"),
                                   QStringLiteral("2-10-001"), QStringLiteral("19-10-000"),
                                   QStringLiteral("__-__-___")};
        int i = 0;
        for (const QString& c : codes)
            t.db().exec(kInsertAccount, {c, QStringLiteral("N%1").arg(i++), QString(), d});
        QStringList ordered;
        for (const auto& r : t.db().select(QStringLiteral("SELECT PartyCode FROM tblPartyInfo ORDER BY PartyCode")))
            ordered << r.text(QStringLiteral("PartyCode"));
        QCOMPARE(ordered, (QStringList{QStringLiteral("19-10-000"), QStringLiteral("19-10-001"),
                                       QStringLiteral("2-10-001"), QStringLiteral("20-10-003"),
                                       QStringLiteral("__-__-___")}));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode > ?"),
                               {QStringLiteral("19-10-999")}).toInt(), 3);
    }

    void failingStatementRollsBackTheWholeUnit()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("FIRST"), QString(), d});
        try {
            db::Transaction tx(t.db());
            t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("X"), d});
            t.db().exec(QStringLiteral("UPDATE tblPartyInfo SET City = 'LAHORE'"));
            // Same code again: the database refuses it.
            t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("SECOND"), QString(), d});
            tx.commit();
            QFAIL("the duplicate was accepted");
        } catch (const db::DbError& e) {
            QVERIFY(!e.message().isEmpty());
            QVERIFY(e.isUniqueViolation());
        }
        QVERIFY(!t.db().inTransaction());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 0);
        QVERIFY(t.db().scalar(QStringLiteral("SELECT City FROM tblPartyInfo")).isNull());
        // The connection goes on working after the failure.
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-002"), QStringLiteral("SECOND"), QString(), d});
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")).toInt(), 2);
    }

    void committedUnitLands()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        {
            db::Transaction tx(t.db());
            {
                db::Transaction inner(t.db());  // joins the outer unit
                t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("X"), d});
                inner.commit();
            }
            t.db().exec(kInsertLedger, {1, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("X"), d});
            tx.commit();
        }
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance")).toInt(), 0);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 2);
    }

    // An inner unit that ends without commit (an early return, a check that
    // failed) must not let the outer unit land half of the work.
    void innerGuardDroppedWithoutCommitFailsTheOuterCommit()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        {
            db::Transaction tx(t.db());
            t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("X"), d});
            {
                db::Transaction inner(t.db());
                t.db().exec(kInsertLedger, {1, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("X"), d});
            }  // no commit
            QVERIFY(t.db().inTransaction());
            QVERIFY_THROWS_EXCEPTION(db::DbError, tx.commit());
        }
        QVERIFY(!t.db().inTransaction());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 0);
        // The next unit on the same connection is not doomed by the last one.
        {
            db::Transaction tx(t.db());
            t.db().exec(kInsertLedger, {2, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("Y"), d});
            tx.commit();
        }
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 1);
    }

    // Two writers at once, each reading before it writes: the second waits
    // for the first and then lands, on either engine; neither is refused.
    void secondWriterWaitsForTheFirst()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        const admin::OpenDatabase target = admin::describe(t.db());
        QSemaphore otherStarted;
        QString otherError;
        int otherSaw = -1;
        db::Transaction first(t.db());
        t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("A"), d});
        std::unique_ptr<QThread> other(QThread::create([&] {
            try {
                const auto db = admin::reopen(target);
                otherStarted.release();
                db::Transaction tx(*db);
                otherSaw = db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt();
                db->exec(kInsertLedger, {2, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("B"), d});
                tx.commit();
            } catch (const db::DbError& e) {
                otherError = e.message();
                otherStarted.release();
            }
        }));
        other->start();
        otherStarted.acquire();
        QThread::msleep(300);  // the other writer is at its read or write by now
        t.db().exec(kInsertLedger, {1, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("A"), d});
        first.commit();
        QVERIFY(other->wait(30000));
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 3);
        if (t.engine() == db::Engine::SQLite)
            QCOMPARE(otherSaw, 2);  // it waited for the first unit to land
    }

    // A writer that cannot get its turn in time (SQLite: the busy timeout
    // while another connection holds the write lock; PostgreSQL: the lock
    // timeout on a row another connection is changing) is told that nothing
    // was saved and to try again, not the engine's words; its unit is
    // rolled back, and once the first writer is done the same work lands.
    void writerThatGivesUpIsToldToTryAgain()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("A"), d});
        std::unique_ptr<db::Database> second;
        if (t.engine() == db::Engine::SQLite) {
            second = db::Database::openSqlite(db::sqliteFilePath(t.folder(), t.name()), false, 200);
        } else {
            second = db::Database::openPostgres(test::testPgServer(), t.name());
            second->execUnprepared(QStringLiteral("SET lock_timeout = '200ms'"));
        }
        const QString change = QStringLiteral("UPDATE tblPartyBalance SET PartyDesc = ? WHERE VoucherNo = 1");
        const auto secondWrites = [&] {
            db::Transaction tx(*second);
            second->exec(kInsertLedger, {2, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("B"), d});
            second->exec(change, {QStringLiteral("B")});
            tx.commit();
        };

        db::Transaction first(t.db());
        t.db().exec(change, {QStringLiteral("A")});
        try {
            secondWrites();
            QFAIL("the second writer got in while the first held the lock");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Another user is saving; nothing was saved. Please try again."));
            QVERIFY(e.isBusy());
            QVERIFY(!e.isUniqueViolation());
        }
        QVERIFY(!second->inTransaction());
        first.commit();
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyDesc FROM tblPartyBalance WHERE VoucherNo = 1")).toString(),
                 QStringLiteral("A"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo = 2")).toInt(), 0);

        secondWrites();
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyDesc FROM tblPartyBalance WHERE VoucherNo = 1")).toString(),
                 QStringLiteral("B"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo = 2")).toInt(), 1);
    }

    // On SQLite every year file keeps a write-ahead log: a statement that
    // stands in the middle of its rows keeps reading the rows as they were
    // when it began, while another connection (which never waits: any wait
    // would be a failure) saves and reads what it saved.
    void aReaderNeverHoldsUpAWriter()
    {
        if (test::engineUnderTest() != db::Engine::SQLite)
            QSKIP("SQLite's journal");
        TestDatabase t;
        QCOMPARE(t.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        const QDate d(2026, 7, 1);
        {
            db::Transaction tx(t.db());
            for (int no = 1; no <= 200; ++no) {
                t.db().exec(kInsertLedger, {no, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("A"), d});
                t.db().exec(kInsertLedger, {no, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("A"), d});
            }
            tx.commit();
        }
        QSqlQuery reading(QSqlDatabase::database(t.db().connectionName(), false));
        reading.setForwardOnly(true);
        QVERIFY(reading.exec(QStringLiteral("SELECT PartyBalance FROM tblPartyBalance ORDER BY SrNo")));
        QVERIFY(reading.next());

        const auto other = db::Database::openSqlite(yearFile(t), false, 0);
        QCOMPARE(other->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        {
            db::Transaction tx(*other);
            other->exec(kInsertLedger, {201, d, QStringLiteral("10-10-001"), 7, 0, 7, QStringLiteral("B"), d});
            other->exec(kInsertLedger, {201, d, QStringLiteral("19-10-001"), 0, 7, -7, QStringLiteral("B"), d});
            tx.commit();
        }
        QCOMPARE(ledgerRows(*other), 402);
        QCOMPARE(other->scalar(QStringLiteral("SELECT SUM(PartyDR) - SUM(PartyCR) FROM tblPartyBalance")).toInt(), 0);
        QVERIFY(QFileInfo(yearFile(t) + QStringLiteral("-wal")).size() > 0);

        int rows = 1;
        while (reading.next())
            ++rows;
        QCOMPARE(rows, 400);
        reading.finish();
        QCOMPARE(ledgerRows(t.db()), 402);
    }

    // A commit that gives up (on SQLite: a year file still in rollback
    // journal mode while another connection reads it) is told in our words,
    // not the engine's; nothing of its unit lands, and the connection is
    // ready for the next unit, which lands once the reader is done.
    void commitThatGivesUpIsToldToTryAgain()
    {
        if (test::engineUnderTest() != db::Engine::SQLite)
            QSKIP("SQLite's journal");
        TestDatabase t;
        const QDate d(2026, 7, 1);
        t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("A"), d});
        QVERIFY(backToRollbackJournal(t));
        const auto reader = db::Database::openSqliteCopy(yearFile(t));
        QSqlQuery reading(QSqlDatabase::database(reader->connectionName(), false));
        reading.setForwardOnly(true);
        QVERIFY(reading.exec(QStringLiteral("SELECT SrNo FROM tblPartyBalance")));
        QVERIFY(reading.next());

        const auto saveTwo = [&] {
            db::Transaction tx(t.db());
            t.db().exec(kInsertLedger, {2, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("B"), d});
            t.db().exec(kInsertLedger, {2, d, QStringLiteral("19-10-001"), 0, 5, -5, QStringLiteral("B"), d});
            tx.commit();
        };
        try {
            saveTwo();
            QFAIL("the commit landed while another connection read");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Another user is saving; nothing was saved. Please try again."));
            QVERIFY(e.isBusy());
            QCOMPARE(e.statement(), QStringLiteral("COMMIT"));
        }
        QVERIFY(!t.db().inTransaction());
        reading.finish();
        QCOMPARE(ledgerRows(t.db()), 1);
        saveTwo();
        QCOMPARE(ledgerRows(t.db()), 3);
    }

    // A read that gives up (outside a unit of work) is told as a read: it
    // saved nothing, so "nothing was saved" would be wrong. A write that
    // gives up, alone or as the start of a unit, gets the write's text.
    void readThatGivesUpIsToldAsARead()
    {
        if (test::engineUnderTest() != db::Engine::SQLite)
            QSKIP("SQLite's journal");
        TestDatabase t;
        const QDate d(2026, 7, 1);
        t.db().exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("A"), d});
        QVERIFY(backToRollbackJournal(t));
        const auto holder = db::Database::openSqliteCopy(yearFile(t));
        holder->execUnprepared(QStringLiteral("BEGIN EXCLUSIVE"));

        const QString read = QStringLiteral("Another user is busy with this year; please try again.");
        const QString write = QStringLiteral("Another user is saving; nothing was saved. Please try again.");
        const auto told = [](const std::function<void()>& work) {
            try {
                work();
            } catch (const db::DbError& e) {
                return e.isBusy() ? e.message() : QStringLiteral("not busy: ") + e.message();
            }
            return QStringLiteral("did not give up");
        };
        QCOMPARE(told([&] { ledgerRows(t.db()); }), read);
        QCOMPARE(told([&] { t.db().select(QStringLiteral("SELECT * FROM tblPartyInfo")); }), read);
        QCOMPARE(told([&] {
                     t.db().exec(kInsertLedger, {2, d, QStringLiteral("10-10-001"), 0, 0, 0, QStringLiteral("B"), d});
                 }),
                 write);
        QCOMPARE(told([&] {
                     db::Transaction tx(t.db());
                     t.db().exec(kInsertLedger, {2, d, QStringLiteral("10-10-001"), 0, 0, 0, QStringLiteral("B"), d});
                     tx.commit();
                 }),
                 write);
        QVERIFY(!t.db().inTransaction());

        holder->execUnprepared(QStringLiteral("ROLLBACK"));
        QCOMPARE(ledgerRows(t.db()), 1);
    }

    // The matcher the name searches filter with gives what the engine's
    // LIKE gives on the program's columns: each case run by the engine on a
    // stored name and by the matcher, and both compared with what the
    // engine is known to answer.
    void likeMatcherAgreesWithTheEngine_data()
    {
        QTest::addColumn<QString>("text");  // a null string: no name stored
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("onSqlite");
        QTest::addColumn<bool>("onPostgres");
        QTest::newRow("part of the name") << "MOONG DAL" << "%ONG%" << true << true;
        QTest::newRow("not in the name") << "MOONG DAL" << "%MASH%" << false << false;
        QTest::newRow("letters in the other case") << "MOONG DAL" << "%ong d%" << true << false;
        QTest::newRow("accented letter in the other case") << "ÉCLAIR" << "%é%" << false << false;
        QTest::newRow("Kelvin sign is no K") << "\u212AELVIN" << "%k%" << false << false;
        QTest::newRow("long s is no s") << "\u017FALT" << "%s%" << false << false;
        QTest::newRow("Urdu letters") << "مونگ کی دال" << "%کی%" << true << true;
        QTest::newRow("_ is one letter") << "MOONG" << "%M_O%" << true << true;
        QTest::newRow("_ is one Urdu letter") << "مونگ" << "%م_نگ%" << true << true;
        QTest::newRow("_ is one letter outside the BMP") << "A\U0001F600B" << "A_B" << true << true;
        QTest::newRow("__ is two letters") << "A\U0001F600B" << "A__B" << false << false;
        QTest::newRow("% between letters") << "CHANA DAL" << "%C%A%L%" << true << true;
        QTest::newRow("% between letters, one missing") << "CHANA DAL" << "%C%Z%" << false << false;
        QTest::newRow("taken back and tried further") << "ABABCX" << "%AB_X" << true << true;
        QTest::newRow("whole name") << "MOONG" << "MOONG" << true << true;
        QTest::newRow("whole name, case aside") << "MOONG" << "moong" << true << false;
        QTest::newRow("whole name, longer") << "MOONG DAL" << "MOONG" << false << false;
        QTest::newRow("escaped %") << "100% PURE" << "%0\\%%" << true << true;
        QTest::newRow("escaped % is no wildcard") << "1000 PURE" << "%0\\%%" << false << false;
        QTest::newRow("escaped _") << "A_B" << "%\\_%" << true << true;
        QTest::newRow("escaped _ is no wildcard") << "AB" << "%\\_%" << false << false;
        QTest::newRow("escaped backslash") << "C:\\TEMP" << "%\\\\T%" << true << true;
        QTest::newRow("escaped letter, case aside") << "ABC" << "%\\b%" << true << false;
        QTest::newRow("trailing space kept") << "MOONG" << "%MOONG %" << false << false;
        QTest::newRow("empty name, nothing typed") << "" << "%%" << true << true;
        QTest::newRow("empty name, a letter") << "" << "%A%" << false << false;
        QTest::newRow("no name at all") << QString() << "%%" << false << false;
        QTest::newRow("typed text as the search makes it")
            << "100% PURE_DAL" << db::containsPattern(QStringLiteral("0% p")) << true << false;
    }

    void likeMatcherAgreesWithTheEngine()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, onSqlite);
        QFETCH(bool, onPostgres);
        TestDatabase t;
        // The Urdu name column may be null; on PostgreSQL it is of collation
        // "C", as every text column of the program.
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("X"),
                                     text.isNull() ? QVariant() : QVariant(text), QDate(2026, 7, 1)});
        const bool engine = t.db()
                                .scalar(QStringLiteral("SELECT CASE WHEN PartyNameUrdu LIKE ? ESCAPE '\\' THEN 1 "
                                                       "ELSE 0 END FROM tblPartyInfo"),
                                        {pattern})
                                .toInt()
            == 1;
        const bool expected = t.engine() == db::Engine::SQLite ? onSqlite : onPostgres;
        QCOMPARE(engine, expected);
        QCOMPARE(db::LikeMatcher(t.engine(), pattern).matches(text), expected);
    }

    // A list kept by the connection is the one the statement reads: every
    // write to its table, by this connection or another, committed or not
    // yet, is in it, and a write rolled back is not. While its table is not
    // written the list is not read again, whatever else is written. A
    // missing text stays apart from an empty one.
    void keptListsFollowEveryWrite()
    {
        TestDatabase t;
        const QDate d(2026, 7, 1);
        const auto other = admin::reopen(admin::describe(t.db()));
        const QString accounts = QStringLiteral("tblPartyInfo");
        const QString byCode = QStringLiteral("SELECT PartyCode, PartyNameUrdu FROM tblPartyInfo ORDER BY PartyCode");
        const QString names = QStringLiteral("SELECT PartyName FROM tblPartyInfo ORDER BY PartyName");
        auto codes = [&] {
            QStringList list;
            for (const QStringList& row : t.db().selectTextsKept(accounts, byCode))
                list << row.at(0);
            return list;
        };
        QCOMPARE(codes(), QStringList{});
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("ALI"), QVariant(), d});
        QCOMPARE(codes(), QStringList{"10-10-001"});

        // Read once while the accounts do not change, however often it is
        // asked for and whatever else is written.
        const QStringList first = t.db().selectTextColumnKept(accounts, names);
        other->select(byCode);
        other->exec(kInsertLedger, {1, d, QStringLiteral("10-10-001"), 5, 0, 5, QStringLiteral("A"), d});
        t.db().exec(kInsertLedger, {2, d, QStringLiteral("10-10-001"), 0, 5, -5, QStringLiteral("B"), d});
        QCOMPARE(t.db().selectTextColumnKept(accounts, names).constData(), first.constData());

        other->exec(kInsertAccount, {QStringLiteral("10-10-002"), QStringLiteral("BILAL"), QStringLiteral(""), d});
        QCOMPARE(codes(), (QStringList{"10-10-001", "10-10-002"}));
        other->exec(QStringLiteral("UPDATE tblPartyInfo SET PartyName = 'ZAHID' WHERE PartyCode = '10-10-001'"));
        QCOMPARE(t.db().selectTextColumnKept(accounts, names), (QStringList{"BILAL", "ZAHID"}));
        t.db().exec(QStringLiteral("DELETE FROM tblPartyInfo WHERE PartyCode = '10-10-002'"));
        QCOMPARE(codes(), QStringList{"10-10-001"});
        {
            db::Transaction unit(t.db());
            t.db().exec(kInsertAccount, {QStringLiteral("10-10-003"), QStringLiteral("NASIR"), QVariant(), d});
            QCOMPARE(codes(), (QStringList{"10-10-001", "10-10-003"}));
        }
        QCOMPARE(codes(), QStringList{"10-10-001"});

        other->exec(kInsertAccount, {QStringLiteral("10-10-004"), QStringLiteral("TARIQ"), QStringLiteral(""), d});
        const QList<QStringList> rows = t.db().selectTextsKept(accounts, byCode);
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.at(0).at(1).isNull());
        QVERIFY(!rows.at(1).at(1).isNull());
        QVERIFY(rows.at(1).at(1).isEmpty());

        // A table whose changes nobody counts is never kept.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 t.db().selectTextsKept(QStringLiteral("tblCareOf"),
                                                        QStringLiteral("SELECT Name FROM tblCareOf")));
    }

    // A statement of another connection that changes no row of the table
    // leaves the kept list as it is; one that changes a row has it read
    // again.
    void keptListsMoveOnlyWithAChangedRow_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("moves");
        QTest::newRow("update of no account")
            << "UPDATE tblPartyInfo SET PartyName = 'X' WHERE PartyCode = '99-99-999'" << false;
        QTest::newRow("delete of no account") << "DELETE FROM tblPartyInfo WHERE PartyCode = '99-99-999'" << false;
        QTest::newRow("insert of no account")
            << "INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
               "SELECT PartyCode, PartyName, UserName, EntryDate FROM tblPartyInfo WHERE 1 = 0"
            << false;
        QTest::newRow("insert refused by its key, nothing done")
            << "INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
               "VALUES ('10-10-001', 'AGAIN', 'A', '2026-07-01') ON CONFLICT DO NOTHING"
            << false;
        QTest::newRow("the account code carried into no item")
            << "UPDATE tblItemCoding SET AccountCode = '10-10-009' WHERE AccountCode = '10-10-001'" << false;
        QTest::newRow("update of an account") << "UPDATE tblPartyInfo SET PartyName = 'ZAHID' WHERE PartyCode = '10-10-001'"
                                              << true;
        QTest::newRow("update leaving the account as it was")
            << "UPDATE tblPartyInfo SET PartyName = PartyName WHERE PartyCode = '10-10-001'" << true;
        QTest::newRow("delete of an account") << "DELETE FROM tblPartyInfo WHERE PartyCode = '10-10-001'" << true;
        QTest::newRow("insert of an account")
            << "INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
               "VALUES ('10-10-002', 'BILAL', 'A', '2026-07-01')"
            << true;
    }

    void keptListsMoveOnlyWithAChangedRow()
    {
        QFETCH(QString, statement);
        QFETCH(bool, moves);
        TestDatabase t;
        const QDate d(2026, 7, 1);
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("ALI"), QVariant(), d});
        t.db().exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                   "AccountCode, UserName, EntryDate) VALUES ('01-01-001', 'MOONG', 'مونگ', 40, "
                                   "'22-10-001', 'A', ?)"),
                    {d});
        const auto other = admin::reopen(admin::describe(t.db()));
        const QString accounts = QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo ORDER BY PartyCode");
        const QString items = QStringLiteral("SELECT ItemCode, AccountCode FROM tblItemCoding ORDER BY ItemCode");
        const QList<QStringList> accountsBefore = t.db().selectTextsKept(QStringLiteral("tblPartyInfo"), accounts);
        const QList<QStringList> itemsBefore = t.db().selectTextsKept(QStringLiteral("tblItemCoding"), items);

        other->exec(statement);
        const QList<QStringList> accountsAfter = t.db().selectTextsKept(QStringLiteral("tblPartyInfo"), accounts);
        QCOMPARE(accountsAfter.constData() != accountsBefore.constData(), moves);
        QCOMPARE(accountsAfter, t.db().selectTexts(accounts));
        // No item changed.
        QCOMPARE(t.db().selectTextsKept(QStringLiteral("tblItemCoding"), items).constData(), itemsBefore.constData());
    }

    // Two connections each writing accounts and items in a unit of work, in
    // the other order, at the same time where the engine lets two write at
    // once: neither waits for the other because of the counts. A kept list
    // shows a change once it is committed, never before, and never one
    // rolled back.
    void keptListsFollowWritersInFlight()
    {
        // A wait that ends in an error fails the case, not the whole run.
        const auto run = [] {
            TestDatabase t;
            const QDate d(2026, 7, 1);
            const bool together = t.engine() == db::Engine::PostgreSQL;
            const auto first = admin::reopen(admin::describe(t.db()));
            const auto second = admin::reopen(admin::describe(t.db()));
            if (together) {
                // A wait for a lock the other holds ends in an error here
                // instead of waiting on.
                for (db::Database* db : {first.get(), second.get()})
                    db->execUnprepared(QStringLiteral("SET lock_timeout = '3s'"));
            }
            const QString insertItem = QStringLiteral(
                "INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, AccountCode, UserName, "
                "EntryDate) VALUES (?, ?, ?, 40, '22-10-001', 'A', ?)");
            const QString codes = QStringLiteral("SELECT PartyCode FROM tblPartyInfo ORDER BY PartyCode");
            const QString items = QStringLiteral("SELECT ItemCode FROM tblItemCoding ORDER BY ItemCode");
            const auto keptCodes = [&] { return t.db().selectTextColumnKept(QStringLiteral("tblPartyInfo"), codes); };
            const auto keptItems = [&] { return t.db().selectTextColumnKept(QStringLiteral("tblItemCoding"), items); };
            QCOMPARE(keptCodes(), QStringList{});
            QCOMPARE(keptItems(), QStringList{});

            {
                // The first writes an item, then an account; the second an
                // account, then an item.
                auto firstUnit = std::make_unique<db::Transaction>(*first);
                first->exec(insertItem, {QStringLiteral("01-01-001"), QStringLiteral("MOONG"), QStringLiteral("مونگ"), d});
                std::unique_ptr<db::Transaction> secondUnit;
                const auto secondWrites = [&] {
                    secondUnit = std::make_unique<db::Transaction>(*second);
                    second->exec(kInsertAccount, {QStringLiteral("10-10-002"), QStringLiteral("BILAL"), QVariant(), d});
                    second->exec(insertItem, {QStringLiteral("01-01-002"), QStringLiteral("CHANA"), QStringLiteral("چنا"), d});
                };
                if (together)
                    secondWrites();
                first->exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("ALI"), QVariant(), d});
                // Nothing committed yet.
                QCOMPARE(keptCodes(), QStringList{});
                QCOMPARE(keptItems(), QStringList{});
                firstUnit->commit();
                QCOMPARE(keptCodes(), QStringList{"10-10-001"});
                QCOMPARE(keptItems(), QStringList{"01-01-001"});
                if (!together)
                    secondWrites();
                QCOMPARE(keptCodes(), QStringList{"10-10-001"});
                secondUnit->commit();
                QCOMPARE(keptCodes(), (QStringList{"10-10-001", "10-10-002"}));
                QCOMPARE(keptItems(), (QStringList{"01-01-001", "01-01-002"}));
            }
            {
                // Rolled back: read while in flight, and after.
                db::Transaction unit(*second);
                second->exec(kInsertAccount, {QStringLiteral("10-10-003"), QStringLiteral("NASIR"), QVariant(), d});
                second->exec(QStringLiteral("DELETE FROM tblItemCoding WHERE ItemCode = '01-01-001'"));
                QCOMPARE(keptCodes(), (QStringList{"10-10-001", "10-10-002"}));
                QCOMPARE(keptItems(), (QStringList{"01-01-001", "01-01-002"}));
            }
            QCOMPARE(keptCodes(), (QStringList{"10-10-001", "10-10-002"}));
            QCOMPARE(keptItems(), (QStringList{"01-01-001", "01-01-002"}));
            // The same connection's next change after its rollback counts.
            second->exec(QStringLiteral("DELETE FROM tblItemCoding WHERE ItemCode = '01-01-002'"));
            QCOMPARE(keptItems(), QStringList{"01-01-001"});
            QCOMPARE(keptCodes(), (QStringList{"10-10-001", "10-10-002"}));
        };
        try {
            run();
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // A change committed after the count was read and before the list was:
    // the list statement here waits for the writer's lock, which its commit
    // lets go. The list holds the change; the next read finds the count
    // moved past the one kept with it and reads again; the one after keeps
    // what it read.
    void aChangeCommittedBetweenCountAndListIsReadAgain()
    {
        TestDatabase t;
        if (t.engine() != db::Engine::PostgreSQL)
            QSKIP("a statement waits for another connection's commit on the server only");
        const QDate d(2026, 7, 1);
        t.db().execUnprepared(QStringLiteral(
            "CREATE FUNCTION fnCodesOnceCommitted() RETURNS SETOF text LANGUAGE plpgsql AS $$ BEGIN "
            "PERFORM pg_advisory_lock_shared(4242); PERFORM pg_advisory_unlock_shared(4242); "
            "RETURN QUERY SELECT PartyCode::text FROM tblPartyInfo ORDER BY PartyCode; END $$"));
        const QString codes = QStringLiteral("SELECT * FROM fnCodesOnceCommitted()");
        const QString accounts = QStringLiteral("tblPartyInfo");
        t.db().exec(kInsertAccount, {QStringLiteral("10-10-001"), QStringLiteral("ALI"), QVariant(), d});
        QCOMPARE(t.db().selectTextColumnKept(accounts, codes), QStringList{"10-10-001"});

        QSemaphore written;
        QString failure;
        std::thread writer([&] {
            try {
                const auto db = db::Database::openPostgres(test::testPgServer(), t.name());
                // A change committed first moves the count, so that the
                // list is read.
                db->exec(kInsertAccount, {QStringLiteral("10-10-003"), QStringLiteral("NASIR"), QVariant(), d});
                db::Transaction unit(*db);
                db->select(QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(4242)) AS l"));
                db->exec(kInsertAccount, {QStringLiteral("10-10-002"), QStringLiteral("BILAL"), QVariant(), d});
                written.release();
                // Commits once the list statement waits for the lock.
                for (int i = 0; i < 1000; ++i) {
                    if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                                  "AND NOT granted"))
                            .toInt()
                        > 0)
                        break;
                    QThread::msleep(10);
                }
                unit.commit();
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
                written.release();
            }
        });
        written.acquire();
        const QStringList between = t.db().selectTextColumnKept(accounts, codes);
        writer.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(between, (QStringList{"10-10-001", "10-10-002", "10-10-003"}));
        const QStringList next = t.db().selectTextColumnKept(accounts, codes);
        QCOMPARE(next, between);
        QVERIFY(next.constData() != between.constData());
        QCOMPARE(t.db().selectTextColumnKept(accounts, codes).constData(), next.constData());
    }

    void badStatementReportsTheEngineMessage()
    {
        TestDatabase t;
        try {
            t.db().select(QStringLiteral("SELECT NoSuchColumn FROM tblPartyInfo"));
            QFAIL("no error");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("nosuchcolumn"), Qt::CaseInsensitive),
                     qPrintable(e.message()));
            QVERIFY(!e.isUniqueViolation());
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.db().columnNames(QStringLiteral("tblPartyInfo; --")));
        // The same from the lists read straight from the engine.
        for (const bool wholeRows : {true, false}) {
            try {
                const QString sql = QStringLiteral("SELECT NoSuchColumn FROM tblPartyInfo WHERE PartyCode = ?");
                if (wholeRows)
                    t.db().selectTexts(sql, {QStringLiteral("10-10-001")});
                else
                    t.db().selectTextColumn(sql, {QStringLiteral("10-10-001")});
                QFAIL("no error");
            } catch (const db::DbError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("nosuchcolumn"), Qt::CaseInsensitive),
                         qPrintable(e.message()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
