/*
 * Maps cheque statuses to their stored texts and parses the amount and cheque-number box texts,
 * the amount through the shared unsigned-amount reader.
 */
#include "vouchers/PostDatedCheque.h"

#include "platform/core/AmountText.h"

#include <limits>

namespace corvans::vouchers {

namespace {

bool asciiDigit(QChar c)
{
    // Only '0' to '9'; QChar::isDigit would also accept digits of other scripts.
    return c >= u'0' && c <= u'9';
}

}  // namespace

const EnumTexts<ChequeStatus>& chequeStatusTexts()
{
    static const EnumTexts<ChequeStatus> texts = {
        {ChequeStatus::PostDated, kStatusPostDated},
        {ChequeStatus::Posted, kStatusPosted},
    };
    return texts;
}

QString chequeStatusText(ChequeStatus status)
{
    return enumText(chequeStatusTexts(), status);
}

ChequeStatus chequeStatusOf(const QString& text)
{
    return enumFromText(chequeStatusTexts(), text);
}

std::optional<Decimal> chequeAmountFromText(const QString& text)
{
    return unsignedAmountFromText(text);
}

std::optional<int> chequeNoFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (const QChar c : text) {
        if (!asciiDigit(c))
            return std::nullopt;
        // Accumulated in a long long and checked after each digit, so "2147483648" is refused at
        // its last digit before it could overflow int; leading zeros are accepted ("0007" gives
        // 7).
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

}  // namespace corvans::vouchers
