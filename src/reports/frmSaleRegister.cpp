/*
 * Builds the SALE REGISTER form on the shared report form and prints either the sale soda book or
 * one item's sale register. It adds two report options and an item name and code pair above the
 * period. The constructor lays out and links the widgets and fills the item names. print reads the
 * option, the dates and the item code, then builds and shows the matching job.
 */
#include "reports/frmSaleRegister.h"

#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "reports/ReportHeader.h"
#include "reports/FormParts.h"
#include "reports/SaleRegister.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <tuple>

namespace corvans::reports {

using forms::runGuarded;

namespace {

// The form's settings, with a body 100 high to leave room for the option row and the two item
// rows.
ReportForm::Setup setup()
{
    ReportForm::Setup s;
    s.formName = "frmSaleRegister";
    s.title = QStringLiteral("SALE REGISTER");
    s.printName = "cmdSearch";
    s.cancelHides = true;
    s.bodyHeight = 100;
    return s;
}

}  // namespace

frmSaleRegister::frmSaleRegister(QWidget* parent) : ReportForm(setup(), parent)
{
    // The options and the item above the dates, as the user goes through them.
    constexpr int left = 60;
    optSaleSodaBook = makeNamed<QRadioButton>(panel.body, "optSaleSodaBook", {left, 12, 150, 24},
                                              QStringLiteral("SALE SODA BOOK"));
    optSaleRegister = makeNamed<QRadioButton>(panel.body, "optSaleRegister", {left + 160, 12, 150, 24},
                                              QStringLiteral("SALE REGISTER"));
    auto* group = new QButtonGroup(this);
    group->addButton(optSaleSodaBook);
    group->addButton(optSaleRegister);
    // The button group lets only one option be checked at a time; the sale register is checked
    // when the form is built.
    optSaleRegister->setChecked(true);

    makeNamed<QLabel>(panel.body, "lblItemName", {left, 44, 110, 24}, QStringLiteral("ITEM NAME:"));
    item.name = makeNamed<QComboBox>(panel.body, "utItemName", {left + 118, 44, 220, 24});
    makeNamed<QLabel>(panel.body, "lblItemCode", {left, 76, 110, 24}, QStringLiteral("ITEM CODE:"));
    item.code = makeNamed<forms::MaskEdit>(panel.body, "mskItemCode", {left + 118, 76, 110, 24},
                                           QStringLiteral("##-##-###"));
    const int datesTop = 108;
    // The inherited date labels and boxes keep their x and move below the item rows, 32 apart: the
    // from row goes to 108 + 32 × 0 = 108 and the to row to 108 + 32 × 1 = 140.
    for (auto [label, box, row] : {std::tuple<QWidget*, QWidget*, int>{period().fromLabel(), dates.from, 0},
                                   {period().toLabel(), dates.to, 1}}) {
        label->move(label->x(), datesTop + 32 * row);
        box->move(box->x(), datesTop + 32 * row);
    }

    wireItemPair(item.name, item.code);

    tabChain({optSaleSodaBook, optSaleRegister, item.name, item.code, dates.from, dates.to, cmdPrint, cmdCancel});

    // The item names are loaded once, when the form is built, not each time it is shown.
    runGuarded([this] { FillUrduItemNames(item.name); });
}

void frmSaleRegister::print()
{
    // The dates go into the shared report dates before either job is built, so the job builders
    // see this form's period.
    ReportStartDate = period().fromDate();
    ReportEndDate = period().toDate();
    const bool sodaBook = optSaleSodaBook->isChecked();
    // The item code goes into the formula as the box shows it.
    report::ReportJob job = sodaBook ? saleSodaBookJob(ReportStartDate, ReportEndDate)
                                     : saleRegisterJob(ReportStartDate, ReportEndDate, item.code->maskedText());
    SetReportHeader(job, job.design().source, currentReportContext().header);
    // The header texts show the dates as typed in the boxes, mask included, not as parsed dates.
    job.setText(QStringLiteral("DateFromText"), dates.from->maskedText());
    job.setText(QStringLiteral("DateToText"), dates.to->maskedText());
    show(job, sodaBook ? QStringLiteral("SALE SODA BOOK") : QStringLiteral("SALE REGISTER"));
}

}  // namespace corvans::reports
