#include "reports/frmProfitAndLoss.h"

#include "platform/db/Database.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "platform/report/Formula.h"
#include "reports/ReportDesigns.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace corvans {

namespace {

constexpr int kWidth = 440;
constexpr int kInnerHeight = 136;

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int top)
{
    return reports::makeNamed<QRadioButton>(parent, name, {60, top, 320, 24}, caption);
}

// The party accounts of ALL RECEIVABLE and ALL PAYABLE with a balance on
// one side: above 0 (debit) or below 0 (credit).
QString uptoDateListFormula(bool debit)
{
    using report::fieldRef;
    const QString source = QStringLiteral("TrialBalanceUptoDate");
    const QString code = fieldRef(source, QStringLiteral("PartyCode"));
    return code + QStringLiteral(" >= ") + report::textLiteral(QStringLiteral("14-10-000")) + QStringLiteral(" and ")
        + code + QStringLiteral(" <= ") + report::textLiteral(QStringLiteral("18-99-999")) + QStringLiteral(" and ")
        + fieldRef(source, QStringLiteral("PartyBalance")) + (debit ? QStringLiteral(" > ") : QStringLiteral(" < "))
        + report::numberLiteral(0) + u' ';
}

}  // namespace

struct frmProfitAndLoss::Frame {
    QFrame* outer = nullptr;
    QFrame* title = nullptr;
    QLabel* label = nullptr;
    QFrame* inner = nullptr;
    std::unique_ptr<reports::PeriodBoxes> dates;
    QFrame* buttons = nullptr;
    forms::XpButton* print = nullptr;
    forms::XpButton* cancel = nullptr;
};

frmProfitAndLoss::Frame frmProfitAndLoss::makeFrame(const char* outer, const char* title, const char* label,
                                                    const QString& caption, const char* from, const char* to,
                                                    const char* buttons, const char* print, const char* cancel)
{
    Frame f;
    f.outer = reports::makeFrame(this, outer, {0, 0, kWidth, 64 + kInnerHeight + 52});
    f.title = reports::makeFrame(f.outer, title, {8, 8, kWidth - 16, 50});
    f.label = reports::makeNamed<QLabel>(f.title, label, {}, caption);
    f.label->setAlignment(Qt::AlignCenter);
    f.inner = reports::makeFrame(f.outer, "frDates", {8, 64, kWidth - 16, kInnerHeight});
    f.dates = std::make_unique<reports::PeriodBoxes>(f.inner, from, to, 60, 72);
    f.buttons = reports::makeFrame(f.outer, buttons, {8, 64 + kInnerHeight + 6, kWidth - 16, 40});
    f.print = reports::makeNamed<forms::XpButton>(f.buttons, print, {120, 7, 89, 25}, QStringLiteral("SEARCH"));
    f.cancel = reports::makeNamed<forms::XpButton>(f.buttons, cancel, {220, 7, 89, 25}, QStringLiteral("CANCEL"));
    // Every CANCEL only hides the form.
    connect(f.cancel, &QPushButton::clicked, this, [this] { forms::hideChildForm(this); });
    return f;
}

frmProfitAndLoss::frmProfitAndLoss(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProfitAndLoss"));
    setWindowTitle(QStringLiteral("PROFIT & LOSS"));

    Frame p = makeFrame("frOuterProfitAndLoss", "frProfitAndLoss", "lblProfitAndLoss", QStringLiteral("PROFIT/LOSS"),
                        "mskDateFrom", "mskDateTo", "frButton", "cmdProfitAndLoss", "cmdCancel");
    frOuterProfitAndLoss = p.outer;
    frProfitAndLoss = p.title;
    lblProfitAndLoss = p.label;
    optProfitAndLoss = option(p.inner, "optProfitAndLoss", QStringLiteral("PROFIT & LOSS"), 12);
    optProfitAndLoss->setChecked(true);
    mskDateFrom = p.dates->from();
    mskDateTo = p.dates->to();
    frButton = p.buttons;
    cmdProfitAndLoss = p.print;
    cmdCancel = p.cancel;
    m_profitDates = std::move(p.dates);

    buildList(true);
    buildList(false);

    forms::makeTitleImages(this, imgMinimize, imgCancel);
    imgMinimize->move(4, 4);
    imgCancel->move(40, 4);

    reports::guardButton(
        cmdProfitAndLoss, [this] { m_profitDates->checkOnFocus(); }, [this] { return m_profitDates->acceptClick(); },
        [this] { printProfitAndLoss(); });

    try {
        m_profitDates->showDefaults();
        m_creditDates->showDefaults();
        m_debitDates->showDefaults();
    } catch (const db::DbError& e) {
        messages().critical(e.message());
    }
}

