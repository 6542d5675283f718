// Several users on one year database for a while: four writers, each on a
// connection of its own, save, modify and delete cash and journal vouchers
// and save or modify opening balances through the form stores; two more
// save purchase deals, purchase and chana invoices, sale deals, sale and
// kara invoices through the document stores; one renames account codes the
// vouchers and documents post to (MODIFY ACCOUNT); and one reads the trial
// balance over and over. Meanwhile the program's own thread lays out the
// busy ledger (the cash account's, with --ledger-rows earlier cash vouchers
// on it, 100,000 by default) to its last page, again and again, as a clerk's
// report viewer does. Prints what each did, what was refused (by message),
// the longest any one operation of the writers and of the reader took and
// how many gave up waiting, and any error; then checks the books:
//   - the trial balance read by the reader always agreed with the opening
//     balances (every voucher and document balanced, at every moment);
//   - every voucher and document a writer was told saved (and nobody was
//     told deleted) is in the books, and nothing else is; each balanced,
//     with one cash row for a cash voucher;
//   - no voucher or document number is shared, no account has two opening
//     rows, no ledger row names an account that does not exist.
// Exit status 0 when every check holds.
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "admin/YearDatabase.h"
#include "app/DemoYear.h"
#include "ledger/Ledger.h"
#include "masterdata/AccountChangeStore.h"
#include "masterdata/OpeningBalanceStore.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dialect.h"
#include "platform/db/Database.h"
#include "platform/report/ShowReport.h"
#include "reports/LedgerOfAccount.h"
#include "reports/MainWindowReports.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleInvoiceStore.h"
#include "vouchers/VoucherStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace corvans;
using VoucherRefusal = vouchers::Refusal;

