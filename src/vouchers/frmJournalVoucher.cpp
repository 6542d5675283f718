/*
 * Builds and runs the voucher form: an entry panel where lines are typed, checked and kept as
 * scratch lines through VoucherStore, and a search panel that loads a posted voucher back into
 * those lines so it can be changed or deleted. Every database step goes through a VoucherStore
 * that store() makes afresh for the current user and session. The form itself holds only screen
 * state: m_voucherMode (new or modify), m_currentLine (the line picked or just added, 0 for none)
 * and m_currentSrNo (the last line number used). PrepareVoucherEntry or ShowModifyVoucher must run
 * first to set the mode and the panel. After each line change, the grid, the totals and the cash
 * boxes are read back from the stored lines, and SaveVoucher or DeleteVoucher posts or removes the
 * whole voucher with a single store call.
 */
#include "vouchers/frmJournalVoucher.h"
#include "platform/core/MessageTexts.h"

#include "ledger/Ledger.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/AccountPicker.h"
#include "shell/Lookups.h"
#include "shell/frmMDICorvans.h"
#include "shell/mdModule.h"
#include "vouchers/Voucher.h"
#include "ledger/PostingEntry.h"
#include "vouchers/VoucherStore.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <algorithm>
#include <utility>

namespace corvans {

using forms::attachGuardedAction;
using forms::runGuarded;

using vouchers::LineAction;

namespace {

// A reference to the shared date text, so this form shows the same closed-period message as the
// rest of the program; kPartyNotFound below is shared in the same way.
const QString& kDateClosed = texts::dates::kDateClosed;
const QString kVoucherNoMissing = QStringLiteral("Voucher # is missing, please enter voucher #");
const QString kAmountMissing = QStringLiteral("Amount is missing, please enter amount");
const QString kSelectSide = QStringLiteral("Select DR/CR, nothing accept others");
const QString& kPartyNotFound = texts::accounts::kPartyNotFound;
const QString kKeyTaken =
    QStringLiteral("Voucher # already exist, duplication is not allowed, please change the voucher #.");

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 110)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

// Creates any widget type under the parent with an object name and a fixed geometry. All the
// form's boxes, grids and frames are made through this, so each one carries the name given here.
template <class W>
W* field(QWidget* parent, const char* name, int x, int y, int w, int h = 24)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Row buttons are built at x 0 and placed later by placeButtonRow in showEvent; only the line
// buttons keep the x given here.
forms::XpButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 100)
{
    auto* b = new forms::XpButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 30);
    forms::SetButtonColors(b);
    return b;
}

