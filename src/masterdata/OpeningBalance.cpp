/*
 * Checks an opening-balance entry in a fixed order: code first, then an empty balance, then a
 * balance that does not parse. The first failure is reported with its field. sidesOf turns an
 * accepted amount into the row's two sides.
 */
#include "masterdata/OpeningBalance.h"

namespace corvans::opening {

std::optional<Refusal> checkEntry(Frame frame, const Entry& entry)
{
    if (entry.code == accounts::kEmptyCodeText)
        return Refusal{frame == Frame::New ? texts::opening::kCodeMissingNew : texts::opening::kCodeMissingModify, Field::Code};
    if (entry.balance.isEmpty())
        return Refusal{texts::accounts::kBalanceMissing, Field::Balance};
    if (!accounts::parseAmount(entry.balance))
        return Refusal{texts::accounts::kBalanceWrong, Field::Balance};
    return std::nullopt;
}

accounts::Sides sidesOf(const Entry& entry)
{
    // The zero fallback is only reached for an amount that checkEntry would have refused.
    return accounts::sidesFor(entry.side, accounts::parseAmount(entry.balance).value_or(Decimal(0)));
}

}  // namespace corvans::opening
