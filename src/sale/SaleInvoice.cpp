#include "sale/SaleInvoice.h"

#include "ledger/Ledger.h"

namespace corvans::sale {

namespace {

const Decimal kHundred(100);

// Watta is counted on 35 hundredths of each bag.
const Decimal kWattaFactor = *Decimal::parse(u"0.35");

Decimal wattaUnits(const SaleInvoice& invoice)
{
    return invoice.quantity * kWattaFactor;
}

// The per-unit value derived from a typed or stored total.
void deriveWatta(SaleInvoice& invoice)
{
    invoice.watta.perUnit = perUnit(invoice.watta.total, wattaUnits(invoice)).value_or(Decimal());
}

void deriveBardanaPrice(SaleInvoice& invoice)
{
    invoice.bardanaPrice.perUnit =
        perUnit(invoice.bardanaPrice.total, invoice.quantity).value_or(Decimal());
}

void deriveBrokery(SaleInvoice& invoice)
{
    invoice.brokery.perUnit = perUnit(invoice.brokery.total, invoice.quantity).value_or(Decimal());
}

// Without bags the loading per bag keeps what it held.
void deriveLoading(SaleInvoice& invoice)
{
    if (auto value = perUnit(invoice.loading.total, invoice.quantity))
        invoice.loading.perUnit = *value;
}

// The percent of the brokerage total; 0 without a discount or a brokerage.
void deriveDiscount(SaleInvoice& invoice)
{
    invoice.discount.perUnit = discountPercentOf(invoice.discount.total, invoice.brokery.total);
}

}  // namespace

QString saleVoucherType(const QString& saleType)
{
    if (saleType == kMoong)
        return kSaleVoucherType;
    if (saleType == kChana)
        return kSaleChanaVoucherType;
    return QString();
}

QString saleTypeOfVoucher(const QString& voucherType)
{
    if (voucherType == kSaleVoucherType)
        return kMoong;
    if (voucherType == kSaleChanaVoucherType)
        return kChana;
    return QString();
}

void SaleInvoice::setItem(const SaleItem& item)
{
    itemCode = item.code;
    itemName = item.nameUrdu;
    weightFormula = item.weightFormula;
    itemAccountCode = item.accountCode;
}

SaleInvoice calculateSaleInvoice(SaleInvoice invoice)
{
    if (!invoice.watta.totalKept)
        invoice.watta.total = whole(invoice.watta.perUnit * wattaUnits(invoice));

    invoice.netWeight = (invoice.weight - invoice.bardana - invoice.watta.total).roundHalfEven(2);
    // No item, no divisor: the total stays 0 until an item is chosen.
    invoice.total = invoice.weightFormula > 0
        ? (invoice.netWeight * whole(invoice.rate)).divided(Decimal(invoice.weightFormula), 0, Rounding::HalfEven)
        : Decimal();
    invoice.netTotal = invoice.total;

    const Decimal bags = whole(invoice.quantity);
    if (!invoice.bardanaPrice.totalKept)
        invoice.bardanaPrice.total = whole(invoice.bardanaPrice.perUnit * bags);
    if (!invoice.brokery.totalKept)
        invoice.brokery.total = whole(invoice.brokery.perUnit * bags);
    if (!invoice.discount.totalKept)
        invoice.discount.total =
            (invoice.discount.perUnit * whole(invoice.brokery.total)).divided(kHundred, 0, Rounding::HalfEven);
    if (!invoice.loading.totalKept)
        invoice.loading.total = invoice.loading.perUnit * bags;  // not rounded; stored as it stands

    invoice.receivable = saleReceivable(invoice);
    invoice.brokerExpenseAmount = saleBrokerExpense(invoice);
    return invoice;
}

SaleInvoice saleInvoiceBoxLeft(SaleInvoice invoice, SaleBox box)
{
    switch (box) {
    case SaleBox::Quantity:
        if (invoice.quantity.isZero())
            invoice.quantity = Decimal(1);
        break;
    case SaleBox::Rate:
    case SaleBox::Weight:
    case SaleBox::Bardana:
    case SaleBox::Munshiana:
        break;
    case SaleBox::Watta:
        invoice.watta.totalKept = false;
        break;
    case SaleBox::BardanaPrice:
        invoice.bardanaPrice.totalKept = false;
        break;
    case SaleBox::Brokery:
        invoice.brokery.totalKept = false;
        break;
    case SaleBox::Discount:
        invoice.discount.totalKept = false;
        break;
    case SaleBox::Loading:
        invoice.loading.totalKept = false;
        break;
    case SaleBox::WattaTotal:
        invoice.watta.totalKept = true;
        deriveWatta(invoice);
        break;
    case SaleBox::BardanaTotal:
        invoice.bardanaPrice.totalKept = true;
        deriveBardanaPrice(invoice);
        break;
    case SaleBox::BrokeryTotal:
        invoice.brokery.totalKept = true;
        deriveBrokery(invoice);
        break;
    case SaleBox::DiscountTotal:
        invoice.discount.totalKept = true;
        deriveDiscount(invoice);
        break;
    case SaleBox::LoadingTotal:
        invoice.loading.totalKept = true;
        deriveLoading(invoice);
        break;
    }
    return calculateSaleInvoice(std::move(invoice));
}

SaleInvoice saleInvoiceLoaded(SaleInvoice stored)
{
    for (Charge* charge : {&stored.watta, &stored.bardanaPrice, &stored.brokery, &stored.discount, &stored.loading})
        charge->totalKept = true;
    deriveWatta(stored);
    deriveBardanaPrice(stored);
    deriveBrokery(stored);
    deriveDiscount(stored);
    stored.loading.perUnit = perUnit(stored.loading.total, stored.quantity).value_or(Decimal());
    return calculateSaleInvoice(std::move(stored));
}

Decimal saleReceivable(const SaleInvoice& invoice)
{
    return invoice.netTotal + postedBardanaPrice(invoice) + postedLoading(invoice) + postedMunshiana(invoice);
}

Decimal saleBrokerExpense(const SaleInvoice& invoice)
{
    return postedBrokery(invoice) + postedDiscount(invoice);
}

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

QString saleBuyerNarration(const SaleInvoice& invoice)
{
    return narration({invoice.vehicleNo, invoice.buyerName, invoice.rate.toString(),
                      invoice.quantity.toString(), invoice.marka, invoice.itemName});
}

QString saleBrokerNarration(const SaleInvoice& invoice)
{
    return narration({invoice.vehicleNo, invoice.brokerName, invoice.rate.toString(),
                      invoice.quantity.toString(), invoice.marka, invoice.itemName});
}

const ledger::PostingRuleTable<SaleInvoice>& saleInvoicePostingRules()
{
    using ledger::Side;
    using R = const SaleInvoice&;
    const auto fixed = [](const QString& code) { return [code](R) { return code; }; };
    const auto above0 = [](Decimal (*amount)(R)) { return [amount](R i) { return amount(i) > Decimal(); }; };
    static const ledger::PostingRuleTable<SaleInvoice> table{
        {1, "goods", [](R i) { return i.itemAccountCode; }, Side::Credit, [](R i) { return i.netTotal; }, {},
         saleBuyerNarration},
        {2, "buyer", [](R i) { return i.buyerCode; }, Side::Debit, saleReceivable, {},
         saleBrokerNarration},
        {3, "munshiana", fixed(ledger::kMunshiana), Side::Credit, postedMunshiana, above0(postedMunshiana),
         saleBuyerNarration},
        {4, "discount", fixed(ledger::kBrokerDiscount), Side::Credit, postedDiscount, above0(postedDiscount),
         saleBrokerNarration},
        {5, "bardana", fixed(ledger::kBardanaPrice), Side::Credit, postedBardanaPrice,
         above0(postedBardanaPrice), saleBuyerNarration},
        {6, "loading", fixed(ledger::kLoading), Side::Credit, postedLoading, above0(postedLoading),
         saleBuyerNarration},
        {7, "broker", [](R i) { return i.brokerCode; }, Side::Credit, postedBrokery, above0(postedBrokery),
         saleBuyerNarration},
        {8, "expense", [](R i) { return i.incomeCode; }, Side::Debit, saleBrokerExpense,
         above0(postedBrokery), saleBrokerNarration},
    };
    return table;
}

std::optional<Refusal> checkSaleInvoice(const SaleInvoice& entered, EntryAction action)
{
    const SaleInvoice invoice = calculateSaleInvoice(entered);
    if (auto refusal = checkBrokerAndBuyerDiffer(invoice, action))
        return refusal;
    if (invoice.buyerName.trimmed().isEmpty() || isEmptyCode(invoice.buyerCode))
        return Refusal{texts::invoices::kPartyMissing, QStringLiteral("utBuyerName")};
    if (isEmptyCode(invoice.itemAccountCode))
        return Refusal{texts::documents::kGoodsAccountMissing, QStringLiteral("utItemName")};
    if (invoice.quantity.isZero())
        return Refusal{texts::invoices::kQuantityZero, QStringLiteral("txtQuantity")};
    if (invoice.rate.isZero())
        return Refusal{texts::invoices::kRateZero, QStringLiteral("txtRate")};
    return checkAmountsAndBrokerage(invoice, postedDiscount(invoice), postedBrokery(invoice));
}

}  // namespace corvans::sale
