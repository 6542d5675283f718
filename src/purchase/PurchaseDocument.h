#pragma once
// What the purchase documents share: the document basics every trade
// document has (the refusal, the action, the empty code, whole values,
// narrations: ledger/DocumentBasics.h), the fields both invoices keep, the
// two Urdu narrations of an invoice's ledger rows and the entry check of the
// two invoices. Plain values: no widgets, no SQL.

#include "ledger/DocumentBasics.h"
#include "platform/core/Decimal.h"
#include "platform/core/Figures.h"
#include "platform/core/MessageTexts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvans::purchase {

// Refusal, EntryAction, kEmptyCode, isEmptyCode, normalizedCode, whole,
// perUnit, narration, checkBrokerAndPartyDiffer.
using namespace ledger::documents;

// The Urdu narration of a ledger row: loader, vehicle, party (seller or
// broker), rate, quantity and item joined by " - "; an empty field keeps its
// separators.
inline QString narration(const QString& loaderName, const QString& vehicleNo,
                         const QString& partyName, const Decimal& rate, const Decimal& quantity,
                         const QString& itemName)
{
    return ledger::narration(QStringList{loaderName, vehicleNo, partyName, rate.toString(),
                                         quantity.toString(), itemName});
}

// The boxes the purchase invoice and the chana invoice both keep, with the
// same meaning: identity, parties, item, the basis of the weight, the lump
// charges, the brokerage with its discount, the unloading and the tax total.
struct PurchaseInvoiceCommon {
    // identity
    int invoiceNo = 0;             // txtInvoiceNo, InvoiceNo
    QDate vDate;                   // mskDate, VDate
    QString vehicleNo;             // txtVehicleNo, VehicleNo
    QString loaderName;            // utLoaderName, Loader
    // parties and item: code boxes and their Urdu names
    QString sellerCode;            // mskSellerCode, SellerCode
    QString sellerName;            // utSellerName
    QString brokerCode;            // mskBrokerCode, BrokerCode
    QString brokerName;            // utBrokerName
    QString itemCode;              // mskItemCode, ItemCode
    QString itemName;              // utItemName
    QString incomeCode;            // mskIncomeCode, IncomeCode (the expense account)
    QString incomeName;            // utIncomeName
    // The account debited with the goods value: the AccountCode of the item
    // `itemCode` names. The store fills it; empty when the item has none.
    QString itemAccountCode;
    // basis
    Decimal quantity;              // txtQuantity, Quantity (whole)
    Decimal rate;                  // txtRate, Rate: price of 40 units of weight (whole)
    Decimal weight;                // txtWeight, Weight: gross weight
    Decimal bardana;               // txtBardana, Bardana (whole)
    Decimal vibration;             // txtVibration, Vibration (whole)
    // charges the seller bears
    Decimal karayaKanta;           // txtKarayaKanta, KarayaKanta (lump sum)
    Decimal munshiana;             // txtMunshiana, Munshiana (lump sum)
    Decimal unloading;             // txtUnloading: per unit of quantity
    Decimal unloadingTotal;        // txtUnloadingTotal, Unloading (may carry decimals)
    Decimal taxTotal;              // txtTaxTotal, Tax
    // brokerage
    Decimal brokerySeller;         // txtBrokerySeller: per unit of quantity
    Decimal brokerySellerTotal;    // txtBrokerySellerTotal, BrokerySeller (may carry decimals)
    Decimal discount;              // txtDiscount: percent of the brokerage total
    Decimal discountTotal;         // txtDiscountTotal, Discount

    bool operator==(const PurchaseInvoiceCommon&) const = default;
};

// --- the rules of the boxes both invoices keep ---------------------------------

