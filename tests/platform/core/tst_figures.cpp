// The figures a document box may hold: the limits of an amount (not below
// zero, 15 significant digits), of a per-unit value that is not kept (not
// below zero), of a whole-number box (no fraction, 0 to 2147483647) and of
// a derived amount (any sign, the amount's digits), what a box's text and
// a pasted text read as, and the messages that name the box.

#include "platform/core/Figures.h"

#include <QMap>
#include <QTest>

using namespace corvans;
using figures::Kind;

// Registers Kind with Qt's meta-type system so that QTest::addColumn<Kind> and QFETCH can carry it
// in a data row.
Q_DECLARE_METATYPE(figures::Kind)

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a kind, the text parsed into a Decimal, and the exact refusal expected; the
    // messages say WEIGHT because oneBox passes that caption.
    void oneBox_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");  // empty: taken

        const QString below = QStringLiteral("WEIGHT can not be below zero, please enter a correct figure.");
        const QString tooLong =
            QStringLiteral("WEIGHT is too long, the program keeps at most 15 significant digits.");
        QTest::newRow("amount zero") << Kind::Amount << "0" << "";
        // Digits count across both sides of the point: 999999999999999 has 15, and
        // 999999999999.999 has 12 + 3 = 15, so both are taken; the 16-digit rows below are
        // refused.
        QTest::newRow("amount 15 whole digits") << Kind::Amount << "999999999999999" << "";
        QTest::newRow("amount 15 digits across the point") << Kind::Amount << "999999999999.999" << "";
        QTest::newRow("amount four decimals") << Kind::Amount << "1000.1234" << "";
        // Zeros after the point count towards the limit: 0.000000000000001 uses all 15 places and
        // is taken, while 0.0000000000000001 has a single nonzero digit and is still refused.
        QTest::newRow("amount 15 decimals") << Kind::Amount << "0.000000000000001" << "";
        QTest::newRow("amount trailing zeros") << Kind::Amount << "12.5000" << "";
        QTest::newRow("amount below zero") << Kind::Amount << "-220" << below;
        // Any value under zero, however small, is refused.
        QTest::newRow("amount a little below zero") << Kind::Amount << "-0.0001" << below;
        QTest::newRow("amount 16 whole digits") << Kind::Amount << "1000000000000000" << tooLong;
        QTest::newRow("amount 16 digits across the point") << Kind::Amount << "1234567890123.456" << tooLong;
        QTest::newRow("amount 16 decimals") << Kind::Amount << "0.0000000000000001" << tooLong;
        // Below zero is named before the length.
        QTest::newRow("amount below zero and too long") << Kind::Amount << "-12345678901234.567" << below;

        // Not kept: its total carries the limit.
        QTest::newRow("per unit four decimals") << Kind::PerUnit << "0.1234" << "";
        // A per-unit value is checked only for its sign, so 17 + 3 = 20 digits are taken.
        QTest::newRow("per unit 20 digits") << Kind::PerUnit << "12345678901234567.891" << "";
        QTest::newRow("per unit below zero") << Kind::PerUnit << "-0.5" << below;

        // A derived amount may be negative, and its minus sign is not a digit: 15 nines are taken,
        // while the 16 digits of the next row are refused.
        QTest::newRow("derived below zero") << Kind::Derived << "-999999999999999" << "";
        QTest::newRow("derived too long") << Kind::Derived << "-1000000000000000" << tooLong;
        // 12 + 4 = 16 digits across the point, too long for a derived amount just as for an
        // amount.
        QTest::newRow("derived 16 digits across the point") << Kind::Derived << "123456789012.3456" << tooLong;
    }
    // Checks one box with caption WEIGHT and field txtWeight, then expects either no refusal or a
    // refusal whose message and field both match.
    void oneBox()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const auto refusal = figures::checkFigure(
            {QStringLiteral("WEIGHT"), QStringLiteral("txtWeight"), *Decimal::parse(value), kind});
        if (message.isEmpty()) {
            // When a value that should be taken is refused, QVERIFY2 prints the refusal's message.
            QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
            return;
        }
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        // The refusal must carry the field name unchanged so the caller can point at the box to
        // correct.
        QCOMPARE(refusal->field, QStringLiteral("txtWeight"));
    }

    // A whole box takes a point followed by zeros (25.000), refuses any nonzero fraction, and tops
    // out at 2147483647, the largest 32-bit signed integer.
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
        // For -0.5 both the sign and the fraction are wrong, and below zero is the message given,
        // so the sign is checked before the fraction.
        QTest::newRow("a fraction below zero")
            << "-0.5" << "QUANTITY can not be below zero, please enter a correct figure.";
        QTest::newRow("one beyond the column")
            << "2147483648" << "QUANTITY can not be more than 2147483647, please enter a correct figure.";
        QTest::newRow("three thousand million")
            << "3000000000" << "QUANTITY can not be more than 2147483647, please enter a correct figure.";
        // Twenty digits, more than a 64-bit integer holds, still get the 2147483647 message.
        QTest::newRow("beyond 64 bits")
            << "100000000000000000000" << "QUANTITY can not be more than 2147483647, please enter a correct figure.";
    }
    void wholeBox()
    {
        QFETCH(QString, value);
        QFETCH(QString, message);
        const auto refusal = figures::checkFigure(
            {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), *Decimal::parse(value), Kind::Whole});
        // Comparing with an empty QString when there is no refusal lets one QCOMPARE cover both
        // outcomes.
        QCOMPARE(refusal ? refusal->message : QString(), message);
        if (refusal)
            QCOMPARE(refusal->field, QStringLiteral("txtQuantity"));
    }

    // What a box's text reads as: a figure is digits with at most one point
    // (a leading minus as the program shows a derived amount); everything
    // else, blanks included, is no figure, never 0; digits beyond the exact
    // decimal type are a figure too long.
    void readingABoxText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("holds");  // nothing, figure, not, long
        QTest::addColumn<QString>("value");
        // Only the truly empty text reads as nothing; three blanks read as not a figure.
        QTest::newRow("empty") << "" << "nothing" << "0";
        QTest::newRow("whole") << "1104" << "figure" << "1104";
        QTest::newRow("fraction") << "1104.5" << "figure" << "1104.5";
        // A trailing or leading point is accepted, and the value prints in its shortest form: 12.
        // reads 12 and .5 reads 0.5.
        QTest::newRow("trailing point") << "12." << "figure" << "12";
        QTest::newRow("leading point") << ".5" << "figure" << "0.5";
        // Leading zeros and trailing fractional zeros drop out of the printed value: 0012.50 reads
        // 12.5.
        QTest::newRow("leading zeros") << "0012.50" << "figure" << "12.5";
        QTest::newRow("derived below zero") << "-12.5" << "figure" << "-12.5";
        QTest::newRow("15 digits") << "999999999999999" << "figure" << "999999999999999";
        QTest::newRow("lone point") << "." << "not" << "0";
        QTest::newRow("lone minus") << "-" << "not" << "0";
        QTest::newRow("two points") << "1.2.3" << "not" << "0";
        QTest::newRow("exponent") << "2.5e3" << "not" << "0";
        QTest::newRow("plus sign") << "+5" << "not" << "0";
        QTest::newRow("thousands separator") << "1,104.5" << "not" << "0";
        QTest::newRow("letters") << "22b" << "not" << "0";
        QTest::newRow("currency") << "Rs250" << "not" << "0";
        QTest::newRow("inner blank") << "1 104" << "not" << "0";
        // A box's text is not trimmed, unlike a pasted text, so surrounding blanks make it not a
        // figure.
        QTest::newRow("blanks around") << " 7 " << "not" << "0";
        QTest::newRow("blanks only") << "   " << "not" << "0";
        // Only ASCII digits count: the Urdu and Arabic-Indic digit forms read as not a figure.
        QTest::newRow("Urdu digits") << QStringLiteral("۲۲") << "not" << "0";
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٢٢") << "not" << "0";
        // Forty-five nines are more than the exact decimal type holds, so the text reads as too
        // long, not as not a figure, and its value is 0.
        QTest::newRow("45 digits") << QString(45, u'9') << "long" << "0";
        QTest::newRow("45 digits after the point") << "0." + QString(45, u'9') << "long" << "0";
    }
    void readingABoxText()
    {
        QFETCH(QString, text);
        using Holds = figures::FigureReading::Holds;
        const figures::FigureReading reading = figures::readFigure(text);
        // Maps each Holds value to the column's short word so that a failing row prints a readable
        // name.
        const QMap<Holds, QString> names = {
            {Holds::Nothing, "nothing"}, {Holds::Figure, "figure"}, {Holds::NotAFigure, "not"}, {Holds::TooLong, "long"}};
        QTEST(names.value(reading.holds), "holds");
        QTEST(reading.value.toString(), "value");
        // In every row, isFigure must agree with holds being Figure.
        QCOMPARE(reading.isFigure(), reading.holds == Holds::Figure);
    }

    void noFigureNamesTheBox()
    {
        const Refusal named = figures::notAFigure(QStringLiteral("WEIGHT"), QStringLiteral("txtWeight"));
        QCOMPARE(named.message, QStringLiteral("WEIGHT is not a proper figure, please enter a number."));
        QCOMPARE(named.field, QStringLiteral("txtWeight"));
        // With an empty caption and field, each message falls back to a wording that names no box.
        QCOMPARE(figures::notAFigure({}, {}).message,
                 QStringLiteral("A box does not hold a proper figure, please enter a number."));
        const Refusal pasted = figures::pastedNotAFigure(QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"));
        QCOMPARE(pasted.message, QStringLiteral("The pasted text is not a figure QUANTITY takes, please enter a number."));
        QCOMPARE(pasted.field, QStringLiteral("txtQuantity"));
        QCOMPARE(figures::pastedNotAFigure({}, {}).message,
                 QStringLiteral("The pasted text is not a figure this box takes, please enter a number."));
    }

    // A pasted text read as one figure: what is no part of it goes, and
    // anything doubtful leaves no figure ("" in the column).
    void readingAPastedText_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("figure");
        QTest::newRow("digits") << "1104" << "1104";
        // Blanks, tabs and line ends are trimmed from both ends of a pasted text.
        QTest::newRow("blanks, a tab and a line end around") << " \t1104.5\r\n" << "1104.5";
        QTest::newRow("a thousands separator") << "1,104.5" << "1104.5";
        QTest::newRow("two separators") << "1,234,567" << "1234567";
        // A leading Rs or PKR, in any case, with or without a point and with or without blanks
        // after it, is dropped. The figure keeps its written form apart from the separators, so
        // 15,000.50 stays 15000.50.
        QTest::newRow("Rs and a blank") << "Rs 15,000.50" << "15000.50";
        QTest::newRow("Rs.") << "Rs.250" << "250";
        QTest::newRow("Rs. and blanks") << "Rs.  1,500" << "1500";
        QTest::newRow("PKR") << "PKR 7,500" << "7500";
        QTest::newRow("the marks in small letters") << "pkr12" << "12";
        QTest::newRow("Rs. before a fraction only") << "RS.5" << "5";
        QTest::newRow("PKR.") << "PKR.500" << "500";
        QTest::newRow("pkr. and a blank") << "pkr. 500" << "500";
        QTest::newRow("Rs. and a blank") << "Rs. 500" << "500";
        QTest::newRow("PKR. and a fraction") << "PKR.1,500.25" << "1500.25";
        // After PKR and a blank, the point belongs to the figure, so .5 is kept.
        QTest::newRow("a blank, then the figure's point") << "PKR .5" << ".5";
        // PKR. on its own leaves no digits, so there is no figure.
        QTest::newRow("PKR. alone") << "PKR." << "";
        QTest::newRow("a leading point") << ".75" << ".75";
        QTest::newRow("a trailing point") << "12." << "12.";
        // A minus is kept in the returned text, even after a mark as in Rs -1,000; whether it is
        // allowed is left to the box's own check.
        QTest::newRow("a minus, kept for the box") << "-5" << "-5";
        QTest::newRow("a minus after the mark") << "Rs -1,000" << "-1000";
        // Separators must split the whole part into groups of three after the first: 1,2,3,
        // 1104,500 and 1,10 are refused, as are a leading separator and one in the fraction.
        QTest::newRow("separators out of place") << "1,2,3" << "";
        QTest::newRow("a group of four") << "1104,500" << "";
        QTest::newRow("a group of two") << "1,10" << "";
        QTest::newRow("a leading separator") << ",104" << "";
        QTest::newRow("a separator in the fraction") << "1.104,5" << "";
        // A comma used as a decimal point reads as a misplaced separator and leaves no figure.
        QTest::newRow("a decimal comma") << "1104,5" << "";
        QTest::newRow("an exponent") << "2.5e3" << "";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("a tab within") << "11\t04" << "";
        QTest::newRow("a blank within") << "1 104" << "";
        QTest::newRow("a plus") << "+5" << "";
        // Anything after the figure, a unit or a mark, leaves no figure; only a leading mark is
        // dropped.
        QTest::newRow("a unit after") << "520kg" << "";
        QTest::newRow("a mark after") << "210 Rs" << "";
        QTest::newRow("the mark alone") << "Rs." << "";
        QTest::newRow("a lone point") << "." << "";
        QTest::newRow("a mark within") << "1Rs5" << "";
        QTest::newRow("Urdu digits") << QStringLiteral("۲۲") << "";
        QTest::newRow("beyond the decimal type") << QString(45, u'9') << "";
    }
    void readingAPastedText()
    {
        QFETCH(QString, pasted);
        // pastedFigure returns an optional text, and value_or turns no figure into the empty
        // string the column uses.
        QTEST(figures::pastedFigure(pasted).value_or(QString()), "figure");
    }

    // The first box that fails, in the order given, is the one named.
    void firstFailingBoxIsNamed()
    {
        // RATE gives no Kind, so it is checked under the description's default kind, which takes
        // 2500. KARAYA KANTA at -500 is the first refused, so QUANTITY's fraction is never named.
        const auto refusal = figures::checkFigures({
            {QStringLiteral("RATE"), QStringLiteral("txtRate"), Decimal(2500)},
            {QStringLiteral("KARAYA KANTA"), QStringLiteral("txtKarayaKanta"), Decimal(-500)},
            {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), *Decimal::parse(u"2.5"), Kind::Whole},
        });
        QVERIFY(refusal);
        QCOMPARE(refusal->message, QStringLiteral("KARAYA KANTA can not be below zero, please enter a correct figure."));
        QCOMPARE(refusal->field, QStringLiteral("txtKarayaKanta"));
        // An empty list gives no refusal.
        QVERIFY(!figures::checkFigures({}));
    }
};

// QTEST_GUILESS_MAIN starts a core application, with no GUI, before running the slots.
QTEST_GUILESS_MAIN(TestFigures)
#include "tst_figures.moc"
