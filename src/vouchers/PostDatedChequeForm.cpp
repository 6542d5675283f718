/*
 * Builds the post-dated cheque form on DocumentForm: a fixed "PD" voucher type, party and bank
 * name/code pairs, two dates, a description, an amount and a care-of list. Each name/code pair is
 * driven by an AccountPicker over its own hidden search grid, and all look-ups go through
 * PostDatedChequeStore on the current connection. activated refills both pickers and the care-of
 * list. ValidateChequeEntry checks the fields, chequeFromFields reads them into a cheque value,
 * and clearDatesAndAmounts and showCareOf set them back.
 */
#include "vouchers/PostDatedChequeForm.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/AccountPicker.h"
#include "shell/mdModule.h"
#include "vouchers/PostDatedChequeStore.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans {

namespace {

// The first is shown for an empty amount box, the second for any other text that is not an amount.
const QString kAmountMissing = QStringLiteral("Amount is missing, please enter proper amount");
const QString kWrongAmount = QStringLiteral("Wrong amount, please enter correct amount");

// Sizes in twips.
constexpr int kNameWidth = 4500;
constexpr int kCodeWidth = 1300;
constexpr int kGridRows = 8;

int px(int twips)
{
    return forms::twipsToPixels(twips);
}

// The accounts a cheque names: by English name, group headings and cash in
// hand left out of the list.
AccountLookup chequeAccounts()
{
    // Each lambda makes a fresh PostDatedChequeStore on connection() when it is called, so a
    // look-up uses the connection current at that moment, not one held when the form was built.
    AccountLookup lookup;
    lookup.names = [] { return vouchers::PostDatedChequeStore(connection()).accountNames(); };
    lookup.codeForName = [](const QString& name) {
        return vouchers::PostDatedChequeStore(connection()).partyCodeForName(name);
    };
    lookup.nameForCode = [](const QString& code) {
        return vouchers::PostDatedChequeStore(connection()).partyNameForCode(code);
    };
    return lookup;
}

}  // namespace

PostDatedChequeForm::PostDatedChequeForm(const QString& formName, const QString& title)
    : DocumentForm(formName, title)
{
    using Enter = DocumentForm::EnterKey;
    // Each helper sets the object name that refuse() is later given to name the box; a maxLength
    // of 0 keeps QLineEdit's default limit.
    auto textBox = [this](const char* name, int maxLength, int width) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        box->setFixedWidth(px(width));
        return box;
    };
    auto nameBox = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);  // the default completer completes from the list
        box->setFixedWidth(px(kNameWidth));
        return box;
    };
    auto maskBox = [this](const char* name, const QString& mask) {
        auto* box = new forms::MaskEdit(mask, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedWidth(px(kCodeWidth));
        return box;
    };

    txtVoucherType = textBox("txtVoucherType", 0, kCodeWidth);
    txtVoucherType->setText(vouchers::kChequeVoucherType);
    txtVoucherType->setReadOnly(true);
    txtVoucherNo = textBox("txtVoucherNo", 35, kCodeWidth);
    party.name = nameBox("cmbPartyName");
    // Both code boxes take the account-code mask ##-##-###, and the two date boxes ##/##/####;
    // chequeFromFields reads their masked text.
    party.code = maskBox("mskPartyCode", QStringLiteral("##-##-###"));
    mskDate = maskBox("mskDate", QStringLiteral("##/##/####"));
    mskChequeDate = maskBox("mskChequeDate", QStringLiteral("##/##/####"));
    txtDesc = textBox("txtDesc", 50, kNameWidth);
    txtAmount = textBox("txtAmount", 11, kCodeWidth);
    bank.name = nameBox("cmbBankName");
    bank.code = maskBox("mskBankCode", QStringLiteral("##-##-###"));
    cmbCareOf = new QComboBox(this);  // a drop-down list: no free text
    cmbCareOf->setObjectName(QStringLiteral("cmbCareOf"));
    cmbCareOf->setFixedWidth(px(kNameWidth));

    addField(QStringLiteral("VOUCHER TYPE:"), txtVoucherType, Enter::Stays);
    addField(QStringLiteral("VOUCHER #:"), txtVoucherNo, Enter::Stays);
    addField(QStringLiteral("PARTY NAME:"), party.name);
    addField(QStringLiteral("PARTY CODE:"), party.code);
    addField(QStringLiteral("RECEIVING DATE:"), mskDate);
    addField(QStringLiteral("CHEQUE DATE:"), mskChequeDate);
    addField(QStringLiteral("DESCRIPTION:"), txtDesc, Enter::Stays);
    addField(QStringLiteral("AMOUNT:"), txtAmount, Enter::Stays);
    addField(QStringLiteral("BANK NAME:"), bank.name);
    addField(QStringLiteral("BANK CODE:"), bank.code);
    addField(QStringLiteral("CARE OF:"), cmbCareOf);

    cmdAddParty = addButton(QStringLiteral("cmdAddParty"), QStringLiteral("ADD A/C"));
    wireAddAccountButton(cmdAddParty);

    // The search grids lie over the lower fields, hidden until a search.
    dgSearch = new forms::SearchGrid(this);
    dgSearch->setObjectName(QStringLiteral("dgSearch"));
    dgBankSearch = new forms::SearchGrid(this);
    dgBankSearch->setObjectName(QStringLiteral("dgBankSearch"));

    forms::attachKeyFilter(txtVoucherNo, forms::AllowDigitsOnly);
    forms::attachKeyFilter(txtDesc, forms::UpperCaseNoQuotes);
    // The filter sees one key at a time, so ValidateChequeEntry still parses the whole amount
    // text.
    forms::attachKeyFilter(txtAmount, forms::AllowDecimalNumber);
    forms::setFigureCaption(txtAmount, QStringLiteral("AMOUNT"));
    auto place = [this](forms::SearchGrid* grid) { placeSearchGrid(grid); };
    // Both pickers list the same accounts from chequeAccounts() and share one placement; they
    // differ only in the boxes and grid they drive.
    m_party = new AccountPicker(party.name, party.code, dgSearch, chequeAccounts(), place);
    m_bank = new AccountPicker(bank.name, bank.code, dgBankSearch, chequeAccounts(), place);
    // A pick goes on to the code box.
    for (AccountPicker* picker : {m_party, m_bank})
        picker->setPickFocus(AccountPicker::PickFocus::CodeBox);
}

