/*
 * Gives the sale document forms their common parts on top of forms::DocumentForm. These are boxes
 * of set widths that declare themselves as fields in order, account and item name/code pairs, and
 * the mapping between the session's mode and the form's. It also supplies helpers that read and
 * show amounts, dates and codes. Fields declared after newColumn are collected and moved into a
 * second column by finishSaleLayout, which also adds the buttons and puts the form in enter mode.
 * Steps run through guarded and performed, which return false when a step fails or is refused.
 */
#include "sale/SaleDocumentForm.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FigureBox.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/AccountPicker.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"
#include "shell/UrduKeyboard.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <utility>

namespace corvans {

namespace {

// Widths are in twips and turned into pixels by px where they are used.
constexpr int kBoxWidth = 1800;
constexpr int kNameWidth = 3600;

int px(int twips)
{
    return forms::twipsToPixels(twips);
}

// The session's mode and the document form's, side by side.
constexpr std::pair<sale::FormMode, forms::DocumentMode> kModes[] = {
    {sale::FormMode::Enter, forms::DocumentMode::Enter},
    {sale::FormMode::Modify, forms::DocumentMode::Modify},
    {sale::FormMode::Delete, forms::DocumentMode::Delete},
};

}  // namespace

SaleDocumentForm::SaleDocumentForm(const QString& formName, const QString& title)
    : forms::DocumentForm(formName, title)
{
}

void SaleDocumentForm::setMode(sale::FormMode mode)
{
    // A mode with no entry in kModes leaves the form's mode as it was.
    for (const auto& [session, form] : kModes)
        if (session == mode)
            forms::DocumentForm::setMode(form);
}

sale::FormMode SaleDocumentForm::saleMode() const
{
    for (const auto& [session, form] : kModes)
        if (form == mode())
            return session;
    // A form mode with no entry in kModes is reported as Enter.
    return sale::FormMode::Enter;
}

void SaleDocumentForm::declare(const char* label, QWidget* field, forms::DocumentForm::EnterKey enter)
{
    addField(QString::fromLatin1(label), field, enter);
    // The first field declared is the one that gets the focus when the form first opens.
    if (!m_firstField)
        m_firstField = field;
    // Every field declared after newColumn goes to the second column; nothing switches back to the
    // first.
    if (m_inSecondColumn)
        m_secondColumn << field;
}

void SaleDocumentForm::declareField(const char* label, QWidget* field)
{
    declare(label, field, EnterKey::MovesOn);
}

void SaleDocumentForm::newColumn()
{
    m_inSecondColumn = true;
}

QLineEdit* SaleDocumentForm::textBox(const char* name, const char* label, int maxLength, forms::KeyFilter filter)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(px(kBoxWidth));
    // A maxLength of 0 or less leaves the typed length unlimited.
    if (maxLength > 0)
        forms::limitTypedLength(box, maxLength);
    // The filters of the plain boxes give Enter no meaning.
    declare(label, box, EnterKey::Stays);
    if (filter)
        forms::attachKeyFilter(box, std::move(filter));
    return box;
}

QLineEdit* SaleDocumentForm::readOnlyBox(const char* name, const char* label)
{
    // Built as a text box with no length limit, then made read-only and sized for amounts.
    QLineEdit* box = textBox(name, label, 0);
    box->setReadOnly(true);
    forms::fitAmountWidth(box);
    return box;
}

QLineEdit* SaleDocumentForm::amountBox(const char* name, const char* label, int typedLength,
                                       forms::KeyFilter filter)
{
    QLineEdit* box = textBox(name, label, typedLength, std::move(filter));
    forms::fitAmountWidth(box);
    return box;
}

void SaleDocumentForm::onAmountLeft(QLineEdit* box, std::function<void(bool changed)> left, bool zeroIsOne)
{
    // On leaving the box, a zero amount becomes "1" when zeroIsOne is set; otherwise a blank box
    // becomes "0". `left` is then told whether the text changed since the box got the focus.
    forms::onLostFocus(box, [box, left = std::move(left), zeroIsOne] {
        if (zeroIsOne && amountOf(box).isZero())
            box->setText(QStringLiteral("1"));
        else if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
        left(forms::changedSinceFocus(box));
    });
}

