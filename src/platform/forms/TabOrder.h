#pragma once
// The order in which Tab and Shift+Tab move through a form's controls, as
// its control table gives it:
//
//   chainTabOrder({mskDate, cmbParty, txtAmount, cmdSave, cmdCancel, dgList});
//
// The toolkit walks one focus chain per window and counts a control at its
// own place in it, together with the parts that take the focus for it: the
// edit field of an editable combo box (which hands the focus to the combo
// box) and the view of a list (which takes the focus for the list). A part
// left elsewhere in the chain is a second stop for its control there: Tab
// or Shift+Tab then jumps to the control out of turn. The functions here
// keep every part next to its control.

#include <QList>

class QComboBox;
class QRadioButton;
class QWidget;

namespace corvans::forms {

// Places each control after the one before it in the Tab order, the parts
// of each with it: a list with its view, an editable combo box with its
// edit field. A control that takes no focus now (a list not shown yet) is
// placed as one that does, for when it does. The first control is the
// run's first stop from the window's start on, where a form shown takes the
// focus. An option of an exclusive group is reached by Tab only while it is
// the one on (tabToCheckedOption).
void chainTabOrder(const QList<QWidget*>& controls);

// Puts the edit field of an editable combo box right after the combo box in
// the Tab order; for a combo box made editable after its place was chained.
void keepEditAfterCombo(QComboBox* box);

// Of the options of `option`'s exclusive group, Tab reaches only the one
// that is on, whichever way it was turned on (a click, the arrows, the
// program); the arrows move among them. Without an option on, each is a
// stop of its own.
void tabToCheckedOption(QRadioButton* option);

}  // namespace corvans::forms
