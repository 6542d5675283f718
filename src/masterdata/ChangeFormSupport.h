#pragma once
// Small pieces the account and item change forms share: their Activate
// hook, the look of an Urdu box, the two buttons centred in their frame,
// and the labelled column of fields.

#include <QStringList>

#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace corvans::forms {
class MaskEdit;
}

namespace corvans::changes {

// Runs `activate` each time the form's MDI sub-window becomes the active
// one: when a command shows it and when the user comes back to it from
// another window. It runs once the activation has settled, so the focus it
// sets is the one that stays.
void onActivate(QWidget* form, std::function<void()> activate);

// Right to left, in the Urdu font.
void makeUrduBox(QWidget* box);

// Places the two buttons side by side in the middle of their frame, as
// Left = (frame - left - right) / 2 + 1 and (frame - right + left) / 2 - 1
// twips.
void placeButtonPair(QWidget* frButton, QWidget* left, QWidget* right);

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

// Appends a row of a caption and its field to a two-column grid.
void addFieldRow(QGridLayout* grid, const QString& caption, QWidget* field);

}  // namespace corvans::changes
