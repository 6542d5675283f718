#pragma once
// What the purchase documents share: the document basics every trade
// document has (the refusal, the action, the empty code, whole values,
// narrations: ledger/DocumentBasics.h), the fields both invoices keep, the
// two Urdu narrations of an invoice's ledger rows and the entry check of the
// two invoices. Plain values: no widgets, no SQL.

#include "ledger/DocumentBasics.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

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

// The narrations of an invoice's rows: the seller's and the broker's.
template <class Invoice>
QString sellerNarrationOf(const Invoice& r)
{
    return narration(r.loaderName, r.vehicleNo, r.sellerName, r.rate, r.quantity, r.itemName);
}

template <class Invoice>
QString brokerNarrationOf(const Invoice& r)
{
    return narration(r.loaderName, r.vehicleNo, r.brokerName, r.rate, r.quantity, r.itemName);
}

// --- the entry check of the two invoices -----------------------------------

inline const QString kSameCodesOnSave = ledger::kBrokerAndPartySame;
inline const QString kSameCodesOnModify =
    QStringLiteral("Broker code and Seller code are same, system will not allow this entry.");
inline const QString kSellerMissing = QStringLiteral("Seller A/C is missing, Please check seller name.");
inline const QString kDebitAccountMissing =
    QStringLiteral("Debit A/C is missing, Please check item coding.");
inline const QString kQuantityZero = QStringLiteral("Quantity can not be zero, Please enter quantity.");
inline const QString kRateZero = QStringLiteral("Rate can not be zero, Please enter rate.");
// Our own wording: a brokerage posts to the broker and to the expense
// account, a discount only beside a brokerage, and no seller is credited
// with less than nothing.
inline const QString kBrokerMissing = QStringLiteral("Broker A/C is missing, Please check broker name.");
inline const QString kExpenseMissing =
    QStringLiteral("Expense A/C is missing, Please check expense account.");
inline const QString kDiscountWithoutBrokerage =
    QStringLiteral("Discount needs a brokerage amount, please enter brokerage.");
inline const QString kPayableBelowZero =
    QStringLiteral("Net payable can not be less than zero, please check weight and charges.");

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
