#pragma once
// An item as typed on the item forms, and the rules a new item and an item
// modification must pass. Plain values, no widgets, no SQL: the store hands
// in the stored items the duplicate rules compare with.
//
// Every item keeps a complete, unique code, a unique English name, a whole
// weight divisor above 0 (a sale invoice divides by it) and a complete
// goods-account code.

#include "platform/core/MessageTexts.h"

#include <QString>
#include <optional>
#include <vector>

namespace corvans::changes {

// The boxes a refusal sends the focus to.
enum class ItemField { None, ItemNameBox, Code, Name, NameUrdu, Weight, AccountCode };

struct ItemRefusal {
    QString message;
    ItemField focus = ItemField::None;
    bool operator==(const ItemRefusal&) const = default;
};

struct StoredItem {
    QString code;
    QString name;
    QString nameUrdu;
    int weightFormula = 0;
    QString accountCode;
};

struct ItemEntry {
    QString code;         // mskItemCode, prompts included
    QString name;         // txtItemName as typed
    QString nameUrdu;     // utItemName as typed
    QString weightText;   // txtWeightFormula
    QString accountCode;  // mskAccountCode, prompts included

    // The English name as stored: spaces trimmed at both ends.
    QString storedName() const;
    // The weight divisor, or nullopt when the box holds no whole number
    // above 0 that a stored weight can hold.
    std::optional<int> weight() const;
    // The check made when the weight box is left.
    std::optional<ItemRefusal> checkWeight() const;

    // A new item: the code, the name, the one pass over the stored items
    // (code, English name, Urdu name), the account code, the weight.
    std::optional<ItemRefusal> checkNew(const std::vector<StoredItem>& items) const;
};

// A modification of the item loaded on the form.
struct ItemChange {
    // The item last loaded (OldItemCode, OldItemName); empty when none is.
    QString loadedCode;
    QString loadedName;
    QString nameBox;  // cmbItemName
    ItemEntry entry;

    // The name box, a loaded item, the name, the code, the one pass over the
    // stored items (code, English name; the loaded item's own pass), the
    // account code, the weight.
    std::optional<ItemRefusal> check(const std::vector<StoredItem>& items) const;
};

// The item forms' texts, in the catalogue (platform/core/MessageTexts.h).
namespace itemmsg = texts::items;

}  // namespace corvans::changes
