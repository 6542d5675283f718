#include "vouchers/PostDatedChequeForm.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/frmMDICorvans.h"
#include "shell/mdModule.h"
#include "vouchers/PostDatedChequeStore.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvans {

namespace {

const QString kAmountMissing = QStringLiteral("Amount is missing, please enter proper amount");
const QString kWrongAmount = QStringLiteral("Wrong amount, please enter correct amount");

// Sizes in twips.
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 450;
constexpr int kRowHeight = 330;  // rows stand 360 apart
constexpr int kTitleFrameHeight = 810;
constexpr int kButtonFrameHeight = 700;
constexpr int kNameWidth = 4500;
constexpr int kCodeWidth = 1300;
constexpr int kGridRows = 8;

int px(int twips)
{
    return forms::twipsToPixels(twips);
}

// Refills a name list and keeps what the box shows, without running the
// box's change handling: nothing was chosen.
void refill(QComboBox* box, const QStringList& names)
{
    const QSignalBlocker quiet(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// Remembers whether a button's focus check has just refused, so that the
// click that gave the focus does not refuse a second time. A press or key
// that did not bring the focus starts afresh. A press after which the button
// still lacks the focus was refused by the field being left (it took the
// focus back and has said why), so that click does nothing either.
class CheckedButton : public QObject {
public:
    CheckedButton(forms::XpButton* button, std::function<bool()> check, std::function<void()> act)
        : QObject(button), m_button(button), m_check(std::move(check)), m_act(std::move(act))
    {
        button->installEventFilter(this);
        if (m_check)
            forms::onGotFocus(button, [this] { m_refused = !m_check(); });
        connect(button, &QAbstractButton::clicked, this, [this] { click(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_focusByMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::MouseButtonPress:
            if ((m_button->focusPolicy() & Qt::ClickFocus) && !m_button->hasFocus())
                m_refused = true;
            else if (!m_focusByMouse)
                m_refused = false;
            m_focusByMouse = false;
            break;
        case QEvent::KeyPress:
            m_refused = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void click()
    {
        if (m_refused) {
            m_refused = false;
            return;
        }
        if (!m_check || m_check())
            m_act();
    }

    forms::XpButton* m_button;
    std::function<bool()> m_check;
    std::function<void()> m_act;
    bool m_refused = false;
    bool m_focusByMouse = false;
};

}  // namespace

std::array<double, 3> chequeButtonRowLefts(int w, int first, int second, int third)
{
    return {(w - first - second - third) / 2.0 + 8, (w + first - second - third) / 2.0,
            (w + first + third - second) / 2.0 - 8};
}

bool runGuarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return false;
    }
}

PostDatedChequeForm::PostDatedChequeForm(const QString& formName, const QString& title)
    : m_title(title)
{
    setObjectName(formName);
    setWindowTitle(title);

    imgMinimize = new forms::TitleImage(forms::TitleImage::Minimize, this);
    imgMinimize->setObjectName(QStringLiteral("imgMinimize"));
    imgCancel = new forms::TitleImage(forms::TitleImage::Close, this);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));

    frOuter = new QFrame(this);
    frOuter->setObjectName(QStringLiteral("frOuter"));
    frOuter->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(frOuter);

    frTitle = new QFrame(frOuter);
    frTitle->setObjectName(QStringLiteral("frTitle"));
    frTitle->setFixedHeight(px(kTitleFrameHeight));
    lblTitle = new QLabel(title, frTitle);  // placed by FormatTitleLabel
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lblTitle->setFont(titleFont);
    outer->addWidget(frTitle);

    auto* fields = new QWidget(frOuter);
    m_grid = new QGridLayout(fields);
    m_grid->setVerticalSpacing(px(360 - kRowHeight));
    outer->addWidget(fields);

    frButton = new QWidget(frOuter);
    frButton->setObjectName(QStringLiteral("frButton"));
    frButton->setFixedHeight(px(kButtonFrameHeight));
    outer->addWidget(frButton);

    auto textBox = [this](const char* name, int maxLength) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            box->setMaxLength(maxLength);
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

    txtVoucherType = textBox("txtVoucherType", 0);
    txtVoucherType->setText(vouchers::kChequeVoucherType);
    txtVoucherType->setReadOnly(true);
    txtVoucherType->setFixedWidth(px(kCodeWidth));
    txtVoucherNo = textBox("txtVoucherNo", 35);
    txtVoucherNo->setFixedWidth(px(kCodeWidth));
    cmbPartyName = nameBox("cmbPartyName");
    mskPartyCode = maskBox("mskPartyCode", QStringLiteral("##-##-###"));
    mskDate = maskBox("mskDate", QStringLiteral("##/##/####"));
    mskChequeDate = maskBox("mskChequeDate", QStringLiteral("##/##/####"));
    txtDesc = textBox("txtDesc", 50);
    txtDesc->setFixedWidth(px(kNameWidth));
    txtAmount = textBox("txtAmount", 11);
    txtAmount->setFixedWidth(px(kCodeWidth));
    cmbBankName = nameBox("cmbBankName");
    mskBankCode = maskBox("mskBankCode", QStringLiteral("##-##-###"));
    cmbCareOf = new QComboBox(this);  // a drop-down list: no free text
    cmbCareOf->setObjectName(QStringLiteral("cmbCareOf"));
    cmbCareOf->setFixedWidth(px(kNameWidth));

    addField(QStringLiteral("VOUCHER TYPE:"), txtVoucherType);
    addField(QStringLiteral("VOUCHER #:"), txtVoucherNo);
    addField(QStringLiteral("PARTY NAME:"), cmbPartyName);
    addField(QStringLiteral("PARTY CODE:"), mskPartyCode);
    addField(QStringLiteral("RECEIVING DATE:"), mskDate);
    addField(QStringLiteral("CHEQUE DATE:"), mskChequeDate);
    addField(QStringLiteral("DESCRIPTION:"), txtDesc);
    addField(QStringLiteral("AMOUNT:"), txtAmount);
    addField(QStringLiteral("BANK NAME:"), cmbBankName);
    addField(QStringLiteral("BANK CODE:"), mskBankCode);
    addField(QStringLiteral("CARE OF:"), cmbCareOf);

    cmdAddParty = makeButton(QStringLiteral("cmdAddParty"), QStringLiteral("ADD A/C"));
    connect(cmdAddParty, &QAbstractButton::clicked, this, [] {
        // The menu's own command, so a user denied it is denied it here too.
        if (frmMDICorvans* window = MainWindow())
            window->runCommand(QStringLiteral("mnuCreateAccount"));
    });

    // The search grids lie over the lower fields, hidden until a search.
    dgSearch = new forms::SearchGrid(this);
    dgSearch->setObjectName(QStringLiteral("dgSearch"));
    dgBankSearch = new forms::SearchGrid(this);
    dgBankSearch->setObjectName(QStringLiteral("dgBankSearch"));

    // Field behaviour: focus colours on every field, then the keys.
    for (QWidget* w : std::initializer_list<QWidget*>{txtVoucherType, txtVoucherNo, cmbPartyName,
                                                      mskPartyCode, mskDate, mskChequeDate, txtDesc,
                                                      txtAmount, cmbBankName, mskBankCode, cmbCareOf})
        forms::attachHighlight(w);
    forms::attachKeyFilter(txtVoucherNo, forms::AllowDigitsOnly);
    forms::attachKeyFilter(txtDesc, forms::UpperCaseNoQuotes);
    forms::attachKeyFilter(txtAmount, forms::AllowDecimalNumber);
    for (QWidget* w : std::initializer_list<QWidget*>{mskDate, mskChequeDate, cmbCareOf})
        forms::attachEnterToTab(w);
    wireAccountPair(cmbPartyName, mskPartyCode, dgSearch);
    wireAccountPair(cmbBankName, mskBankCode, dgBankSearch);
}

void PostDatedChequeForm::wireAccountPair(QComboBox* nameBox, forms::MaskEdit* codeBox,
                                          forms::SearchGrid* grid)
{
    forms::attachEnterToTab(nameBox);
    forms::attachKeyFilter(nameBox, [this, nameBox, grid](int key, const QString&) {
        if (key != forms::keys::Esc)
            return key;
        placeSearchGrid(grid);
        runGuarded([&] { SearchPartiesByUrduName(nameBox, grid); });
        return 0;
    });
    forms::attachEnterToTab(codeBox);

    connect(nameBox, &QComboBox::currentTextChanged, this,
            [this, nameBox, codeBox] { runGuarded([&] { ShowPartyCodeForName(nameBox, codeBox); }); });
    forms::onLostFocus(nameBox, [this, nameBox, codeBox] {
        runGuarded([&] { ShowPartyCodeForName(nameBox, codeBox); });
    });
    connect(codeBox, &QLineEdit::textChanged, this, [this, nameBox, codeBox] {
        runGuarded([&] { ShowPartyNameForCode(codeBox, nameBox, false); });
    });
    forms::onLostFocus(codeBox, [this, nameBox, codeBox] {
        runGuarded([&] { ShowPartyNameForCode(codeBox, nameBox, true); });
    });

    grid->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    connect(grid, &forms::SearchGrid::rowActivated, this, [nameBox, codeBox, grid] {
        runGuarded([&] { PickPartyFromGrid(nameBox, codeBox, grid); });
        codeBox->setFocus();
    });
}

forms::XpButton* PostDatedChequeForm::makeButton(const QString& name, const QString& caption)
{
    auto* button = new forms::XpButton(caption, frButton);
    button->setObjectName(name);
    button->setFixedSize(px(kButtonWidth), px(kButtonHeight));
    forms::SetButtonColors(button);
    return button;
}

void PostDatedChequeForm::addField(const QString& label, QWidget* field)
{
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("lbl") + field->objectName().mid(3));
    field->setFixedHeight(px(kRowHeight));
    m_grid->addWidget(caption, m_rows, 0);
    m_grid->addWidget(field, m_rows, 1, Qt::AlignLeft);
    ++m_rows;
}

void PostDatedChequeForm::finishLayout(const QList<QWidget*>& rest,
                                       const std::array<forms::XpButton*, 3>& buttonRow)
{
    m_buttonRow = buttonRow;
    QList<QWidget*> order{txtVoucherType, txtVoucherNo, cmbPartyName, mskPartyCode, mskDate,
                          mskChequeDate,  txtDesc,      txtAmount,    cmbBankName,  mskBankCode,
                          cmbCareOf};
    order << rest;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    frOuter->adjustSize();
    frOuter->setFixedSize(frOuter->size());
    frOuter->move(px(150), px(600));
    resize(frOuter->width() + px(300), frOuter->height() + px(750));
}

void PostDatedChequeForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_laidOut) {
        m_laidOut = true;
        layOutOnFirstShow();
    }
    watchActivation();
}

