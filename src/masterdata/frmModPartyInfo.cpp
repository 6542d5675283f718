/*
 * Builds the account-modification form on AccountDetailsForm. The top rows hold an old-name combo
 * and an old-code mask, followed by the inherited detail boxes and a date, balance and DR/CR side.
 * A name-search grid stands beside these rows, and a hidden Urdu search grid lies over them.
 * Leaving the name box loads the account by name, and leaving the old-code box turns the code into
 * a name and then loads by that name; picks from either grid load by code. display fills the boxes
 * and records the loaded code, name and opening amounts. entry() sends these, with the edited
 * boxes, to AccountChangeStore::modify. ModifyGotFocus checks the date when MODIFY takes the
 * focus, and Modify uses that result so a date refusal is not reported twice.
 */
#include "masterdata/frmModPartyInfo.h"

#include "masterdata/ChangeFormSupport.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/mdModule.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvans {

using changes::AccountField;
using changes::comboBox;
using changes::maskBox;
using changes::refill;
using changes::textBox;
using forms::twipsToPixels;

namespace {

// Empty mask texts that clearBoxes puts back into the tax-number and date boxes.
const QString kEmptyTaxNo = QStringLiteral("__-__-____-___-__");
const QString kEmptyDate = QStringLiteral("__/__/____");
// The column caption by which PickFromNameGrid reads the code from a grid row.
const QString kCaptionPartyCode = QStringLiteral("PARTY CODE");

}  // namespace