QFrame* frame(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* f = field<QFrame>(parent, name, x, y, w, h);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLineEdit* readOnly(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* box = field<QLineEdit>(parent, name, x, y, w);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A non-editable combo ignores setCurrentText for a text that is not among its items, so a missing
// text is added first. A type or side read back from a stored line is then always shown, even when
// the list lacks it.
void setComboText(QComboBox* box, const QString& text)
{
    if (box->findText(text) < 0)
        box->addItem(text);
    box->setCurrentText(text);
}

}  // namespace

// The controls must exist before wireControls connects them, and both must be done before
// Form_Load fills the lists. A failure in Form_Load is handled by runGuarded instead of escaping
// the constructor.
frmJournalVoucher::frmJournalVoucher(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmJournalVoucher"));
    setWindowTitle(QStringLiteral("JOURNAL VOUCHER"));
    buildControls();
    wireControls();
    runGuarded([this] { Form_Load(); });
    // The account look-ups by Urdu name, read again when the accounts have
    // changed, before the first key typed into the party name.
    forms::onActivate(this, [] { runGuarded([] { PrepareUrduPartySearch(); }); });
}

frmJournalVoucher::~frmJournalVoucher() = default;

void frmJournalVoucher::buildControls()
{
    panel.title = frame(this, "frTitle", 10, 0, 880, 50);
    panel.caption = new QLabel(QStringLiteral("ACCOUNTS VOUCHER"), panel.title);
    panel.caption->setObjectName(QStringLiteral("lblTitle"));
    panel.caption->setAlignment(Qt::AlignCenter);
    // The minimize and cancel images kept here are handed to FormatTitleBar and attachChildWindow
    // when the form is first shown.
    titleImages = forms::makeTitleImages(panel.title);

    // --- entry panel ---
    panel.outer = frame(this, "frOuterVoucher", 10, 55, 880, 480);
    QWidget* p = panel.outer;
    label(p, QStringLiteral("DATE"), 10, 10, 40);
    mskDate = field<forms::MaskEdit>(p, "mskDate", 55, 10, 95);
    mskDate->setMask(QStringLiteral("##/##/####"));
    label(p, QStringLiteral("VOUCHER TYPE"), 165, 10, 95);
    cmbVoucherType = field<QComboBox>(p, "cmbVoucherType", 262, 10, 70);
    label(p, QStringLiteral("VOUCHER #"), 345, 10, 75);
    txtVoucherNo = field<QLineEdit>(p, "txtVoucherNo", 420, 10, 80);
    // Together with the digits-only filter set in wireControls, the voucher number is at most five
    // digits; the reference number gets the same limit below.
    txtVoucherNo->setMaxLength(5);
    label(p, QStringLiteral("REF. #"), 515, 10, 50);
    txtInvoiceNo = field<QLineEdit>(p, "txtInvoiceNo", 565, 10, 80);
    txtInvoiceNo->setMaxLength(5);

    label(p, QStringLiteral("PARTY NAME"), 10, 45, 90);
    // The party name is an editable combo with NoInsert, so typed text never becomes a new item;
    // it only selects an account through ShowAccountForName.
    party.name = field<QComboBox>(p, "utPartyName", 100, 45, 330);
    party.name->setEditable(true);
    party.name->setInsertPolicy(QComboBox::NoInsert);
    party.name->completer()->setCompletionMode(QCompleter::InlineCompletion);
    forms::makeUrduBox(party.name);
    // The code box is hidden but still used: ShowAccountForName fills it from the name,
    // ValidateVoucherLine checks it, and typedLine reads it as the line's account.
    party.code = field<forms::MaskEdit>(p, "txtPartyCode", 440, 45, 90);
    party.code->setMask(QStringLiteral("##-##-###"));
    party.code->hide();
    label(p, QStringLiteral("ACCOUNT BALANCE"), 540, 45, 120);
    txtBalance = readOnly(p, "txtBalance", 660, 45, 200);
    txtBalance->setText(QStringLiteral("0"));

    label(p, QStringLiteral("DESC ENG"), 10, 80, 90);
    description.english = field<QLineEdit>(p, "txtDesc", 100, 80, 330);
    description.english->setMaxLength(50);
    label(p, QStringLiteral("DESC URDU"), 440, 80, 80);
    description.urdu = field<QLineEdit>(p, "utDesc", 520, 80, 340);
    description.urdu->setMaxLength(50);
    forms::makeUrduBox(description.urdu);

    label(p, QStringLiteral("AMOUNT"), 10, 115, 90);
    txtAmount = field<QLineEdit>(p, "txtAmount", 100, 115, 130);
    // Eleven characters bound what the box accepts; the amount's real limit is checked by
    // checkLineAmount in ValidateVoucherLine.
    txtAmount->setMaxLength(11);
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setText(QStringLiteral("0"));
    label(p, QStringLiteral("DR/CR"), 245, 115, 50);
    cmbDBCR = field<QComboBox>(p, "cmbDBCR", 295, 115, 60);
    frDebitButton = frame(p, "frDebitButton", 420, 108, 340, 40);
    cmdNew = button(frDebitButton, "cmdNew", QStringLiteral("ADD NEW"), 5, 5);
    cmdDelete = button(frDebitButton, "cmdDelete", QStringLiteral("DELETE"), 118, 5);
    cmdModify = button(frDebitButton, "cmdModify", QStringLiteral("MODIFY"), 231, 5);

    label(p, QStringLiteral("SELECT AND DOUBLE CLICK TO MODIFY ANY ENTRY"), 10, 152, 400);
    dgVoucher = field<forms::SearchGrid>(p, "dgVoucher", 10, 175, 860, 200);
    dgVoucher->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    dgVoucher->setCaption(QStringLiteral("VOUCHER TRANSACTION LIST"));
    const auto centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    // SR # and REF # have width 0, so they are not seen. PickVoucherLine still reads SR # by its
    // caption to find the stored line. The cells filled in RefreshVoucherGrid follow this column
    // order.
    dgVoucher->setColumns({{QStringLiteral("SR #"), 0, centre},
                           {QStringLiteral("REF #"), 0, centre},
                           {QStringLiteral("DATE"), 1200, left},
                           {QStringLiteral("V.#"), 600, centre},
                           {QStringLiteral("DETAIL"), 2013, left},
                           {QStringLiteral("DETAIL URDU"), 2400, right},
                           {QStringLiteral("A/C NAME"), 2700, right},
                           {QStringLiteral("DEBIT"), 1200, right},
                           {QStringLiteral("CREDIT"), 1200, right}});
    dgVoucher->show();

    // The account search opens over the lines.
    dgSearch = field<forms::SearchGrid>(p, "dgSearch", 100, 70, 760, 240);
    dgSearch->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    dgSearch->hide();

    label(p, QStringLiteral("DEBIT"), 10, 385, 45);
    txtTotalDebit = readOnly(p, "txtTotalDebit", 55, 385, 120);
    txtTotalDebit->setText(QStringLiteral("0"));
    label(p, QStringLiteral("CREDIT"), 185, 385, 55);
    txtTotalCredit = readOnly(p, "txtTotalCredit", 240, 385, 120);
    txtTotalCredit->setText(QStringLiteral("0"));
    lblPCashInHand = label(p, QStringLiteral("PREVIOUS CASH :"), 375, 385, 110);
    lblPCashInHand->setObjectName(QStringLiteral("lblPCashInHand"));
    txtPCashInHand = readOnly(p, "txtPCashInHand", 485, 385, 130);
    lblCCashInHand = label(p, QStringLiteral("CURRENT CASH :"), 625, 385, 105);
    lblCCashInHand->setObjectName(QStringLiteral("lblCCashInHand"));
    txtCCashInHand = readOnly(p, "txtCCashInHand", 730, 385, 130);

    // The three voucher buttons share x 0 and are spread out when the form is first shown.
    panel.buttons = frame(p, "frSave", 200, 425, 480, 45);
    cmdModifyVoucher = button(panel.buttons, "cmdModifyVoucher", QStringLiteral("OKAY"), 0, 7);
    cmdDeleteVoucher = button(panel.buttons, "cmdDeleteVoucher", QStringLiteral("DELETE"), 0, 7);
    cmdAddParty = button(panel.buttons, "cmdAddParty", QStringLiteral("ADD A/C"), 0, 7);

    // --- search panel ---
    searchPanel.outer = frame(this, "frOuterVoucherNo", 240, 100, 420, 230);
    QWidget* s = searchPanel.outer;
    searchPanel.title = frame(s, "frVoucherNo", 0, 0, 420, 50);
    searchPanel.caption = new QLabel(QStringLiteral("MODIFY VOUCHER"), searchPanel.title);
    searchPanel.caption->setObjectName(QStringLiteral("lblVoucherNo"));
    searchPanel.caption->setAlignment(Qt::AlignCenter);
    label(s, QStringLiteral("VOUCHER TYPE:"), 30, 65, 120);
    cmbModifyVoucherType = field<QComboBox>(s, "cmbModifyVoucherType", 160, 65, 100);
    label(s, QStringLiteral("VOUCHER #:"), 30, 100, 120);
    txtShowVoucherNo = field<QLineEdit>(s, "txtShowVoucherNo", 160, 100, 120);
    txtShowVoucherNo->setMaxLength(11);
    label(s, QStringLiteral("VOUCHER DATE:"), 30, 135, 120);
    mskDateModifyVoucher = field<forms::MaskEdit>(s, "mskDateModifyVoucher", 160, 135, 100);
    mskDateModifyVoucher->setMask(QStringLiteral("##/##/####"));
    searchPanel.buttons = frame(s, "frButton", 60, 175, 300, 45);
    cmdVoucherNoOkay = button(searchPanel.buttons, "cmdVoucherNoOkay", QStringLiteral("SEARCH"), 0, 7);
    cmdVoucherNoCancel = button(searchPanel.buttons, "cmdVoucherNoCancel", QStringLiteral("CANCEL"), 0, 7);
    // The search panel appears only through ShowModifyVoucher, or again after a modification is
    // saved.
    searchPanel.outer->hide();

    // Tab order: the search panel, then a line from date to ADD NEW, the
    // voucher buttons and the read-only boxes.
    QList<QWidget*> order = {cmbModifyVoucherType, txtShowVoucherNo, mskDateModifyVoucher, cmdVoucherNoOkay,
                             cmdVoucherNoCancel, mskDate,          cmbVoucherType,       txtVoucherNo,
                             txtInvoiceNo,       party.name,      party.code,         description.english,
                             description.urdu,             txtAmount,        cmbDBCR,              cmdNew,
                             cmdDelete,          cmdModify,        cmdModifyVoucher,     cmdDeleteVoucher,
                             cmdAddParty,        txtTotalDebit,    txtTotalCredit,       txtBalance,
                             dgVoucher,          txtPCashInHand,   txtCCashInHand};
    // Each control is chained to the one before it, so Tab follows the list from first to last.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmJournalVoucher::wireControls()
{
    using namespace forms;
    // Enter moves on like Tab in these boxes, and each one highlights its contents as it gets the
    // focus.
    for (QWidget* box : {static_cast<QWidget*>(cmbModifyVoucherType), static_cast<QWidget*>(mskDateModifyVoucher),
                         static_cast<QWidget*>(mskDate), static_cast<QWidget*>(cmbVoucherType)}) {
        attachHighlight(box);
        attachEnterToTab(box);
    }
    // Only digits are accepted here, so toLongLong on these texts either fails on an empty box
    // (giving 0) or reads a plain number.
    for (QLineEdit* box : {txtShowVoucherNo, txtVoucherNo, txtInvoiceNo}) {
        attachHighlight(box);
        attachKeyFilter(box, AllowDigitsOnly);
    }
    // The entry panel's checks run only while it is shown: its boxes keep
    // their events while the search panel is up (a focus left on the hidden
    // date box, for one).
    onLostFocus(mskDate, [this] {
        if (entryPanelShown())
            runGuarded([this] { LeaveVoucherDate(); });
    });
    // This signal also fires when SetVoucherType empties and refills the list. ChangeVoucherType
    // returns early on the empty text.
    connect(cmbVoucherType, &QComboBox::currentTextChanged, this,
            [this] { runGuarded([this] { ChangeVoucherType(); }); });

    attachHighlight(party.name);
    // Esc opens the account search and returns 0 in place of the key. Every other key is returned
    // unchanged.
    attachKeyAction(party.name, [this](int key, const QString&) {
        if (key == keys::Esc) {
            runGuarded([this] { OpenAccountSearch(); });
            return 0;
        }
        return key;
    });
    attachEnterToTab(party.name);
    attachKeyFilter(party.name, UrduKeyPress);
    // Each change of the name text looks up the code and shows the account balance. Losing the
    // focus looks up the code again but leaves the balance box as it is.
    connect(party.name, &QComboBox::currentTextChanged, this,
            [this] { runGuarded([this] { ShowAccountForName(true); }); });
    onLostFocus(party.name, [this] { runGuarded([this] { ShowAccountForName(false); }); });
    connect(dgSearch, &SearchGrid::rowActivated, this, [this] { runGuarded([this] { PickAccountFromSearch(); }); });

    attachHighlight(description.english);
    attachKeyFilter(description.english, UpperCaseNoQuotes);
    attachHighlight(description.urdu);
    attachKeyFilter(description.urdu, UrduKeyPress);
    attachHighlight(txtAmount);
    attachKeyFilter(txtAmount, AllowDecimalNumber);
    setFigureCaption(txtAmount, QStringLiteral("AMOUNT"));
    // An emptied amount box falls back to "0", so it never reads as blank text.
    onLostFocus(txtAmount, [this] {
        if (txtAmount->text().isEmpty())
            txtAmount->setText(QStringLiteral("0"));
    });
    attachHighlight(cmbDBCR);
    attachEnterToTab(cmbDBCR);
    // Leaving the side box checks the side and, through CheckLineSide, replaces it with the side
    // the voucher type forces.
    onLostFocus(cmbDBCR, [this] {
        if (entryPanelShown())
            CheckLineSide();
    });

    for (QLineEdit* box : {txtTotalDebit, txtTotalCredit, txtBalance, txtCCashInHand})
        attachHighlight(box);

    // Line buttons: checked when they get the focus, acting on a click.
    const QList<QPair<XpButton*, LineAction>> lineButtons = {
        {cmdNew, LineAction::AddNew}, {cmdModify, LineAction::Modify}, {cmdDelete, LineAction::Delete}};
    for (const auto& [btn, action] : lineButtons) {
        // A structured binding cannot be captured by a lambda in C++17, so the action is copied
        // into a plain variable first.
        const LineAction a = action;
        // The check lets a button act without validation while the entry panel is hidden. Each
        // action validates again with messages when it runs, so a line is checked twice when the
        // focus comes before the click.
        attachGuardedAction(
            btn, [this, a] { return !entryPanelShown() || ValidateVoucherLine(a, true); },
            [this, a] {
                runGuarded([this, a] {
                    switch (a) {
                    case LineAction::AddNew:
                        AddVoucherLine();
                        break;
                    case LineAction::Modify:
                        ModifyVoucherLine();
                        break;
                    case LineAction::Delete:
                        DeleteVoucherLine();
                        break;
                    }
                });
            });
    }
    // Not wrapped in runGuarded: PickVoucherLine catches its own exceptions.
    connect(dgVoucher, &SearchGrid::rowActivated, this, [this] { PickVoucherLine(); });

    // OKAY checks nothing when it gets the focus: the focus comes back to it
    // after the save's own message, and the number is checked once, by the
    // save, inside its transaction.
    connect(cmdModifyVoucher, &QPushButton::clicked, this, [this] { runGuarded([this] { SaveVoucher(); }); });
    connect(cmdDeleteVoucher, &QPushButton::clicked, this, [this] { runGuarded([this] { DeleteVoucher(); }); });
    wireAddAccountButton(cmdAddParty);

    // The search is validated when SEARCH gets the focus, and SearchVoucher validates it again
    // when clicked.
    attachGuardedAction(cmdVoucherNoOkay, [this] { return ValidateVoucherSearch(true); },
                        [this] { runGuarded([this] { SearchVoucher(); }); });
    // CANCEL closes the whole form, and closeEvent asks for confirmation first.
    connect(cmdVoucherNoCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmJournalVoucher::Form_Load()
{
    FillUrduPartyNames(party.name);
    PrepareUrduPartySearch();
    cmbDBCR->clear();
    // The side list holds CR and DR only, with CR selected; CheckLineSide refuses any other text.
    cmbDBCR->addItems({QStringLiteral("CR"), QStringLiteral("DR")});
    cmbDBCR->setCurrentText(QStringLiteral("CR"));
    // Only vouchers can be searched for modification; invoice postings
    // belong to their invoices.
    cmbModifyVoucherType->clear();
    // postedVoucherTypes lists every type in the ledger. Only those that pass isVoucherType are
    // offered, which are the same types loadPosted agrees to load.
    for (const QString& type : store().postedVoucherTypes()) {
        if (ledger::isVoucherType(type))
            cmbModifyVoucherType->addItem(type);
    }
}

void frmJournalVoucher::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout is done once, and only after the form sits in an MDI sub-window. A show before
    // that returns early and leaves m_laidOut false, so a later show still lays the form out.
    if (m_laidOut || !forms::subWindowOf(this))
        return;
    m_laidOut = true;
    forms::FitFormToMainWindow(this);
    forms::CenterOuterFrame(this, panel.outer);
    // The title sits just above the entry panel, as wide as it.
    const int titleTop = std::max(0, panel.outer->y() - panel.title->height() - 5);
    panel.outer->move(panel.outer->x(), titleTop + panel.title->height() + 5);
    panel.title->setGeometry(panel.outer->x(), titleTop, panel.outer->width(), panel.title->height());
    forms::FormatTitleBar(panel.caption, panel.title, titleImages.minimize, titleImages.cancel);

    // OKAY, DELETE and ADD A/C side by side in the middle of their frame.
    forms::placeButtonRow(panel.buttons, {cmdModifyVoucher, cmdDeleteVoucher, cmdAddParty}, 8, forms::RowTop::Kept);

    forms::CenterOuterFrame(this, searchPanel.outer);
    forms::FormatTitleLabel(searchPanel.caption, searchPanel.title);
    forms::placeButtonRow(searchPanel.buttons, {cmdVoucherNoOkay, cmdVoucherNoCancel}, 1, forms::RowTop::Kept);
    forms::attachChildWindow(this, titleImages.minimize, titleImages.cancel, QStringLiteral("JOURNAL VOUCHER"));
}

// Refusing the question keeps the form and its scratch lines. An accepted close empties the
// log-on's lines, so a voucher that was typed but not saved does not come back as a draft.
void frmJournalVoucher::closeEvent(QCloseEvent* event)
{
    if (!messages().question(QStringLiteral("Are you sure you want to close this voucher"))) {
        event->ignore();
        return;
    }
    runGuarded([this] { store().clear(); });
    event->accept();
}

void frmJournalVoucher::Unload()
{
    // Inside the main window, the sub-window is closed; otherwise the widget closes itself.
    if (QMdiSubWindow* sub = forms::subWindowOf(this))
        sub->close();
    else
        close();
}

bool frmJournalVoucher::entryPanelShown() const
{
    return !panel.outer->isHidden();
}

vouchers::VoucherStore frmJournalVoucher::store() const
{
    // Each call makes a fresh store for the current user and session. Only unknownAccount() and
    // cashLineRefusal() stay on one instance after a refusal, so SaveVoucher keeps a single
    // instance for the save and its report.
    return vouchers::VoucherStore(connection(), CurrentUserName, CurrentSessionId);
}

// --- preparation and the commands ------------------------------------------

void frmJournalVoucher::PrepareVoucherEntry(const QString& voucherType)
{
    // Only this type's lines survive clearOtherTypes, so an unfinished entry of the same type can
    // come back through draft().
    runGuarded([&] {
        vouchers::VoucherStore lines = store();
        lines.clearOtherTypes(voucherType);
        panel.outer->show();
        searchPanel.outer->hide();
        // The mode starts as new and no line is picked. A recovered draft below may switch the
        // mode to its own.
        m_voucherMode = vouchers::kModeNew;
        m_currentLine = 0;
        ShowDateInMask(QDate::currentDate(), mskDate);
        m_voucherDate = dateFromMaskText(mskDate->maskedText());
        setWindowTitle(QStringLiteral("JOURNAL VOUCHER"));
        txtTotalCredit->setText(QStringLiteral("0"));
        txtTotalDebit->setText(QStringLiteral("0"));

        std::optional<QDate> cashBefore;
        // A draft restores the totals, both dates, both types, both numbers and the mode. The
        // entry boxes get the lines' header, and the search boxes get the posted key that
        // SaveVoucher reads back for saveModified.
        if (const std::optional<vouchers::Draft> draft = lines.draft()) {
            // A modification keeps the key it is posted under, so that its
            // save rewrites the posted rows.
            const ledger::VoucherKey posted = draft->posted.value_or(draft->key);
            txtTotalDebit->setText(draft->totals.debit.toString());
            txtTotalCredit->setText(draft->totals.credit.toString());
            ShowDateInMask(draft->key.vDate, mskDate);
            ShowDateInMask(posted.vDate, mskDateModifyVoucher);
            // Setting the type may run ChangeVoucherType while the mode is still new, which puts
            // the next number in txtVoucherNo. The draft's number is written after it so that it
            // wins.
            setComboText(cmbVoucherType, draft->key.voucherType);
            setComboText(cmbModifyVoucherType, posted.voucherType);
            txtVoucherNo->setText(QString::number(draft->key.voucherNo));
            txtShowVoucherNo->setText(QString::number(posted.voucherNo));
            m_voucherMode = vouchers::entryModeText(draft->status);
            // For a modification, the previous cash is the balance before the posted date, and not
            // over all dates.
            if (m_voucherMode == vouchers::kModeModify)
                cashBefore = posted.vDate;
        }
        ShowPreviousCash(cashBefore);
        txtCCashInHand->setText(QStringLiteral("0"));
        // The current cash box is figured only for cash vouchers and otherwise stays at 0.
        if (vouchers::isCashVoucher(cmbVoucherType->currentText()))
            ShowCurrentCash();
        RefreshVoucherGrid();
        mskDate->setFocus();
    });
}

void frmJournalVoucher::SetVoucherType(const QString& voucherType)
{
    // Clearing the list fires a change with empty text, which is ignored. Adding the single item
    // makes it current at once and runs ChangeVoucherType, which in new mode fills in the next
    // voucher number.
    cmbVoucherType->clear();
    cmbVoucherType->addItem(voucherType);
    cmbVoucherType->setCurrentText(voucherType);
}

void frmJournalVoucher::ShowModifyVoucher()
{
    // All of the log-on's scratch lines are emptied, including a draft of any type, before a
    // posted voucher is searched for.
    runGuarded([this] { store().clear(); });
    m_voucherMode = vouchers::kModeModify;
    m_currentLine = 0;
    panel.outer->hide();
    searchPanel.outer->show();
    ShowDateInMask(QDate::currentDate(), mskDate);
    setWindowTitle(QStringLiteral("MODIFY VOUCHER"));
    panel.caption->setText(QStringLiteral("MODIFY VOUCHER"));
}

// --- lines ----------------------------------------------------------------

bool frmJournalVoucher::ValidateVoucherLine(LineAction action, bool report)
{
    // Only adding a line checks the date. With report false the date text is tested silently, and
    // ValidateDate is used only when messages are wanted.
    if (action == LineAction::AddNew) {
        if (report) {
            if (!ValidateDate(mskDate))
                return false;
        } else if (checkDateText(mskDate->maskedText()) != DateTextCheck::Valid) {
            return false;
        }
    }
    // With report false, each refusal returns false without a message or a focus change.
    auto refuse = [report](const QString& message, QWidget* focus) {
        if (report) {
            messages().critical(message);
            if (focus)
                focus->setFocus();
        }
        return false;
    };
    if (txtVoucherNo->text().isEmpty())
        return refuse(kVoucherNoMissing, txtVoucherNo);
    bool found = false;
    // A database failure during the account lookup counts as a refusal of the line, and its text
    // is shown only when reporting.
    try {
        found = partyCodeExists(party.code->maskedText());
    } catch (const db::DbError& e) {
        if (report)
            messages().critical(e.message());
        return false;
    }
    if (!found)
        return refuse(kPartyNotFound, nullptr);  // the focus stays where it is
    if (!vouchers::amountAccepted(action, txtAmount->text()))
        return refuse(kAmountMissing, txtAmount);
    // The typed amount is checked as a debit because checkLineAmount tests its size and sign, not
    // its side. A delete skips both this check and the side check.
    if (action != LineAction::Delete) {
        // The store refuses it too; here the box gets the focus.
        vouchers::VoucherLine amount;
        amount.debit = vouchers::readAmount(txtAmount->text()).value_or(Decimal(0));
        if (const auto refusal = vouchers::checkLineAmount(amount))
            return refuse(*refusal, txtAmount);
    }
    if (action != LineAction::Delete && !CheckLineSide(report))
        return false;
    return true;
}

bool frmJournalVoucher::CheckLineSide(bool report)
{
    const QString side = cmbDBCR->currentText();
    // Any text other than DR or CR is refused. An accepted side is then replaced by forcedSide for
    // the current type, so a cash voucher keeps the side its type allows.
    if (side != QLatin1String("DR") && side != QLatin1String("CR")) {
        if (report) {
            messages().critical(kSelectSide);
            cmbDBCR->setFocus();
        }
        return false;
    }
    cmbDBCR->setCurrentText(vouchers::forcedSide(cmbVoucherType->currentText(), side));
    return true;
}

namespace {

// The entry fields as a line (reference, account, amount on its side,
// descriptions).
vouchers::VoucherLine typedLine(const frmJournalVoucher& f)
{
    vouchers::VoucherLine line;
    line.invoiceNo = f.txtInvoiceNo->text();
    line.partyCode = f.party.code->maskedText();
    line.partyName = f.party.name->currentText();
    line.partyDesc = f.description.english->text().trimmed();
    line.partyDescUrdu = f.description.urdu->text();
    vouchers::setSide(line, vouchers::readAmount(f.txtAmount->text()).value_or(Decimal(0)),
                      f.cmbDBCR->currentText());
    return line;
}

ledger::VoucherKey typedHeader(const frmJournalVoucher& f)
{
    // An empty voucher number becomes 0 through toLongLong. Each caller sets m_voucherDate from
    // the date box just before building the header.
    return {f.cmbVoucherType->currentText(), f.txtVoucherNo->text().toLongLong(), f.voucherDate()};
}

}  // namespace

void frmJournalVoucher::AddVoucherLine()
{
    if (!ValidateVoucherLine(LineAction::AddNew, true))
        return;
    m_voucherDate = dateFromMaskText(mskDate->maskedText());
    vouchers::VoucherStore lines = store();
    vouchers::VoucherLine line = typedLine(*this);
    // The new number comes from nextLineNumber, given the last number used and the lines stored
    // now.
    line.srNo = vouchers::nextLineNumber(m_currentSrNo, lines.lines());
    // addLine throws Failure when the number is taken or the amount refused. The two fields below
    // then keep their old values.
    lines.addLine(line, typedHeader(*this), vouchers::entryModeOf(m_voucherMode));
    m_currentSrNo = line.srNo;
    m_currentLine = line.srNo;
    // Totals include the cash line (withoutCash false). Boxes keep their figures when no line is
    // counted.
    ShowVoucherTotals(false, false);
    lineDone(QStringLiteral("Party has Debited/Credited successfully"), OtherCash::Cleared);
}

bool frmJournalVoucher::lineReadyFor(LineAction action)
{
    if (!ValidateVoucherLine(action, true))
        return false;
    // Only a line added or picked is changed or deleted, never one that
    // merely carries the number of the line last typed.
    if (m_currentLine == 0) {
        dgVoucher->setFocus();
        return false;
    }
    return true;
}

void frmJournalVoucher::ModifyVoucherLine()
{
    if (!lineReadyFor(LineAction::Modify))
        return;
    m_voucherDate = dateFromMaskText(mskDate->maskedText());
    // False means the stored line is gone. The pick is dropped and the grid reloaded, without a
    // message.
    if (!store().modifyLine(m_currentLine, typedLine(*this), typedHeader(*this))) {
        m_currentLine = 0;
        RefreshVoucherGrid();
        return;
    }
    ShowVoucherTotals(true, false);
    lineDone(QStringLiteral("Party has modified successfully"), OtherCash::Cleared);
}

void frmJournalVoucher::DeleteVoucherLine()
{
    if (!lineReadyFor(LineAction::Delete))
        return;
    // std::exchange clears the pick before the store is called, so the line is no longer picked
    // even when deleteLine throws.
    const bool deleted = store().deleteLine(std::exchange(m_currentLine, 0), vouchers::entryModeOf(m_voucherMode));
    if (!deleted) {
        RefreshVoucherGrid();
        return;
    }
    // With zeroWhenNone, deleting the last counted line sets both totals to 0 instead of leaving
    // the old figures.
    ShowVoucherTotals(false, true);
    lineDone(QStringLiteral("Party has deleted successfully"), OtherCash::Kept);
}

void frmJournalVoucher::lineDone(const QString& message, OtherCash otherCash)
{
    // Cash vouchers recompute the current cash after every line change. Other types clear the box
    // after an add or a modify but keep it after a delete.
    if (vouchers::isCashVoucher(cmbVoucherType->currentText()))
        ShowCurrentCash();
    else if (otherCash == OtherCash::Cleared)
        txtCCashInHand->clear();
    messages().information(message);
    txtAmount->clear();
    party.name->setFocus();
    RefreshVoucherGrid();
}

void frmJournalVoucher::PickVoucherLine()
{
    // A pick that cannot be made is given up silently.
    try {
        // A row index below 0 means no row is current, so nothing is picked.
        const int row = dgVoucher->currentRow();
        if (row < 0)
            return;
        // m_currentSrNo takes the picked number even when the line is not found, and the next
        // AddVoucherLine passes it to nextLineNumber.
        m_currentSrNo = dgVoucher->cellText(row, QStringLiteral("SR #")).toLongLong();
        const std::optional<vouchers::VoucherLine> line = store().line(m_currentSrNo);
        if (!line)
            return;
        m_currentLine = line->srNo;
        setComboText(cmbVoucherType, line->voucherType);
        txtVoucherNo->setText(QString::number(line->voucherNo));
        txtInvoiceNo->setText(line->invoiceNo);
        ShowDateInMask(line->vDate, mskDate);
        party.name->setCurrentText(line->partyName);
        description.english->setText(line->partyDesc);
        description.urdu->setText(line->partyDescUrdu);
        // Whichever side is larger fills the amount and the side box. A line with equal debit and
        // credit leaves both boxes as they were.
        if (line->debit > line->credit) {
            txtAmount->setText(line->debit.toString());
            cmbDBCR->setCurrentText(QStringLiteral("DR"));
        } else if (line->credit > line->debit) {
            txtAmount->setText(line->credit.toString());
            cmbDBCR->setCurrentText(QStringLiteral("CR"));
        }
    } catch (const std::exception&) {
    }
}

void frmJournalVoucher::RefreshVoucherGrid()
{
    QList<QStringList> rows;
    for (const vouchers::VoucherLine& l : store().lines()) {
        // Lines for which counted() is false are left out, so the grid shows the lines the totals
        // and the save count.
        if (!l.counted())
            continue;
        rows << QStringList{QString::number(l.srNo),
                            l.invoiceNo,
                            l.vDate.toString(QStringLiteral("dd/MM/yyyy")),
                            QString::number(l.voucherNo),
                            l.partyDesc,
                            l.partyDescUrdu,
                            l.partyName,
                            l.debit.toString(),
                            l.credit.toString()};
    }
    dgVoucher->setRows(rows);
    dgVoucher->show();
}

void frmJournalVoucher::ShowVoucherTotals(bool withoutCash, bool zeroWhenNone)
{
    // When no line is counted and zeroWhenNone is false, the boxes keep their last figures.
    const vouchers::Totals totals = vouchers::totalsOf(store().lines(), withoutCash);
    if (totals.any) {
        txtTotalDebit->setText(totals.debit.toString());
        txtTotalCredit->setText(totals.credit.toString());
    } else if (zeroWhenNone) {
        txtTotalDebit->setText(QStringLiteral("0"));
        txtTotalCredit->setText(QStringLiteral("0"));
    }
}

void frmJournalVoucher::ShowCurrentCash()
{
    // The previous balance is signed again from its stored size and side: a balance of -500 kept
    // as 500 and "CR" gives -500. Totals come from the total boxes, so this must run after
    // ShowVoucherTotals. When currentCash gives no value, the box is left as it was.
    const Decimal previous = m_cashBalanceSide == QLatin1String("CR") ? -m_cashBalance : m_cashBalance;
    const vouchers::Totals totals{Decimal::val(txtTotalDebit->text()), Decimal::val(txtTotalCredit->text()), true};
    if (const auto cash = vouchers::currentCash(cmbVoucherType->currentText(), previous, totals))
        txtCCashInHand->setText(cash->toString());
}

void frmJournalVoucher::ShowPreviousCash(const std::optional<QDate>& before)
{
    const Decimal balance = store().cashBalance(before);
    // The size and the side are kept apart for ShowCurrentCash. A zero balance counts as DR.
    m_cashBalance = balance.abs();
    m_cashBalanceSide = balance.isNegative() ? QStringLiteral("CR") : QStringLiteral("DR");
    txtPCashInHand->setText(vouchers::previousCashText(balance));
}

// --- header and account ------------------------------------------------------

void frmJournalVoucher::ChangeVoucherType()
{
    const QString type = cmbVoucherType->currentText();
    if (type.isEmpty())
        return;  // the list being emptied
    // Only a new voucher gets the next number when its type changes; a modification keeps the
    // number it was loaded with.
    if (m_voucherMode == vouchers::kModeNew)
        SetNextVoucherNo(txtVoucherNo, type);
    if (vouchers::isCashVoucher(type))
        cmbDBCR->setCurrentText(vouchers::forcedSide(type, cmbDBCR->currentText()));
}

void frmJournalVoucher::LeaveVoucherDate()
{
    // The number is refreshed only when the date is valid and outside the closed period.
    if (!ValidateDate(mskDate) || !CheckClosingDate(mskDate))
        return;
    if (m_voucherMode == vouchers::kModeNew)
        SetNextVoucherNo(txtVoucherNo, cmbVoucherType->currentText());
}

void frmJournalVoucher::ShowAccountForName(bool withBalance)
{
    // An unknown name puts kEmptyCode in the code box and leaves the balance box unchanged.
    const QString code = partyCodeForUrduName(party.name->currentText());
    if (code.isEmpty()) {
        party.code->setMaskedText(kEmptyCode);
        return;
    }
    party.code->setMaskedText(code);
    if (withBalance) {
        // An account with no balance to show leaves the balance box empty.
        const std::optional<Decimal> balance = ledger::accountBalanceIfAny(connection(), code);
        txtBalance->setText(balance ? ledger::formatBalance(*balance) : QString());
    }
}

void frmJournalVoucher::OpenAccountSearch()
{
    SearchPartiesByUrduName(party.name, dgSearch);
    // The mode tells PickAccountFromSearch that rows in dgSearch are parties; an activation in any
    // other mode does nothing.
    m_searchMode = QStringLiteral("PARTY");
}

void frmJournalVoucher::PickAccountFromSearch()
{
    if (m_searchMode == QLatin1String("PARTY"))
        PickPartyFromGrid(party.name, party.code, dgSearch);
}

// --- save and delete -----------------------------------------------------------

void frmJournalVoucher::reportRefusal(vouchers::Refusal refusal, const QString& storeText)
{
    // storeText is shown only for UnknownAccount and CashTooLong, which carry the store's own
    // message. Every other case has a fixed text here.
    switch (refusal) {
    case vouchers::Refusal::None:
        return;
    case vouchers::Refusal::NoLines:
        messages().critical(QStringLiteral("No entry is till entered, so data can not be saved"));
        party.name->setFocus();
        return;
    case vouchers::Refusal::DateClosed:
        messages().critical(kDateClosed);
        // The date box gets the focus only while the entry panel is visible.
        if (panel.outer->isVisible())
            mskDate->setFocus();
        return;
    case vouchers::Refusal::KeyTaken:
        messages().critical(kKeyTaken);
        // Another user may have taken the number meanwhile: offer the next free one.
        if (m_voucherMode == vouchers::kModeNew)
            txtVoucherNo->setText(QString::number(ledger::nextVoucherNo(connection(), cmbVoucherType->currentText())));
        txtVoucherNo->setFocus();
        return;
    case vouchers::Refusal::Changed:
        // The voucher changed under another user, so no box gets the focus. The lines stay loaded
        // as they are.
        messages().critical(ledger::kVoucherChangedText);
        return;
    case vouchers::Refusal::Unbalanced:
        messages().critical(QStringLiteral("Debit and Credit amount are not same, please check your entry"));
        return;
    case vouchers::Refusal::UnknownAccount:
    case vouchers::Refusal::CashTooLong:
        messages().critical(storeText);
        return;
    }
}

void frmJournalVoucher::SaveVoucher()
{
    // Nothing is saved until PrepareVoucherEntry, a draft, or a search has set the mode.
    if (m_voucherMode != vouchers::kModeNew && m_voucherMode != vouchers::kModeModify)
        return;
    m_voucherDate = dateFromMaskText(mskDate->maskedText());
    if (!m_voucherDate.isValid()) {
        ValidateDate(mskDate);
        return;
    }
    if (txtVoucherNo->text().isEmpty()) {
        messages().critical(kVoucherNoMissing);
        txtVoucherNo->setFocus();
        return;
    }
    // The same instance is kept so that, after a refusal, its unknownAccount() or
    // cashLineRefusal() can still be read.
    vouchers::VoucherStore lines = store();
    const ledger::VoucherKey header = typedHeader(*this);
    vouchers::Refusal refusal;
    if (m_voucherMode == vouchers::kModeNew) {
        // m_currentSrNo is passed by reference, and saveNew moves it past the cash line of a cash
        // voucher.
        refusal = lines.saveNew(header, TodayDate, m_currentSrNo);
    } else {
        // The posted key comes from the search panel's boxes, which a search or a recovered draft
        // filled. The lines' header may differ from it.
        m_oldVoucherDate = dateFromMaskText(mskDateModifyVoucher->maskedText());
        const ledger::VoucherKey posted{cmbModifyVoucherType->currentText(),
                                        txtShowVoucherNo->text().toLongLong(), m_oldVoucherDate};
        refusal = lines.saveModified(header, posted, TodayDate);
    }
    if (refusal != vouchers::Refusal::None) {
        // The cash text goes with CashTooLong, and the account message otherwise; reportRefusal
        // reads it only for UnknownAccount.
        reportRefusal(refusal, refusal == vouchers::Refusal::CashTooLong ? lines.cashLineRefusal()
                                                                          : lines.unknownAccount().message);
        return;
    }
    m_currentLine = 0;

    if (m_voucherMode == vouchers::kModeNew) {
        messages().information(QStringLiteral("Voucher has saved successfully"));
        txtTotalCredit->clear();
        txtTotalDebit->clear();
        txtCCashInHand->clear();
        cmbVoucherType->setFocus();
        // The previous cash is read again over all dates, since the new voucher is now in the
        // ledger.
        ShowPreviousCash(std::nullopt);
        RefreshVoucherGrid();
        // The next number is read from the ledger after the save, so it is past the voucher just
        // posted.
        txtVoucherNo->setText(QString::number(ledger::nextVoucherNo(connection(), cmbVoucherType->currentText())));
    } else {
        messages().information(QStringLiteral("Voucher has modified successfully"));
        txtTotalCredit->clear();
        txtTotalDebit->clear();
        cmbVoucherType->setFocus();
        RefreshVoucherGrid();
        // After a modification the cash boxes are hidden and the search panel comes back for the
        // next voucher; the mode stays modify.
        lblPCashInHand->hide();
        lblCCashInHand->hide();
        txtPCashInHand->hide();
        txtCCashInHand->hide();
        searchPanel.outer->show();
        panel.outer->hide();
    }
}

void frmJournalVoucher::DeleteVoucher()
{
    if (!messages().question(QStringLiteral("Are you sure you want to delete this voucher")))
        return;
    // A new voucher has nothing posted, so its scratch lines are simply emptied and the form
    // closes.
    if (m_voucherMode == vouchers::kModeNew) {
        store().clear();
        Unload();
        return;
    }
    if (m_voucherMode != vouchers::kModeModify)
        return;
    // The posted key is read from the search panel. The entry date is passed too, so both dates
    // are checked against the closing date.
    m_oldVoucherDate = dateFromMaskText(mskDateModifyVoucher->maskedText());
    m_voucherDate = dateFromMaskText(mskDate->maskedText());
    const ledger::VoucherKey posted{cmbModifyVoucherType->currentText(), txtShowVoucherNo->text().toLongLong(),
                                    m_oldVoucherDate};
    // No account message is passed on, so reportRefusal gets its default text.
    const vouchers::Refusal refusal = store().deletePosted(posted, m_voucherDate);
    if (refusal != vouchers::Refusal::None) {
        reportRefusal(refusal);
        return;
    }
    messages().information(QStringLiteral("Voucher has deleted successfully"));
    Unload();
}

// --- search ------------------------------------------------------------------

bool frmJournalVoucher::ValidateVoucherSearch(bool report)
{
    // With report, ValidateDate shows its own message; without it, the date text is only tested.
    if (report)
        return ValidateDate(mskDateModifyVoucher);
    return checkDateText(mskDateModifyVoucher->maskedText()) == DateTextCheck::Valid;
}

void frmJournalVoucher::SearchVoucher()
{
    vouchers::VoucherStore lines = store();
    // The lines are emptied before any check, so a refused or empty search leaves no lines behind.
    lines.clear();
    m_currentLine = 0;
    if (!CheckVoucherSearch(txtShowVoucherNo, cmbModifyVoucherType))
        return;
    if (!ValidateVoucherSearch(true))
        return;
    m_voucherDate = dateFromMaskText(mskDateModifyVoucher->maskedText());
    const ledger::VoucherKey key{cmbModifyVoucherType->currentText(), txtShowVoucherNo->text().toLongLong(),
                                 m_voucherDate};
    // 0 also covers a type that is not a voucher type and a number of 0 or below, which loadPosted
    // does not load.
    if (lines.loadPosted(key) == 0) {
        messages().critical(QStringLiteral("No voucher # found, please enter correct voucher #"));
        txtShowVoucherNo->setFocus();
        return;
    }
    // The previous cash is the balance before the posted date, as for a recovered modification.
    ShowPreviousCash(m_voucherDate);
    mskDate->setMaskedText(mskDateModifyVoucher->maskedText());
    // The mode is already modify, so the type change triggered here does not replace the voucher
    // number, which is copied right after.
    SetVoucherType(key.voucherType);
    txtVoucherNo->setText(txtShowVoucherNo->text());
    RefreshVoucherGrid();
    // The totals leave out the cash line (withoutCash true), which loadPosted does not copy for
    // cash vouchers.
    ShowVoucherTotals(true, false);
    if (vouchers::isCashVoucher(key.voucherType))
        ShowCurrentCash();
    panel.outer->show();
    searchPanel.outer->hide();
}

}  // namespace corvans