void PostDatedChequeForm::layOutOnFirstShow()
{
    forms::FitFormToMainWindowWithClose(this, imgCancel);
    forms::CenterOuterFrame(this, frOuter);
    forms::FormatTitleLabel(lblTitle, frTitle);
    imgCancel->resize(imgCancel->sizeHint());
    imgMinimize->resize(imgMinimize->sizeHint());
    if (!forms::subWindowOf(this))
        imgCancel->move(width() - imgCancel->width() - px(150), px(150));
    imgMinimize->move(imgCancel->x() - imgMinimize->width() - px(60), imgCancel->y());

    const int w = forms::pixelsToTwips(frButton->width());
    const auto lefts = chequeButtonRowLefts(w, forms::pixelsToTwips(m_buttonRow[0]->width()),
                                            forms::pixelsToTwips(m_buttonRow[1]->width()),
                                            forms::pixelsToTwips(m_buttonRow[2]->width()));
    const int top = (frButton->height() - m_buttonRow[0]->height()) / 2;
    for (int i = 0; i < 3; ++i)
        m_buttonRow[size_t(i)]->move(forms::twipsToPixels(lefts[size_t(i)]), top);

    forms::attachChildWindow(this, imgMinimize, imgCancel, m_title);
}

// Activate runs each time the form becomes the active child window, its
// first display included; coming back from a window outside the main
// window's area (a message box, a report viewer) is not an activation.
void PostDatedChequeForm::watchActivation()
{
    QMdiSubWindow* sub = forms::subWindowOf(this);
    if (!sub || !sub->mdiArea()) {
        if (!m_activeChild) {
            m_activeChild = true;
            activated();
        }
        return;
    }
    if (!m_watching) {
        m_watching = true;
        m_activeChild = false;
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
            if (w == sub) {
                if (!m_activeChild) {
                    m_activeChild = true;
                    activated();
                }
            } else if (w) {
                m_activeChild = false;
            }
        });
    }
    if (sub->mdiArea()->activeSubWindow() == sub && !m_activeChild) {
        m_activeChild = true;
        activated();
    }
}

