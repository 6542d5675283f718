#pragma once
// The brokerage invoice: one row of tblBrokeryInvoice as the user keeps it on
// the form, its computation and its posting rules. Plain values: no widgets,
// no SQL.
//
// The buyer is charged the buyer brokerage less a discount, the seller the
// seller brokerage, and the income account takes their sum. Each total
// changes when its own per-unit box (or percent) or its total box is left
// with another value, and when the quantity changes: the totals are then
// rebuilt from their per-unit values (a typed total stands until then).

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "platform/core/Figures.h"
#include "sale/SaleCommon.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace corvans::sale {

inline const QString kBrokerageVoucherType = QStringLiteral("BI");

struct BrokerageInvoice {
    // --- stored in tblBrokeryInvoice ---
    int invoiceNo = 0;            // InvoiceNo, txtInvoiceNo
    QDate vDate;                  // VDate, mskDate
    QString vehicleNo;            // VehicleNo, txtVehicleNo
    QString buyerCode;            // BuyerCode, mskBuyerCode
    QString sellerCode;           // SellerCode, mskSellerCode
    QString itemCode;             // ItemCode, mskItemCode
    Decimal quantity;             // Quantity, txtQuantity
    Decimal rate;                 // Rate, txtRate (shown, used in no computation)
    Decimal brokeryBuyer;         // txtBrokeryBuyer, per unit
    Decimal brokeryBuyerTotal;    // BrokeryBuyer, txtBrokeryBuyerTotal (may hold a fraction)
    Decimal discount;             // txtDiscount, percent of the buyer total
    Decimal discountTotal;        // Discount, txtDiscountTotal
    Decimal brokerySeller;        // txtBrokerySeller, per unit
    Decimal brokerySellerTotal;   // BrokerySeller, txtBrokerySellerTotal (may hold a fraction)
    QString incomeCode;           // IncomeCode, mskIncomeCode

    // --- names shown beside the codes (narrations) ---
    QString buyerName;   // utBuyerName
    QString sellerName;  // utSellerName
    QString itemName;    // utItemName
    QString incomeName;  // utIncomeName

    // --- computed by calculateBrokerageInvoice ---
    Decimal receivable;  // txtReceivable, NET BUYER: buyer total - discount (whole; may be negative)
    Decimal payable;     // txtPayable, NET SELLER: seller total (whole)
    Decimal income;      // txtIncome, INCOME: net buyer + net seller

    bool operator==(const BrokerageInvoice&) const = default;
};

// The amount boxes whose leaving recomputes the brokerage invoice.
enum class BrokerageBox {
    Quantity, Rate,
    BrokeryBuyer, BrokeryBuyerTotal,
    Discount, DiscountTotal,
    BrokerySeller, BrokerySellerTotal,
};

// --- computation ------------------------------------------------------------

// NET BUYER, NET SELLER and INCOME from the three totals, each read as a
// whole number half to even.
BrokerageInvoice calculateBrokerageInvoice(BrokerageInvoice invoice);

// The user left `box` with another value: a per-unit box sets its total
// (brokerages per unit x quantity, not rounded; the discount percent of the
// whole buyer total, whole); a new quantity sets all three that way; a total
// box derives its per-unit value to three decimals (without
// units the buyer's per-unit value stays and the seller's becomes 0; without
// a buyer total the percent is 0). Then calculateBrokerageInvoice.
BrokerageInvoice brokerageInvoiceBoxLeft(BrokerageInvoice invoice, BrokerageBox box);

// A stored brokerage invoice as the form shows it after a load: the totals
// as stored, the per-unit values and the percent derived from the exact
// totals, then computed.
BrokerageInvoice brokerageInvoiceLoaded(BrokerageInvoice stored);

// --- posting ----------------------------------------------------------------

// Narration A (vehicle, seller, item) and B (vehicle, buyer, item).
QString brokerageSellerNarration(const BrokerageInvoice& invoice);
QString brokerageBuyerNarration(const BrokerageInvoice& invoice);

// The ledger rows of a brokerage invoice, posted under ("BI", invoiceNo).
// A negative amount is posted on the other side at its size, never as a
// negative debit or credit. Rules that share a line are one ledger row whose
// side follows the amount's sign.
//   1 buyer   buyer   debit NET BUYER (credit when negative)    always, narration A
//   2 seller  seller  debit NET SELLER (credit when negative)   always, narration B
//   3 income  income  credit INCOME (debit when negative)       INCOME not 0, narration A
const ledger::PostingRuleTable<BrokerageInvoice>& brokerageInvoicePostingRules();

// --- checks -------------------------------------------------------------------

// The checks of SAVE and MODIFY (the same for both), in order; the first
// that fails, or nullopt. The figures come first: the quantity a whole
// number, every typed amount not below zero, every amount kept (the totals,
// NET BUYER, NET SELLER and INCOME; a per-unit value or percent through its
// total) within the amount limit (platform/core/Figures.h).
std::optional<Refusal> checkBrokerageInvoice(const BrokerageInvoice& invoice);
// Those figures, each with the caption that names its box.
std::vector<figures::Figure> brokerageInvoiceFigures(const BrokerageInvoice& invoice);

}  // namespace corvans::sale
