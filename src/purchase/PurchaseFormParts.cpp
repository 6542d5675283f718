/*
 * Builds the widgets the purchase forms are made of and reads values back out of them. Widths are
 * given in twips and converted by px, and key filters limit what each box accepts. ItemPair keeps
 * an item name list and its masked code box in step by looking each up from the other, and with
 * ItemCheck::OnLeaving it refuses to let the focus leave the pair while the code is empty.
 * makeAccountPair wraps a name/code pair in an AccountPicker that shows the shared search grid
 * over the form. boxNumber reads the number box and codeOf reads a code box.
 */
#include "purchase/PurchaseFormParts.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "shell/AccountPicker.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"
#include "shell/UrduKeyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace corvans::purchase {

namespace {

// Widths are in twips and pass through px before they reach Qt.
constexpr int kNameWidth = 3600;  // twips
constexpr int kCodeWidth = 1300;
constexpr int kValueWidth = 1300;

int px(int twips)
{
    return forms::twipsToPixels(twips);
}

}  // namespace

void showValue(QLineEdit* box, const Decimal& value)
{
    box->setText(value.toString());
}

std::optional<int> boxNumber(const QLineEdit* box)
{
    // Surrounding spaces are trimmed first, so a box holding only spaces counts as empty.
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok);
    // Digits only reach the box; a number too long for an int is out of range.
    return ok ? n : -1;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // A maxLength of 0 or less leaves the typed length unlimited.
    if (maxLength > 0)
        forms::limitTypedLength(box, maxLength);
    // The value width is only a default: makeUrduTextBox and makeNameCode set kNameWidth, and
    // makeValueBox refits the width for amounts.
    box->setFixedWidth(px(kValueWidth));
    return box;
}

QLineEdit* makeNumberBox(QWidget* parent)
{
    QLineEdit* box = makeTextBox(parent, QStringLiteral("txtInvoiceNo"), 5);
    forms::attachKeyFilter(box, &forms::AllowDigitsOnly);
    return box;
}

forms::SearchGrid* makeSearchGrid(QWidget* parent)
{
    auto* grid = new forms::SearchGrid(parent);
    grid->setObjectName(QStringLiteral("dgSearch"));
    grid->hide();
    return grid;
}

void checkDateOnLeaving(forms::MaskEdit* box)
{
    forms::onLostFocus(box, [box] {
        forms::runGuarded([&] {
            // CheckClosingDate runs only once ValidateDate has accepted the box.
            if (ValidateDate(box))
                CheckClosingDate(box);
        });
    });
}

QLineEdit* makeValueBox(QWidget* parent, const QString& name, int maxLength, BoxKeys keys)
{
    QLineEdit* box = makeTextBox(parent, name, maxLength);
    // A value box starts at "0", so reading a box the user never touched still gives a number.
    box->setText(QStringLiteral("0"));
    box->setAlignment(Qt::AlignRight);
    forms::fitAmountWidth(box);
    // BoxKeys::Digits allows whole numbers only, and any other value allows a decimal number.
    forms::attachKeyFilter(box, keys == BoxKeys::Digits ? forms::KeyFilter(&forms::AllowDigitsOnly)
                                                        : forms::KeyFilter(&forms::AllowDecimalNumber));
    return box;
}

QLineEdit* makeUrduTextBox(QWidget* parent, const QString& name, int maxLength)
{
    QLineEdit* box = makeTextBox(parent, name, maxLength);
    box->setFixedWidth(px(kNameWidth));
    forms::makeUrduBox(box);
    forms::attachKeyFilter(box, &UrduKeyPress);
    return box;
}

forms::NameCode makeNameCode(QWidget* parent, const QString& nameBox, const QString& codeBox)
{
    auto* name = new QComboBox(parent);
    name->setObjectName(nameBox);
    name->setEditable(true);
    name->setInsertPolicy(QComboBox::NoInsert);  // the default completer completes from the list
    name->setFixedWidth(px(kNameWidth));
    forms::makeUrduBox(name);
    forms::attachKeyFilter(name, &UrduKeyPress);
    auto* code = new forms::MaskEdit(QStringLiteral("##-##-###"), parent);
    code->setObjectName(codeBox);
    code->setFixedWidth(px(kCodeWidth));
    return {name, code};
}

