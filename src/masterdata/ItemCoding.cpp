/*
 * Applies the item rules to plain values. Each check returns the first refusal it meets, with the
 * box to focus, or nullopt. A code or account code counts as complete when the mask text has nine
 * characters and no "_" prompt left. checkNew and ItemChange::check end with the same weight
 * check, and they compare against the stored items the caller passes in.
 */
#include "masterdata/ItemCoding.h"

#include "masterdata/AccountChange.h"
#include "platform/core/Figures.h"

#include <limits>

namespace corvans::changes {

namespace {

bool isCompleteCode(const QString& code)
{
    // Example: "123456789" is complete; "12345____" still shows prompts and is not, nor is any
    // text of another length.
    return code.size() == 9 && !code.contains(u'_');
}

}  // namespace

QString ItemEntry::storedName() const
{
    return trimSpaces(name);
}

std::optional<int> ItemEntry::weight() const
{
    // A whole number of at least 1 that fits an int; any other text, empty
    // included, is no weight.
    const figures::FigureReading reading = figures::readFigure(weightText);
    // Example: "12" gives 12; "0", "-3", a non-integer figure and any value above INT_MAX give
    // nullopt.
    if (!reading.isFigure() || !reading.value.isInteger() || reading.value <= Decimal(0)
        || reading.value > Decimal(std::numeric_limits<int>::max()))
        return std::nullopt;
    // The range test above keeps the value within int before it is narrowed.
    return static_cast<int>(*reading.value.toInt64());
}

std::optional<ItemRefusal> ItemEntry::checkWeight() const
{
    if (!weight())
        return ItemRefusal{itemmsg::kWeight, ItemField::Weight};
    return std::nullopt;
}

std::optional<ItemRefusal> ItemEntry::checkNew(const std::vector<StoredItem>& items) const
{
    using namespace itemmsg;
    if (!isCompleteCode(code))
        return ItemRefusal{kNewCodeMissing, ItemField::Code};
    const QString newName = storedName();
    if (newName.isEmpty())
        return ItemRefusal{kNameMissing, ItemField::Name};
    const QString newUrdu = trimSpaces(nameUrdu);
    // One pass tests each stored item for code, then English name, then Urdu name, so the first
    // item that clashes in any way decides the refusal.
    for (const StoredItem& item : items) {
        if (item.code == code)
            return ItemRefusal{kNewCodeExists, ItemField::Code};
        if (item.name == newName)
            return ItemRefusal{kNewNameExists, ItemField::Name};
        // The Urdu name is trimmed only for this comparison; itemOf in the store writes it as
        // typed.
        if (item.nameUrdu == newUrdu)
            return ItemRefusal{kNewNameExists, ItemField::NameUrdu};
    }
    if (!isCompleteCode(accountCode))
        return ItemRefusal{kAccountMissing, ItemField::AccountCode};
    // Left by mouse, the weight box's own check does not stop the click.
    return checkWeight();
}

std::optional<ItemRefusal> ItemChange::check(const std::vector<StoredItem>& items) const
{
    using namespace itemmsg;
    if (nameBox.isEmpty())
        return ItemRefusal{kItemBoxEmpty, ItemField::ItemNameBox};
    // A typed name box is not enough: an item must have been loaded for a modification.
    if (loadedCode.isEmpty())
        return ItemRefusal{kNothingLoaded, ItemField::ItemNameBox};
    const QString newName = entry.storedName();
    if (newName.isEmpty())
        return ItemRefusal{kNameMissing, ItemField::Name};
    if (!isCompleteCode(entry.code))
        return ItemRefusal{kCodeMissing, ItemField::Code};
    for (const StoredItem& item : items) {
        // The loaded item's own code and name are exempt, so keeping either one is no clash.
        // Example: loaded "A" renamed to "B" is refused only when another item already holds "B".
        // Urdu names are not compared on a modification.
        if (item.code == entry.code && loadedCode != entry.code)
            return ItemRefusal{kCodeExists, ItemField::Code};
        if (item.name == newName && loadedName != newName)
            return ItemRefusal{kNameExists, ItemField::Name};
    }
    if (!isCompleteCode(entry.accountCode))
        return ItemRefusal{kAccountMissing, ItemField::AccountCode};
    // The weight is checked last, as in checkNew.
    return entry.checkWeight();
}

}  // namespace corvans::changes