namespace detail {

// whole(total) x 100 / whole(base), 3 decimals; 0 when either counts as 0.
inline Decimal percentOf(const Decimal& total, const Decimal& base)
{
    if (whole(total).isZero() || whole(base).isZero())
        return Decimal(0);
    return perUnit(whole(total) * Decimal(100), whole(base)).value_or(Decimal(0));
}

// The totals both invoices keep, from their per-unit values: unloading and
// brokerage per unit x the whole quantity (not rounded), then the discount
// percent of the whole brokerage total (whole).
inline Decimal discountOnBrokerage(const PurchaseInvoiceCommon& r)
{
    return (r.discount * whole(r.brokerySellerTotal)).divided(Decimal(100), 0, Rounding::HalfEven);
}

inline void commonTotalsFromPerUnitValues(PurchaseInvoiceCommon& r)
{
    const Decimal q = whole(r.quantity);
    r.unloadingTotal = r.unloading * q;
    r.brokerySellerTotal = r.brokerySeller * q;
    r.discountTotal = discountOnBrokerage(r);
}

// The rule of a box both invoices keep, run when it is left with another
// value: the quantity (0 becomes 1; bardana and vibration take the
// invoice's defaults, and unloading, brokerage and discount are rebuilt from
// their per-unit values on the new quantity), and brokerage, discount and
// unloading from per unit to total and back (with no quantity the brokerage
// per unit becomes 0 and the unloading per unit stays). False for a box
// that is the invoice's own.
template <class Box>
bool leaveCommonBox(PurchaseInvoiceCommon& r, Box box, Decimal (*defaultBardana)(const Decimal&),
                    Decimal (*defaultVibration)(const Decimal&))
{
    const Decimal q = whole(r.quantity);
    if (box == Box::Quantity) {
        if (q.isZero())
            r.quantity = Decimal(1);
        r.bardana = defaultBardana(r.quantity);
        r.vibration = defaultVibration(r.quantity);
        commonTotalsFromPerUnitValues(r);
    } else if (box == Box::Unloading) {
        r.unloadingTotal = r.unloading * q;
    } else if (box == Box::UnloadingTotal) {
        r.unloading = perUnit(whole(r.unloadingTotal), q).value_or(r.unloading);
    } else if (box == Box::BrokerySeller) {
        r.brokerySellerTotal = r.brokerySeller * q;
    } else if (box == Box::BrokerySellerTotal) {
        r.brokerySeller = perUnit(whole(r.brokerySellerTotal), q).value_or(Decimal(0));
    } else if (box == Box::Discount) {
        r.discountTotal = discountOnBrokerage(r);
    } else if (box == Box::DiscountTotal) {
        r.discount = percentOf(r.discountTotal, r.brokerySellerTotal);
    } else {
        return false;
    }
    return true;
}

// A per-bag deduction taken on half the quantity `q`: whole.
inline Decimal onHalfQuantity(const Decimal& perBag, const Decimal& q)
{
    return (q * perBag).divided(Decimal(2), 0, Rounding::HalfEven);
}

// The per-unit unloading and brokerage and the discount percent of a
// stored invoice, derived back from their totals (0 with no quantity).
inline void commonPerUnitValuesFromTotals(PurchaseInvoiceCommon& r)
{
    const Decimal q = whole(r.quantity);
    r.unloading = perUnit(whole(r.unloadingTotal), q).value_or(Decimal(0));
    r.brokerySeller = perUnit(whole(r.brokerySellerTotal), q).value_or(Decimal(0));
    r.discount = percentOf(r.discountTotal, r.brokerySellerTotal);
}

}  // namespace detail

// The narrations of an invoice's ledger rows: the seller's and the broker's.
inline QString sellerNarration(const PurchaseInvoiceCommon& r)
{
    return narration(r.loaderName, r.vehicleNo, r.sellerName, r.rate, r.quantity, r.itemName);
}

inline QString brokerNarration(const PurchaseInvoiceCommon& r)
{
    return narration(r.loaderName, r.vehicleNo, r.brokerName, r.rate, r.quantity, r.itemName);
}

// --- the figures of the boxes both invoices keep ------------------------------

// The basis boxes: the quantity a whole number, the rate, weight, bardana
// and vibration amounts (figures::checkFigures: not below zero, within the
// amount limit).
inline std::vector<figures::Figure> basisFigures(const PurchaseInvoiceCommon& r)
{
    using figures::Kind;
    return {
        {QStringLiteral("QUANTITY"), QStringLiteral("txtQuantity"), r.quantity, Kind::Whole},
        {QStringLiteral("RATE"), QStringLiteral("txtRate"), r.rate},
        {QStringLiteral("WEIGHT"), QStringLiteral("txtWeight"), r.weight},
        {QStringLiteral("BARDANA"), QStringLiteral("txtBardana"), r.bardana},
        {QStringLiteral("VIBRATION"), QStringLiteral("txtVibration"), r.vibration},
    };
}

