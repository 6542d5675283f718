#include "sale/SaleDocumentForm.h"

#include "platform/db/Database.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"
#include "shell/UrduKeyboard.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvans {

namespace {

// Sizes in twips.
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 450;
constexpr int kRowHeight = 330;
constexpr int kTitleFrameHeight = 810;
constexpr int kButtonFrameHeight = 700;
constexpr int kBoxWidth = 1800;
constexpr int kNameWidth = 3600;

int px(int twips)
{
    return forms::twipsToPixels(twips);
}

// A button checked when it gets the focus and again when clicked: a click
// that follows a refusal on its own focus does nothing more (the user has
// seen why), and a click after which the button lacks the focus (a field
// being left took it back) does nothing either.
class ActionButton : public QObject {
public:
    ActionButton(forms::XpButton* button, SaleDocumentForm::Check check, std::function<void()> act,
                 std::function<void(const ledger::Refusal&)> refuse)
        : QObject(button), m_button(button), m_check(std::move(check)), m_act(std::move(act)),
          m_refuse(std::move(refuse))
    {
        button->installEventFilter(this);
        forms::onGotFocus(button, [this] {
            if (!m_check)
                return;
            if (auto refusal = m_check()) {
                m_refused = true;
                m_refuse(*refusal);
            }
        });
        connect(button, &QAbstractButton::clicked, this, [this] { click(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (!m_button->hasFocus())
                m_refused = true;  // the focus check refused, or a field kept the focus
            else if (!m_focusedNow)
                m_refused = false;
            m_focusedNow = false;
        } else if (event->type() == QEvent::FocusIn) {
            m_focusedNow = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        } else if (event->type() == QEvent::KeyPress) {
            m_refused = false;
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
        if (m_check) {
            if (auto refusal = m_check()) {
                m_refuse(*refusal);
                return;
            }
        }
        m_act();
    }

    forms::XpButton* m_button;
    SaleDocumentForm::Check m_check;
    std::function<void()> m_act;
    std::function<void(const ledger::Refusal&)> m_refuse;
    bool m_refused = false;
    bool m_focusedNow = false;
};

void refill(QComboBox* box, const QStringList& names)
{
    const QSignalBlocker quiet(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

}  // namespace

SaleDocumentForm::SaleDocumentForm(const QString& formName, const QString& title, bool withPrint)
    : m_title(title), m_withPrint(withPrint)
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
    lblTitle = new QLabel(title, frTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lblTitle->setFont(titleFont);
    outer->addWidget(frTitle);

    auto* fields = new QWidget(frOuter);
    m_grid = new QGridLayout(fields);
    m_grid->setVerticalSpacing(px(30));
    outer->addWidget(fields);

    dgSearch = new forms::SearchGrid(this);
    dgSearch->setObjectName(QStringLiteral("dgSearch"));
    dgSearch->hide();
}

void SaleDocumentForm::setMode(sale::FormMode mode, std::optional<bool> numberLocked)
{
    m_mode = mode;
    cmdOkay->setVisible(mode == sale::FormMode::Enter);
    cmdModify->setVisible(mode == sale::FormMode::Modify);
    cmdDelete->setVisible(mode == sale::FormMode::Delete);
    if (numberLocked && txtInvoiceNo)
        txtInvoiceNo->setReadOnly(*numberLocked);
}

void SaleDocumentForm::addField(const char* label, QWidget* field)
{
    auto* caption = new QLabel(QString::fromLatin1(label), this);
    caption->setObjectName(QStringLiteral("lbl") + field->objectName().mid(field->objectName().startsWith("ut") ? 2 : 3));
    field->setFixedHeight(px(kRowHeight));
    m_grid->addWidget(caption, m_row, m_column * 2);
    m_grid->addWidget(field, m_row, m_column * 2 + 1, Qt::AlignLeft);
    ++m_row;
    forms::attachHighlight(field);
    m_tabOrder << field;
}

void SaleDocumentForm::newColumn()
{
    ++m_column;
    m_row = 0;
}

QLineEdit* SaleDocumentForm::textBox(const char* name, const char* label, int maxLength, forms::KeyFilter filter)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(px(kBoxWidth));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    addField(label, box);
    if (filter)
        forms::attachKeyFilter(box, std::move(filter));
    return box;
}

QLineEdit* SaleDocumentForm::readOnlyBox(const char* name, const char* label)
{
    QLineEdit* box = textBox(name, label, 0);
    box->setReadOnly(true);
    return box;
}

QLineEdit* SaleDocumentForm::numberBox(const char* label)
{
    txtInvoiceNo = textBox("txtInvoiceNo", label, 5, forms::AllowDigitsOnly);
    return txtInvoiceNo;
}

forms::MaskEdit* SaleDocumentForm::maskBox(const char* name, const char* label, const QString& mask)
{
    auto* box = new forms::MaskEdit(mask, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(px(kBoxWidth));
    addField(label, box);
    forms::attachEnterToTab(box);
    if (mask.contains(u'/')) {
        // A date: digits only; left, it is validated and refused inside the
        // closed period.
        forms::attachKeyFilter(box, forms::AllowDigitsOnlyInt);
        forms::onLostFocus(box, [this, box] {
            guarded([box] {
                ValidateDate(box);
                if (DateIsValid)
                    CheckClosingDate(box);
            });
        });
    }
    return box;
}

QComboBox* SaleDocumentForm::urduCombo(const char* name, const char* label)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(px(kNameWidth));
    box->setLayoutDirection(Qt::RightToLeft);
    addField(label, box);
    forms::attachEnterToTab(box);
    forms::attachKeyFilter(box, [](int key, const QString& text) {
        // Esc is the search's key; the Urdu keyboard drops it.
        return key == forms::keys::Esc ? key : UrduKeyPress(key, text);
    });
    return box;
}

QLineEdit* SaleDocumentForm::urduBox(const char* name, const char* label, int maxLength)
{
    QLineEdit* box = textBox(name, label, maxLength);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setFixedWidth(px(kNameWidth));
    forms::attachEnterToTab(box);
    forms::attachKeyFilter(box, [](int key, const QString& text) { return UrduKeyPress(key, text); });
    return box;
}

void SaleDocumentForm::accountPair(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    m_accountLists << nameBox;
    forms::attachKeyFilter(nameBox, [this, nameBox](int key, const QString&) {
        if (key != forms::keys::Esc)
            return key;
        dgSearch->setGeometry(frOuter->x() + px(150), frOuter->y() + px(1500), px(11650), px(3200));
        guarded([&] { SearchPartiesByUrduName(nameBox, dgSearch); });
        dgSearch->setProperty("pair", QVariant::fromValue(static_cast<QObject*>(nameBox)));
        return 0;
    });
    connect(nameBox, &QComboBox::currentTextChanged, this,
            [this, nameBox, codeBox] { guarded([&] { ShowPartyCodeForUrduName(nameBox, codeBox); }); });
    forms::onLostFocus(nameBox, [this, nameBox, codeBox] {
        guarded([&] { ShowPartyCodeForUrduName(nameBox, codeBox); });
    });
    forms::onLostFocus(codeBox, [this, nameBox, codeBox] {
        guarded([&] { ShowUrduNameForPartyCode(codeBox, nameBox); });
    });
    dgSearch->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    connect(dgSearch, &forms::SearchGrid::rowActivated, this, [this, nameBox, codeBox] {
        // The grid fills the pair whose name opened it.
        if (dgSearch->property("pair").value<QObject*>() != nameBox)
            return;
        guarded([&] { PickPartyFromGrid(nameBox, codeBox, dgSearch); });
    });
}

void SaleDocumentForm::itemPair(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    m_itemLists << nameBox;
    connect(nameBox, &QComboBox::currentTextChanged, this,
            [this, nameBox, codeBox] { guarded([&] { ShowItemCodeForUrduName(nameBox, codeBox); }); });
    forms::onLostFocus(codeBox, [this, nameBox, codeBox] {
        guarded([&] { ShowUrduNameForItemCode(codeBox, nameBox); });
    });
}

void SaleDocumentForm::fillNameLists()
{
    guarded([this] {
        const QStringList accounts = urduPartyNames();
        for (QComboBox* box : m_accountLists)
            refill(box, accounts);
        const QStringList items = urduItemNames();
        for (QComboBox* box : m_itemLists)
            refill(box, items);
    });
}

void SaleDocumentForm::finishLayout()
{
    // The buttons come after the fields, in the focus chain too.
    frButton = new QWidget(frOuter);
    frButton->setObjectName(QStringLiteral("frButton"));
    frButton->setFixedHeight(px(kButtonFrameHeight));
    auto* row = new QHBoxLayout(frButton);
    row->addStretch();
    const auto button = [this, row](const char* name, const char* caption) {
        auto* b = new forms::XpButton(QString::fromLatin1(caption), frButton);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(px(kButtonWidth), px(kButtonHeight));
        forms::SetButtonColors(b);
        row->addWidget(b);
        return b;
    };
    cmdOkay = button("cmdOkay", "SAVE");
    cmdModify = button("cmdModify", "MODIFY");
    cmdDelete = button("cmdDelete", "DELETE");
    cmdCancel = button("cmdCancel", "CANCEL");
    if (m_withPrint)
        cmdPrint = button("cmdPrint", "PRINT");
    row->addStretch();
    static_cast<QVBoxLayout*>(frOuter->layout())->addWidget(frButton);
    connect(cmdCancel, &QAbstractButton::clicked, this, [this] { unload(); });

    setMode(sale::FormMode::Enter);

    QList<QWidget*> order = m_tabOrder;
    order << cmdOkay << cmdModify << cmdDelete << cmdCancel;
    if (cmdPrint)
        order << cmdPrint;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    frOuter->adjustSize();
    frOuter->setFixedSize(frOuter->size());
    frOuter->move(px(150), px(600));
    resize(frOuter->width() + px(300), frOuter->height() + px(750));
}

void SaleDocumentForm::wireAction(forms::XpButton* button, Check check, std::function<void()> act)
{
    new ActionButton(button, std::move(check), std::move(act), [this](const ledger::Refusal& r) { refuse(r); });
}

void SaleDocumentForm::refuse(const ledger::Refusal& refusal)
{
    messages().critical(refusal.message);
    if (auto* field = findChild<QWidget*>(refusal.field))
        field->setFocus();
}

bool SaleDocumentForm::guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return false;
    }
}

Decimal SaleDocumentForm::amountOf(const QLineEdit* box)
{
    return Decimal::parse(box->text().trimmed()).value_or(Decimal());
}

void SaleDocumentForm::showAmount(QLineEdit* box, const Decimal& value)
{
    box->setText(value.toString());
}

QDate SaleDocumentForm::dateOf(const forms::MaskEdit* box)
{
    return dateFromMaskText(box->maskedText());
}

void SaleDocumentForm::showDate(forms::MaskEdit* box, const QDate& date)
{
    if (date.isValid())
        ShowDateInMask(date, box);
}

void SaleDocumentForm::showCode(forms::MaskEdit* box, const QString& code)
{
    box->setMaskedText(code.isEmpty() ? kEmptyCode : code);
}

QString SaleDocumentForm::codeOf(const forms::MaskEdit* box)
{
    return box->maskedText();
}

void SaleDocumentForm::unload()
{
    if (QMdiSubWindow* sub = forms::subWindowOf(this))
        sub->close();
    else
        close();
}

void SaleDocumentForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_laidOut) {
        m_laidOut = true;
        layOutOnFirstShow();
    }
}

void SaleDocumentForm::layOutOnFirstShow()
{
    forms::FitFormToMainWindowWithClose(this, imgCancel);
    forms::CenterOuterFrame(this, frOuter);
    forms::FormatTitleLabel(lblTitle, frTitle);
    imgCancel->resize(imgCancel->sizeHint());
    imgMinimize->resize(imgMinimize->sizeHint());
    if (!forms::subWindowOf(this))
        imgCancel->move(width() - imgCancel->width() - px(150), px(150));
    imgMinimize->move(imgCancel->x() - imgMinimize->width() - px(60), imgCancel->y());
    forms::attachChildWindow(this, imgMinimize, imgCancel, m_title);
    forms::onActivate(this, [this] {
        fillNameLists();
        // The form opens with the focus in its first field.
        if (!m_opened && !m_tabOrder.isEmpty()) {
            m_opened = true;
            m_tabOrder.first()->setFocus();
        }
    });
}

}  // namespace corvans
