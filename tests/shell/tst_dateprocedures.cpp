// Date entry and the closing-date check as a form sees them: the flag, the
// one message and where the focus goes.

#include "ShellFixture.h"
#include "platform/forms/MaskEdit.h"
#include "shell/DateProcedures.h"
#include "support/RecordingMessages.h"

#include <QTest>

using namespace corvans;
using namespace corvans::test;

namespace {

// These texts are compared whole against what RecordingMessages captured, so a change of wording
// in the date procedures must be made here as well.
const QString kMissing = QStringLiteral("Date is missing, please enter proper date");
const QString kWrong = QStringLiteral("Wrong date, please enter correct date");
const QString kYearMissing = QStringLiteral("Year is missing, please enter proper year");
const QString kClosed = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
const QString kNoClosingDate = QStringLiteral("Closing date is missing, please specify closing date");

// Adds one row to tblClosingDate; the tests call it right after opening the database and before
// filling the box, so the procedure under test reads this date.
void setClosingDate(db::Database& db, const QDate& date)
{
    db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
}

}  // namespace

class TestDateProcedures : public QObject {
    Q_OBJECT
private slots:
    // An empty message means the date is accepted.
    void validateDate_data()
    {
        // Each row pairs the text as it stands in a dd/mm/yyyy mask with the message expected.
        // Underscores are unfilled mask positions, and an empty expected message means the call
        // returns true.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << "15/08/2024" << QString();
        QTest::newRow("leap day 2024") << "29/02/2024" << QString();
        // 2000 is divisible by 400, so unlike 1900 and 2100 it keeps its 29 February.
        QTest::newRow("leap day 2000") << "29/02/2000" << QString();
        QTest::newRow("no 29 Feb 2023") << "29/02/2023" << kWrong;
        // 1900 is divisible by 4 but has no 29 February.
        QTest::newRow("no 29 Feb 1900") << "29/02/1900" << kWrong;
        QTest::newRow("no 29 Feb 2100") << "29/02/2100" << kWrong;
        QTest::newRow("31 April") << "31/04/2024" << kWrong;
        QTest::newRow("day 0") << "00/05/2024" << kWrong;
        QTest::newRow("month 13") << "15/13/2024" << kWrong;
        QTest::newRow("month 0") << "15/00/2024" << kWrong;
        // 1800 is the lowest year accepted: 01/01/1799 gets the wrong-date message and 01/01/1800
        // passes. The top end, 31/12/9999, also passes.
        QTest::newRow("before 1800") << "01/01/1799" << kWrong;
        QTest::newRow("first year") << "01/01/1800" << QString();
        QTest::newRow("last day") << "31/12/9999" << QString();
        // Any unfilled position gives the missing-date message rather than the wrong-date one,
        // even when only the last two digits of the year are blank.
        QTest::newRow("empty") << "__/__/____" << kMissing;
        QTest::newRow("day not typed") << "__/05/2024" << kMissing;
        QTest::newRow("year half typed") << "15/05/20__" << kMissing;
    }

    void validateDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RecordingMessages shown;
        FocusWindow w;
        // The box is added to a FocusWindow so the focus can be checked afterwards; w.elsewhere is
        // where the focus sits when a procedure leaves it alone.
        auto* mskDate = w.add(new forms::MaskEdit(QStringLiteral("##/##/####")));
        QVERIFY(w.show());
        mskDate->setMaskedText(typed);
        // Checks that the mask kept the typed text unchanged; otherwise the later checks would be
        // testing a different date.
        QCOMPARE(mskDate->maskedText(), typed);

        // The result is true exactly when no message is expected. On a rejected date the focus is
        // moved back into the box and one message is shown.
        QCOMPARE(ValidateDate(mskDate), message.isEmpty());