// The charges, the brokerage and its discount, per unit and total (the
// per-unit values and the percent are not kept: their totals are).
inline std::vector<figures::Figure> chargeFigures(const PurchaseInvoiceCommon& r)
{
    using figures::Kind;
    return {
        {QStringLiteral("KARAYA KANTA"), QStringLiteral("txtKarayaKanta"), r.karayaKanta},
        {QStringLiteral("BROKERY SELLER"), QStringLiteral("txtBrokerySeller"), r.brokerySeller, Kind::PerUnit},
        {QStringLiteral("BROKERY TOTAL"), QStringLiteral("txtBrokerySellerTotal"), r.brokerySellerTotal},
        {QStringLiteral("DISCOUNT BROKER"), QStringLiteral("txtDiscount"), r.discount, Kind::PerUnit},
        {QStringLiteral("DISCOUNT TOTAL"), QStringLiteral("txtDiscountTotal"), r.discountTotal},
        {QStringLiteral("MUNSHIANA"), QStringLiteral("txtMunshiana"), r.munshiana},
        {QStringLiteral("UNLOADING"), QStringLiteral("txtUnloading"), r.unloading, Kind::PerUnit},
        {QStringLiteral("UNLOADING TOTAL"), QStringLiteral("txtUnloadingTotal"), r.unloadingTotal},
        {QStringLiteral("TAX TOTAL"), QStringLiteral("txtTaxTotal"), r.taxTotal},
    };
}

// The boxes of an invoice in the form's order: the basis, the invoice's own
// deductions, the charges.
inline std::vector<figures::Figure> invoiceFigures(const PurchaseInvoiceCommon& r,
                                                   const std::vector<figures::Figure>& deductions)
{
    std::vector<figures::Figure> all = basisFigures(r);
    all.insert(all.end(), deductions.begin(), deductions.end());
    const std::vector<figures::Figure> charges = chargeFigures(r);
    all.insert(all.end(), charges.begin(), charges.end());
    return all;
}

// The amounts an invoice derives and posts (the weight times the rate can
// outgrow the boxes it comes from): within the amount limit; their sign is
// the entry check's affair. The other posted amounts are sums of a few whole
// amounts that passed, which the engines keep exactly.
inline std::optional<Refusal> checkDerivedFigures(const Decimal& total, const Decimal& netTotal,
                                                  const Decimal& payable)
{
    using figures::Kind;
    return figures::checkFigures({
        {QStringLiteral("TOTAL"), QStringLiteral("txtTotal"), total, Kind::Derived},
        {QStringLiteral("NET TOTAL"), QStringLiteral("txtNetTotal"), netTotal, Kind::Derived},
        {QStringLiteral("NET PAYABLE"), QStringLiteral("txtPayable"), payable, Kind::Derived},
    });
}

// --- the entry check of the two invoices -----------------------------------

// The texts of the check: texts::invoices (kSellerMissing, kRateZero, ...);
// SAVE refuses two equal codes with the documents' common text.
using namespace texts::invoices;
inline const QString& kSameCodesOnSave = kBrokerAndPartySame;

// The rules both invoices check before SAVE and MODIFY, in this order; the
// first that fails is the refusal. `payable` is the invoice's computed net
// payable. Invoice is PurchaseInvoice or PurchaseChana.
template <class Invoice>
std::optional<Refusal> checkInvoiceEntry(const Invoice& r, EntryAction action, const Decimal& payable)
{
    // Two empty code boxes count as the same code.
    const QString seller = normalizedCode(r.sellerCode);
    const QString broker = normalizedCode(r.brokerCode);
    if (auto refusal = checkBrokerAndPartyDiffer(r.brokerCode, r.sellerCode, action, kSameCodesOnModify))
        return refusal;
    if (r.sellerName.trimmed().isEmpty() || seller.isEmpty())
        return Refusal{kSellerMissing, QStringLiteral("utSellerName")};
    if (r.itemAccountCode.trimmed().isEmpty())
        return Refusal{kDebitAccountMissing, QStringLiteral("utItemName")};
    if (r.quantity.isZero())
        return Refusal{kQuantityZero, QStringLiteral("txtQuantity")};
    if (r.rate.isZero())
        return Refusal{kRateZero, QStringLiteral("txtRate")};
    const bool brokerage = whole(r.brokerySellerTotal) > Decimal(0);
    if (brokerage && broker.isEmpty())
        return Refusal{kBrokerMissing, QStringLiteral("utBrokerName")};
    if (brokerage && isEmptyCode(r.incomeCode))
        return Refusal{kExpenseMissing, QStringLiteral("utIncomeName")};
    if (whole(r.discountTotal) > Decimal(0) && !brokerage)
        return Refusal{kDiscountWithoutBrokerage, QStringLiteral("txtBrokerySeller")};
    if (payable.isNegative())
        return Refusal{kPayableBelowZero, QStringLiteral("txtWeight")};
    return std::nullopt;
}

}  // namespace corvans::purchase