forms::MaskEdit* makeDateBox(QWidget* parent, const QString& name)
{
    auto* box = new forms::MaskEdit(QStringLiteral("##/##/####"), parent);
    box->setObjectName(name);
    box->setFixedWidth(px(kCodeWidth));
    forms::attachKeyFilter(box, &forms::AllowDigitsOnlyInt);
    return box;
}

QString codeOf(const forms::MaskEdit* box)
{
    return box->maskedText();
}

ItemPair::ItemPair(QComboBox* nameBox, forms::MaskEdit* codeBox, ItemCheck check)
    : QObject(nameBox), m_nameBox(nameBox), m_codeBox(codeBox), m_check(check)
{
    using forms::runGuarded;
    // Looks up the code for the name as typed. An unknown name gives an empty code, which is shown
    // as kEmptyCode. The box is written only when its text differs, so an unchanged code fires no
    // change of its own.
    const auto codeForName = [this] {
        const QString code = itemCodeForUrduName(m_nameBox->currentText());
        const QString shown = code.isEmpty() ? kEmptyCode : code;
        if (m_codeBox->maskedText() != shown)
            m_codeBox->setMaskedText(shown);
    };
    // Every change of the name text, typed or set by showItem, looks its code up again.
    connect(nameBox, &QComboBox::currentTextChanged, this, [codeForName] { runGuarded(codeForName); });
    forms::onLostFocus(nameBox, [this, codeForName] {
        if (refusedWithoutItem())
            return;
        runGuarded(codeForName);
    });
    // Leaving the code box first shows the name for that code and only then checks for a missing
    // item, so a typed code fills the name before the check runs.
    forms::onLostFocus(codeBox, [this] {
        runGuarded([&] { showItem(m_codeBox->maskedText()); });
        refusedWithoutItem();
    });
}

bool ItemPair::refusedWithoutItem()
{
    // For example, with ItemCheck::None, or with a code box holding anything other than
    // kEmptyCode, leaving the pair is never refused.
    if (m_check == ItemCheck::None || m_codeBox->maskedText().trimmed() != kEmptyCode)
        return false;
    // The focus has already moved on when a box is left.
    QWidget* next = QApplication::focusWidget();
    // Moving into either box of the pair, or into a widget inside the combo such as its line edit,
    // stays within the pair and is not refused.
    if (next && (next == m_codeBox || next == m_nameBox || m_nameBox->isAncestorOf(next)))
        return false;
    messages().critical(kItemNameMissing);
    m_nameBox->setFocus();
    return true;
}

void ItemPair::refill()
{
    forms::runGuarded([&] { FillUrduItemNames(m_nameBox); });
}

void ItemPair::showItem(const QString& code)
{
    if (m_codeBox->maskedText() != code)
        m_codeBox->setMaskedText(code.isEmpty() ? kEmptyCode : code);
    const QString name = urduNameForItemCode(code);
    if (m_nameBox->currentText() != name)
        m_nameBox->setCurrentText(name);  // its change looks the code up again
}

AccountPicker* makeAccountPair(QWidget* form, const forms::NameCode& pair, forms::SearchGrid* grid,
                               const QString& searchMode)
{
    // The form's width is read each time the picker calls place, so the grid spans the form as it
    // is sized at that moment, with a px(300) margin on each side.
    const auto place = [form](forms::SearchGrid* g) {
        // The grid lies over the fields, across the form's width.
        g->setGeometry(px(300), px(1800), form->width() - px(600), px(3000));
        g->raise();
    };
    return new AccountPicker(pair.name, pair.code, grid, urduAccountLookup(), place, searchMode);
}

}  // namespace corvans::purchase
