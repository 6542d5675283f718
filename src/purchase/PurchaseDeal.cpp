/*
 * Refuses a deal whose figures fail, then one whose broker and seller codes are the same.
 */
#include "purchase/PurchaseDeal.h"

namespace corvans::purchase {

std::optional<Refusal> checkPurchaseDeal(const PurchaseDeal& deal, EntryAction action)
{
    if (auto refusal = checkDealFigures(deal))
        return refusal;
    return checkBrokerAndPartyDiffer(deal.brokerCode, deal.sellerCode, action, kSameCodesOnModify);
}

}  // namespace corvans::purchase
