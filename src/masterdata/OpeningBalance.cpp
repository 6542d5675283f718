#include "masterdata/OpeningBalance.h"

namespace corvans::opening {

std::optional<Refusal> checkEntry(Frame frame, const Entry& entry)
{
    if (entry.code == accounts::kEmptyCodeText)
        return Refusal{frame == Frame::New ? text::CodeMissingNew : text::CodeMissingModify, Field::Code};
    if (entry.balance.isEmpty())
        return Refusal{accounts::text::BalanceMissing, Field::Balance};
    if (!accounts::parseAmount(entry.balance))
        return Refusal{accounts::text::BalanceWrong, Field::Balance};
    return std::nullopt;
}

accounts::Sides sidesOf(const Entry& entry)
{
    return accounts::sidesFor(entry.side, accounts::parseAmount(entry.balance).value_or(Decimal(0)));
}

}  // namespace corvans::opening
