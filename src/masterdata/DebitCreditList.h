#pragma once
// The debit/credit list, tblDBCR: account codes, exactly as typed. The list
// form adds a code that the list does not hold yet and deletes every row of
// a code; a new account adds its code without looking (AccountStore).

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"

namespace corvans::dbcr {

// The list form's texts are the catalogue's texts::dbcr.

// Adds the code unless the list holds it; false when it does.
bool addCode(db::Database& db, const QString& code);
// Deletes every row of the code; false when the list holds none.
bool deleteCode(db::Database& db, const QString& code);

}  // namespace corvans::dbcr
