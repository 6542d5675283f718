// Several users changing accounts and items at once, each on a connection of
// its own: a seller's code changed in MODIFY ACCOUNTS beside the code of the
// item on that seller's invoices changed in MODIFY ITEM CODING, while other
// clerks save new accounts and new items and a form keeps its lists. No save
// is refused or given up, the invoices and the ledger end on the last codes
// with the books balanced, and a kept list is never older than what was
// committed before it was asked for.

#include "masterdata/AccountChangeStore.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ItemCodingStore.h"
#include "platform/core/Decimal.h"
#include "platform/db/Catalog.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <thread>

using namespace corvans;
using namespace corvans::changes;

namespace {

// Five threads, each on a connection of its own, work one seeded test database until a
// three-second deadline or a cap on steps. Two keep changing the seller's and the item's codes,
// two save new accounts and new items, and one compares kept lists with fresh reads. Every thread
// reports errors through one mutex-guarded counter that keeps the first ten messages, and a start
// latch holds all five until each has tried to connect. Once the writers are joined, the main
// thread stops the reader and checks the final codes, row counts and ledger totals on its own
// connection.
const QString kSeller = QStringLiteral("AHMAD TRADERS");  // 10-10-001 at first
const QString kItem = QStringLiteral("MOONG");            // 01-01-001 at first
const QString kUser = QStringLiteral("CLERK");
const QDate kToday(2024, 8, 15);
const QDate kInvoiceDay(2024, 8, 1);
// Twenty invoices, each with two ledger rows; the final counts of invoices and of the seller's PV
// rows are checked against this.
constexpr int kInvoices = 20;
// Each change takes the next serial, so a code tells which change it is.
constexpr int kFirstSerial = 100;
// Caps each user's steps even before the deadline. With the first serial at 100, the largest
// change serial is 100 + 799 = 899, and new codes run up to 800, so every code stays three digits
// and serialOf's right(3) reads it back.
constexpr int kMostChanges = 800;

QString serialCode(const char* group, int serial)
{
    // Pads the serial with zeros to at least three digits: serialCode("10-10-", 7) gives
    // "10-10-007", and serialCode("10-10-", 105) gives "10-10-105".
    return QString::fromLatin1(group) + QStringLiteral("%1").arg(serial, 3, 10, QChar(u'0'));
}

// The serial of a code: the order of the change that gave it.
int serialOf(const QStringList& codes)
{
    // Any result that is not exactly one code gives -1, which the reader's check always fails. The
    // seeded codes end in 001, so before any change the serial is 1.
    return codes.size() == 1 ? codes.front().right(3).toInt() : -1;
}

}  // namespace

