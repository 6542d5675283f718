/*
 * One form serves two modes chosen by setMode: in closing-date mode OK saves the date; in end-year
 * mode END YEAR runs end-year processing and REMOVE deletes the rows after a second date. Both
 * deleting actions first count the rows and ask. End-year runs in an EndYearJob on its own thread
 * and feeds the progress bar; m_job is set from job creation until endYearDone, and while it is
 * set neither action starts again. Removal runs on the user-interface thread and returns only once
 * the delete is over.
 */
#include "admin/frmClosingDate.h"

#include "admin/ClosingDateStore.h"
#include "admin/EndYearJob.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <functional>

namespace corvans {

namespace {
const QString kDone = QStringLiteral("End year processing has been completed sucessfully.");

// Both runs delete ledger rows for good: the user confirms the date and the
// number of rows first (No is the default answer).
bool confirmDeletion(const std::function<int()>& count, const std::function<QString(int rows)>& question)
{
    // A failed count shows the engine's message and asks nothing, so the run does not start.
    int rows = 0;
    try {
        rows = count();
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return false;
    }
    return messages().question(question(rows));
}

QString shownDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}
}

frmClosingDate::frmClosingDate(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClosingDate"));
    setWindowTitle(QStringLiteral("CLOSING DATE"));
    using namespace admin;
    panel = forms::placedPanel(this, {"frOuterClosingDate", "frClosingDate", "lblClosingDate", "Frame6", "frButton"},
                               QStringLiteral("CLOSING DATE"), {440, 210}, {8, 64, 424, 76}, {8, 146, 424, 40});
    lblDate = makeLabel(panel.body, "lblDate", QStringLiteral("CLOSING DATE:"), {12, 10, 150, 24});
    mskDate = makeDateBox(panel.body, "mskDate", {170, 10, 110, 24});
    Label1 = makeLabel(panel.body, "Label1", QStringLiteral("REMOVE DATA UPTO:"), {12, 42, 150, 24});
    mskRemoveData = makeDateBox(panel.body, "mskRemoveData", {170, 42, 110, 24});
    cmdClosingOkay = makeButton(panel.buttons, "cmdClosingOkay", QStringLiteral("OK"), {0, 6, 89, 25});
    cmdEndYearProcessing =
        makeButton(panel.buttons, "cmdEndYearProcessing", QStringLiteral("END YEAR"), {0, 6, 89, 25});
    cmdClosingCancel = makeButton(panel.buttons, "cmdClosingCancel", QStringLiteral("CANCEL"), {0, 6, 89, 25});
    // REMOVE keeps its own place, beside its date box.
    cmdRemoveData = makeButton(panel.body, "cmdRemoveData", QStringLiteral("REMOVE"), {300, 42, 89, 25});
    pgbEndYear = new QProgressBar(panel.outer);
    pgbEndYear->setObjectName(QStringLiteral("pgbEndYear"));
    pgbEndYear->setGeometry(forms::twipsToPixels(120), forms::twipsToPixels(2760),
                            forms::twipsToPixels(6240), forms::twipsToPixels(100));
    pgbEndYear->setTextVisible(false);
    pgbEndYear->hide();
    titleImages = forms::topTitleImages(this);

    setTabOrder(mskDate, cmdClosingOkay);
    setTabOrder(cmdClosingOkay, cmdEndYearProcessing);
    setTabOrder(cmdEndYearProcessing, cmdClosingCancel);
    setTabOrder(cmdClosingCancel, mskRemoveData);
    setTabOrder(mskRemoveData, cmdRemoveData);

    for (forms::MaskEdit* box : {mskDate, mskRemoveData}) {
        forms::attachHighlight(box);
        forms::attachEnterToTab(box);
    }
    // Each button checks its date when it receives the focus and again on
    // the click.
    const auto dateOf = [](forms::MaskEdit* box) {
        return [box] { return ValidateDate(box); };
    };
    forms::attachGuardedAction(cmdClosingOkay, dateOf(mskDate), [this] { saveClosingDate(); });
    forms::attachGuardedAction(cmdEndYearProcessing, dateOf(mskDate), [this] { startEndYear(); });
    forms::attachGuardedAction(cmdRemoveData, dateOf(mskRemoveData), [this] { removeData(); });
    connect(cmdClosingCancel, &QPushButton::clicked, this, [this] { forms::hideChildForm(this); });
    setMode(Mode::ClosingDate);
    admin::onFirstShow(this, titleImages, QStringLiteral("CLOSING DATE"), [this] { layOut(); });
}

frmClosingDate::~frmClosingDate()
{
    // m_job is a child: its destructor waits for a run still going.
}

void frmClosingDate::layOut()
{
    forms::fitPanel(this, titleImages, panel);
    // OK and END YEAR share one place left of CANCEL, the pair centred.
    forms::placeButtonRow(panel.buttons, {cmdEndYearProcessing, cmdClosingCancel}, 1, forms::RowTop::Kept);
    forms::placeButtonRow(panel.buttons, {cmdClosingOkay, cmdClosingCancel}, 1, forms::RowTop::Kept);
    for (forms::XpButton* b : {cmdClosingCancel, cmdClosingOkay, cmdEndYearProcessing, cmdRemoveData})
        forms::SetButtonColors(b);
}

