#include "reports/frmTrialBalance.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "reports/ReportDesigns.h"

#include <QFrame>
#include <QRadioButton>

namespace corvans {

namespace {
QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int top)
{
    return reports::makeNamed<QRadioButton>(parent, name, {60, top, 320, 24}, caption);
}
}  // namespace

frmTrialBalance::frmTrialBalance(QWidget* parent)
    : ReportForm({.formName = "frmTrialBalance",
                  .title = QStringLiteral("TRIAL BALANCE"),
                  .printName = "cmdPrintTrialBalance",
                  .bodyHeight = 96},
                 parent)
{
    cmdPrintTrialBalance = cmdPrint;
    optWithoutContact = option(panel.body, "optWithoutContact", QStringLiteral("UPTO DATE WITHOUT CONTACT"), bodyTop());
    optWithContact = option(panel.body, "optWithContact", QStringLiteral("UPTO DATE WITH CONTACT"), bodyTop() + 30);
    optBetweenTwoDates = option(panel.body, "optBetweenTwoDates", QStringLiteral("BETWEEN TWO DATES"), bodyTop() + 60);
    optWithoutContact->setChecked(true);
    // The options come first: the form opens on "UPTO DATE WITHOUT CONTACT".
    setTabOrder(optWithoutContact, optWithContact);
    setTabOrder(optWithContact, optBetweenTwoDates);
    setTabOrder(optBetweenTwoDates, dates.from);
    setTabOrder(dates.from, dates.to);
    setTabOrder(dates.to, cmdPrint);
    setTabOrder(cmdPrint, cmdCancel);
    for (QRadioButton* o : {optWithoutContact, optWithContact, optBetweenTwoDates})
        connect(o, &QRadioButton::clicked, this, [this] { refreshDates(); });
    forms::onGotFocus(optWithoutContact, [this] { refreshDates(); });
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
        const report::ReportJob job =
            periodJob(QStringLiteral("crRecoveryReport"), QStringLiteral("AllPartiesRecoveryReport"), true);
        reports::printReport(job, QStringLiteral("RECOVERY REPORT"), nullptr, firstField());
        return;
    }
    const bool withContact = optWithContact->isChecked();
    report::ReportJob job(reports::design(withContact ? QStringLiteral("crTrialBalanceUptoDate")
                                                      : QStringLiteral("crTrialBalanceWithoutContact")));
    if (withContact)
        job.setText(QStringLiteral("TitleText"), QStringLiteral("TRIAL BALANCE"));
    reports::SetReportHeader(job, QStringLiteral("TrialBalanceUptoDate"), reports::currentHeaderTexts());
    // No caption of its own: the viewer keeps "REPORT".
    reports::printReport(job, QString(), nullptr, firstField());
}

}  // namespace corvans