// Each slot gets a fresh small-chart database from init. db() is the main thread's connection,
// used for seeding and the final checks, while every thread opens its own through connect().
class TestChangeConcurrency : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    // Hands back a new connection to the same test database, owned by the caller; it may throw,
    // and the threads catch and report that.
    std::unique_ptr<db::Database> connect()
    {
        return m_t->openAnother();
    }

    // Purchase invoices of the seller for the item, each with its ledger
    // rows (the seller credited, the stock debited).
    void seedInvoices()
    {
        // All seed rows go in one transaction, committed before any thread starts.
        db::Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 6, 30)});
        for (int n = 1; n <= kInvoices; ++n) {
            db().exec(QStringLiteral("INSERT INTO tblPurchaseInvoice (InvoiceNo, VDate, BrokerCode, ItemCode, "
                                     "SellerCode, IncomeCode, UserName, EntryDate) "
                                     "VALUES (?, ?, '12-10-001', '01-01-001', '10-10-001', '20-10-011', ?, ?)"),
                      {n, kInvoiceDay, kUser, kInvoiceDay});
            // The seller is credited 1000 and 22-10-001 is debited 1000, with PartyBalance as
            // debit minus credit, so every voucher balances. The 20 invoices give 20000 on each
            // side, the totals the test later expects unchanged.
            for (const auto& [code, dr, cr] : {std::tuple{"10-10-001", 0, 1000}, std::tuple{"22-10-001", 1000, 0}})
                db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, "
                                         "PartyName, PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                         "VALUES ('PV', ?, ?, ?, '', ?, ?, ?, 'PURCHASE', ?, ?)"),
                          {n, kInvoiceDay, QString::fromLatin1(code), dr, cr, dr - cr, kUser, kInvoiceDay});
        }
        tx.commit();
    }

    // The account as MODIFY ACCOUNTS shows it once loaded by name, with the
    // code box changed.
    static std::optional<AccountChange> accountCodeChange(db::Database& conn, const QString& newCode)
    {
        // Loaded by name because the code changes on every step while the name stays the same; if
        // no account has the name, there is no change to make.
        const auto account = AccountChangeStore(conn).loadByName(kSeller);
        if (!account)
            return std::nullopt;
        const AccountDetails& d = account->details;
        // An account without an opening row is shown with a default one.
        const OpeningRow opening = account->opening.value_or(OpeningRow{});
        AccountChange c;
        c.loadedCode = d.code;
        c.loadedName = d.name;
        c.nameBox = d.name;
        c.code = newCode;
        c.name = d.name;
        c.nameUrdu = d.nameUrdu;
        c.address = d.address;
        c.addressUrdu = d.addressUrdu;
        c.city = d.city;
        c.phone = d.phone;
        c.fax = d.fax;
        c.email = d.email;
        // An empty sale tax number is given as the blank mask text the form's box holds.
        c.saleTaxNo = d.saleTaxNo.isEmpty() ? QStringLiteral("__-__-____-___-__") : d.saleTaxNo;
        c.dateText = opening.date.toString(QStringLiteral("dd/MM/yyyy"));
        // The opening is split into its net amount and its side, as the form's balance box and
        // DR/CR list show it.
        const OpeningShown shown = showOpening(opening);
        c.balanceText = shown.net.toString();
        c.side = shown.side;
        c.careOf = d.careOf;
        return c;
    }

    // The item as MODIFY ITEM CODING shows it once loaded by name, with the
    // code box changed.
    static std::optional<ItemChange> itemCodeChange(db::Database& conn, const QString& newCode)
    {
        // Loaded by name, as in accountCodeChange, since the item code moves on every step.
        const auto item = ItemCodingStore(conn).loadByName(kItem);
        if (!item)
            return std::nullopt;
        ItemChange c;
        c.loadedCode = item->code;
        c.loadedName = item->name;
        c.nameBox = item->name;
        // The weight formula is passed as text, as the form's box holds it; the item keeps its own
        // account code.
        c.entry = ItemEntry{newCode, item->name, item->nameUrdu, QString::number(item->weightFormula),
                            item->accountCode};
        return c;
    }

    // Adds the column row by row into a Decimal. The where text is pasted into the SQL as it
    // stands, so callers pass whole conditions such as a voucher filter.
    Decimal sum(const QString& column, const QString& where = QStringLiteral("1 = 1"))
    {
        Decimal total;
        for (const db::Row& row : db().select(QStringLiteral("SELECT %1 AS A FROM tblPartyBalance WHERE %2")
                                                  .arg(column, where)))
            total += row.decimal(QStringLiteral("A"));
        return total;
    }

