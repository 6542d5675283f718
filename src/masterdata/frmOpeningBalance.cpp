/*
 * One form holds two frames: a new-opening frame with SAVE, ADD A/C and CANCEL, and a modify frame
 * with MODIFY and CANCEL. showNewFrame and showModifyFrame each show one frame and hide the other.
 * frameBoxes builds each frame's name, code, date, balance and DR/CR boxes. wireAccountBoxes links
 * the name and code boxes both ways and opens the Urdu search in the frame's own grid on Esc. In
 * the modify frame a name look-up also loads the account's opening row. SAVE and MODIFY run only
 * after ValidateDate accepts the frame's date; checkFrame then checks the entry, that the code
 * exists and the date, and only then do saveOpeningBalance or modifyOpeningBalance write.
 */
#include "masterdata/frmOpeningBalance.h"

#include "masterdata/AccountFormParts.h"
#include "masterdata/OpeningBalance.h"
#include "masterdata/OpeningBalanceStore.h"
#include "masterdata/PanelForm.h"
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
    // An empty code is compared and shown as the empty mask text, so an already-empty box is not
    // set again and no handler runs.
    const QString shown = code.isEmpty() ? accounts::kEmptyCodeText : code;
    if (box->maskedText() != shown)
        box->setMaskedText(shown);
}

// Empties the box (which runs its change handling on the empty name, as
// clearing a list does) and puts the names in its list, none chosen.
void fillNames(QComboBox* box, const QStringList& names)
{
    // The empty name is set while signals still flow, so the look-ups see it: the code box
    // empties, and the modify frame loads nothing. The blocker then keeps the list fill, the -1
    // index and the empty edit text from starting more look-ups.
    setName(box, QString());
    const QSignalBlocker quiet(box);
    forms::setListEntries(box, names);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// The object names of one frame's boxes.
struct FrameNames {
    const char* name;
    const char* code;
    const char* date;
    const char* balance;
    const char* side;
};

// The boxes of one frame in its body, named as given, in rows of a caption
// and the box.
frmOpeningBalance::FrameBoxes frameBoxes(QFrame* body, const FrameNames& names)
{
    frmOpeningBalance::FrameBoxes boxes;
    // Editable, with NoInsert, so typed names are looked up but never added to the list.
    boxes.party.name = new QComboBox(body);
    boxes.party.name->setObjectName(QString::fromLatin1(names.name));
    boxes.party.name->setEditable(true);
    boxes.party.name->setInsertPolicy(QComboBox::NoInsert);
    boxes.party.code = new forms::MaskEdit(QStringLiteral("##-##-###"), body);
    boxes.party.code->setObjectName(QString::fromLatin1(names.code));
    boxes.date = new forms::MaskEdit(QStringLiteral("##/##/####"), body);
    boxes.date->setObjectName(QString::fromLatin1(names.date));
    boxes.balance = new QLineEdit(body);
    boxes.balance->setObjectName(QString::fromLatin1(names.balance));
    boxes.side = new QComboBox(body);
    boxes.side->setObjectName(QString::fromLatin1(names.side));

    auto* grid = new QGridLayout(body);
    const QList<QPair<QString, QWidget*>> rows = {{QStringLiteral("PARTY NAME:"), boxes.party.name},
                                                  {QStringLiteral("PARTY CODE:"), boxes.party.code},
                                                  {QStringLiteral("DATE:"), boxes.date},
                                                  {QStringLiteral("BALANCE:"), boxes.balance},
                                                  {QStringLiteral("DB/CR:"), boxes.side}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(caption, body), row, 0);
        // Every field gets the same minimum width of 3600 twips, so the five rows line up.
        field->setMinimumWidth(forms::twipsToPixels(3600));
        grid->addWidget(field, row, 1);
        ++row;
    }
    return boxes;
}

// The frame's buttons centred in their row, its title, body and button row
// stacked, and the tab order through its boxes and buttons.
void finishFrame(const forms::Panel& panel, const frmOpeningBalance::FrameBoxes& boxes,
                 const QList<QWidget*>& buttons)
{
    // Buttons are centred first, then the title, body and button row are stacked, and the tab
    // order runs name, code, date, balance, side, then the buttons in the order given.
    centreInRow(panel.buttons, buttons);
    stackInPanel(panel, {panel.title, panel.body, panel.buttons});
    chainTabOrder(QList<QWidget*>{boxes.party.name, boxes.party.code, boxes.date, boxes.balance, boxes.side}
                  + buttons);
}

}  // namespace

