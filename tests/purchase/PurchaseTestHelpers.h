#pragma once
// Small helpers shared by the purchase record tests.

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <QTest>

namespace corvans::test {

// A decimal from its text; an empty text is 0.
inline Decimal dec(const QString& text)
{
    if (text.isEmpty())
        return Decimal(0);
    const auto value = Decimal::parse(text);
    if (!value)
        qFatal("not a number: %s", qPrintable(text));
    return *value;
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

}  // namespace corvans::test
