#pragma once
// The debit/credit list, tblDBCR: account codes, exactly as typed. The list
// form adds a code that the list does not hold yet and deletes every row of
// a code; a new account adds its code without looking (AccountStore).

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"

namespace corvans::dbcr {

// The names the list form knows its texts by; the texts are in the
// catalogue (platform/core/MessageTexts.h).
namespace text {
inline const QString& CodeMissing = texts::accounts::kCodeMissing;
inline const QString& CodeExists = texts::dbcr::kCodeExists;
inline const QString& Added = texts::dbcr::kAdded;
inline const QString& Deleted = texts::dbcr::kDeleted;
inline const QString& NotListed = texts::dbcr::kNotListed;
}  // namespace text

// Adds the code unless the list holds it; false when it does.
bool addCode(db::Database& db, const QString& code);
// Deletes every row of the code; false when the list holds none.
bool deleteCode(db::Database& db, const QString& code);

}  // namespace corvans::dbcr
