#include "masterdata/frmOpeningBalance.h"

#include "masterdata/AccountFormParts.h"
#include "masterdata/OpeningBalance.h"
#include "masterdata/OpeningBalanceStore.h"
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
#include "shell/frmMDICorvans.h"
#include "shell/mdModule.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvans {

using namespace opening;

namespace {

const QString kTitle = QStringLiteral("OPENING BALANCE");

// Setting a box to the text it holds runs no change handling, which is what
// ends the chains of name and code look-ups.
void setName(QComboBox* box, const QString& name)
{
    if (box->currentText() != name)
        box->setEditText(name);
}

void setCode(forms::MaskEdit* box, const QString& code)
{
    const QString shown = code.isEmpty() ? accounts::kEmptyCodeText : code;
    if (box->maskedText() != shown)
        box->setMaskedText(shown);
}

// Empties the box (which runs its change handling on the empty name, as
// clearing a list does) and puts the names in its list, none chosen.
void fillNames(QComboBox* box, const QStringList& names)
{
    setName(box, QString());
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

QComboBox* nameBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QComboBox* sideBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

forms::MaskEdit* maskBox(const QString& mask, const QString& name, QWidget* parent)
{
    auto* box = new forms::MaskEdit(mask, parent);
    box->setObjectName(name);
    return box;
}

forms::XpButton* xpButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new forms::XpButton(caption, parent);
    button->setObjectName(name);
    forms::SetButtonColors(button);
    return button;
}

// Labels and fields of one frame, one row each.
void layOutFields(QFrame* frame, const QList<QPair<QString, QWidget*>>& rows)
{
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(caption, frame), row, 0);
        field->setMinimumWidth(forms::twipsToPixels(3600));
        grid->addWidget(field, row, 1);
        ++row;
    }
}

void layOutButtons(QFrame* frame, const QList<QWidget*>& buttons)
{
    auto* row = new QHBoxLayout(frame);
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    row->addStretch();
}

void chainTabOrder(const QList<QWidget*>& widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace

frmOpeningBalance::frmOpeningBalance(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOpeningBalance"));
    setWindowTitle(kTitle);
    titleImages = forms::makeTitleImages(this);

    buildNewFrame();
    buildModifyFrame();
    for (forms::SearchGrid** grid : {&dgOBSearch, &dgMBSearch}) {
        *grid = new forms::SearchGrid(this);
        (*grid)->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
        (*grid)->resize(forms::twipsToPixels(11400), forms::twipsToPixels(3600));
        (*grid)->hide();
    }
    dgOBSearch->setObjectName(QStringLiteral("dgOBSearch"));
    dgMBSearch->setObjectName(QStringLiteral("dgMBSearch"));

    wireAccountBoxes(party.name, party.code, dgOBSearch, false);
    wireAccountBoxes(modifyParty.name, modifyParty.code, dgMBSearch, true);
    for (QWidget* w : std::initializer_list<QWidget*>{mskDate, txtBalance, cmbDBCR, mskMDate, txtMBalance, cmbMDBCR})
        forms::attachHighlight(w);
    forms::attachEnterToTab(mskDate);
    forms::attachEnterToTab(mskMDate);
    forms::attachKeyFilter(txtBalance, forms::AllowDecimalNumber);
    forms::attachKeyFilter(txtMBalance, forms::AllowDecimalNumber);
    forms::attachEnterToTab(cmbDBCR);
    forms::attachShiftBackTo(cmbDBCR, txtBalance);
    forms::attachEnterToTab(cmbMDBCR);
    forms::attachShiftBackTo(cmbMDBCR, txtMBalance);

    forms::attachGuardedAction(
        cmdOpeningBalance, [this] { return ValidateDate(mskDate); }, [this] { save(); });
    forms::attachGuardedAction(
        cmdModifyBalance, [this] { return ValidateDate(mskMDate); }, [this] { modify(); });
    connect(cmdAddParty, &QPushButton::clicked, this, [] {
        if (frmMDICorvans* window = MainWindow())
            window->runCommand(QStringLiteral("mnuCreateAccount"));
    });
    connect(cmdOCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });

    // Load: the side boxes.
    for (QComboBox* side : {cmbDBCR, cmbMDBCR}) {
        side->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
        side->setCurrentIndex(0);
    }
    modifyPanel.outer->hide();
    forms::onActivate(this, [this] { Activate(); });
}

