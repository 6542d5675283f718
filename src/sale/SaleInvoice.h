#pragma once
// The sale invoice as the user keeps it on the form (one row of
// tblSaleInvoice plus what the form shows beside it), its computation and its
// posting rules. Plain values: no widgets, no SQL.
//
// Every charge exists twice: a per-unit value (per bag, or a percent for the
// discount) and the total that is stored. A total normally follows its
// per-unit value. A total that was typed, or read back from a stored
// invoice, is kept as it stands (its per-unit value is derived from it for
// display) until its own per-unit box is edited again or the quantity
// changes; so a loaded invoice passed through saves the totals it was stored
// with, digit for digit, and a corrected quantity carries its charges.

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "platform/core/Figures.h"
#include "sale/SaleCommon.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

namespace corvans::sale {

// Sale types and their voucher types.
inline const QString kMoong = QStringLiteral("MOONG");
inline const QString kChana = QStringLiteral("CHANA");
inline const QString kSaleVoucherType = QStringLiteral("SV");        // MOONG, and kara postings
inline const QString kSaleChanaVoucherType = QStringLiteral("SVC");  // CHANA

// "SV" for "MOONG", "SVC" for "CHANA", "" for another text.
QString saleVoucherType(const QString& saleType);
// The sale type of a voucher type: "MOONG" for "SV", "CHANA" for "SVC".
QString saleTypeOfVoucher(const QString& voucherType);

// One charge: the per-unit value the user types and the total that is stored.
struct Charge {
    Decimal perUnit;
    Decimal total;
    // The total stands as typed or loaded and is not rebuilt from perUnit.
    bool totalKept = false;

    bool operator==(const Charge&) const = default;
};

// What the ledger row of an invoice's charge posts: the charge's whole total.
template <auto charge, class Invoice>
Decimal postedTotal(const Invoice& invoice)
{
    return whole((invoice.*charge).total);
}

// The item the invoice sells, as tblItemCoding holds it.
struct SaleItem {
    QString code;
    QString nameUrdu;
    int weightFormula = 0;  // the divisor of the total; 0 = no item chosen
    QString accountCode;    // the account credited with the goods value
};

// What a sale and a kara invoice both keep: the tblSaleInvoice columns they
// share, the names shown beside the codes and the values their computation
// derives.
struct SaleInvoiceFields {
    // --- stored in tblSaleInvoice ---
    int invoiceNo = 0;   // InvoiceNo, txtInvoiceNo
    QDate vDate;         // VDate, mskDate
    QString vehicleNo;   // VehicleNo, txtVehicleNo
    QString loaderName;  // Loader, utLoaderName
    QString buyerCode;   // BuyerCode, mskBuyerCode
    QString brokerCode;  // BrokerCode, mskBrokerCode
    QString itemCode;    // ItemCode, mskItemCode
    Decimal quantity;    // Quantity, txtQuantity (bags)
    Decimal rate;        // Rate, txtRate (the price of the weight the invoice divides by)
    Decimal weight;      // Weight, txtWeight (gross)
    Decimal bardana;     // Bardana, txtBardana (weight of the bags)
    Charge brokery;      // txtBrokery / Brokery (total)
    Charge discount;     // txtDiscount (percent of the brokerage) / Discount (total)
    Charge loading;      // txtLoading / Loading (total, may hold a fraction)
    QString incomeCode;  // IncomeCode, mskIncomeCode (expense account)

    // --- the names shown beside the codes (narrations) ---
    QString buyerName;   // utBuyerName
    QString brokerName;  // utBrokerName
    QString itemName;    // utItemName
    QString incomeName;  // utIncomeName

    // --- computed ---
    Decimal netWeight;            // txtNetWeight
    Decimal total;                // txtTotal, whole
    Decimal netTotal;             // txtNetTotal (hidden), = total
    Decimal receivable;           // txtReceivable
    Decimal brokerExpenseAmount;  // brokerage + discount, debited to the expense account

    bool operator==(const SaleInvoiceFields&) const = default;
};

// A MOONG or CHANA invoice: the shared fields and its own.
struct SaleInvoice : SaleInvoiceFields {
    // --- stored in tblSaleInvoice ---
    QString saleType = kMoong;  // Type, cmbSaleType
    QString marka;              // Marka, utMarka
    Charge watta;               // txtWatta / Watta (total), hidden on the form
    Charge bardanaPrice;        // txtBardanaPrice / BardanaPrice (total)
    Decimal munshiana;          // Munshiana, txtMunshiana (lump sum)

    // --- the record's own item (not stored with the invoice) ---
    int weightFormula = 0;    // tblItemCoding.WeightFormula of itemCode
    QString itemAccountCode;  // tblItemCoding.AccountCode of itemCode

    QString voucherType() const { return saleVoucherType(saleType); }
    void setItem(const SaleItem& item);

