#include "purchase/PurchaseInvoice.h"

#include "purchase/InvoicePostingRules.h"

namespace corvans::purchase {

namespace {

constexpr int kWeightDecimals = 3;

const Decimal kWattaShare = *Decimal::parse(u"0.35");  // watta's base: 0.35 of the quantity

// The rounded quantity, the base of every per-unit value.
Decimal quantityOf(const PurchaseInvoice& r)
{
    return whole(r.quantity);
}

Decimal wattaPerUnit(const PurchaseInvoice& r)
{
    return perUnit(whole(r.wattaTotal), quantityOf(r) * kWattaShare).value_or(Decimal(0));
}

Decimal perBagOnHalfQuantity(const Decimal& total, const Decimal& q)
{
    return perUnit(whole(total) * Decimal(2), q).value_or(Decimal(0));
}

}  // namespace

Decimal defaultBardana(const Decimal& quantity)
{
    return (whole(quantity) * Decimal(25)).divided(Decimal(220), 0, Rounding::HalfEven);
}

Decimal defaultVibration(const Decimal& quantity)
{
    return (whole(quantity) * Decimal(40)).divided(Decimal(220), 0, Rounding::HalfEven);
}

PurchaseInvoiceAmounts calculateInvoice(const PurchaseInvoice& r)
{
    PurchaseInvoiceAmounts a;
    a.netWeight = (r.weight - whole(r.bardana) - whole(r.vibration) - whole(r.wattaTotal)
                   - whole(r.kacherTotal) - whole(r.namiTotal))
                      .roundHalfEven(kWeightDecimals);
    a.total = (a.netWeight * whole(r.rate)).divided(Decimal(40), 0, Rounding::HalfEven);
    a.netTotal = a.total - whole(r.karayaKanta);
    a.payable = a.netTotal - whole(r.taxTotal) - whole(r.unloadingTotal) - whole(r.munshiana);
    a.totalAmount = a.total;
    a.brokerExpenseAmount = whole(r.brokerySellerTotal) + whole(r.discountTotal);
    return a;
}

PurchaseInvoice afterLeaving(PurchaseInvoice r, PurchaseInvoiceBox box)
{
    if (detail::leaveCommonBox(r, box, defaultBardana, defaultVibration))
        return r;
    const Decimal q = quantityOf(r);
    switch (box) {
    case PurchaseInvoiceBox::Watta:
        r.wattaTotal = whole(r.watta * q * kWattaShare);
        break;
    case PurchaseInvoiceBox::WattaTotal:
        r.watta = wattaPerUnit(r);
        break;
    case PurchaseInvoiceBox::Kacher:
        r.kacherTotal = (r.kacher * q).divided(Decimal(2), 0, Rounding::HalfEven);
        break;
    case PurchaseInvoiceBox::KacherTotal:
        r.kacher = perBagOnHalfQuantity(r.kacherTotal, q);
        break;
    case PurchaseInvoiceBox::Nami:
        r.namiTotal = (r.nami * q).divided(Decimal(2), 0, Rounding::HalfEven);
        break;
    case PurchaseInvoiceBox::NamiTotal:
        r.nami = perBagOnHalfQuantity(r.namiTotal, q);
        break;
    default:  // a plain value box, or one of the common boxes above
        break;
    }
    return r;
}

PurchaseInvoice withPerUnitValuesFromTotals(PurchaseInvoice r)
{
    const Decimal q = quantityOf(r);
    r.watta = wattaPerUnit(r);
    r.kacher = perBagOnHalfQuantity(r.kacherTotal, q);
    r.nami = perBagOnHalfQuantity(r.namiTotal, q);
    detail::commonPerUnitValuesFromTotals(r);
    return r;
}

QString sellerNarration(const PurchaseInvoice& r)
{
    return sellerNarrationOf(r);
}

QString brokerNarration(const PurchaseInvoice& r)
{
    return brokerNarrationOf(r);
}

std::optional<Refusal> checkPurchaseInvoice(const PurchaseInvoice& r, EntryAction action)
{
    return checkInvoiceEntry(r, action, calculateInvoice(r).payable);
}

const ledger::PostingRuleTable<PurchaseInvoice>& purchaseInvoicePostingRules()
{
    using R = PurchaseInvoice;
    static const ledger::PostingRuleTable<R> table = detail::invoicePostingRules<R>(
        [](const R& r) { return calculateInvoice(r).totalAmount; },
        [](const R& r) { return calculateInvoice(r).payable; },
        [](const R& r) { return calculateInvoice(r).brokerExpenseAmount; }, sellerNarration,
        brokerNarration);
    return table;
}

}  // namespace corvans::purchase
