#pragma once
// What the purchase documents share: the refusal an entry check gives back,
// the two actions it checks for, how an empty account code looks, the whole
// value of an amount and the two Urdu narrations of an invoice's ledger rows.
// Plain values: no widgets, no SQL.

#include "platform/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace corvans::purchase {

// An entry the check refuses: the message to show and the control (by its
// objectName) that gets the focus.
struct Refusal {
    QString message;
    QString field;

    bool operator==(const Refusal&) const = default;
};

// The button the check runs for; only the first rule words the two apart.
enum class EntryAction { Save, Modify };

// The text of an empty code box ("##-##-###" with nothing typed).
inline const QString kEmptyCode = QStringLiteral("__-__-___");

// A code box that holds no code: empty, blank or the empty mask.
inline bool isEmptyCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() || trimmed == kEmptyCode;
}

// An amount taken as a whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2): how the documents count a charge.
inline Decimal whole(const Decimal& value)
{
    return value.roundHalfEven(0);
}

// The Urdu narration of a ledger row: loader, vehicle, party (seller or
// broker), rate, quantity and item joined by " - "; an empty field keeps its
// separators.
inline QString narration(const QString& loaderName, const QString& vehicleNo,
                         const QString& partyName, const Decimal& rate, const Decimal& quantity,
                         const QString& itemName)
{
    return QStringList{loaderName, vehicleNo, partyName, rate.toString(), quantity.toString(),
                       itemName}
        .join(QStringLiteral(" - "));
}

// --- the entry check of the two invoices -----------------------------------

inline const QString kSameCodesOnSave =
    QStringLiteral("Broker and Party name are same, system will not allow this entry.");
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
    const QString seller = isEmptyCode(r.sellerCode) ? QString() : r.sellerCode.trimmed();
    const QString broker = isEmptyCode(r.brokerCode) ? QString() : r.brokerCode.trimmed();
    if (seller == broker)
        return Refusal{action == EntryAction::Save ? kSameCodesOnSave : kSameCodesOnModify,
                       QStringLiteral("utBrokerName")};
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