    bool operator==(const SaleInvoice&) const = default;
};

// What MODIFY and DELETE modes keep on the form when no invoice has the
// number typed: the date, accounts and item stay; the vehicle, the goods
// amounts and the brokerage, discount and loading go.
void clearAmounts(SaleInvoiceFields& invoice);

// The amount boxes whose leaving recomputes the invoice.
enum class SaleBox {
    Quantity, Rate, Weight, Bardana, Munshiana,
    Watta, WattaTotal,
    BardanaPrice, BardanaTotal,
    Brokery, BrokeryTotal,
    Discount, DiscountTotal,
    Loading, LoadingTotal,
};

// --- computation ------------------------------------------------------------

// The derived values from the record as it stands: net weight (weight less
// bags less watta, three decimals half to even), total (net weight x rate /
// the item's weight formula, whole half to even; 0 while no item is chosen),
// the totals that follow their per-unit value, the receivable (net total plus
// the bag price, loading and munshiana, each as a whole number) and the
// broker expense (brokerage plus discount, whole).
SaleInvoice calculateSaleInvoice(SaleInvoice invoice);

// The user left `box` with another value in it: its own step, then
// calculateSaleInvoice. A quantity of 0 becomes 1, and the bag price,
// brokerage, discount and loading totals follow their per-unit values again
// (the watta, kept apart, stays); a per-unit box makes its total follow it
// again; a total box keeps the typed total and derives its per-unit value
// (three decimals; a quantity or brokerage of 0 gives 0, and the loading per
// bag then stays).
SaleInvoice saleInvoiceBoxLeft(SaleInvoice invoice, SaleBox box);

// A stored invoice as the form shows it after a load: every total kept as
// stored, the per-unit values derived from the exact totals, then computed.
SaleInvoice saleInvoiceLoaded(SaleInvoice stored);

// --- posting ----------------------------------------------------------------

// The buyer's debit: net total plus the bag price, loading and munshiana
// totals, each as the whole number its own row posts.
Decimal saleReceivable(const SaleInvoice& invoice);
// The expense account's debit: brokerage plus discount, whole numbers.
Decimal saleBrokerExpense(const SaleInvoice& invoice);
// The amounts the charge rows post, each the whole value the receivable counted.
Decimal postedMunshiana(const SaleInvoice& invoice);
Decimal postedDiscount(const SaleInvoice& invoice);
Decimal postedBardanaPrice(const SaleInvoice& invoice);
Decimal postedLoading(const SaleInvoice& invoice);
Decimal postedBrokery(const SaleInvoice& invoice);

// The narrations: vehicle, buyer (or broker) name, rate, quantity, mark, item.
QString saleBuyerNarration(const SaleInvoice& invoice);
QString saleBrokerNarration(const SaleInvoice& invoice);

// The ledger rows of a sale invoice, posted under (voucherType(), invoiceNo):
//   1 goods    item's account   credit  net total                  always
//   2 buyer    buyer            debit   receivable                 always
//   3 munshiana 20-10-011       credit  munshiana                  above 0
//   4 discount 20-10-018        credit  discount total             above 0
//   5 bardana  20-10-015        credit  bag price total            above 0
//   6 loading  20-10-016        credit  loading total              above 0
//   7 broker   broker           credit  brokerage total            brokerage above 0
//   8 expense  expense account  debit   brokerage + discount       brokerage above 0
// Amounts of rows 2 to 8 are built from whole numbers, half to even, so the
// rows balance whenever a discount comes with a brokerage (checkSaleInvoice
// refuses a discount without one). Row 1 posts netTotal: post the rows of
// calculateSaleInvoice(invoice).
const ledger::PostingRuleTable<SaleInvoice>& saleInvoicePostingRules();

// --- checks -------------------------------------------------------------------

// The figures a sale and a kara invoice both keep, in the form's order, with
// the sale invoice's own (watta, bag price, munshiana) given between the
// goods and the brokerage: the quantity (bags) a whole number, every amount
// not below zero, every stored total within the amount limit (a per-bag
// value or percent is limited through its total), and the derived total,
// net total and receivable within it (platform/core/Figures.h). Each figure
// carries the caption that names its box.
std::vector<figures::Figure> invoiceFigures(const SaleInvoiceFields& invoice,
                                            const std::vector<figures::Figure>& own = {});
std::optional<Refusal> checkInvoiceFigures(const SaleInvoiceFields& invoice,
                                           const std::vector<figures::Figure>& own = {});
// The sale invoice's: invoiceFigures with its watta, bag price and munshiana.
std::vector<figures::Figure> saleInvoiceFigures(const SaleInvoice& invoice);

// The checks of SAVE or MODIFY, in order; the first that fails, or nullopt.
// Computes the invoice first, as SAVE and MODIFY do; checkInvoiceFigures
// (with the watta, bag price and munshiana) is the first check.
std::optional<Refusal> checkSaleInvoice(const SaleInvoice& invoice, EntryAction action);

}  // namespace corvans::sale
