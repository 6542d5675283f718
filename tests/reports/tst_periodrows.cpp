// PostgreSQL: the rows of a report that writes its period (the ledger's
// user row, the one period row of the others) stream on a connection of
// their own, in a snapshot that holds the period written. The shared
// connection saves while they stream, another log-on writes its period
// without waiting and without changing the rows read, a period written in
// between makes the print write its own again, and two prints of two
// periods open at once each read their own.

#include "AccountReportsFixture.h"
#include "reports/LedgerOfAccount.h"
#include "reports/ReportDesigns.h"
#include "reports/ReportForm.h"

using namespace corvans;
using namespace corvans::reports;
using namespace corvans::test;

namespace {

const QString kAdmin = QStringLiteral("ADMINISTRATOR");
const QString kCustomer = QStringLiteral("17-10-001");
const QString kOther = QStringLiteral("17-10-002");
const QString kCash = QStringLiteral("19-10-001");
const QString kSales = QStringLiteral("20-10-001");

// Two customers with sales and receipts over the year; `extraSales` more
// sales to the first customer in February, so that a report has rows to
// stream.
void fixtureYear(db::Database& db, int extraSales = 0)
{
    db::Transaction tx(db);
    addAccount(db, kCustomer, QStringLiteral("AHMAD TRADERS"), QStringLiteral("احمد ٹریڈرز"));
    addAccount(db, kOther, QStringLiteral("BILAL AND SONS"), QStringLiteral("بلال اینڈ سنز"));
    addAccount(db, kCash, QStringLiteral("CASH IN HAND"));
    addAccount(db, kSales, QStringLiteral("SALES"));
    postVoucher(db, QStringLiteral("SV"), 1, QDate(2025, 1, 20), kCustomer, kSales, dec("1200.50"), QStringLiteral("SALE JANUARY"));
    postVoucher(db, QStringLiteral("CR"), 1, QDate(2025, 2, 1), kCash, kCustomer, dec("3000"), QStringLiteral("RECEIVED FEBRUARY"));
    postVoucher(db, QStringLiteral("SV"), 2, QDate(2025, 3, 31), kCustomer, kSales, dec("800"), QStringLiteral("SALE MARCH"));
    postVoucher(db, QStringLiteral("SV"), 3, QDate(2025, 4, 15), kOther, kSales, dec("77"), QStringLiteral("OTHER APRIL"));
    postVoucher(db, QStringLiteral("CR"), 2, QDate(2025, 6, 30), kCash, kOther, dec("50"), QStringLiteral("RECEIVED JUNE"));
    for (int i = 0; i < extraSales; ++i)
        postVoucher(db, QStringLiteral("SV"), 10 + i, QDate(2025, 2, 1 + i % 28), kCustomer, kSales,
                    dec("10.25"), QStringLiteral("SALE %1").arg(i + 1));
    tx.commit();
}

AccountPeriod ledgerPeriod(const QString& code, const QDate& from, const QDate& to)
{
    return {code, QString(), from, to, from.toString(QStringLiteral("dd/MM/yyyy")),
            to.toString(QStringLiteral("dd/MM/yyyy"))};
}

// The two kinds of period a report writes, each as a print of a period and
// as another log-on's write of a period on its own connection.
enum class Kind { Ledger, TrialBalance };

struct Period {
    QString code;  // the ledger's account
    QDate from;
    QDate to;
};

const Period kFirst{kCustomer, QDate(2025, 2, 1), QDate(2025, 3, 31)};
const Period kSecond{kOther, QDate(2025, 1, 1), QDate(2025, 12, 31)};

report::ReportJob printOf(db::Database& db, Kind kind, const Period& p)
{
    if (kind == Kind::Ledger)
        return accountReportJob(contextFor(db, kAdmin), AccountReport::Ledger, ledgerPeriod(p.code, p.from, p.to));
    report::ReportJob job(design(QStringLiteral("crTrialBalance")));
    job.setPeriodWrite(periodWrite(p.from, p.to));
    return job;
}

void writeAsAnotherLogOn(db::Database& other, Kind kind, const Period& p)
{
    if (kind == Kind::Ledger)
        writeLedgerInfo(other, kAdmin, ledgerPeriod(p.code, p.from, p.to));
    else
        writeReportPeriod(other, p.from, p.to);
}

QString rowText(const report::ReportRow& row)
{
    QStringList cells;
    for (const QVariant& v : row) {
        if (v.typeId() == qMetaTypeId<Decimal>())
            cells << v.value<Decimal>().toString();
        else if (v.typeId() == QMetaType::QDate)
            cells << v.toDate().toString(Qt::ISODate);
        else
            cells << v.toString();
    }
    return cells.join(QStringLiteral(" | "));
}

QStringList readToTheEnd(report::RowSource& rows, QStringList read = {})
{
    while (std::optional<report::ReportRow> row = rows.next())
        read << rowText(*row);
    return read;
}

QStringList printed(db::Database& db, Kind kind, const Period& p)
{
    return readToTheEnd(*report::openRows(printOf(db, kind, p), db));
}

// Transactions open on the year database's other client connections: a
// report being read holds one (its snapshot), and none once it is closed
// (its connection is kept for the next report with the transaction ended,
// or closed, whose server process ends a moment later: the tests wait for
// the 0).
int openReportReads(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                    "AND backend_type = 'client backend' AND pid <> pg_backend_pid() "
                                    "AND xact_start IS NOT NULL"))
        .toInt();
}