void PostDatedChequeForm::activated()
{
    runGuarded([this] { FillChequeLists(); });
}

void PostDatedChequeForm::placeSearchGrid(forms::SearchGrid* grid)
{
    const QPoint at = txtDesc->mapTo(this, QPoint(0, 0));
    const int width = px(2000 + 4000 + 5050) + px(600);
    grid->setGeometry(frOuter->x() + px(150), at.y(), width, px(kGridRows * 360 + 400));
}

void PostDatedChequeForm::unload()
{
    if (QMdiSubWindow* sub = forms::subWindowOf(this))
        sub->close();
    else
        close();
}

// --- shared operations ---------------------------------------------------

void PostDatedChequeForm::FillChequeLists()
{
    vouchers::PostDatedChequeStore store(connection());
    const QStringList accounts = store.accountNames();
    refill(cmbPartyName, accounts);
    refill(cmbBankName, accounts);

    const QString careOf = cmbCareOf->currentText();
    const QStringList names = store.careOfNames();
    cmbCareOf->clear();
    cmbCareOf->addItems(names);
    // The person chosen for this cheque stays chosen while still listed;
    // only a new or vanished choice falls back to the first name.
    const int kept = careOf.isEmpty() ? -1 : cmbCareOf->findText(careOf);
    cmbCareOf->setCurrentIndex(kept >= 0 ? kept : (names.isEmpty() ? -1 : 0));
}

