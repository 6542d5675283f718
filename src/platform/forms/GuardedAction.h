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

// Runs a step of a form; a failure (a database error among them, or any
// other exception) is shown as refusalOfFailure says and the user goes on;
// a box the step found holding no figure gets the focus. False when the
// step failed.
bool runGuarded(const std::function<void()>& step);

// What a failure of a form's step shows, decided in this one place; call it
// inside a catch block. A Failure says its own message. An amount beyond
// what the exact decimal type holds is a figure too long for the program
// (figures::tooLong), naming the box by `caption` and sending the focus to
// `field`. A box that holds no figure (NotAFigure, FigureBox.h) is refused
// as no proper figure (figures::notAFigure), naming that box by its figure
// caption. Anything else says texts::figures::kStepFailed: the own texts of
// the lower layers (the decimal type's, the standard library's) never reach
// the user. The field is empty where the focus is not sent back.
Refusal refusalOfFailure(const QString& caption = {}, const QString& field = {});
// Whether the failure being handled refuses a figure at its box: a figure
// too long, or a box that holds no figure; call it inside a catch block.
bool failureRefusesAFigure();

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
