#pragma once
// Exact decimal numbers for amounts, weights, rates and quantities.
//
// A Decimal is a signed 128-bit integer count of units of 10^-scale, with a
// scale from 0 to kMaxScale. Addition, subtraction, multiplication and
// comparison are exact. Only division and rounding lose digits, and both take
// the rounding mode as an argument: there is no global rounding setting.
//
// Overflow (a value beyond about 1.7e38 units) throws std::overflow_error;
// division by zero throws std::domain_error. Neither can happen with the
// amounts of a trading business, so callers need not guard against them in
// normal use; the exceptions keep a wrong number from ever being written.
// The product of two values of 15 digits (the most a document keeps) has
// fewer than 10^30 units, well inside that range. A product whose factors
// carry more than kMaxScale decimals together is rounded half to even to
// kMaxScale decimals, below any decimal a document keeps.
//
// Text is written without trailing zeros ("3", "0.5", "-2.25") and read from
// the boxes' text ("12.50", ".5", "-3"). Stored values come back from the
// database as text, integers or (from an older file) binary floating point;
// fromVariant() reads all three back to the decimal value that was written.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <optional>

namespace corvans {

enum class Rounding {
    HalfEven,          // banker's rounding: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
    HalfAwayFromZero,  // 0.5 -> 1, -0.5 -> -1
    TowardZero,        // truncation: 2.9 -> 2, -2.9 -> -2
    Floor,             // toward minus infinity: -2.1 -> -3
    Ceiling,           // toward plus infinity: 2.1 -> 3
};

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(int value) : m_units(value) {}  // NOLINT: implicit on purpose
    constexpr Decimal(long long value) : m_units(value) {}  // NOLINT
    constexpr Decimal(long value) : m_units(value) {}  // NOLINT

    // Strict parse of a whole text: optional sign, digits with at most one
    // point, optional exponent ("1.5e-05", as a database may print it).
    // Surrounding spaces are allowed. Empty or malformed text gives nullopt.
    static std::optional<Decimal> parse(QStringView text);
    // The number at the start of the text, as Basic's Val reads a box:
    // "12.5kg" -> 12.5, "" -> 0, "abc" -> 0, "__" -> 0.
    static Decimal val(QStringView text);
    // A value read from the database (text, integer or floating point).
    // Null gives zero.
    static Decimal fromVariant(const QVariant& value);

    // Canonical text: no trailing zeros, no exponent, '-' for negatives.
    QString toString() const;
    // Rounded half to even to exactly `decimals` places, padded with zeros.
    QString toFixed(int decimals) const;
    // The value to bind to a statement: canonical text, exact on both engines.
    QVariant toVariant() const { return QVariant(toString()); }

    Decimal rounded(int decimals, Rounding mode) const;
    Decimal roundHalfEven(int decimals) const { return rounded(decimals, Rounding::HalfEven); }
    // this / divisor, rounded to `decimals` places by `mode`.
    Decimal divided(const Decimal& divisor, int decimals, Rounding mode) const;

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    bool isInteger() const;
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }
    Decimal abs() const;
    int scale() const { return m_scale; }
    // The digits the value is written with: those before the point (leading
    // zeros aside) and those after it (trailing zeros aside) together.
    // "1000.1234" has 8, "0.05" has 2, "0" none.
    int digits() const;
    // Whole part, truncated toward zero; nullopt beyond the 64-bit range.
    std::optional<long long> toInt64() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    bool operator==(const Decimal& other) const { return compare(other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const
    {
        return compare(other) <=> 0;
    }

private:
    using Units = __int128;
    Decimal(Units units, int scale) : m_units(units), m_scale(scale) {}
    int compare(const Decimal& other) const;
    Decimal normalized() const;  // trailing zeros of the fraction removed
    static Decimal fitted(Units units, int scale);  // scale brought within kMaxScale

    Units m_units = 0;
    int m_scale = 0;
};

}  // namespace corvans

Q_DECLARE_METATYPE(corvans::Decimal)