private slots:
    // Each slot gets a new small-chart database, and cleanup drops it, so no rows carry into the
    // next slot.
    void init() { m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true}); }
    void cleanup() { m_t.reset(); }

    // The account change rewrites the invoices and then the items' account
    // codes (none of which is the seller's); the item change rewrites the
    // item and then the invoices. Beside them clerks save new accounts and
    // new items, and a form reads its kept lists of the two codes between
    // two fresh reads.
    void codeChangesSideBySide()
    {
        seedInvoices();
        // The seeded ledger must already balance, or the later comparisons would prove nothing.
        const Decimal debitsBefore = sum(QStringLiteral("PartyDR"));
        QCOMPARE(debitsBefore, sum(QStringLiteral("PartyCR")));

        const auto seconds = std::chrono::seconds(3);
        // Only the reader watches this flag; the writers stop on the deadline or the step cap.
        std::atomic<bool> writing = true;
        std::atomic<int> accountChanges = 0, itemChanges = 0, newAccounts = 0, newItems = 0, keptReads = 0;
        // Both start at 1, the serial of the seeded codes 10-10-001 and 01-01-001.
        std::atomic<int> lastAccountSerial = 1, lastItemSerial = 1;
        std::mutex guard;
        QStringList failures;
        // Every failure is counted, but only the first ten messages are kept, so a flood of
        // repeats cannot grow the report without end.
        int failed = 0;
        const auto fail = [&](const QString& what) {
            const std::lock_guard lock(guard);
            if (++failed <= 10)
                failures << what;
        };
        // The four writers and the reader each arrive once, so no one starts its steps until all
        // five have connected or failed to.
        std::latch start(5);
        // The deadline is set before the threads are launched, so connecting counts toward the
        // three seconds.
        const auto deadline = std::chrono::steady_clock::now() + seconds;
        // One user: a connection of its own, steps until the time is up.
        const auto user = [&](const char* who, auto step) {
            // who and step are copied because user returns before the thread ends. The rest is
            // taken by reference, which holds because every thread is joined before the slot
            // returns.
            return std::thread([&, who, step] {
                const auto failed = [&](const std::exception& e) {
                    fail(QString::fromLatin1(who) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                };
                std::unique_ptr<db::Database> conn;
                try {
                    conn = connect();
                } catch (const std::exception& e) {
                    // A failed connect is reported, but the thread still arrives at the latch, so
                    // the others are not held forever; the loop then runs no steps because conn is
                    // empty.
                    failed(e);
                }
                start.arrive_and_wait();
                // A throwing step is reported and the loop goes on, so one failure does not stop
                // that user.
                for (int i = 0; conn && i < kMostChanges && std::chrono::steady_clock::now() < deadline; ++i) {
                    try {
                        step(*conn, i);
                    } catch (const std::exception& e) {
                        failed(e);
                    }
                }
            });
        };

        std::vector<std::thread> writers;
        // Step i changes the seller's code to the serial kFirstSerial + i, so step 0 gives
        // 10-10-100 and step 5 gives 10-10-105.
        writers.push_back(user("account change", [&](db::Database& conn, int i) {
            const QString code = serialCode("10-10-", kFirstSerial + i);
            const auto change = accountCodeChange(conn, code);
            if (!change)
                return fail(QStringLiteral("account change: the seller is gone"));
            // An empty result means the change was saved; any refusal counts as a failure, because
            // every save is expected to go through.
            if (const auto refusal = AccountChangeStore(conn).modify(*change, kUser, kToday))
                return fail(QStringLiteral("account change refused: ") + refusal->message);
            // Set only after a successful modify, so it names the last code committed; only this
            // thread writes it.
            lastAccountSerial = kFirstSerial + i;
            ++accountChanges;
        }));
        writers.push_back(user("item change", [&](db::Database& conn, int i) {
            const QString code = serialCode("01-01-", kFirstSerial + i);
            const auto change = itemCodeChange(conn, code);
            if (!change)
                return fail(QStringLiteral("item change: the item is gone"));
            if (const auto refusal = ItemCodingStore(conn).modify(*change, kUser, kToday))
                return fail(QStringLiteral("item change refused: ") + refusal->message);
            lastItemSerial = kFirstSerial + i;
            ++itemChanges;
        }));
        // New accounts take 10-20-001, 10-20-002 and so on; the final count of codes under 10-20-
        // must equal newAccounts.
        writers.push_back(user("new account", [&](db::Database& conn, int i) {
            accounts::NewAccount a;
            a.code = serialCode("10-20-", i + 1);
            a.name = QStringLiteral("NEW SELLER %1").arg(i + 1);
            a.nameUrdu = QStringLiteral("نیا %1").arg(i + 1);
            a.saleTaxNo = QStringLiteral("__-__-____-___-__");
            a.balance = QStringLiteral("0");
            a.side = QStringLiteral("DR");
            const auto taken = accounts::saveNewAccount(conn, a, kInvoiceDay, kUser, kToday);
            // Any Duplicate answer other than None counts as a refusal.
            if (taken != accounts::Duplicate::None)
                return fail(QStringLiteral("new account refused: ") + a.code);
            ++newAccounts;
        }));
        // New items take 02-01-001 onward, with weight 40 and the account 22-10-002; the final
        // count under 02-01- must equal newItems.
        writers.push_back(user("new item", [&](db::Database& conn, int i) {
            const ItemEntry e{serialCode("02-01-", i + 1), QStringLiteral("NEW ITEM %1").arg(i + 1),
                              QStringLiteral("نئی %1").arg(i + 1), QStringLiteral("40"), QStringLiteral("22-10-002")};
            if (const auto refusal = ItemCodingStore(conn).save(e, kUser, kToday))
                return fail(QStringLiteral("new item refused: ") + refusal->message);
            ++newItems;
        }));

        const QString sellerCode = QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?");
        const QString itemCode = QStringLiteral("SELECT ItemCode FROM tblItemCoding WHERE ItemName = ?");
        std::thread reader([&] {
            std::unique_ptr<db::Database> conn;
            try {
                conn = connect();
            } catch (const std::exception& e) {
                fail(QStringLiteral("reader: ") + QString::fromUtf8(e.what()));
            }
            start.arrive_and_wait();
            try {
                while (conn && writing) {
                    for (const auto& [table, sql, name] : {std::tuple{QStringLiteral("tblPartyInfo"), sellerCode, kSeller},
                                                           std::tuple{QStringLiteral("tblItemCoding"), itemCode, kItem}}) {
                        // The kept read must sit between two fresh reads. With fresh reads at 105
                        // and 107, a kept 104 fails because it is older than a change already seen
                        // committed, and a kept 108 fails because it is newer than the later read.
                        // A missing row gives -1 and fails too.
                        const int before = serialOf(conn->selectTextColumn(sql, {name}));
                        const int kept = serialOf(conn->selectTextColumnKept(table, sql, {name}));
                        const int after = serialOf(conn->selectTextColumn(sql, {name}));
                        if (before < 0 || kept < before || kept > after)
                            fail(QStringLiteral("%1 kept at change %2, between reads at %3 and %4")
                                     .arg(table).arg(kept).arg(before).arg(after));
                    }
                    // Counts rounds that covered both tables.
                    ++keptReads;
                }
            } catch (const std::exception& e) {
                fail(QStringLiteral("reader: ") + QString::fromUtf8(e.what()));
            }
        });
        // The writers are joined before the flag drops, so the reader runs through the whole
        // writing window.
        for (std::thread& t : writers)
            t.join();
        writing = false;
        reader.join();

        // Reports the total and the first ten messages kept by fail.
        QVERIFY2(failed == 0, qPrintable(QStringLiteral("%1 failed, the first:\n").arg(failed) + failures.join(u'\n')));
        qInfo("%d account code changes, %d item code changes, %d new accounts, %d new items, %d kept reads",
              accountChanges.load(), itemChanges.load(), newAccounts.load(), newItems.load(), keptReads.load());
        // Each kind of work must have happened at least once, or the checks below would not test
        // anything running side by side.
        QVERIFY(accountChanges > 0 && itemChanges > 0 && newAccounts > 0 && newItems > 0 && keptReads > 0);

        // Every invoice and ledger row on the last codes, the books balanced.
        const QString seller = serialCode("10-10-", lastAccountSerial);
        const QString item = serialCode("01-01-", lastItemSerial);
        QCOMPARE(db().scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {kSeller})
                     .toString(),
                 seller);
        QCOMPARE(db().scalar(QStringLiteral("SELECT ItemCode FROM tblItemCoding WHERE ItemName = ?"), {kItem})
                     .toString(),
                 item);
        // All twenty invoices must carry both last codes at once, so neither change left any
        // invoice behind.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice WHERE SellerCode = ? AND "
                                            "ItemCode = ?"),
                             {seller, item})
                     .toInt(),
                 kInvoices);
        // No invoice was added or lost.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice")).toInt(), kInvoices);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'PV' AND "
                                            "PartyCode = ?"),
                             {seller})
                     .toInt(),
                 kInvoices);
        // Debit and credit totals must match the seeded totals, so no ledger row was lost or
        // doubled.
        QCOMPARE(sum(QStringLiteral("PartyDR")), debitsBefore);
        QCOMPARE(sum(QStringLiteral("PartyCR")), debitsBefore);
        // Each of the twenty vouchers must still balance on its own.
        for (int n = 1; n <= kInvoices; ++n) {
            const QString voucher = QStringLiteral("VoucherType = 'PV' AND VoucherNo = %1").arg(n);
            QCOMPARE(sum(QStringLiteral("PartyDR"), voucher), sum(QStringLiteral("PartyCR"), voucher));
        }
        // Every account and item reported as saved must be in its table.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode LIKE '10-20-%'")).toInt(),
                 newAccounts.load());
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblItemCoding WHERE ItemCode LIKE '02-01-%'")).toInt(),
                 newItems.load());
    }
};

QTEST_GUILESS_MAIN(TestChangeConcurrency)
#include "tst_changeconcurrency.moc"