QLineEdit* SaleDocumentForm::numberBox(const char* label, forms::NumberLock lock)
{
    // The number box takes at most five digits and is registered as the form's number box with the
    // given lock.
    txtInvoiceNo = textBox("txtInvoiceNo", label, 5, forms::AllowDigitsOnly);
    setNumberBox(txtInvoiceNo, lock);
    return txtInvoiceNo;
}

forms::MaskEdit* SaleDocumentForm::maskBox(const char* name, const char* label, const QString& mask)
{
    auto* box = new forms::MaskEdit(mask, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(px(kBoxWidth));
    declare(label, box, EnterKey::MovesOn);
    return box;
}

forms::MaskEdit* SaleDocumentForm::dateBox()
{
    forms::MaskEdit* box = maskBox("mskDate", "DATE:", QStringLiteral("##/##/####"));
    forms::attachKeyFilter(box, forms::AllowDigitsOnlyInt);
    // The date is checked when the box loses the focus, and the closing date is checked only after
    // the date itself is valid.
    forms::onLostFocus(box, [this, box] {
        guarded([box] {
            if (ValidateDate(box))
                CheckClosingDate(box);
        });
    });
    return box;
}

forms::MaskEdit* SaleDocumentForm::codeBox(const char* name, const char* label)
{
    return maskBox(name, label, QStringLiteral("##-##-###"));
}

QComboBox* SaleDocumentForm::urduCombo(const char* name, const char* label)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(px(kNameWidth));
    forms::makeUrduBox(box);
    declare(label, box, EnterKey::MovesOn);
    forms::attachKeyFilter(box, UrduKeyPress);
    return box;
}

QLineEdit* SaleDocumentForm::urduBox(const char* name, const char* label, int maxLength, EnterKey enter)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(px(kNameWidth));
    box->setMaxLength(maxLength);
    forms::makeUrduBox(box);
    declare(label, box, enter);
    forms::attachKeyFilter(box, [](int key, const QString& text) { return UrduKeyPress(key, text); });
    return box;
}

void SaleDocumentForm::accountPair(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    auto* grid = new forms::SearchGrid(this);
    // The first picker's grid is named dgSearch. Later ones append the name box's name minus its
    // first two characters, e.g. utBrokerName gives dgSearchBrokerName.
    grid->setObjectName(m_pickers.isEmpty() ? QStringLiteral("dgSearch")
                                            : QStringLiteral("dgSearch") + nameBox->objectName().mid(2));
    grid->hide();
    m_pickers << new AccountPicker(nameBox, codeBox, grid, urduAccountLookup(), [this](forms::SearchGrid* g) {
        // The grid is placed relative to frOuter each time the picker positions it, so it follows
        // the frame.
        g->setGeometry(frOuter->x() + px(150), frOuter->y() + px(1500), px(11650), px(3200));
    });
}

void SaleDocumentForm::itemPair(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    m_itemLists << nameBox;
    // Choosing a name shows its item code, and leaving the code box shows its name, so the two
    // boxes follow each other both ways.
    connect(nameBox, &QComboBox::currentTextChanged, this,
            [this, nameBox, codeBox] { guarded([&] { ShowItemCodeForUrduName(nameBox, codeBox); }); });
    forms::onLostFocus(codeBox, [this, nameBox, codeBox] {
        guarded([&] { ShowUrduNameForItemCode(codeBox, nameBox); });
    });
}

void SaleDocumentForm::activated()
{
    // Every activation refills the account pickers and the item lists, so the lists follow the
    // accounts and items as they are then.
    guarded([this] {
        for (AccountPicker* picker : m_pickers)
            picker->refill();
        const QStringList items = urduItemNames();
        for (QComboBox* box : m_itemLists)
            RefillNames(box, items);
    });
    // The form opens with the focus in its first field.
    if (!m_opened && m_firstField) {
        // m_opened limits the first-field focus to the first activation; later activations keep
        // the focus where it is.
        m_opened = true;
        m_firstField->setFocus();
    }
}

