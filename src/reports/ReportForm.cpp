/*
 * Builds the pieces the report-parameter forms share: the date pair and its checks, the guarded
 * print button, the print sequence, and the one-frame ReportForm. A ReportForm owns a PeriodBoxes,
 * and the PeriodBoxes owns a BoxChecks over its two date boxes. When the print button gets the
 * focus, checkOnFocus runs and remembers the box and text it refused. The click then runs
 * acceptClick, which stays silent for that same box and text, and only after that calls the
 * subclass's print(). A subclass's print() can build a job with periodJob, which also sets the
 * shared ReportStartDate and ReportEndDate, and pass it to show(), which runs printReport around
 * the report engine.
 */
#include "reports/ReportForm.h"

#include "platform/db/Database.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "platform/report/frmViewReport.h"
#include "reports/ReportDesigns.h"
#include "shell/DateProcedures.h"
#include "shell/Settings.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace corvans::reports {

namespace {

// The frames inside use kWidth - 16, leaving an 8-pixel margin on each side.
constexpr int kWidth = 440;       // the outer frame
// bodyTop returns this height, so a form's own fields start below the two date rows. Those rows
// sit at top 12 and 44, each 24 pixels high, so they end at 68.
constexpr int kDatesHeight = 76;  // the two date rows

}  // namespace

// Reads the business details at the time of the call, so each header picks up the details as they
// are when the report is printed.
HeaderTexts currentHeaderTexts()
{
    HeaderTexts header;
    header.business = {ClientName,     ClientAddress,  ClientPhone,      ClientEmail,
                       ClientSaleTaxNo, ClientNameUrdu, ClientAddressUrdu};
    header.companyLine = Settings::makerLine(1);
    header.contactLine = Settings::makerLine(2);
    return header;
}

ReportContext currentReportContext()
{
    // Takes a snapshot of the run's globals; a context made earlier keeps the user, date and
    // session it was made with.
    return ReportContext{connection(), currentHeaderTexts(), ReportZoom, CurrentUserName, TodayDate, CurrentSessionId};
}

void writeReportPeriod(db::Database& db, const QDate& from, const QDate& to)
{
    // The update and the possible insert share one transaction, and commit is reached only when
    // neither exec throws.
    db::Transaction tx(db);
    // exec returns the count of rows changed, and zero means the table is empty. In that case the
    // insert restores the row with an empty PartyName. If the table holds several rows, every one
    // of them gets the period.
    if (db.exec(QStringLiteral("UPDATE tblCVClientInfo SET SDate = ?, EDate = ?"), {from, to}) == 0)
        db.exec(QStringLiteral("INSERT INTO tblCVClientInfo (SDate, EDate, PartyName) VALUES (?, ?, '')"),
                {from, to});
    tx.commit();
}

report::PeriodWrite periodWrite(const QDate& from, const QDate& to)
{
    // The dates are captured by value, so the write uses the period of this job even if the boxes
    // change later. The SELECT is the read-back, and the third member stays default.
    return {[from, to](db::Database& db) { writeReportPeriod(db, from, to); },
            QStringLiteral("SELECT SDate, EDate FROM tblCVClientInfo ORDER BY SDate, EDate"),
            {}};
}

// --- BoxChecks -----------------------------------------------------------------

BoxChecks::BoxChecks(QList<forms::MaskEdit*> boxes, std::function<bool(forms::MaskEdit*)> tell,
                     std::function<bool(const QString&)> valid)
    : m_boxes(std::move(boxes))
    , m_tell(std::move(tell))
    , m_valid(std::move(valid))
{
}

void BoxChecks::checkOnFocus()
{
    // Clearing the remembered refusal first means a focus check that finds every box valid leaves
    // nothing for the click to pass over silently.
    m_refusedBox = nullptr;
    for (forms::MaskEdit* box : std::as_const(m_boxes)) {
        if (!m_tell(box)) {
            // The loop returns at the first refusal, so the user sees one message even when both
            // boxes are wrong.
            m_refusedBox = box;
            m_refusedText = box->maskedText();
            return;
        }
    }
}

bool BoxChecks::accept(forms::MaskEdit* box) const
{
    // The silent check comes first; only a box that fails it can show a message.
    if (m_valid(box->maskedText()))
        return true;
    // This is true only when the focus check refused this very box holding this same text. In that
    // case the click fails quietly instead of repeating the message.
    const bool alreadyTold = m_refusedBox == box && m_refusedText == box->maskedText();
    if (!alreadyTold)
        m_tell(box);
    return false;
}

