// Several users on one year database for a while: four writers, each on a
// connection of its own, save, modify and delete cash and journal vouchers
// and save or modify opening balances through the form stores, while a
// fifth reads the trial balance over and over. Prints what each did, what
// was refused, and any error; then checks the books:
//   - the trial balance read by the fifth user always agreed with the
//     opening balances (every voucher balanced, at every moment);
//   - every voucher a writer was told saved (and nobody was told deleted) is
//     in the books, and nothing else is; each balanced, with one cash row
//     for a cash voucher;
//   - no voucher number is shared, no account has two opening rows.
// Exit status 0 when every check holds.
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "admin/YearDatabase.h"
#include "ledger/Ledger.h"
#include "masterdata/OpeningBalanceStore.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "vouchers/VoucherStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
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
using vouchers::Refusal;

namespace {

const QDate kDay(2030, 1, 10);
constexpr int kAccounts = 60;

QString accountCode(int i)
{
    return QStringLiteral("10-10-%1").arg(i + 1, 3, 10, QChar(u'0'));
}

struct Counts {
    std::atomic<long> saved{0}, keyTaken{0}, modified{0}, deleted{0}, changed{0}, gone{0};
    std::atomic<long> openingSaved{0}, openingAlready{0}, openingModified{0};
    std::atomic<long> reads{0}, readsOff{0}, errors{0};
};

struct Books {
    std::mutex guard;
    std::set<std::pair<QString, long long>> told;  // saved and not deleted, as the users were told
    std::vector<std::pair<QString, long long>> list;
    std::set<QString> openings;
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
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"seconds", "how long the writers run", "S", "600"});
    parser.addOption({"pg", "PostgreSQL server HOST:PORT", "server"});
    parser.addOption({"pg-user", "PostgreSQL login", "user"});
    parser.process(app);
    const int seconds = parser.value("seconds").toInt();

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
        seedYearDatabase(*db, QStringLiteral("bench"), kDay, false);
        for (int i = 0; i < kAccounts; ++i)
            db->exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                    "VALUES (?, ?, 'bench', ?)"),
                     {accountCode(i), QStringLiteral("PARTY %1").arg(i + 1), kDay});
        if (!db->selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"),
                           {ledger::kCashInHand}))
            db->exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                    "VALUES (?, 'CASH IN HAND', 'bench', ?)"),
                     {ledger::kCashInHand, kDay});
    }

    Counts counts;
    Books books;
    std::atomic<bool> stop = false;
    std::mutex errorGuard;
    QStringList errorTexts;
    const auto guarded = [&](const std::function<void()>& work, const char* what = "connect") {
        try {
            work();
        } catch (const db::DbError& e) {
            ++counts.errors;
            const std::lock_guard lock(errorGuard);
            if (errorTexts.size() < 10)
                errorTexts << QStringLiteral("%1: %2 (%3)").arg(QString::fromLatin1(what), e.message(), e.statement());
        } catch (const std::exception& e) {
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
                const QString code = accountCode(int(rng.bounded(kAccounts)));
                guarded([&] {
                    if (pick < 40) {
                        const QString type = types[int(rng.bounded(3))];
                        ledger::VoucherKey key{type, ledger::nextVoucherNo(*conn, type), kDay};
                        store.clear();
                        if (type == QStringLiteral("JV")) {
                            store.addLine(line(1, code, amount, QStringLiteral("DR")), key, vouchers::EntryMode::New);
                            store.addLine(line(2, accountCode(int(rng.bounded(kAccounts))), amount,
                                               QStringLiteral("CR")),
                                          key, vouchers::EntryMode::New);
                        } else {
                            store.addLine(line(1, code, amount, type == QStringLiteral("CP") ? "DR" : "CR"), key, vouchers::EntryMode::New);
                        }
                        long long counter = 2;
                        Refusal r;
                        while ((r = store.saveNew(key, kDay, counter)) == Refusal::KeyTaken) {
                            ++counts.keyTaken;
                            key.voucherNo = ledger::nextVoucherNo(*conn, type);
                        }
                        if (r != Refusal::None)
                            throw std::runtime_error("save refused");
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
                            const Refusal r = store.saveModified(key, key, kDay);
                            if (r == Refusal::Changed)
                                ++counts.changed;
                            else if (r == Refusal::None)
                                ++counts.modified;
                            else
                                throw std::runtime_error("modification refused");
                        } else {
                            const Refusal r = store.deletePosted(key, kDay);
                            if (r == Refusal::Changed) {
                                ++counts.changed;
                            } else if (r == Refusal::None) {
                                ++counts.deleted;
                                const std::lock_guard lock(books.guard);
                                books.told.erase(target);
                            } else {
                                throw std::runtime_error("deletion refused");
                            }
                        }
                        store.clear();
                    } else {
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
                }, pick < 40 ? "save" : pick < 60 ? "modify" : pick < 75 ? "delete" : "opening");
            }
        });
    };

    // The fifth user: the trial balance's debit side less its credit side is
    // the opening balances' total whenever it is read.
    const auto reader = [&] {
        guarded([&] {
            const auto conn = connect();
            while (!stop) {
                guarded([&] {
                    const auto r = conn->selectOne(QStringLiteral(
                        "SELECT (SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM TrialBalanceUptoDate) "
                        "AS Tb, (SELECT COALESCE(SUM(PartyBalance), 0) FROM tblPartyBalance WHERE VoucherType = 'JV' "
                        "AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE') AS Op"));
                    ++counts.reads;
                    // To the cent: SQLite sums amounts in binary floating point.
                    if (r->decimal(QStringLiteral("Tb")).roundHalfEven(2)
                        != r->decimal(QStringLiteral("Op")).roundHalfEven(2))
                        ++counts.readsOff;
                }, "trial balance");
            }
        });
    };

    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(writer, i);
    threads.emplace_back(reader);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (std::thread& t : threads)
        t.join();
    const double elapsed = timer.elapsed() / 1000.0;

    // The books at the end.
    const auto db = connect();
    std::set<std::pair<QString, long long>> inBooks;
    long unbalanced = 0, cashRowsOff = 0;
    for (const db::Row& r : db->select(QStringLiteral(
             "SELECT VoucherType, VoucherNo, COUNT(DISTINCT VDate) AS Dates, SUM(PartyDR) AS D, SUM(PartyCR) AS C, "
             "SUM(CASE WHEN PartyCode = ? THEN 1 ELSE 0 END) AS CashRows FROM tblPartyBalance "
             "WHERE VoucherNo <> 0 GROUP BY VoucherType, VoucherNo"),
                                       {ledger::kCashInHand})) {
        inBooks.insert({r.text(QStringLiteral("VoucherType")), r.integer(QStringLiteral("VoucherNo"))});
        if (r.decimal(QStringLiteral("D")).roundHalfEven(2) != r.decimal(QStringLiteral("C")).roundHalfEven(2))
            ++unbalanced;
        const bool cash = r.text(QStringLiteral("VoucherType")) != QStringLiteral("JV");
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
        "AND PartyDesc = 'OPENING BALANCE'")).toLongLong();
    const auto totals = db->selectOne(QStringLiteral(
        "SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C FROM tblPartyBalance WHERE VoucherNo <> 0"));

    std::printf("engine %s, %.0f s, 4 writers and 1 reader\n", pg ? "PostgreSQL" : "SQLite", elapsed);
    std::printf("vouchers saved %ld (number taken first by another user %ld), modified %ld, deleted %ld\n",
                counts.saved.load(), counts.keyTaken.load(), counts.modified.load(), counts.deleted.load());
    std::printf("refused as changed by another user %ld, gone before loading %ld\n", counts.changed.load(),
                counts.gone.load());
    std::printf("opening balances saved %ld, already there %ld, then modified %ld\n", counts.openingSaved.load(),
                counts.openingAlready.load(), counts.openingModified.load());
    std::printf("trial balance reads %ld, disagreeing with the openings %ld\n", counts.reads.load(),
                counts.readsOff.load());
    std::printf("errors %ld\n", counts.errors.load());
    for (const QString& e : errorTexts)
        std::printf("  %s\n", qPrintable(e));
    std::printf("at the end: %zu vouchers in the books, %ld unbalanced, %ld with a wrong cash row or date; "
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
    std::printf("%s\n", ok ? "books right" : "BOOKS WRONG");
    return ok ? 0 : 1;
}
