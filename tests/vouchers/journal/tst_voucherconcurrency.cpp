// Several users at once on one year database, each on a connection of its
// own: a voucher changed or deleted by one user after another loaded it is
// refused to the second with nothing written; voucher numbers saved at once
// are never shared; a voucher left with two cash rows is handled as one.

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"
#include "platform/db/Catalog.h"
#include "support/TestDatabase.h"
#include "vouchers/VoucherStore.h"

#include <QTest>
#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

using namespace corvans;
using namespace corvans::vouchers;

namespace {

const QDate kDay(2030, 1, 10);
const QDate kToday(2030, 1, 15);
// The log-on the lines are kept under.
const long long kSession = 1;

VoucherLine typed(long long srNo, const char* code, const char* amount, const char* side)
{
    VoucherLine l;
    l.srNo = srNo;
    l.partyCode = QString::fromLatin1(code);
    l.partyDesc = QStringLiteral("PAID");
    setSide(l, *Decimal::parse(QString::fromLatin1(amount)), QString::fromLatin1(side));
    return l;
}

// Every voucher row (opening rows left out), as text, in SrNo order.
QStringList voucherRows(db::Database& db)
{
    QStringList out;
    for (const auto& r : db.select(QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherNo <> 0 ORDER BY SrNo")))
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(r.integer("SrNo"))
                   .arg(r.text("VoucherType"))
                   .arg(r.integer("VoucherNo"))
                   .arg(r.text("PartyCode"), r.decimal("PartyDR").toString(), r.decimal("PartyCR").toString(),
                        r.text("UserName"));
    return out;
}

// The vouchers' debits equal their credits.
void verifyLedgerBalanced(db::Database& db)
{
    const auto r = db.selectOne(
        QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C FROM tblPartyBalance WHERE VoucherNo <> 0"));
    QCOMPARE(r->decimal("D").toString(), r->decimal("C").toString());
}

}  // namespace

class TestVoucherConcurrency : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    std::unique_ptr<db::Database> connect()
    {
        return m_t->openAnother();
    }

    // Runs `work(connection, i)` on `n` threads at once, each on its own
    // connection; returns the failures' messages.
    QStringList runAtOnce(int n, const std::function<void(db::Database&, int)>& work)
    {
        std::latch start(n);
        std::mutex guard;
        QStringList failures;
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) {
            threads.emplace_back([&, i] {
                try {
                    const std::unique_ptr<db::Database> conn = connect();
                    start.arrive_and_wait();
                    work(*conn, i);
                } catch (const std::exception& e) {
                    const std::lock_guard lock(guard);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        return failures;
    }

    void postNew(const ledger::VoucherKey& key, const std::vector<VoucherLine>& lines)
    {
        VoucherStore store(db(), "BILAL", kSession);
        for (const VoucherLine& l : lines)
            store.addLine(l, key, EntryMode::New);
        long long counter = 0;
        QCOMPARE(store.saveNew(key, kToday, counter), Refusal::None);
    }

private slots:
    void init() { m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true}); }
    void cleanup() { m_t.reset(); }

    // A and B load the same voucher; A acts first, then B's modification or
    // deletion is refused and writes nothing, whatever A did.
    void staleVoucherIsRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        for (const char* first : {"delete", "modify", "addLine", "removeLine"})
            for (const char* second : {"modify", "delete"})
                QTest::addRow("%s then %s", first, second) << QString::fromLatin1(first) << QString::fromLatin1(second);
    }
    void staleVoucherIsRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const ledger::VoucherKey key{"CP", 5, kDay};
        postNew(key, {typed(1, "10-10-001", "100", "DR"), typed(2, "10-10-002", "50", "DR")});
        const auto connA = connect();
        const auto connB = connect();
        VoucherStore a(*connA, "ALI", kSession);
        VoucherStore b(*connB, "BABAR", kSession);
        QCOMPARE(a.loadPosted(key), 2);
        QCOMPARE(b.loadPosted(key), 2);
        const std::vector<VoucherLine> loaded = a.lines();

        if (first == "delete") {
            QCOMPARE(a.deletePosted(key, kDay), Refusal::None);
        } else {
            if (first == "modify")
                a.modifyLine(loaded[0].srNo, typed(0, "10-10-001", "90", "DR"), key);
            else if (first == "addLine")
                a.addLine(typed(nextLineNumber(0, a.lines()), "11-10-001", "5", "DR"), key, EntryMode::Modify);
            else
                a.deleteLine(loaded[1].srNo, EntryMode::Modify);
            QCOMPARE(a.saveModified(key, key, kToday), Refusal::None);
        }
        const QStringList afterA = voucherRows(db());

        if (second == "modify") {
            b.modifyLine(loaded[0].srNo, typed(0, "10-10-001", "120", "DR"), key);
            QCOMPARE(b.saveModified(key, key, kToday), Refusal::Changed);
        } else {
            QCOMPARE(b.deletePosted(key, kDay), Refusal::Changed);
        }
        QCOMPARE(voucherRows(db()), afterA);
        QCOMPARE(int(b.lines().size()), 2);  // B's lines stay, to be loaded again
        verifyLedgerBalanced(db());

        // Loaded again, B's change goes through.
        QCOMPARE(b.loadPosted(key) > 0, first != "delete");
        if (first != "delete") {
            QCOMPARE(b.deletePosted(key, kDay), Refusal::None);
            QVERIFY(!ledger::voucherExists(db(), key));
        }
        verifyLedgerBalanced(db());
    }

    // A row loaded and then gone makes the entry refuse before it writes, and
    // a stored document given with rows that are no longer there is refused
    // after writing: the caller's rollback leaves the ledger as it was.
    void shortRewriteRollsBack()
    {
        const ledger::VoucherKey key{"JV", 3, kDay};
        postNew(key, {typed(1, "10-10-001", "40", "DR"), typed(2, "10-10-002", "40", "CR")});
        const QStringList before = voucherRows(db());
        ledger::StoredDocument stored = ledger::storedDocument(db(), key);
        stored.fingerprint.clear();  // only the SrNos to go by
        stored.srNos.push_back(stored.srNos.back() + 1000);  // a row another user deleted
        {
            db::Transaction tx(db());
            QCOMPARE(ledger::PostingEntry::remove(db(), stored), ledger::PostingRefusal::Changed);
        }
        QCOMPARE(voucherRows(db()), before);
        QCOMPARE(ledger::kVoucherChangedText,
                 QStringLiteral("This voucher was changed by another user, please load it again."));
        QCOMPARE(ledger::kInvoiceChangedText,
                 QStringLiteral("This invoice was changed by another user, please load it again."));
    }

    // Four users load the same voucher and save their change at once: one
    // is told "modified", the others are refused, and the voucher is the
    // winner's, balanced, with one cash row.
    void racingModifications()
    {
        const ledger::VoucherKey key{"CP", 1, kDay};
        postNew(key, {typed(1, "10-10-001", "100", "DR")});
        std::atomic<int> modified = 0, refused = 0;
        std::latch loaded(4);  // every user has loaded before anyone saves
        const QStringList failures = runAtOnce(4, [&](db::Database& conn, int i) {
            VoucherStore store(conn, QStringLiteral("USER%1").arg(i), kSession);
            const int lines = store.loadPosted(key);
            loaded.arrive_and_wait();
            if (lines != 1)
                throw std::runtime_error("not loaded");
            const VoucherLine line = store.lines().front();
            store.modifyLine(line.srNo, typed(0, "10-10-001", QByteArray::number(200 + i).constData(), "DR"), key);
            const Refusal r = store.saveModified(key, key, kToday);
            (r == Refusal::None ? modified : refused)++;
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(modified.load(), 1);
        QCOMPARE(refused.load(), 3);
        const QStringList rows = voucherRows(db());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(ledger::voucherCashRows(db(), key).size(), size_t(1));
        verifyLedgerBalanced(db());
    }

    // Four users save the next cash voucher number over and over at once:
    // every save told "saved" has a number of its own, and the loser of a
    // number is told it is taken and gets the next free one.
    void numbersAreNeverShared()
    {
        constexpr int kUsers = 4, kSaves = 12;
        std::atomic<int> saved = 0, taken = 0;
        const QStringList failures = runAtOnce(kUsers, [&](db::Database& conn, int i) {
            VoucherStore store(conn, QStringLiteral("USER%1").arg(i), kSession);
            for (int n = 0; n < kSaves; ++n) {
                ledger::VoucherKey key{"CP", ledger::nextVoucherNo(conn, "CP"), kDay};
                store.clear();
                store.addLine(typed(1, "10-10-001", "2.5", "DR"), key, EntryMode::New);
                long long counter = 1;
                Refusal r;
                while ((r = store.saveNew(key, kToday, counter)) == Refusal::KeyTaken) {
                    ++taken;
                    key.voucherNo = ledger::nextVoucherNo(conn, "CP");
                }
                if (r != Refusal::None)
                    throw std::runtime_error("refused");
                ++saved;
            }
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(saved.load(), kUsers * kSaves);
        const auto r = db().selectOne(QStringLiteral("SELECT COUNT(DISTINCT VoucherNo) AS Numbers, COUNT(*) AS N, "
                                                     "MAX(VoucherNo) AS Last FROM tblPartyBalance WHERE VoucherType = 'CP'"));
        QCOMPARE(int(r->integer("Numbers")), kUsers * kSaves);
        QCOMPARE(int(r->integer("N")), 2 * kUsers * kSaves);  // one line and one cash row each
        QCOMPARE(int(r->integer("Last")), kUsers * kSaves);
        verifyLedgerBalanced(db());
        qInfo("numbers taken by another user first: %d", taken.load());
    }

    // A voucher left with two cash rows (two saves that once shared its
    // number) is modified as one voucher: one cash row for all its lines, the
    // other goes; a deletion takes both.
    void voucherWithTwoCashRows()
    {
        const ledger::VoucherKey key{"CP", 7, kDay};
        postNew(key, {typed(1, "10-10-001", "100", "DR")});
        ledger::post(db(), {.voucherType = "CP", .voucherNo = 7, .vDate = kDay, .partyCode = "10-10-002",
                            .debit = Decimal(7), .userName = "X", .entryDate = kDay});
        ledger::post(db(), {.voucherType = "CP", .voucherNo = 7, .vDate = kDay, .partyCode = ledger::kCashInHand,
                            .credit = Decimal(7), .userName = "X", .entryDate = kDay});
        const Decimal cashBefore = ledger::accountBalance(db(), ledger::kCashInHand);
        VoucherStore store(db(), "ALI", kSession);
        QCOMPARE(store.loadPosted(key), 2);
        QCOMPARE(store.saveModified(key, key, kToday), Refusal::None);
        QCOMPARE(ledger::voucherCashRows(db(), key).size(), size_t(1));
        QCOMPARE(ledger::accountBalance(db(), ledger::kCashInHand).toString(), cashBefore.toString());
        verifyLedgerBalanced(db());
        QCOMPARE(store.loadPosted(key), 2);
        QCOMPARE(store.deletePosted(key, kDay), Refusal::None);
        QVERIFY(!ledger::voucherExists(db(), key));
        verifyLedgerBalanced(db());
    }
};

QTEST_MAIN(TestVoucherConcurrency)
#include "tst_voucherconcurrency.moc"
