/*
 * Implements Decimal as a 128-bit integer count of units of 10^-scale. pow10, checkedMul and
 * checkedAdd throw std::overflow_error instead of wrapping. divideRounded is the one place digits
 * are dropped, and fitted, rounded and divided all go through it. parse is the strict reader; val
 * and fromVariant cut or convert their input and then call it. normalized strips trailing fraction
 * zeros, and toString, compare, digits and multiplication rely on it.
 */
#include "platform/core/Decimal.h"

#include <QLocale>
#include <algorithm>
#include <stdexcept>

namespace corvans {

namespace {

using Units = __int128;

// Overflow is checked at every step: 10^38 fits in the 128-bit range, and 10^39 throws.
Units pow10(int n)
{
    Units result = 1;
    for (int i = 0; i < n; ++i) {
        if (__builtin_mul_overflow(result, Units(10), &result))
            throw std::overflow_error("decimal value out of range");
    }
    return result;
}

Units checkedMul(Units a, Units b)
{
    Units r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("decimal value out of range");
    return r;
}

Units checkedAdd(Units a, Units b)
{
    Units r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("decimal value out of range");
    return r;
}

// n / d rounded by mode; d != 0.
Units divideRounded(Units n, Units d, Rounding mode)
{
    if (d == 0)
        throw std::domain_error("division by zero");
    // C++ division truncates, and the remainder takes the sign of n, so r carries the direction
    // that was cut off.
    Units q = n / d;  // truncated toward zero
    Units r = n % d;
    if (r == 0)
        return q;
    // True when the exact quotient is below zero; Floor and Ceiling step q by one in opposite
    // directions depending on it.
    const bool negative = (n < 0) != (d < 0);
    const Units absR = r < 0 ? -r : r;
    const Units absD = d < 0 ? -d : d;
    const Units away = negative ? -1 : 1;
    switch (mode) {
    case Rounding::TowardZero:
        return q;
    case Rounding::Floor:
        return negative ? q - 1 : q;
    case Rounding::Ceiling:
        return negative ? q : q + 1;
    case Rounding::HalfAwayFromZero:
        // absD - absR <= absR is the same test as 2*absR >= absD, written without doubling.
        // Example: 5/2 gives q=2, r=1, and 1 <= 1, so the result is 3.
        return (absD - absR <= absR) ? q + away : q;
    case Rounding::HalfEven: {
        const Units twice = absR * 2;  // absR < absD, so no overflow in practice
        // Example: 5/2 gives q=2, twice=2 equal to absD, and q is even, so 2. 7/2 gives q=3, which
        // is odd, so 4. -5/2 gives q=-2, so -2.
        if (twice > absD || (twice == absD && (q % 2 != 0)))
            return q + away;
        return q;
    }
    }
    return q;
}

QString unitsToDigits(Units units)
{
    // The sign is never written here; toString and toFixed prepend '-' themselves.
    if (units == 0)
        return QStringLiteral("0");
    // Work on the negative side so the most negative value prints too.
    Units v = units < 0 ? units : -units;
    QString digits;
    // Example: -120 gives digit 0, then v=-12 gives 2, then v=-1 gives 1, so the text is "120".
    while (v != 0) {
        digits.prepend(QChar(u'0' + int(-(v % 10))));
        v /= 10;
    }
    return digits;
}

}  // namespace

Decimal Decimal::fitted(Units units, int scale)
{
    // Extra decimals that are only trailing zeros are dropped without rounding. Example: units 250
    // at scale 20 normalizes to 25 at scale 19; 25/10 is 2 remainder 5, an exact half with an even
    // quotient, so the result is 2 at scale 18.
    Decimal d(units, scale);
    if (scale <= kMaxScale)
        return d;
    d = d.normalized();
    if (d.m_scale <= kMaxScale)
        return d;
    return Decimal(divideRounded(d.m_units, pow10(d.m_scale - kMaxScale), Rounding::HalfEven),
                   kMaxScale);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    // Trimming removes any blank at either end, not just spaces.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    Units units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
            // Leading zeros and further fraction digits are checked for room.
            try {
                // Every digit, a leading zero included, is folded into units, and a text too long
                // for 128 bits gives nullopt. Example: "12.50" gives units 1250 at scale 2.
                units = checkedAdd(checkedMul(units, 10), c.unicode() - u'0');
            } catch (const std::overflow_error&) {
                return std::nullopt;
            }
            if (point)
                ++scale;
        } else {
            // The first character that is neither a digit nor a point ends the number; whatever is
            // left must be an exponent.
            break;
        }
    }
    // Text with no digits at all, such as ".", "-" or "+.", is refused.
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        bool ok = false;
        // A bare "e", or an exponent that is not a whole number, fails toInt and is refused.
        exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 38 || exponent < -38)
            return std::nullopt;
    }
    try {
        // Example: "1.5e-05" is units 15 at scale 1, and scale 1+5=6 gives 0.000015. "2.5e3" gives
        // scale -2, so the units become 2500 at scale 0.
        scale -= exponent;
        if (scale < 0) {
            units = checkedMul(units, pow10(-scale));
            scale = 0;
        }
        // The sign is applied after the digits are read, and fitted brings a scale above 18 back
        // within range.
        Decimal d = fitted(negative ? -units : units, scale);
        return d;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

Decimal Decimal::val(QStringView text)
{
    // Leading blanks, an optional sign, then digits and one point.
    qsizetype i = 0;
    // Unlike parse, val takes only the leading run of sign, digits and one point. Example:
    // "12.5kg" gives "12.5"; "-" alone or "__" parses to nothing, so the result is zero.
    while (i < text.size() && text[i].isSpace())
        ++i;
    qsizetype j = i;
    if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
        ++j;
    bool point = false;
    while (j < text.size() && (text[j].isDigit() || (text[j] == u'.' && !point))) {
        if (text[j] == u'.')
            point = true;
        ++j;
    }
    return parse(text.mid(i, j - i)).value_or(Decimal());
}

Decimal Decimal::fromVariant(const QVariant& value)
{
    // A null or invalid database value reads as zero, not as nothing.
    if (value.isNull() || !value.isValid())
        return Decimal();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Decimal(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double is the decimal
        // that was written, for up to 15 significant digits.
        return parse(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest))
            .value_or(Decimal());
    default:
        // A Decimal already held in the variant is returned as is; anything else is read through
        // its text, and unreadable text gives zero.
        if (value.canConvert<Decimal>() && value.typeId() == qMetaTypeId<Decimal>())
            return value.value<Decimal>();
        return parse(value.toString()).value_or(Decimal());
    }
}

