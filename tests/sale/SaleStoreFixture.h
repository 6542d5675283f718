#pragma once
// The fixture of the sale store tests: a fresh year database with the small
// chart of accounts and items on the engine under test, a second connection
// for another user, and the ledger rows of a document as text.

#include "ledger/Ledger.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "support/DocumentTestSupport.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <QTest>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>

namespace corvans::test {

// Accounts and items of the small chart.
inline const QString kBuyer = QStringLiteral("11-10-001");
inline const QString kOtherBuyer = QStringLiteral("11-10-002");
inline const QString kBroker = QStringLiteral("12-10-001");
inline const QString kSeller = QStringLiteral("10-10-001");
inline const QString kExpense = QStringLiteral("21-10-001");
inline const QString kMoongItem = QStringLiteral("01-01-001");   // goods account 22-10-001
inline const QString kChanaItem = QStringLiteral("01-01-002");   // goods account 22-10-002
inline const QString kUser = QStringLiteral("BILAL");

// A day inside the small chart's open year.
inline QDate openDay()
{
    return QDate::currentDate();
}

class SaleStoreFixture {
public:
    SaleStoreFixture() : m_t(std::make_unique<TestDatabase>(TestDatabase::Options{.smallChart = true})) {}

    db::Database& db() { return m_t->db(); }

    // Another user's connection to the same year database.
    std::unique_ptr<db::Database> connect()
    {
        return m_t->engine() == db::Engine::PostgreSQL
            ? db::Database::openPostgres(testPgServer(), m_t->name())
            : db::Database::openSqlite(db::sqliteFilePath(m_t->folder(), m_t->name()));
    }

    void closeBooksOn(const QDate& date)
    {
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
    }

    // "account DR|CR amount" per ledger row of the document, in SrNo order.
    QStringList ledgerRows(const QString& type, int number)
    {
        QStringList out;
        for (const db::Row& r : db().select(QStringLiteral("SELECT PartyCode, PartyDR, PartyCR FROM tblPartyBalance "
                                                           "WHERE VoucherType = ? AND VoucherNo = ? ORDER BY SrNo"),
                                            {type, number})) {
            const Decimal dr = r.decimal(QStringLiteral("PartyDR"));
            const Decimal cr = r.decimal(QStringLiteral("PartyCR"));
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.text(QStringLiteral("PartyCode")),
                            cr.isZero() ? QStringLiteral("DR") : QStringLiteral("CR"),
                            (cr.isZero() ? dr : cr).toString());
        }
        return out;
    }

    // Every document row of the ledger (opening rows left out) balances,
    // and each row's balance is its debit less its credit.
    void verifyLedgerBalanced()
    {
        Decimal debit, credit;
        for (const db::Row& r : db().select(QStringLiteral(
                 "SELECT PartyDR, PartyCR, PartyBalance FROM tblPartyBalance WHERE VoucherNo <> 0"))) {
            const Decimal dr = r.decimal(QStringLiteral("PartyDR"));
            const Decimal cr = r.decimal(QStringLiteral("PartyCR"));
            QCOMPARE(r.decimal(QStringLiteral("PartyBalance")).toString(), (dr - cr).toString());
            QVERIFY(!dr.isNegative() && !cr.isNegative());
            debit += dr;
            credit += cr;
        }
        QCOMPARE(debit.toString(), credit.toString());
    }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return int(db().scalar(sql, values).toLongLong());
    }

    // Runs `work(connection, i)` on two threads at once, each on its own
    // connection; returns what each gave back.
    QStringList twoAtOnce(const std::function<QString(db::Database&, int)>& work)
    {
        std::latch start(2);
        std::mutex guard;
        QStringList results(2);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&, i] {
                QString result;
                std::unique_ptr<db::Database> conn;
                try {
                    conn = connect();
                } catch (const std::exception& e) {
                    result = QStringLiteral("error: ") + QString::fromUtf8(e.what());
                }
                start.arrive_and_wait();
                try {
                    if (conn)
                        result = work(*conn, i);
                } catch (const std::exception& e) {
                    result = QStringLiteral("error: ") + QString::fromUtf8(e.what());
                }
                const std::lock_guard lock(guard);
                results[i] = result;
            });
        }
        for (std::thread& t : threads)
            t.join();
        return results;
    }

private:
    std::unique_ptr<TestDatabase> m_t;
};

}  // namespace corvans::test
