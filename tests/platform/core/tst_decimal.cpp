// Exact decimals: parsing the boxes' text, arithmetic, rounding, printing.

#include "platform/core/Decimal.h"

#include <QTest>

using corvans::Decimal;
using corvans::Rounding;

// Tests Decimal, the exact decimal number read from box text and from database values. It covers
// parsing and printing, the lenient val reading, every Rounding mode, exact arithmetic, rounded
// division, fixed-place printing, comparison across scales, the digit count, and the errors thrown
// on overflow and division by zero. Rounding is declared a metatype so it can be a data column.
// Most checks build operands with d and compare toString. toString drops trailing zeros and prints
// a negative zero as 0.
Q_DECLARE_METATYPE(Rounding)

namespace {
// A literal that fails to parse stops the whole run through qFatal, so it can't pass silently as
// some other value.
Decimal d(const char* text)
{
    const auto v = Decimal::parse(QString::fromLatin1(text));
    if (!v)
        qFatal("bad literal in test: %s", text);
    return *v;
}
}  // namespace

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void parseAndPrint_data();
    void parseAndPrint();
    void parseRejects_data();
    void parseRejects();
    void valReadsLeadingNumber_data();
    void valReadsLeadingNumber();
    void rounding_data();
    void rounding();
    void arithmeticIsExact_data();
    void arithmeticIsExact();
    void division_data();
    void division();
    void toFixedPads();
    void compareAcrossScales();
    void databaseValuesReadBack_data();
    void databaseValuesReadBack();
    void overflowAndZeroDivisionThrow();
    void digits_data();
    void digits();
};

// Printing drops leading zeros, trailing fraction zeros and a lone point, but keeps the zero
// before a fraction, so 007.050 prints 7.05. Exponents are expanded, turning 1.5e-05 into
// 0.000015, and values beyond float or 32-bit range print every digit.
void TestDecimal::parseAndPrint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("whole") << "12" << "12";
    QTest::newRow("trailing zeros") << "12.500" << "12.5";
    QTest::newRow("point only fraction") << ".5" << "0.5";
    QTest::newRow("point at end") << "5." << "5";
    QTest::newRow("leading zeros") << "007.050" << "7.05";
    QTest::newRow("below one keeps zero") << "0.05" << "0.05";
    QTest::newRow("1.05 keeps inner zero") << "1.05" << "1.05";
    QTest::newRow("negative") << "-2.25" << "-2.25";
    QTest::newRow("negative zero") << "-0.000" << "0";
    QTest::newRow("plus sign and spaces") << "  +3.10 " << "3.1";
    QTest::newRow("above 2^24") << "16777217" << "16777217";
    QTest::newRow("above 2^31 with cents") << "2147483648.01" << "2147483648.01";
    QTest::newRow("twenty digits") << "98765432109876543210.125" << "98765432109876543210.125";
    QTest::newRow("exponent from a database") << "1.5e-05" << "0.000015";
    QTest::newRow("positive exponent") << "2.5E+3" << "2500";
}

void TestDecimal::parseAndPrint()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    const auto v = Decimal::parse(text);
    QVERIFY(v.has_value());
    QCOMPARE(v->toString(), printed);
}

// Text with no digits, a second point, letters, mask prompts or a thousands comma is refused
// whole, not read in part.
void TestDecimal::parseRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("letters") << "12a";
    QTest::newRow("mask prompts") << "__/__/____";
    QTest::newRow("thousands separator") << "1,000";
}

void TestDecimal::parseRejects()
{
    QFETCH(QString, text);
    QVERIFY(!Decimal::parse(text).has_value());
}

// Unlike parse, val never fails. It skips leading blanks, reads the longest number that starts the
// text and stops at the first character that can't continue it, giving 0 when there is none. So
// 12.5kg is 12.5 and 1.2.3 is 1.2.
void TestDecimal::valReadsLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("number") << "40" << "40";
    QTest::newRow("trailing text") << "12.5kg" << "12.5";
    QTest::newRow("leading blanks") << "  7" << "7";
    QTest::newRow("no number") << "abc" << "0";
    QTest::newRow("second point stops") << "1.2.3" << "1.2";
    QTest::newRow("negative") << "-3.5" << "-3.5";
}

void TestDecimal::valReadsLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(Decimal::val(text).toString(), value);
}

