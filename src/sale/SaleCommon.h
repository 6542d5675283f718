#pragma once
// What the sale documents (sale, kara and brokerage invoices, sale deals)
// share: the document basics every trade document has (the refusal, the
// action, the empty code, whole and per-unit values, narrations:
// ledger/DocumentBasics.h) and the checks the sale and kara invoices both
// run. Plain values: no widgets, no SQL.

#include "ledger/DocumentBasics.h"
#include "platform/core/Decimal.h"
#include "platform/core/MessageTexts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace corvans::sale {

// Refusal, EntryAction, kEmptyCode, isEmptyCode, normalizedCode, whole,
// perUnit, narration, checkBrokerAndPartyDiffer.
using namespace ledger::documents;

// The percent a discount total is of the whole brokerage total, to three
// decimals; 0 without a discount or a brokerage.
inline Decimal discountPercentOf(const Decimal& discountTotal, const Decimal& brokerageTotal)
{
    const Decimal brokerage = whole(brokerageTotal);
    if (discountTotal.isZero() || brokerage.isZero())
        return Decimal();
    return (discountTotal * Decimal(100)).divided(brokerage, 3, Rounding::HalfEven);
}

// Pieces the sale and kara invoices' posting rule tables are written with:
// an account that is always the same, and a row that exists while its
// amount is above 0.
template <class Invoice>
std::function<QString(const Invoice&)> fixedAccount(const QString& code)
{
    return [code](const Invoice&) { return code; };
}
template <class Invoice>
std::function<bool(const Invoice&)> whenAbove0(Decimal (*amount)(const Invoice&))
{
    return [amount](const Invoice& invoice) { return amount(invoice) > Decimal(); };
}

// The first check of the sale and kara invoices: broker and buyer differ
// (two empty codes are the same code).
template <class Invoice>
std::optional<Refusal> checkBrokerAndBuyerDiffer(const Invoice& invoice, EntryAction action)
{
    return checkBrokerAndPartyDiffer(invoice.brokerCode, invoice.buyerCode, action,
                                     texts::invoices::kBrokerAndBuyerSame);
}

// The last checks of the sale and kara invoices, on the computed invoice:
// the net weight and the receivable are not below 0, a discount comes with
// a brokerage, and a brokerage has a broker and an expense account.
// `postedDiscount` and `postedBrokerage` are the whole amounts their rows post.
template <class Invoice>
std::optional<Refusal> checkAmountsAndBrokerage(const Invoice& invoice, const Decimal& postedDiscount,
                                                const Decimal& postedBrokerage)
{
    if (invoice.netWeight.isNegative())
        return Refusal{texts::invoices::kNetWeightBelowZero, QStringLiteral("txtWeight")};
    if (invoice.receivable.isNegative())
        return Refusal{texts::invoices::kReceivableBelowZero, QStringLiteral("txtWeight")};
    if (postedDiscount > Decimal() && postedBrokerage.isZero())
        return Refusal{texts::invoices::kDiscountWithoutBrokerage, QStringLiteral("txtBrokery")};
    if (postedBrokerage > Decimal()) {
        if (isEmptyCode(invoice.brokerCode))
            return Refusal{texts::invoices::kBrokerMissing, QStringLiteral("utBrokerName")};
        if (isEmptyCode(invoice.incomeCode))
            return Refusal{texts::invoices::kExpenseMissing, QStringLiteral("utIncomeName")};
    }
    return std::nullopt;
}

}  // namespace corvans::sale
