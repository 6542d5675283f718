/*
 * Adds and deletes account codes in tblDBCR, each in its own transaction that commits only on
 * success. addCode looks before it inserts; deleteCode goes by the affected-row count.
 */
#include "masterdata/DebitCreditList.h"

namespace corvans::dbcr {

namespace {

bool listed(db::Database& db, const QString& code)
{
    return db.selectOne(QStringLiteral("SELECT PartyCode FROM tblDBCR WHERE PartyCode = ?"), {code})
        .has_value();
}

}  // namespace

bool addCode(db::Database& db, const QString& code)
{
    db::Transaction tx(db);
    // The look-up and the insert share one transaction; returning here commits nothing.
    if (listed(db, code))
        return false;
    db.exec(QStringLiteral("INSERT INTO tblDBCR (PartyCode) VALUES (?)"), {code});
    tx.commit();
    return true;
}

bool deleteCode(db::Database& db, const QString& code)
{
    db::Transaction tx(db);
    // exec returns the affected rows; zero means the code was not listed.
    if (db.exec(QStringLiteral("DELETE FROM tblDBCR WHERE PartyCode = ?"), {code}) == 0)
        return false;
    tx.commit();
    return true;
}

}  // namespace corvans::dbcr
