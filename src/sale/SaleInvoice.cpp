/*
 * Computes a sale invoice from its typed boxes, builds its ledger rows and checks it before SAVE
 * or MODIFY. Each charge is a per-unit value and a total. Leaving a box goes through
 * saleInvoiceBoxLeft, which uses kChargeBoxes to mark totals as kept or following and to derive
 * per-unit values. A load goes through saleInvoiceLoaded, which keeps every stored total. Both end
 * in calculateSaleInvoice, which rebuilds only the totals that are not kept, then the derived
 * amounts. The posted* helpers take each total as a whole number, and the receivable, the broker
 * expense and the posting table all use them, so the rows add up the same way.
 */
#include "sale/SaleInvoice.h"

#include "ledger/Ledger.h"

#include <utility>

namespace corvans::sale {

namespace {

// Divisor for the discount percent: 2.5 percent of a brokerage total of 400 gives 10.
const Decimal kHundred(100);

// Each sale type with the voucher type its rows post under.
const std::pair<QString, QString> kSaleTypes[] = {
    {kMoong, kSaleVoucherType},
    {kChana, kSaleChanaVoucherType},
};

// Watta is counted on 35 hundredths of each bag.
const Decimal kWattaFactor = *Decimal::parse(u"0.35");

// For example, 40 bags give 14 watta units.
Decimal wattaUnits(const SaleInvoice& invoice)
{
    return invoice.quantity * kWattaFactor;
}

// The per-unit value derived from a typed or stored total.
void deriveWatta(SaleInvoice& invoice)
{
    // A watta total of 70 over 40 bags (14 units) gives 5 per unit. When perUnit gives no value,
    // the per-unit box shows 0.
    invoice.watta.perUnit = perUnit(invoice.watta.total, wattaUnits(invoice)).value_or(Decimal());
}

// The bag price and the brokerage per bag; 0 without bags.
template <auto charge>
void derivePerBag(SaleInvoice& invoice)
{
    (invoice.*charge).perUnit = perUnit((invoice.*charge).total, invoice.quantity).value_or(Decimal());
}

// Without bags the loading per bag keeps what it held.
void deriveLoading(SaleInvoice& invoice)
{
    // Unlike derivePerBag, an empty result leaves the old per-bag value in place instead of
    // writing 0.
    if (auto value = perUnit(invoice.loading.total, invoice.quantity))
        invoice.loading.perUnit = *value;
}

// The percent of the brokerage total; 0 without a discount or a brokerage.
void deriveDiscount(SaleInvoice& invoice)
{
    // The percent is read against the brokerage total as it stands, which may itself be kept or
    // followed.
    invoice.discount.perUnit = discountPercentOf(invoice.discount.total, invoice.brokery.total);
}

// Each charge with its two boxes: leaving the per-unit box makes the total
// follow it again; leaving the total box keeps the total and derives the
// per-unit value from it. A new quantity makes the totals the computation
// builds from it follow their per-unit values again (not the watta, which
// only its own boxes change).
struct ChargeBoxes {
    // Member pointer to the charge, so one loop in saleInvoiceBoxLeft and saleInvoiceLoaded serves
    // all five charges.
    Charge SaleInvoice::*charge;
    SaleBox perUnitBox;
    SaleBox totalBox;
    // Run when the total box is left, and for every charge on a load.
    void (*derive)(SaleInvoice&);
    // False only for the watta, so a new quantity leaves a kept watta total as it is.
    bool followsQuantity;
};

// Each SaleBox appears in at most one entry. Quantity, Rate, Weight, Bardana and Munshiana appear
// only as boxes that trigger the recomputation; Quantity is also checked against followsQuantity.
const ChargeBoxes kChargeBoxes[] = {
    {&SaleInvoice::watta, SaleBox::Watta, SaleBox::WattaTotal, deriveWatta, false},
    {&SaleInvoice::bardanaPrice, SaleBox::BardanaPrice, SaleBox::BardanaTotal,
     derivePerBag<&SaleInvoice::bardanaPrice>, true},
    {&SaleInvoice::brokery, SaleBox::Brokery, SaleBox::BrokeryTotal, derivePerBag<&SaleInvoice::brokery>, true},
    {&SaleInvoice::discount, SaleBox::Discount, SaleBox::DiscountTotal, deriveDiscount, true},
    {&SaleInvoice::loading, SaleBox::Loading, SaleBox::LoadingTotal, deriveLoading, true},
};

}  // namespace

// Linear search of kSaleTypes; an unknown type gives an empty QString.
QString saleVoucherType(const QString& saleType)
{
    for (const auto& [type, voucherType] : kSaleTypes)
        if (type == saleType)
            return voucherType;
    return QString();
}

// The reverse lookup; an unknown voucher type gives an empty QString.
QString saleTypeOfVoucher(const QString& voucherType)
{
    for (const auto& [type, typeVoucher] : kSaleTypes)
        if (typeVoucher == voucherType)
            return type;
    return QString();
}

// A weightFormula of 0 from the item keeps the invoice total at 0 in calculateSaleInvoice.
void SaleInvoice::setItem(const SaleItem& item)
{
    itemCode = item.code;
    itemName = item.nameUrdu;
    weightFormula = item.weightFormula;
    itemAccountCode = item.accountCode;
}

// Assigning Charge{} also clears totalKept, so these totals follow their per-unit values again.
void clearAmounts(SaleInvoiceFields& invoice)
{
    invoice.vehicleNo.clear();
    invoice.quantity = invoice.rate = invoice.weight = invoice.bardana = 0;
    invoice.brokery = invoice.discount = invoice.loading = Charge{};
}

// The order matters. The watta total comes first because net weight subtracts it, and the
// brokerage total comes before the discount because the discount is a percent of it.
SaleInvoice calculateSaleInvoice(SaleInvoice invoice)
{
    if (!invoice.watta.totalKept)
        invoice.watta.total = whole(invoice.watta.perUnit * wattaUnits(invoice));

    // A weight of 4000, bags weighing 40 and a watta total of 14 give a net weight of 3946.000.
    invoice.netWeight = (invoice.weight - invoice.bardana - invoice.watta.total).roundHalfEven(3);
    // No item, no divisor: the total stays 0 until an item is chosen.
    invoice.total = invoice.weightFormula > 0
        ? (invoice.netWeight * whole(invoice.rate)).divided(Decimal(invoice.weightFormula), 0, Rounding::HalfEven)
        : Decimal();
    invoice.netTotal = invoice.total;

    // Bags are counted as a whole number for every per-bag total below.
    const Decimal bags = whole(invoice.quantity);
    if (!invoice.bardanaPrice.totalKept)
        invoice.bardanaPrice.total = whole(invoice.bardanaPrice.perUnit * bags);
    if (!invoice.brokery.totalKept)
        invoice.brokery.total = whole(invoice.brokery.perUnit * bags);
    // With 2.5 percent and a brokerage total of 400, the discount total is 2.5 × 400 / 100 = 10.
    if (!invoice.discount.totalKept)
        invoice.discount.total =
            (invoice.discount.perUnit * whole(invoice.brokery.total)).divided(kHundred, 0, Rounding::HalfEven);
    if (!invoice.loading.totalKept)
        invoice.loading.total = invoice.loading.perUnit * bags;  // not rounded; stored as it stands

    // Runs after every total is settled, because both sums read those totals.
    invoice.receivable = saleReceivable(invoice);
    invoice.brokerExpenseAmount = saleBrokerExpense(invoice);
    return invoice;
}

// For example, a brokerage total of 400 typed over 40 bags is kept and shows 10 per bag. Changing
// the quantity to 50 then releases it, and it becomes 500.
SaleInvoice saleInvoiceBoxLeft(SaleInvoice invoice, SaleBox box)
{
    // Only a quantity left at zero becomes 1.
    if (box == SaleBox::Quantity && invoice.quantity.isZero())
        invoice.quantity = Decimal(1);
    for (const ChargeBoxes& c : kChargeBoxes) {
        if (box == c.perUnitBox || (box == SaleBox::Quantity && c.followsQuantity))
            (invoice.*c.charge).totalKept = false;
        if (box == c.totalBox) {
            (invoice.*c.charge).totalKept = true;
            c.derive(invoice);
        }
    }
    return calculateSaleInvoice(std::move(invoice));
}

// The loading per bag is zeroed first because deriveLoading leaves it unchanged when there are no
// bags.
SaleInvoice saleInvoiceLoaded(SaleInvoice stored)
{
    // Without bags a loaded invoice shows no loading per bag.
    stored.loading.perUnit = Decimal();
    // Every total is marked kept, so saving an unchanged load writes back the stored totals
    // exactly.
    for (const ChargeBoxes& c : kChargeBoxes) {
        (stored.*c.charge).totalKept = true;
        c.derive(stored);
    }
    return calculateSaleInvoice(std::move(stored));
}

// The total was divided to 0 places, so every term is whole. The sum then equals the credits of
// the goods, munshiana, bag-price and loading rows.
Decimal saleReceivable(const SaleInvoice& invoice)
{
    return invoice.netTotal + postedBardanaPrice(invoice) + postedLoading(invoice) + postedMunshiana(invoice);
}

// Equals the credits of the broker and discount rows, which row 8 debits.
Decimal saleBrokerExpense(const SaleInvoice& invoice)
{
    return postedBrokery(invoice) + postedDiscount(invoice);
}

// Each posted amount uses the whole value of its total, including the unrounded loading total.
Decimal postedMunshiana(const SaleInvoice& invoice)
{
    return whole(invoice.munshiana);
}

Decimal postedDiscount(const SaleInvoice& invoice)
{
    return postedTotal<&SaleInvoice::discount>(invoice);
}

Decimal postedBardanaPrice(const SaleInvoice& invoice)
{
    return postedTotal<&SaleInvoice::bardanaPrice>(invoice);
}

Decimal postedLoading(const SaleInvoice& invoice)
{
    return postedTotal<&SaleInvoice::loading>(invoice);
}

Decimal postedBrokery(const SaleInvoice& invoice)
{
    return postedTotal<&SaleInvoice::brokery>(invoice);
}

// Narration parts, in order: vehicle, buyer, rate, quantity, marka, item.
QString saleBuyerNarration(const SaleInvoice& invoice)
{
    return narration({invoice.vehicleNo, invoice.buyerName, invoice.rate.toString(),
                      invoice.quantity.toString(), invoice.marka, invoice.itemName});
}

// The same parts as the buyer narration, with the broker's name in place of the buyer's.
QString saleBrokerNarration(const SaleInvoice& invoice)
{
    return narration({invoice.vehicleNo, invoice.brokerName, invoice.rate.toString(),
                      invoice.quantity.toString(), invoice.marka, invoice.itemName});
}

// Each rule lists its number, name, account, side, amount, an optional condition to post, a
// narration, and an optional box to focus when the account is missing.
const ledger::PostingRuleTable<SaleInvoice>& saleInvoicePostingRules()
{
    using ledger::Side;
    using R = const SaleInvoice&;
    const auto fixed = fixedAccount<SaleInvoice>;
    const auto above0 = whenAbove0<SaleInvoice>;
    // The boxes of the invoice's own accounts, with the form's texts for a
    // missing buyer or goods account; broker and expense have none.
    const ledger::AccountBox goodsBox{QStringLiteral("utItemName"), texts::documents::kGoodsAccountMissing};
    const ledger::AccountBox buyerBox{QStringLiteral("utBuyerName"), texts::invoices::kPartyMissing};
    const ledger::AccountBox brokerBox{QStringLiteral("utBrokerName"), {}};
    const ledger::AccountBox expenseBox{QStringLiteral("utIncomeName"), {}};
    // Static, so the table is built from the locals above on the first call and returned
    // thereafter.
    static const ledger::PostingRuleTable<SaleInvoice> table{
        {1, "goods", [](R i) { return i.itemAccountCode; }, Side::Credit, [](R i) { return i.netTotal; }, {},
         saleBuyerNarration, goodsBox},
        {2, "buyer", [](R i) { return i.buyerCode; }, Side::Debit, saleReceivable, {},
         saleBrokerNarration, buyerBox},
        {3, "munshiana", fixed(ledger::kMunshiana), Side::Credit, postedMunshiana, above0(postedMunshiana),
         saleBuyerNarration},
        {4, "discount", fixed(ledger::kBrokerDiscount), Side::Credit, postedDiscount, above0(postedDiscount),
         saleBrokerNarration},
        {5, "bardana", fixed(ledger::kBardanaPrice), Side::Credit, postedBardanaPrice,
         above0(postedBardanaPrice), saleBuyerNarration},
        {6, "loading", fixed(ledger::kLoading), Side::Credit, postedLoading, above0(postedLoading),
         saleBuyerNarration},
        {7, "broker", [](R i) { return i.brokerCode; }, Side::Credit, postedBrokery, above0(postedBrokery),
         saleBuyerNarration, brokerBox},
        {8, "expense", [](R i) { return i.incomeCode; }, Side::Debit, saleBrokerExpense,
         above0(postedBrokery), saleBrokerNarration, expenseBox},
    };
    return table;
}

// Shared figures that the caller's own figures come between. Quantity is checked as a whole
// number, per-unit figures through their totals, and derived figures against the amount limit.
std::vector<figures::Figure> invoiceFigures(const SaleInvoiceFields& r, const std::vector<figures::Figure>& own)
{
    using figures::Kind;
    std::vector<figures::Figure> all = {
        {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), r.quantity, Kind::Whole},
        {QStringLiteral("RATE"), QStringLiteral("txtRate"), r.rate},
        {QStringLiteral("WEIGHT"), QStringLiteral("txtWeight"), r.weight},
        {QStringLiteral("BARDANA"), QStringLiteral("txtBardana"), r.bardana},
    };
    // Inserted here so that the figures are checked in the form's box order.
    all.insert(all.end(), own.begin(), own.end());
    all.insert(all.end(), {
        {QStringLiteral("BROKERY"), QStringLiteral("txtBrokery"), r.brokery.perUnit, Kind::PerUnit},
        {QStringLiteral("BROKERY TOTAL"), QStringLiteral("txtBrokeryTotal"), r.brokery.total},
        {QStringLiteral("DISCOUNT"), QStringLiteral("txtDiscount"), r.discount.perUnit, Kind::PerUnit},
        {QStringLiteral("DISCOUNT TOTAL"), QStringLiteral("txtDiscountTotal"), r.discount.total},
        {QStringLiteral("LOADING+SUTARI"), QStringLiteral("txtLoading"), r.loading.perUnit, Kind::PerUnit},
        {QStringLiteral("LOADING TOTAL"), QStringLiteral("txtLoadingTotal"), r.loading.total},
        {QStringLiteral("TOTAL"), QStringLiteral("txtTotal"), r.total, Kind::Derived},
        {QStringLiteral("NET TOTAL"), QStringLiteral("txtNetTotal"), r.netTotal, Kind::Derived},
        {QStringLiteral("NET RECEIVABLE"), QStringLiteral("txtReceivable"), r.receivable, Kind::Derived},
    });
    return all;
}

