#include "reports/frmPartySearch.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"
#include "shell/UrduKeyboard.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace corvans {

namespace {

reports::ReportForm::Setup setup()
{
    reports::ReportForm::Setup s;
    s.formName = "frmPartySearch";
    s.title = QStringLiteral("PARTY BALANCE");
    s.printName = "cmdLedgerOfAccount";
    s.centreButtons = false;  // the buttons keep their places
    s.minimisedCaption = QStringLiteral("LEDGER OF ACCOUNT");
    s.bodyHeight = 150;
    return s;
}

}  // namespace

frmPartySearch::frmPartySearch(QWidget* parent) : reports::ReportForm(setup(), parent)
{
    setWindowTitle(QStringLiteral("LEDGER OF ACCOUNT"));
    panel.outer->setObjectName(QStringLiteral("frOuterParty"));
    panel.title->setObjectName(QStringLiteral("frPartyBalance"));
    panel.caption->setObjectName(QStringLiteral("lblPartyBalance"));
    panel.body->setObjectName(QStringLiteral("Frame4"));
    cmdLedgerOfAccount = cmdPrint;

    const int top = bodyTop();
    lblPartyCode = reports::place(new QLabel(QStringLiteral("PARTY CODE:"), panel.body), "lblPartyCode", {60, top, 110, 24});
    mskPartyCode = reports::place(new forms::MaskEdit(QStringLiteral("##-##-###"), panel.body), "mskPartyCode",
                         {178, top, 110, 24});
    lblPartyName = reports::place(new QLabel(QStringLiteral("PARTY NAME:"), panel.body), "lblPartyName", {60, top + 32, 110, 24});
    utPartyName = reports::place(new QComboBox(panel.body), "utPartyName", {178, top + 32, 220, 24});
    utPartyName->setEditable(true);
    utPartyName->setInsertPolicy(QComboBox::NoInsert);
    utPartyName->setLayoutDirection(Qt::RightToLeft);
    optLedgerOfAccount = reports::place(new QRadioButton(QStringLiteral("LEDGER OF ACCOUNT"), panel.body),
                               "optLedgerOfAccount", {60, top + 66, 300, 22});
    optBuyerSaleReport = reports::place(new QRadioButton(QStringLiteral("BUYER SALE REPORT"), panel.body),
                               "optBuyerSaleReport", {60, top + 90, 300, 22});
    optSellerSaleReport = reports::place(new QRadioButton(QStringLiteral("SELLER SALE REPORT"), panel.body),
                                "optSellerSaleReport", {60, top + 114, 300, 22});
    optLedgerOfAccount->setChecked(true);
    dgSearch = reports::place(new forms::SearchGrid(this), "dgSearch", {10, 40, 760, 300});
    dgSearch->hide();

    setTabOrder(mskPartyCode, utPartyName);
    setTabOrder(utPartyName, dates.from);
    setTabOrder(dates.from, dates.to);
    setTabOrder(dates.to, optLedgerOfAccount);
    setTabOrder(optLedgerOfAccount, cmdLedgerOfAccount);
    setTabOrder(cmdLedgerOfAccount, cmdCancel);

    // Code and name follow each other.
    forms::attachHighlight(mskPartyCode);
    forms::attachEnterToTab(mskPartyCode);
    forms::onLostFocus(mskPartyCode, [this] { reports::tellFailure([this] { ShowUrduNameForPartyCode(mskPartyCode, utPartyName); }); });
    forms::attachHighlight(utPartyName);
    forms::attachKeyFilter(utPartyName, [this](int key, const QString&) {
        if (key == forms::keys::Esc) {
            reports::tellFailure([this] { SearchPartiesByUrduName(utPartyName, dgSearch); });
            SearchMode = QStringLiteral("PARTY");
            return 0;
        }
        forms::EnterToTabForms(key);
        return key;
    });
    forms::attachKeyFilter(utPartyName, UrduKeyPress);
    const auto codeForName = [this] { reports::tellFailure([this] { ShowPartyCodeForUrduName(utPartyName, mskPartyCode); }); };
    connect(utPartyName, &QComboBox::editTextChanged, this, codeForName);
    forms::onLostFocus(utPartyName, codeForName);
    dgSearch->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    connect(dgSearch, &forms::SearchGrid::rowActivated, this, [this] {
        if (SearchMode == QLatin1String("PARTY"))
            PickPartyFromGrid(utPartyName, mskPartyCode, dgSearch);
    });

    // The checks: the account first, then the two dates.
    forms::onGotFocus(cmdLedgerOfAccount, [this] { checkOnFocus(); });

    reports::tellFailure([this] { FillUrduPartyNames(utPartyName); });
    utPartyName->setCurrentIndex(-1);
    utPartyName->setEditText(QString());
}

void frmPartySearch::prepareLedger()
{
    optLedgerOfAccount->setChecked(true);
}

QWidget* frmPartySearch::firstField() const
{
    return utPartyName;
}

void frmPartySearch::checkOnFocus()
{
    m_partyRefused = false;
    bool found = false;
    try {
        found = CheckPartyCode(mskPartyCode);
    } catch (const db::DbError& e) {
        messages().critical(e.message());
    }
    if (!found) {
        m_partyRefused = true;
        return;
    }
    period().checkOnFocus();
}

bool frmPartySearch::acceptClick()
{
    bool found = false;
    try {
        found = partyCodeExists(mskPartyCode->maskedText());
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return false;
    }
    if (!found) {
        // Told once already when the button took the focus.
        if (!m_partyRefused)
            CheckPartyCode(mskPartyCode);
        m_partyRefused = false;
        return false;
    }
    return period().acceptClick();
}

reports::AccountReport frmPartySearch::chosenReport() const
{
    if (optLedgerOfAccount->isChecked())
        return reports::AccountReport::Ledger;
    if (optBuyerSaleReport->isChecked())
        return reports::AccountReport::BuyerSale;
    return reports::AccountReport::SellerSale;
}

void frmPartySearch::print()
{
    if (!acceptClick())
        return;
    ReportStartDate = period().fromDate();
    ReportEndDate = period().toDate();
    const reports::AccountPeriod request{mskPartyCode->maskedText(), utPartyName->currentText(),
                                         ReportStartDate, ReportEndDate, dates.from->maskedText(),
                                         dates.to->maskedText()};
    const reports::AccountReport kind = chosenReport();
    try {
        reports::printReport(reports::accountReportJob(reports::currentReportContext(), kind, request),
                             reports::accountReportCaption(kind), cmdLedgerOfAccount, utPartyName);
    } catch (const db::DbError& e) {
        messages().critical(e.message());
    }
}

}  // namespace corvans
