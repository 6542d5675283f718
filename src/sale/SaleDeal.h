#pragma once
// A sale deal of the sale soda book: one row of tblSaleSodaBook as the user
// keeps it on the form, its check, and the prefill that a sale or kara
// invoice of the same number takes from it. Plain values: no widgets, no SQL.
// A deal posts nothing.

#include "platform/core/Decimal.h"
#include "sale/DocumentSession.h"
#include "sale/KaraSaleInvoice.h"
#include "sale/SaleCommon.h"
#include "sale/SaleInvoice.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::sale {

struct SaleDeal {
    int invoiceNo = 0;   // InvoiceNo, txtInvoiceNo (the deal number)
    QDate vDate;         // VDate, mskDate
    QString brokerCode;  // BrokerCode, mskBrokerCode
    QString itemCode;    // ItemCode, mskItemCode
    Decimal quantity;    // Quantity, txtQuantity
    Decimal rate;        // Rate, txtRate
    Decimal pRate;       // PRate, txtPRate ("PERSONAL RATE")
    QString buyerCode;   // BuyerCode, mskBuyerCode
    QString loading;     // Loading, utLoading (loading terms, Urdu text)
    QString remarks;     // Remarks, utRemarks (Urdu text)

    // --- names shown beside the codes ---
    QString brokerName;  // utBrokerName
    QString buyerName;   // utBuyerName
    QString itemName;    // utItemName

    bool operator==(const SaleDeal&) const = default;
};

// The check of SAVE or MODIFY: the figures (ledger::checkDealFigures), then
// broker and buyer must differ (two empty codes are the same code).
std::optional<Refusal> checkSaleDeal(const SaleDeal& deal, EntryAction action);

// A new invoice typed with a deal's number takes the deal's date, broker,
// item, quantity and rate and buyer, names included; nothing is recomputed.
// The sale invoice forgets the previous item's weight formula and account:
// the caller sets the deal's item (SaleInvoice::setItem) once it has looked
// it up.
void prefillFromDeal(SaleInvoice& invoice, const SaleDeal& deal);
void prefillFromDeal(KaraSaleInvoice& invoice, const SaleDeal& deal);

// A free number left in an invoice's number box in enter mode: the deal of
// that number prefills the invoice (Prefilled); without one the deal's terms
// are emptied: quantity and rate 0, no broker, buyer or item (Cleared).
template <class Invoice>
NumberLeft takeDealTerms(Invoice& invoice, const std::optional<SaleDeal>& deal)
{
    if (deal) {
        prefillFromDeal(invoice, *deal);
        return NumberLeft::Prefilled;
    }
    invoice.quantity = 0;
    invoice.rate = 0;
    invoice.brokerCode = invoice.buyerCode = invoice.itemCode = kEmptyCode;
    invoice.brokerName.clear();
    invoice.buyerName.clear();
    invoice.itemName.clear();
    return NumberLeft::Cleared;
}

}  // namespace corvans::sale
