#pragma once
// Items in the database: the lists and look-ups of the item forms, saving a
// new item, and modifying an item with its code carried into every table
// that holds item codes. Each save and each modification is one
// transaction: all of it lands or nothing does.
//
// Stamps: the item row takes the user and the date of the save or the
// modification; the document rows a new code is carried into keep their own.

#include "masterdata/ItemCoding.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace corvans::changes {

// The (table, column) pairs that hold item codes, besides tblItemCoding, in
// the order the rename updates them.
const std::vector<std::pair<const char*, const char*>>& itemCodeColumns();

class ItemCodingStore {
public:
    explicit ItemCodingStore(db::Database& db) : m_db(db) {}

    // Every English item name, in name order.
    QStringList itemNames();
    std::optional<StoredItem> loadByName(const QString& name);
    // The English name of the item with this code, "" when there is none.
    QString nameForCode(const QString& code);
    // Items whose English name contains the text (as a LIKE pattern), by
    // code: rows of code, name, weight and account code.
    QList<QStringList> searchByName(const QString& text);
    // The search filters every item, read whole and kept until the year
    // changes; this reads them when they changed, before the first key.
    void prepareSearch();
    // The LAST CODE look-up over the items.
    std::optional<QString> largestCode(const QString& codeMaskText);

    // Check and insert a new item; the refusal, or nullopt when saved.
    std::optional<ItemRefusal> save(const ItemEntry& entry, const QString& userName, const QDate& today);
    // Check and rewrite the loaded item, its code carried into the
    // documents; the refusal, or nullopt when written.
    std::optional<ItemRefusal> modify(const ItemChange& change, const QString& userName, const QDate& today);

private:
    // Every item by code, as the search lists them: rows of code, name,
    // weight and account code.
    QList<QStringList> itemsByCode();
    std::vector<StoredItem> storedItems();
    ItemRefusal takenBy(const QString& code, bool codeChanges, ItemField nameField, const QString& codeMessage,
                        const QString& nameMessage);

    db::Database& m_db;
};

}  // namespace corvans::changes
