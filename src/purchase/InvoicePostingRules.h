#pragma once
// The nine ledger rows both purchase invoices post, as one table builder:
// the two invoices differ only in the goods amount of row 1 and in how they
// compute the payable and the broker expense.

#include "ledger/Ledger.h"
#include "ledger/PostingRules.h"
#include "purchase/PurchaseDocument.h"

#include <functional>

namespace corvans::purchase::detail {

template <class R>
ledger::PostingRuleTable<R> invoicePostingRules(std::function<Decimal(const R&)> goodsAmount,
                                                std::function<Decimal(const R&)> payable,
                                                std::function<Decimal(const R&)> brokerExpense,
                                                QString (*sellerNarration)(const R&),
                                                QString (*brokerNarration)(const R&))
{
    using ledger::Side;
    // A charge: a fixed account credited with the whole value the payable
    // counted, while that is above 0.
    const auto charge = [](int line, const char* name, const QString& account, Decimal R::*field,
                           QString (*narrate)(const R&)) {
        return ledger::PostingRule<R>{
            .line = line,
            .name = name,
            .account = [account](const R&) { return account; },
            .side = Side::Credit,
            .amount = [field](const R& r) { return whole(r.*field); },
            .applies = [field](const R& r) { return whole(r.*field) > Decimal(0); },
            .descriptionUrdu = narrate,
        };
    };
    const auto brokerage = [](const R& r) { return whole(r.brokerySellerTotal) > Decimal(0); };
    return {
        {.line = 1,
         .name = "item",
         .account = [](const R& r) { return r.itemAccountCode; },
         .side = Side::Debit,
         .amount = goodsAmount,
         .descriptionUrdu = sellerNarration},
        {.line = 2,
         .name = "seller",
         .account = [](const R& r) { return r.sellerCode; },
         .side = Side::Credit,
         .amount = payable,
         .descriptionUrdu = brokerNarration},
        charge(3, "discount", ledger::kBrokerDiscount, &R::discountTotal, brokerNarration),
        charge(4, "munshiana", ledger::kMunshiana, &R::munshiana, sellerNarration),
        charge(5, "tax", ledger::kTax, &R::taxTotal, sellerNarration),
        charge(6, "unloading", ledger::kUnloading, &R::unloadingTotal, sellerNarration),
        charge(7, "karaya kanta", ledger::kKarayaKanta, &R::karayaKanta, sellerNarration),
        {.line = 8,
         .name = "broker",
         .account = [](const R& r) { return r.brokerCode; },
         .side = Side::Credit,
         .amount = [](const R& r) { return whole(r.brokerySellerTotal); },
         .applies = brokerage,
         .descriptionUrdu = sellerNarration},
        {.line = 9,
         .name = "expense",
         .account = [](const R& r) { return r.incomeCode; },
         .side = Side::Debit,
         .amount = brokerExpense,
         .applies = brokerage,
         .descriptionUrdu = brokerNarration},
    };
}

}  // namespace corvans::purchase::detail