bool BoxChecks::acceptClick()
{
    bool ok = true;
    for (forms::MaskEdit* box : std::as_const(m_boxes)) {
        if (!accept(box)) {
            ok = false;
            // The loop stops at the first failing box, so a click shows at most one message and
            // date to is not checked while date from fails.
            break;
        }
    }
    // While the button keeps the focus, its got-focus check does not run again. Clearing here
    // therefore makes a second click on the same bad text show the message again.
    m_refusedBox = nullptr;
    return ok;
}

BoxChecks dateChecks(QList<forms::MaskEdit*> boxes)
{
    // ValidateDate is the check that explains its refusal; the silent check accepts only
    // DateTextCheck::Valid.
    return BoxChecks(std::move(boxes), ValidateDate,
                     [](const QString& text) { return checkDateText(text) == DateTextCheck::Valid; });
}

// --- PeriodBoxes -------------------------------------------------------------

PeriodBoxes::PeriodBoxes(QWidget* parent, const char* fromName, const char* toName, int left, int top)
{
    // Labels sit at `left` and the boxes 118 pixels to their right, with the second row 32 pixels
    // below the first. The label names are fixed, while the box names come from the caller.
    m_lblFrom = makeNamed<QLabel>(parent, "lblDateFrom", {left, top, 110, 24}, QStringLiteral("DATE FROM:"));
    m_from = makeNamed<forms::MaskEdit>(parent, fromName, {left + 118, top, 110, 24}, QStringLiteral("##/##/####"));
    m_lblTo = makeNamed<QLabel>(parent, "lblDateTo", {left, top + 32, 110, 24}, QStringLiteral("DATE TO:"));
    m_to = makeNamed<forms::MaskEdit>(parent, toName, {left + 118, top + 32, 110, 24}, QStringLiteral("##/##/####"));
    for (forms::MaskEdit* box : {m_from, m_to}) {
        forms::attachHighlight(box);
        forms::attachEnterToTab(box);
    }
    // The list order, from then to, decides which box is checked and reported first.
    m_checks = dateChecks({m_from, m_to});
}

void PeriodBoxes::showDefaults()
{
    // This may throw db::DbError; ReportForm calls it inside runGuarded.
    ShowFirstOpenDate(m_from);
    ShowDateInMask(QDate::currentDate(), m_to);
}

void PeriodBoxes::checkOnFocus()
{
    m_checks.checkOnFocus();
}

bool PeriodBoxes::acceptClick()
{
    return m_checks.acceptClick();
}

QDate PeriodBoxes::fromDate() const
{
    return dateFromMaskText(m_from->maskedText());
}

QDate PeriodBoxes::toDate() const
{
    return dateFromMaskText(m_to->maskedText());
}

void PeriodBoxes::setEnabled(bool on)
{
    m_from->setEnabled(on);
    m_to->setEnabled(on);
}

// --- the parts -----------------------------------------------------------------

report::ReportJob periodReportJob(const QString& designName, const QString& source, const PeriodBoxes& boxes,
                                  bool writesPeriod)
{
    // As a side effect this sets the shared ReportStartDate and ReportEndDate, and the period
    // write below captures those values.
    ReportStartDate = boxes.fromDate();
    ReportEndDate = boxes.toDate();
    report::ReportJob job(design(designName));
    SetReportHeader(job, source, currentHeaderTexts());
    // The texts are the boxes' masked text as typed, not reformatted from the QDate.
    job.setText(QStringLiteral("DateFromText"), boxes.from()->maskedText());
    job.setText(QStringLiteral("DateToText"), boxes.to()->maskedText());
    // Without writesPeriod the job carries no period write, and the row in tblCVClientInfo is left
    // as it is.
    if (writesPeriod)
        job.setPeriodWrite(periodWrite(ReportStartDate, ReportEndDate));
    return job;
}

void guardButton(forms::XpButton* button, std::function<void()> checkOnFocus,
                 std::function<bool()> acceptClick, std::function<void()> action)
{
    forms::onGotFocus(button, std::move(checkOnFocus));
    // The connection's context is the button, so the lambda, which owns the moved accept and
    // action, goes away with the button.
    QObject::connect(button, &QPushButton::clicked, button,
                     [accept = std::move(acceptClick), act = std::move(action)] {
                         if (accept())
                             act();
                     });
}

