#pragma once
// What the three purchase forms are built of besides the shared document
// form: the number box read as a number, the value boxes (their figures are
// read by forms::figureOf), the Urdu name boxes and code boxes, the item
// pair (no search), and the account pairs with the Urdu search.

#include "platform/core/Decimal.h"
#include "platform/core/Refusal.h"
#include "platform/forms/FormTypes.h"

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

namespace corvans {

class AccountPicker;

namespace purchase {

// Shows a number: a whole number without a point, else without trailing zeros.
void showValue(QLineEdit* box, const Decimal& value);
// The number box: nullopt when empty; a typed number may be out of range.
std::optional<int> boxNumber(const QLineEdit* box);

// The keys a value box takes.
enum class BoxKeys { Digits, Decimal };

QLineEdit* makeTextBox(QWidget* parent, const QString& name, int maxLength);
// txtInvoiceNo: up to 5 digits.
QLineEdit* makeNumberBox(QWidget* parent);
// dgSearch, hidden until a search shows it.
forms::SearchGrid* makeSearchGrid(QWidget* parent);
// Leaving a document's date box checks the date (ValidateDate) and, when it
// is a date, the closed period (CheckClosingDate).
void checkDateOnLeaving(forms::MaskEdit* box);
QLineEdit* makeValueBox(QWidget* parent, const QString& name, int maxLength, BoxKeys keys);
// An Urdu text box (loader name, delivery, remarks).
QLineEdit* makeUrduTextBox(QWidget* parent, const QString& name, int maxLength);
// A name box and its code box: an editable Urdu name list, completing the
// typed name from its list, and the "##-##-###" code box.
forms::NameCode makeNameCode(QWidget* parent, const QString& nameBox, const QString& codeBox);
forms::MaskEdit* makeDateBox(QWidget* parent, const QString& name);

// Whether leaving the item without a code is refused (the invoices) or
// not (the deal book, which saves a deal without an item).
enum class ItemCheck { None, OnLeaving };

// The item's name and code kept in step (a change of the name looks its
// code up, leaving the code shows its name). With ItemCheck::OnLeaving,
// leaving the pair with no code says "Item name is missing, please enter
// item name." and takes the focus back to the name; going from the name
// into its own code box is not leaving the pair, so the code may be typed
// first and fills the name.
class ItemPair : public QObject {
public:
    ItemPair(QComboBox* nameBox, forms::MaskEdit* codeBox, ItemCheck check);
    void refill();
    void showItem(const QString& code);

private:
    // True when the pair is left with no item: the message is shown and
    // the name has the focus again.
    bool refusedWithoutItem();

    QComboBox* m_nameBox;
    forms::MaskEdit* m_codeBox;
    ItemCheck m_check;
};

inline const QString kItemNameMissing = QStringLiteral("Item name is missing, please enter item name.");

// An account pair with the Urdu search (Esc in the name box) over `grid`,
// which the form's pairs share: `searchMode` ("SELLER", "BROKER", "INCOME")
// names the pair a pick fills.
AccountPicker* makeAccountPair(QWidget* form, const forms::NameCode& pair, forms::SearchGrid* grid,
                               const QString& searchMode);

// The code a code box holds: the empty code when nothing is typed.
QString codeOf(const forms::MaskEdit* box);

}  // namespace purchase
}  // namespace corvans
