/*
 * The modification form's rules as code. showOpening turns a stored opening row into the side and
 * amount the form shows, and the AccountChange methods turn the typed amount, side and date into
 * the values the store writes. The entry is refused in stages: checkEntry needs no database,
 * checkDuplicates takes the stored code and name pairs, and checkClosingDate takes the stored
 * closing date. A caller runs checkEntry first and the other two with database values afterwards.
 */
#include "masterdata/AccountChange.h"

#include "ledger/Ledger.h"
#include "masterdata/Account.h"
#include "platform/core/MessageTexts.h"
#include "shell/DateProcedures.h"

namespace corvans::changes {

OpeningShown showOpening(const OpeningRow& row)
{
    OpeningShown shown;
    // Rounding comes before the sign tests, so a stored debit of 0.004 becomes 0.00 and no longer
    // counts as a debit.
    shown.debit = row.debit.roundHalfEven(2);
    shown.credit = row.credit.roundHalfEven(2);
    if (shown.debit > Decimal(0)) {
        shown.side = QStringLiteral("DR");
        shown.net = shown.debit;
    } else if (shown.credit > Decimal(0)) {
        shown.side = QStringLiteral("CR");
        shown.net = shown.credit;
    } else {
        // Negative amounts on both sides land here too and show 0 "DR".
        shown.side = QStringLiteral("DR");
        shown.net = Decimal(0);
    }
    return shown;
}

AccountDetails AccountChange::details() const
{
    return accounts::storedDetails(*this);
}

AccountChange::Amounts AccountChange::openingAmounts() const
{
    // Text that parseAmount rejects is read as 0 here.
    const Decimal amount = accounts::parseAmount(balanceText).value_or(Decimal(0));
    // Only the exact text "CR" means credit. An amount of 150 with "CR" gives (0, 150, -150), and
    // with "DR" or any other text (150, 0, 150).
    if (side == QLatin1String("CR"))
        return {Decimal(0), amount, -amount};
    return {amount, Decimal(0), amount};
}

QDate AccountChange::openingDate() const
{
    return dateFromMaskText(dateText);
}

std::optional<Refusal> AccountChange::checkEntry() const
{
    // The button's focus check comes first for the user; the click repeats
    // it, since the conversion below needs a real date.
    switch (checkDateText(dateText)) {
    case DateTextCheck::Missing:
        return Refusal{texts::dates::kDateMissing, AccountField::Date};
    case DateTextCheck::Wrong:
        return Refusal{texts::dates::kWrongDate, AccountField::Date};
    case DateTextCheck::Valid:
        break;
    }
    // This order decides which refusal the user sees when several apply; a bad date hides every
    // other one.
    if (nameBox.isEmpty())
        return Refusal{texts::accounts::kPartyBoxEmpty, AccountField::PartyNameBox};
    if (loadedCode.isEmpty())
        return Refusal{texts::accounts::kNothingLoaded, AccountField::PartyNameBox};
    if (trimSpaces(name).isEmpty())
        return Refusal{texts::accounts::kNameMissing, AccountField::Name};
    // A lone point or pasted text is no amount either.
    if (!accounts::parseAmount(balanceText))
        return Refusal{texts::accounts::kOpeningMissing, AccountField::Balance};
    // 9 is the length of the "##-##-###" code mask with its dashes, so "12-34-567" passes while
    // "12-34-56_" or a shorter text does not.
    if (code.size() != 9 || code.contains(u'_'))
        return Refusal{texts::accounts::kModifyCodeMissing, AccountField::Code};
    // The program posts to these codes by number; renamed away they would
    // leave every later posting on an account that does not exist.
    if (code != loadedCode && ledger::isFixedAccount(loadedCode))
        return Refusal{texts::accounts::kFixedAccount, AccountField::Code};
    return std::nullopt;
}

std::optional<Refusal> AccountChange::checkDuplicates(
    const std::vector<std::pair<QString, QString>>& accounts) const
{
    const QString newName = trimSpaces(name);
    // The first clashing pair in the list decides, and within one pair a code clash is reported
    // before a name clash.
    for (const auto& [storedCode, storedName] : accounts) {
        if (storedCode == code && loadedCode != code)
            return Refusal{texts::accounts::kModifyCodeExists, AccountField::Code};
        // The stored name is compared with the trimmed name, the form in which details() writes
        // it.
        if (storedName == newName && loadedName != newName)
            return Refusal{texts::accounts::kModifyNameExists, AccountField::Name};
    }
    return std::nullopt;
}

std::optional<Refusal> AccountChange::checkClosingDate(const QDate& closing) const
{
    if (!closing.isValid())
        return Refusal{texts::dates::kClosingDateMissing, AccountField::None};
    if (openingDate() < closing)
        return Refusal{texts::dates::kDateClosed, AccountField::Date};
    return std::nullopt;
}

}  // namespace corvans::changes
