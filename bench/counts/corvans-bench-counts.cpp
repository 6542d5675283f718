// What the change counts of the account and item tables (tblChangeCount and
// its triggers, by which the kept lists know when to read again) cost the
// users who save. A program that prints figures, not a test.
//
// Each trial runs on a fresh year (the demo chart), once as the schema makes
// it and once with the count triggers dropped, in turns:
//   - new accounts: --clerks users, each on a connection of its own, save
//     --saves new accounts each at once through the PARTY INFO form's store;
//     the time until the last is saved;
//   - two code changes side by side for --pair-seconds: one user changes a
//     seller's code back and forth in MODIFY ACCOUNTS while another changes
//     the code of the item on that seller's invoices back and forth in
//     MODIFY ITEM CODING, each through its form's store; how many changes
//     each made, how many gave up on the other ("Another user is saving;
//     nothing was saved. Please try again."), any other failure, and the
//     longest one change took.
// Prints every trial, the medians and the ratio with counts / without.
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "BenchSupport.h"
#include "admin/YearDatabase.h"
#include "masterdata/AccountChangeStore.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ItemCodingStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <mutex>
#include <thread>

using namespace corvans;

namespace {

const QDate kDay(2030, 1, 10);
const QString kUser = QStringLiteral("BENCH");
constexpr int kInvoices = 20;

struct Year {
    std::optional<db::PgServer> server;
    QString folder;
    QString name;
    std::unique_ptr<db::Database> connect(bool create = false) const
    {
        return server ? db::Database::openPostgres(*server, name)
                      : db::Database::openSqlite(db::sqliteFilePath(folder, name), create);
    }
};

// A fresh demo year; without its count triggers when `counts` is false.
void makeYear(const Year& year, bool counts)
{
    if (year.server)
        bench::freshDatabase(*year.server, year.name);
    else
        QFile::remove(db::sqliteFilePath(year.folder, year.name));
    const auto db = year.connect(true);
    createYearSchema(*db);
    seedYearDatabase(*db, QStringLiteral("bench"), kDay, true);
    if (counts)
        return;
    // Every trigger of the year is a count's.
    if (db->engine() == db::Engine::PostgreSQL) {
        for (const db::Row& row : db->select(QStringLiteral(
                 "SELECT tgname AS Name, tgrelid::regclass::text AS OnTable FROM pg_trigger WHERE NOT tgisinternal")))
            db->execUnprepared(QStringLiteral("DROP TRIGGER %1 ON %2")
                                   .arg(row.text(QStringLiteral("Name")), row.text(QStringLiteral("OnTable"))));
    } else {
        for (const QString& name :
             db->selectTextColumn(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")))
            db->execUnprepared(QStringLiteral("DROP TRIGGER %1").arg(name));
    }
}

// Seconds until `clerks` users have each saved `saves` new accounts.
double newAccounts(const Year& year, int clerks, int saves, std::atomic<long>& failures)
{
    std::latch ready(clerks + 1), go(1);
    std::vector<std::thread> threads;
    for (int c = 0; c < clerks; ++c) {
        threads.emplace_back([&, c] {
            std::unique_ptr<db::Database> conn;
            try {
                conn = year.connect();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "clerk %d: %s\n", c, e.what());
                ++failures;
            }
            ready.count_down();
            go.wait();
            if (!conn)
                return;
            for (int i = 0; i < saves; ++i) {
                accounts::NewAccount a;
                a.code = QStringLiteral("15-%1-%2").arg(10 + c, 2, 10, QChar(u'0')).arg(i + 1, 3, 10, QChar(u'0'));
                a.name = QStringLiteral("CLERK %1 PARTY %2").arg(c + 1).arg(i + 1);
                a.nameUrdu = QString::fromUtf8("پارٹی %1 %2").arg(c + 1).arg(i + 1);
                a.saleTaxNo = QStringLiteral("__-__-____-___-__");
                a.balance = QStringLiteral("1000");
                a.side = i % 2 ? QStringLiteral("CR") : QStringLiteral("DR");
                try {
                    if (accounts::saveNewAccount(*conn, a, kDay, kUser, kDay) != accounts::Duplicate::None)
                        ++failures;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "clerk %d: %s\n", c, e.what());
                    ++failures;
                }
            }
        });
    }
    ready.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    go.count_down();
    for (std::thread& t : threads)
        t.join();
    return timer.nsecsElapsed() / 1e9;
}

struct PairFigures {
    long accountChanges = 0, itemChanges = 0, gaveUp = 0, refused = 0, errors = 0;
    double longest = 0;
};

// The seller's code and the item's code changed side by side for `seconds`.
PairFigures codeChanges(const Year& year, int seconds)
{
    {
        const auto db = year.connect();
        db::Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {kDay.addYears(-2)});
        for (int n = 1; n <= kInvoices; ++n) {
            db->exec(QStringLiteral("INSERT INTO tblPurchaseInvoice (InvoiceNo, VDate, BrokerCode, ItemCode, "
                                    "SellerCode, IncomeCode, UserName, EntryDate) "
                                    "VALUES (?, ?, '12-10-001', '01-01-001', '10-10-001', '20-10-011', ?, ?)"),
                     {n, kDay, kUser, kDay});
            for (const auto& [code, dr, cr] : {std::tuple{"10-10-001", 0, 1000}, std::tuple{"22-10-001", 1000, 0}})
                db->exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, "
                                        "PartyName, PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                        "VALUES ('PV', ?, ?, ?, '', ?, ?, ?, 'PURCHASE', ?, ?)"),
                         {n, kDay, QString::fromLatin1(code), dr, cr, dr - cr, kUser, kDay});
        }
        tx.commit();
    }
    PairFigures f;
    std::mutex guard;
    std::latch ready(3), go(1);
    std::chrono::steady_clock::time_point deadline;
    const auto user = [&](auto change) {
        return std::thread([&, change] {
            std::unique_ptr<db::Database> conn;
            try {
                conn = year.connect();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            }
            ready.count_down();
            go.wait();
            for (int i = 0; conn && std::chrono::steady_clock::now() < deadline; ++i) {
                QElapsedTimer timer;
                timer.start();
                int outcome = 0;  // 1 done, 2 refused, 3 gave up, 4 error
                try {
                    outcome = change(*conn, i % 2 == 0) ? 1 : 2;
                } catch (const db::DbError& e) {
                    outcome = e.isBusy() ? 3 : 4;
                    if (!e.isBusy())
                        std::fprintf(stderr, "%s\n", e.what());
                }
                const std::lock_guard lock(guard);
                f.longest = std::max(f.longest, timer.nsecsElapsed() / 1e9);
                if (outcome == 2)
                    ++f.refused;
                else if (outcome == 3)
                    ++f.gaveUp;
                else if (outcome == 4)
                    ++f.errors;
            }
        });
    };
    std::atomic<long> accountChanges = 0, itemChanges = 0;
    std::thread accounts = user([&](db::Database& conn, bool away) {
        const auto loaded = changes::AccountChangeStore(conn).loadByName(QStringLiteral("AHMAD TRADERS"));
        if (!loaded)
            return false;
        const ledger::AccountDetails& d = loaded->details;
        const changes::OpeningShown shown = changes::showOpening(loaded->opening.value_or(changes::OpeningRow{}));
        changes::AccountChange c;
        c.loadedCode = d.code;
        c.loadedName = c.nameBox = c.name = d.name;
        c.code = away ? QStringLiteral("10-10-009") : QStringLiteral("10-10-001");
        c.nameUrdu = d.nameUrdu;
        c.address = d.address;
        c.addressUrdu = d.addressUrdu;
        c.city = d.city;
        c.phone = d.phone;
        c.fax = d.fax;
        c.email = d.email;
        c.saleTaxNo = d.saleTaxNo.isEmpty() ? QStringLiteral("__-__-____-___-__") : d.saleTaxNo;
        c.dateText = loaded->opening.value_or(changes::OpeningRow{}).date.toString(QStringLiteral("dd/MM/yyyy"));
        c.balanceText = shown.net.toString();
        c.side = shown.side;
        c.careOf = d.careOf;
        if (changes::AccountChangeStore(conn).modify(c, kUser, kDay))
            return false;
        ++accountChanges;
        return true;
    });
    std::thread items = user([&](db::Database& conn, bool away) {
        const auto item = changes::ItemCodingStore(conn).loadByName(QStringLiteral("MOONG"));
        if (!item)
            return false;
        changes::ItemChange c;
        c.loadedCode = item->code;
        c.loadedName = c.nameBox = item->name;
        c.entry = changes::ItemEntry{away ? QStringLiteral("01-01-009") : QStringLiteral("01-01-001"), item->name,
                                     item->nameUrdu, QString::number(item->weightFormula), item->accountCode};
        if (changes::ItemCodingStore(conn).modify(c, kUser, kDay))
            return false;
        ++itemChanges;
        return true;
    });
    ready.arrive_and_wait();
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    go.count_down();
    accounts.join();
    items.join();
    f.accountChanges = accountChanges;
    f.itemChanges = itemChanges;
    return f;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("What the change counts cost the users who save"));
    parser.addHelpOption();
    parser.addOption({"clerks", "users saving new accounts at once", "C", "8"});
    parser.addOption({"saves", "new accounts each of them saves", "S", "100"});
    parser.addOption({"runs", "trials with and without the counts", "R", "3"});
    parser.addOption({"pair-seconds", "how long the two code changes run side by side (0: not at all)", "S", "10"});
    bench::addServerOptions(parser);
    parser.process(app);
    const int clerks = parser.value("clerks").toInt();
    const int saves = parser.value("saves").toInt();
    const int runs = parser.value("runs").toInt();
    const int pairSeconds = parser.value("pair-seconds").toInt();

    QTemporaryDir folder;
    const Year year{bench::serverOption(parser), folder.path(), QStringLiteral("CorvanBenchCounts")};
    std::printf("%s: %d clerks x %d new accounts, %d runs\n", year.server ? "PostgreSQL" : "SQLite", clerks, saves,
                runs);
    std::atomic<long> failures = 0;
    std::vector<double> with, without;
    for (int r = 0; r < runs; ++r) {
        // In turns, so that a busy moment of the machine falls on both.
        for (const bool second : {false, true}) {
            const bool counts = second == (r % 2 == 1);
            makeYear(year, counts);
            const double s = newAccounts(year, clerks, saves, failures);
            (counts ? with : without).push_back(s);
            std::printf("  run %d %-15s %6.2f s  (%.0f saves/s)\n", r + 1, counts ? "with counts" : "without counts", s,
                        clerks * saves / s);
            std::fflush(stdout);
        }
    }
    std::printf("new accounts, median: with counts %.2f s, without %.2f s, ratio %.2f\n", median(with),
                median(without), median(with) / median(without));

    if (pairSeconds > 0) {
        std::printf("account code change beside item code change, %d s each:\n", pairSeconds);
        for (const bool counts : {true, false}) {
            makeYear(year, counts);
            const PairFigures f = codeChanges(year, pairSeconds);
            std::printf("  %-15s account changes %ld, item changes %ld, gave up %ld, refused %ld, errors %ld, "
                        "longest %.3f s\n",
                        counts ? "with counts" : "without counts", f.accountChanges, f.itemChanges, f.gaveUp,
                        f.refused, f.errors, f.longest);
            failures += f.errors + f.refused;
            std::fflush(stdout);
        }
    }
    if (year.server)
        db::dropPostgresDatabase(*year.server, year.name);
    std::printf("failures: %ld\n", failures.load());
    return failures == 0 ? 0 : 1;
}
