/*
 * Builds the PARTY BALANCE form, also titled LEDGER OF ACCOUNT: a party code box and an Urdu-name
 * combo tied together, three report options and a search grid that starts hidden. The print button
 * is checked in two steps. When it takes the focus, checkOnFocus looks up the code and only then
 * lets the period check its dates. print first runs acceptClick, which repeats the lookup and the
 * period's click check, then reads the period and the chosen option into an account request and
 * prints it.
 */
#include "reports/frmPartySearch.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace corvans {

using reports::makeNamed;
using reports::tabChain;

frmPartySearch::frmPartySearch(QWidget* parent)
    : reports::ReportForm({.formName = "frmPartySearch",
                           .title = QStringLiteral("PARTY BALANCE"),
                           .printName = "cmdLedgerOfAccount",
                           .centreButtons = false,  // the buttons keep their places
                           .minimisedCaption = QStringLiteral("LEDGER OF ACCOUNT"),
                           .bodyHeight = 150},
                          parent)
{
    // The window title differs from the panel caption, which stays PARTY BALANCE.
    setWindowTitle(QStringLiteral("LEDGER OF ACCOUNT"));
    panel.outer->setObjectName(QStringLiteral("frOuterParty"));
    panel.title->setObjectName(QStringLiteral("frPartyBalance"));
    panel.caption->setObjectName(QStringLiteral("lblPartyBalance"));
    panel.body->setObjectName(QStringLiteral("Frame4"));
    cmdLedgerOfAccount = cmdPrint;

    const int top = bodyTop();
    lblPartyCode = makeNamed<QLabel>(panel.body, "lblPartyCode", {60, top, 110, 24}, QStringLiteral("PARTY CODE:"));
    mskPartyCode = makeNamed<forms::MaskEdit>(panel.body, "mskPartyCode", {178, top, 110, 24},
                                              QStringLiteral("##-##-###"));
    lblPartyName = makeNamed<QLabel>(panel.body, "lblPartyName", {60, top + 32, 110, 24},
                                     QStringLiteral("PARTY NAME:"));
    // The name combo is filled and cleared at the end of the constructor, after wirePartyPair has
    // tied it to the code box.
    utPartyName = makeNamed<QComboBox>(panel.body, "utPartyName", {178, top + 32, 220, 24});
    utPartyName->setLayoutDirection(Qt::RightToLeft);
    optLedgerOfAccount = makeNamed<QRadioButton>(panel.body, "optLedgerOfAccount", {60, top + 66, 300, 22},
                                                 QStringLiteral("LEDGER OF ACCOUNT"));
    optBuyerSaleReport = makeNamed<QRadioButton>(panel.body, "optBuyerSaleReport", {60, top + 90, 300, 22},
                                                 QStringLiteral("BUYER SALE REPORT"));
    optSellerSaleReport = makeNamed<QRadioButton>(panel.body, "optSellerSaleReport", {60, top + 114, 300, 22},
                                                  QStringLiteral("SELLER SALE REPORT"));
    optLedgerOfAccount->setChecked(true);
    // The grid is a child of the form itself, not of the body, so its 760 by 300 area is not
    // clipped to the body frame.
    dgSearch = makeNamed<forms::SearchGrid>(this, "dgSearch", {10, 40, 760, 300});
    dgSearch->hide();

    // Only the first report option is in the tab chain; the other two are reached by mouse or
    // arrow keys.
    tabChain({mskPartyCode, utPartyName, dates.from, dates.to, optLedgerOfAccount, cmdLedgerOfAccount, cmdCancel});

    // Code and name follow each other; Esc in the name searches.
    reports::wirePartyPair(utPartyName, mskPartyCode, dgSearch);

    // The checks: the account first, then the two dates.
    forms::onGotFocus(cmdLedgerOfAccount, [this] { checkOnFocus(); });

    // If filling fails, the combo stays empty; either way it is then cleared so the form opens
    // with no party chosen.
    forms::runGuarded([this] { FillUrduPartyNames(utPartyName); });
    utPartyName->setCurrentIndex(-1);
    utPartyName->setEditText(QString());
}

void frmPartySearch::prepareLedger()
{
    // Resets the option each time, so the ledger menu command never inherits BUYER or SELLER from
    // an earlier use.
    optLedgerOfAccount->setChecked(true);
}

QWidget* frmPartySearch::firstField() const
{
    return utPartyName;
}

void frmPartySearch::checkOnFocus()
{
    // Cleared on every focus, so the flag only describes the most recent check.
    m_partyRefused = false;
    bool found = false;
    // found stays false if the guarded lookup fails, and that counts as a refusal too.
    forms::runGuarded([&] { found = CheckPartyCode(mskPartyCode); });
    if (!found) {
        m_partyRefused = true;
        return;
    }
    // The dates are only checked once the party is found, so at most one of the two checks speaks
    // per focus.
    period().checkOnFocus();
}

bool frmPartySearch::acceptClick()
{
    bool found = false;
    // A failing lookup refuses the click without showing the party message.
    if (!forms::runGuarded([&] { found = partyCodeExists(mskPartyCode->maskedText()); }))
        return false;
    if (!found) {
        // Told once already when the button took the focus.
        if (!m_partyRefused)
            CheckPartyCode(mskPartyCode);
        // Cleared after a refused click, so a later click with no new focus check shows the
        // message again.
        m_partyRefused = false;
        return false;
    }
    return period().acceptClick();
}

reports::AccountReport frmPartySearch::chosenReport() const
{
    using reports::AccountReport;
    // Ledger or buyer sale when those are checked; any other state gives SellerSale.
    return reports::checkedChoice({{optLedgerOfAccount, AccountReport::Ledger},
                                   {optBuyerSaleReport, AccountReport::BuyerSale}},
                                  AccountReport::SellerSale);
}

void frmPartySearch::print()
{
    if (!acceptClick())
        return;
    // The period is stored in the shared report dates before the request is built from the same
    // values.
    ReportStartDate = period().fromDate();
    ReportEndDate = period().toDate();
    // The name is the combo's current text, so it is whatever the combo shows when print runs.
    const reports::AccountPeriod request{mskPartyCode->maskedText(), utPartyName->currentText(),
                                         ReportStartDate, ReportEndDate, dates.from->maskedText(),
                                         dates.to->maskedText()};
    const reports::AccountReport kind = chosenReport();
    forms::runGuarded([&] {
        reports::printReport(reports::accountReportJob(reports::currentReportContext(), kind, request),
                             reports::accountReportCaption(kind), cmdLedgerOfAccount, utPartyName);
    });
}

}  // namespace corvans
