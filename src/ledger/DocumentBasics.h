#pragma once
// What every trade document (purchase and sale invoices, deals) shares: the
// refusal an entry check gives back, the button the check runs for, how an
// empty account code box looks, the whole value of an amount, a per-unit
// value derived from a total, the narration of a ledger row and the check
// that the broker and the party are two accounts. Plain values: no widgets,
// no SQL.
//
// The names sit in the inline namespace ledger::documents: ledger::Refusal
// names them, and an area takes them all with one
// `using namespace ledger::documents;`.

#include "platform/core/Decimal.h"
#include "platform/core/Figures.h"
#include "platform/core/MessageTexts.h"
#include "platform/core/Refusal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace corvans::ledger {
inline namespace documents {

// An entry the check refuses: the message to show and the control (by its
// objectName) that gets the focus.
using corvans::Refusal;

// The button the check runs for; some messages word the two apart.
enum class EntryAction { Save, Modify };

// The text of an empty code box ("##-##-###" with nothing typed).
inline const QString kEmptyCode = QStringLiteral("__-__-___");

// A code box that holds no code: empty, blank or the empty mask.
inline bool isEmptyCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() || trimmed == kEmptyCode;
}

// The code as two codes are compared: the empty mask, blanks and "" are the
// same (empty) code.
inline QString normalizedCode(const QString& code)
{
    return isEmptyCode(code) ? QString() : code.trimmed();
}

// An amount taken as a whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2): how the documents count a charge.
inline Decimal whole(const Decimal& value)
{
    return value.roundHalfEven(0);
}

// A per-unit value derived from a total: total / units to three decimals,
// half to even; nullopt when there are no units.
inline std::optional<Decimal> perUnit(const Decimal& total, const Decimal& units)
{
    if (units.isZero())
        return std::nullopt;
    return total.divided(units, 3, Rounding::HalfEven);
}

// A ledger row's narration: the parts joined with " - ", empty parts kept
// (with their separators).
inline QString narration(const QStringList& parts)
{
    return parts.join(QStringLiteral(" - "));
}

// The refusal on SAVE when the broker and the party are the same account.
using texts::documents::kBrokerAndPartySame;

// The first check of an invoice or a deal: the broker and the party (the
// seller or the buyer) are two accounts; two empty codes count as the same.
// SAVE refuses with kBrokerAndPartySame, MODIFY with `modifyMessage`; the
// broker's name box gets the focus.
inline std::optional<Refusal> checkBrokerAndPartyDiffer(const QString& brokerCode,
                                                        const QString& partyCode,
                                                        EntryAction action,
                                                        const QString& modifyMessage)
{
    if (normalizedCode(brokerCode) != normalizedCode(partyCode))
        return std::nullopt;
    return Refusal{action == EntryAction::Save ? kBrokerAndPartySame : modifyMessage,
                   QStringLiteral("utBrokerName")};
}

// The figures of a deal (a purchase or a sale deal): the quantity a whole
// number, the rate and the personal rate amounts (figures::checkFigures).
template <class Deal>
std::vector<figures::Figure> dealFigures(const Deal& deal)
{
    return {
        {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), deal.quantity, figures::Kind::Whole},
        {QStringLiteral("RATE"), QStringLiteral("txtRate"), deal.rate},
        {QStringLiteral("PERSONAL RATE"), QStringLiteral("txtPRate"), deal.pRate},
    };
}

template <class Deal>
std::optional<Refusal> checkDealFigures(const Deal& deal)
{
    return figures::checkFigures(dealFigures(deal));
}

// An invoice entered under a deal's number starts from the deal's terms:
// date, broker, item, quantity and rate, names included. The area copies the
// party (seller or buyer) and whatever else its invoice takes.
template <class Invoice, class Deal>
void prefillDealTerms(Invoice& invoice, const Deal& deal)
{
    invoice.vDate = deal.vDate;
    invoice.brokerCode = deal.brokerCode;
    invoice.brokerName = deal.brokerName;
    invoice.itemCode = deal.itemCode;
    invoice.itemName = deal.itemName;
    invoice.quantity = deal.quantity;
    invoice.rate = deal.rate;
}

}  // namespace documents
}  // namespace corvans::ledger
