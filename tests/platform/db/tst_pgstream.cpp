// The PostgreSQL connection reports read on: the program's `?` become the
// server's numbered parameters (never inside quotes), values go beside the
// statement and come back as they were, rows arrive one at a time, errors
// carry the server's code and a read that gave up waiting says so in our
// words, and a connection that has stopped reading is kept for the next
// report with nothing of the last one left on it.

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"
#include "platform/db/PgStream.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using corvans::test::TestDatabase;

class TestPgStream : public QObject {
    Q_OBJECT
private slots:
    void placeholdersAreNumberedOutsideQuotes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("in order") << QStringLiteral("SELECT ?, ? FROM t WHERE a = ?")
                                  << QStringLiteral("SELECT $1, $2 FROM t WHERE a = $3");
        QTest::newRow("in a text") << QStringLiteral("SELECT '?', ? WHERE b = 'it''s ?'")
                                   << QStringLiteral("SELECT '?', $1 WHERE b = 'it''s ?'");
        QTest::newRow("in a name") << QStringLiteral("SELECT \"a?\" FROM t WHERE x COLLATE \"C\" = ?")
                                   << QStringLiteral("SELECT \"a?\" FROM t WHERE x COLLATE \"C\" = $1");
        QTest::newRow("a call") << QStringLiteral("SELECT * FROM LedgerRows(?, ?, ?, ?, ?) WHERE u = ?")
                                << QStringLiteral("SELECT * FROM LedgerRows($1, $2, $3, $4, $5) WHERE u = $6");
        QTest::newRow("none") << QStringLiteral("BEGIN") << QStringLiteral("BEGIN");
    }

    void placeholdersAreNumberedOutsideQuotes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, numbered);
        QCOMPARE(db::numberedPlaceholders(sql), numbered);
    }

    // Values a user typed (a quote, Urdu, a long amount, a date, nothing)
    // reach the server as values and come back unchanged, both from a
    // statement run to its end and from rows read one at a time.
    void valuesComeBackAsTheyWent()
    {
        TestDatabase t;
        if (t.engine() != db::Engine::PostgreSQL)
            QSKIP("the stream is PostgreSQL's");
        db::PgStream stream(t.db());
        const QString urdu = QStringLiteral("احمد ٹریڈرز'); DROP TABLE tblPartyInfo; --");
        const std::vector<QVariantList> rows = stream.run(
            QStringLiteral("SELECT ?::text, ?::date, ?::numeric, ?::integer, ?::text"),
            {urdu, QDate(2025, 2, 28), QStringLiteral("12345678901234.567"), 7, QVariant()});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows.front().value(0).toString(), urdu);
        QCOMPARE(rows.front().value(1).toDate(), QDate(2025, 2, 28));
        QCOMPARE(rows.front().value(2).toString(), QStringLiteral("12345678901234.567"));
        QCOMPARE(rows.front().value(3).toLongLong(), 7LL);
        QVERIFY(rows.front().value(4).isNull());
        QVERIFY(t.db().tableExists(QStringLiteral("tblPartyInfo")));

        stream.prepare(QStringLiteral("SELECT g, ?::text, NULL::date FROM generate_series(1, 3) g"));
        stream.start({urdu});
        QStringList read;
        while (std::optional<QVariantList> row = stream.next()) {
            QVERIFY(row->value(2).isNull());
            read << row->value(0).toString() + u' ' + row->value(1).toString();
        }
        QCOMPARE(read, QStringList({"1 " + urdu, "2 " + urdu, "3 " + urdu}));
        QVERIFY(!stream.next());
    }

    void errorsCarryTheServersCode()
    {
        TestDatabase t;
        if (t.engine() != db::Engine::PostgreSQL)
            QSKIP("the stream is PostgreSQL's");
        db::PgStream stream(t.db());
        try {
            stream.prepare(QStringLiteral("SELECT * FROM tblNowhere"));
            QFAIL("a statement on a missing table was prepared");
        } catch (const db::DbError& e) {
            QCOMPARE(e.nativeCode(), QStringLiteral("42P01"));
        }
        // A read that gives up waiting for another connection's lock.
        db::Transaction tx(t.db());
        t.db().execUnprepared(QStringLiteral("LOCK TABLE tblPartyInfo IN ACCESS EXCLUSIVE MODE"));
        stream.run(QStringLiteral("SET lock_timeout = '50ms'"));
        try {
            stream.run(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo"));
            QFAIL("the read did not wait for the lock");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), texts::database::kBusyRead);
            QCOMPARE(e.nativeCode(), QStringLiteral("55P03"));
        }
        // The connection reads on once the lock is given back.
        tx.commit();
        QCOMPARE(stream.run(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")).size(), size_t(1));
    }

    // The next report reads on the connection the last one stopped on, also
    // when it stopped before the last row: its statement is cancelled, its
    // transaction ended and its prepared statement dropped.
    void aStoppedConnectionIsKeptForTheNextReport()
    {
        TestDatabase t;
        if (t.engine() != db::Engine::PostgreSQL)
            QSKIP("the stream is PostgreSQL's");
        db::PgStreamSpare spare;
        std::unique_ptr<db::PgStream> first = spare.take(t.db());
        const QVariant pid = first->run(QStringLiteral("SELECT pg_backend_pid()")).front().value(0);
        first->run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        first->prepare(QStringLiteral("SELECT g FROM generate_series(1, ?::integer) g"));
        first->start({10000000});
        QCOMPARE(first->next()->value(0).toString(), QStringLiteral("1"));
        spare.keep(std::move(first));

        std::unique_ptr<db::PgStream> second = spare.take(t.db());
        QCOMPARE(second->run(QStringLiteral("SELECT pg_backend_pid()")).front().value(0), pid);
        QCOMPARE(second->run(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).front().value(0).toLongLong(),
                 0LL);
        // No transaction left open: this one is its own (a repeatable read
        // can only be asked for at the start of one).
        second->run(QStringLiteral("BEGIN"));
        second->run(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        second->prepare(QStringLiteral("SELECT ?::integer + 1"));
        second->start({41});
        QCOMPARE(second->next()->value(0).toString(), QStringLiteral("42"));
        QVERIFY(!second->next());
        spare.keep(std::move(second));

        // One that can no longer read is not kept.
        std::unique_ptr<db::PgStream> third = spare.take(t.db());
        QCOMPARE(third->run(QStringLiteral("SELECT pg_backend_pid()")).front().value(0), pid);
        // Waits until the server process has ended.
        QVERIFY(t.db().scalar(QStringLiteral("SELECT pg_terminate_backend(?::integer, 5000)"), {pid}).toBool());
        try {
            third->run(QStringLiteral("SELECT 1"));
        } catch (const db::DbError&) {
        }
        spare.keep(std::move(third));
        std::unique_ptr<db::PgStream> fourth = spare.take(t.db());
        QVERIFY(fourth->run(QStringLiteral("SELECT pg_backend_pid()")).front().value(0) != pid);
    }
};

QTEST_GUILESS_MAIN(TestPgStream)
#include "tst_pgstream.moc"
