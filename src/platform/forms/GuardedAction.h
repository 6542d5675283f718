#pragma once
// Running a form's steps so that a failure never ends the program, and the
// button that checks when it receives the focus and acts when clicked.
//
//   runGuarded([&] { store.save(record); });      // false when it failed
//   attachGuardedAction(cmdSave, [this] { return entryPasses(); },
//                       [this] { save(); });
//   if (auto refusal = checkAmount(...)) showRefusal(this, *refusal);

#include "platform/core/Refusal.h"

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace corvans::forms {

// Runs a step of a form; a Failure (a database error among them) is shown
// with its message and the user goes on. False when the step failed.
bool runGuarded(const std::function<void()>& step);

// A button checked when it receives the focus and acting when clicked (by
// the mouse or by Space): the click checks again before it acts, so nothing
// is written past a check, and a refusal shows one message, not one for
// the focus and another for the click. `check` returns false after it has
// shown its refusal; without a check the click only acts. A click whose
// focus a field took back (refusing what it holds) does nothing, on either
// kind.
void attachGuardedAction(QAbstractButton* button, std::function<bool()> check,
                         std::function<void()> act);

// Shows the refusal's message and puts the focus on its field, found by
// objectName among the children of `form`.
void showRefusal(QWidget* form, const Refusal& refusal);

// A check of an entry: nothing when it passes, else why not.
using Check = std::function<std::optional<Refusal>()>;

// Runs the checks in order; the first refusal is shown (showRefusal) and
// the rest are not run. True when every check passed.
bool checksPass(QWidget* form, const QList<Check>& checks);

}  // namespace corvans::forms
