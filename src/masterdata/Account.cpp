#include "masterdata/Account.h"

namespace corvans::accounts {

bool isCompleteCode(const QString& maskText)
{
    return maskText.size() == kEmptyCodeText.size() && !maskText.contains(u'_');
}

std::optional<Decimal> parseAmount(const QString& text)
{
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    return Decimal::parse(text);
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
        return Refusal{text::CodeMissing, Field::Code};
    if (trimSpaces(account.name).isEmpty())
        return Refusal{text::NameMissing, Field::Name};
    if (account.balance.isEmpty())
        return Refusal{text::BalanceMissing, Field::Balance};
    if (!parseAmount(account.balance))
        return Refusal{text::BalanceWrong, Field::Balance};
    return std::nullopt;
}

}  // namespace corvans::accounts
