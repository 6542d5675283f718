#pragma once
// The debit/credit list, tblDBCR: account codes, exactly as typed. The list
// form adds a code that the list does not hold yet and deletes every row of
// a code; a new account adds its code without looking (AccountStore).

#include "platform/db/Database.h"

namespace corvans::dbcr {

namespace text {
inline const QString CodeMissing = QStringLiteral("Party Code is missing, Enter proper party code");
inline const QString CodeExists = QStringLiteral("Account Code already exist, Duplication is not allowed");
inline const QString Added = QStringLiteral("Account code has added in debited/credited list successfully");
inline const QString Deleted = QStringLiteral("Account Code has deleted successfully");
inline const QString NotListed = QStringLiteral("Account code has not yet added in debit/credit list");
}  // namespace text

// Adds the code unless the list holds it; false when it does.
bool addCode(db::Database& db, const QString& code);
// Deletes every row of the code; false when the list holds none.
bool deleteCode(db::Database& db, const QString& code);

}  // namespace corvans::dbcr