void TestDecimal::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<Rounding>("mode");
    QTest::addColumn<QString>("expected");
    const Rounding even = Rounding::HalfEven;
    // Ties go to the even neighbour, on both signs.
    QTest::newRow("0.5 even") << "0.5" << 0 << even << "0";
    QTest::newRow("1.5 even") << "1.5" << 0 << even << "2";
    QTest::newRow("2.5 even") << "2.5" << 0 << even << "2";
    QTest::newRow("3.5 even") << "3.5" << 0 << even << "4";
    QTest::newRow("-0.5 even") << "-0.5" << 0 << even << "0";
    QTest::newRow("-1.5 even") << "-1.5" << 0 << even << "-2";
    QTest::newRow("-2.5 even") << "-2.5" << 0 << even << "-2";
    // A digit past the half breaks the tie, so 2.5000001 goes to 3.
    QTest::newRow("not a tie up") << "2.5000001" << 0 << even << "3";
    QTest::newRow("not a tie down") << "-2.4999999" << 0 << even << "-2";
    // 1.0005 to three places is a tie whose kept digit 0 is even, so it stays 1.000 and prints as
    // 1. For 1.0015 the kept digit 1 is odd, so it goes to 1.002.
    QTest::newRow("three decimals tie") << "1.0005" << 3 << even << "1";
    QTest::newRow("three decimals tie odd") << "1.0015" << 3 << even << "1.002";
    QTest::newRow("already short") << "1.25" << 3 << even << "1.25";
    // Ties on large values need the exact units digit: 2147483648 is even and stays, while
    // 16777217 is odd and goes up.
    QTest::newRow("large tie") << "2147483648.5" << 0 << even << "2147483648";
    QTest::newRow("large tie odd") << "16777217.5" << 0 << even << "16777218";
    QTest::newRow("away 2.5") << "2.5" << 0 << Rounding::HalfAwayFromZero << "3";
    QTest::newRow("away -2.5") << "-2.5" << 0 << Rounding::HalfAwayFromZero << "-3";
    QTest::newRow("truncate -2.9") << "-2.9" << 0 << Rounding::TowardZero << "-2";
    // Floor goes toward minus infinity and Ceiling toward plus infinity, so -2.1 gives -3 and -2
    // respectively. TowardZero cuts -2.9 to -2.
    QTest::newRow("floor -2.1") << "-2.1" << 0 << Rounding::Floor << "-3";
    QTest::newRow("floor 2.9") << "2.9" << 0 << Rounding::Floor << "2";
    QTest::newRow("ceiling 2.1") << "2.1" << 0 << Rounding::Ceiling << "3";
    QTest::newRow("ceiling -2.1") << "-2.1" << 0 << Rounding::Ceiling << "-2";
}

void TestDecimal::rounding()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(Rounding, mode);
    QFETCH(QString, expected);
    QCOMPARE(d(value.toLatin1()).rounded(decimals, mode).toString(), expected);
}

// Results must match the exact decimal text. For example, 1234.567 times 8750 is 9876536 plus
// 925925.25, which is 10802461.25.
void TestDecimal::arithmeticIsExact_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // Single-precision arithmetic gives 3.00000011920929 here.
    QTest::newRow("0.3 x 10") << "0.3" << "*" << "10" << "3";
    QTest::newRow("0.1 + 0.2") << "0.1" << "+" << "0.2" << "0.3";
    QTest::newRow("weight x rate") << "1234.567" << "*" << "8750" << "10802461.25";
    QTest::newRow("large amounts") << "2147483647.99" << "+" << "0.02" << "2147483648.01";
    QTest::newRow("above float precision") << "16777216" << "+" << "1" << "16777217";
    QTest::newRow("subtract to negative") << "100" << "-" << "100.01" << "-0.01";
    QTest::newRow("negative product") << "-1.5" << "*" << "1.5" << "-2.25";
    QTest::newRow("zero") << "0.000" << "*" << "123.456" << "0";
    // The most a document keeps, times itself: 30 digits, no overflow.
    QTest::newRow("15 digits squared")
        << "999999999999999" << "*" << "999999999999999" << "999999999999998000000000000001";
    QTest::newRow("15 digits with decimals, squared")
        << "99999999.9999999" << "*" << "99999999.9999999" << "9999999999999980.00000000000001";
}

void TestDecimal::arithmeticIsExact()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Decimal x = d(a.toLatin1());
    const Decimal y = d(b.toLatin1());
    const Decimal r = op == "*" ? x * y : (op == "+" ? x + y : x - y);
    QCOMPARE(r.toString(), expected);
}