QString Decimal::toString() const
{
    // Example: units 1250 at scale 2 normalizes to 125 at scale 1; the point goes before the last
    // digit, giving "12.5".
    const Decimal n = normalized();
    QString digits = unitsToDigits(n.m_units);
    if (n.m_scale > 0) {
        // Zeros are padded so that a digit stands before the point. Example: 5 at scale 2 becomes
        // "005", then "0.05".
        if (digits.size() <= n.m_scale)
            digits.prepend(QString(n.m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - n.m_scale, u'.');
    }
    if (n.m_units < 0)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::toFixed(int decimals) const
{
    // Unlike toString, nothing is normalized here, and a short fraction is padded. Example: 2.5 to
    // 2 places keeps units 25 at scale 1, then becomes 250 at scale 2, giving "2.50".
    const Decimal r = rounded(decimals, Rounding::HalfEven);
    Units units = r.m_units;
    int scale = r.m_scale;
    if (scale < decimals) {
        units = checkedMul(units, pow10(decimals - scale));
        scale = decimals;
    }
    QString digits = unitsToDigits(units);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    if (units < 0)
        digits.prepend(u'-');
    return digits;
}

Decimal Decimal::rounded(int decimals, Rounding mode) const
{
    // A negative place count counts as 0, and a value with no more decimals than asked for comes
    // back unchanged, not padded.
    if (decimals < 0)
        decimals = 0;
    if (m_scale <= decimals)
        return *this;
    return Decimal(divideRounded(m_units, pow10(m_scale - decimals), mode), decimals);
}

Decimal Decimal::divided(const Decimal& divisor, int decimals, Rounding mode) const
{
    if (divisor.m_units == 0)
        throw std::domain_error("division by zero");
    // Example: 10.5 / 0.25 to 2 places gives e = 2 + 2 - 1 = 3, so 105000 / 25 = 4200, which is
    // 42.00.
    decimals = std::clamp(decimals, 0, kMaxScale);
    // result units = (a / 10^sa) / (b / 10^sb) * 10^decimals
    const int e = decimals + divisor.m_scale - m_scale;
    Units n = m_units;
    Units d = divisor.m_units;
    if (e >= 0)
        n = checkedMul(n, pow10(e));
    else
        d = checkedMul(d, pow10(-e));
    return Decimal(divideRounded(n, d, mode), decimals);
}

bool Decimal::isInteger() const
{
    // The value is whole when the units beyond the point are all zero, as with 3.00 at scale 2.
    return m_scale == 0 || m_units % pow10(m_scale) == 0;
}

int Decimal::digits() const
{
    // Example: 0.05 normalizes to 5 at scale 2; the count is 1, but the scale 2 wins, giving 2.
    const Decimal n = normalized();
    int count = 0;
    for (Units u = n.m_units; u != 0; u /= 10)
        ++count;
    return std::max(count, n.m_scale);
}

Decimal Decimal::abs() const
{
    return m_units < 0 ? -*this : *this;
}

std::optional<long long> Decimal::toInt64() const
{
    // Division truncates toward zero, so -2.9 gives -2.
    const Units whole = m_units / pow10(m_scale);
    if (whole > Units(std::numeric_limits<long long>::max())
        || whole < Units(std::numeric_limits<long long>::min()))
        return std::nullopt;
    return static_cast<long long>(whole);
}

Decimal Decimal::operator-() const
{
    // Negating the most negative 128-bit value throws instead of wrapping.
    return Decimal(checkedMul(m_units, -1), m_scale);
}

Decimal Decimal::operator+(const Decimal& other) const
{
    // Both values are aligned to the larger scale. Example: 1.5 + 0.25 becomes 150 + 25 = 175 at
    // scale 2. The sum is not normalized.
    const int scale = std::max(m_scale, other.m_scale);
    return Decimal(checkedAdd(checkedMul(m_units, pow10(scale - m_scale)),
                              checkedMul(other.m_units, pow10(scale - other.m_scale))),
                   scale);
}

Decimal Decimal::operator-(const Decimal& other) const
{
    return *this + (-other);
}

Decimal Decimal::operator*(const Decimal& other) const
{
    // Normalizing first keeps the summed scale, and the product, as small as possible before
    // fitted rounds.
    const Decimal a = normalized();
    const Decimal b = other.normalized();
    return fitted(checkedMul(a.m_units, b.m_units), a.m_scale + b.m_scale);
}

int Decimal::compare(const Decimal& other) const
{
    const Decimal a = normalized();
    const Decimal b = other.normalized();
    // When both scales are equal, the units can be compared directly.
    if (a.m_scale == b.m_scale)
        return a.m_units < b.m_units ? -1 : (a.m_units > b.m_units ? 1 : 0);
    // Compare the whole parts first so that aligning scales cannot overflow
    // for any values that differ there.
    const Units wa = a.m_units / pow10(a.m_scale);
    const Units wb = b.m_units / pow10(b.m_scale);
    if (wa != wb)
        return wa < wb ? -1 : 1;
    // A fraction is below 10^scale, so lifting it to 18 places stays below 10^18. Remainders keep
    // the sign of the value, so -0.5 against 0.3 still orders correctly.
    const Units fa = (a.m_units % pow10(a.m_scale)) * pow10(kMaxScale - a.m_scale);
    const Units fb = (b.m_units % pow10(b.m_scale)) * pow10(kMaxScale - b.m_scale);
    return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

Decimal Decimal::normalized() const
{
    Units units = m_units;
    int scale = m_scale;
    // Zero ends at scale 0, so every zero compares and prints alike.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(units, scale);
}

}  // namespace corvans