void frmClosingDate::prepare(Mode mode)
{
    // With no valid stored date the box keeps whatever it showed before.
    const QDate stored = closingDate();
    if (stored.isValid())
        ShowDateInMask(stored, mskDate);
    setMode(mode);
}

void frmClosingDate::setMode(Mode mode)
{
    const bool endYear = mode == Mode::EndYear;
    cmdClosingOkay->setVisible(!endYear);
    cmdEndYearProcessing->setVisible(endYear);
    cmdRemoveData->setVisible(endYear);
    // In closing-date mode the removal date cannot be edited, and its button is hidden.
    mskRemoveData->setEnabled(endYear);
    const QString title = endYear ? QStringLiteral("END YEAR PROCESSING") : QStringLiteral("CLOSING DATE");
    panel.caption->setText(title);
    lblDate->setText(endYear ? QStringLiteral("END YEAR DATE:") : QStringLiteral("CLOSING DATE:"));
    setWindowTitle(title);
}

bool frmClosingDate::isRunning() const
{
    // True from the job's creation until endYearDone clears it, whatever the thread's own state.
    return m_job != nullptr;
}

void frmClosingDate::saveClosingDate()
{
    const QDate date = dateFromMaskText(mskDate->maskedText());
    if (!forms::runGuarded([&] { admin::saveClosingDate(connection(), date); }))
        return;
    messages().information(QStringLiteral("The process of end year closing date has completed"));
}

void frmClosingDate::setBusy(forms::XpButton* button, bool busy)
{
    button->setXpEnabled(!busy);
    pgbEndYear->setVisible(busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmClosingDate::startEndYear()
{
    if (m_job)
        return;
    // The run is stamped with the signed-in user and today's date; the date is read from the box
    // once here and not again.
    admin::EndYearRun run{dateFromMaskText(mskDate->maskedText()), CurrentUserName, TodayDate};
    // Captures run by reference, which holds because confirmDeletion calls it before this function
    // returns.
    const auto count = [&run] { return admin::countEndYearRows(connection(), run.date); };
    if (!confirmDeletion(count, [&run](int rows) {
            return QStringLiteral("Are you sure you want to end the year on %1? %2 ledger rows up to that "
                                  "date will be summed into the opening balances and deleted")
                .arg(shownDate(run.date))
                .arg(rows);
        }))
        return;
    // Describing the connection can fail; then no job is made and the buttons stay as they were.
    // The job is a child of the form.
    if (!forms::runGuarded([&] { m_job = new admin::EndYearJob(admin::describe(connection()), run, this); }))
        return;
    setBusy(cmdEndYearProcessing, true);
    // Removal works on the same rows: not while a run is going.
    cmdRemoveData->setXpEnabled(false);
    // Equal minimum and maximum make the bar show as busy rather than as a fraction.
    pgbEndYear->setRange(0, 0);  // busy until the accounts are counted
    connect(m_job, &admin::EndYearJob::progress, this, [this](int done, int total) {
        // The range is reset on each report because the total is only known once the job has
        // counted the accounts.
        pgbEndYear->setRange(0, total);
        pgbEndYear->setValue(done);
    });
    connect(m_job, &admin::EndYearJob::finished, this, [this] { endYearDone(); });
    m_job->start();
}

void frmClosingDate::endYearDone()
{
    // The error is read before the job is let go; deleteLater is used because this runs from the
    // job's own finished signal.
    const QString error = m_job->error();
    m_job->deleteLater();
    m_job = nullptr;
    setBusy(cmdEndYearProcessing, false);
    // REMOVE is enabled again once the run is over, landed or not.
    cmdRemoveData->setXpEnabled(true);
    if (error.isEmpty())
        messages().information(kDone);
    else
        messages().critical(error);
    // Sent whether the run landed or failed.
    emit endYearFinished();
}

void frmClosingDate::removeData()
{
    // No removal while an end-year run holds m_job, even if REMOVE is reached some other way.
    if (m_job)
        return;
    const QDate date = dateFromMaskText(mskRemoveData->maskedText());
    const auto count = [&date] { return admin::countRowsAfter(connection(), date); };
    if (!confirmDeletion(count, [&date](int rows) {
            return QStringLiteral("Are you sure you want to remove the data after %1? %2 ledger rows, "
                                  "opening balances included, will be deleted")
                .arg(shownDate(date))
                .arg(rows);
        }))
        return;
    setBusy(cmdRemoveData, true);
    // Range and value are equal, so the bar shows full for the whole removal; no progress is
    // reported.
    pgbEndYear->setRange(0, 1400);
    pgbEndYear->setValue(1400);
    QString error;
    try {
        // Runs on this thread and blocks the form until the delete has committed or failed.
        admin::removeDataAfter(connection(), date);
    } catch (const db::DbError& e) {
        error = e.message();
    }
    setBusy(cmdRemoveData, false);
    if (error.isEmpty())
        messages().information(kDone);
    else
        messages().critical(error);
}

}  // namespace corvans