// A connection that gives up at once instead of waiting for a lock, so that
// a lock held by a report being read fails the test instead of hanging it.
std::unique_ptr<db::Database> anotherLogOn(TestDatabase& t)
{
    std::unique_ptr<db::Database> other = secondConnection(t);
    other->execUnprepared(QStringLiteral("SET lock_timeout = '2s'"));
    return other;
}

}  // namespace

class TestPeriodRows : public QObject {
    Q_OBJECT
private slots:
    // The ledger's rows stream: with the first rows read, the report holds
    // an open read of its own, the shared connection saves a voucher and
    // reads, another log-on writes its period without waiting, and the rows
    // still read are those of the period and moment the print began.
    // Dropped half-read or read to the end, the report closes its read.
    void rowsStreamWhileTheSharedConnectionWorks()
    {
        constexpr int kSales = 3000;
        TestDatabase t({}, db::Engine::PostgreSQL);
        db::Database& db = t.db();
        fixtureYear(db, kSales);
        const std::unique_ptr<db::Database> other = anotherLogOn(t);
        const QStringList alone = printed(db, Kind::Ledger, kFirst);
        QCOMPARE(alone.size(), 1 + 2 + kSales);  // the opening line, two rows, the sales
        QTRY_COMPARE(openReportReads(db), 0);

        std::unique_ptr<report::RowSource> rows = report::openRows(printOf(db, Kind::Ledger, kFirst), db);
        QStringList read;
        for (int i = 0; i < 10; ++i)
            read << rowText(*rows->next());
        QCOMPARE(openReportReads(db), 1);

        {
            db::Transaction tx(db);
            postVoucher(db, QStringLiteral("CR"), 3, QDate(2025, 2, 20), kCash, kCustomer, dec("999"),
                        QStringLiteral("RECEIVED WHILE PRINTING"));
            tx.commit();
        }
        QCOMPARE(ledgerDifference(db), Decimal());
        writeAsAnotherLogOn(*other, Kind::Ledger, kSecond);
        writeAsAnotherLogOn(*other, Kind::TrialBalance, kSecond);

        QCOMPARE(readToTheEnd(*rows, read), alone);
        QTRY_COMPARE(openReportReads(db), 0);

        // The next print has the voucher; dropped half-read, it closes its read.
        rows = report::openRows(printOf(db, Kind::Ledger, kFirst), db);
        QVERIFY(rows->next().has_value());
        QCOMPARE(openReportReads(db), 1);
        rows.reset();
        QTRY_COMPARE(openReportReads(db), 0);
        QCOMPARE(printed(db, Kind::Ledger, kFirst).size(), alone.size() + 1);
        QVERIFY(!db.inTransaction());
    }

