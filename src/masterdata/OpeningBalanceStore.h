#pragma once
// Reading and writing opening-balance rows for the OPENING BALANCE form.
// A save inserts the row through the ledger module; a modify rewrites the
// account's rows found by PartyCode and PartyDesc "OPENING BALANCE". Each
// is one transaction.

#include "ledger/AccountDetails.h"
#include "masterdata/Account.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace corvans::opening {

// The code of the account with exactly this English name, "" when none.
QString codeForName(db::Database& db, const QString& name);
// The English name of the account with this code, "" when none.
QString nameForCode(db::Database& db, const QString& code);
bool codeExists(db::Database& db, const QString& code);

// The account's opening row (PartyDesc "OPENING BALANCE"); the earliest
// entered when there are several.
using ledger::OpeningRow;
std::optional<OpeningRow> loadOpeningRow(db::Database& db, const QString& code);

// English names of the accounts one can post to (group headings, serial
// 000, left out), in name order.
QStringList accountList(db::Database& db);
// English names of the accounts that have an opening row, once per row, in
// name order.
QStringList openingAccountList(db::Database& db);

// An opening row counts as open when it is VoucherType "JV" and VoucherNo 0.
bool openingRowExists(db::Database& db, const QString& code);

enum class SaveResult { Saved, AlreadyOpen };
// Inserts the account's opening row (no CareOf) unless one is open. A key
// allows one opening row per account: a second user saving the same
// account at once gets AlreadyOpen too.
SaveResult saveOpeningBalance(db::Database& db, const QString& code, const QString& name,
                              const QDate& date, const accounts::Sides& sides,
                              const QString& userName, const QDate& today);

enum class ModifyResult { Modified, NotOpen };
// Rewrites date, sides and stamps of every opening row of the account;
// NotOpen, with nothing changed, when it has none.
ModifyResult modifyOpeningBalance(db::Database& db, const QString& code, const QDate& date,
                                  const accounts::Sides& sides, const QString& userName,
                                  const QDate& today);

}  // namespace corvans::opening
