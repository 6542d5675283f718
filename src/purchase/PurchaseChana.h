#pragma once
// A chana purchase invoice ("PVC"). Unlike the purchase invoice it keeps its
// six per-bag deductions (nami, kundi, kacher, damage, sabz dana, watta) as
// typed and derives their totals at every computation; its watta is money
// taken from the goods value, not weight. Brokerage, discount, unloading and
// tax keep their totals, which change when their own per-unit box is left
// with another value, when the total is typed, and when the quantity changes
// (rebuilt from the per-unit value). Plain values: no widgets, no SQL.

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "purchase/PurchaseDocument.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::purchase {

inline const QString kChanaVoucherType = QStringLiteral("PVC");

// The boxes of PurchaseInvoiceCommon (Rate is money per 40 units of
// weight), the six per-bag deductions as typed and the tax percent.
struct PurchaseChana : PurchaseInvoiceCommon {
    // per-bag deductions, stored as typed
    Decimal nami;                  // txtNami, Nami: weight per bag, on half the quantity
    Decimal kundi;                 // txtKundi, Kundi: weight per bag, on half the quantity
    Decimal kacher;                // txtKacher, Kacher: weight per bag, on 0.35 of the quantity
    Decimal damage;                // txtDamage, Damage: as kacher
    Decimal sabzDana;              // txtSabzDana, SabzDana: as kacher
    Decimal watta;                 // txtWatta, Watta: money, 10 per unit of quantity
    // charges
    Decimal tax;                   // txtTax: percent of the net total

    bool operator==(const PurchaseChana&) const = default;
};

// What the computation derives; nothing of it is stored.
struct PurchaseChanaAmounts {
    Decimal namiTotal;            // txtNamiTotal
    Decimal kundiTotal;           // txtKundiTotal
    Decimal kacherTotal;          // txtKacherTotal
    Decimal damageTotal;          // txtDamageTotal
    Decimal sabzDanaTotal;        // txtSabzDanaTotal
    Decimal netWeight;            // txtNetWeight, not rounded
    Decimal total;                // txtTotal, whole
    Decimal wattaTotal;           // txtWattaTotal, whole
    Decimal netTotal;             // txtNetTotal, whole
    Decimal payable;              // txtPayable, whole; may be negative
    Decimal purchaseAmount;       // total - watta total, debited to the item's account
    Decimal brokerExpenseAmount;  // whole discount + whole brokerage, debited to the expense account

    bool operator==(const PurchaseChanaAmounts&) const = default;
};

// The value boxes whose leaving runs a rule of their own. The deduction
// totals are derived, not boxes the user edits: leaving the nami or kundi
// total changes nothing, so a typed per-bag nami is never replaced by one
// derived from its rounded total.
enum class PurchaseChanaBox {
    Quantity,
    Rate,
    Weight,
    Bardana,
    Vibration,
    Nami,
    NamiTotal,
    Kundi,
    KundiTotal,
    Kacher,
    Damage,
    SabzDana,
    Watta,
    KarayaKanta,
    Munshiana,
    BrokerySeller,
    BrokerySellerTotal,
    Discount,
    DiscountTotal,
    Unloading,
    UnloadingTotal,
    Tax,
    TaxTotal,
};

// CalculateChanaInvoice, in its twelve steps (Q the whole quantity):
//   nami, kundi totals             = Q / 2 x per bag, whole
//   kacher, damage, sabz dana      = 0.35 x Q x per bag, whole
//   net weight = weight - bardana - vibration - the five totals, not rounded
//   total      = net weight x whole rate / 40, whole
//   watta total = Q / 2 x 20 x watta, whole
//   net total  = total - whole karaya kanta - watta total
//   payable    = net total - whole tax, unloading and munshiana
//   purchase amount = total - watta total
//   broker expense  = whole discount + whole brokerage
PurchaseChanaAmounts calculateChanaInvoice(const PurchaseChana& invoice);

// The record after the user left `box` with another value: its own rule,
// if any.
//   quantity 0 becomes 1; bardana = Q / 2, vibration = Q x 40/240, both
//   whole, replacing what was typed; brokerage, unloading, discount and then
//   tax (on the net total of the new quantity) rebuilt from their per-unit
//   values as their own boxes do.
//   brokerage, unloading x Q (not rounded); discount % of the whole brokerage
//   total (whole); tax % of the net total (whole).
//   total to per-unit (3 decimals, from the whole total): with Q = 0 the
//   brokerage per unit becomes 0 and the unloading per unit stays; a discount
//   or tax total of 0, or a base (brokerage or net total) of 0, gives 0 percent.
PurchaseChana afterLeaving(PurchaseChana invoice, PurchaseChanaBox box);

// The per-unit values of a stored invoice derived back from its totals:
// unloading, brokerage and discount, then the tax percent of the net total
// the computation gives. The totals are kept as stored.
PurchaseChana withPerUnitValuesFromTotals(PurchaseChana invoice);

Decimal defaultChanaBardana(const Decimal& quantity);
Decimal defaultChanaVibration(const Decimal& quantity);

// The figures of the boxes the user types, in the form's order (the six
// per-bag deductions and the tax percent among them).
std::vector<figures::Figure> purchaseChanaFigures(const PurchaseChana& invoice);

// The same check as the purchase invoice's: the figures of every box
// (purchaseChanaFigures, then checkDerivedFigures), then checkInvoiceEntry.
std::optional<Refusal> checkPurchaseChana(const PurchaseChana& invoice, EntryAction action);

// The invoice's ledger rows ("PVC"): as the purchase invoice's, except that
// row 1 debits the purchase amount (total less watta total) to the item's
// account.
const ledger::PostingRuleTable<PurchaseChana>& purchaseChanaPostingRules();

}  // namespace corvans::purchase
