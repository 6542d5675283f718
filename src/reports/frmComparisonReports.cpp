/*
 * Asks for one year and one of three comparison kinds, then fills and prints that year's monthly
 * comparison. The form reuses the report frame but hides its period boxes; a BoxChecks object
 * checks the year when the print button gains focus and again on its click, and print runs the
 * fill and the job only once that check accepts.
 */
#include "reports/frmComparisonReports.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "platform/forms/FormParts.h"
#include "reports/FormParts.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace corvans {

using reports::makeNamed;
using reports::tabChain;

namespace {

// What ValidateYear accepts: four digits, 1800 or later.
bool yearIsValid(const QString& text)
{
    // The year mask leaves '_' in each unfilled position, so "19__" fails, as does "1799", while
    // "1800" passes.
    return !text.contains(u'_') && text.toInt() >= 1800;
}

}  // namespace

frmComparisonReports::frmComparisonReports(QWidget* parent)
    : reports::ReportForm({.formName = "frmComparisonReports",
                           .title = QStringLiteral("COMP. REPORT"),
                           .printName = "cmdMonthlyReport",
                           .defaultDates = false,  // the form asks for a year, not a period
                           .minimisedCaption = QStringLiteral("COMPARISON REPORTS"),
                           .bodyHeight = 40},
                          parent)
{
    setWindowTitle(QStringLiteral("MONTHLY COMPARISON REPORTS"));
    // The frame's title frame and caption are renamed so they carry this form's own object names.
    frReport = panel.title;
    frReport->setObjectName(QStringLiteral("frReport"));
    lblReport = panel.caption;
    lblReport->setObjectName(QStringLiteral("lblReport"));
    cmdMonthlyReport = cmdPrint;
    // The period boxes of the frame have no use here; the options and the
    // year take their place.
    period().setEnabled(false);
    // Hidden as well as disabled, so neither date box nor its label shows.
    for (QWidget* w : {static_cast<QWidget*>(dates.from), static_cast<QWidget*>(dates.to),
                       static_cast<QWidget*>(period().fromLabel()), static_cast<QWidget*>(period().toLabel())})
        w->hide();
    optExpense = makeNamed<QRadioButton>(panel.body, "optExpense", {60, 10, 320, 22},
                                         QStringLiteral("EXPENSE COMPARISON REPORT"));
    optIncome = makeNamed<QRadioButton>(panel.body, "optIncome", {60, 34, 320, 22},
                                        QStringLiteral("INCOME COMPARISON REPORT"));
    optProfitAndLoss = makeNamed<QRadioButton>(panel.body, "optProfitAndLoss", {60, 58, 320, 22},
                                               forms::captionAsWritten(QStringLiteral("PROFIT & LOSS COMPARISON REPORT")));
    optExpense->setChecked(true);
    lblDate = makeNamed<QLabel>(panel.body, "lblDate", {60, 86, 110, 24}, QStringLiteral("REPORT YEAR :"));
    mskDate = makeNamed<forms::MaskEdit>(panel.body, "mskDate", {178, 86, 60, 24}, QStringLiteral("####"));
    // The year box has no key handling of its own: Enter does not move on.
    forms::attachHighlight(mskDate);

    tabChain({optExpense, optIncome, optProfitAndLoss, mskDate, cmdMonthlyReport, cmdCancel});
    // One check over the year box, judged by yearIsValid; the button's focus triggers it, and the
    // click in print asks whether it passed.
    m_yearCheck = reports::BoxChecks({mskDate}, ValidateYear, yearIsValid);
    forms::onGotFocus(cmdMonthlyReport, [this] { m_yearCheck.checkOnFocus(); });
}

QWidget* frmComparisonReports::firstField() const
{
    return optExpense;
}

reports::MonthlyComparison frmComparisonReports::chosen() const
{
    using reports::MonthlyComparison;
    // ProfitAndLoss wins if checked, then Expense; Income is the fallback when neither is.
    return reports::checkedChoice({{optProfitAndLoss, MonthlyComparison::ProfitAndLoss},
                                   {optExpense, MonthlyComparison::Expense}},
                                  MonthlyComparison::Income);
}

void frmComparisonReports::print()
{
    // A bad year stops here, before any data is filled.
    if (!m_yearCheck.acceptClick())
        return;
    // Read only after the check, so the text holds four digits of 1800 or more.
    const int year = mskDate->maskedText().toInt();
    const reports::MonthlyComparison kind = chosen();
    forms::runGuarded([&] {
        const reports::ReportContext context = reports::currentReportContext();
        // The comparison figures are filled for this user and session before the job is built over
        // them.
        reports::fillMonthlyComparison(context.db, kind, year, context.userName, context.session);
        // The job takes the year as typed text, while the fill above used its integer value.
        reports::printReport(reports::monthlyComparisonJob(context, kind, mskDate->maskedText()),
                             QString::fromLatin1(reports::monthlyComparisonTexts(kind).caption), cmdMonthlyReport,
                             optExpense);
    });
}

}  // namespace corvans
