#include "masterdata/ItemCodingStore.h"

#include "masterdata/AccountChangeStore.h"
#include "masterdata/LastCode.h"

namespace corvans::changes {

namespace {

StoredItem itemFrom(const db::Row& row)
{
    return StoredItem{row.text(QStringLiteral("ItemCode")), row.text(QStringLiteral("ItemName")),
                      row.text(QStringLiteral("ItemNameUrdu")),
                      static_cast<int>(row.integer(QStringLiteral("WeightFormula"))),
                      row.text(QStringLiteral("AccountCode"))};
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
    QStringList names;
    for (const db::Row& row : m_db.select(QStringLiteral("SELECT ItemName FROM tblItemCoding ORDER BY ItemName")))
        names << row.text(QStringLiteral("ItemName"));
    return names;
}

std::optional<StoredItem> ItemCodingStore::loadByName(const QString& name)
{
    const auto row = m_db.selectOne(QStringLiteral("SELECT ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                                   "AccountCode FROM tblItemCoding WHERE ItemName = ?"),
                                    {name});
    if (!row)
        return std::nullopt;
    return itemFrom(*row);
}

QString ItemCodingStore::nameForCode(const QString& code)
{
    return m_db.scalar(QStringLiteral("SELECT ItemName FROM tblItemCoding WHERE ItemCode = ?"), {code}).toString();
}

QList<QStringList> ItemCodingStore::searchByName(const QString& text)
{
    QList<QStringList> rows;
    for (const db::Row& row :
         m_db.select(QStringLiteral("SELECT ItemCode, ItemName, WeightFormula, AccountCode FROM tblItemCoding "
                                    "WHERE ItemName LIKE ? ESCAPE '\\' ORDER BY ItemCode"),
                     {containsPattern(text)})) {
        rows << QStringList{row.text(QStringLiteral("ItemCode")), row.text(QStringLiteral("ItemName")),
                            row.text(QStringLiteral("WeightFormula")), row.text(QStringLiteral("AccountCode"))};
    }
    return rows;
}

std::optional<QString> ItemCodingStore::largestCode(const QString& codeMaskText)
{
    return largestCodeForPrefix(m_db, CodeTable::Items, codeMaskText);
}

std::vector<StoredItem> ItemCodingStore::storedItems()
{
    std::vector<StoredItem> items;
    for (const db::Row& row : m_db.select(QStringLiteral("SELECT ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                                         "AccountCode FROM tblItemCoding ORDER BY ItemCode")))
        items.push_back(itemFrom(row));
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
        m_db.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemName, ItemNameUrdu, ItemCode, UserName, "
                                 "EntryDate, WeightFormula, AccountCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {entry.storedName(), entry.nameUrdu, entry.code, userName, today, *entry.weight(),
                   entry.accountCode});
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
        const int rows = m_db.exec(
            QStringLiteral("UPDATE tblItemCoding SET ItemCode = ?, ItemName = ?, ItemNameUrdu = ?, UserName = ?, "
                           "EntryDate = ?, WeightFormula = ?, AccountCode = ? WHERE ItemCode = ?"),
            {e.code, e.storedName(), e.nameUrdu, userName, today, *e.weight(), e.accountCode, change.loadedCode});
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
