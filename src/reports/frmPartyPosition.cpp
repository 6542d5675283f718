#include "reports/frmPartyPosition.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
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
    s.formName = "frmPartyPosition";
    s.title = QStringLiteral("PARTY POSITION");
    s.printName = "cmdPartyPosition";
    s.centreButtons = false;  // the buttons keep their places
    s.bodyHeight = 144;
    return s;
}

}  // namespace

frmPartyPosition::frmPartyPosition(QWidget* parent) : reports::ReportForm(setup(), parent)
{
    panel.body->setObjectName(QStringLiteral("Frame4"));
    cmdPartyPosition = cmdPrint;
    const int top = bodyTop();
    lblCodeFrom = place(new QLabel(QStringLiteral("CODE FROM:"), panel.body), "lblCodeFrom", {60, top, 110, 24});
    mskCodeFrom = place(new forms::MaskEdit(QStringLiteral("##-##-###"), panel.body), "mskCodeFrom", {178, top, 110, 24});
    lblCodeTo = place(new QLabel(QStringLiteral("CODE TO:"), panel.body), "lblCodeTo", {60, top + 32, 110, 24});
    mskCodeTo = place(new forms::MaskEdit(QStringLiteral("##-##-###"), panel.body), "mskCodeTo", {178, top + 32, 110, 24});
    optReceivableCustomers = place(new QRadioButton(QStringLiteral("CUSTOMERS POSITION UPTO DATE"), panel.body),
                                   "optReceivableCustomers", {60, top + 66, 320, 22});
    optPayablePurchaser = place(new QRadioButton(QStringLiteral("PURCHASER POSITION UPTO DATE"), panel.body),
                                "optPayablePurchaser", {60, top + 90, 320, 22});
    optPartyPositionTwoDates = place(new QRadioButton(QStringLiteral("PARTY POSITION BETWEEN TWO DATES"), panel.body),
                                     "optPartyPositionTwoDates", {60, top + 114, 320, 22});
    optReceivableCustomers->setChecked(true);
    for (forms::MaskEdit* box : {mskCodeFrom, mskCodeTo}) {
        forms::attachHighlight(box);
        forms::attachEnterToTab(box);
    }
    // Only a click on an option switches the boxes; until then all four are on.
    for (QRadioButton* option : {optReceivableCustomers, optPayablePurchaser, optPartyPositionTwoDates})
        connect(option, &QRadioButton::clicked, this, [this] { EnablePartyPositionFields(); });

    setTabOrder(optReceivableCustomers, optPayablePurchaser);
    setTabOrder(optPayablePurchaser, optPartyPositionTwoDates);
    setTabOrder(optPartyPositionTwoDates, mskCodeFrom);
    setTabOrder(mskCodeFrom, mskCodeTo);
    setTabOrder(mskCodeTo, dates.from);
    setTabOrder(dates.from, dates.to);
    setTabOrder(dates.to, cmdPartyPosition);
    setTabOrder(cmdPartyPosition, cmdCancel);
}

void frmPartyPosition::EnablePartyPositionFields()
{
    const bool on = optPartyPositionTwoDates->isChecked();
    mskCodeFrom->setEnabled(on);
    mskCodeTo->setEnabled(on);
    period().setEnabled(on);
}

bool frmPartyPosition::checksDates() const
{
    return optPartyPositionTwoDates->isChecked();
}

QWidget* frmPartyPosition::firstField() const
{
    return optReceivableCustomers;
}

void frmPartyPosition::print()
{
    const reports::PartyPositionKind kind =
        optReceivableCustomers->isChecked()  ? reports::PartyPositionKind::ReceivableCustomers
        : optPayablePurchaser->isChecked()   ? reports::PartyPositionKind::PayablePurchaser
                                             : reports::PartyPositionKind::BetweenTwoDates;
    reports::PartyPositionRequest request;
    if (kind == reports::PartyPositionKind::BetweenTwoDates) {
        ReportStartDate = period().fromDate();
        ReportEndDate = period().toDate();
        request = {mskCodeFrom->maskedText(), mskCodeTo->maskedText(), ReportStartDate, ReportEndDate,
                   dates.from->maskedText(), dates.to->maskedText()};
    }
    reports::tellFailure([&] {
        reports::printReport(reports::partyPositionJob(reports::currentReportContext(), kind, request),
                             reports::partyPositionCaption(kind), cmdPartyPosition, optReceivableCustomers);
    });
}

}  // namespace corvans