void frmProfitAndLoss::buildList(bool debit)
{
    const QByteArray list = debit ? "DebitList" : "CreditList";
    const auto name = [&list](const char* stem) { return QByteArray(stem) + list; };
    Frame f = makeFrame(name("frOuter"), name("fr"), name("lbl"),
                        debit ? QStringLiteral("DEBIT LIST") : QStringLiteral("CREDIT LIST"), name("mskDateFrom"),
                        name("mskDateTo"), name("frButton"), name("cmdPrint"), name("cmdCancel"));
    (debit ? frOuterDebitList : frOuterCreditList) = f.outer;
    (debit ? frDebitList : frCreditList) = f.title;
    (debit ? lblDebitList : lblCreditList) = f.label;
    QRadioButton*& all = debit ? optAllReceivable : optAllPayable;
    QRadioButton*& twoDates = debit ? optDebitListTwoDates : optCreditListTwoDates;
    all = option(f.inner, debit ? "optAllReceivable" : "optAllPayable",
                 debit ? QStringLiteral("ALL RECEIVABLE") : QStringLiteral("ALL PAYABLE"), 12);
    twoDates = option(f.inner, name("opt") + "TwoDates",
                      debit ? QStringLiteral("DEBIT LIST BETWEEN TWO DATES") : QStringLiteral("CREDIT LIST BETWEEN TWO DATES"),
                      40);
    all->setChecked(true);
    (debit ? mskDateFromDebitList : mskDateFromCreditList) = f.dates->from();
    (debit ? mskDateToDebitList : mskDateToCreditList) = f.dates->to();
    (debit ? frButtonDebitList : frButtonCreditList) = f.buttons;
    (debit ? cmdPrintDebitList : cmdPrintCreditList) = f.print;
    (debit ? cmdCancelDebitList : cmdCancelCreditList) = f.cancel;
    reports::PeriodBoxes* dates = f.dates.get();
    (debit ? m_debitDates : m_creditDates) = std::move(f.dates);

    // The date boxes follow the period option from the first click on
    // either option (they are on when the form loads).
    QRadioButton* period = twoDates;
    for (QRadioButton* o : {all, twoDates})
        connect(o, &QRadioButton::clicked, this, [dates, period] { dates->setEnabled(period->isChecked()); });
    reports::guardButton(
        f.print,
        [dates, period] {
            if (period->isChecked())
                dates->checkOnFocus();
        },
        [dates, period] { return !period->isChecked() || dates->acceptClick(); }, [this, debit] { printList(debit); });
}

frmProfitAndLoss::~frmProfitAndLoss() = default;

void frmProfitAndLoss::hideFrames()
{
    frOuterProfitAndLoss->setVisible(false);
    frOuterDebitList->setVisible(false);
    frOuterCreditList->setVisible(false);
}

void frmProfitAndLoss::prepareProfitAndLoss()
{
    lblProfitAndLoss->setText(QStringLiteral("PROFIT/LOSS"));
    setWindowTitle(QStringLiteral("PROFIT & LOSS"));
    hideFrames();
    frOuterProfitAndLoss->setVisible(true);
}

void frmProfitAndLoss::prepareDebitList()
{
    hideFrames();
    frOuterDebitList->setVisible(true);
}

void frmProfitAndLoss::prepareCreditList()
{
    hideFrames();
    frOuterCreditList->setVisible(true);
}

void frmProfitAndLoss::printProfitAndLoss()
{
    const report::ReportJob job = reports::periodReportJob(QStringLiteral("crProfitAndLoss"),
                                                           QStringLiteral("ProfitAndLoss"), *m_profitDates);
    reports::printReport(job, QStringLiteral("PROFIT AND LOSS"), cmdProfitAndLoss, mskDateFrom);
}

void frmProfitAndLoss::printList(bool debit)
{
    QRadioButton* all = debit ? optAllReceivable : optAllPayable;
    forms::XpButton* button = debit ? cmdPrintDebitList : cmdPrintCreditList;
    if (all->isChecked()) {
        const QString title = debit ? QStringLiteral("ALL RECEIVABLE UPTO DATE") : QStringLiteral("ALL PAYABLE UPTO DATE");
        report::ReportJob job(reports::design(QStringLiteral("crTrialBalanceUptoDate")));
        job.setSelectionFormula(QString());
        job.setText(QStringLiteral("TitleText"), title);
        reports::SetReportHeader(job, QStringLiteral("TrialBalanceUptoDate"), reports::currentHeaderTexts());
        job.setSelectionFormula(uptoDateListFormula(debit));
        reports::printReport(job, title, button, all);
        return;
    }
    const report::ReportJob job = reports::periodReportJob(
        debit ? QStringLiteral("crDebitList") : QStringLiteral("crCreditList"),
        debit ? QStringLiteral("DebitList") : QStringLiteral("CreditList"), debit ? *m_debitDates : *m_creditDates);
    reports::printReport(job, debit ? QStringLiteral("DEBIT LIST") : QStringLiteral("CREDIT LIST"), button, all);
}

void frmProfitAndLoss::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    forms::FitFormToMainWindowWithClose(this, imgCancel);
    const std::tuple<QFrame*, QFrame*, QLabel*, QFrame*, forms::XpButton*, forms::XpButton*> frames[] = {
        {frOuterProfitAndLoss, frProfitAndLoss, lblProfitAndLoss, frButton, cmdProfitAndLoss, cmdCancel},
        {frOuterDebitList, frDebitList, lblDebitList, frButtonDebitList, cmdPrintDebitList, cmdCancelDebitList},
        {frOuterCreditList, frCreditList, lblCreditList, frButtonCreditList, cmdPrintCreditList, cmdCancelCreditList}};
    for (const auto& [outer, title, label, buttons, print, cancel] : frames) {
        forms::CenterOuterFrame(this, outer);
        forms::FormatTitleLabel(label, title);
        reports::centreButtonPair(buttons, print, cancel);
        forms::SetButtonColors(print);
        forms::SetButtonColors(cancel);
    }
    forms::attachChildWindow(this, imgMinimize, imgCancel, QStringLiteral("PROFIT AND LOSS"));
}

}  // namespace corvans
