#include "purchase/PurchaseChana.h"

#include "purchase/InvoicePostingRules.h"

namespace corvans::purchase {

namespace {

// Kacher, damage and sabz dana are taken on 77/220 (0.35) of the quantity.
const Decimal kKacherShare = *Decimal::parse(u"0.35");

Decimal quantityOf(const PurchaseChana& r)
{
    return whole(r.quantity);
}

Decimal onKacherShare(const Decimal& perBag, const Decimal& q)
{
    return (kKacherShare * q * perBag).roundHalfEven(0);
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
    a.namiTotal = detail::onHalfQuantity(r.nami, q);
    a.kundiTotal = detail::onHalfQuantity(r.kundi, q);
    a.kacherTotal = onKacherShare(r.kacher, q);
    a.damageTotal = onKacherShare(r.damage, q);
    a.sabzDanaTotal = onKacherShare(r.sabzDana, q);
    a.netWeight = r.weight - whole(r.bardana) - a.namiTotal - whole(r.vibration) - a.kacherTotal - a.kundiTotal
                  - a.damageTotal - a.sabzDanaTotal;
    a.total = (a.netWeight * whole(r.rate)).divided(Decimal(40), 0, Rounding::HalfEven);
    a.wattaTotal = (q * Decimal(10) * r.watta).roundHalfEven(0);
    a.netTotal = a.total - whole(r.karayaKanta) - a.wattaTotal;
    a.payable = a.netTotal - whole(r.taxTotal) - whole(r.unloadingTotal) - whole(r.munshiana);
    a.purchaseAmount = a.total - a.wattaTotal;
    a.brokerExpenseAmount = whole(r.discountTotal) + whole(r.brokerySellerTotal);
    return a;
}

namespace {

// The tax percent of the net total the computation gives: whole.
Decimal taxOnNetTotal(const PurchaseChana& r)
{
    return (calculateChanaInvoice(r).netTotal * r.tax).divided(Decimal(100), 0, Rounding::HalfEven);
}

}  // namespace

PurchaseChana afterLeaving(PurchaseChana r, PurchaseChanaBox box)
{
    if (detail::leaveCommonBox(r, box, defaultChanaBardana, defaultChanaVibration)) {
        // A new quantity moves the net total (the deductions and the watta
        // follow it): the tax follows its percent, after the other totals.
        if (box == PurchaseChanaBox::Quantity)
            r.taxTotal = taxOnNetTotal(r);
        return r;
    }
    switch (box) {
    case PurchaseChanaBox::Tax:
        r.taxTotal = taxOnNetTotal(r);
        break;
    case PurchaseChanaBox::TaxTotal:
        r.tax = detail::percentOf(r.taxTotal, calculateChanaInvoice(r).netTotal);
        break;
    // The deduction totals are derived from the typed per-bag values:
    // leaving them keeps the typed value. The rest are plain value boxes
    // or the common boxes above.
    default:
        break;
    }
    return r;
}

PurchaseChana withPerUnitValuesFromTotals(PurchaseChana r)
{
    detail::commonPerUnitValuesFromTotals(r);
    // The tax is a percent of the net total, which none of the above moves.
    r.tax = detail::percentOf(r.taxTotal, calculateChanaInvoice(r).netTotal);
    return r;
}

std::vector<figures::Figure> purchaseChanaFigures(const PurchaseChana& r)
{
    // The per-bag deductions are kept as typed; the tax percent as its total.
    return invoiceFigures(r, {
                                 {QStringLiteral("NAMI PER BORI"), QStringLiteral("txtNami"), r.nami},
                                 {QStringLiteral("KUNDI"), QStringLiteral("txtKundi"), r.kundi},
                                 {QStringLiteral("KACHER"), QStringLiteral("txtKacher"), r.kacher},
                                 {QStringLiteral("DAMAGE"), QStringLiteral("txtDamage"), r.damage},
                                 {QStringLiteral("SABZ DANA"), QStringLiteral("txtSabzDana"), r.sabzDana},
                                 {QStringLiteral("WATTA"), QStringLiteral("txtWatta"), r.watta},
                                 {QStringLiteral("TAX"), QStringLiteral("txtTax"), r.tax, figures::Kind::PerUnit},
                             });
}

std::optional<Refusal> checkPurchaseChana(const PurchaseChana& r, EntryAction action)
{
    if (auto refusal = figures::checkFigures(purchaseChanaFigures(r)))
        return refusal;
    const PurchaseChanaAmounts a = calculateChanaInvoice(r);
    if (auto refusal = checkDerivedFigures(a.total, a.netTotal, a.payable))
        return refusal;
    return checkInvoiceEntry(r, action, a.payable);
}

const ledger::PostingRuleTable<PurchaseChana>& purchaseChanaPostingRules()
{
    static const auto table =
        detail::invoicePostingRules(&calculateChanaInvoice, &PurchaseChanaAmounts::purchaseAmount);
    return table;
}

}  // namespace corvans::purchase
