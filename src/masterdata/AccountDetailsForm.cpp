/*
 * Builds and fills the boxes of an account's details for the account forms. makeNameSearch
 * connects to partyName.english, so it runs after makeDetailBoxes has created the boxes. From then
 * on every change of the English name reloads the search grid from the database. detailRows is the
 * one list of captions and boxes, and detailBoxes is derived from it. readDetails and showDetails
 * move values between the boxes and ledger::AccountDetails.
 */
#include "masterdata/AccountDetailsForm.h"

#include "masterdata/AccountStore.h"
#include "masterdata/ChangeFormSupport.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "shell/mdModule.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans {

using changes::maskBox;
using changes::textBox;

void AccountDetailsForm::makeDetailBoxes(QWidget* parent, CareOf careOf)
{
    // The code mask has 9 positions counting its dashes, the length isCompleteCode and
    // AccountChange::checkEntry expect of a full code.
    mskPartyCode = maskBox("mskPartyCode", "##-##-###", parent);
    partyName.english = textBox("txtPartyName", 50, parent);
    partyName.urdu = textBox("utPartyName", 100, parent);
    partyAddress.english = textBox("txtPartyAddress", 100, parent);
    partyAddress.urdu = textBox("utPartyAddress", 100, parent);
    txtCity = textBox("txtCity", 50, parent);
    txtPartyPhone = textBox("txtPartyPhone", 50, parent);
    txtPartyFax = textBox("txtPartyFax", 50, parent);
    mskSaleTaxNo = maskBox("mskSaleTaxNo", "##-##-####-###-##", parent);
    txtPartyEmail = textBox("txtPartyEmail", 50, parent);
    // Only CareOf::Typed lets the combo take typed text; with Listed the care-of name comes from
    // the list.
    cmbCareOf = changes::comboBox("cmbCareOf", careOf == CareOf::Typed, parent);
}

void AccountDetailsForm::makeNameSearch(QWidget* parent, int nameWidth)
{
    dgPartyInfo = new forms::SearchGrid(parent);
    dgPartyInfo->setObjectName(QStringLiteral("dgPartyInfo"));
    // Widths are in twips, like the minimum width converted below. The code column is fixed at
    // 1400, and each form gives the name column's width.
    dgPartyInfo->setColumns({{QStringLiteral("PARTY CODE"), 1400}, {QStringLiteral("PARTY NAME"), nameWidth}});
    dgPartyInfo->setKeyPick(forms::SearchGrid::KeyPick::None);
    dgPartyInfo->setMinimumWidth(forms::twipsToPixels(4600));
    // The list stands beside the boxes from the start.
    dgPartyInfo->show();
    // textChanged also fires on setText, so loading an account through showDetails reruns the
    // search as well as typing does.
    connect(partyName.english, &QLineEdit::textChanged, this, [this] { searchByName(); });
    // What the search filters, read before the first key is typed.
    forms::onActivate(this, [this] { forms::runGuarded([this] { accounts::prepareNameSearch(connection()); }); });
}

void AccountDetailsForm::searchByName()
{
    // If the query fails inside runGuarded, setRows is never reached and the grid keeps its
    // previous rows.
    forms::runGuarded([this] {
        dgPartyInfo->setRows(accounts::searchAccountsByName(connection(), partyName.english->text()));
    });
}

QList<QPair<QString, QWidget*>> AccountDetailsForm::detailRows() const
{
    // The care-of combo is not in this list, so detailBoxes and anything built from these rows
    // leave it out.
    return {
        {QStringLiteral("PARTY CODE:"), mskPartyCode},   {QStringLiteral("PARTY NAME:"), partyName.english},
        {QStringLiteral("PARTY URDU:"), partyName.urdu}, {QStringLiteral("ADDRESS:"), partyAddress.english},
        {QStringLiteral("ADDRESS URDU:"), partyAddress.urdu}, {QStringLiteral("CITY:"), txtCity},
        {QStringLiteral("PHONE #:"), txtPartyPhone},     {QStringLiteral("FAX #:"), txtPartyFax},
        {QStringLiteral("SALE TAX NO #:"), mskSaleTaxNo}, {QStringLiteral("EMAIL:"), txtPartyEmail},
    };
}

QList<QWidget*> AccountDetailsForm::detailBoxes() const
{
    QList<QWidget*> boxes;
    for (const auto& [caption, box] : detailRows())
        boxes.append(box);
    return boxes;
}

void AccountDetailsForm::readDetails(ledger::AccountDetails& typed) const
{
    // Masked texts keep their prompts, so an untyped code box reads "__-__-___", which
    // isCompleteCode rejects.
    typed.code = mskPartyCode->maskedText();
    typed.name = partyName.english->text();
    typed.nameUrdu = partyName.urdu->text();
    typed.address = partyAddress.english->text();
    typed.addressUrdu = partyAddress.urdu->text();
    typed.city = txtCity->text();
    typed.phone = txtPartyPhone->text();
    typed.fax = txtPartyFax->text();
    typed.email = txtPartyEmail->text();
    // currentText gives the combo's text whether it was typed or picked from the list.
    typed.careOf = cmbCareOf->currentText();
    typed.saleTaxNo = mskSaleTaxNo->maskedText();
}

void AccountDetailsForm::showDetails(const ledger::AccountDetails& stored)
{
    // The sale-tax mask is filled like the code. The English name set below fires the name search.
    mskPartyCode->setMaskedText(stored.code);
    mskSaleTaxNo->setMaskedText(stored.saleTaxNo);
    partyName.english->setText(stored.name);
    partyName.urdu->setText(stored.nameUrdu);
    partyAddress.english->setText(stored.address);
    partyAddress.urdu->setText(stored.addressUrdu);
    txtPartyPhone->setText(stored.phone);
    txtPartyFax->setText(stored.fax);
    txtPartyEmail->setText(stored.email);
    txtCity->setText(stored.city);
}

}  // namespace corvans
