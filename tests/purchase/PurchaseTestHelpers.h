#pragma once
// Small helpers shared by the purchase record tests.

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "platform/db/Catalog.h"
#include "purchase/PurchaseChana.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/PurchaseInvoice.h"
#include "support/DocumentTestSupport.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QTest>
#include <memory>

namespace corvans::test {

// The accounts of the parties both invoices' tests use.
inline const QString kSeller = QStringLiteral("10-10-001");
inline const QString kBroker = QStringLiteral("10-20-001");
inline const QString kExpense = QStringLiteral("30-10-001");

// The seller, the broker and the expense account of an entry that passes
// the check; the item is the caller's.
inline void setParties(purchase::PurchaseInvoiceCommon& r)
{
    r.sellerCode = kSeller;
    r.sellerName = QStringLiteral("بیچنے والا");
    r.brokerCode = kBroker;
    r.brokerName = QStringLiteral("دلال");
    r.incomeCode = kExpense;
}

// "line:account:D|C:amount" for each planned row, joined by blanks: one
// string that shows every difference in a failing comparison.
inline QString rowsText(const std::vector<ledger::PlannedRow>& rows)
{
    QStringList parts;
    for (const auto& row : rows)
        parts << QStringLiteral("%1:%2:%3:%4")
                     .arg(row.line)
                     .arg(row.account, row.side == ledger::Side::Debit ? QStringLiteral("D")
                                                                       : QStringLiteral("C"),
                          row.amount.toString());
    return parts.join(QLatin1Char(' '));
}

// The rows `table` plans for `r` balance and none is below 0.
template <class Record>
void verifyBalanced(const ledger::PostingRuleTable<Record>& table, const Record& r)
{
    const auto rows = ledger::planRows(table, r);
    const auto totals = ledger::sideTotals(rows);
    QVERIFY2(totals.balanced(), qPrintable(QStringLiteral("debit %1, credit %2: %3")
                                               .arg(totals.debit.toString(),
                                                    totals.credit.toString(), rowsText(rows))));
    for (const auto& row : rows)
        QVERIFY2(!row.amount.isNegative(), qPrintable(rowsText(rows)));
}

// --- on a database -------------------------------------------------------------

// The books closed up to `date` (the only closing date).
inline void closeBooksOn(db::Database& db, const QDate& date)
{
    db.exec(QStringLiteral("DELETE FROM tblClosingDate"));
    db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
}

// A second connection to the test's database: another user.
inline std::unique_ptr<db::Database> connectAgain(TestDatabase& t)
{
    return t.engine() == db::Engine::PostgreSQL ? db::Database::openPostgres(testPgServer(), t.name())
                                                : db::Database::openSqlite(db::sqliteFilePath(t.folder(), t.name()));
}

// The ledger rows of a document as "account:D|C:amount", in SrNo order.
inline QString ledgerText(db::Database& db, const QString& type, int number)
{
    QStringList rows;
    for (const db::Row& r : db.select(QStringLiteral("SELECT PartyCode, PartyDR, PartyCR FROM tblPartyBalance "
                                                     "WHERE VoucherType = ? AND VoucherNo = ? ORDER BY SrNo"),
                                      {type, number})) {
        const Decimal dr = r.decimal(QStringLiteral("PartyDR"));
        rows << QStringLiteral("%1:%2:%3")
                    .arg(r.text(QStringLiteral("PartyCode")), dr.isZero() ? QStringLiteral("C") : QStringLiteral("D"),
                         (dr.isZero() ? r.decimal(QStringLiteral("PartyCR")) : dr).toString());
    }
    return rows.join(QLatin1Char(' '));
}

// The whole ledger balances (the fixture's opening rows do).
inline void verifyLedgerBalanced(db::Database& db)
{
    const auto r = db.selectOne(QStringLiteral("SELECT SUM(PartyDR) AS Dr, SUM(PartyCR) AS Cr, "
                                               "SUM(PartyBalance) AS Bal FROM tblPartyBalance"));
    QVERIFY(r);
    QCOMPARE(r->decimal(QStringLiteral("Dr")), r->decimal(QStringLiteral("Cr")));
    QVERIFY(r->decimal(QStringLiteral("Bal")).isZero());
}

// The parties and item of the small chart's accounts and items, with their
// Urdu names as the database holds them.
template <class R>
void setFixtureParties(db::Database& db, R& r, const QString& seller, const QString& item)
{
    const auto urdu = [&](const QString& code) {
        return db.scalar(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo WHERE PartyCode = ?"), {code})
            .toString();
    };
    r.sellerCode = seller;
    r.sellerName = urdu(seller);
    r.brokerCode = QStringLiteral("12-10-001");
    r.brokerName = urdu(r.brokerCode);
    r.incomeCode = QStringLiteral("21-10-001");
    r.incomeName = urdu(r.incomeCode);
    r.itemCode = item;
    r.itemName = db.scalar(QStringLiteral("SELECT ItemNameUrdu FROM tblItemCoding WHERE ItemCode = ?"), {item})
                     .toString();
    r.loaderName = QStringLiteral("اکرم");
    r.vehicleNo = QStringLiteral("LHR-1234");
}

// 22 bags, 1104 on the scale at 2500: net weight 1098, total 68625,
// karaya kanta 500, unloading 300, munshiana 200: payable 67625; brokerage
// 220 with a discount of 22 (10 percent).
inline purchase::PurchaseInvoice workedPurchaseInvoice(db::Database& db, int number, const QDate& date,
                                                       const QString& seller = QStringLiteral("10-10-001"))
{
    using namespace purchase;
    PurchaseInvoice r;
    r.invoiceNo = number;
    r.vDate = date;
    setFixtureParties(db, r, seller, QStringLiteral("01-01-002"));
    r.quantity = 22;
    r = afterLeaving(r, PurchaseInvoiceBox::Quantity);
    r.rate = 2500;
    r.weight = 1104;
    r.karayaKanta = 500;
    r.munshiana = 200;
    r.unloadingTotal = 300;
    r.brokerySellerTotal = 220;
    r.discountTotal = 22;
    return withPerUnitValuesFromTotals(r);
}

// The chana worked example: 10 bags at 80 on 500 kg, amount 860, payable 770.
inline purchase::PurchaseChana workedChana(db::Database& db, int number, const QDate& date,
                                           const QString& seller = QStringLiteral("10-10-001"))
{
    using namespace purchase;
    PurchaseChana r;
    r.invoiceNo = number;
    r.vDate = date;
    setFixtureParties(db, r, seller, QStringLiteral("01-01-002"));
    r.quantity = 10;
    r = afterLeaving(r, PurchaseChanaBox::Quantity);
    r.rate = 80;
    r.weight = 500;
    r.nami = 1;
    r.kundi = dec("0.5");
    r.kacher = 1;
    r.damage = dec("0.5");
    r.watta = 1;
    r.karayaKanta = 50;
    r.brokerySellerTotal = 20;
    r.discountTotal = 2;
    r.munshiana = 10;
    r.unloadingTotal = 30;
    return withPerUnitValuesFromTotals(r);
}

}  // namespace corvans::test