std::optional<Refusal> checkInvoiceFigures(const SaleInvoiceFields& invoice, const std::vector<figures::Figure>& own)
{
    return figures::checkFigures(invoiceFigures(invoice, own));
}

std::vector<figures::Figure> saleInvoiceFigures(const SaleInvoice& invoice)
{
    using figures::Kind;
    return invoiceFigures(
        invoice, {
                     {QStringLiteral("WATTA"), QStringLiteral("txtWatta"), invoice.watta.perUnit, Kind::PerUnit},
                     {QStringLiteral("WATTA TOTAL"), QStringLiteral("txtWattaTotal"), invoice.watta.total},
                     {QStringLiteral("BARDANA PRICE"), QStringLiteral("txtBardanaPrice"), invoice.bardanaPrice.perUnit,
                      Kind::PerUnit},
                     {QStringLiteral("BARDANA TOTAL"), QStringLiteral("txtBardanaTotal"), invoice.bardanaPrice.total},
                     {QStringLiteral("MUNSHIANA"), QStringLiteral("txtMunshiana"), invoice.munshiana},
                 });
}

// The first refusal is returned. The checks run on the computed invoice, so derived totals are
// checked exactly as SAVE would store them.
std::optional<Refusal> checkSaleInvoice(const SaleInvoice& entered, EntryAction action)
{
    const SaleInvoice invoice = calculateSaleInvoice(entered);
    if (auto refusal = figures::checkFigures(saleInvoiceFigures(invoice)))
        return refusal;
    if (auto refusal = checkBrokerAndBuyerDiffer(invoice, action))
        return refusal;
    // A blank buyer name or an empty buyer code both take the focus to utBuyerName.
    if (invoice.buyerName.trimmed().isEmpty() || isEmptyCode(invoice.buyerCode))
        return Refusal{texts::invoices::kPartyMissing, QStringLiteral("utBuyerName")};
    if (isEmptyCode(invoice.itemAccountCode))
        return Refusal{texts::documents::kGoodsAccountMissing, QStringLiteral("utItemName")};
    if (invoice.quantity.isZero())
        return Refusal{texts::invoices::kQuantityZero, QStringLiteral("txtQuantity")};
    if (invoice.rate.isZero())
        return Refusal{texts::invoices::kRateZero, QStringLiteral("txtRate")};
    // Given the whole discount and brokerage amounts, the same ones the ledger rows post.
    return checkAmountsAndBrokerage(invoice, postedDiscount(invoice), postedBrokery(invoice));
}

}  // namespace corvans::sale
