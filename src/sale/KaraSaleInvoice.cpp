/*
 * Computes kara invoices and defines how they post. Leaving an amount box adjusts one charge's
 * per-unit value or its total, then calculateKaraInvoice rebuilds the derived figures. A load
 * derives the per-unit values from the stored totals. The posting table builds up to six ledger
 * rows from the receivable and broker-expense helpers. checkKaraInvoice recomputes the entry
 * before it checks anything, so stale derived values are never checked.
 */
#include "sale/KaraSaleInvoice.h"

#include "ledger/Ledger.h"

namespace corvans::sale {

namespace {

// The discount per-unit value is a percent of the brokerage total.
const Decimal kHundred(100);

// The percent of the brokerage total; 0 without a discount or a brokerage.
Decimal discountPercent(const KaraSaleInvoice& invoice)
{
    return discountPercentOf(invoice.discount.total, invoice.brokery.total);
}

// Each charge is read through postedTotal, so the rules, the receivable and the checks all see the
// same posted amount.
constexpr auto karaPostedDiscount = &postedTotal<&KaraSaleInvoice::discount, KaraSaleInvoice>;
constexpr auto karaPostedLoading = &postedTotal<&KaraSaleInvoice::loading, KaraSaleInvoice>;
constexpr auto karaPostedBrokery = &postedTotal<&KaraSaleInvoice::brokery, KaraSaleInvoice>;

}  // namespace

KaraSaleInvoice calculateKaraInvoice(KaraSaleInvoice invoice)
{
    // Not rounded: 1000 weight less 20 bardana leaves 980.
    invoice.netWeight = invoice.weight - invoice.bardana;
    // The rate is passed through whole before use. For example, 981 × 250 = 245250, and 245250 /
    // 40 = 6131.25, which becomes 6131 at zero decimals, half to even.
    invoice.total = (invoice.netWeight * whole(invoice.rate))
                        .divided(Decimal(kKaraWeightDivisor), 0, Rounding::HalfEven);
    // A kara invoice has no deductions, so its net total equals its total.
    invoice.netTotal = invoice.total;
    // The receivable reads the netTotal set just above, so this order must stay.
    invoice.receivable = karaReceivable(invoice);
    invoice.brokerExpenseAmount = karaBrokerExpense(invoice);
    return invoice;
}

KaraSaleInvoice karaInvoiceBoxLeft(KaraSaleInvoice invoice, KaraBox box)
{
    const Decimal bags = whole(invoice.quantity);
    switch (box) {
    case KaraBox::Quantity:
        // A zero quantity becomes 1 only when the quantity box itself is left.
        if (invoice.quantity.isZero())
            invoice.quantity = Decimal(1);
        break;
    case KaraBox::Rate:
    case KaraBox::Weight:
    case KaraBox::Bardana:
        break;
    case KaraBox::Loading:
        // Kept exact: 2.5 per bag × 15 bags gives 37.5.
        invoice.loading.total = invoice.loading.perUnit * bags;  // not rounded
        break;
    case KaraBox::Brokery:
        invoice.brokery.total = whole(invoice.brokery.perUnit * bags);
        break;
    case KaraBox::Discount:
        // The discount per-unit value is a percent: 5 × a brokerage of 1200 / 100 = 60.
        invoice.discount.total =
            (invoice.discount.perUnit * whole(invoice.brokery.total)).divided(kHundred, 0, Rounding::HalfEven);
        break;
    case KaraBox::LoadingTotal:
        // When perUnit gives nothing, the loading per bag keeps its old value.
        if (auto value = perUnit(invoice.loading.total, bags))
            invoice.loading.perUnit = *value;
        break;
    case KaraBox::BrokeryTotal:
        // Unlike loading, the brokerage per-unit value falls to 0 when there is no value.
        invoice.brokery.perUnit = perUnit(invoice.brokery.total, bags).value_or(Decimal());
        break;
    case KaraBox::DiscountTotal:
        invoice.discount.perUnit = discountPercent(invoice);
        break;
    }
    // Every box ends in a full recompute. The charge totals themselves stay as set above.
    return calculateKaraInvoice(std::move(invoice));
}

KaraSaleInvoice karaInvoiceLoaded(KaraSaleInvoice stored)
{
    // These divide by the stored quantity as it stands, not by whole(quantity) as the box handlers
    // do.
    stored.loading.perUnit = perUnit(stored.loading.total, stored.quantity).value_or(Decimal());
    stored.brokery.perUnit = perUnit(stored.brokery.total, stored.quantity).value_or(Decimal());
    stored.discount.perUnit = discountPercent(stored);
    return calculateKaraInvoice(std::move(stored));
}

Decimal karaReceivable(const KaraSaleInvoice& invoice)
{
    return invoice.netTotal + karaPostedLoading(invoice);
}

Decimal karaBrokerExpense(const KaraSaleInvoice& invoice)
{
    return karaPostedBrokery(invoice) + karaPostedDiscount(invoice);
}

QString karaBuyerNarration(const KaraSaleInvoice& invoice)
{
    return narration({invoice.loaderName, invoice.vehicleNo, invoice.buyerName, invoice.itemName});
}

QString karaBrokerNarration(const KaraSaleInvoice& invoice)
{
    return narration({invoice.loaderName, invoice.vehicleNo, invoice.brokerName, invoice.itemName});
}

const ledger::PostingRuleTable<KaraSaleInvoice>& karaInvoicePostingRules()
{
    using ledger::Side;
    using R = const KaraSaleInvoice&;
    const auto fixed = fixedAccount<KaraSaleInvoice>;
    const auto above0 = whenAbove0<KaraSaleInvoice>;
    // The boxes of the invoice's own accounts; the form has no text of its
    // own for an account that does not exist.
    const ledger::AccountBox buyerBox{QStringLiteral("utBuyerName"), {}};
    const ledger::AccountBox brokerBox{QStringLiteral("utBrokerName"), {}};
    const ledger::AccountBox expenseBox{QStringLiteral("utIncomeName"), {}};
    // Built on the first call. Row 6 is posted when brokerage is above 0, whatever the discount.
    static const ledger::PostingRuleTable<KaraSaleInvoice> table{
        {1, "goods", fixed(ledger::kKaraSales), Side::Credit, [](R i) { return i.netTotal; }, {},
         karaBuyerNarration},
        {2, "buyer", [](R i) { return i.buyerCode; }, Side::Debit, karaReceivable, {}, karaBrokerNarration,
         buyerBox},
        {3, "discount", fixed(ledger::kBrokerDiscount), Side::Credit, karaPostedDiscount, above0(karaPostedDiscount),
         karaBrokerNarration},
        {4, "loading", fixed(ledger::kLoading), Side::Credit, karaPostedLoading, above0(karaPostedLoading),
         karaBuyerNarration},
        {5, "broker", [](R i) { return i.brokerCode; }, Side::Credit, karaPostedBrokery, above0(karaPostedBrokery),
         karaBuyerNarration, brokerBox},
        {6, "expense", [](R i) { return i.incomeCode; }, Side::Debit, karaBrokerExpense, above0(karaPostedBrokery),
         karaBrokerNarration, expenseBox},
    };
    return table;
}

std::optional<Refusal> checkKaraInvoice(const KaraSaleInvoice& entered, EntryAction action)
{
    const KaraSaleInvoice invoice = calculateKaraInvoice(entered);
    if (auto refusal = checkInvoiceFigures(invoice))
        return refusal;
    if (auto refusal = checkBrokerAndBuyerDiffer(invoice, action))
        return refusal;
    // The buyer's row is always posted: it needs an account.
    if (isEmptyCode(invoice.buyerCode))
        return Refusal{texts::invoices::kPartyMissing, QStringLiteral("utBuyerName")};
    // Passes the posted discount and brokerage, the amounts the rules post.
    return checkAmountsAndBrokerage(invoice, karaPostedDiscount(invoice), karaPostedBrokery(invoice));
}

}  // namespace corvans::sale