void PostDatedChequeForm::showName(QComboBox* nameBox, const QString& name)
{
    // Setting the same text again would only disturb the typing.
    if (nameBox->currentText() != name)
        nameBox->setCurrentText(name);
}

void PostDatedChequeForm::showCode(forms::MaskEdit* codeBox, const QString& code)
{
    const QString shown = code.isEmpty() ? kEmptyCode : code;
    if (codeBox->maskedText() != shown)
        codeBox->setMaskedText(shown);
}

void PostDatedChequeForm::ShowPartyCodeForName(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    vouchers::PostDatedChequeStore store(connection());
    showCode(codeBox, store.partyCodeForName(nameBox->currentText()));
}

void PostDatedChequeForm::ShowPartyNameForCode(forms::MaskEdit* codeBox, QComboBox* nameBox,
                                               bool emptyWhenMissing)
{
    vouchers::PostDatedChequeStore store(connection());
    const std::optional<QString> name = store.partyNameForCode(codeBox->maskedText());
    if (name)
        showName(nameBox, *name);
    else if (emptyWhenMissing)
        showName(nameBox, QString());
}

bool PostDatedChequeForm::ValidateChequeEntry()
{
    bool passed = false;
    runGuarded([&] {
        CheckPartyName(cmbPartyName);
        if (!PartyNameFound)
            return;
        ValidateDate(mskDate);
        if (!DateIsValid)
            return;
        CheckClosingDate(mskDate);
        if (!DateIsOpen)
            return;
        ValidateDate(mskChequeDate);
        if (!DateIsValid)
            return;
        CheckClosingDate(mskChequeDate);
        if (!DateIsOpen)
            return;
        CheckPartyName(cmbBankName);
        if (!PartyNameFound)
            return;
        // The amount is stored as a number: refuse what is none.
        if (!vouchers::chequeAmountFromText(txtAmount->text())) {
            messages().critical(txtAmount->text().isEmpty() ? kAmountMissing : kWrongAmount);
            txtAmount->setFocus();
            return;
        }
        passed = true;
    });
    return passed;
}

void PostDatedChequeForm::wireCheckedButton(forms::XpButton* button, std::function<bool()> check,
                                            std::function<void()> act)
{
    new CheckedButton(button, std::move(check), std::move(act));
}

vouchers::PostDatedCheque PostDatedChequeForm::chequeFromFields() const
{
    vouchers::PostDatedCheque c;
    c.voucherType = txtVoucherType->text();
    c.partyName = cmbPartyName->currentText();
    c.partyCode = mskPartyCode->maskedText();
    c.vDate = dateFromMaskText(mskDate->maskedText());
    c.chequeDate = dateFromMaskText(mskChequeDate->maskedText());
    c.description = txtDesc->text();
    c.amount = vouchers::chequeAmountFromText(txtAmount->text()).value_or(Decimal());
    c.bankName = cmbBankName->currentText();
    c.bankCode = mskBankCode->maskedText();
    c.careOf = cmbCareOf->currentText();
    return c;
}

void PostDatedChequeForm::clearDatesAndAmounts()
{
    mskDate->setMaskedText(mskDate->emptyText());
    mskChequeDate->setMaskedText(mskChequeDate->emptyText());
    txtDesc->setText(QString());
    txtAmount->setText(QStringLiteral("0"));
}

void PostDatedChequeForm::showCareOf(const QString& name)
{
    if (name.isEmpty()) {
        cmbCareOf->setCurrentIndex(-1);
        return;
    }
    // A name no longer among the care-of persons is shown all the same, so
    // that saving the cheque again keeps it.
    int index = cmbCareOf->findText(name);
    if (index < 0) {
        cmbCareOf->addItem(name);
        index = cmbCareOf->count() - 1;
    }
    cmbCareOf->setCurrentIndex(index);
}

}  // namespace corvans