void frmOpeningBalance::buildNewFrame()
{
    newPanel = forms::makePanel(
        this, {"frOuterOpeningBalance", "frOpeningBalance", "lblOpeningBalance", "Frame2", "frButton"}, kTitle);
    party.name = nameBox(QStringLiteral("cmbPartyName"), newPanel.body);
    party.code = maskBox(QStringLiteral("##-##-###"), QStringLiteral("mskPartyCode"), newPanel.body);
    mskDate = maskBox(QStringLiteral("##/##/####"), QStringLiteral("mskDate"), newPanel.body);
    txtBalance = new QLineEdit(newPanel.body);
    txtBalance->setObjectName(QStringLiteral("txtBalance"));
    cmbDBCR = sideBox(QStringLiteral("cmbDBCR"), newPanel.body);
    layOutFields(newPanel.body, {{QStringLiteral("PARTY NAME:"), party.name},
                          {QStringLiteral("PARTY CODE:"), party.code},
                          {QStringLiteral("DATE:"), mskDate},
                          {QStringLiteral("BALANCE:"), txtBalance},
                          {QStringLiteral("DB/CR:"), cmbDBCR}});
    cmdOpeningBalance = xpButton(QStringLiteral("SAVE"), QStringLiteral("cmdOpeningBalance"), newPanel.buttons);
    cmdAddParty = xpButton(QStringLiteral("ADD A/C"), QStringLiteral("cmdAddParty"), newPanel.buttons);
    cmdOCancel = xpButton(QStringLiteral("CANCEL"), QStringLiteral("cmdOCancel"), newPanel.buttons);
    layOutButtons(newPanel.buttons, {cmdOpeningBalance, cmdAddParty, cmdOCancel});
    auto* outer = new QVBoxLayout(newPanel.outer);
    outer->addWidget(newPanel.title);
    outer->addWidget(newPanel.body);
    outer->addWidget(newPanel.buttons);
    newPanel.outer->adjustSize();
    chainTabOrder({party.name, party.code, mskDate, txtBalance, cmbDBCR, cmdOpeningBalance,
                   cmdAddParty, cmdOCancel});
}

void frmOpeningBalance::buildModifyFrame()
{
    modifyPanel = forms::makePanel(this, {"frOuterModifyBalance", "frMBalance", "lblModifyBalance", "Frame4", "frButton1"},
                                   QStringLiteral("MODIFY BALANCE"));
    modifyParty.name = nameBox(QStringLiteral("cmbMPartyName"), modifyPanel.body);
    modifyParty.code = maskBox(QStringLiteral("##-##-###"), QStringLiteral("mskMPartyCode"), modifyPanel.body);
    mskMDate = maskBox(QStringLiteral("##/##/####"), QStringLiteral("mskMDate"), modifyPanel.body);
    txtMBalance = new QLineEdit(modifyPanel.body);
    txtMBalance->setObjectName(QStringLiteral("txtMBalance"));
    cmbMDBCR = sideBox(QStringLiteral("cmbMDBCR"), modifyPanel.body);
    layOutFields(modifyPanel.body, {{QStringLiteral("PARTY NAME:"), modifyParty.name},
                          {QStringLiteral("PARTY CODE:"), modifyParty.code},
                          {QStringLiteral("DATE:"), mskMDate},
                          {QStringLiteral("BALANCE:"), txtMBalance},
                          {QStringLiteral("DB/CR:"), cmbMDBCR}});
    cmdModifyBalance = xpButton(QStringLiteral("MODIFY"), QStringLiteral("cmdModifyBalance"), modifyPanel.buttons);
    cmdCancel = xpButton(QStringLiteral("CANCEL"), QStringLiteral("cmdCancel"), modifyPanel.buttons);
    layOutButtons(modifyPanel.buttons, {cmdModifyBalance, cmdCancel});
    auto* outer = new QVBoxLayout(modifyPanel.outer);
    outer->addWidget(modifyPanel.title);
    outer->addWidget(modifyPanel.body);
    outer->addWidget(modifyPanel.buttons);
    modifyPanel.outer->adjustSize();
    chainTabOrder({modifyParty.name, modifyParty.code, mskMDate, txtMBalance, cmbMDBCR, cmdModifyBalance, cmdCancel});
}

void frmOpeningBalance::wireAccountBoxes(QComboBox* name, forms::MaskEdit* code, forms::SearchGrid* grid,
                                         bool modifyFrame)
{
    const auto lookUp = [this, modifyFrame] {
        forms::runGuarded([&] {
            if (modifyFrame)
                modifyLookupAndLoad();
            else
                newCodeLookup();
        });
    };
    forms::attachHighlight(name);
    forms::attachKeyFilter(name, [name, grid](int key, const QString&) {
        forms::EnterToTabForms(key);
        if (key == forms::keys::Esc) {
            forms::runGuarded([&] { SearchPartiesByUrduName(name, grid); });
            return 0;
        }
        return key;
    });
    connect(name, &QComboBox::editTextChanged, this, lookUp);
    forms::onLostFocus(name, lookUp);

    forms::attachHighlight(code);
    forms::attachEnterToTab(code);
    // NameForCode: a found account's name goes into the name box; leaving
    // the box with a code of no account also empties the name box.
    const auto nameForCodeShown = [name, code](bool leaving) {
        forms::runGuarded([&] {
            const QString found = opening::nameForCode(connection(), code->maskedText());
            if (!found.isEmpty() || leaving)
                setName(name, found);
        });
    };
    connect(code, &QLineEdit::textChanged, this, [nameForCodeShown] { nameForCodeShown(false); });
    forms::onLostFocus(code, [nameForCodeShown] { nameForCodeShown(true); });

    connect(grid, &forms::SearchGrid::rowActivated, this, [name, code, grid] {
        PickPartyFromGrid(name, code, grid);
        code->setFocus();
    });
}

