#pragma once
// Reading and saving for the PARTY INFO form: the duplicate look-up, the name
// search beside the fields, the care-of list, and the save of a new account.
//
// The save writes the account into tblPartyInfo, its code into the
// debit/credit list tblDBCR and its opening-balance row into the ledger, all
// in one transaction. The keys of tblPartyInfo back the duplicate look-up:
// a code or a name that another user saved between the look-up and the save
// is reported as a duplicate, and nothing is written.

#include "masterdata/Account.h"
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

namespace corvans::accounts {

enum class Duplicate { None, Code, Name };

// An account with exactly this code, else one with exactly this (trimmed)
// name; text compared exactly, letter case included.
Duplicate findDuplicate(db::Database& db, const QString& code, const QString& trimmedName);

// Rows of code and name of the accounts whose English name contains the
// text, ordered by code. A typed "_" or "%" keeps its wildcard meaning; the
// text is bound as a value.
QList<QStringList> searchAccountsByName(db::Database& db, const QString& text);
// Reads what that search filters when it changed, before the first key.
void prepareNameSearch(db::Database& db);

// The care-of names in name order.
QStringList careOfNames(db::Database& db);

// Saves the account, its list entry and its opening-balance row dated
// `openingDate`. Returns Duplicate::None when all three rows are written;
// Code or Name when a key refused the account (nothing is written). Other
// database failures throw db::DbError, with nothing written.
Duplicate saveNewAccount(db::Database& db, const NewAccount& account, const QDate& openingDate,
                         const QString& userName, const QDate& today);

}  // namespace corvans::accounts