report::frmViewReport* printReport(const report::ReportJob& job, const QString& caption,
                                   forms::XpButton* button, QWidget* focusAfter)
{
    // Held as QPointer so that, if the button or the focus widget is destroyed while the report is
    // made, the steps after are skipped instead of touching a deleted widget.
    QPointer<forms::XpButton> guard(button);
    QPointer<QWidget> focus(focusAfter);
    if (button)
        button->setXpEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report::frmViewReport* viewer = nullptr;
    // If the engine fails inside runGuarded, viewer stays null, and the cursor and button are
    // still restored below.
    forms::runGuarded([&] { viewer = report::showReport(connection(), job, caption, ReportZoom); });  // no connection
    QApplication::restoreOverrideCursor();
    if (guard)
        guard->setXpEnabled(true);
    // A disabled widget cannot take the focus, so it is skipped.
    if (focus && focus->isEnabled())
        focus->setFocus();
    return viewer;
}

// --- ReportForm ------------------------------------------------------------------

ReportForm::ReportForm(const Setup& setup, QWidget* parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(QString::fromLatin1(setup.formName));
    setWindowTitle(setup.title);
    // The outer height is the 64-pixel title band, plus the body, plus 52 for the button band. For
    // example, with a bodyHeight of 0 the body is 76 pixels, the frame is 440×192, and the button
    // band sits at y 146 with a height of 40.
    const int bodyHeight = kDatesHeight + setup.bodyHeight;
    panel = forms::placedPanel(this, {"frOuter", "frTitle", "lblTitle", "frDates", "frButton"}, setup.title,
                               {kWidth, 64 + bodyHeight + 52}, {8, 64, kWidth - 16, bodyHeight},
                               {8, 64 + bodyHeight + 6, kWidth - 16, 40});
    m_period = std::make_unique<PeriodBoxes>(panel.body, "mskDateFrom", "mskDateTo", 60, 12);
    dates = m_period->boxes();
    // The buttons are placed at x 120 and 220 in the band; layOutReportForm receives
    // ButtonPlaces::Centred or Kept from centreButtons.
    cmdPrint = makeNamed<forms::XpButton>(panel.buttons, setup.printName, {120, 7, 89, 25}, setup.printCaption);
    cmdCancel = makeNamed<forms::XpButton>(panel.buttons, "cmdCancel", {220, 7, 89, 25}, QStringLiteral("CANCEL"));
    titleImages = forms::topTitleImages(this);

    // When checksDates is false, the focus check does nothing and the click passes at once, so the
    // form prints without checking the dates.
    guardButton(
        cmdPrint,
        [this] {
            if (checksDates())
                m_period->checkOnFocus();
        },
        [this] { return !checksDates() || m_period->acceptClick(); }, [this] { print(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Hiding keeps the form and its typed dates for the next opening; unloading discards them.
        if (m_setup.cancelHides)
            forms::hideChildForm(this);
        else
            forms::unloadChildForm(this);
    });

    // Fills in the closing-date-based from date and today's date. runGuarded keeps a database
    // error while reading the first open date from stopping the form's construction.
    if (setup.defaultDates)
        forms::runGuarded([this] { m_period->showDefaults(); });
    forms::onFirstShow(this, [this] {
        // The minimised caption falls back to the title when Setup leaves it empty.
        layOutReportForm(this, titleImages, panel, {cmdPrint, cmdCancel},
                         m_setup.centreButtons ? ButtonPlaces::Centred : ButtonPlaces::Kept,
                         m_setup.minimisedCaption.isEmpty() ? m_setup.title : m_setup.minimisedCaption);
    });
}

int ReportForm::bodyTop() const
{
    return kDatesHeight;
}

QWidget* ReportForm::firstField() const
{
    // The default first field is date from; a subclass can override this.
    return dates.from;
}

report::ReportJob ReportForm::periodJob(const QString& designName, const QString& source, bool writesPeriod)
{
    return periodReportJob(designName, source, *m_period, writesPeriod);
}

report::frmViewReport* ReportForm::show(const report::ReportJob& job, const QString& caption)
{
    // Always passes cmdPrint, so the print button is off during the print, and the focus returns
    // to firstField afterwards.
    return printReport(job, caption, cmdPrint, firstField());
}

}  // namespace corvans::reports
