#pragma once
// Small helpers of the sale document tests: the planned ledger rows as one
// line of text each and their balance (exact amounts and the refusal checks
// come from support/DocumentTestSupport.h).

#include "ledger/PostingRules.h"
#include "support/DocumentTestSupport.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace corvans::test {

// "line account DR|CR amount", one per planned row.
inline QStringList rowsText(const std::vector<ledger::PlannedRow>& rows)
{
    QStringList out;
    for (const auto& row : rows)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(row.line)
                   .arg(row.account, row.side == ledger::Side::Debit ? QStringLiteral("DR") : QStringLiteral("CR"),
                        row.amount.toString());
    return out;
}

// Every planned row is a posting the ledger accepts (no negative side) and
// the rows balance.
inline QString unbalancedOrNegative(const std::vector<ledger::PlannedRow>& rows)
{
    for (const auto& row : rows) {
        if (row.amount.isNegative())
            return QStringLiteral("negative amount on line %1").arg(row.line);
    }
    const auto totals = ledger::sideTotals(rows);
    if (!totals.balanced())
        return QStringLiteral("debits %1, credits %2").arg(totals.debit.toString(), totals.credit.toString());
    return QString();
}

inline void verifyBalancedAndPositive(const std::vector<ledger::PlannedRow>& rows)
{
    const QString why = unbalancedOrNegative(rows);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

}  // namespace corvans::test
