#pragma once
// A figure box: a line edit the program reads as a number (a quantity, a
// rate, a weight, an amount, a balance, a document number). A line edit
// given the digit or the decimal key filter (attachKeyFilter, FieldBehaviour.h)
// is one; masked code and date boxes are not, their mask decides what they
// take.
//
// - Text put into it by another road than typing (Ctrl+V, Shift+Insert, the
//   context menu's Paste, a drop, the X11 selection by the middle button) is
//   typed into it a character at a time through the box's key chain, so the
//   box keeps what typing those keys would have kept: "1,104.5" becomes
//   1104.5, "22b" becomes 22. Line ends, tabs and other control characters
//   are no keys and are dropped. The first key kept replaces the selection,
//   and the box's typed-length limit holds for each key as it does for a
//   typed one. A drag that moves the box's own text within it is the box's.
// - Leaving it holding a text that is no figure (a lone point; "1.2.2" made
//   by copying some of the box's text onto itself) is refused at the box,
//   naming it (FieldBehaviour.h: a lost-focus handler that fails).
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

// Types `text` into `box` at its cursor, a character at a time through the
// box's key chain, as a paste into a figure box is typed. Nothing happens
// to a read-only box.
void typeThrough(QLineEdit* box, const QString& text);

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
