#pragma once
// Small helpers of the sale document tests: exact amounts from text and the
// planned ledger rows as one line of text each.

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace corvans::sale::test {

// An exact amount; a malformed literal in a test is a fault of the test.
inline Decimal dec(const QString& text)
{
    return Decimal::parse(text).value();
}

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
inline bool balancedAndPositive(const std::vector<ledger::PlannedRow>& rows, QString* why)
{
    for (const auto& row : rows) {
        if (row.amount.isNegative()) {
            *why = QStringLiteral("negative amount on line %1").arg(row.line);
            return false;
        }
    }
    const auto totals = ledger::sideTotals(rows);
    if (!totals.balanced()) {
        *why = QStringLiteral("debits %1, credits %2").arg(totals.debit.toString(), totals.credit.toString());
        return false;
    }
    return true;
}

}  // namespace corvans::sale::test
