#pragma once
// What the account forms do alike when they refuse an entry: the message,
// then the focus on the field at fault; a write a key refuses; and the
// account forms' own closing-date rule with its two messages.

#include <functional>

class QDate;
class QString;
class QWidget;

namespace corvans::accounts {

// Shows `message` as an error and puts the focus on `field` (none: the
// focus stays where it is).
void refuse(const QString& message, QWidget* field);

// Runs a write that a key may refuse (`write` is false when the row was
// there already, written by another user since the check): a database
// error is shown, a refusal shows `refusal` with the focus on `field`.
// True when the row was written.
bool writeOrRefuse(const std::function<bool()>& write, const QString& refusal, QWidget* field);

// The opening date against the closing date (Account.h,
// checkAgainstClosingDate): true when it is open; otherwise the refusal is
// shown, with the focus on `dateBox` for a date before the closing date.
bool acceptOpeningDate(const QDate& date, QWidget* dateBox);

}  // namespace corvans::accounts
