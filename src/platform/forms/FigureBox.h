#pragma once
// A figure box: a line edit the program reads as a number (a quantity, a
// rate, a weight, an amount, a balance, a document number). A line edit
// given the digit or the decimal key filter (attachKeyFilter, FieldBehaviour.h)
// is one; masked code and date boxes are not, their mask decides what they
// take.
//
// - Text put into it by another road than typing (Ctrl+V, Shift+Insert, the
//   context menu's Paste, a drop, the X11 selection by the middle button) is
//   taken whole as one figure or not at all (pasteFigure). The blanks around
//   it, a leading currency mark and well-placed thousands separators are no
//   part of the figure (figures::pastedFigure: "Rs 15,000.50" is 15000.50);
//   what is left must be what the box's keys would type, character by
//   character, against the text the paste makes: digits, a point only in a
//   box that takes one and holds none besides, no sign, and the text made
//   within the box's length. Taken, it replaces the selection, or with
//   nothing selected the whole of a box that holds only its empty figure
//   ("0"), else it goes in at the cursor (for a drop, where it lands); the
//   box is entered first, so leaving it runs its rule as after typing.
//   Refused ("1,2,3", "2.5e3", "-5", "11<tab>04", a point in a whole-number
//   box, a figure longer than the box takes), the box keeps its text, a
//   message names it and the focus stays there. A paste of blanks only, or
//   into a read-only box, does nothing. A drag that moves the box's own
//   text within it is the box's.
// - Leaving it holding a text that is no figure (a lone point typed) is
//   refused at the box, naming it (FieldBehaviour.h: a lost-focus handler
//   that fails).
// - figureOf() reads its figure: the one reading of a box's number for every
//   form, which never takes a text that holds none as 0.

#include "platform/core/Decimal.h"
#include "platform/forms/KeyFilters.h"

#include <QPointer>
#include <QWidget>
#include <exception>

class QLineEdit;

namespace corvans::forms {

// Whether `filter` is one of the figure filters (AllowDigitsOnly,
// AllowDecimalNumber).
bool isFigureKeyFilter(const KeyFilter& filter);

// Makes `box` a figure box when it is a line edit without a mask; once is
// enough, a second call changes nothing. attachKeyFilter calls it.
void attachFigureBox(QWidget* box);

// Puts `text` into `box` as a paste into a figure box is put: the figure
// it holds, whole, in place of the selection, or refused with a message
// naming the box (the figure caption, FieldBehaviour.h). Nothing happens
// to a read-only box or with a text of blanks only.
void pasteFigure(QLineEdit* box, const QString& text);

// The figure `box` holds: an empty box holds 0 (what an empty box means is
// the form's own rule). A text that holds no figure throws NotAFigure;
// digits beyond what the exact decimal type holds throw std::overflow_error
// (a figure too long). Either is refused naming the box where a lost-focus
// handler or a guarded step fails (GuardedAction.h).
Decimal figureOf(const QLineEdit* box);

// The failure of reading a box that holds no figure.
class NotAFigure : public std::exception {
public:
    explicit NotAFigure(const QWidget* box) : m_box(const_cast<QWidget*>(box)) {}
    QWidget* box() const { return m_box; }
    const char* what() const noexcept override { return "a box holds no figure"; }

private:
    QPointer<QWidget> m_box;
};

}  // namespace corvans::forms
