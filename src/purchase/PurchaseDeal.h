#pragma once
// A purchase deal (the purchase soda book): a numbered agreement with a
// seller, made through a broker, for a quantity of an item at a rate, with a
// personal rate, the delivery terms and remarks. A deal posts nothing; an
// invoice entered under the deal's number starts from it. Plain values: no
// widgets, no SQL.

#include "platform/core/Decimal.h"
#include "purchase/PurchaseDocument.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::purchase {

struct PurchaseDeal {
    int invoiceNo = 0;    // txtInvoiceNo "SODA BOOK #:", InvoiceNo
    QDate vDate;          // mskDate, VDate
    QString brokerCode;   // mskBrokerCode, BrokerCode
    QString brokerName;   // utBrokerName
    QString sellerCode;   // mskSellerCode, SellerCode ("PARTY CODE:")
    QString sellerName;   // utSellerName
    QString itemCode;     // mskItemCode, ItemCode
    QString itemName;     // utItemName
    Decimal quantity;     // txtQuantity, Quantity (whole)
    Decimal rate;         // txtRate, Rate (whole)
    Decimal pRate;        // txtPRate "PERSONAL RATE:", PRate (whole)
    QString loading;      // utLoading "DELIVERY:", Loading (Urdu)
    QString remarks;      // utRemarks "REMARKS:", Remarks (Urdu)

    bool operator==(const PurchaseDeal&) const = default;
};

// The check before SAVE and MODIFY: the figures (ledger::checkDealFigures),
// then the broker and the seller differ (two empty codes are the same).
// nullopt when the deal passes.
std::optional<Refusal> checkPurchaseDeal(const PurchaseDeal& deal, EntryAction action);

// An invoice entered under a deal's number starts from the deal: date,
// broker, item, quantity, rate and seller; nothing else changes. Invoice is
// PurchaseInvoice or PurchaseChana.
template <class Invoice>
void prefillFromDeal(Invoice& invoice, const PurchaseDeal& deal)
{
    invoice.invoiceNo = deal.invoiceNo;
    prefillDealTerms(invoice, deal);
    invoice.sellerCode = deal.sellerCode;
    invoice.sellerName = deal.sellerName;
}

}  // namespace corvans::purchase