void PostDatedChequeForm::activated()
{
    FillChequeLists();
}

void PostDatedChequeForm::placeSearchGrid(forms::SearchGrid* grid)
{
    // The grid's top is the description box's y in form coordinates, so it covers the fields from
    // DESCRIPTION down; its left edge is 150 twips inside frOuter.
    const QPoint at = txtDesc->mapTo(this, QPoint(0, 0));
    const int width = px(2000 + 4000 + 5050) + px(600);
    grid->setGeometry(frOuter->x() + px(150), at.y(), width, px(kGridRows * 360 + 400));
}

// --- shared operations ---------------------------------------------------

void PostDatedChequeForm::FillChequeLists()
{
    m_party->refill();
    m_bank->refill();

    // Read before clear(), which would otherwise lose the current choice.
    const QString careOf = cmbCareOf->currentText();
    const QStringList names = vouchers::PostDatedChequeStore(connection()).careOfNames();
    cmbCareOf->clear();
    cmbCareOf->addItems(names);
    // The person chosen for this cheque stays chosen while still listed;
    // only a new or vanished choice falls back to the first name.
    const int kept = careOf.isEmpty() ? -1 : cmbCareOf->findText(careOf);
    // Example: with "P2" chosen and the new list ["P1", "P2"], findText gives 1 and P2 stays
    // chosen. If P2 is no longer listed, index 0 (P1) is chosen. With an empty list, -1 leaves
    // nothing chosen.
    cmbCareOf->setCurrentIndex(kept >= 0 ? kept : (names.isEmpty() ? -1 : 0));
}

bool PostDatedChequeForm::ValidateChequeEntry()
{
    // passed is set only on the lambda's last line, so every early return leaves the entry
    // refused.
    bool passed = false;
    forms::runGuarded([&] {
        // || stops at the first failing check, so no later check runs once one fails.
        if (!CheckPartyName(party.name) || !ValidateDate(mskDate) || !CheckClosingDate(mskDate)
            || !ValidateDate(mskChequeDate) || !CheckClosingDate(mskChequeDate) || !CheckPartyName(bank.name))
            return;
        // The amount is stored as a number: refuse what is none.
        if (!vouchers::chequeAmountFromText(txtAmount->text())) {
            refuse({txtAmount->text().isEmpty() ? kAmountMissing : kWrongAmount, txtAmount->objectName()});
            return;
        }
        passed = true;
    });
    return passed;
}

vouchers::PostDatedCheque PostDatedChequeForm::chequeFromFields() const
{
    // The voucher number and status are not read from the boxes; they keep the struct's defaults
    // (0 and POST DATED).
    vouchers::PostDatedCheque c;
    c.voucherType = txtVoucherType->text();
    c.partyName = party.name->currentText();
    c.partyCode = party.code->maskedText();
    c.vDate = dateFromMaskText(mskDate->maskedText());
    c.chequeDate = dateFromMaskText(mskChequeDate->maskedText());
    c.description = txtDesc->text();
    // The fallback only matters before ValidateChequeEntry has passed; after it, the amount text
    // always parses.
    c.amount = vouchers::chequeAmountFromText(txtAmount->text()).value_or(Decimal());
    c.bankName = bank.name->currentText();
    c.bankCode = bank.code->maskedText();
    c.careOf = cmbCareOf->currentText();
    return c;
}

void PostDatedChequeForm::clearDatesAndAmounts()
{
    // The dates go back to the mask's empty text and the amount to "0", not to empty text; party,
    // bank and care-of are left as they are.
    mskDate->setMaskedText(mskDate->emptyText());
    mskChequeDate->setMaskedText(mskChequeDate->emptyText());
    txtDesc->setText(QString());
    txtAmount->setText(QStringLiteral("0"));
}

void PostDatedChequeForm::showCareOf(const QString& name)
{
    // An empty name clears the selection with index -1 rather than choosing the first entry.
    if (name.isEmpty()) {
        cmbCareOf->setCurrentIndex(-1);
        return;
    }
    // A name no longer among the care-of persons is shown all the same, so
    // that saving the cheque again keeps it.
    int index = cmbCareOf->findText(name);
    // Example: "P3", missing from ["P1", "P2"], is appended at index 2 and chosen. A later
    // FillChequeLists rebuilds the list without it and falls back to the first name.
    if (index < 0) {
        cmbCareOf->addItem(name);
        index = cmbCareOf->count() - 1;
    }
    cmbCareOf->setCurrentIndex(index);
}

}  // namespace corvans