frmOpeningBalance::frmOpeningBalance(QWidget* parent) : PanelForm(kTitle, parent)
{
    setObjectName(QStringLiteral("frmOpeningBalance"));
    setWindowTitle(kTitle);
    titleImages = forms::makeTitleImages(this);

    buildNewFrame();
    buildModifyFrame();
    // Both search grids are built alike, hidden, and sized 11400 by 3600 twips. layOutPanel places
    // each one under its frame.
    for (forms::SearchGrid** grid : {&dgOBSearch, &dgMBSearch}) {
        *grid = new forms::SearchGrid(this);
        (*grid)->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
        (*grid)->resize(forms::twipsToPixels(11400), forms::twipsToPixels(3600));
        (*grid)->hide();
    }
    dgOBSearch->setObjectName(QStringLiteral("dgOBSearch"));
    dgMBSearch->setObjectName(QStringLiteral("dgMBSearch"));

    // The last argument picks the look-up: false only sets the code, true also loads the opening
    // row.
    wireAccountBoxes(party.name, party.code, dgOBSearch, false);
    wireAccountBoxes(modifyParty.name, modifyParty.code, dgMBSearch, true);
    // The new frame's date, balance and side boxes are highlighted, and so are the modify frame's;
    // the name and code boxes get theirs in wireAccountBoxes.
    for (QWidget* w : std::initializer_list<QWidget*>{mskDate, txtBalance, cmbDBCR, mskMDate, txtMBalance, cmbMDBCR})
        forms::attachHighlight(w);
    forms::attachEnterToTab(mskDate);
    forms::attachEnterToTab(mskMDate);
    forms::attachKeyFilter(txtBalance, forms::AllowDecimalNumber);
    forms::attachKeyFilter(txtMBalance, forms::AllowDecimalNumber);
    forms::setFigureCaption(txtBalance, QStringLiteral("BALANCE"));
    forms::setFigureCaption(txtMBalance, QStringLiteral("BALANCE"));
    forms::attachEnterToTab(cmbDBCR);
    forms::attachShiftBackTo(cmbDBCR, txtBalance);
    forms::attachEnterToTab(cmbMDBCR);
    forms::attachShiftBackTo(cmbMDBCR, txtMBalance);

    // Each button's action is guarded by ValidateDate on its own frame's date box.
    forms::attachGuardedAction(
        cmdOpeningBalance, [this] { return ValidateDate(mskDate); }, [this] { save(); });
    forms::attachGuardedAction(
        cmdModifyBalance, [this] { return ValidateDate(mskMDate); }, [this] { modify(); });
    // ADD A/C runs the main window's create-account command and does nothing when there is no main
    // window.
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
    // Only the new frame is visible at first.
    modifyPanel.outer->hide();
    forms::onActivate(this, [this] { Activate(); });
}

