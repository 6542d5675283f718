#include "reports/frmComparisonReports.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace corvans {

using reports::place;

namespace {

reports::ReportForm::Setup setup()
{
    reports::ReportForm::Setup s;
    s.formName = "frmComparisonReports";
    s.title = QStringLiteral("COMP. REPORT");
    s.printName = "cmdMonthlyReport";
    s.defaultDates = false;  // the form asks for a year, not a period
    s.minimisedCaption = QStringLiteral("COMPARISON REPORTS");
    s.bodyHeight = 40;
    return s;
}

// What ValidateYear accepts: four digits, 1800 or later.
bool yearIsValid(const QString& text)
{
    return !text.contains(u'_') && text.toInt() >= 1800;
}

}  // namespace

frmComparisonReports::frmComparisonReports(QWidget* parent) : reports::ReportForm(setup(), parent)
{
    setWindowTitle(QStringLiteral("MONTHLY COMPARISON REPORTS"));
    frReport = panel.title;
    frReport->setObjectName(QStringLiteral("frReport"));
    lblReport = panel.caption;
    lblReport->setObjectName(QStringLiteral("lblReport"));
    cmdMonthlyReport = cmdPrint;
    // The period boxes of the frame have no use here; the options and the
    // year take their place.
    period().setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(dates.from), static_cast<QWidget*>(dates.to),
                       static_cast<QWidget*>(period().fromLabel()), static_cast<QWidget*>(period().toLabel())})
        w->hide();
    optExpense = place(new QRadioButton(QStringLiteral("EXPENSE COMPARISON REPORT"), panel.body), "optExpense",
                       {60, 10, 320, 22});
    optIncome = place(new QRadioButton(QStringLiteral("INCOME COMPARISON REPORT"), panel.body), "optIncome",
                      {60, 34, 320, 22});
    optProfitAndLoss = place(new QRadioButton(QStringLiteral("PROFIT & LOSS COMPARISON REPORT"), panel.body),
                             "optProfitAndLoss", {60, 58, 320, 22});
    optExpense->setChecked(true);
    lblDate = place(new QLabel(QStringLiteral("REPORT YEAR :"), panel.body), "lblDate", {60, 86, 110, 24});
    mskDate = place(new forms::MaskEdit(QStringLiteral("####"), panel.body), "mskDate", {178, 86, 60, 24});
    // The year box has no key handling of its own: Enter does not move on.
    forms::attachHighlight(mskDate);

    setTabOrder(optExpense, optIncome);
    setTabOrder(optIncome, optProfitAndLoss);
    setTabOrder(optProfitAndLoss, mskDate);
    setTabOrder(mskDate, cmdMonthlyReport);
    setTabOrder(cmdMonthlyReport, cmdCancel);
    forms::onGotFocus(cmdMonthlyReport, [this] { checkYear(); });
}

QWidget* frmComparisonReports::firstField() const
{
    return optExpense;
}

void frmComparisonReports::checkYear()
{
    m_refused = !ValidateYear(mskDate);
    m_refusedYear = mskDate->maskedText();
}

bool frmComparisonReports::acceptYear()
{
    const QString text = mskDate->maskedText();
    if (yearIsValid(text))
        return true;
    // A refusal the user has just seen on the button's focus is not shown twice.
    if (!(m_refused && m_refusedYear == text))
        ValidateYear(mskDate);
    m_refused = false;
    return false;
}

reports::MonthlyComparison frmComparisonReports::chosen() const
{
    if (optProfitAndLoss->isChecked())
        return reports::MonthlyComparison::ProfitAndLoss;
    if (optExpense->isChecked())
        return reports::MonthlyComparison::Expense;
    return reports::MonthlyComparison::Income;
}

void frmComparisonReports::print()
{
    if (!acceptYear())
        return;
    const int year = mskDate->maskedText().toInt();
    const reports::MonthlyComparison kind = chosen();
    reports::tellFailure([&] {
        const reports::ReportContext context = reports::currentReportContext();
        reports::fillMonthlyComparison(context.db, kind, year, context.userName);
        reports::printReport(reports::monthlyComparisonJob(context, kind, mskDate->maskedText()),
                             QString::fromLatin1(reports::monthlyComparisonTexts(kind).caption), cmdMonthlyReport,
                             optExpense);
    });
}

}  // namespace corvans
