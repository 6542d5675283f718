#pragma once
// The nine ledger rows both purchase invoices post, as one table builder:
// the two invoices differ only in the goods amount of row 1 and in how they
// compute their amounts (the payable and the broker expense among them).

#include "ledger/Ledger.h"
#include "ledger/PostingRules.h"
#include "purchase/PurchaseDocument.h"

#include <functional>

namespace corvans::purchase::detail {

// `calculate` gives the invoice's amounts; `goodsAmount` is the one of them
// debited to the item's account.
template <class R, class Amounts>
ledger::PostingRuleTable<R> invoicePostingRules(Amounts (*calculate)(const R&), Decimal Amounts::*goodsAmount)
{
    using ledger::Side;
    using Amount = std::function<Decimal(const R&)>;
    using Condition = std::function<bool(const R&)>;
    using Narration = QString (*)(const PurchaseInvoiceCommon&);
    using C = PurchaseInvoiceCommon;
    // A row on an account the invoice names, chosen in `box`.
    const auto onAccount = [](int line, const char* name, QString C::*account, Side side, Amount amount,
                              Condition applies, Narration narrate, ledger::AccountBox box) {
        return ledger::PostingRule<R>{
            .line = line,
            .name = name,
            .account = [account](const R& r) { return r.*account; },
            .side = side,
            .amount = std::move(amount),
            .applies = std::move(applies),
            .descriptionUrdu = narrate,
            .box = std::move(box),
        };
    };
    // The boxes of the invoice's own accounts, with the form's texts for a
    // missing seller or goods account; broker and expense have none.
    const ledger::AccountBox itemBox{QStringLiteral("utItemName"), texts::invoices::kDebitAccountMissing};
    const ledger::AccountBox sellerBox{QStringLiteral("utSellerName"), texts::invoices::kSellerMissing};
    const ledger::AccountBox brokerBox{QStringLiteral("utBrokerName"), {}};
    const ledger::AccountBox expenseBox{QStringLiteral("utIncomeName"), {}};
    // A charge: a fixed account credited with the whole value the payable
    // counted, while that is above 0.
    const auto charge = [](int line, const char* name, const QString& account, Decimal C::*field,
                           Narration narrate) {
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
    const Amount goods = [calculate, goodsAmount](const R& r) { return calculate(r).*goodsAmount; };
    const Amount payable = [calculate](const R& r) { return calculate(r).payable; };
    const Amount brokerExpense = [calculate](const R& r) { return calculate(r).brokerExpenseAmount; };
    const Amount brokerageTotal = [](const R& r) { return whole(r.brokerySellerTotal); };
    const Condition brokerage = [](const R& r) { return whole(r.brokerySellerTotal) > Decimal(0); };
    return {
        onAccount(1, "item", &C::itemAccountCode, Side::Debit, goods, {}, sellerNarration, itemBox),
        onAccount(2, "seller", &C::sellerCode, Side::Credit, payable, {}, brokerNarration, sellerBox),
        charge(3, "discount", ledger::kBrokerDiscount, &C::discountTotal, brokerNarration),
        charge(4, "munshiana", ledger::kMunshiana, &C::munshiana, sellerNarration),
        charge(5, "tax", ledger::kTax, &C::taxTotal, sellerNarration),
        charge(6, "unloading", ledger::kUnloading, &C::unloadingTotal, sellerNarration),
        charge(7, "karaya kanta", ledger::kKarayaKanta, &C::karayaKanta, sellerNarration),
        onAccount(8, "broker", &C::brokerCode, Side::Credit, brokerageTotal, brokerage, sellerNarration, brokerBox),
        onAccount(9, "expense", &C::incomeCode, Side::Debit, brokerExpense, brokerage, brokerNarration,
                  expenseBox),
    };
}

}  // namespace corvans::purchase::detail
