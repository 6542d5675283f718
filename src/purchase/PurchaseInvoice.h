#pragma once
// A purchase invoice ("PV"): one lot bought from a seller through a broker,
// with its weight deductions, the charges the seller bears and the
// brokerage. The record holds the boxes of the invoice form as values; the
// computation derives net weight, total, net total and net payable from it,
// and the rule of each box converts between a per-unit value and its total
// when that box is left. The posting-rule table gives the invoice's ledger
// rows. Plain values: no widgets, no SQL.
//
// Totals are what is stored (tblPurchaseInvoice keeps Watta, Kacher, Nami,
// BrokerySeller, Unloading, Discount and Tax as totals). A total changes when
// its own per-unit box is left with another value, when it is typed, and
// when the quantity changes (rebuilt from its per-unit value on the new
// quantity); a load keeps the stored totals and only derives the per-unit
// values back from them. A box left as it was runs no rule (the form sees
// to that).

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "purchase/PurchaseDocument.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::purchase {

inline const QString kPurchaseVoucherType = QStringLiteral("PV");

// The boxes of PurchaseInvoiceCommon, and the weight deductions kept as
// totals (Rate is the price of 40 units of weight; the tax total is hidden
// and carried as loaded).
struct PurchaseInvoice : PurchaseInvoiceCommon {
    // weight deductions
    Decimal watta;                 // txtWatta: 0.35 of the quantity is its base
    Decimal wattaTotal;            // txtWattaTotal, Watta
    Decimal kacher;                // txtKacher: per bag, on half the quantity
    Decimal kacherTotal;           // txtKacherTotal, Kacher
    Decimal nami;                  // txtNami: per bag, on half the quantity
    Decimal namiTotal;             // txtNamiTotal, Nami
    // carried only
    Decimal jurmana;               // txtJurmana, Jurmana (hidden penalty)

    bool operator==(const PurchaseInvoice&) const = default;
};

// What the computation derives; nothing of it is stored.
struct PurchaseInvoiceAmounts {
    Decimal netWeight;            // txtNetWeight, not rounded
    Decimal total;                // txtTotal, whole
    Decimal netTotal;             // txtNetTotal, whole
    Decimal payable;              // txtPayable, whole; may be negative
    Decimal totalAmount;          // the goods value debited to the item's account
    Decimal brokerExpenseAmount;  // whole brokerage + whole discount, debited to the expense account

    bool operator==(const PurchaseInvoiceAmounts&) const = default;
};

// The value boxes whose leaving runs a rule of their own.
enum class PurchaseInvoiceBox {
    Quantity,
    Rate,
    Weight,
    Bardana,
    Vibration,
    KarayaKanta,
    Munshiana,
    Watta,
    WattaTotal,
    Kacher,
    KacherTotal,
    Nami,
    NamiTotal,
    BrokerySeller,
    BrokerySellerTotal,
    Discount,
    DiscountTotal,
    Unloading,
    UnloadingTotal,
};

// CalculateInvoice: the derived amounts of the record as it stands.
//   net weight = weight - bardana - vibration - watta, kacher and nami totals
//                (each whole), not rounded
//   total      = net weight x whole rate / 40, whole
//   net total  = total - whole karaya kanta
//   payable    = net total - whole tax, unloading and munshiana
PurchaseInvoiceAmounts calculateInvoice(const PurchaseInvoice& invoice);

// The record after the user left `box` with another value in it: the box's
// own rule (the quantity rule, per-unit to total, total to per-unit); a
// plain value box changes nothing in the record. Run calculateInvoice on the
// result for the derived amounts.
//   quantity 0 becomes 1; bardana = quantity x 25/220, vibration = quantity x
//   40/220, both whole, replacing what was typed; every total kept beside a
//   per-unit value (watta, kacher, nami, brokerage, unloading, then the
//   discount on the new brokerage) is rebuilt from it as its own box does.
//   per-unit to total: watta x quantity x 0.35 (whole); kacher, nami x
//   quantity / 2 (whole); brokerage, unloading x quantity (not rounded);
//   discount % of the whole brokerage total (whole).
//   total to per-unit (3 decimals, from the whole total): the reverse; with a
//   quantity of 0 the per-unit value becomes 0 (unloading keeps its value),
//   with a discount total of 0 or a whole brokerage total of 0 the discount
//   becomes 0.
PurchaseInvoice afterLeaving(PurchaseInvoice invoice, PurchaseInvoiceBox box);

// The per-unit values of a stored invoice, derived back from its totals (to
// 3 decimals, from the whole totals); the totals are kept as stored.
PurchaseInvoice withPerUnitValuesFromTotals(PurchaseInvoice invoice);

// Bardana and vibration for a quantity (the quantity rule's defaults).
Decimal defaultBardana(const Decimal& quantity);
Decimal defaultVibration(const Decimal& quantity);

// The figures of the boxes the user types, in the form's order (the basis,
// the deductions, the charges), each with the caption that names it.
std::vector<figures::Figure> purchaseInvoiceFigures(const PurchaseInvoice& invoice);

// The check before SAVE and MODIFY: first the figures of every box, in the
// form's order (purchaseInvoiceFigures, then checkDerivedFigures), then seller and broker differ, a seller, the
// item's account, a quantity and a rate; a brokerage needs a broker and an
// expense account, a discount needs a brokerage; the net payable is not
// below 0. nullopt when the entry passes.
std::optional<Refusal> checkPurchaseInvoice(const PurchaseInvoice& invoice, EntryAction action);

// The invoice's ledger rows ("PV"):
//   1 item account      debit   the total                       always
//   2 seller            credit  the net payable                 always
//   3 broker discount   credit  whole discount total            when above 0
//   4 munshiana         credit  whole munshiana                 when above 0
//   5 tax               credit  whole tax total                 when above 0
//   6 unloading         credit  whole unloading total           when above 0
//   7 karaya kanta      credit  whole karaya kanta              when above 0
//   8 broker            credit  whole brokerage total           when above 0
//   9 expense account   debit   whole brokerage + whole discount, when the brokerage is
// Each charge posts the whole value the payable counted (the invoice row
// keeps the exact total), so an entry that passes the check balances.
const ledger::PostingRuleTable<PurchaseInvoice>& purchaseInvoicePostingRules();

}  // namespace corvans::purchase
