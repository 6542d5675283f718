/*
 * Builds the PARTY POSITION form on the shared report form: two account-code boxes and three
 * report options in its body, with the base form's print button used as cmdPartyPosition. Clicking
 * an option turns the code boxes and the period on or off, and checksDates tells the base form
 * whether the dates need checking. print reads the checked option into a report kind, fills the
 * request only for the between-two-dates kind, and passes the job to printReport inside
 * runGuarded.
 */
#include "reports/frmPartyPosition.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace corvans {

using reports::makeNamed;
using reports::tabChain;

frmPartyPosition::frmPartyPosition(QWidget* parent)
    : reports::ReportForm({.formName = "frmPartyPosition",
                           .title = QStringLiteral("PARTY POSITION"),
                           .printName = "cmdPartyPosition",
                           .centreButtons = false,  // the buttons keep their places
                           .bodyHeight = 144},
                          parent)
{
    panel.body->setObjectName(QStringLiteral("Frame4"));
    // Another name for the base form's print button, so anything wired to either name reaches the
    // same button.
    cmdPartyPosition = cmdPrint;
    // Every row below is placed at a fixed offset from the body's first usable y: 0 and 32 for the
    // code rows, then 66, 90 and 114 for the options.
    const int top = bodyTop();
    lblCodeFrom = makeNamed<QLabel>(panel.body, "lblCodeFrom", {60, top, 110, 24}, QStringLiteral("CODE FROM:"));
    // Both code boxes use the same mask, so a range is entered in one format at both ends.
    mskCodeFrom = makeNamed<forms::MaskEdit>(panel.body, "mskCodeFrom", {178, top, 110, 24},
                                             QStringLiteral("##-##-###"));
    lblCodeTo = makeNamed<QLabel>(panel.body, "lblCodeTo", {60, top + 32, 110, 24}, QStringLiteral("CODE TO:"));
    mskCodeTo = makeNamed<forms::MaskEdit>(panel.body, "mskCodeTo", {178, top + 32, 110, 24},
                                           QStringLiteral("##-##-###"));
    optReceivableCustomers = makeNamed<QRadioButton>(panel.body, "optReceivableCustomers", {60, top + 66, 320, 22},
                                                     QStringLiteral("CUSTOMERS POSITION UPTO DATE"));
    optPayablePurchaser = makeNamed<QRadioButton>(panel.body, "optPayablePurchaser", {60, top + 90, 320, 22},
                                                  QStringLiteral("PURCHASER POSITION UPTO DATE"));
    optPartyPositionTwoDates = makeNamed<QRadioButton>(panel.body, "optPartyPositionTwoDates", {60, top + 114, 320, 22},
                                                       QStringLiteral("PARTY POSITION BETWEEN TWO DATES"));
    // The checked default is also the field firstField returns, and it is the first pair that
    // checkedChoice tests in print.
    optReceivableCustomers->setChecked(true);
    for (forms::MaskEdit* box : {mskCodeFrom, mskCodeTo}) {
        forms::attachHighlight(box);
        forms::attachEnterToTab(box);
    }
    // Only a click on an option switches the boxes; until then all four are on.
    for (QRadioButton* option : {optReceivableCustomers, optPayablePurchaser, optPartyPositionTwoDates})
        connect(option, &QRadioButton::clicked, this, [this] { EnablePartyPositionFields(); });

    // Tab order runs options, code range, period, then the two buttons, so the codes and dates
    // follow the choice that enables them.
    tabChain({optReceivableCustomers, optPayablePurchaser, optPartyPositionTwoDates, mskCodeFrom, mskCodeTo,
              dates.from, dates.to, cmdPartyPosition, cmdCancel});
}

void frmPartyPosition::EnablePartyPositionFields()
{
    // Clicking CUSTOMERS or PURCHASER position gives on false and disables the codes and the
    // period; clicking BETWEEN TWO DATES enables all of them again.
    const bool on = optPartyPositionTwoDates->isChecked();
    mskCodeFrom->setEnabled(on);
    mskCodeTo->setEnabled(on);
    period().setEnabled(on);
}

bool frmPartyPosition::checksDates() const
{
    // Only the period report uses the dates, so the up-to-date reports skip the base form's date
    // checks.
    return optPartyPositionTwoDates->isChecked();
}

QWidget* frmPartyPosition::firstField() const
{
    return optReceivableCustomers;
}

void frmPartyPosition::print()
{
    using reports::PartyPositionKind;
    // Either of the two listed options gives its own kind; if neither is checked, the result falls
    // to the default BetweenTwoDates.
    const PartyPositionKind kind =
        reports::checkedChoice({{optReceivableCustomers, PartyPositionKind::ReceivableCustomers},
                                {optPayablePurchaser, PartyPositionKind::PayablePurchaser}},
                               PartyPositionKind::BetweenTwoDates);
    // Stays default-constructed for the up-to-date kinds, whose codes and dates are never read.
    reports::PartyPositionRequest request;
    if (kind == reports::PartyPositionKind::BetweenTwoDates) {
        // The period is written to the shared ReportStartDate and ReportEndDate as well as into
        // the request.
        ReportStartDate = period().fromDate();
        ReportEndDate = period().toDate();
        // The request carries both the parsed dates and the raw masked texts of the two date
        // boxes.
        request = {mskCodeFrom->maskedText(), mskCodeTo->maskedText(), ReportStartDate, ReportEndDate,
                   dates.from->maskedText(), dates.to->maskedText()};
    }
    forms::runGuarded([&] {
        reports::printReport(reports::partyPositionJob(reports::currentReportContext(), kind, request),
                             reports::partyPositionCaption(kind), cmdPartyPosition, optReceivableCustomers);
    });
}

}  // namespace corvans
