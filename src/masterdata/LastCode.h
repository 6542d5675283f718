#pragma once
// The LAST CODE look-up of the account and item forms: the largest stored
// code that agrees with the group and sub-group typed so far. Codes are never
// generated; the user reads the largest one and types the next.
//
// The prefix is the first six characters of the code box as shown
// ("12-3_-"), and a prompt '_' matches any one character, so a half-typed
// code matches every code that agrees with the typed positions. The prefix
// is bound as a value; only '_' keeps its wildcard meaning.

#include "platform/db/Database.h"

#include <optional>

namespace corvans {

enum class CodeTable { Accounts, Items };

// The largest code of the table matching the first six characters of
// `maskText`, or nullopt when none matches.
std::optional<QString> largestCodeForPrefix(db::Database& db, CodeTable table, const QString& maskText);

}  // namespace corvans
