// One opening row per account: three users saving opening balances for the
// same accounts at once leave one row each, the others told "already
// exist"; and the schema step that brings the key folds the extra opening
// rows an older year may hold into the first, keeping the account's total.

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"
#include "masterdata/OpeningBalanceStore.h"
#include "platform/db/Catalog.h"
#include "platform/db/SchemaUpgrade.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

using namespace corvans;

namespace {

// Checks that each account can hold only one opening row, working through
// opening::saveOpeningBalance and ledger::postOpeningBalance on a fresh TestDatabase per test. The
// concurrency test gives each thread its own connection and releases all threads together with a
// latch, so their saves overlap. It then counts saved and refused results. The upgrade test drops
// the unique index and tblVoucherLoaded and posts duplicate opening rows. It runs upgrade script 4
// inside a transaction and checks the merged debit, credit and balance of the surviving rows.
// openingRows counts rows carrying all three opening markers.
const QDate kDay(2030, 1, 1);

QString codeOf(int i)
{
    // Pads to three digits, for example 7 becomes "30-10-007".
    return QStringLiteral("30-10-%1").arg(i, 3, 10, QChar(u'0'));
}

}  // namespace

class TestOpeningConcurrency : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    std::unique_ptr<db::Database> connect()
    {
        // Each thread needs its own connection so that the saves really compete in the database.
        return m_t->openAnother();
    }

    // The condition is appended after "AND". The default "1 = 1" counts every opening row.
    int openingRows(const QString& where = QStringLiteral("1 = 1"))
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'JV' AND "
                                          "VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE' AND ")
                           + where)
            .toInt();
    }

private slots:
    void init() { m_t = std::make_unique<test::TestDatabase>(); }
    void cleanup() { m_t.reset(); }

    void threeUsersSaveTheSameAccounts()
    {
        // 3 users × 40 accounts gives 120 save attempts.
        constexpr int kUsers = 3, kAccounts = 40;
        std::atomic<int> saved = 0, already = 0;
        // Each thread connects first and then waits here until all three are ready.
        std::latch start(kUsers);
        std::mutex guard;
        QStringList failures;
        std::vector<std::thread> threads;
        for (int u = 0; u < kUsers; ++u) {
            // u is captured by value so each thread keeps its own user number. Everything else is
            // shared by reference.
            threads.emplace_back([&, u] {
                try {
                    const auto conn = connect();
                    start.arrive_and_wait();
                    for (int i = 0; i < kAccounts; ++i) {
                        const auto r = opening::saveOpeningBalance(
                            *conn, codeOf(i), QStringLiteral("PARTY %1").arg(i), kDay,
                            {Decimal(1000), Decimal()}, QStringLiteral("USER%1").arg(u), kDay);
                        (r == opening::SaveResult::Saved ? saved : already)++;
                    }
                } catch (const std::exception& e) {
                    // Exceptions are collected under the mutex and reported on the main thread
                    // after the join.
                    const std::lock_guard lock(guard);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // One save per account succeeds (40); the other two users are refused for each account
        // (80).
        QCOMPARE(saved.load(), kAccounts);
        QCOMPARE(already.load(), (kUsers - 1) * kAccounts);
        QCOMPARE(openingRows(QStringLiteral("PartyCode LIKE '30-10-%'")), kAccounts);
        // 40 rows × 1000 gives 40000. Only the integer part of the sum is compared.
        QCOMPARE(db().scalar(QStringLiteral("SELECT SUM(PartyDR) FROM tblPartyBalance WHERE PartyCode LIKE '30-10-%'"))
                     .toString()
                     .section('.', 0, 0),
                 QString::number(1000 * kAccounts));
    }

    // The key refuses a second opening row even past the store's check.
    void keyRefusesASecondOpeningRow()
    {
        // A credit of 9 for the same account throws DbError, leaving the first row alone.
        ledger::postOpeningBalance(db(), codeOf(1), "P", kDay, Decimal(5), Decimal(), "A", kDay);
        QVERIFY_THROWS_EXCEPTION(db::DbError, ledger::postOpeningBalance(db(), codeOf(1), "P", kDay, Decimal(),
                                                                         Decimal(9), "B", kDay));
        QCOMPARE(openingRows(), 1);
    }

    // A year made before the key, with two or three opening rows for some
    // accounts: the step keeps the first row of each with the total on one
    // side, and makes the key.
    void upgradeFoldsDuplicateOpeningRows()
    {
        db().execUnprepared(QStringLiteral("DROP INDEX uxPartyBalanceOpening"));
        db().execUnprepared(QStringLiteral("DROP TABLE tblVoucherLoaded"));
        const auto post = [&](int account, int debit, int credit) {
            return ledger::postOpeningBalance(db(), codeOf(account), "P", kDay, Decimal(debit), Decimal(credit), "A",
                                              kDay);
        };
        // Worked example. Account 1 has DR 100 + 50 and CR 30, netting 120 DR. Account 2 has CR
        // 100 and DR 40, netting 60 CR. Account 4 nets 10 - 10 = 0. Account 3 has a single row and
        // is left as it is.
        const long long first1 = post(1, 100, 0);
        post(1, 50, 0);
        post(1, 0, 30);
        const long long first2 = post(2, 0, 100);
        post(2, 40, 0);
        const long long only3 = post(3, 0, 25);
        const long long first4 = post(4, 10, 0);
        post(4, 0, 10);
        {
            // The script runs inside a transaction that is committed only if it completes.
            db::Transaction tx(db());
            db().execScript(db::upgradeScript(db().engine(), 4));
            tx.commit();
        }
        QCOMPARE(openingRows(), 4);
        // Formats a row as DR/CR/balance, or returns an empty string if that row no longer exists.
        const auto sides = [&](long long srNo) {
            const auto r = db().selectOne(QStringLiteral("SELECT * FROM tblPartyBalance WHERE SrNo = ?"), {srNo});
            return r ? QStringLiteral("%1/%2/%3").arg(r->decimal("PartyDR").toString(),
                                                       r->decimal("PartyCR").toString(),
                                                       r->decimal("PartyBalance").toString())
                     : QString();
        };
        QCOMPARE(sides(first1), QStringLiteral("120/0/120"));
        QCOMPARE(sides(first2), QStringLiteral("0/60/-60"));
        QCOMPARE(sides(only3), QStringLiteral("0/25/-25"));
        QCOMPARE(sides(first4), QStringLiteral("0/0/0"));
        // The key is back in place, so a second opening row for account 3 is refused.
        QVERIFY_THROWS_EXCEPTION(db::DbError, post(3, 1, 0));
    }
};

QTEST_MAIN(TestOpeningConcurrency)
#include "tst_accounts_openingconcurrency.moc"
