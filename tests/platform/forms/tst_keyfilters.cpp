// The five key filters side by side, key by key, as the fields see them.
#include "platform/forms/KeyFilters.h"

#include <QtTest>

using namespace corvans::forms;

// Each filter takes a key code and the box's current text. It returns the code to accept, possibly
// changed, or 0 to reject the key.
class TestKeyFilters : public QObject {
    Q_OBJECT
private slots:
    void rulesSideBySide_data();
    void rulesSideBySide();
    void amountBoxAcceptsOnePointAtATime();
    void digitRuleIsTheSameForBothBoxKinds();
};

void TestKeyFilters::rulesSideBySide_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("amountNoPoint");
    QTest::addColumn<int>("amountWithPoint");
    QTest::addColumn<int>("userName");
    QTest::addColumn<int>("englishText");

    //                              key   digits amount  amount. user  english
    QTest::newRow("backspace")   << 8   << 8   << 8   << 8   << 8   << 8;
    QTest::newRow("enter")       << 13  << 0   << 0   << 0   << 0   << 13;
    QTest::newRow("esc")         << 27  << 0   << 0   << 0   << 0   << 27;
    QTest::newRow("space")       << 32  << 0   << 0   << 0   << 0   << 32;
    QTest::newRow("quote")       << 34  << 0   << 0   << 0   << 0   << 0;
    QTest::newRow("apostrophe")  << 39  << 0   << 0   << 0   << 0   << 0;
    QTest::newRow("colon")       << 58  << 0   << 0   << 0   << 0   << 0;
    QTest::newRow("semicolon")   << 59  << 0   << 0   << 0   << 0   << 0;
    // The amount filter takes a full stop only while its text ("125") has no point yet.
    QTest::newRow("full stop")   << 46  << 0   << 46  << 0   << 0   << 46;
    QTest::newRow("digit 0")     << 48  << 48  << 48  << 48  << 0   << 48;
    QTest::newRow("digit 9")     << 57  << 57  << 57  << 57  << 0   << 57;
    QTest::newRow("exclamation") << 33  << 0   << 0   << 0   << 0   << 33;
    QTest::newRow("minus")       << 45  << 0   << 0   << 0   << 0   << 45;
    QTest::newRow("at sign")     << 64  << 0   << 0   << 0   << 0   << 64;
    QTest::newRow("A")           << 65  << 0   << 0   << 0   << 65  << 65;
    QTest::newRow("Z")           << 90  << 0   << 0   << 0   << 90  << 90;
    // The user-name filter passes every code from 65 to 96, which covers the capitals and [, _ and
    // grave, but not {.
    QTest::newRow("[")           << 91  << 0   << 0   << 0   << 91  << 91;
    QTest::newRow("_")           << 95  << 0   << 0   << 0   << 95  << 95;
    QTest::newRow("grave")       << 96  << 0   << 0   << 0   << 96  << 96;
    // Lower-case letters come back as capitals: 97 returns 65.
    QTest::newRow("a")           << 97  << 0   << 0   << 0   << 65  << 65;
    QTest::newRow("z")           << 122 << 0   << 0   << 0   << 90  << 90;
    QTest::newRow("{")           << 123 << 0   << 0   << 0   << 0   << 123;
    QTest::newRow("~")           << 126 << 0   << 0   << 0   << 0   << 126;
    QTest::newRow("e acute")     << 233 << 0   << 0   << 0   << 0   << 233;
    // Only the English-text filter lets non-ASCII characters such as alef through.
    QTest::newRow("urdu alef")   << 0x0627 << 0 << 0  << 0   << 0   << 0x0627;
}

void TestKeyFilters::rulesSideBySide()
{
    QFETCH(int, key);
    QFETCH(int, digits);
    QFETCH(int, amountNoPoint);
    QFETCH(int, amountWithPoint);
    QFETCH(int, userName);
    QFETCH(int, englishText);

    // The amount filter is called twice, once with a text that lacks a point and once with one
    // that has it.
    QCOMPARE(AllowDigitsOnly(key, QString()), digits);
    QCOMPARE(AllowDecimalNumber(key, QStringLiteral("125")), amountNoPoint);
    QCOMPARE(AllowDecimalNumber(key, QStringLiteral("12.5")), amountWithPoint);
    QCOMPARE(AllowLettersUpperCase(key, QString()), userName);
    QCOMPARE(UpperCaseNoQuotes(key, QString()), englishText);
}

void TestKeyFilters::amountBoxAcceptsOnePointAtATime()
{
    // The whole text counts, wherever the point stands.
    QCOMPARE(AllowDecimalNumber('.', QString()), '.');
    // A lone point in the text is already enough to block another.
    QCOMPARE(AllowDecimalNumber('.', QStringLiteral(".")), 0);
    QCOMPARE(AllowDecimalNumber('.', QStringLiteral("100.")), 0);
    // After Backspace removed the point a new one is accepted.
    QCOMPARE(AllowDecimalNumber('.', QStringLiteral("100")), '.');
}

void TestKeyFilters::digitRuleIsTheSameForBothBoxKinds()
{
    // Every code below 0x700 is compared, which covers ASCII, Latin-1 and the block holding the
    // alef tested above.
    for (int key = 0; key < 0x700; ++key)
        QCOMPARE(AllowDigitsOnlyInt(key, QString()), AllowDigitsOnly(key, QString()));
}

// The filters are plain functions, so no QApplication is created.
QTEST_APPLESS_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
