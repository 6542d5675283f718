/*
 * Checks a sale deal and copies its terms into a sale or kara invoice of the same number. Both
 * invoice kinds take the same terms and buyer; only the sale invoice also resets its weight
 * formula to 0 and clears its item account.
 */
#include "sale/SaleDeal.h"

namespace corvans::sale {

namespace {

template <class Invoice>
void prefillCommon(Invoice& invoice, const SaleDeal& deal)
{
    prefillDealTerms(invoice, deal);
    invoice.buyerCode = deal.buyerCode;
    invoice.buyerName = deal.buyerName;
}

}  // namespace

std::optional<Refusal> checkSaleDeal(const SaleDeal& deal, EntryAction action)
{
    if (auto refusal = checkDealFigures(deal))
        return refusal;
    return checkBrokerAndPartyDiffer(deal.brokerCode, deal.buyerCode, action, texts::invoices::kBuyerAndBrokerSame);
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
