/*
 * Works out a purchase invoice from plain values. calculateInvoice derives net weight, total, net
 * total and payable from the whole values of the boxes. afterLeaving applies the rule of the box
 * that was left: common boxes go to detail::leaveCommonBox, and the watta, kacher and nami
 * deductions convert between their per-unit and total values through the kDeductions table.
 * withPerUnitValuesFromTotals rebuilds the per-unit values after a load. The figures list, the
 * entry check and the posting-rule table build on these functions.
 */
#include "purchase/PurchaseInvoice.h"

#include "purchase/InvoicePostingRules.h"

namespace corvans::purchase {

namespace {

const Decimal kWattaShare = *Decimal::parse(u"0.35");  // watta's base: 0.35 of the quantity

// The rounded quantity, the base of every per-unit value.
Decimal quantityOf(const PurchaseInvoice& r)
{
    return whole(r.quantity);
}

Decimal wattaOnShare(const Decimal& perUnit, const Decimal& q)
{
    // For example, a watta of 2 on a quantity of 100 gives 2 × 100 × 0.35 = 70.
    return whole(perUnit * q * kWattaShare);
}

Decimal wattaPerUnit(const Decimal& total, const Decimal& q)
{
    // This is the reverse of wattaOnShare: 70 over 100 × 0.35 = 35 gives 2. When perUnit gives no
    // value, as for a zero quantity, the result becomes 0.
    return perUnit(whole(total), q * kWattaShare).value_or(Decimal(0));
}

Decimal perBagOnHalfQuantity(const Decimal& total, const Decimal& q)
{
    // Doubling the whole total gives the per-bag value on half the quantity: a total of 50 on a
    // quantity of 100 gives 100 / 100 = 1.
    return perUnit(whole(total) * Decimal(2), q).value_or(Decimal(0));
}

// The weight deductions kept as totals: the per-unit box and its total box,
// and how each turns into the other on the rounded quantity q.
struct Deduction {
    PurchaseInvoiceBox perUnitBox;
    PurchaseInvoiceBox totalBox;
    Decimal PurchaseInvoice::*perUnit;
    Decimal PurchaseInvoice::*total;
    Decimal (*toTotal)(const Decimal& perUnit, const Decimal& q);
    Decimal (*toPerUnit)(const Decimal& total, const Decimal& q);
};

// afterLeaving and withPerUnitValuesFromTotals both run the deduction rules from this one table,
// so a deduction added here is converted in every one of those paths.
const Deduction kDeductions[] = {
    {PurchaseInvoiceBox::Watta, PurchaseInvoiceBox::WattaTotal, &PurchaseInvoice::watta, &PurchaseInvoice::wattaTotal,
     wattaOnShare, wattaPerUnit},
    {PurchaseInvoiceBox::Kacher, PurchaseInvoiceBox::KacherTotal, &PurchaseInvoice::kacher,
     &PurchaseInvoice::kacherTotal, detail::onHalfQuantity, perBagOnHalfQuantity},
    {PurchaseInvoiceBox::Nami, PurchaseInvoiceBox::NamiTotal, &PurchaseInvoice::nami, &PurchaseInvoice::namiTotal,
     detail::onHalfQuantity, perBagOnHalfQuantity},
};

}  // namespace

Decimal defaultBardana(const Decimal& quantity)
{
    // For example, a quantity of 100 gives 2500 / 220 = 11.36, which rounds to 11.
    // defaultVibration gives 4000 / 220 = 18.18, which rounds to 18.
    return (whole(quantity) * Decimal(25)).divided(Decimal(220), 0, Rounding::HalfEven);
}

Decimal defaultVibration(const Decimal& quantity)
{
    return (whole(quantity) * Decimal(40)).divided(Decimal(220), 0, Rounding::HalfEven);
}

PurchaseInvoiceAmounts calculateInvoice(const PurchaseInvoice& r)
{
    PurchaseInvoiceAmounts a;
    // For example, a weight of 5000 less 11, 18, 70, 50 and 0 gives a net weight of 4851. At a
    // rate of 2000 the total is 4851 × 2000 / 40 = 242550.
    a.netWeight = r.weight - whole(r.bardana) - whole(r.vibration) - whole(r.wattaTotal) - whole(r.kacherTotal)
                  - whole(r.namiTotal);
    a.total = (a.netWeight * whole(r.rate)).divided(Decimal(40), 0, Rounding::HalfEven);
    a.netTotal = a.total - whole(r.karayaKanta);
    a.payable = a.netTotal - whole(r.taxTotal) - whole(r.unloadingTotal) - whole(r.munshiana);
    a.totalAmount = a.total;
    // The brokerage and discount totals are rounded to whole values separately before they are
    // added.
    a.brokerExpenseAmount = whole(r.brokerySellerTotal) + whole(r.discountTotal);
    return a;
}

PurchaseInvoice afterLeaving(PurchaseInvoice r, PurchaseInvoiceBox box)
{
    const bool common = detail::leaveCommonBox(r, box, defaultBardana, defaultVibration);
    // q is taken after leaveCommonBox, so the quantity rule's changes, such as 0 becoming 1, reach
    // the rebuilt totals.
    const Decimal q = quantityOf(r);
    if (box == PurchaseInvoiceBox::Quantity) {
        // A new quantity carries the deductions kept as totals with it.
        for (const Deduction& d : kDeductions)
            r.*d.total = d.toTotal(r.*d.perUnit, q);
    }
    // A common box (the quantity among them) has no deduction rule of its own, so the record
    // returns here.
    if (common)
        return r;
    // Else a deduction's box, or a plain value box that changes nothing.
    for (const Deduction& d : kDeductions) {
        // Leaving a per-unit box rebuilds its total, and leaving a total box derives its per-unit
        // value. Any other box matches neither and leaves the record as it was.
        if (box == d.perUnitBox)
            r.*d.total = d.toTotal(r.*d.perUnit, q);
        else if (box == d.totalBox)
            r.*d.perUnit = d.toPerUnit(r.*d.total, q);
    }
    return r;
}

PurchaseInvoice withPerUnitValuesFromTotals(PurchaseInvoice r)
{
    const Decimal q = quantityOf(r);
    // Only the per-unit fields are written, so the stored totals stay as they were loaded.
    for (const Deduction& d : kDeductions)
        r.*d.perUnit = d.toPerUnit(r.*d.total, q);
    detail::commonPerUnitValuesFromTotals(r);
    return r;
}

std::vector<figures::Figure> purchaseInvoiceFigures(const PurchaseInvoice& r)
{
    // The per-bag deductions are kept as their totals.
    using figures::Kind;
    return invoiceFigures(r, {
                                 {QStringLiteral("WATTA"), QStringLiteral("txtWatta"), r.watta, Kind::PerUnit},
                                 {QStringLiteral("WATTA TOTAL"), QStringLiteral("txtWattaTotal"), r.wattaTotal},
                                 {QStringLiteral("KACHER PER BORI"), QStringLiteral("txtKacher"), r.kacher,
                                  Kind::PerUnit},
                                 {QStringLiteral("KACHER TOTAL"), QStringLiteral("txtKacherTotal"), r.kacherTotal},
                                 {QStringLiteral("NAMI PER BORI"), QStringLiteral("txtNami"), r.nami, Kind::PerUnit},
                                 {QStringLiteral("NAMI TOTAL"), QStringLiteral("txtNamiTotal"), r.namiTotal},
                                 {QStringLiteral("JURMANA"), QStringLiteral("txtJurmana"), r.jurmana},
                             });
}

std::optional<Refusal> checkPurchaseInvoice(const PurchaseInvoice& r, EntryAction action)
{
    // The figures are checked before any amount is derived, so calculateInvoice runs only on
    // figures that passed. The first refusal found is the one returned.
    if (auto refusal = figures::checkFigures(purchaseInvoiceFigures(r)))
        return refusal;
    const PurchaseInvoiceAmounts a = calculateInvoice(r);
    if (auto refusal = checkDerivedFigures(a.total, a.netTotal, a.payable))
        return refusal;
    return checkInvoiceEntry(r, action, a.payable);
}

const ledger::PostingRuleTable<PurchaseInvoice>& purchaseInvoicePostingRules()
{
    // The table is built once, on the first call, and then shared. The item row's amount is taken
    // from PurchaseInvoiceAmounts::totalAmount of calculateInvoice.
    static const auto table =
        detail::invoicePostingRules(&calculateInvoice, &PurchaseInvoiceAmounts::totalAmount);
    return table;
}

}  // namespace corvans::purchase
