/*
 * Builds one form that holds three frames of the same size at the same place: PROFIT/LOSS, DEBIT
 * LIST and CREDIT LIST. makeFrame builds each one with its own PeriodBoxes and a SEARCH and a
 * CANCEL button. The form keeps the PeriodBoxes, and each prepare method hides every frame and
 * then shows one. Profit and loss always needs a checked period. A list needs one only when its
 * between-two-dates option is chosen. Otherwise it prints the up-to-date trial balance, filtered
 * by a selection formula.
 */
#include "reports/frmProfitAndLoss.h"

#include "platform/db/Database.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "platform/report/Formula.h"
#include "reports/ReportDesigns.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace corvans {

namespace {

// Shared by all three frames; with the 64-pixel header and the 52 below the body, each frame is 64
// + 136 + 52 = 252 high.
constexpr int kWidth = 440;
constexpr int kInnerHeight = 136;

// The party accounts of ALL RECEIVABLE and ALL PAYABLE with a balance on
// one side: above 0 (debit) or below 0 (credit).
QString uptoDateListFormula(bool debit)
{
    using report::fieldRef;
    // The formula keeps rows whose party code lies between the two text literals and whose balance
    // is above 0 for the debit list or below 0 for the credit list.
    const QString source = QStringLiteral("TrialBalanceUptoDate");
    const QString code = fieldRef(source, QStringLiteral("PartyCode"));
    return code + QStringLiteral(" >= ") + report::textLiteral(QStringLiteral("14-10-000")) + QStringLiteral(" and ")
        + code + QStringLiteral(" <= ") + report::textLiteral(QStringLiteral("18-99-999")) + QStringLiteral(" and ")
        + fieldRef(source, QStringLiteral("PartyBalance")) + (debit ? QStringLiteral(" > ") : QStringLiteral(" < "))
        + report::numberLiteral(0) + u' ';
}

}  // namespace

// Owns its PeriodBoxes through a unique_ptr; the panel and buttons are widget pointers whose
// parent is the form.
struct frmProfitAndLoss::Frame {
    forms::Panel panel;
    std::unique_ptr<reports::PeriodBoxes> dates;
    forms::XpButton* print = nullptr;
    forms::XpButton* cancel = nullptr;
};

frmProfitAndLoss::Frame frmProfitAndLoss::makeFrame(const forms::PanelNames& names, const QString& caption,
                                                    const char* from, const char* to, const char* print,
                                                    const char* cancel)
{
    Frame f;
    // Example for the fixed sizes: the body is at y 64 and 136 high, the buttons are at 64 + 136 +
    // 6 = 206 and 40 high, and the outer frame is 252 high.
    f.panel = forms::placedPanel(this, names, caption, {kWidth, 64 + kInnerHeight + 52},
                                 {8, 64, kWidth - 16, kInnerHeight}, {8, 64 + kInnerHeight + 6, kWidth - 16, 40});
    // The date boxes sit at y 72 in the body, below the option rows at 12 and 40 that the callers
    // add.
    f.dates = std::make_unique<reports::PeriodBoxes>(f.panel.body, from, to, 60, 72);
    f.print = reports::makeNamed<forms::XpButton>(f.panel.buttons, print, {120, 7, 89, 25}, QStringLiteral("SEARCH"));
    f.cancel = reports::makeNamed<forms::XpButton>(f.panel.buttons, cancel, {220, 7, 89, 25}, QStringLiteral("CANCEL"));
    // Every CANCEL only hides the form.
    connect(f.cancel, &QPushButton::clicked, this, [this] { forms::hideChildForm(this); });
    return f;
}

frmProfitAndLoss::frmProfitAndLoss(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProfitAndLoss"));
    setWindowTitle(QStringLiteral("PROFIT & LOSS"));

    Frame p = makeFrame({"frOuterProfitAndLoss", "frProfitAndLoss", "lblProfitAndLoss", "frDates", "frButton"},
                        QStringLiteral("PROFIT/LOSS"), "mskDateFrom", "mskDateTo", "cmdProfitAndLoss", "cmdCancel");
    panel = p.panel;
    optProfitAndLoss = reports::makeOption(panel.body, "optProfitAndLoss", forms::captionAsWritten(QStringLiteral("PROFIT & LOSS")), 12);
    optProfitAndLoss->setChecked(true);
    // The boxes are read before the PeriodBoxes is moved into m_profitDates, since p.dates is
    // empty after the move.
    dates = p.dates->boxes();
    cmdProfitAndLoss = p.print;
    cmdCancel = p.cancel;
    m_profitDates = std::move(p.dates);

    // Both list frames must exist before the defaults are shown below, because buildList creates
    // m_debitDates and m_creditDates.
    buildList(true);
    buildList(false);

    // The title images are made after all three frames, and first show fits the form around them.
    titleImages = forms::topTitleImages(this);

    reports::guardButton(
        cmdProfitAndLoss, [this] { m_profitDates->checkOnFocus(); }, [this] { return m_profitDates->acceptClick(); },
        [this] { printProfitAndLoss(); });

    forms::runGuarded([this] {
        // Each of the three periods gets its default dates; a failure here is handled by
        // runGuarded and does not stop construction.
        m_profitDates->showDefaults();
        m_creditDates->showDefaults();
        m_debitDates->showDefaults();
    });
    forms::onFirstShow(this, [this] {
        forms::fitWithTitleImages(this, titleImages);
        // Each frame with its own two buttons, so all three are laid out the same way.
        const std::tuple<const forms::Panel*, forms::XpButton*, forms::XpButton*> frames[] = {
            {&panel, cmdProfitAndLoss, cmdCancel},
            {&debitList.panel, debitList.print, debitList.cancel},
            {&creditList.panel, creditList.print, creditList.cancel}};
        for (const auto& [p, print, cancel] : frames)
            reports::layOutFurtherPanel(this, *p, {print, cancel});
        forms::attachChildWindow(this, titleImages.minimize, titleImages.cancel, QStringLiteral("PROFIT AND LOSS"));
    });
}

