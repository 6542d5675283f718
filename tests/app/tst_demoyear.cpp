// The demo year's trade, on each engine: its suppliers and customers fall in
// the code ranges of the party reports, every document it saves balances,
// and the reports a new user tries first select rows of it.

#include "admin/YearDatabase.h"
#include "app/DemoYear.h"
#include "platform/db/Database.h"
#include "platform/report/ShowReport.h"
#include "reports/LastReceivedPayment.h"
#include "reports/MainWindowReports.h"
#include "reports/PartyPosition.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using namespace corvans::reports;
using corvans::test::TestDatabase;

namespace {

// Counts by stepping the job's row source to its end: an empty selection gives 0, and every row is
// read, so the cost grows with the report.
int rowCount(db::Database& db, const report::ReportJob& job)
{
    int n = 0;
    std::unique_ptr<report::RowSource> rows = report::openRows(job, db);
    while (rows->next())
        ++n;
    return n;
}

}  // namespace

// Each slot runs on a fresh database built in init and dropped in cleanup, so no test sees
// another's demo trade.
class TestDemoYear : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_t = std::make_unique<TestDatabase>(TestDatabase::Options{.smallChart = true});
        // The kept closing date is replaced with the day before the demo year's start, and this
        // happens before the trade is added, so the year's first day is the earliest date a
        // document can take.
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"),
                  {demoYearStart(m_today).addDays(-1)});
        // m_today is set once when the test object is made, so the trade and every later date
        // check share one day even if a run crosses midnight.
        addDemoTrade(db(), m_today);
    }
    void cleanup() { m_t.reset(); }

    // Every document and voucher posted balances, and so does the ledger.
    void everyPostingBalances()
    {
        // Grouping by type, number and date makes each posting balance on its own; a document
        // posting 1000 DR against 900 CR would be listed even if the whole ledger balanced.
        const auto unbalanced = db().select(QStringLiteral(
            "SELECT VoucherType, VoucherNo FROM tblPartyBalance GROUP BY VoucherType, VoucherNo, VDate "
            "HAVING SUM(PartyDR) <> SUM(PartyCR)"));
        QVERIFY(unbalanced.empty());
        const auto total = db().selectOne(
            QStringLiteral("SELECT SUM(PartyDR) AS Dr, SUM(PartyCR) AS Cr FROM tblPartyBalance"));
        // Comparing the text of the decimals demands an exact match.
        QCOMPARE(total->decimal(QStringLiteral("Dr")).toString(), total->decimal(QStringLiteral("Cr")).toString());
        const QStringList types = {QStringLiteral("PV"), QStringLiteral("PVC"), QStringLiteral("SV"),
                                   QStringLiteral("SVC"), QStringLiteral("CP"), QStringLiteral("CR"),
                                   QStringLiteral("BP"), QStringLiteral("BR"), QStringLiteral("JV")};
        // VoucherNo > 0 leaves out the opening rows, so each type must come from the demo trade
        // itself.
        for (const QString& type : types)
            QVERIFY2(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = ? "
                                                "AND VoucherNo > 0"),
                                 {type})
                             .toInt()
                         > 0,
                     qPrintable(type));
        // The demo makes exactly one purchase deal, one sale deal and one post-dated cheque.
        for (const char* table : {"tblPurchaseSodaBook", "tblSaleSodaBook", "tblPostDatedCheque"})
            QVERIFY2(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt() == 1,
                     table);
        // No document row falls after the day it was made, nor before the
        // year's first day.
        QVERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate > ? OR VDate < ?"),
                            {m_today, demoYearStart(m_today)})
                    .toInt()
                == 0);
    }

    // The reports a new user tries print the demo's parties.
    void partyReportsSelectTheDemoParties()
    {
        ReportContext context{db(), {}, 100, QStringLiteral("ADMINISTRATOR"), m_today};
        // Three receivable customers and two payable sellers come from the demo's parties; a
        // change to the demo trade changes these counts.
        QCOMPARE(rowCount(db(), partyPositionJob(context, PartyPositionKind::ReceivableCustomers, {})), 3);
        QCOMPARE(rowCount(db(), partyPositionJob(context, PartyPositionKind::PayablePurchaser, {})), 2);
        // The fill runs before its report's job, and each must yield at least two rows.
        QVERIFY(fillLastReceivedPayment(db(), QStringLiteral("ADMINISTRATOR"), 0) >= 2);
        QVERIFY(rowCount(db(), lastReceivedPaymentJob(context)) >= 2);
        QCOMPARE(rowCount(db(), postDatedChequeJob(context)), 1);
        QVERIFY(rowCount(db(), balanceSheetJob(context)) > 0);
        QVERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode LIKE '20-%' "
                                           "AND VoucherNo > 0"))
                    .toInt()
                > 0);
    }

private:
    // Valid only between init and cleanup, while m_t holds a database.
    db::Database& db() { return m_t->db(); }
    std::unique_ptr<TestDatabase> m_t;
    QDate m_today = QDate::currentDate();
};

QTEST_MAIN(TestDemoYear)
#include "tst_demoyear.moc"
