/*
 * TRIAL BALANCE form on the shared report form with three options. The constructor places the
 * options above the period and ties each click to refreshDates, which turns the dates on only for
 * the period option. checksDates ties the date check to the same option. print takes the
 * recovery-report branch for the period option and otherwise chooses between the two up-to-date
 * designs.
 */
#include "reports/frmTrialBalance.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "reports/ReportDesigns.h"

#include <QFrame>
#include <QRadioButton>

namespace corvans {

using reports::makeOption;
using reports::tabChain;

frmTrialBalance::frmTrialBalance(QWidget* parent)
    : ReportForm({.formName = "frmTrialBalance",
                  .title = QStringLiteral("TRIAL BALANCE"),
                  .printName = "cmdPrintTrialBalance",
                  .bodyHeight = 96},
                 parent)
{
    cmdPrintTrialBalance = cmdPrint;
    // The options are stacked 30 apart from the body top: a body top of 10 would put them at 10,
    // 40 and 70.
    const int top = bodyTop();
    optWithoutContact = makeOption(panel.body, "optWithoutContact", QStringLiteral("UPTO DATE WITHOUT CONTACT"), top);
    optWithContact = makeOption(panel.body, "optWithContact", QStringLiteral("UPTO DATE WITH CONTACT"), top + 30);
    optBetweenTwoDates = makeOption(panel.body, "optBetweenTwoDates", QStringLiteral("BETWEEN TWO DATES"), top + 60);
    optWithoutContact->setChecked(true);
    // The options come first: the form opens on "UPTO DATE WITHOUT CONTACT".
    tabChain({optWithoutContact, optWithContact, optBetweenTwoDates, dates.from, dates.to, cmdPrint, cmdCancel});
    for (QRadioButton* o : {optWithoutContact, optWithContact, optBetweenTwoDates})
        connect(o, &QRadioButton::clicked, this, [this] { refreshDates(); });
    // The dates are also refreshed when the first option gains the focus, not only on a click, so
    // the date boxes stay in step with the checked option.
    forms::onGotFocus(optWithoutContact, [this] { refreshDates(); });
    // Runs once at build time, so the date boxes start off while the default option is checked.
    refreshDates();
}

bool frmTrialBalance::checksDates() const
{
    return optBetweenTwoDates->isChecked();
}

QWidget* frmTrialBalance::firstField() const
{
    return optWithoutContact;
}

void frmTrialBalance::refreshDates()
{
    period().setEnabled(optBetweenTwoDates->isChecked());
}

void frmTrialBalance::print()
{
    // This print leaves its button on throughout.
    if (optBetweenTwoDates->isChecked()) {
        // The period's recovery report, with no party-code formula of its own.
        const report::ReportJob job =
            periodJob(QStringLiteral("crRecoveryReport"), QStringLiteral("AllPartiesRecoveryReport"), true);
        reports::printReport(job, QStringLiteral("RECOVERY REPORT"), nullptr, firstField());
        return;
    }
    const bool withContact = optWithContact->isChecked();
    // With contact selects crTrialBalanceUptoDate, which also gets the TitleText; without contact,
    // no title text is set.
    report::ReportJob job(reports::design(withContact ? QStringLiteral("crTrialBalanceUptoDate")
                                                      : QStringLiteral("crTrialBalanceWithoutContact")));
    if (withContact)
        job.setText(QStringLiteral("TitleText"), QStringLiteral("TRIAL BALANCE"));
    // Both up-to-date designs take their header from the TrialBalanceUptoDate source.
    reports::SetReportHeader(job, QStringLiteral("TrialBalanceUptoDate"), reports::currentHeaderTexts());
    // No caption of its own: the viewer keeps "REPORT".
    reports::printReport(job, QString(), nullptr, firstField());
}

}  // namespace corvans
