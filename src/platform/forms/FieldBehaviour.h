#pragma once
// How every entry field behaves, attached to a control in one line:
//
//   attachHighlight(txtRate);               // focus colours, text selected
//   attachEnterToTab(mskDate);              // Enter moves on as Tab does
//   attachKeyFilter(mskDate, AllowDigitsOnlyInt);
//   attachKeyFilter(utName, UrduKeyPress);  // a filter that maps keys
//   attachShiftBackTo(cmbDBCR, txtBalance); // Shift steps back
//   onLostFocus(mskDate, [this] { ... });   // the form's own LostFocus
//   setFigureCaptions(form, figuresOfTheRecord); // names the boxes it refuses
//
// Each control gets one small event-filter object (a child of the control)
// that runs, in this order: on focus in, the highlight and then the form's
// got-focus handlers; on focus out, the colour restore and then the form's
// lost-focus handlers; on a key, the Shift step-back, then the key actions
// (Esc search, Enter as Tab) and then the key filters, each group in the
// order attached and each step seeing the code the previous one returned; a
// 0 drops the key and stops the chain.
// A field is left only when the focus goes on to another control of its own
// form: switching windows (a message box among them), switching forms (a
// menu command, a shortcut label, a click on another form, closing the form
// in front), opening a drop-down list, or the form's own child window taking
// the focus for a moment (a click on its background or title images) is
// neither leaving nor entering it, so a got-focus check runs once per
// arrival, not again when a message box hands the focus back, and a form
// left for another keeps its boxes as they are, unchecked, until the user
// comes back and leaves the box within the form. A field whose focus was
// moved elsewhere while its window was not active (a desktop activates a
// window again only after its message box has gone) is left as soon as
// another control of its form holds the focus, so its next arrival is an
// entry again. A form is a child window of the main window, or a window of
// its own.
//
// The procedures themselves are also public, for a form that calls them from
// its own handler.

#include "platform/core/Figures.h"
#include "platform/forms/KeyFilters.h"

#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace corvans::forms {

class MaskEdit;

// --- focus colours -------------------------------------------------------
// Select the whole text (a masked box: prompts and literals included) and
// show the focus colours: back &H004080&, white text.
void HighlightOnFocus(QLineEdit* box);
void HighlightComboOnFocus(QComboBox* box);
void HighlightMaskOnFocus(MaskEdit* box);
// White back colour and black text; selection and text are left alone.
void RestoreColorsOnLostFocus(QWidget* box);
// Wires the highlight for the box's kind and the restore to its focus.
void attachHighlight(QWidget* box);

// --- Enter as Tab ----------------------------------------------------------
// When keyAscii is Enter, moves the focus on exactly as a Tab keystroke
// would, once the current key has been handled; the key itself is left as it
// is. Nothing happens when no widget has the focus.
void EnterToTab(int keyAscii);
void EnterToTabForms(int keyAscii);
// Adds Enter as Tab to the box's key actions (the code passes on unchanged).
void attachEnterToTab(QWidget* box);

// --- Shift as back-tab -----------------------------------------------------
// Modifier state of a key event as the key-down handlers see it: 1 Shift,
// 2 Ctrl, 4 Alt, added together; a modifier key being pressed counts itself.
int shiftState(const QKeyEvent* event);
// Gives `target` the focus when `shift` is exactly 1 (Shift alone held).
void FocusIfShift(QWidget* target, int shift);
// Runs FocusIfShift(target, ...) on every key pressed in `box` but Shift+Tab,
// which steps back one field by itself: `target` is the field before `box`,
// and the Tab pressed with a Shift that has just stepped there goes no
// further, so Shift+Tab walks the tab order back one field at a time.
void attachShiftBackTo(QWidget* box, QWidget* target);

// --- key actions and key filters ------------------------------------------
// A key the form gives a meaning (Esc opens a search, Enter moves on) is a
// key action: it acts before any key filter can map or drop the key, so the
// Urdu keyboard or a digit filter, which drop both keys, never hides it,
// whatever order a form attached them in. The key actions run in the order
// they were attached, each seeing the code the previous one returned (0
// drops the key: an Esc that opened a search goes no further).
void attachKeyAction(QWidget* box, KeyFilter action);
// Appends `filter` to the box's key chain, after its key actions. Works on line edits, masked
// boxes, editable combo boxes and any other focusable widget. The chain sees
// printable characters, Backspace, Enter and Esc (keys held with Ctrl, Alt or
// Meta are shortcuts and pass untouched). A changed code is typed into the
// box in place of the key; the code unchanged lets the original key through.
// A line edit given AllowDigitsOnly or AllowDecimalNumber becomes a figure
// box (FigureBox.h): a paste or a drop is taken only as a figure its chain
// would let through.
void attachKeyFilter(QWidget* box, KeyFilter filter);
// The code the box's key chain makes of `keyAscii` typed into the box while
// it holds `text`: 0 when a filter drops it. A paste into a figure box asks
// it of each character against the text the paste makes (FigureBox.h).
int keyChainCode(QWidget* box, int keyAscii, const QString& text);
// The key code a key event carries for the chain, or 0 for a key the chain
// does not see (arrows, Tab, function keys, shortcuts).
int keyAsciiOf(const QKeyEvent* event);

// --- auto-advance ----------------------------------------------------------
// A line edit (or editable combo box) typed full to its maxLength, or a
// masked box whose every position has been typed, moves the focus on as Tab.
void attachAutoAdvance(QWidget* box);

// --- typed length -----------------------------------------------------------
// What the user types into `box` stays within `limit` characters, while a
// text the program sets (a computed total, a loaded amount) is shown whole:
// QLineEdit's own maxLength would cut it, and the cut text would then be read
// back as the amount. A box holding such a longer text can be shortened but
// not lengthened.
void limitTypedLength(QLineEdit* box, int limit);

// --- the form's own focus handlers ------------------------------------------
// Run after the highlight (got focus) or after the colour restore (lost
// focus), in the order attached.
void onGotFocus(QWidget* box, std::function<void()> handler);
void onLostFocus(QWidget* box, std::function<void()> handler);

// --- a lost-focus handler that fails ----------------------------------------
// Leaving a box runs its computation through the handlers above, and a
// failure there stops at the box, the one place for every form: a figure
// the computation cannot hold (an overflow of the exact decimal type, from a
// per-unit value or percent of 35 digits, say) is refused as too long,
// naming the box by its figure caption ("A figure" without one); the focus
// goes back to the box and the box stays changed since it was entered, so
// leaving it again runs its rule again and is refused again, and a button
// the focus went to does not act. The handlers after the failing one do not
// run. Any other failure is shown as runGuarded shows it (GuardedAction.h)
// and the focus goes on. A handler computes before it shows anything, so a
// refused figure leaves every other box as it was.
void setFigureCaption(QWidget* box, const QString& caption);
// Each box among the children of `form` that a figure names (by its
// objectName) gets that figure's caption: the form names a box as its
// document's check does.
void setFigureCaptions(QWidget* form, const std::vector<figures::Figure>& figures);
// The caption a refused figure names the box by; empty when it has none.
QString figureCaption(const QWidget* box);

// --- a value left as it was ------------------------------------------------
// Whether `box` holds another value than when the user last entered it: a
// lost-focus handler asks it to leave a box passed through untouched (a
// total loaded with a document is not rebuilt because the focus crossed its
// per-unit box). Texts that read as numbers compare by value ("2.50" is
// "2.5"), others as texts, the spaces around them ignored. A box never
// entered counts as changed.
bool changedSinceFocus(QWidget* box);

}  // namespace corvans::forms