namespace {

const QDate kDay(2030, 1, 10);
constexpr int kAccounts = 60;
// Accounts from this one on are renamed while the others post to them; the
// opening balances keep to the ones before.
constexpr int kRenamedFrom = 40;

QString accountCode(int i, bool renamed = false)
{
    return QStringLiteral("15-%1-%2").arg(renamed ? QStringLiteral("20") : QStringLiteral("10"))
        .arg(i + 1, 3, 10, QChar(u'0'));
}

// The accounts' codes as they are now: the renamer changes them, the
// writers pick from them (and may still post to a code renamed a moment
// before: the posting is then refused).
struct LiveCodes {
    std::mutex guard;
    std::vector<QString> codes;
    LiveCodes()
    {
        for (int i = 0; i < kAccounts; ++i)
            codes.push_back(accountCode(i));
    }
    QString pick(QRandomGenerator& rng)
    {
        const std::lock_guard lock(guard);
        return codes[rng.bounded(quint32(codes.size()))];
    }
};

// How many times each refusal was seen, by its text.
struct Refusals {
    std::mutex guard;
    std::map<QString, long> byText;
    // Account codes in a text are counted as one ("Account ##-##-### does
    // not exist, ...").
    void add(QString text)
    {
        static const QRegularExpression code(QStringLiteral("\\d\\d-\\d\\d-\\d\\d\\d"));
        text.replace(code, QStringLiteral("##-##-###"));
        const std::lock_guard lock(guard);
        ++byText[text];
    }
};

struct Counts {
    std::atomic<long> saved{0}, keyTaken{0}, modified{0}, deleted{0}, changed{0}, gone{0};
    std::atomic<long> openingSaved{0}, openingAlready{0}, openingModified{0};
    std::atomic<long> reads{0}, readsOff{0}, errors{0};
    std::atomic<long> documentsSaved{0}, documentNumberTaken{0}, renamed{0};
    std::atomic<long> gaveUp{0};  // told another user was saving or busy: nothing done
};

// The longest one operation took, in nanoseconds: a save, modification,
// deletion, opening balance, document or rename of the writers (waiting for
// another writer included), a read of the trial balance.
struct Longest {
    std::atomic<long long> write{0}, read{0};
    std::atomic<long> writes{0}, writesOverHalfASecond{0};
    static void note(std::atomic<long long>& longest, long long ns)
    {
        long long seen = longest.load();
        while (ns > seen && !longest.compare_exchange_weak(seen, ns)) {
        }
    }
};

// Times what it is given into `longest`.
template <class Work>
void timed(std::atomic<long long>& longest, Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    Longest::note(longest, timer.nsecsElapsed());
}

// A writer's operation, timed.
template <class Work>
void timedWrite(Longest& longest, Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    const long long ns = timer.nsecsElapsed();
    Longest::note(longest.write, ns);
    ++longest.writes;
    if (ns > 500'000'000)
        ++longest.writesOverHalfASecond;
}

struct Books {
    std::mutex guard;
    std::set<std::pair<QString, long long>> told;  // saved and not deleted, as the users were told
    std::vector<std::pair<QString, long long>> list;
    std::set<QString> openings;
    std::set<std::pair<QString, long long>> deals;  // "PURCHASE" / "SALE" and the number
};

vouchers::VoucherLine line(long long srNo, const QString& code, const Decimal& amount, const QString& side)
{
    vouchers::VoucherLine l;
    l.srNo = srNo;
    l.partyCode = code;
    l.partyDesc = QStringLiteral("SOAK");
    vouchers::setSide(l, amount, side);
    return l;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Laying out the ledger needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"seconds", "how long the writers run", "S", "600"});
    parser.addOption({"ledger-rows", "earlier cash vouchers on the busy ledger the reader lays out (0: no ledger "
                                     "reader)", "N", "100000"});
    parser.addOption({"pg", "PostgreSQL server HOST:PORT", "server"});
    parser.addOption({"pg-user", "PostgreSQL login", "user"});
    parser.process(app);
    const int seconds = parser.value("seconds").toInt();
    const int ledgerRows = parser.value("ledger-rows").toInt();

    QTemporaryDir folder;
    db::PgServer server;
    const QString name = QStringLiteral("CorvanBenchSoak");
    const bool pg = parser.isSet("pg");
    if (pg) {
        const QStringList hostPort = parser.value("pg").split(u':');
        server.host = hostPort.value(0);
        server.port = hostPort.value(1, QStringLiteral("5432")).toInt();
        server.user = parser.value("pg-user");
        server.password = qEnvironmentVariable("PGPASSWORD");
        if (db::postgresDatabaseExists(server, name))
            db::dropPostgresDatabase(server, name);
        db::createPostgresDatabase(server, name);
    }
    const auto connect = [&](bool create = false) {
        return pg ? db::Database::openPostgres(server, name)
                  : db::Database::openSqlite(db::sqliteFilePath(folder.path(), name), create);
    };
    {
        const auto db = connect(true);
        createYearSchema(*db);
        // The demo chart gives the fixed accounts, a broker, an expense
        // account and the items the documents need.
        seedYearDatabase(*db, QStringLiteral("bench"), kDay, true);
        db->exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {kDay.addDays(-30)});
        for (int i = 0; i < kAccounts; ++i)
            db->exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                                    "EntryDate) VALUES (?, ?, ?, 'bench', ?)"),
                     {accountCode(i), QStringLiteral("PARTY %1").arg(i + 1),
                      QString::fromUtf8("پارٹی %1").arg(i + 1), kDay});
        if (!db->selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"),
                           {ledger::kCashInHand}))
            db->exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                    "VALUES (?, 'CASH IN HAND', 'bench', ?)"),
                     {ledger::kCashInHand, kDay});
        if (ledgerRows > 0) {
            // The busy ledger: earlier cash vouchers in the closed period,
            // received (odd) and paid (even), each of 100 on the cash account
            // and the first party, numbered from 1 in each type.
            db::Transaction tx(*db);
            for (const bool cashRow : {true, false})
                db->exec(QStringLiteral(
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, "
                             "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                             "SELECT CASE WHEN i % 2 = 1 THEN 'CR' ELSE 'CP' END, (i + 1) / 2, ?, ?, "
                             "100 * ((i + ?) % 2), 100 * ((i + ? + 1) % 2), 100 * ((i + ?) % 2) - 100 * ((i + ? + 1) % 2), "
                             "'EARLIER', 'bench', ? FROM n"),
                         {ledgerRows, kDay.addDays(-60), cashRow ? ledger::kCashInHand : accountCode(0),
                          cashRow ? 0 : 1, cashRow ? 0 : 1, cashRow ? 0 : 1, cashRow ? 0 : 1, kDay.addDays(-60)});
            tx.commit();
        }
    }

    Counts counts;
    Longest longest;
    Books books;
    for (int i = 1; i <= ledgerRows; ++i)
        books.told.insert({i % 2 == 1 ? QStringLiteral("CR") : QStringLiteral("CP"), (i + 1) / 2});
    LiveCodes live;
    Refusals refusals;
    std::atomic<bool> stop = false;
    std::mutex errorGuard;
    QStringList errorTexts;
    const auto guarded = [&](const std::function<void()>& work, const char* what = "connect") {
        try {
            work();
        } catch (const db::DbError& e) {
            // A writer that gave up waiting for another one saved nothing
            // and was told so: a refusal, not an error.
            if (e.message().contains(QLatin1String("Another user is"))
                || e.message().contains(QLatin1String("database is locked"))) {
                ++counts.gaveUp;
                refusals.add(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), e.message()));
                return;
            }
            ++counts.errors;
            const std::lock_guard lock(errorGuard);
            if (errorTexts.size() < 10)
                errorTexts << QStringLiteral("%1: %2 (%3)").arg(QString::fromLatin1(what), e.message(), e.statement());
        } catch (const std::exception& e) {
            if (QString::fromUtf8(e.what()).contains(QLatin1String("Another user is"))) {
                ++counts.gaveUp;
                refusals.add(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromUtf8(e.what())));
                return;
            }
            ++counts.errors;
            const std::lock_guard lock(errorGuard);
            if (errorTexts.size() < 10)
                errorTexts << QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromUtf8(e.what()));
        }
    };

    const auto writer = [&](int id) {
        guarded([&] {
            const auto conn = connect();
            const QString user = QStringLiteral("SOAK%1").arg(id);
            vouchers::VoucherStore store(*conn, user, /*session*/ 1);
            QRandomGenerator rng(quint32(1000 + id));
            static const QStringList types = {QStringLiteral("CP"), QStringLiteral("CR"), QStringLiteral("JV")};
            while (!stop) {
                const int pick = int(rng.bounded(100));
                const int cents = int(rng.bounded(1, 100000));
                const Decimal amount =
                    Decimal::val(QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0')));
                const QString code = live.pick(rng);
                timedWrite(longest, [&] { guarded([&] {
                    if (pick < 40) {
                        const QString type = types[int(rng.bounded(3))];
                        ledger::VoucherKey key{type, ledger::nextVoucherNo(*conn, type), kDay};
                        store.clear();
                        if (type == QStringLiteral("JV")) {
                            store.addLine(line(1, code, amount, QStringLiteral("DR")), key, vouchers::EntryMode::New);
                            store.addLine(line(2, live.pick(rng), amount,
                                               QStringLiteral("CR")),
                                          key, vouchers::EntryMode::New);
                        } else {
                            store.addLine(line(1, code, amount, type == QStringLiteral("CP") ? "DR" : "CR"), key, vouchers::EntryMode::New);
                        }
                        long long counter = 2;
                        VoucherRefusal r;
                        while ((r = store.saveNew(key, kDay, counter)) == VoucherRefusal::KeyTaken) {
                            ++counts.keyTaken;
                            key.voucherNo = ledger::nextVoucherNo(*conn, type);
                        }
                        if (r != VoucherRefusal::None) {
                            refusals.add(r == VoucherRefusal::UnknownAccount
                                             ? QStringLiteral("voucher save: ") + store.unknownAccount().message
                                             : QStringLiteral("voucher save refused (%1)").arg(int(r)));
                            store.clear();
                            return;
                        }
                        ++counts.saved;
                        const std::lock_guard lock(books.guard);
                        books.told.insert({key.voucherType, key.voucherNo});
                        books.list.push_back({key.voucherType, key.voucherNo});
                    } else if (pick < 75) {
                        std::pair<QString, long long> target;
                        {
                            const std::lock_guard lock(books.guard);
                            if (books.list.empty())
                                return;
                            target = books.list[rng.bounded(quint32(books.list.size()))];
                        }
                        const ledger::VoucherKey key{target.first, target.second, kDay};
                        if (store.loadPosted(key) == 0) {
                            ++counts.gone;
                            return;
                        }
                        if (pick < 60) {
                            // Every line gets the new amount, so that a journal stays balanced.
                            for (const vouchers::VoucherLine& l : store.lines()) {
                                vouchers::VoucherLine changed = l;
                                vouchers::setSide(changed, amount, l.debit.isZero() ? "CR" : "DR");
                                store.modifyLine(l.srNo, changed, key);
                            }
                            const VoucherRefusal r = store.saveModified(key, key, kDay);
                            if (r == VoucherRefusal::Changed)
                                ++counts.changed;
                            else if (r == VoucherRefusal::None)
                                ++counts.modified;
                            else
                                refusals.add(r == VoucherRefusal::UnknownAccount
                                                 ? QStringLiteral("voucher modification: ")
                                                     + store.unknownAccount().message
                                                 : QStringLiteral("voucher modification refused (%1)").arg(int(r)));
                        } else {
                            const VoucherRefusal r = store.deletePosted(key, kDay);
                            if (r == VoucherRefusal::Changed) {
                                ++counts.changed;
                            } else if (r == VoucherRefusal::None) {
                                ++counts.deleted;
                                const std::lock_guard lock(books.guard);
                                books.told.erase(target);
                            } else {
                                refusals.add(QStringLiteral("voucher deletion refused (%1)").arg(int(r)));
                            }
                        }
                        store.clear();
                    } else {
                        const QString code = accountCode(int(rng.bounded(kRenamedFrom)));
                        const accounts::Sides sides{amount, Decimal()};
                        if (opening::saveOpeningBalance(*conn, code, QString(), kDay, sides, user, kDay)
                            == opening::SaveResult::Saved) {
                            ++counts.openingSaved;
                            const std::lock_guard lock(books.guard);
                            books.openings.insert(code);
                        } else {
                            ++counts.openingAlready;
                            if (opening::modifyOpeningBalance(*conn, code, kDay, sides, user, kDay)
                                == opening::ModifyResult::Modified)
                                ++counts.openingModified;
                        }
                    }
                }, pick < 40 ? "save" : pick < 60 ? "modify" : pick < 75 ? "delete" : "opening"); });
            }
        });
    };

    // The fifth user: the trial balance's debit side less its credit side is
    // the opening balances' total whenever it is read.
    const auto reader = [&] {
        guarded([&] {
            const auto conn = connect();
            while (!stop) {
                timed(longest.read, [&] { guarded([&] {
                    const auto r = conn->selectOne(QStringLiteral(
                        "SELECT (SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM TrialBalanceUptoDate) "
                        "AS Tb, (SELECT COALESCE(SUM(PartyBalance), 0) FROM tblPartyBalance WHERE VoucherType = 'JV' "
                        "AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE') AS Op"));
                    ++counts.reads;
                    // To the cent: SQLite sums amounts in binary floating point.
                    if (r->decimal(QStringLiteral("Tb")).roundHalfEven(2)
                        != r->decimal(QStringLiteral("Op")).roundHalfEven(2))
                        ++counts.readsOff;
                }, "trial balance"); });
            }
        });
    };

    // The document writers: a deal or an invoice of a random kind under the
    // next free number (the next one again when another user took it first).
    const auto documentWriter = [&](int id) {
        guarded([&] {
            const auto conn = connect();
            TradeDocuments docs(*conn, QStringLiteral("SOAKDOC%1").arg(id), kDay);
            QRandomGenerator rng(quint32(2000 + id));
            struct Kind {
                const char* key;    // the ledger's voucher type, or the deal book
                const char* table;  // where its numbers are kept
            };
            static const Kind kinds[] = {
                {"PURCHASE", "tblPurchaseSodaBook"}, {"PV", "tblPurchaseInvoice"}, {"PVC", "tblPurchaseChana"},
                {"SALE", "tblSaleSodaBook"},         {"SV", "tblSaleInvoice"},     {"SVC", "tblSaleInvoice"},
                {"KARA", "tblSaleInvoice"},
            };
            while (!stop) {
                const Kind& kind = kinds[rng.bounded(quint32(std::size(kinds)))];
                const QString key = QString::fromLatin1(kind.key);
                const QString party = live.pick(rng);
                const int bags = int(rng.bounded(5, 60));
                const int rate = int(rng.bounded(1500, 3000));
                timedWrite(longest, [&] { guarded([&] {
                    for (int attempt = 0; attempt < 20 && !stop; ++attempt) {
                        // Kara and "SV" sale invoices number together.
                        const int number = key == QLatin1String("SV") || key == QLatin1String("SVC")
                            ? sale::SaleInvoiceStore(*conn, QString(), kDay).nextInvoiceNo(key)
                            : key == QLatin1String("KARA")
                            ? sale::KaraSaleInvoiceStore(*conn, QString(), kDay).nextInvoiceNo()
                            : conn->scalar(QStringLiteral("SELECT COALESCE(MAX(InvoiceNo), 0) + 1 FROM %1")
                                               .arg(QLatin1String(kind.table)))
                                  .toInt();
                        if (number > 32767)
                            return;
                        std::optional<QString> refused;
                        const QString moong = QStringLiteral("01-01-001"), chana = QStringLiteral("01-01-002");
                        if (key == QLatin1String("PURCHASE"))
                            refused = docs.purchaseDeal(number, kDay, party, moong, bags, rate);
                        else if (key == QLatin1String("PV"))
                            refused = docs.purchaseInvoice(number, kDay, party, moong, bags, bags * 50, rate);
                        else if (key == QLatin1String("PVC"))
                            refused = docs.chanaInvoice(number, kDay, party, chana, bags, bags * 50, rate);
                        else if (key == QLatin1String("SALE"))
                            refused = docs.saleDeal(number, kDay, party, moong, bags, rate);
                        else if (key == QLatin1String("SV"))
                            refused = docs.saleInvoice(sale::kMoong, number, kDay, party, moong, bags, bags * 50, rate);
                        else if (key == QLatin1String("SVC"))
                            refused = docs.saleInvoice(sale::kChana, number, kDay, party, chana, bags, bags * 50, rate);
                        else
                            refused = docs.karaInvoice(number, kDay, party, moong, bags, bags * 50, rate);
                        if (!refused) {
                            ++counts.documentsSaved;
                            const std::lock_guard lock(books.guard);
                            if (key == QLatin1String("PURCHASE") || key == QLatin1String("SALE"))
                                books.deals.insert({key, number});
                            else
                                books.told.insert({key == QLatin1String("KARA") ? QStringLiteral("SV") : key, number});
                            return;
                        }
                        if (refused->contains(QLatin1String("already exist"), Qt::CaseInsensitive)) {
                            ++counts.documentNumberTaken;
                            continue;
                        }
                        refusals.add(key + QStringLiteral(": ") + *refused);
                        return;
                    }
                }, "document"); });
            }
        });
    };

    // The renamer: MODIFY ACCOUNT of the later accounts, each between two
    // codes, while the others post to them.
    const auto renamer = [&] {
        guarded([&] {
            const auto conn = connect();
            changes::AccountChangeStore store(*conn);
            QRandomGenerator rng(3000);
            while (!stop) {
                const int i = kRenamedFrom + int(rng.bounded(kAccounts - kRenamedFrom));
                QString from;
                {
                    const std::lock_guard lock(live.guard);
                    from = live.codes[i];
                }
                const QString to = accountCode(i, from == accountCode(i));
                timedWrite(longest, [&] { guarded([&] {
                    const auto account = store.loadByCode(from);
                    if (!account) {
                        refusals.add(QStringLiteral("rename: account not found"));
                        return;
                    }
                    const changes::AccountDetails& d = account->details;
                    changes::AccountChange c;
                    static_cast<changes::AccountDetails&>(c) = d;
                    c.loadedCode = d.code;
                    c.loadedName = c.nameBox = d.name;
                    c.code = to;
                    c.saleTaxNo = d.saleTaxNo.isEmpty() ? QStringLiteral("__-__-____-___-__") : d.saleTaxNo;
                    c.dateText = kDay.toString(QStringLiteral("dd/MM/yyyy"));
                    const changes::OpeningShown shown = changes::showOpening(account->opening.value_or(changes::OpeningRow{}));
                    c.balanceText = shown.net.toString();
                    c.side = shown.side;
                    if (const auto refused = store.modify(c, QStringLiteral("SOAKRENAME"), kDay)) {
                        refusals.add(QStringLiteral("rename: ") + refused->message);
                        return;
                    }
                    ++counts.renamed;
                    const std::lock_guard lock(live.guard);
                    live.codes[i] = to;
                }, "rename"); });
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    };

    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(writer, i);
    threads.emplace_back(reader);
    for (int i = 0; i < 2; ++i)
        threads.emplace_back(documentWriter, i);
    threads.emplace_back(renamer);

    // The clerk at the report viewer: the busy ledger laid out to its last
    // page, again and again, from a connection of the program's own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long layouts = 0;
    int ledgerPages = 0;
    double layoutSeconds = 0, longestLayout = 0;
    if (ledgerRows > 0) {
        guarded([&] {
            const auto conn = connect();
            const reports::ReportContext context{*conn, {}, 100, QStringLiteral("SOAKLEDGER"), kDay};
            const QDate from = kDay.addYears(-1);
            const reports::AccountPeriod request{ledger::kCashInHand, QString(), from, kDay,
                                                 from.toString(QStringLiteral("dd/MM/yyyy")),
                                                 kDay.toString(QStringLiteral("dd/MM/yyyy"))};
            const report::ReportJob job = reports::accountReportJob(context, reports::AccountReport::Ledger, request);
            while (std::chrono::steady_clock::now() < deadline) {
                QElapsedTimer layout;
                layout.start();
                guarded([&] {
                    const std::unique_ptr<report::Paginator> report = report::makeReport(*conn, job);
                    report->layoutAll();
                    ledgerPages = report->pagesLaidOut();
                    ++layouts;
                }, "ledger");
                const double took = layout.nsecsElapsed() / 1e9;
                layoutSeconds += took;
                longestLayout = std::max(longestLayout, took);
            }
        }, "ledger");
    }
    std::this_thread::sleep_until(deadline);
    stop = true;
    for (std::thread& t : threads)
        t.join();
    const double elapsed = timer.elapsed() / 1000.0;

    // The books at the end.
    const auto db = connect();
    std::set<std::pair<QString, long long>> inBooks;
    long unbalanced = 0, cashRowsOff = 0;
    // Exact sums on both engines (SQLite's own SUM adds binary floating point).
    const db::Dialect dialect(db->engine());
    const QString debits = dialect.sum(QStringLiteral("PartyDR")), credits = dialect.sum(QStringLiteral("PartyCR"));
    for (const db::Row& r : db->select(
             QStringLiteral("SELECT VoucherType, VoucherNo, COUNT(DISTINCT VDate) AS Dates, %1 AS D, %2 AS C, "
                            "SUM(CASE WHEN PartyCode = ? THEN 1 ELSE 0 END) AS CashRows FROM tblPartyBalance "
                            "WHERE VoucherNo <> 0 GROUP BY VoucherType, VoucherNo")
                 .arg(debits, credits),
             {ledger::kCashInHand})) {
        inBooks.insert({r.text(QStringLiteral("VoucherType")), r.integer(QStringLiteral("VoucherNo"))});
        if (r.decimal(QStringLiteral("D")) != r.decimal(QStringLiteral("C")))
            ++unbalanced;
        const QString type = r.text(QStringLiteral("VoucherType"));
        const bool cash = type == QLatin1String("CP") || type == QLatin1String("CR");
        if (r.integer(QStringLiteral("CashRows")) != (cash ? 1 : 0) || r.integer(QStringLiteral("Dates")) != 1)
            ++cashRowsOff;
    }
    long toldNotInBooks = 0, inBooksNotTold = 0;
    for (const auto& k : books.told)
        toldNotInBooks += inBooks.contains(k) ? 0 : 1;
    for (const auto& k : inBooks)
        inBooksNotTold += books.told.contains(k) ? 0 : 1;
    const long duplicateOpenings = db->scalar(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT PartyCode FROM tblPartyBalance WHERE VoucherType = 'JV' AND VoucherNo = 0 "
        "AND PartyDesc = 'OPENING BALANCE' GROUP BY PartyCode HAVING COUNT(*) > 1) AS d")).toLongLong();
    const long openingRows = db->scalar(QStringLiteral(
        "SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'JV' AND VoucherNo = 0 "
        "AND PartyDesc = 'OPENING BALANCE' AND PartyCode LIKE '15-%'")).toLongLong();
    // Documents: each told-saved invoice has its one row, each deal too,
    // and nothing else is there.
    long documentsOff = 0;
    std::set<std::pair<QString, long long>> documentRows;
    for (const db::Row& r : db->select(QStringLiteral(
             "SELECT 'PV' AS K, InvoiceNo AS N, COUNT(*) AS C FROM tblPurchaseInvoice GROUP BY InvoiceNo "
             "UNION ALL SELECT 'PVC', InvoiceNo, COUNT(*) FROM tblPurchaseChana GROUP BY InvoiceNo "
             "UNION ALL SELECT CASE WHEN VoucherType = 'SVC' THEN 'SVC' ELSE 'SV' END, InvoiceNo, COUNT(*) "
             "FROM tblSaleInvoice GROUP BY CASE WHEN VoucherType = 'SVC' THEN 'SVC' ELSE 'SV' END, InvoiceNo "
             "UNION ALL SELECT 'PURCHASE', InvoiceNo, COUNT(*) FROM tblPurchaseSodaBook GROUP BY InvoiceNo "
             "UNION ALL SELECT 'SALE', InvoiceNo, COUNT(*) FROM tblSaleSodaBook GROUP BY InvoiceNo"))) {
        const std::pair<QString, long long> k{r.text(QStringLiteral("K")), r.integer(QStringLiteral("N"))};
        documentRows.insert(k);
        if (r.integer(QStringLiteral("C")) != 1)
            ++documentsOff;
        const bool deal = k.first == QLatin1String("PURCHASE") || k.first == QLatin1String("SALE");
        if (!(deal ? books.deals.contains(k) : books.told.contains(k)))
            ++documentsOff;
    }
    for (const auto& k : books.deals)
        documentsOff += documentRows.contains(k) ? 0 : 1;
    for (const auto& k : books.told)
        if (k.first == QLatin1String("PV") || k.first == QLatin1String("PVC") || k.first == QLatin1String("SV")
            || k.first == QLatin1String("SVC"))
            documentsOff += documentRows.contains(k) ? 0 : 1;
    const long missingAccounts = db->scalar(QStringLiteral(
        "SELECT COUNT(*) FROM tblPartyBalance b WHERE NOT EXISTS "
        "(SELECT 1 FROM tblPartyInfo p WHERE p.PartyCode = b.PartyCode)")).toLongLong();
    const auto totals = db->selectOne(
        QStringLiteral("SELECT %1 AS D, %2 AS C FROM tblPartyBalance WHERE VoucherNo <> 0").arg(debits, credits));

    std::printf("engine %s, %.0f s, 4 voucher writers, 2 document writers, 1 renamer and 1 reader\n",
                pg ? "PostgreSQL" : "SQLite", elapsed);
    std::printf("vouchers saved %ld (number taken first by another user %ld), modified %ld, deleted %ld\n",
                counts.saved.load(), counts.keyTaken.load(), counts.modified.load(), counts.deleted.load());
    std::printf("refused as changed by another user %ld, gone before loading %ld\n", counts.changed.load(),
                counts.gone.load());
    std::printf("opening balances saved %ld, already there %ld, then modified %ld\n", counts.openingSaved.load(),
                counts.openingAlready.load(), counts.openingModified.load());
    std::printf("trial balance reads %ld, disagreeing with the openings %ld\n", counts.reads.load(),
                counts.readsOff.load());
    std::printf("documents saved %ld (number taken first by another user %ld); accounts renamed %ld\n",
                counts.documentsSaved.load(), counts.documentNumberTaken.load(), counts.renamed.load());
    if (ledgerRows > 0)
        std::printf("busy ledger (the cash account, %d earlier rows) laid out to its last page %ld times (%d pages "
                    "the last time), %.1f s each on average, longest %.1f s\n",
                    ledgerRows, layouts, ledgerPages, layouts ? layoutSeconds / double(layouts) : 0.0, longestLayout);
    std::printf("longest one operation: writers %.0f ms (%ld of their %ld operations over 0.5 s), trial balance "
                "reads %.0f ms; gave up waiting %ld\n",
                longest.write.load() / 1e6, longest.writesOverHalfASecond.load(), longest.writes.load(),
                longest.read.load() / 1e6, counts.gaveUp.load());
    std::printf("refusals by message:\n");
    for (const auto& [text, n] : refusals.byText)
        std::printf("  %ld  %s\n", n, qPrintable(text));
    std::printf("errors %ld\n", counts.errors.load());
    for (const QString& e : errorTexts)
        std::printf("  %s\n", qPrintable(e));
    std::printf("at the end: %zu vouchers and invoices in the books, %ld unbalanced, %ld with a wrong cash row or date; "
                "told saved but missing %ld, in the books but never told saved %ld\n",
                inBooks.size(), unbalanced, cashRowsOff, toldNotInBooks, inBooksNotTold);
    std::printf("vouchers' debits %s, credits %s; opening rows %ld for %zu accounts told saved, duplicated %ld\n",
                qPrintable(totals->decimal(QStringLiteral("D")).toString()),
                qPrintable(totals->decimal(QStringLiteral("C")).toString()), openingRows, books.openings.size(),
                duplicateOpenings);
    const bool ok = counts.errors == 0 && counts.readsOff == 0 && unbalanced == 0 && cashRowsOff == 0
        && toldNotInBooks == 0 && inBooksNotTold == 0 && duplicateOpenings == 0
        && openingRows == long(books.openings.size())
        && totals->decimal(QStringLiteral("D")).roundHalfEven(2) == totals->decimal(QStringLiteral("C")).roundHalfEven(2);
    std::printf("documents in their tables but never told saved, told saved but missing, or shared: %ld\n",
                documentsOff);
    std::printf("ledger rows naming an account that does not exist: %ld\n", missingAccounts);
    const bool allOk = ok && documentsOff == 0 && missingAccounts == 0;
    std::printf("%s\n", allOk ? "books right" : "BOOKS WRONG");
    return allOk ? 0 : 1;
}
