#include "masterdata/ItemCodingStore.h"

#include "masterdata/LastCode.h"
#include "platform/db/Dialect.h"
#include "platform/db/RecordMapping.h"

namespace corvans::changes {

namespace {

// The item's row. A new row binds its UserName and EntryDate first; a
// modification names the stored code in `where`, since the code may change.
const db::RecordMapping<StoredItem>& itemRecord()
{
    static const auto record = db::RecordMapping<StoredItem>(QStringLiteral("tblItemCoding"))
        .column(QStringLiteral("ItemCode"), &StoredItem::code)
        .column(QStringLiteral("ItemName"), &StoredItem::name)
        .column(QStringLiteral("ItemNameUrdu"), &StoredItem::nameUrdu)
        .column(QStringLiteral("WeightFormula"), &StoredItem::weightFormula)
        .column(QStringLiteral("AccountCode"), &StoredItem::accountCode);
    return record;
}

const QStringList kStamps = {QStringLiteral("UserName"), QStringLiteral("EntryDate")};
const QString kItems = QStringLiteral("tblItemCoding");

// The row an entry that passed its checks writes.
StoredItem itemOf(const ItemEntry& e)
{
    return StoredItem{e.code, e.storedName(), e.nameUrdu, *e.weight(), e.accountCode};
}

}  // namespace

const std::vector<std::pair<const char*, const char*>>& itemCodeColumns()
{
    // The invoices first; the deals and brokerage invoices are carried too,
    // so that no document is left on a code no item has.
    static const std::vector<std::pair<const char*, const char*>> columns = {
        {"tblSaleInvoice", "ItemCode"},      {"tblPurchaseInvoice", "ItemCode"},
        {"tblPurchaseChana", "ItemCode"},    {"tblPurchaseSodaBook", "ItemCode"},
        {"tblSaleSodaBook", "ItemCode"},     {"tblBrokeryInvoice", "ItemCode"},
    };
    return columns;
}

QStringList ItemCodingStore::itemNames()
{
    return m_db.selectTextColumnKept(kItems, QStringLiteral("SELECT ItemName FROM tblItemCoding ORDER BY ItemName"));
}

std::optional<StoredItem> ItemCodingStore::loadByName(const QString& name)
{
    const auto row = m_db.selectOne(itemRecord().selectSql() + QStringLiteral(" WHERE ItemName = ?"), {name});
    if (!row)
        return std::nullopt;
    return itemRecord().fromRow(*row);
}

QString ItemCodingStore::nameForCode(const QString& code)
{
    return m_db.scalar(QStringLiteral("SELECT ItemName FROM tblItemCoding WHERE ItemCode = ?"), {code}).toString();
}

QList<QStringList> ItemCodingStore::searchByName(const QString& text)
{
    // The items whose name is LIKE the pattern, kept as the engine would
    // keep them: a key typed into the name box costs no statement over
    // every item.
    const db::LikeMatcher nameLike(m_db.engine(), db::containsPattern(text));
    QList<QStringList> rows;
    for (const QStringList& row : itemsByCode()) {
        if (nameLike.matches(row.at(1)))
            rows << row;
    }
    return rows;
}

void ItemCodingStore::prepareSearch()
{
    itemsByCode();
}

QList<QStringList> ItemCodingStore::itemsByCode()
{
    return m_db.selectTextsKept(kItems, QStringLiteral(
        "SELECT ItemCode, ItemName, WeightFormula, AccountCode FROM tblItemCoding ORDER BY ItemCode"));
}

std::optional<QString> ItemCodingStore::largestCode(const QString& codeMaskText)
{
    return largestCodeForPrefix(m_db, CodeTable::Items, codeMaskText);
}

std::vector<StoredItem> ItemCodingStore::storedItems()
{
    std::vector<StoredItem> items;
    for (const db::Row& row : m_db.select(itemRecord().selectSql() + QStringLiteral(" ORDER BY ItemCode")))
        items.push_back(itemRecord().fromRow(row));
    return items;
}

ItemRefusal ItemCodingStore::takenBy(const QString& code, bool codeChanges, ItemField nameField,
                                     const QString& codeMessage, const QString& nameMessage)
{
    // Another user saved the code or the name after the check; the
    // transaction has been rolled back.
    if (codeChanges && !nameForCode(code).isEmpty())
        return ItemRefusal{codeMessage, ItemField::Code};
    return ItemRefusal{nameMessage, nameField};
}

std::optional<ItemRefusal> ItemCodingStore::save(const ItemEntry& entry, const QString& userName,
                                                 const QDate& today)
{
    try {
        db::Transaction tx(m_db);
        if (auto refusal = entry.checkNew(storedItems()))
            return refusal;
        m_db.exec(itemRecord().insertSql(kStamps), QVariantList{userName, today} + itemRecord().insertValues(itemOf(entry)));
        tx.commit();
        return std::nullopt;
    } catch (const db::DbError& e) {
        if (!e.isUniqueViolation())
            throw;
        return takenBy(entry.code, true, ItemField::Name, itemmsg::kNewCodeExists, itemmsg::kNewNameExists);
    }
}

std::optional<ItemRefusal> ItemCodingStore::modify(const ItemChange& change, const QString& userName,
                                                   const QDate& today)
{
    const ItemEntry& e = change.entry;
    try {
        db::Transaction tx(m_db);
        if (auto refusal = change.check(storedItems()))
            return refusal;
        const int rows = m_db.exec(itemRecord().updateSql(kStamps, {QStringLiteral("ItemCode")}),
                                   itemRecord().updateValues(itemOf(e), {userName, today}, {change.loadedCode}));
        if (rows != 1)
            throw db::DbError(QStringLiteral("The item %1 no longer exists.").arg(change.loadedCode));
        for (const auto& [table, column] : itemCodeColumns()) {
            // Table and column names come from the fixed list above.
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                      {e.code, change.loadedCode});
        }
        tx.commit();
        return std::nullopt;
    } catch (const db::DbError& err) {
        if (!err.isUniqueViolation())
            throw;
        return takenBy(e.code, e.code != change.loadedCode, ItemField::Name, itemmsg::kCodeExists,
                       itemmsg::kNameExists);
    }
}

}  // namespace corvans::changes
