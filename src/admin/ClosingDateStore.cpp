/*
 * Keeps the single closing-date row, inserting it only when the update changes no row.
 */
#include "admin/ClosingDateStore.h"

namespace corvans::admin {

void saveClosingDate(db::Database& db, const QDate& date)
{
    db::Transaction tx(db);
    if (db.exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {date}) == 0)
        db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
    tx.commit();
}

}  // namespace corvans::admin