frmModPartyInfo::frmModPartyInfo(QWidget* parent)
    : AccountDetailsForm(QStringLiteral("MODIFY PARTY INFO"), parent)
{
    setObjectName(QStringLiteral("frmModPartyInfo"));
    setWindowTitle(QStringLiteral("MODIFY PARTY INFORMATION"));
    makeChangePanel({"frOuterParty", "frParty", "lblParty", "", "frButton"}, QStringLiteral("MODIFY PARTY"));
    auto* outer = new QGridLayout(panel.outer);
    outer->addWidget(panel.title, 0, 0, 1, 2);

    // The field rows stand in m_fields, a widget of their own, so layOutPanel can lay dgSearch
    // over exactly that block.
    auto* fields = m_fields = new QWidget(panel.outer);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    oldParty.name = comboBox("cmbPartyName", true, fields);
    oldParty.code = maskBox("mskOldPartyCode", "##-##-###", fields);
    makeDetailBoxes(fields, CareOf::Typed);
    mskMDate = maskBox("mskMDate", "##/##/####", fields);
    txtMBalance = textBox("txtMBalance", 11, fields);
    cmbMDBCR = comboBox("cmbMDBCR", false, fields);
    // Only the two Urdu boxes are made Urdu boxes; their key filter is set further down.
    forms::makeUrduBox(partyName.urdu);
    forms::makeUrduBox(partyAddress.urdu);

    using changes::addFieldRow;
    addFieldRow(grid, QStringLiteral("OLD PARTY NAME:"), oldParty.name);
    addFieldRow(grid, QStringLiteral("OLD PARTY CODE:"), oldParty.code);
    for (const auto& [caption, box] : detailRows())
        addFieldRow(grid, caption, box);
    addFieldRow(grid, QStringLiteral("DATE:"), mskMDate);
    auto* balanceRow = new QWidget(fields);
    auto* balanceLayout = new QHBoxLayout(balanceRow);
    balanceLayout->setContentsMargins(0, 0, 0, 0);
    balanceLayout->addWidget(txtMBalance);
    balanceLayout->addWidget(cmbMDBCR);
    addFieldRow(grid, QStringLiteral("BALANCE:"), balanceRow);
    addFieldRow(grid, QStringLiteral("CARE OF:"), cmbCareOf);
    outer->addWidget(fields, 1, 0);

    // makeNameSearch creates dgPartyInfo, which is placed in the second column beside the fields.
    makeNameSearch(panel.outer, 2800);
    outer->addWidget(dgPartyInfo, 1, 1);

    cmdPartyModify = panelButton(panel.buttons, QStringLiteral("MODIFY"), QStringLiteral("cmdPartyModify"));
    cmdPartyCancel = panelButton(panel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdPartyCancel"));
    // Both buttons get the same 1500 by 450 twips size before layOutPanel places them in their
    // row.
    for (forms::XpButton* b : {cmdPartyModify, cmdPartyCancel})
        b->resize(twipsToPixels(1500), twipsToPixels(450));
    outer->addWidget(panel.buttons, 2, 0, 1, 2);

    // Over the fields, until an Urdu search shows it.
    dgSearch = new forms::SearchGrid(panel.outer);
    dgSearch->setObjectName(QStringLiteral("dgSearch"));
    // AnyCharacter key pick, and hidden until a search fills it.
    dgSearch->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    dgSearch->hide();
    panel.outer->adjustSize();

    cmbMDBCR->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    // The side starts as DR, index 0.
    cmbMDBCR->setCurrentIndex(0);

    chainTabOrder(QList<QWidget*>{oldParty.name, oldParty.code} + detailBoxes()
                  + QList<QWidget*>{mskMDate, txtMBalance, cmbMDBCR, cmbCareOf, cmdPartyModify, cmdPartyCancel,
                                      dgPartyInfo});

    // --- field behaviour --------------------------------------------------
    forms::attachKeyAction(oldParty.name, [this](int key, const QString&) {
        // Esc in the old-name box opens the Urdu account search in dgSearch. Returning 0 in place
        // of the key keeps Esc from reaching the box.
        if (key == forms::keys::Esc) {
            forms::runGuarded([this] { SearchPartiesByUrduName(oldParty.name, dgSearch); });
            return 0;
        }
        return key;
    });
    forms::attachEnterToTab(oldParty.name);
    // Both look-ups run on leaving their box, not on each keystroke.
    forms::onLostFocus(oldParty.name, [this] { LoadByName(); });
    forms::onLostFocus(oldParty.code, [this] { LoadByOldCode(); });
    // The English and contact boxes take upper case with no quotes.
    for (QLineEdit* box : {partyName.english, partyAddress.english, txtCity, txtPartyPhone, txtPartyFax})
        forms::attachKeyFilter(box, forms::UpperCaseNoQuotes);
    for (QLineEdit* box : {partyName.urdu, partyAddress.urdu})
        forms::attachKeyFilter(box, UrduKeyPress);
    forms::attachKeyFilter(txtMBalance, forms::AllowDecimalNumber);
    forms::setFigureCaption(txtMBalance, QStringLiteral("BALANCE"));
    forms::attachEnterToTab(cmbMDBCR);
    // Shift-back from the side box goes to the balance box, and from care-of to the side box.
    forms::attachShiftBackTo(cmbMDBCR, txtMBalance);
    forms::attachEnterToTab(cmbCareOf);
    forms::attachShiftBackTo(cmbCareOf, cmbMDBCR);

    // A grid row activation loads by the row's code. An Urdu search pick goes through
    // PickFromUrduSearch.
    connect(dgPartyInfo, &forms::SearchGrid::rowActivated, this, [this](int row) { PickFromNameGrid(row); });
    connect(dgSearch, &forms::SearchGrid::rowActivated, this, [this] { PickFromUrduSearch(); });

    forms::onGotFocus(cmdPartyModify, [this] { ModifyGotFocus(); });
    connect(cmdPartyModify, &QPushButton::clicked, this, [this] { Modify(); });
    // CANCEL's click is passed on as a click of the title bar's cancel image, so both act alike.
    connect(cmdPartyCancel, &QPushButton::clicked, titleImages.cancel, &forms::TitleImage::clicked);
    forms::onActivate(this, [this] { Activate(); });
}

void frmModPartyInfo::layOutPanel()
{
    forms::fitPanel(this, titleImages, panel);
    forms::placeButtonRow(panel.buttons, {cmdPartyModify, cmdPartyCancel}, 1);
    // dgSearch takes m_fields' geometry, so when shown it covers the field block and no more.
    dgSearch->setGeometry(m_fields->geometry());
}

void frmModPartyInfo::Activate()
{
    oldParty.name->setFocus();
    forms::runGuarded([this] {
        // One store serves both list refills. PrepareUrduPartySearch runs inside the same guard,
        // after them.
        changes::AccountChangeStore store(connection());
        refill(cmbCareOf, store.careOfNames());
        refill(oldParty.name, store.partyNames());
        PrepareUrduPartySearch();
    });
}

void frmModPartyInfo::clearBoxes()
{
    // Mask boxes go back to their empty masks rather than being cleared. The old-name box and the
    // care-of and side combos are left untouched.
    oldParty.code->setMaskedText(kEmptyCode);
    mskPartyCode->setMaskedText(kEmptyCode);
    mskSaleTaxNo->setMaskedText(kEmptyTaxNo);
    mskMDate->setMaskedText(kEmptyDate);
    for (QLineEdit* box : {partyName.english, partyName.urdu, partyAddress.english, partyAddress.urdu, txtPartyPhone,
                           txtPartyFax, txtCity, txtMBalance})
        box->clear();
}

void frmModPartyInfo::display(const changes::LoadedAccount& account)
{
    const changes::AccountDetails& d = account.details;
    oldParty.code->setMaskedText(d.code);
    showDetails(d);
    // The loaded code and name are kept apart from the boxes. entry() sends them as loadedCode and
    // loadedName, so MODIFY knows which account it rewrites even after the code or name boxes are
    // edited.
    OldPartyCode = d.code;
    OldPartyName = d.name;
    // Without an opening row the date, amount and side stay as they were.
    if (account.opening) {
        ShowDateInMask(account.opening->date, mskMDate);
        // showOpening turns the row into debit, credit, the net amount shown and its DR or CR
        // side. The three amounts are kept for later.
        const changes::OpeningShown shown = changes::showOpening(*account.opening);
        OpeningDebit = shown.debit;
        OpeningCredit = shown.credit;
        OpeningNet = shown.net;
        txtMBalance->setText(shown.net.toString());
        cmbMDBCR->setCurrentText(shown.side);
    }
}

void frmModPartyInfo::LoadByName()
{
    forms::runGuarded([this] {
        // Looks up by the name box's current text, typed or chosen.
        const auto account = changes::AccountChangeStore(connection()).loadByName(oldParty.name->currentText());
        if (!account) {
            // An unknown name clears the boxes and forgets the loaded account, so a MODIFY that
            // follows is refused.
            clearBoxes();
            OldPartyCode.clear();
            OldPartyName.clear();
            return;
        }
        display(*account);
    });
}

void frmModPartyInfo::LoadByOldCode()
{
    forms::runGuarded([this] {
        // The code is turned into a name, and LoadByName then does the load by that name. A code
        // look-up therefore ends on the same path as a typed name.
        oldParty.name->setEditText(changes::AccountChangeStore(connection()).nameForCode(oldParty.code->maskedText()));
    });
    LoadByName();
}

void frmModPartyInfo::PickFromNameGrid(int row)
{
    // An activation with no row is ignored.
    if (row < 0)
        return;
    const QString code = dgPartyInfo->cellText(row, kCaptionPartyCode);
    forms::runGuarded([this, &code] {
        const auto account = changes::AccountChangeStore(connection()).loadByCode(code);
        if (!account)
            return;
        // The name box is set to the account's name before display, so the name box and the loaded
        // account agree. A code that loads nothing leaves every box as it was.
        oldParty.name->setEditText(account->details.name);
        display(*account);
    });
}

void frmModPartyInfo::PickFromUrduSearch()
{
    const bool picked = dgSearch->currentRow() >= 0;
    // Even when no row is picked, the focus still goes to the new code box.
    PickPartyFromGrid(oldParty.name, oldParty.code, dgSearch);
    // The pick gives the account's Urdu name and code; the account is
    // loaded by that code, so the name box shows its English name.
    if (picked)
        LoadByOldCode();
    mskPartyCode->setFocus();
}

changes::AccountChange frmModPartyInfo::entry() const
{
    // The change joins the loaded account, the name box text, the detail boxes read by
    // readDetails, and the raw date, balance and side texts. Checking them is left to the store.
    changes::AccountChange c;
    c.loadedCode = OldPartyCode;
    c.loadedName = OldPartyName;
    c.nameBox = oldParty.name->currentText();
    readDetails(c);
    c.dateText = mskMDate->maskedText();
    c.balanceText = txtMBalance->text();
    c.side = cmbMDBCR->currentText();
    return c;
}

void frmModPartyInfo::focus(AccountField field)
{
    // Maps each field of a refusal to the box that takes the focus. Code means the new code box,
    // mskPartyCode, not the old-code box.
    changes::focusField(field, {{AccountField::PartyNameBox, oldParty.name},
                                {AccountField::Code, mskPartyCode},
                                {AccountField::Name, partyName.english},
                                {AccountField::Balance, txtMBalance},
                                {AccountField::Date, mskMDate}});
}

void frmModPartyInfo::ModifyGotFocus()
{
    // The result is kept for the click that may follow, so Modify can tell that ValidateDate has
    // already reported the date.
    m_dateRefusedOnFocus = !ValidateDate(mskMDate);
}

void frmModPartyInfo::Modify()
{
    // std::exchange reads the flag and resets it in one step, so it covers only the first click
    // after the focus check.
    const bool dateAlreadyReported = std::exchange(m_dateRefusedOnFocus, false);
    const changes::AccountChange change = entry();
    forms::runGuarded([&] {
        const auto refusal = changes::AccountChangeStore(connection()).modify(change, CurrentUserName, TodayDate);
        if (refusal) {
            // The store's message is suppressed only when the focus check refused the date and the
            // date text is still not valid. Every other refusal is reported, and the focus moves
            // in both cases.
            const bool dateText = checkDateText(change.dateText) != DateTextCheck::Valid;
            if (!(dateAlreadyReported && dateText))
                messages().critical(refusal->message);
            focus(refusal->focus);
            return;
        }
        // The opening amounts are set to what was written, taken from the change rather than read
        // back.
        const changes::AccountChange::Amounts amounts = change.openingAmounts();
        OpeningDebit = amounts.debit;
        OpeningCredit = amounts.credit;
        OpeningNet = amounts.balance;
        messages().information(changes::accountmsg::kDone);
        // The name list is refilled with an empty text. The detail boxes keep what was written;
        // only the e-mail box is cleared.
        refill(oldParty.name, changes::AccountChangeStore(connection()).partyNames(), QString());
        txtPartyEmail->clear();
        oldParty.name->setFocus();
    });
}

}  // namespace corvans
