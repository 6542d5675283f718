/*
 * Computes a brokerage invoice from its boxes and builds its checks, figures and posting rules.
 * brokerageInvoiceBoxLeft and brokerageInvoiceLoaded fill in the per-unit values, the percent or
 * the totals. Both end in calculateBrokerageInvoice, which derives NET BUYER, NET SELLER and
 * INCOME from the whole totals. The posting rules and checkBrokerageInvoice use the same helpers,
 * so the form, the ledger and the checks agree.
 */
#include "sale/BrokerageInvoice.h"

namespace corvans::sale {

namespace {

const Decimal kHundred(100);

// The discount as a percent of the whole buyer total, to three decimals half to even: a discount
// of 50 on a buyer total of 1200 gives 5000 / 1200 = 4.167. A zero discount or a zero buyer total
// gives 0, and the division is never reached.
Decimal discountPercent(const BrokerageInvoice& invoice)
{
    const Decimal buyerTotal = whole(invoice.brokeryBuyerTotal);
    if (invoice.discountTotal.isZero() || buyerTotal.isZero())
        return Decimal();
    return (whole(invoice.discountTotal) * kHundred).divided(buyerTotal, 3, Rounding::HalfEven);
}

Decimal receivableOf(const BrokerageInvoice& invoice)
{
    // The whole buyer total less the whole discount, which goes below zero when the discount is
    // larger: totals of 1200.4 and 50 give 1200 - 50 = 1150.
    return whole(invoice.brokeryBuyerTotal) - whole(invoice.discountTotal);
}

Decimal payableOf(const BrokerageInvoice& invoice)
{
    return whole(invoice.brokerySellerTotal);
}

Decimal incomeOf(const BrokerageInvoice& invoice)
{
    // With a seller total of 800 next to that example, income is 1150 + 800 = 1950.
    return receivableOf(invoice) + payableOf(invoice);
}

// One row whose side follows the sign of `amount`: `positive` for a value of
// 0 or more, the other side for a negative one, always at its size.
template <class Amount>
void addSigned(ledger::PostingRuleTable<BrokerageInvoice>& table, int line, const char* name,
               std::function<QString(const BrokerageInvoice&)> account, ledger::Side positive,
               Amount amount, bool skipZero, QString (*narrationOf)(const BrokerageInvoice&), ledger::AccountBox box)
{
    using ledger::Side;
    // The opposite side, used when the amount is negative.
    const Side negative = positive == Side::Debit ? Side::Credit : Side::Debit;
    // The positive-side rule: with skipZero it needs an amount above 0; without it, an amount of 0
    // still posts on this side.
    table.push_back({line, name, account, positive, amount,
                     [amount, skipZero](const BrokerageInvoice& i) {
                         const Decimal v = amount(i);
                         return skipZero ? v > Decimal() : !v.isNegative();
                     },
                     narrationOf, box});
    // The negative-side rule posts the negated amount, so a NET BUYER of -30 becomes a credit of
    // 30. The two conditions never both hold, so a line yields at most one row.
    table.push_back({line, name, account, negative, [amount](const BrokerageInvoice& i) { return -amount(i); },
                     [amount](const BrokerageInvoice& i) { return amount(i).isNegative(); }, narrationOf, box});
}

}  // namespace

BrokerageInvoice calculateBrokerageInvoice(BrokerageInvoice invoice)
{
    invoice.receivable = receivableOf(invoice);
    invoice.payable = payableOf(invoice);
    invoice.income = incomeOf(invoice);
    return invoice;
}

BrokerageInvoice brokerageInvoiceBoxLeft(BrokerageInvoice invoice, BrokerageBox box)
{
    // The quantity is read as a whole number for every product below.
    const Decimal units = whole(invoice.quantity);
    const auto discountOnBuyerTotal = [&invoice] {
        // Percent of the whole buyer total, rounded to a whole number half to even: 5% of 1150 is
        // 57.5, which becomes 58.
        return (invoice.discount * whole(invoice.brokeryBuyerTotal)).divided(kHundred, 0, Rounding::HalfEven);
    };
    switch (box) {
    case BrokerageBox::Quantity:
        // A new quantity rebuilds all three totals from their per-unit values; the discount is
        // worked out after the buyer total it depends on.
        invoice.brokeryBuyerTotal = invoice.brokeryBuyer * units;
        invoice.brokerySellerTotal = invoice.brokerySeller * units;
        invoice.discountTotal = discountOnBuyerTotal();
        break;
    case BrokerageBox::Rate:
        // The rate enters no amount, so leaving it only recomputes the derived figures.
        break;
    case BrokerageBox::BrokeryBuyer:
        // Only the buyer total changes here; the discount total stays as it was until the discount
        // or the quantity box is left.
        invoice.brokeryBuyerTotal = invoice.brokeryBuyer * units;
        break;
    case BrokerageBox::BrokerySeller:
        invoice.brokerySellerTotal = invoice.brokerySeller * units;
        break;
    case BrokerageBox::BrokeryBuyerTotal:
        // When perUnit gives no value, the buyer's per-unit value is kept as it was.
        if (auto value = perUnit(whole(invoice.brokeryBuyerTotal), units))
            invoice.brokeryBuyer = *value;
        break;
    case BrokerageBox::BrokerySellerTotal:
        // On the seller side, a missing per-unit value becomes 0.
        invoice.brokerySeller = perUnit(whole(invoice.brokerySellerTotal), units).value_or(Decimal());
        break;
    case BrokerageBox::Discount:
        invoice.discountTotal = discountOnBuyerTotal();
        break;
    case BrokerageBox::DiscountTotal:
        invoice.discount = discountPercent(invoice);
        break;
    }
    return calculateBrokerageInvoice(std::move(invoice));
}

BrokerageInvoice brokerageInvoiceLoaded(BrokerageInvoice stored)
{
    // The per-unit values come from the stored totals and quantity as they are, not first rounded
    // to whole numbers as in brokerageInvoiceBoxLeft.
    stored.brokeryBuyer = perUnit(stored.brokeryBuyerTotal, stored.quantity).value_or(Decimal());
    stored.brokerySeller = perUnit(stored.brokerySellerTotal, stored.quantity).value_or(Decimal());
    stored.discount = discountPercent(stored);
    return calculateBrokerageInvoice(std::move(stored));
}

QString brokerageSellerNarration(const BrokerageInvoice& invoice)
{
    return narration({invoice.vehicleNo, invoice.sellerName, invoice.itemName});
}

QString brokerageBuyerNarration(const BrokerageInvoice& invoice)
{
    return narration({invoice.vehicleNo, invoice.buyerName, invoice.itemName});
}

const ledger::PostingRuleTable<BrokerageInvoice>& brokerageInvoicePostingRules()
{
    using ledger::Side;
    // Built once, on the first call, and the same table is returned to every later caller.
    static const ledger::PostingRuleTable<BrokerageInvoice> table = [] {
        ledger::PostingRuleTable<BrokerageInvoice> rules;
        // The buyer and the seller read as the store's entry check has them;
        // the income account has no text of its own.
        addSigned(rules, 1, "buyer", [](const BrokerageInvoice& i) { return i.buyerCode; }, Side::Debit,
                  receivableOf, false, brokerageSellerNarration,
                  {QStringLiteral("utBuyerName"), texts::invoices::kBuyerMissing});
        addSigned(rules, 2, "seller", [](const BrokerageInvoice& i) { return i.sellerCode; }, Side::Debit,
                  payableOf, false, brokerageBuyerNarration,
                  {QStringLiteral("utSellerName"), texts::invoices::kSellerMissing});
        // Because skipZero is set, an income of 0 produces no ledger row.
        addSigned(rules, 3, "income", [](const BrokerageInvoice& i) { return i.incomeCode; }, Side::Credit,
                  incomeOf, true, brokerageSellerNarration, {QStringLiteral("utIncomeName"), {}});
        return rules;
    }();
    return table;
}

std::vector<figures::Figure> brokerageInvoiceFigures(const BrokerageInvoice& invoice)
{
    using figures::Kind;
    return {
        {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), invoice.quantity, Kind::Whole},
        {QStringLiteral("RATE"), QStringLiteral("txtRate"), invoice.rate},
        {QStringLiteral("BROKERY BUYER"), QStringLiteral("txtBrokeryBuyer"), invoice.brokeryBuyer, Kind::PerUnit},
        {QStringLiteral("BROKERY BUYER TOTAL"), QStringLiteral("txtBrokeryBuyerTotal"),
         invoice.brokeryBuyerTotal},
        {QStringLiteral("DISCOUNT"), QStringLiteral("txtDiscount"), invoice.discount, Kind::PerUnit},
        {QStringLiteral("DISCOUNT TOTAL"), QStringLiteral("txtDiscountTotal"), invoice.discountTotal},
        {QStringLiteral("BROKERY SELLER"), QStringLiteral("txtBrokerySeller"), invoice.brokerySeller,
         Kind::PerUnit},
        {QStringLiteral("BROKERY SELLER TOTAL"), QStringLiteral("txtBrokerySellerTotal"),
         invoice.brokerySellerTotal},
        // NET BUYER may be below zero (a discount above the brokerage):
        // it posts on the other side.
        {QStringLiteral("NET BUYER"), QStringLiteral("txtReceivable"), invoice.receivable, Kind::Derived},
        {QStringLiteral("NET SELLER"), QStringLiteral("txtPayable"), invoice.payable, Kind::Derived},
        {QStringLiteral("INCOME"), QStringLiteral("txtIncome"), invoice.income, Kind::Derived},
    };
}

