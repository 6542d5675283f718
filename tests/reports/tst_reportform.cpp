// The frame every report form shares: the default dates, the print button's
// date check (on focus and again on the click, one message), the print
// sequence with the period row written in the transaction that reads the
// report, CANCEL that hides or unloads, and a database error that leaves the
// form usable.

#include "ReportFormFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/frmViewReport.h"
#include "reports/ReportForm.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace corvans;
using corvans::test::ReportFormFixture;

namespace {

// A form of the frame printing a report whose period is written.
class PeriodForm : public reports::ReportForm {
    Q_OBJECT
public:
    static inline bool defaultDates = true;
    static inline bool cancelHides = false;

    PeriodForm() : ReportForm(setup()) {}

    QPointer<report::frmViewReport> lastViewer;
    int prints = 0;

protected:
    void print() override
    {
        ++prints;
        lastViewer = show(periodJob(QStringLiteral("crTrialBalanceUptoDate"),
                                    QStringLiteral("TrialBalanceUptoDate"), true),
                          QStringLiteral("PERIOD REPORT"));
    }

private:
    static Setup setup()
    {
        Setup s;
        s.formName = "frmPeriodForm";
        s.title = QStringLiteral("PERIOD");
        s.printName = "cmdPeriod";
        s.defaultDates = defaultDates;
        s.cancelHides = cancelHides;
        return s;
    }
};

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

class TestReportForm : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportFormFixture> f;

    PeriodForm* open()
    {
        f->window->setCommand(QStringLiteral("mnuAgingReport"), [this] {
            f->window->showChild(&f->window->childForm<PeriodForm>());
        });
        f->window->runCommand(QStringLiteral("mnuAgingReport"));
        return f->shownForm<PeriodForm>();
    }

    // The print button receives the focus and is clicked, as a mouse does.
    static void pressPrint(PeriodForm* form)
    {
        form->cmdPrint->setFocus();
        QApplication::processEvents();
        form->cmdPrint->click();
    }

private slots:
    void init()
    {
        PeriodForm::defaultDates = true;
        PeriodForm::cancelHides = false;
        f = std::make_unique<ReportFormFixture>();
        QVERIFY(f->showWindow());
    }
    void cleanup() { f.reset(); }

