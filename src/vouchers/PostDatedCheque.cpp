#include "vouchers/PostDatedCheque.h"

#include <limits>

namespace corvans::vouchers {

namespace {

bool asciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<Decimal> chequeAmountFromText(const QString& text)
{
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (asciiDigit(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    return Decimal::parse(text);
}

std::optional<int> chequeNoFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (const QChar c : text) {
        if (!asciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

}  // namespace corvans::vouchers