void frmOpeningBalance::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    forms::layOutChildForm(this, titleImages, newPanel);
    forms::CenterOuterFrame(this, modifyPanel.outer);
    forms::FormatTitleLabel(modifyPanel.caption, modifyPanel.title);
    dgOBSearch->move(newPanel.outer->x(), newPanel.outer->geometry().bottom() + 4);
    dgMBSearch->move(modifyPanel.outer->x(), modifyPanel.outer->geometry().bottom() + 4);
    forms::attachChildWindow(this, titleImages.minimize, titleImages.cancel, kTitle);
}

void frmOpeningBalance::showMe()
{
    if (frmMDICorvans* window = MainWindow())
        window->showChild(this);
    else
        show();
}

void frmOpeningBalance::showNewFrame()
{
    newPanel.outer->show();
    modifyPanel.outer->hide();
    // The computer's date at this moment, not the session's stamp date.
    ShowDateInMask(QDate::currentDate(), mskDate);
    showMe();
    party.name->setFocus();
}

void frmOpeningBalance::showModifyFrame()
{
    modifyPanel.outer->show();
    newPanel.outer->hide();
    forms::runGuarded([&] { fillNames(modifyParty.name, openingAccountList(connection())); });
    showMe();
    modifyParty.name->setFocus();
}

void frmOpeningBalance::Activate()
{
    forms::runGuarded([&] {
        for (QComboBox* box : {party.name, modifyParty.name}) {
            const QStringList names = accountList(connection());
            fillNames(box, names);
            if (!names.isEmpty())
                setName(box, names.first());
        }
    });
}

void frmOpeningBalance::newCodeLookup()
{
    setCode(party.code, codeForName(connection(), party.name->currentText()));
}

void frmOpeningBalance::modifyLookupAndLoad()
{
    db::Database& db = connection();
    const QString code = codeForName(db, modifyParty.name->currentText());
    setCode(modifyParty.code, code);
    if (code.isEmpty())
        return;
    const auto row = loadOpeningRow(db, code);
    if (!row) {
        mskMDate->setMaskedText(QString());
        txtMBalance->clear();
        cmbMDBCR->setCurrentText(QStringLiteral("DR"));
        return;
    }
    ShowDateInMask(row->date, mskMDate);
    const accounts::ShownSide shown = accounts::shownSide(row->debit, row->credit);
    txtMBalance->setText(shown.amount.toString());
    cmbMDBCR->setCurrentIndex(cmbMDBCR->findText(shown.side));
}

Entry frmOpeningBalance::entryOf(const FrameBoxes& boxes)
{
    return Entry{boxes.party.code->maskedText(), boxes.party.name->currentText(), boxes.balance->text(),
                 boxes.side->currentText()};
}

std::optional<QDate> frmOpeningBalance::checkFrame(Frame frame, const FrameBoxes& boxes)
{
    const Entry entry = entryOf(boxes);
    if (const auto refusal = checkEntry(frame, entry)) {
        accounts::refuse(refusal->message,
                         refusal->field == Field::Code ? static_cast<QWidget*>(boxes.party.code) : boxes.balance);
        return std::nullopt;
    }
    if (!codeExists(connection(), entry.code)) {
        accounts::refuse(texts::opening::kCodeNotFound, boxes.party.code);
        return std::nullopt;
    }
    const QDate date = dateFromMaskText(boxes.date->maskedText());
    if (!accounts::acceptOpeningDate(date, boxes.date))
        return std::nullopt;
    return date;
}

void frmOpeningBalance::save()
{
    const FrameBoxes boxes{party, mskDate, txtBalance, cmbDBCR};
    const Entry entry = entryOf(boxes);
    try {
        const auto date = checkFrame(Frame::New, boxes);
        if (!date)
            return;
        db::Database& db = connection();
        if (saveOpeningBalance(db, entry.code, entry.name, *date, sidesOf(entry), CurrentUserName, TodayDate)
            == SaveResult::AlreadyOpen) {
            accounts::refuse(texts::opening::kAlreadyOpen, nullptr);
            return;
        }
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return;
    }
    messages().information(texts::opening::kSaved);
    setName(party.name, QString());
    txtBalance->clear();
    party.name->setFocus();
}

void frmOpeningBalance::modify()
{
    const FrameBoxes boxes{modifyParty, mskMDate, txtMBalance, cmbMDBCR};
    const Entry entry = entryOf(boxes);
    try {
        const auto date = checkFrame(Frame::Modify, boxes);
        if (!date)
            return;
        db::Database& db = connection();
        if (modifyOpeningBalance(db, entry.code, *date, sidesOf(entry), CurrentUserName, TodayDate)
            == ModifyResult::NotOpen) {
            accounts::refuse(texts::opening::kNotOpen, nullptr);
            return;
        }
        messages().information(texts::opening::kModified);
        fillNames(modifyParty.name, openingAccountList(db));
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return;
    }
    mskMDate->setMaskedText(QString());
    txtMBalance->clear();
    modifyParty.name->setFocus();
}

}  // namespace corvans