    // Date from: the day after the closing date, or empty without one; date
    // to: the computer's date; a form without defaults opens empty.
    void defaultDates_data()
    {
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<QDate>("closing");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("no closing date") << true << QDate() << "__/__/____" << today();
        QTest::newRow("closing date") << true << QDate(2025, 6, 30) << "01/07/2025" << today();
        QTest::newRow("year end") << true << QDate(2024, 12, 31) << "01/01/2025" << today();
        QTest::newRow("no defaults") << false << QDate(2025, 6, 30) << "__/__/____" << "__/__/____";
    }
    void defaultDates()
    {
        QFETCH(bool, defaults);
        QFETCH(QDate, closing);
        QFETCH(QString, from);
        QFETCH(QString, to);
        PeriodForm::defaultDates = defaults;
        if (closing.isValid())
            f->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {closing});
        PeriodForm* form = open();
        QVERIFY(form);
        QCOMPARE(form->dates.from->maskedText(), from);
        QCOMPARE(form->dates.to->maskedText(), to);
        QCOMPARE(form->panel.caption->text(), QStringLiteral("PERIOD"));
        QCOMPARE(form->cmdPrint->objectName(), QStringLiteral("cmdPeriod"));
        QCOMPARE(form->cmdPrint->text(), QStringLiteral("SEARCH"));
        QVERIFY(f->shown.texts().isEmpty());
    }

    // A refused date: one message when the button gets the focus, none more
    // on the click, the focus back in the box, nothing printed or written.
    void printChecksTheDates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString missing = QStringLiteral("Date is missing, please enter proper date");
        const QString wrong = QStringLiteral("Wrong date, please enter correct date");
        QTest::newRow("empty from") << "" << "30/06/2025" << missing << "mskDateFrom";
        QTest::newRow("part typed from") << "12/0" << "30/06/2025" << missing << "mskDateFrom";
        QTest::newRow("impossible from") << "31/02/2025" << "" << wrong << "mskDateFrom";
        QTest::newRow("empty to") << "01/07/2024" << "" << missing << "mskDateTo";
        QTest::newRow("impossible to") << "01/07/2024" << "00/13/2025" << wrong << "mskDateTo";
    }
    void printChecksTheDates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        PeriodForm* form = open();
        QVERIFY(form);
        const QString before = f->periodRow();
        ReportStartDate = QDate(2000, 1, 1);
        form->dates.from->setMaskedText(from);
        form->dates.to->setMaskedText(to);
        pressPrint(form);
        QCOMPARE(f->shown.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(form->prints, 0);
        QCOMPARE(f->periodRow(), before);
        QCOMPARE(ReportStartDate, QDate(2000, 1, 1));
        // A second click, the box unchanged: the click checks again and says so.
        form->cmdPrint->click();
        QCOMPARE(f->shown.texts().size(), 2);
        QCOMPARE(form->prints, 0);
    }

    // A valid period prints: the period row and ReportStartDate/EndDate
    // carry the dates, the viewer its caption, the button is on again and
    // the focus back in date from. A second print opens a second viewer and
    // overwrites the period; a date from after date to prints as typed.
    void printWritesThePeriod()
    {
        PeriodForm* form = open();
        QVERIFY(form);
        form->dates.from->setMaskedText(QStringLiteral("01/07/2024"));
        form->dates.to->setMaskedText(QStringLiteral("30/06/2025"));
        pressPrint(form);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        QPointer<report::frmViewReport> first = form->lastViewer;
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("PERIOD REPORT"));
        QVERIFY(first->report()->page(0).allText().contains(QStringLiteral("GOOD PULSES")));
        QCOMPARE(f->periodRow(), QStringLiteral("2024-07-01 2025-06-30"));
        QCOMPARE(ReportStartDate, QDate(2024, 7, 1));
        QCOMPARE(ReportEndDate, QDate(2025, 6, 30));
        QVERIFY(form->cmdPrint->xpEnabled());
        QTRY_COMPARE(form->focusWidget(), form->dates.from);

        form->dates.from->setMaskedText(QStringLiteral("05/08/2025"));
        form->dates.to->setMaskedText(QStringLiteral("04/08/2025"));
        pressPrint(form);
        QVERIFY(f->shown.texts().isEmpty());
        QVERIFY(form->lastViewer && form->lastViewer != first);
        QVERIFY(first);  // the first window stays open
        QCOMPARE(f->periodRow(), QStringLiteral("2025-08-05 2025-08-04"));
        first->close();
        form->lastViewer->close();
    }

    // A year database that lost its period row gets it back at the print.
    void missingPeriodRowIsWritten()
    {
        f->db().exec(QStringLiteral("DELETE FROM tblCVClientInfo"));
        PeriodForm* form = open();
        form->dates.from->setMaskedText(QStringLiteral("01/01/2025"));
        form->dates.to->setMaskedText(QStringLiteral("31/01/2025"));
        pressPrint(form);
        QVERIFY(form->lastViewer);
        QCOMPARE(f->periodRow(), QStringLiteral("2025-01-01 2025-01-31"));
        form->lastViewer->close();
    }

    // A report that cannot be read shows the engine's message; the period
    // written in its transaction goes back, the button is on again.
    void failedPrintLeavesThePeriod()
    {
        const QString before = f->periodRow();
        f->db().execUnprepared(QStringLiteral("DROP VIEW TrialBalanceUptoDate"));
        PeriodForm* form = open();
        form->dates.from->setMaskedText(QStringLiteral("01/01/2025"));
        form->dates.to->setMaskedText(QStringLiteral("31/01/2025"));
        pressPrint(form);
        QCOMPARE(form->prints, 1);
        QVERIFY(!form->lastViewer);
        QCOMPARE(f->shown.texts().size(), 1);
        QCOMPARE(f->periodRow(), before);
        QVERIFY(form->cmdPrint->xpEnabled());
    }

    // CANCEL unloads the form (the next opening has fresh defaults) or, on
    // a form that keeps its dates, only hides it.
    void cancelUnloadsOrHides_data()
    {
        QTest::addColumn<bool>("hides");
        QTest::newRow("unloads") << false;
        QTest::newRow("hides") << true;
    }
    void cancelUnloadsOrHides()
    {
        QFETCH(bool, hides);
        PeriodForm::cancelHides = hides;
        PeriodForm* form = open();
        QPointer<PeriodForm> first = form;
        form->dates.from->setMaskedText(QStringLiteral("03/03/2025"));
        form->cmdCancel->click();
        QTRY_VERIFY(!f->shownForm<PeriodForm>());
        QTRY_COMPARE(bool(first), hides);
        form = open();
        QVERIFY(form);
        QCOMPARE(form == first, hides);
        QCOMPARE(form->dates.from->maskedText(), hides ? QStringLiteral("03/03/2025") : QStringLiteral("__/__/____"));
    }
};

QTEST_MAIN(TestReportForm)
#include "tst_reportform.moc"