void frmOpeningBalance::buildNewFrame()
{
    panel = forms::makePanel(
        this, {"frOuterOpeningBalance", "frOpeningBalance", "lblOpeningBalance", "Frame2", "frButton"}, kTitle);
    const FrameBoxes boxes =
        frameBoxes(panel.body, {"cmbPartyName", "mskPartyCode", "mskDate", "txtBalance", "cmbDBCR"});
    party = boxes.party;
    mskDate = boxes.date;
    txtBalance = boxes.balance;
    cmbDBCR = boxes.side;
    cmdOpeningBalance = panelButton(panel.buttons, QStringLiteral("SAVE"), QStringLiteral("cmdOpeningBalance"));
    cmdAddParty = panelButton(panel.buttons, QStringLiteral("ADD A/C"), QStringLiteral("cmdAddParty"));
    cmdOCancel = panelButton(panel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdOCancel"));
    finishFrame(panel, boxes, {cmdOpeningBalance, cmdAddParty, cmdOCancel});
}

void frmOpeningBalance::buildModifyFrame()
{
    modifyPanel = forms::makePanel(this, {"frOuterModifyBalance", "frMBalance", "lblModifyBalance", "Frame4", "frButton1"},
                                   QStringLiteral("MODIFY BALANCE"));
    const FrameBoxes boxes =
        frameBoxes(modifyPanel.body, {"cmbMPartyName", "mskMPartyCode", "mskMDate", "txtMBalance", "cmbMDBCR"});
    modifyParty = boxes.party;
    mskMDate = boxes.date;
    txtMBalance = boxes.balance;
    cmbMDBCR = boxes.side;
    cmdModifyBalance = panelButton(modifyPanel.buttons, QStringLiteral("MODIFY"), QStringLiteral("cmdModifyBalance"));
    cmdCancel = panelButton(modifyPanel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdCancel"));
    finishFrame(modifyPanel, boxes, {cmdModifyBalance, cmdCancel});
}

void frmOpeningBalance::wireAccountBoxes(QComboBox* name, forms::MaskEdit* code, forms::SearchGrid* grid,
                                         bool modifyFrame)
{
    // Each look-up runs in its own guard and picks the new or modify path by the flag captured
    // here.
    const auto lookUp = [this, modifyFrame] {
        forms::runGuarded([&] {
            if (modifyFrame)
                modifyLookupAndLoad();
            else
                newCodeLookup();
        });
    };
    forms::attachHighlight(name);
    // Every key first goes through EnterToTabForms. Esc then also opens the Urdu search in this
    // frame's grid and is swallowed by returning 0.
    forms::attachKeyAction(name, [name, grid](int key, const QString&) {
        forms::EnterToTabForms(key);
        if (key == forms::keys::Esc) {
            forms::runGuarded([&] { SearchPartiesByUrduName(name, grid); });
            return 0;
        }
        return key;
    });
    // The look-up runs on each edit of the name and again on leaving the box.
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
    // The chain ends here: a name look-up sets the code, the code's change looks the name up
    // again, and setName finds the same text and sets nothing.
    connect(code, &QLineEdit::textChanged, this, [nameForCodeShown] { nameForCodeShown(false); });
    forms::onLostFocus(code, [nameForCodeShown] { nameForCodeShown(true); });

    // A grid pick fills the name and code from the row, and the focus goes to the code box.
    connect(grid, &forms::SearchGrid::rowActivated, this, [name, code, grid] {
        PickPartyFromGrid(name, code, grid);
        code->setFocus();
    });
}

void frmOpeningBalance::layOutPanel()
{
    // The base lays out the new frame. The modify frame is centred and titled separately, and each
    // grid is moved 4 pixels below the bottom of its own frame.
    PanelForm::layOutPanel();
    forms::CenterOuterFrame(this, modifyPanel.outer);
    forms::FormatTitleLabel(modifyPanel.caption, modifyPanel.title);
    dgOBSearch->move(panel.outer->x(), panel.outer->geometry().bottom() + 4);
    dgMBSearch->move(modifyPanel.outer->x(), modifyPanel.outer->geometry().bottom() + 4);
}

void frmOpeningBalance::showMe()
{
    // The form is shown as a child of the main window when there is one, and as a window of its
    // own otherwise.
    if (frmMDICorvans* window = MainWindow())
        window->showChild(this);
    else
        show();
}

void frmOpeningBalance::showNewFrame()
{
    panel.outer->show();
    modifyPanel.outer->hide();
    // The computer's date at this moment, not the session's stamp date.
    ShowDateInMask(QDate::currentDate(), mskDate);
    showMe();
    party.name->setFocus();
}

void frmOpeningBalance::showModifyFrame()
{
    modifyPanel.outer->show();
    panel.outer->hide();
    // Each time the modify frame is shown, its name list is refilled from openingAccountList. This
    // replaces the accountList names Activate put there, and no name is chosen.
    forms::runGuarded([&] { fillNames(modifyParty.name, openingAccountList(connection())); });
    showMe();
    modifyParty.name->setFocus();
}

void frmOpeningBalance::Activate()
{
    forms::runGuarded([&] {
        // Both name boxes get the accountList names, fetched once per box. The first name is then
        // set through setName, so its look-up runs.
        for (QComboBox* box : {party.name, modifyParty.name}) {
            const QStringList names = accountList(connection());
            fillNames(box, names);
            if (!names.isEmpty())
                setName(box, names.first());
        }
        PrepareUrduPartySearch();
    });
}

void frmOpeningBalance::newCodeLookup()
{
    // The new frame's look-up only fills the code, with the empty mask when no account has the
    // name.
    setCode(party.code, codeForName(connection(), party.name->currentText()));
}

void frmOpeningBalance::modifyLookupAndLoad()
{
    db::Database& db = connection();
    const QString code = codeForName(db, modifyParty.name->currentText());
    setCode(modifyParty.code, code);
    // With no code found the date, balance and side keep what they showed.
    if (code.isEmpty())
        return;
    const auto row = loadOpeningRow(db, code);
    // An account with no opening row blanks the date and balance and resets the side to DR.
    if (!row) {
        mskMDate->setMaskedText(QString());
        txtMBalance->clear();
        cmbMDBCR->setCurrentText(QStringLiteral("DR"));
        return;
    }
    ShowDateInMask(row->date, mskMDate);
    // shownSide turns the row's debit and credit into one amount and its side. The side is chosen
    // with findText, so a side text not in the list gives index -1.
    const accounts::ShownSide shown = accounts::shownSide(row->debit, row->credit);
    txtMBalance->setText(shown.amount.toString());
    cmbMDBCR->setCurrentIndex(cmbMDBCR->findText(shown.side));
}

Entry frmOpeningBalance::entryOf(const FrameBoxes& boxes)
{
    // Entry takes the code, name, balance and side in that order; the date is read apart by
    // checkFrame.
    return Entry{boxes.party.code->maskedText(), boxes.party.name->currentText(), boxes.balance->text(),
                 boxes.side->currentText()};
}

std::optional<QDate> frmOpeningBalance::checkFrame(Frame frame, const FrameBoxes& boxes)
{
    const Entry entry = entryOf(boxes);
    if (const auto refusal = checkEntry(frame, entry)) {
        // A refusal on the code field focuses the code box; any other refusal focuses the balance
        // box.
        accounts::refuse(refusal->message,
                         refusal->field == Field::Code ? static_cast<QWidget*>(boxes.party.code) : boxes.balance);
        return std::nullopt;
    }
    // The code must belong to a stored account even when the entry itself passes its checks.
    if (!codeExists(connection(), entry.code)) {
        accounts::refuse(texts::opening::kCodeNotFound, boxes.party.code);
        return std::nullopt;
    }
    // The date text is parsed and then checked by acceptOpeningDate, which reports and focuses the
    // date box itself. Only an accepted date is returned.
    const QDate date = dateFromMaskText(boxes.date->maskedText());
    if (!accounts::acceptOpeningDate(date, boxes.date))
        return std::nullopt;
    return date;
}

void frmOpeningBalance::save()
{
    // The aggregate order is party, date, balance, side, the same as FrameBoxes.
    const FrameBoxes boxes{party, mskDate, txtBalance, cmbDBCR};
    // The entry is read once, before the guard, from the same boxes checkFrame reads.
    const Entry entry = entryOf(boxes);
    bool saved = false;
    forms::runGuarded([&] {
        const auto date = checkFrame(Frame::New, boxes);
        if (!date)
            return;
        if (saveOpeningBalance(connection(), entry.code, entry.name, *date, sidesOf(entry), CurrentUserName,
                               TodayDate)
            == SaveResult::AlreadyOpen) {
            accounts::refuse(texts::opening::kAlreadyOpen, nullptr);
            return;
        }
        saved = true;
        messages().information(texts::opening::kSaved);
    });
    // The boxes are cleared outside the guard and only on success. setName with an empty name also
    // runs the look-up that empties the code; the date and side stay for the next account.
    if (!saved)
        return;
    setName(party.name, QString());
    txtBalance->clear();
    party.name->setFocus();
}

void frmOpeningBalance::modify()
{
    const FrameBoxes boxes{modifyParty, mskMDate, txtMBalance, cmbMDBCR};
    const Entry entry = entryOf(boxes);
    bool modified = false;
    forms::runGuarded([&] {
        const auto date = checkFrame(Frame::Modify, boxes);
        if (!date)
            return;
        if (modifyOpeningBalance(connection(), entry.code, *date, sidesOf(entry), CurrentUserName, TodayDate)
            == ModifyResult::NotOpen) {
            accounts::refuse(texts::opening::kNotOpen, nullptr);
            return;
        }
        messages().information(texts::opening::kModified);
        // fillNames empties the name box, which empties the code box, then refills the list from
        // openingAccountList with no name chosen.
        fillNames(modifyParty.name, openingAccountList(connection()));
        modified = true;
    });
    if (!modified)
        return;
    // The date and balance are cleared only after a modify succeeds; the side keeps its last
    // choice.
    mskMDate->setMaskedText(QString());
    txtMBalance->clear();
    modifyParty.name->setFocus();
}

}  // namespace corvans