void frmProfitAndLoss::buildList(bool debit)
{
    // Names are made from a stem plus the side, for example cmdPrint with DebitList gives
    // cmdPrintDebitList.
    const QByteArray list = debit ? "DebitList" : "CreditList";
    const auto name = [&list](const char* stem) { return QByteArray(stem) + list; };
    const auto text = [&name](const char* stem) { return QString::fromLatin1(name(stem)); };
    // The body is named frDates in all three frames; only the other names carry the side.
    Frame f = makeFrame({text("frOuter"), text("fr"), text("lbl"), QStringLiteral("frDates"), text("frButton")},
                        debit ? QStringLiteral("DEBIT LIST") : QStringLiteral("CREDIT LIST"), name("mskDateFrom"),
                        name("mskDateTo"), name("cmdPrint"), name("cmdCancel"));
    ListFrame& l = debit ? debitList : creditList;
    l.panel = f.panel;
    l.all = reports::makeOption(f.panel.body, debit ? "optAllReceivable" : "optAllPayable",
                                debit ? QStringLiteral("ALL RECEIVABLE") : QStringLiteral("ALL PAYABLE"), 12);
    l.twoDates = reports::makeOption(f.panel.body, name("opt") + "TwoDates",
                                     debit ? QStringLiteral("DEBIT LIST BETWEEN TWO DATES")
                                           : QStringLiteral("CREDIT LIST BETWEEN TWO DATES"),
                                     40);
    l.all->setChecked(true);
    l.dates = f.dates->boxes();
    l.print = f.print;
    l.cancel = f.cancel;
    // The raw pointer stays valid after the move, because the PeriodBoxes object itself is
    // unchanged; the member unique_ptr now owns it for the form's lifetime.
    reports::PeriodBoxes* dates = f.dates.get();
    (debit ? m_debitDates : m_creditDates) = std::move(f.dates);

    // The date boxes follow the period option from the first click on
    // either option (they are on when the form loads).
    QRadioButton* period = l.twoDates;
    for (QRadioButton* o : {l.all, l.twoDates})
        connect(o, &QRadioButton::clicked, this, [dates, period] { dates->setEnabled(period->isChecked()); });
    reports::guardButton(
        f.print,
        [dates, period] {
            // The dates are only checked on focus when the period option is chosen.
            if (period->isChecked())
                dates->checkOnFocus();
        },
        [dates, period] { return !period->isChecked() || dates->acceptClick(); }, [this, debit] { printList(debit); });
}

frmProfitAndLoss::~frmProfitAndLoss() = default;

void frmProfitAndLoss::hideFrames()
{
    // Hides all three frames, so the prepare methods can show exactly one.
    for (const forms::Panel* p : {&panel, &debitList.panel, &creditList.panel})
        p->outer->setVisible(false);
}

void frmProfitAndLoss::prepareProfitAndLoss()
{
    // Resets the caption and the window title to the profit-and-loss texts, whichever frame was
    // shown before.
    panel.caption->setText(QStringLiteral("PROFIT/LOSS"));
    setWindowTitle(QStringLiteral("PROFIT & LOSS"));
    hideFrames();
    panel.outer->setVisible(true);
}

void frmProfitAndLoss::prepareDebitList()
{
    hideFrames();
    debitList.panel.outer->setVisible(true);
}

void frmProfitAndLoss::prepareCreditList()
{
    hideFrames();
    creditList.panel.outer->setVisible(true);
}

void frmProfitAndLoss::printProfitAndLoss()
{
    const report::ReportJob job = reports::periodReportJob(QStringLiteral("crProfitAndLoss"),
                                                           QStringLiteral("ProfitAndLoss"), *m_profitDates);
    // The first date box is passed with the button to printReport.
    reports::printReport(job, QStringLiteral("PROFIT AND LOSS"), cmdProfitAndLoss, dates.from);
}

void frmProfitAndLoss::printList(bool debit)
{
    const ListFrame& l = debit ? debitList : creditList;
    QRadioButton* all = l.all;
    forms::XpButton* button = l.print;
    // ALL prints the up-to-date trial balance design, titled by side, with no dates; the period
    // boxes are not read.
    if (all->isChecked()) {
        const QString title = debit ? QStringLiteral("ALL RECEIVABLE UPTO DATE") : QStringLiteral("ALL PAYABLE UPTO DATE");
        report::ReportJob job(reports::design(QStringLiteral("crTrialBalanceUptoDate")));
        // The selection formula is cleared, the title and header are set, and only then is the
        // side's formula applied.
        job.setSelectionFormula(QString());
        job.setText(QStringLiteral("TitleText"), title);
        reports::SetReportHeader(job, QStringLiteral("TrialBalanceUptoDate"), reports::currentHeaderTexts());
        job.setSelectionFormula(uptoDateListFormula(debit));
        reports::printReport(job, title, button, all);
        return;
    }
    // The period path uses its own design, data name and PeriodBoxes per side.
    const report::ReportJob job = reports::periodReportJob(
        debit ? QStringLiteral("crDebitList") : QStringLiteral("crCreditList"),
        debit ? QStringLiteral("DebitList") : QStringLiteral("CreditList"), debit ? *m_debitDates : *m_creditDates);
    reports::printReport(job, debit ? QStringLiteral("DEBIT LIST") : QStringLiteral("CREDIT LIST"), button, all);
}

}  // namespace corvans
