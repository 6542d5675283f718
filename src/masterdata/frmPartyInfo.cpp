#include "masterdata/frmPartyInfo.h"

#include "masterdata/Account.h"
#include "masterdata/AccountStore.h"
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

const QString kTitle = QStringLiteral("PARTY INFO");

// The fax box keeps digits, Backspace, the space, "," and "-".
int faxKeys(int key, const QString&)
{
    if ((key >= '0' && key <= '9') || key == forms::keys::Backspace || key == ' ' || key == ','
        || key == '-')
        return key;
    return 0;
}

QLineEdit* textBox(const QString& name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

}  // namespace

frmPartyInfo::frmPartyInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPartyInfo"));
    setWindowTitle(kTitle);
    buildControls();
    wireFields();

    // Load: the sides, and the closing date proposed as the opening date.
    cmbDBCR->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    cmbDBCR->setCurrentIndex(0);
    forms::runGuarded([&] {
        const QDate closed = closingDate();
        if (closed.isValid())
            ShowDateInMask(closed, mskDate);
    });
    forms::onActivate(this, [this] { Activate(); });
}

void frmPartyInfo::buildControls()
{
    titleImages = forms::makeTitleImages(this);

    panel = forms::makePanel(this, {"frOuterParty", "frParty", "lblParty", "Frame6", "frButton"}, kTitle);
    panel.buttons->setParent(panel.body);
    auto* outer = new QVBoxLayout(panel.outer);
    outer->addWidget(panel.title);
    outer->addWidget(panel.body);

    txtLastCode = textBox(QStringLiteral("txtLastCode"), 0, panel.body);
    txtLastCode->setReadOnly(true);
    mskPartyCode = new forms::MaskEdit(QStringLiteral("##-##-###"), panel.body);
    mskPartyCode->setObjectName(QStringLiteral("mskPartyCode"));
    partyName.english = textBox(QStringLiteral("txtPartyName"), 50, panel.body);
    partyName.urdu = textBox(QStringLiteral("utPartyName"), 100, panel.body);
    partyAddress.english = textBox(QStringLiteral("txtPartyAddress"), 100, panel.body);
    partyAddress.urdu = textBox(QStringLiteral("utPartyAddress"), 100, panel.body);
    txtCity = textBox(QStringLiteral("txtCity"), 50, panel.body);
    txtPartyPhone = textBox(QStringLiteral("txtPartyPhone"), 50, panel.body);
    txtPartyFax = textBox(QStringLiteral("txtPartyFax"), 50, panel.body);
    mskSaleTaxNo = new forms::MaskEdit(QStringLiteral("##-##-####-###-##"), panel.body);
    mskSaleTaxNo->setObjectName(QStringLiteral("mskSaleTaxNo"));
    txtPartyEmail = textBox(QStringLiteral("txtPartyEmail"), 50, panel.body);
    mskDate = new forms::MaskEdit(QStringLiteral("##/##/####"), panel.body);
    mskDate->setObjectName(QStringLiteral("mskDate"));
    txtBalance = textBox(QStringLiteral("txtBalance"), 11, panel.body);
    cmbDBCR = new QComboBox(panel.body);
    cmbDBCR->setObjectName(QStringLiteral("cmbDBCR"));
    cmbCareOf = new QComboBox(panel.body);
    cmbCareOf->setObjectName(QStringLiteral("cmbCareOf"));
    for (QLineEdit* urdu : {partyName.urdu, partyAddress.urdu})
        urdu->setLayoutDirection(Qt::RightToLeft);

    cmdPartySave = new forms::XpButton(QStringLiteral("SAVE"), panel.buttons);
    cmdPartySave->setObjectName(QStringLiteral("cmdPartySave"));
    cmdPartyCancel = new forms::XpButton(QStringLiteral("CANCEL"), panel.buttons);
    cmdPartyCancel->setObjectName(QStringLiteral("cmdPartyCancel"));
    cmdChartOfAccount = new QPushButton(QStringLiteral("&COA"), panel.buttons);
    cmdChartOfAccount->setObjectName(QStringLiteral("cmdChartOfAccount"));
    cmdChartOfAccount->setFixedSize(forms::twipsToPixels(375), forms::twipsToPixels(195));
    forms::SetButtonColors(cmdPartySave);
    forms::SetButtonColors(cmdPartyCancel);
    auto* buttons = new QHBoxLayout(panel.buttons);
    buttons->addStretch();
    buttons->addWidget(cmdPartySave);
    buttons->addWidget(cmdPartyCancel);
    buttons->addWidget(cmdChartOfAccount);
    buttons->addStretch();

    dgPartyInfo = new forms::SearchGrid(panel.body);
    dgPartyInfo->setObjectName(QStringLiteral("dgPartyInfo"));
    dgPartyInfo->setColumns({{QStringLiteral("PARTY CODE"), 1400}, {QStringLiteral("PARTY NAME"), 2750}});
    dgPartyInfo->setKeyPick(forms::SearchGrid::KeyPick::None);
    dgPartyInfo->show();

    auto* grid = new QGridLayout(panel.body);
    const QList<QPair<QString, QWidget*>> fields = {
        {QStringLiteral("LAST CODE:"), txtLastCode},   {QStringLiteral("PARTY CODE:"), mskPartyCode},
        {QStringLiteral("PARTY NAME:"), partyName.english}, {QStringLiteral("PARTY URDU:"), partyName.urdu},
        {QStringLiteral("ADDRESS:"), partyAddress.english}, {QStringLiteral("ADDRESS URDU:"), partyAddress.urdu},
        {QStringLiteral("CITY:"), txtCity},            {QStringLiteral("PHONE #:"), txtPartyPhone},
        {QStringLiteral("FAX #:"), txtPartyFax},       {QStringLiteral("SALE TAX NO #:"), mskSaleTaxNo},
        {QStringLiteral("EMAIL:"), txtPartyEmail},     {QStringLiteral("DATE:"), mskDate},
        {QStringLiteral("BALANCE:"), txtBalance},      {QStringLiteral("DB/CR:"), cmbDBCR},
        {QStringLiteral("CARE OF:"), cmbCareOf},
    };
    int row = 0;
    for (const auto& [caption, field] : fields) {
        grid->addWidget(new QLabel(caption, panel.body), row, 0);
        field->setMinimumWidth(forms::twipsToPixels(3600));
        grid->addWidget(field, row, 1);
        ++row;
    }
    dgPartyInfo->setMinimumWidth(forms::twipsToPixels(4600));
    grid->addWidget(dgPartyInfo, 0, 2, row, 1);
    grid->addWidget(panel.buttons, row, 0, 1, 3);
    panel.outer->adjustSize();

    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtLastCode, mskPartyCode, partyName.english, partyName.urdu, partyAddress.english, partyAddress.urdu,
             txtCity, txtPartyPhone, txtPartyFax, mskSaleTaxNo, txtPartyEmail, mskDate, txtBalance,
             cmbDBCR, cmbCareOf, cmdPartySave, cmdPartyCancel, cmdChartOfAccount, dgPartyInfo}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void frmPartyInfo::wireFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtLastCode, mskPartyCode, partyName.english, partyName.urdu, partyAddress.english, partyAddress.urdu,
             txtCity, txtPartyPhone, txtPartyFax, mskSaleTaxNo, txtPartyEmail, mskDate, txtBalance,
             cmbDBCR, cmbCareOf})
        forms::attachHighlight(w);
    for (QLineEdit* w : {partyName.english, partyName.urdu, partyAddress.english, partyAddress.urdu, txtCity,
                         txtPartyPhone, txtPartyFax, txtPartyEmail, txtBalance})
        forms::attachAutoAdvance(w);

    forms::attachEnterToTab(mskPartyCode);
    forms::attachKeyFilter(mskPartyCode, forms::AllowDigitsOnlyInt);
    connect(mskPartyCode, &QLineEdit::textChanged, this, [this] { showLastCode(); });

    forms::attachKeyFilter(partyName.english, forms::UpperCaseNoQuotes);
    connect(partyName.english, &QLineEdit::textChanged, this, [this] { searchByName(); });
    forms::attachKeyFilter(partyAddress.english, forms::UpperCaseNoQuotes);
    forms::attachKeyFilter(txtCity, forms::UpperCaseNoQuotes);
    forms::attachKeyFilter(partyName.urdu, UrduKeyPress);
    forms::attachKeyFilter(partyAddress.urdu, UrduKeyPress);
    forms::attachKeyFilter(txtPartyFax, faxKeys);
    forms::attachEnterToTab(mskSaleTaxNo);
    forms::attachEnterToTab(mskDate);
    forms::attachKeyFilter(txtBalance, forms::AllowDecimalNumber);

    forms::attachEnterToTab(cmbDBCR);
    forms::attachShiftBackTo(cmbDBCR, txtBalance);
    forms::attachEnterToTab(cmbCareOf);
    forms::attachShiftBackTo(cmbCareOf, cmbDBCR);

    forms::attachGuardedAction(cmdPartySave, [this] { return checkDate(); }, [this] { save(); });
    forms::tabOnButtonKey(cmdPartySave);
    connect(cmdPartyCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
    connect(cmdChartOfAccount, &QPushButton::clicked, this, [] { EmptyProcedure(); });
}

void frmPartyInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    forms::layOutChildForm(this, titleImages, panel);
    forms::attachChildWindow(this, titleImages.minimize, titleImages.cancel, kTitle);
}

void frmPartyInfo::Activate()
{
    forms::runGuarded([&] {
        const QStringList names = careOfNames(connection());
        cmbCareOf->clear();
        cmbCareOf->addItems(names);
        cmbCareOf->setCurrentIndex(names.isEmpty() ? -1 : 0);
    });
}

bool frmPartyInfo::checkDate()
{
    return ValidateDate(mskDate);
}

void frmPartyInfo::save()
{
    NewAccount account;
    account.code = mskPartyCode->maskedText();
    account.name = partyName.english->text();
    account.nameUrdu = partyName.urdu->text();
    account.address = partyAddress.english->text();
    account.addressUrdu = partyAddress.urdu->text();
    account.city = txtCity->text();
    account.phone = txtPartyPhone->text();
    account.fax = txtPartyFax->text();
    account.saleTaxNo = mskSaleTaxNo->maskedText();
    account.email = txtPartyEmail->text();
    account.balance = txtBalance->text();
    account.side = cmbDBCR->currentText();
    account.careOf = cmbCareOf->currentText();

    auto refuse = [this](const QString& message, QWidget* field) {
        messages().critical(message);
        if (field)
            field->setFocus();
    };
    if (const auto refusal = checkEntry(account)) {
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
        if (const Duplicate d = findDuplicate(db, account.code, trimSpaces(account.name));
            d != Duplicate::None) {
            refuseDuplicate(d);
            return;
        }
        const QDate date = dateFromMaskText(mskDate->maskedText());
        switch (checkAgainstClosingDate(date, closingDate())) {
        case ClosingCheck::Missing:
            refuse(text::ClosingDateMissing, nullptr);
            return;
        case ClosingCheck::Closed:
            refuse(text::DateClosed, mskDate);
            return;
        case ClosingCheck::Open:
            break;
        }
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
    for (QLineEdit* box : {partyName.english, partyAddress.english, txtPartyPhone, txtPartyFax, txtPartyEmail, txtBalance})
        box->clear();
    mskPartyCode->setMaskedText(kEmptyCodeText);
    mskSaleTaxNo->setMaskedText(kEmptySaleTaxNo);
    mskPartyCode->setFocus();
}

void frmPartyInfo::showLastCode()
{
    forms::runGuarded([&] {
        if (const auto code = largestCodeForPrefix(connection(), CodeTable::Accounts, mskPartyCode->maskedText()))
            txtLastCode->setText(*code);
    });
}

void frmPartyInfo::searchByName()
{
    forms::runGuarded([&] { dgPartyInfo->setRows(searchAccountsByName(connection(), partyName.english->text())); });
}

}  // namespace corvans