std::optional<Refusal> checkBrokerageInvoice(const BrokerageInvoice& entered)
{
    // The derived figures are recomputed from the entered values, so a stale NET BUYER, NET SELLER
    // or INCOME cannot pass the checks.
    const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
    if (auto refusal = figures::checkFigures(brokerageInvoiceFigures(invoice)))
        return refusal;
    // The codes are compared after normalizedCode, so two codes that normalize alike count as the
    // same party.
    if (normalizedCode(invoice.buyerCode) == normalizedCode(invoice.sellerCode))
        return Refusal{texts::invoices::kBuyerAndSellerSame, QStringLiteral("utBuyerName")};
    if (isEmptyCode(invoice.buyerCode))
        return Refusal{texts::invoices::kBuyerMissing, QStringLiteral("utBuyerName")};
    if (isEmptyCode(invoice.sellerCode))
        return Refusal{texts::invoices::kSellerMissing, QStringLiteral("utSellerName")};
    // An income account is required only when there is income to post, matching the income rule
    // that posts nothing for 0.
    if (!invoice.income.isZero() && isEmptyCode(invoice.incomeCode))
        return Refusal{QStringLiteral("Income A/C is missing, Please check income account."),
                       QStringLiteral("utIncomeName")};
    return std::nullopt;
}

}  // namespace corvans::sale
