#pragma once
// The frame every report-parameter form shares, and the parts it is made
// of for the forms that lay out more than one frame:
//
// - BoxChecks: the boxes a button checks on its focus and on its click,
//   each refusal told once;
// - PeriodBoxes: the "DATE FROM:" / "DATE TO:" pair with its defaults (the
//   first open date, the computer's date) and its check (date from first,
//   date to only once date from passed);
// - guardButton: a button that checks when it receives the focus and checks
//   again on its click before it acts; the user sees one message, not two;
// - printReport: the print sequence around the report engine: the button
//   off, the hourglass, a new viewer window with the caption (the period,
//   when the job has one, written and read back in one transaction), the
//   pointer back, the button on, the focus to the form's first field;
// - ReportForm: a form of one frame: title band with the minimise and close
//   images, the dates, a body for the form's own fields, the print button
//   and CANCEL centred in the button band.

#include "platform/forms/FormTypes.h"
#include "platform/report/ReportJob.h"
#include "reports/FormParts.h"
#include "reports/MainWindowReports.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace corvans::report {
class frmViewReport;
}

namespace corvans::reports {

// What the reports need of the run: DbConnection, the business details,
// ReportZoom, CurrentUserName and TodayDate as they are now.
ReportContext currentReportContext();
// The business details and the maker's lines of the report headers.
HeaderTexts currentHeaderTexts();

// The period of the report being printed into the one row of
// tblCVClientInfo (SDate, EDate). A year database that lost the row gets it
// back, so that the period views never read an empty period.
void writeReportPeriod(db::Database& db, const QDate& from, const QDate& to);
// The same as a job's period write, with the read-back of the row: the
// report's rows are read from that period only, so that another user's
// print cannot change it in between.
report::PeriodWrite periodWrite(const QDate& from, const QDate& to);

// Boxes a button checks when it receives the focus and again on its click
// (guardButton). The focus check tells the first refusal; the click passes
// without a word when every box holds a valid text, and does not tell again
// a refusal the user has just seen for the same box and text.
class BoxChecks {
public:
    // `tell` checks a box and says why it refuses (ValidateDate,
    // ValidateYear); `valid` is the same check of a text, without a word.
    BoxChecks() = default;
    BoxChecks(QList<forms::MaskEdit*> boxes, std::function<bool(forms::MaskEdit*)> tell,
              std::function<bool(const QString&)> valid);

    void checkOnFocus();
    bool acceptClick();

private:
    bool accept(forms::MaskEdit* box) const;

    QList<forms::MaskEdit*> m_boxes;
    std::function<bool(forms::MaskEdit*)> m_tell;
    std::function<bool(const QString&)> m_valid;
    const forms::MaskEdit* m_refusedBox = nullptr;
    QString m_refusedText;
};

// ValidateDate's checks of date boxes.
BoxChecks dateChecks(QList<forms::MaskEdit*> boxes);

// A "date from" / "date to" pair of masked boxes with their labels.
class PeriodBoxes {
public:
    // Boxes named fromName and toName, their labels at `left`, the boxes
    // beside them, one above the other from `top` (pixels in `parent`).
    PeriodBoxes(QWidget* parent, const char* fromName, const char* toName, int left, int top);

    forms::MaskEdit* from() const { return m_from; }
    forms::MaskEdit* to() const { return m_to; }
    forms::Period boxes() const { return {m_from, m_to}; }
    QLabel* fromLabel() const { return m_lblFrom; }
    QLabel* toLabel() const { return m_lblTo; }

    // Date from := the day after the closing date (left alone without one),
    // date to := the computer's date. Throws db::DbError.
    void showDefaults();
    // The check of the print button's got-focus: ValidateDate on date from,
    // then on date to only when date from passed.
    void checkOnFocus();
    // The same checks at the click; a box the got-focus check has just
    // refused with the same text is not refused a second time.
    bool acceptClick();
    // The boxes' dates (dd/mm/yyyy); invalid when a box holds no date.
    QDate fromDate() const;
    QDate toDate() const;
    void setEnabled(bool on);

private:
    forms::MaskEdit* m_from = nullptr;
    forms::MaskEdit* m_to = nullptr;
    QLabel* m_lblFrom = nullptr;
    QLabel* m_lblTo = nullptr;
    BoxChecks m_checks;
};

// A job of a period report: the design, the header with its source,
// DateFromText and DateToText as the boxes show them, ReportStartDate and
// ReportEndDate read from the boxes and, with writesPeriod, the period write.
report::ReportJob periodReportJob(const QString& designName, const QString& source, const PeriodBoxes& boxes,
                                  bool writesPeriod = true);

// A button that checks when it receives the focus and acts on its click:
// the click runs `acceptClick` first and acts only when it passes.
void guardButton(forms::XpButton* button, std::function<void()> checkOnFocus,
                 std::function<bool()> acceptClick, std::function<void()> action);

// The print sequence (see above). `button` may be null (a print that does
// not switch its button off); `focusAfter` gets the focus at the end.
// Returns the viewer, or null when the report could not be made (the user
// has been told why; a period written before the failure is rolled back).
report::frmViewReport* printReport(const report::ReportJob& job, const QString& caption,
                                   forms::XpButton* button, QWidget* focusAfter);

// A report form of one frame.
class ReportForm : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        const char* formName = "";    // frmCashBook
        QString title;                // lblTitle: "CASH BOOK"
        const char* printName = "";   // cmdCashBook
        QString printCaption = QStringLiteral("SEARCH");
        bool defaultDates = true;     // the cash book opens with both boxes empty
        bool centreButtons = true;    // the expense form keeps its buttons' places
        bool cancelHides = false;     // CANCEL hides (keeps the dates) or unloads
        QString minimisedCaption;     // empty: the title
        int bodyHeight = 0;           // pixels for the form's own fields under the dates
    };

    explicit ReportForm(const Setup& setup, QWidget* parent = nullptr);

    // frOuter, frTitle with lblTitle, frDates (the dates and the form's own
    // fields) and frButton.
    forms::Panel panel;
    forms::TitleImages titleImages;
    forms::Period dates;  // mskDateFrom, mskDateTo
    forms::XpButton* cmdPrint = nullptr;  // named as the form names it
    forms::XpButton* cmdCancel = nullptr;

protected:
    // Where the form's own fields go in frDates: under the dates.
    int bodyTop() const;
    PeriodBoxes& period() { return *m_period; }
    // Whether the print button checks the dates (a form whose option does
    // not use them says no).
    virtual bool checksDates() const { return true; }
    // The click, once the checks passed.
    virtual void print() = 0;
    // The field that gets the focus after a print.
    virtual QWidget* firstField() const;

    // periodReportJob with the form's dates.
    report::ReportJob periodJob(const QString& designName, const QString& source, bool writesPeriod = true);
    // The print sequence with the form's print button and first field.
    report::frmViewReport* show(const report::ReportJob& job, const QString& caption);

private:
    Setup m_setup;
    std::unique_ptr<PeriodBoxes> m_period;
};

}  // namespace corvans::reports
