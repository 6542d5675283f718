/*
 * Implements the care-of checks, the insert and the search on tblCareOf, all of them working with
 * the trimmed name. checkEntry and insertCareOf are meant to run in that order: the check gives
 * the early refusal, and the insert's key refusal covers a name saved between the two.
 */
#include "masterdata/CareOfStore.h"

#include "masterdata/Account.h"
#include "platform/db/Dialect.h"

namespace corvans::careof {

std::optional<Refusal> checkEntry(db::Database& db, const QString& name, const QString& designation)
{
    const QString trimmed = trimSpaces(name);
    // The look-up uses the trimmed name, the same text insertCareOf stores, so " ALI" finds "ALI".
    // Existence is tested before emptiness.
    if (db.selectOne(QStringLiteral("SELECT Name FROM tblCareOf WHERE Name = ?"), {trimmed}))
        return Refusal{texts::careof::kNameExists, Field::Name};
    if (trimmed.isEmpty())
        return Refusal{texts::careof::kNameMissing, Field::Name};
    if (trimSpaces(designation).isEmpty())
        return Refusal{texts::careof::kDesignationMissing, Field::Designation};
    return std::nullopt;
}

bool insertCareOf(db::Database& db, const QString& name, const QString& designation,
                  const QString& userName)
{
    try {
        db::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES (?, ?, ?)"),
                {trimSpaces(name), designation, userName});
        tx.commit();
    } catch (const db::DbError& e) {
        // A unique violation means the name was saved meanwhile; the transaction is left
        // uncommitted and false is returned. Other errors propagate.
        if (e.isUniqueViolation())
            return false;
        throw;
    }
    return true;
}

QList<QStringList> searchCareOf(db::Database& db, const QString& text)
{
    QList<QStringList> rows;
    for (const db::Row& row :
         db.select(QStringLiteral("SELECT Name, Designation FROM tblCareOf "
                                  "WHERE Name LIKE ? ESCAPE '\\' ORDER BY Name"),
                   {db::containsPattern(text)})) {
        rows << QStringList{row.text(QStringLiteral("Name")), row.text(QStringLiteral("Designation"))};
    }
    return rows;
}

}  // namespace corvans::careof
