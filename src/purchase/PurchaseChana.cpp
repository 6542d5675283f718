#include "purchase/PurchaseChana.h"

#include "purchase/InvoicePostingRules.h"

namespace corvans::purchase {

namespace {

constexpr int kWeightDecimals = 3;

// Kacher, damage and sabz dana are taken on 77/220 (0.35) of the quantity.
const Decimal kKacherShare = *Decimal::parse(u"0.35");

Decimal quantityOf(const PurchaseChana& r)
{
    return whole(r.quantity);
}

Decimal onHalfQuantity(const Decimal& perBag, const Decimal& q)
{
    return (q * perBag).divided(Decimal(2), 0, Rounding::HalfEven);
}

Decimal onKacherShare(const Decimal& perBag, const Decimal& q)
{
    return (kKacherShare * q * perBag).roundHalfEven(0);
}

// whole(total) x 100 / whole(base), 3 decimals; 0 when either counts as 0.
Decimal percentOf(const Decimal& total, const Decimal& base)
{
    if (whole(total).isZero() || whole(base).isZero())
        return Decimal(0);
    return perUnit(whole(total) * Decimal(100), whole(base)).value_or(Decimal(0));
}

Decimal brokeragePerUnit(const PurchaseChana& r)
{
    return perUnit(whole(r.brokerySellerTotal), quantityOf(r)).value_or(Decimal(0));
}

Decimal unloadingPerUnit(const PurchaseChana& r)
{
    return perUnit(whole(r.unloadingTotal), quantityOf(r)).value_or(r.unloading);
}

}  // namespace

Decimal defaultChanaBardana(const Decimal& quantity)
{
    return whole(quantity).divided(Decimal(2), 0, Rounding::HalfEven);
}

Decimal defaultChanaVibration(const Decimal& quantity)
{
    return whole(quantity).divided(Decimal(6), 0, Rounding::HalfEven);  // 40/240 of it
}

PurchaseChanaAmounts calculateChanaInvoice(const PurchaseChana& r)
{
    const Decimal q = quantityOf(r);
    PurchaseChanaAmounts a;
    a.namiTotal = onHalfQuantity(r.nami, q);
    a.kundiTotal = onHalfQuantity(r.kundi, q);
    a.kacherTotal = onKacherShare(r.kacher, q);
    a.damageTotal = onKacherShare(r.damage, q);
    a.sabzDanaTotal = onKacherShare(r.sabzDana, q);
    a.netWeight = (r.weight - whole(r.bardana) - a.namiTotal - whole(r.vibration) - a.kacherTotal
                   - a.kundiTotal - a.damageTotal - a.sabzDanaTotal)
                      .roundHalfEven(kWeightDecimals);
    a.total = (a.netWeight * whole(r.rate)).divided(Decimal(40), 0, Rounding::HalfEven);
    a.wattaTotal = (q * Decimal(10) * r.watta).roundHalfEven(0);
    a.netTotal = a.total - whole(r.karayaKanta) - a.wattaTotal;
    a.payable = a.netTotal - whole(r.taxTotal) - whole(r.unloadingTotal) - whole(r.munshiana);
    a.purchaseAmount = a.total - a.wattaTotal;
    a.brokerExpenseAmount = whole(r.discountTotal) + whole(r.brokerySellerTotal);
    return a;
}

PurchaseChana afterLeaving(PurchaseChana r, PurchaseChanaBox box)
{
    const Decimal q = quantityOf(r);
    switch (box) {
    case PurchaseChanaBox::Quantity:
        if (q.isZero())
            r.quantity = Decimal(1);
        r.bardana = defaultChanaBardana(r.quantity);
        r.vibration = defaultChanaVibration(r.quantity);
        break;
    case PurchaseChanaBox::Unloading:
        r.unloadingTotal = r.unloading * q;
        break;
    case PurchaseChanaBox::UnloadingTotal:
        r.unloading = unloadingPerUnit(r);
        break;
    case PurchaseChanaBox::BrokerySeller:
        r.brokerySellerTotal = r.brokerySeller * q;
        break;
    case PurchaseChanaBox::BrokerySellerTotal:
        r.brokerySeller = brokeragePerUnit(r);
        break;
    case PurchaseChanaBox::Discount:
        r.discountTotal = (r.discount * whole(r.brokerySellerTotal))
                              .divided(Decimal(100), 0, Rounding::HalfEven);
        break;
    case PurchaseChanaBox::DiscountTotal:
        r.discount = percentOf(r.discountTotal, r.brokerySellerTotal);
        break;
    case PurchaseChanaBox::Tax:
        r.taxTotal = (calculateChanaInvoice(r).netTotal * r.tax)
                         .divided(Decimal(100), 0, Rounding::HalfEven);
        break;
    case PurchaseChanaBox::TaxTotal:
        r.tax = percentOf(r.taxTotal, calculateChanaInvoice(r).netTotal);
        break;
    // The nami and kundi totals are derived from the typed per-bag values:
    // leaving them keeps the typed value.
    case PurchaseChanaBox::NamiTotal:
    case PurchaseChanaBox::KundiTotal:
    case PurchaseChanaBox::Rate:
    case PurchaseChanaBox::Weight:
    case PurchaseChanaBox::Bardana:
    case PurchaseChanaBox::Vibration:
    case PurchaseChanaBox::Nami:
    case PurchaseChanaBox::Kundi:
    case PurchaseChanaBox::Kacher:
    case PurchaseChanaBox::Damage:
    case PurchaseChanaBox::SabzDana:
    case PurchaseChanaBox::Watta:
    case PurchaseChanaBox::KarayaKanta:
    case PurchaseChanaBox::Munshiana:
        break;
    }
    return r;
}

PurchaseChana withPerUnitValuesFromTotals(PurchaseChana r)
{
    const Decimal q = quantityOf(r);
    r.unloading = perUnit(whole(r.unloadingTotal), q).value_or(Decimal(0));
    r.brokerySeller = brokeragePerUnit(r);
    r.discount = percentOf(r.discountTotal, r.brokerySellerTotal);
    // The tax is a percent of the net total, which none of the above moves.
    r.tax = percentOf(r.taxTotal, calculateChanaInvoice(r).netTotal);
    return r;
}

QString sellerNarration(const PurchaseChana& r)
{
    return sellerNarrationOf(r);
}

QString brokerNarration(const PurchaseChana& r)
{
    return brokerNarrationOf(r);
}

std::optional<Refusal> checkPurchaseChana(const PurchaseChana& r, EntryAction action)
{
    return checkInvoiceEntry(r, action, calculateChanaInvoice(r).payable);
}

const ledger::PostingRuleTable<PurchaseChana>& purchaseChanaPostingRules()
{
    using R = PurchaseChana;
    static const ledger::PostingRuleTable<R> table = detail::invoicePostingRules<R>(
        [](const R& r) { return calculateChanaInvoice(r).purchaseAmount; },
        [](const R& r) { return calculateChanaInvoice(r).payable; },
        [](const R& r) { return calculateChanaInvoice(r).brokerExpenseAmount; }, sellerNarration,
        brokerNarration);
    return table;
}

}  // namespace corvans::purchase
