/*
 * Implements the shared sale helpers: whether a code box is empty (blank or still showing the bare
 * mask), the code as stored, a per-unit value rounded half-even to three places (nullopt for zero
 * units), and a narration joined with " - ".
 */
#include "sale/SaleCommon.h"

namespace corvans::sale {

namespace {
const QString kEmptyMask = QStringLiteral("__-__-___");
}

bool isEmptyCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() || trimmed == kEmptyMask;
}

QString normalizedCode(const QString& code)
{
    return isEmptyCode(code) ? QString() : code.trimmed();
}

std::optional<Decimal> perUnit(const Decimal& total, const Decimal& units)
{
    if (units.isZero())
        return std::nullopt;
    return total.divided(units, 3, Rounding::HalfEven);
}

QString narration(const QStringList& parts)
{
    return parts.join(QStringLiteral(" - "));
}

}  // namespace corvans::sale