        QCOMPARE(shown.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.focused(), message.isEmpty() ? w.elsewhere : mskDate);
        // A rejected date is reported as a critical message, not as a plain information box.
        if (!message.isEmpty())
            QCOMPARE(shown.shown().first().kind, ShownMessage::Critical);
    }

    void validateYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << "2024" << QString();
        QTest::newRow("first year") << "1800" << QString();
        // The year check follows the date check: 1799 is below the floor, and a partly typed year
        // counts as missing.
        QTest::newRow("before 1800") << "1799" << kWrong;
        QTest::newRow("last two empty") << "20__" << kYearMissing;
        QTest::newRow("empty") << "____" << kYearMissing;
    }

    void validateYear()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RecordingMessages shown;
        FocusWindow w;
        auto* mskDate = w.add(new forms::MaskEdit(QStringLiteral("####")));
        QVERIFY(w.show());
        mskDate->setMaskedText(typed);

        QCOMPARE(ValidateYear(mskDate), message.isEmpty());

        QCOMPARE(shown.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.focused(), message.isEmpty() ? w.elsewhere : mskDate);
    }

    void showDateInMaskPadsDayAndMonth()
    {
        forms::MaskEdit box(QStringLiteral("##/##/####"));
        // 5 March 2024 is shown as 05/03/2024: day first, then month, each padded to two digits.
        ShowDateInMask(QDate(2024, 3, 5), &box);
        QCOMPARE(box.maskedText(), QStringLiteral("05/03/2024"));
    }

    // Closing date 31/12/2023.
    void checkClosingDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // With the closing date 31/12/2023, the closing day itself is refused, so only dates
        // strictly after it pass.
        QTest::newRow("the closing day") << "31/12/2023" << kClosed;
        QTest::newRow("long before") << "01/07/2023" << kClosed;
        QTest::newRow("the day after") << "01/01/2024" << QString();
        // Read as day first: 12/01 is 12 January, after the closing date.
        QTest::newRow("day first") << "12/01/2024" << QString();
        // A caller that did not validate first still gets a message.
        QTest::newRow("not a date") << "29/02/1900" << kWrong;
    }

    void checkClosingDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ConnectedDatabase database;
        setClosingDate(database.db(), QDate(2023, 12, 31));
        RecordingMessages shown;
        FocusWindow w;
        auto* mskDate = w.add(new forms::MaskEdit(QStringLiteral("##/##/####")));
        QVERIFY(w.show());
        mskDate->setMaskedText(typed);

        // Same contract as ValidateDate: true with no message, or false with one message and the
        // focus back in the box.
        QCOMPARE(CheckClosingDate(mskDate), message.isEmpty());

        QCOMPARE(shown.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.focused(), message.isEmpty() ? w.elsewhere : mskDate);
    }

    // Without a closing date no date can be entered, and the box is not to
    // blame, so the focus stays where it was.
    void checkClosingDateWithoutClosingDate()
    {
        ConnectedDatabase database;
        RecordingMessages shown;
        FocusWindow w;
        auto* mskDate = w.add(new forms::MaskEdit(QStringLiteral("##/##/####")));
        QVERIFY(w.show());
        mskDate->setMaskedText(QStringLiteral("01/01/2024"));

        // A valid date still fails here, because no row was added to tblClosingDate.
        QVERIFY(!CheckClosingDate(mskDate));

        QCOMPARE(shown.texts(), QStringList{kNoClosingDate});
        QCOMPARE(w.focused(), w.elsewhere);
    }

    void showFirstOpenDate_data()
    {
        QTest::addColumn<QDate>("closing");
        QTest::addColumn<QString>("shown");
        // The box shows the day after the closing date. From 28/02/2024 that is 29/02/2024,
        // because 2024 is a leap year.
        QTest::newRow("year end") << QDate(2023, 12, 31) << "01/01/2024";
        QTest::newRow("into a leap day") << QDate(2024, 2, 28) << "29/02/2024";
        // With no closing date the box keeps 12/05/2024, the value it held before the call.
        QTest::newRow("no closing date") << QDate() << "12/05/2024";
    }

    void showFirstOpenDate()
    {
        QFETCH(QDate, closing);
        QFETCH(QString, shown);
        ConnectedDatabase database;
        if (closing.isValid())
            setClosingDate(database.db(), closing);
        forms::MaskEdit mskDateFrom(QStringLiteral("##/##/####"));
        mskDateFrom.setMaskedText(QStringLiteral("12/05/2024"));
        ShowFirstOpenDate(&mskDateFrom);
        QCOMPARE(mskDateFrom.maskedText(), shown);
    }
};

QTEST_MAIN(TestDateProcedures)
#include "tst_dateprocedures.moc"
