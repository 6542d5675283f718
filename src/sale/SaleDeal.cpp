#include "sale/SaleDeal.h"

namespace corvans::sale {

namespace {

template <class Invoice>
void prefillCommon(Invoice& invoice, const SaleDeal& deal)
{
    invoice.vDate = deal.vDate;
    invoice.brokerCode = deal.brokerCode;
    invoice.brokerName = deal.brokerName;
    invoice.itemCode = deal.itemCode;
    invoice.itemName = deal.itemName;
    invoice.quantity = deal.quantity;
    invoice.rate = deal.rate;
    invoice.buyerCode = deal.buyerCode;
    invoice.buyerName = deal.buyerName;
}

}  // namespace

std::optional<Refusal> checkSaleDeal(const SaleDeal& deal, Action action)
{
    if (normalizedCode(deal.brokerCode) == normalizedCode(deal.buyerCode)) {
        return Refusal{action == Action::Save
                           ? QStringLiteral("Broker and Party name are same, system will not allow this entry.")
                           : QStringLiteral("Buyer code and Broker code are same, system will not allow this entry."),
                       QStringLiteral("utBrokerName")};
    }
    return std::nullopt;
}

void prefillFromDeal(SaleInvoice& invoice, const SaleDeal& deal)
{
    prefillCommon(invoice, deal);
    invoice.weightFormula = 0;
    invoice.itemAccountCode.clear();
}

void prefillFromDeal(KaraSaleInvoice& invoice, const SaleDeal& deal)
{
    prefillCommon(invoice, deal);
}

}  // namespace corvans::sale
