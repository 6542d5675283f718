#pragma once
// What the account forms (PARTY INFO, OPENING BALANCE) do alike when they
// refuse an entry: the message, then the focus on the field at fault, and
// the account forms' own closing-date rule with its two messages.

class QDate;
class QString;
class QWidget;

namespace corvans::accounts {

// Shows `message` as an error and puts the focus on `field` (none: the
// focus stays where it is).
void refuse(const QString& message, QWidget* field);

// The opening date against the closing date (Account.h,
// checkAgainstClosingDate): true when it is open; otherwise the refusal is
// shown, with the focus on `dateBox` for a date before the closing date.
bool acceptOpeningDate(const QDate& date, QWidget* dateBox);

}  // namespace corvans::accounts
