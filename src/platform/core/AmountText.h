#pragma once
// The text of an amount box read as an amount.

#include "platform/core/Decimal.h"

#include <QString>
#include <optional>

namespace corvans {

// Digits with at most one decimal point and at least one digit ("12", "12.",
// ".5"). Anything else (empty text, a lone point, a sign, a blank, a second
// point) gives nullopt.
inline std::optional<Decimal> unsignedAmountFromText(const QString& text)
{
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    return Decimal::parse(text);
}

}  // namespace corvans
