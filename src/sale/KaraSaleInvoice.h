#pragma once
// The kara sale invoice: a tblSaleInvoice row of Type "KARA" as the user
// keeps it on the form, its computation and its posting rules. Plain values:
// no widgets, no SQL.
//
// Unlike the sale invoice the goods total divides by a fixed 40, the goods
// value goes to the kara sales account, and a charge total changes only when
// its own per-unit box or its total box is left: a later quantity does not
// rebuild it, and a typed or loaded total stays as it stands (Charge's
// totalKept is not used here: every kara total stands until its box is left).

#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "sale/SaleCommon.h"
#include "sale/SaleInvoice.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::sale {

inline const QString kKaraType = QStringLiteral("KARA");  // tblSaleInvoice.Type
// Kara rows are posted under the sale invoice's "SV".
inline const QString kKaraVoucherType = kSaleVoucherType;
// The weight that the rate is the price of.
inline constexpr int kKaraWeightDivisor = 40;

// Every field is one the sale invoice has too (stored with Type "KARA").
// calculateKaraInvoice leaves the net weight as weight less bags, not
// rounded, the total as net weight x rate / 40, and the receivable as net
// total + loading (whole).
struct KaraSaleInvoice : SaleInvoiceFields {
    bool operator==(const KaraSaleInvoice&) const = default;
};

// The amount boxes whose leaving recomputes the kara invoice.
enum class KaraBox {
    Quantity, Rate, Weight, Bardana,
    Brokery, BrokeryTotal,
    Discount, DiscountTotal,
    Loading, LoadingTotal,
};

// --- computation ------------------------------------------------------------

// Net weight, total, net total, receivable and broker expense from the
// record as it stands; the three charge totals are left as they are.
KaraSaleInvoice calculateKaraInvoice(KaraSaleInvoice invoice);

// The user left `box`: a quantity of 0 becomes 1; a per-unit box sets its
// total (brokerage and discount whole, loading not rounded); a total box
// derives its per-unit value to three decimals (0 without bags or without a
// brokerage; the loading per bag then stays). Then calculateKaraInvoice.
KaraSaleInvoice karaInvoiceBoxLeft(KaraSaleInvoice invoice, KaraBox box);

// A stored kara invoice as the form shows it after a load: the totals as
// stored, the per-unit values derived from the exact totals (37.5 loading on
// 15 bags reads 2.5 per bag), then computed.
KaraSaleInvoice karaInvoiceLoaded(KaraSaleInvoice stored);

// --- posting ----------------------------------------------------------------

Decimal karaReceivable(const KaraSaleInvoice& invoice);
Decimal karaBrokerExpense(const KaraSaleInvoice& invoice);

// Narrations: loader, vehicle, buyer (or broker) name, item.
QString karaBuyerNarration(const KaraSaleInvoice& invoice);
QString karaBrokerNarration(const KaraSaleInvoice& invoice);

// The ledger rows of a kara invoice, posted under ("SV", invoiceNo):
//   1 goods    20-10-003        credit  net total              always
//   2 buyer    buyer            debit   receivable             always
//   3 discount 20-10-018        credit  discount total         above 0
//   4 loading  20-10-016        credit  loading total          above 0
//   5 broker   broker           credit  brokerage total        brokerage above 0
//   6 expense  expense account  debit   brokerage + discount   brokerage above 0
// Charge amounts are whole numbers, half to even, as the receivable counts
// them. Row 1 posts netTotal: post the rows of calculateKaraInvoice(invoice).
const ledger::PostingRuleTable<KaraSaleInvoice>& karaInvoicePostingRules();

// --- checks -------------------------------------------------------------------

// The checks of SAVE or MODIFY, in order (checkInvoiceFigures first); the
// first that fails, or nullopt.
std::optional<Refusal> checkKaraInvoice(const KaraSaleInvoice& invoice, EntryAction action);

}  // namespace corvans::sale
