/*
 * Small computations the account forms share: whether a masked code is fully typed, reading an
 * amount box, splitting an opening balance into debit and credit and back, the closing-date test,
 * the entry checks that need no database, and trimming the details a save writes. checkEntry
 * builds on isCompleteCode and parseAmount, and NewAccount::details passes its own fields to
 * storedDetails.
 */
#include "masterdata/Account.h"

#include "platform/core/AmountText.h"

namespace corvans::accounts {

bool isCompleteCode(const QString& maskText)
{
    // The text must have the empty mask's length with no prompt left, so with "__-__-___" (9
    // characters) "12-34-567" passes and "12-34-5__" fails.
    return maskText.size() == kEmptyCodeText.size() && !maskText.contains(u'_');
}

std::optional<Decimal> parseAmount(const QString& text)
{
    return unsignedAmountFromText(text);
}

Sides sidesFor(const QString& side, const Decimal& amount)
{
    if (side == QLatin1String("DR"))
        return {amount, Decimal(0)};
    if (side == QLatin1String("CR"))
        return {Decimal(0), amount};
    return {};
}

ShownSide shownSide(const Decimal& debit, const Decimal& credit)
{
    if (debit > Decimal(0))
        return {QStringLiteral("DR"), debit};
    if (credit > Decimal(0))
        return {QStringLiteral("CR"), credit};
    // Reached only when neither side is positive: a zero debit shows 0 "DR" even beside a negative
    // credit, while a negative debit gives no side.
    if (debit.isZero())
        return {QStringLiteral("DR"), Decimal(0)};
    return {QString(), Decimal(0)};
}

ClosingCheck checkAgainstClosingDate(const QDate& date, const QDate& closingDate)
{
    if (!closingDate.isValid())
        return ClosingCheck::Missing;
    return date < closingDate ? ClosingCheck::Closed : ClosingCheck::Open;
}

std::optional<Refusal> checkEntry(const NewAccount& account)
{
    if (!isCompleteCode(account.code))
        return Refusal{texts::accounts::kCodeMissing, Field::Code};
    if (trimSpaces(account.name).isEmpty())
        return Refusal{texts::accounts::kNameMissing, Field::Name};
    // An empty box has its own message, so kBalanceWrong is only for text that is there but does
    // not read as an amount.
    if (account.balance.isEmpty())
        return Refusal{texts::accounts::kBalanceMissing, Field::Balance};
    if (!parseAmount(account.balance))
        return Refusal{texts::accounts::kBalanceWrong, Field::Balance};
    return std::nullopt;
}

ledger::AccountDetails storedDetails(const ledger::AccountDetails& typed)
{
    ledger::AccountDetails stored = typed;
    // Each pointer names a field of the copy, so trimming in place leaves `typed` unchanged.
    for (QString* trimmed : {&stored.name, &stored.address, &stored.phone, &stored.fax, &stored.email})
        *trimmed = trimSpaces(*trimmed);
    return stored;
}

ledger::AccountDetails NewAccount::details() const
{
    return storedDetails(*this);
}

}  // namespace corvans::accounts