// Division rounds the quotient to the given places with HalfEven. 2/3 is 0.6666... and goes up to
// 0.667 at three places. The divisor may itself be a fraction: 1/0.3 is 3.333...
void TestDecimal::division_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1/3 to 3") << "1" << "3" << 3 << "0.333";
    QTest::newRow("2/3 to 3") << "2" << "3" << 3 << "0.667";
    QTest::newRow("-2/3 to 3") << "-2" << "3" << 3 << "-0.667";
    QTest::newRow("10/3 whole") << "10" << "3" << 0 << "3";
    QTest::newRow("by 40 exact") << "1000" << "40" << 3 << "25";
    QTest::newRow("by 40 fraction") << "1001" << "40" << 3 << "25.025";
    QTest::newRow("by 40 tie to even") << "1" << "40" << 2 << "0.02";   // 0.025
    QTest::newRow("by 40 tie odd") << "3" << "40" << 2 << "0.08";       // 0.075
    QTest::newRow("weight x rate / 40") << "10802461.25" << "40" << 0 << "270062";  // .53125
    QTest::newRow("large by 3") << "3000000000" << "3" << 0 << "1000000000";
    QTest::newRow("fraction divisor") << "1" << "0.3" << 3 << "3.333";
    QTest::newRow("negative divisor") << "5" << "-2" << 0 << "-2";  // -2.5 to even
}

void TestDecimal::division()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(d(a.toLatin1()).divided(d(b.toLatin1()), decimals, Rounding::HalfEven).toString(),
             expected);
}

// toFixed rounds half to even, then pads to exactly the given places, so 3 prints 3.00. -0.5 to
// whole places ties to zero and prints with no minus sign.
void TestDecimal::toFixedPads()
{
    QCOMPARE(d("3").toFixed(2), QStringLiteral("3.00"));
    QCOMPARE(d("0.005").toFixed(2), QStringLiteral("0.00"));  // tie to even
    QCOMPARE(d("0.015").toFixed(2), QStringLiteral("0.02"));
    QCOMPARE(d("-0.5").toFixed(0), QStringLiteral("0"));
    QCOMPARE(d("-1.2").toFixed(3), QStringLiteral("-1.200"));
}

// Equality and order go by value, whatever the number of places written: 1.50 equals 1.5, and
// -0.00 equals zero.
void TestDecimal::compareAcrossScales()
{
    QVERIFY(d("1.50") == d("1.5"));
    QVERIFY(d("0.1") < d("0.10001"));
    QVERIFY(d("-3") < d("-2.99"));
    QVERIFY(d("100000000000000000000") > d("99999999999999999999.999"));
    QVERIFY(Decimal(0) == d("-0.00"));
}

// A null reads as 0, a 64-bit integer is read in full and text is parsed. Doubles come back as the
// decimal they hold, so 0.1 reads as 0.1, not as its binary expansion.
void TestDecimal::databaseValuesReadBack_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << "0";
    QTest::newRow("integer") << QVariant(qlonglong(2147483648LL)) << "2147483648";
    QTest::newRow("text") << QVariant(QStringLiteral("12.340")) << "12.34";
    QTest::newRow("double 0.1") << QVariant(0.1) << "0.1";
    QTest::newRow("double 1234.567") << QVariant(1234.567) << "1234.567";
    QTest::newRow("sqlite text of small") << QVariant(QStringLiteral("1.0e-05")) << "0.00001";
}

void TestDecimal::databaseValuesReadBack()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(Decimal::fromVariant(value).toString(), expected);
}

// 1e29 squared is 1e58 and must throw overflow_error, and dividing by zero throws domain_error. A
// 46-digit literal is refused by parse. The 30-digit square above fits, but a 45-digit cube does
// not.
void TestDecimal::overflowAndZeroDivisionThrow()
{
    const Decimal big = d("100000000000000000000000000000");  // 1e29
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, big * big);
    QVERIFY_THROWS_EXCEPTION(std::domain_error, d("1").divided(Decimal(0), 2, Rounding::HalfEven));
    QVERIFY(!Decimal::parse(QStringLiteral("1") + QString(45, u'0')).has_value());
    // A third 15-digit factor goes beyond the range: refused, never wrapped.
    const Decimal kept = d("999999999999999");
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, kept * kept * kept);
}

// digits counts the digits of the whole part, none when it is zero, plus the fraction digits up to
// the last non-zero one. So 2500 is 4, 12.5000 is 3 and 0.05 is 2. The sign is not counted.
void TestDecimal::digits_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("digits");
    QTest::newRow("zero") << "0.000" << 0;
    QTest::newRow("whole") << "2500" << 4;
    QTest::newRow("fraction") << "1000.1234" << 8;
    QTest::newRow("trailing zeros") << "12.5000" << 3;
    QTest::newRow("below one") << "0.05" << 2;
    QTest::newRow("below zero") << "-0.1234" << 4;
    QTest::newRow("fifteen") << "123456789012.345" << 15;
    QTest::newRow("sixteen") << "1000000000000000" << 16;
}

void TestDecimal::digits()
{
    QFETCH(QString, value);
    QFETCH(int, digits);
    QCOMPARE(d(value.toLatin1()).digits(), digits);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