void SaleDocumentForm::finishSaleLayout(bool withPrint)
{
    // The second column: each field and its caption move up beside the first.
    QGridLayout* grid = fieldGrid();
    int row = 0;
    for (QWidget* field : m_secondColumn) {
        // Each second-column field's row is read, the caption at column 0 of that row goes with
        // it, and both move to the next row from the top in columns 2 and 3. For example, the
        // third field of the second column lands in row 2.
        int at = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(field), &at, &column, &rowSpan, &columnSpan);
        QLayoutItem* caption = grid->itemAtPosition(at, 0);
        QWidget* label = caption ? caption->widget() : nullptr;
        grid->removeWidget(field);
        if (label) {
            grid->removeWidget(label);
            grid->addWidget(label, row, 2);
        }
        grid->addWidget(field, row, 3, Qt::AlignLeft);
        ++row;
    }

    cmdOkay = addButton(QStringLiteral("cmdOkay"), QStringLiteral("SAVE"));
    cmdModify = addButton(QStringLiteral("cmdModify"), QStringLiteral("MODIFY"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), QStringLiteral("DELETE"));
    cmdCancel = addCancelButton();
    // The button row is SAVE, MODIFY, DELETE and CANCEL, with PRINT last when asked for.
    QList<forms::XpButton*> row2{cmdOkay, cmdModify, cmdDelete, cmdCancel};
    if (withPrint) {
        cmdPrint = addButton(QStringLiteral("cmdPrint"), QStringLiteral("PRINT"));
        row2 << cmdPrint;
    }
    // The mode buttons are registered before setMode, so entering enter mode can act on them.
    setModeButtons(cmdOkay, cmdModify, cmdDelete);
    finishLayout(row2);
    setMode(sale::FormMode::Enter);
}

void SaleDocumentForm::wireAction(forms::XpButton* button, Check check, std::function<void()> act)
{
    QList<forms::Check> checks;
    // A null check adds no check to the action.
    if (check)
        checks << check;
    declareAction(button, checks, std::move(act));
}

bool SaleDocumentForm::guarded(const std::function<void()>& step)
{
    return forms::runGuarded(step);
}

bool SaleDocumentForm::performed(const std::function<std::optional<Refusal>()>& step)
{
    std::optional<Refusal> refusal;
    // A step that fails inside guarded returns false without refusing. A refusal is shown through
    // refuse and returns false. Only a step that finishes with no refusal returns true.
    if (!guarded([&] { refusal = step(); }))
        return false;
    if (refusal) {
        refuse(*refusal);
        return false;
    }
    return true;
}

void SaleDocumentForm::showNumberLeft(sale::NumberLeft outcome, const QString& message,
                                      const std::function<void()>& show)
{
    switch (outcome) {
    case sale::NumberLeft::Nothing:
        return;
    case sale::NumberLeft::Refused:
        // A refused number shows its message and sends the focus back to the number box.
        messages().critical(message);
        txtInvoiceNo->setFocus();
        return;
    case sale::NumberLeft::Prefilled:
    case sale::NumberLeft::Cleared:
    case sale::NumberLeft::Loaded:
        // Prefilled, Cleared and Loaded all redraw the boxes through the same `show`.
        show();
        return;
    }
}

Decimal SaleDocumentForm::amountOf(const QLineEdit* box)
{
    return forms::figureOf(box);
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
    // An invalid date leaves the box unchanged.
    if (date.isValid())
        ShowDateInMask(date, box);
}

void SaleDocumentForm::showCode(forms::MaskEdit* box, const QString& code)
{
    // An empty code is shown as kEmptyCode, so the mask appears with no digits.
    box->setMaskedText(code.isEmpty() ? kEmptyCode : code);
}

QString SaleDocumentForm::codeOf(const forms::MaskEdit* box)
{
    return box->maskedText();
}

void SaleDocumentForm::readNameCode(const forms::MaskEdit* codeBox, const QComboBox* nameBox, QString& code,
                                    QString& name)
{
    code = codeOf(codeBox);
    // The name is taken from the combo's text as typed, not looked up from the code.
    name = nameBox->currentText();
}

void SaleDocumentForm::showNameCode(forms::MaskEdit* codeBox, QComboBox* nameBox, const QString& code,
                                    const QString& name)
{
    showCode(codeBox, code);
    nameBox->setCurrentText(name);
}

}  // namespace corvans
