#include "purchase/PurchaseDeal.h"

namespace corvans::purchase {

std::optional<Refusal> checkPurchaseDeal(const PurchaseDeal& deal, EntryAction action)
{
    const QString broker = isEmptyCode(deal.brokerCode) ? QString() : deal.brokerCode.trimmed();
    const QString seller = isEmptyCode(deal.sellerCode) ? QString() : deal.sellerCode.trimmed();
    if (broker == seller)
        return Refusal{action == EntryAction::Save ? kSameCodesOnSave : kSameCodesOnModify,
                       QStringLiteral("utBrokerName")};
    return std::nullopt;
}

}  // namespace corvans::purchase
