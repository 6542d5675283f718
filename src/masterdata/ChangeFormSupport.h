#pragma once
// Small parts the account and item change forms share: their fields, the
// quiet refill of a list and the labelled column of fields.

#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace corvans::forms {
class MaskEdit;
}

namespace corvans::changes {

// The fields of the forms, named, with the focus colours; a text box with
// a limit moves on by itself when typed full, a masked box takes Enter as
// Tab. An editable combo adds nothing typed to its list.
QLineEdit* textBox(const char* name, int maxLength, QWidget* parent);
forms::MaskEdit* maskBox(const char* name, const char* mask, QWidget* parent);
QComboBox* comboBox(const char* name, bool editable, QWidget* parent);
// Refills a combo's list quietly; then its text becomes `text`, which the
// combo's change handling sees like a typed text when it differs.
void refill(QComboBox* box, const QStringList& entries, const QString& text);
// The same with the first entry, or "" with none.
void refill(QComboBox* box, const QStringList& entries);

// Puts the focus on the box a refusal names, found in the form's table of
// fields and boxes; a field the table does not hold leaves the focus alone.
template <typename Field>
void focusField(Field field, std::initializer_list<std::pair<Field, QWidget*>> boxes)
{
    for (const auto& [f, box] : boxes) {
        if (f == field && box) {
            box->setFocus();
            return;
        }
    }
}

// Appends a row of a caption and its field to a two-column grid.
void addFieldRow(QGridLayout* grid, const QString& caption, QWidget* field);

}  // namespace corvans::changes
