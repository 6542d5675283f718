#pragma once
// What the sale documents (sale, kara and brokerage invoices, sale deals)
// share: the refusal a check returns, the action being checked, how an
// account code box is read, the whole-number reading of an amount and the
// narration of a ledger row. Plain values: no widgets, no SQL.

#include "platform/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace corvans::sale {

// A check that failed: the message to show and the objectName of the
// control that gets the focus.
struct Refusal {
    QString message;
    QString field;

    bool operator==(const Refusal&) const = default;
};

// The button whose checks run; SAVE and MODIFY word some messages apart.
enum class Action { Save, Modify };

// The code box's text means no account: empty, or the empty mask
// "__-__-___".
bool isEmptyCode(const QString& code);
// The code as two codes are compared: the empty mask and "" are the same.
QString normalizedCode(const QString& code);

// An amount read as a whole number, half to even: the value a charge row
// posts and the receivable counts.
inline Decimal whole(const Decimal& amount)
{
    return amount.roundHalfEven(0);
}

// A per-unit value derived from a total: total / units to three decimals,
// half to even; nullopt when there are no units.
std::optional<Decimal> perUnit(const Decimal& total, const Decimal& units);

// A ledger row's narration: the parts joined with " - ", empty parts kept.
QString narration(const QStringList& parts);

}  // namespace corvans::sale
