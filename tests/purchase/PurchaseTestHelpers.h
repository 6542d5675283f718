#pragma once
// Small helpers shared by the purchase record tests.

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "purchase/PurchaseDocument.h"
#include "support/DocumentTestSupport.h"

#include <QString>
#include <QTest>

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

}  // namespace corvans::test