    // Another log-on writes its period between the print's write and the
    // snapshot the rows are read in: the print writes its own again and
    // reads the rows of its period. When that happens at every try, the
    // print gives up with a message and leaves no read open.
    void periodWrittenInBetween_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("interruptions");
        QTest::newRow("ledger, once") << int(Kind::Ledger) << 1;
        QTest::newRow("ledger, every time") << int(Kind::Ledger) << 1000;
        QTest::newRow("period row, once") << int(Kind::TrialBalance) << 1;
        QTest::newRow("period row, twice") << int(Kind::TrialBalance) << 2;
        QTest::newRow("period row, every time") << int(Kind::TrialBalance) << 1000;
    }
    void periodWrittenInBetween()
    {
        QFETCH(int, kind);
        QFETCH(int, interruptions);
        TestDatabase t({}, db::Engine::PostgreSQL);
        db::Database& db = t.db();
        fixtureYear(db);
        const std::unique_ptr<db::Database> other = anotherLogOn(t);
        const QStringList first = printed(db, Kind(kind), kFirst);
        const QStringList second = printed(db, Kind(kind), kSecond);
        QVERIFY(first != second);

        int tries = 0;
        const auto interrupt = [&] {
            if (tries++ < interruptions)
                writeAsAnotherLogOn(*other, Kind(kind), kSecond);
        };
        const report::ReportJob job = printOf(db, Kind(kind), kFirst);
        if (interruptions < 5) {
            std::unique_ptr<report::RowSource> rows = report::openRows(job, db, interrupt);
            QCOMPARE(tries, interruptions + 1);
            QCOMPARE(readToTheEnd(*rows), first);
        } else {
            try {
                report::openRows(job, db, interrupt);
                QFAIL("the print did not give up");
            } catch (const db::DbError& e) {
                QCOMPARE(e.message(), report::kPeriodChangedMeanwhile);
            }
            QCOMPARE(tries, 5);
        }
        QTRY_COMPARE(openReportReads(db), 0);
        QVERIFY(!db.inTransaction());
        // Both connections go on working.
        QCOMPARE(printed(db, Kind(kind), kSecond), second);
        QCOMPARE(printed(*other, Kind(kind), kFirst), first);
    }

    // Two prints of two periods open at once on one connection, and a third
    // of another log-on, each read the rows of their own period.
    void printsOfTwoPeriodsAtOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("ledger") << int(Kind::Ledger);
        QTest::newRow("period row") << int(Kind::TrialBalance);
    }
    void printsOfTwoPeriodsAtOnce()
    {
        QFETCH(int, kind);
        TestDatabase t({}, db::Engine::PostgreSQL);
        db::Database& db = t.db();
        fixtureYear(db);
        const std::unique_ptr<db::Database> other = anotherLogOn(t);
        const QStringList first = printed(db, Kind(kind), kFirst);
        const QStringList second = printed(db, Kind(kind), kSecond);
        QVERIFY(first != second);

        std::unique_ptr<report::RowSource> a = report::openRows(printOf(db, Kind(kind), kFirst), db);
        const QStringList aStart{rowText(*a->next())};
        std::unique_ptr<report::RowSource> b = report::openRows(printOf(db, Kind(kind), kSecond), db);
        const QStringList bStart{rowText(*b->next())};
        std::unique_ptr<report::RowSource> c = report::openRows(printOf(*other, Kind(kind), kFirst), *other);
        QCOMPARE(openReportReads(db), 3);
        QCOMPARE(readToTheEnd(*b, bStart), second);
        QCOMPARE(readToTheEnd(*a, aStart), first);
        QCOMPARE(readToTheEnd(*c), first);
        QTRY_COMPARE(openReportReads(db), 0);
    }
};

QTEST_MAIN(TestPeriodRows)
#include "tst_periodrows.moc"
