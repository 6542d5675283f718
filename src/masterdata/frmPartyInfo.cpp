/*
 * Builds the PARTY INFO child form: the shared account detail boxes from AccountDetailsForm plus a
 * read-only LAST CODE, an opening date, a balance and its DR/CR side, laid out in one grid with
 * the search grid beside the fields. The constructor builds the controls before wiring them,
 * because the key filters and button actions attach to boxes that buildControls creates. Typing a
 * code refreshes LAST CODE, and activating the form refills the care-of list. SAVE checks the date
 * box, then runs save(): the entry rules first, then the duplicate lookups, then the opening date,
 * then the write. Only after a successful write are the per-account boxes cleared.
 */
#include "masterdata/frmPartyInfo.h"

#include "masterdata/Account.h"
#include "masterdata/AccountFormParts.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ChangeFormSupport.h"
#include "masterdata/LastCode.h"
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
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvans {

using namespace accounts;

namespace {

// Used as the panel caption, the window title and the base form's title, so all three always
// agree.
const QString kTitle = QStringLiteral("PARTY INFO");

// The fax box keeps digits, Backspace, the space, "," and "-".
int faxKeys(int key, const QString&)
{
    if ((key >= '0' && key <= '9') || key == forms::keys::Backspace || key == ' ' || key == ','
        || key == '-')
        return key;
    // Every other key gives 0, which is what this filter returns for a key it does not keep.
    return 0;
}

}  // namespace

frmPartyInfo::frmPartyInfo(QWidget* parent) : AccountDetailsForm(kTitle, parent)
{
    setObjectName(QStringLiteral("frmPartyInfo"));
    setWindowTitle(kTitle);
    buildControls();
    wireFields();

    // Load: the sides, and the closing date proposed as the opening date.
    cmbDBCR->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    // DR is index 0, so a new form proposes a debit side.
    cmbDBCR->setCurrentIndex(0);
    // An invalid closing date leaves the date box as built; the read runs under runGuarded, so a
    // failure there does not stop construction.
    forms::runGuarded([&] {
        const QDate closed = closingDate();
        if (closed.isValid())
            ShowDateInMask(closed, mskDate);
    });
    // Hooking activation means the care-of list is reread each time the form comes to the front,
    // not just once at construction.
    forms::onActivate(this, [this] { Activate(); });
}

void frmPartyInfo::buildControls()
{
    titleImages = forms::makeTitleImages(this);

    panel = forms::makePanel(this, {"frOuterParty", "frParty", "lblParty", "Frame6", "frButton"}, kTitle);
    // The button row is reparented into the body so that the body's grid can place it in the row
    // after the last field.
    panel.buttons->setParent(panel.body);

    txtLastCode = new QLineEdit(panel.body);
    txtLastCode->setObjectName(QStringLiteral("txtLastCode"));
    txtLastCode->setReadOnly(true);
    makeDetailBoxes(panel.body, CareOf::Listed);
    mskDate = changes::maskBox("mskDate", "##/##/####", panel.body);
    txtBalance = changes::textBox("txtBalance", 11, panel.body);
    cmbDBCR = changes::comboBox("cmbDBCR", false, panel.body);
    for (QLineEdit* urdu : {partyName.urdu, partyAddress.urdu})
        urdu->setLayoutDirection(Qt::RightToLeft);

    cmdPartySave = panelButton(panel.buttons, QStringLiteral("SAVE"), QStringLiteral("cmdPartySave"));
    cmdPartyCancel = panelButton(panel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdPartyCancel"));
    cmdChartOfAccount = new QPushButton(QStringLiteral("&COA"), panel.buttons);
    cmdChartOfAccount->setObjectName(QStringLiteral("cmdChartOfAccount"));
    // Drawn 375 x 195 twips, or larger where its caption needs more.
    cmdChartOfAccount->setFixedSize(QSize(forms::twipsToPixels(375), forms::twipsToPixels(195))
                                        .expandedTo(cmdChartOfAccount->sizeHint()));
    centreInRow(panel.buttons, {cmdPartySave, cmdPartyCancel, cmdChartOfAccount});

    makeNameSearch(panel.body, 2750);

    auto* grid = new QGridLayout(panel.body);
    QList<QPair<QString, QWidget*>> fields{{QStringLiteral("LAST CODE:"), txtLastCode}};
    fields += detailRows();
    fields += {{QStringLiteral("DATE:"), mskDate},
               {QStringLiteral("BALANCE:"), txtBalance},
               {QStringLiteral("DB/CR:"), cmbDBCR},
               {QStringLiteral("CARE OF:"), cmbCareOf}};
    // Each caption and field pair takes its own row. After the loop, row equals the number of
    // fields, so the search grid spans every field row in column 2 and the buttons take the next
    // row across all three columns.
    int row = 0;
    for (const auto& [caption, field] : fields) {
        grid->addWidget(new QLabel(caption, panel.body), row, 0);
        field->setMinimumWidth(forms::twipsToPixels(3600));
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(dgPartyInfo, 0, 2, row, 1);
    grid->addWidget(panel.buttons, row, 0, 1, 3);
    stackInPanel(panel, {panel.title, panel.body});

    chainTabOrder(QList<QWidget*>{txtLastCode} + detailBoxes()
                  + QList<QWidget*>{mskDate, txtBalance, cmbDBCR, cmbCareOf, cmdPartySave, cmdPartyCancel,
                                    cmdChartOfAccount, dgPartyInfo});
}

void frmPartyInfo::wireFields()
{
    forms::attachHighlight(txtLastCode);

    forms::attachKeyFilter(mskPartyCode, forms::AllowDigitsOnlyInt);
    // Each edit of the code, including a partly typed one, asks for the largest code on file for
    // what has been typed so far.
    connect(mskPartyCode, &QLineEdit::textChanged, this, [this] { showLastCode(); });

    forms::attachKeyFilter(partyName.english, forms::UpperCaseNoQuotes);
    forms::attachKeyFilter(partyAddress.english, forms::UpperCaseNoQuotes);
    forms::attachKeyFilter(txtCity, forms::UpperCaseNoQuotes);
    forms::attachKeyFilter(partyName.urdu, UrduKeyPress);
    forms::attachKeyFilter(partyAddress.urdu, UrduKeyPress);
    forms::attachKeyFilter(txtPartyFax, faxKeys);
    forms::attachKeyFilter(txtBalance, forms::AllowDecimalNumber);
    forms::setFigureCaption(txtBalance, QStringLiteral("BALANCE"));

    // Enter leaves each combo box like a tab, and Shift goes back to the box above it, matching
    // the tab chain set in buildControls.
    forms::attachEnterToTab(cmbDBCR);
    forms::attachShiftBackTo(cmbDBCR, txtBalance);
    forms::attachEnterToTab(cmbCareOf);
    forms::attachShiftBackTo(cmbCareOf, cmbDBCR);

    forms::attachGuardedAction(cmdPartySave, [this] { return checkDate(); }, [this] { save(); });
    forms::tabOnButtonKey(cmdPartySave);
    connect(cmdPartyCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
    connect(cmdChartOfAccount, &QPushButton::clicked, this, [] { EmptyProcedure(); });
}

void frmPartyInfo::Activate()
{
    forms::runGuarded([&] {
        const QStringList names = careOfNames(connection());
        cmbCareOf->clear();
        cmbCareOf->addItems(names);
        // An empty list selects -1, so no care-of name is left chosen; otherwise the first name is
        // chosen.
        cmbCareOf->setCurrentIndex(names.isEmpty() ? -1 : 0);
    });
}

bool frmPartyInfo::checkDate()
{
    return ValidateDate(mskDate);
}

void frmPartyInfo::save()
{
    // The checks run from cheapest to costliest: the entry rules without the database, then the
    // code and name lookups, then the date against the closing date, and only then the write. The
    // first refusal stops the save.
    NewAccount account;
    readDetails(account);
    account.balance = txtBalance->text();
    account.side = cmbDBCR->currentText();
    if (const auto refusal = checkEntry(account)) {
        // The refused field picks the box that gets focus: Code goes to the code box, Name to the
        // English name, and any other field to the balance box.
        QWidget* field = refusal->field == Field::Code ? static_cast<QWidget*>(mskPartyCode)
                       : refusal->field == Field::Name ? partyName.english
                                                       : txtBalance;
        refuse(refusal->message, field);
        return;
    }
    try {
        db::Database& db = connection();
        auto refuseDuplicate = [&](Duplicate duplicate) {
            if (duplicate == Duplicate::Code)
                refuse(text::CodeExists, mskPartyCode);
            else
                refuse(text::NameExists, partyName.english);
        };
        // Only spaces are trimmed from the name before the lookup, so the lookup sees the same
        // text that trimSpaces leaves for storage.
        if (const Duplicate d = findDuplicate(db, account.code, trimSpaces(account.name));
            d != Duplicate::None) {
            refuseDuplicate(d);
            return;
        }
        const QDate date = dateFromMaskText(mskDate->maskedText());
        // When acceptOpeningDate returns false the save stops with nothing written, and the date
        // box is passed to it as the box concerned.
        if (!acceptOpeningDate(date, mskDate))
            return;
        // The write itself can also report a duplicate code or name; it is refused the same way as
        // the earlier lookup.
        if (const Duplicate d = saveNewAccount(db, account, date, CurrentUserName, TodayDate);
            d != Duplicate::None) {
            refuseDuplicate(d);
            return;
        }
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return;
    }
    messages().information(text::AccountAdded);
    resetForNextAccount();
}

void frmPartyInfo::resetForNextAccount()
{
    // The city, the Urdu boxes, the date, the side and the care-of choice keep their values for
    // the next account.
    for (QLineEdit* box : {partyName.english, partyAddress.english, txtPartyPhone, txtPartyFax, txtPartyEmail, txtBalance})
        box->clear();
    mskPartyCode->setMaskedText(kEmptyCodeText);
    mskSaleTaxNo->setMaskedText(kEmptySaleTaxNo);
    mskPartyCode->setFocus();
}

void frmPartyInfo::showLastCode()
{
    forms::runGuarded([&] {
        // When no code is found for the prefix, the earlier LAST CODE text stays in the box.
        if (const auto code = largestCodeForPrefix(connection(), CodeTable::Accounts, mskPartyCode->maskedText()))
            txtLastCode->setText(*code);
    });
}

}  // namespace corvans
