// The figures a document box may hold: the limits of an amount (not below
// zero, 12 digits before the point and 3 after it), of a whole-number box
// (no fraction, 0 to 2147483647) and of a derived amount (any sign, the
// amount's digits), and the messages that name the box.

#include "platform/core/Figures.h"

#include <QTest>

using namespace corvans;
using figures::Kind;

Q_DECLARE_METATYPE(figures::Kind)

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void oneBox_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");  // empty: taken

        const QString below = QStringLiteral("WEIGHT can not be below zero, please enter a correct figure.");
        const QString tooLong = QStringLiteral(
            "WEIGHT is too long, the program keeps at most 12 digits before the point and 3 after it.");
        QTest::newRow("amount zero") << Kind::Amount << "0" << "";
        QTest::newRow("amount largest") << Kind::Amount << "999999999999.999" << "";
        QTest::newRow("amount smallest step") << Kind::Amount << "0.001" << "";
        QTest::newRow("amount trailing zeros") << Kind::Amount << "12.5000" << "";
        QTest::newRow("amount below zero") << Kind::Amount << "-220" << below;
        QTest::newRow("amount a little below zero") << Kind::Amount << "-0.001" << below;
        QTest::newRow("amount 13 whole digits") << Kind::Amount << "1000000000000" << tooLong;
        QTest::newRow("amount 4 decimals") << Kind::Amount << "0.0005" << tooLong;
        QTest::newRow("amount 17 digits") << Kind::Amount << "12345678901234.567" << tooLong;
        // Below zero is named before the length.
        QTest::newRow("amount below zero and too long") << Kind::Amount << "-12345678901234.567" << below;

        QTest::newRow("derived below zero") << Kind::Derived << "-999999999999.999" << "";
        QTest::newRow("derived too long") << Kind::Derived << "-1000000000000" << tooLong;
        QTest::newRow("derived 4 decimals") << Kind::Derived << "1.2345" << tooLong;
    }
    void oneBox()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const auto refusal = figures::checkFigure(
            {QStringLiteral("WEIGHT"), QStringLiteral("txtWeight"), *Decimal::parse(value), kind});
        if (message.isEmpty()) {
            QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
            return;
        }
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->field, QStringLiteral("txtWeight"));
    }

    void wholeBox_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("largest") << "2147483647" << "";
        QTest::newRow("written with a point") << "25.000" << "";
        QTest::newRow("half a bag") << "2.5"
                                    << "QUANTITY must be a whole number, please enter it without a fraction.";
        QTest::newRow("below zero") << "-5" << "QUANTITY can not be below zero, please enter a correct figure.";
        QTest::newRow("a fraction below zero")
            << "-0.5" << "QUANTITY can not be below zero, please enter a correct figure.";
        QTest::newRow("one beyond the column")
            << "2147483648" << "QUANTITY can not be more than 2147483647, please enter a correct figure.";
        QTest::newRow("three thousand million")
            << "3000000000" << "QUANTITY can not be more than 2147483647, please enter a correct figure.";
        QTest::newRow("beyond 64 bits")
            << "100000000000000000000" << "QUANTITY can not be more than 2147483647, please enter a correct figure.";
    }
    void wholeBox()
    {
        QFETCH(QString, value);
        QFETCH(QString, message);
        const auto refusal = figures::checkFigure(
            {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), *Decimal::parse(value), Kind::Whole});
        QCOMPARE(refusal ? refusal->message : QString(), message);
        if (refusal)
            QCOMPARE(refusal->field, QStringLiteral("txtQuantity"));
    }

    // The first box that fails, in the order given, is the one named.
    void firstFailingBoxIsNamed()
    {
        const auto refusal = figures::checkFigures({
            {QStringLiteral("RATE"), QStringLiteral("txtRate"), Decimal(2500)},
            {QStringLiteral("KARAYA KANTA"), QStringLiteral("txtKarayaKanta"), Decimal(-500)},
            {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), *Decimal::parse(u"2.5"), Kind::Whole},
        });
        QVERIFY(refusal);
        QCOMPARE(refusal->message, QStringLiteral("KARAYA KANTA can not be below zero, please enter a correct figure."));
        QCOMPARE(refusal->field, QStringLiteral("txtKarayaKanta"));
        QVERIFY(!figures::checkFigures({}));
    }
};

QTEST_GUILESS_MAIN(TestFigures)
#include "tst_figures.moc"
