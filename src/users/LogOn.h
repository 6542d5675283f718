#pragma once
// Log-on: the name and password typed on the log-on form checked against
// tblLogon. Passwords are compared only through verifyPassword.

#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace corvans::admin {

// The user's type when a user of exactly that name has that password
// (untrimmed, case-sensitive), otherwise nullopt. A password still stored as
// plain text (an older year database) is replaced by its hash on the way; a
// failure there keeps nobody out, as the old value still verifies next time.
// A database failure while reading throws db::DbError.
std::optional<QString> logOn(db::Database& db, const QString& userName, const QString& password);

}  // namespace corvans::admin
