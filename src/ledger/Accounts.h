#pragma once
// The chart of accounts, tblPartyInfo: the one place that reads it. The
// account forms, the look-ups of the shell and the stores of every area ask
// here for names, codes, lists and searches, and the account forms write
// the row through `accountRecord()`.
//
// Names and codes are compared exactly (letter case included) and every
// value is bound, so any typed text (an apostrophe, a '%') is looked up as
// it stands. Where several rows match, the lowest code counts.

#include "ledger/AccountDetails.h"
#include "platform/db/Database.h"
#include "platform/db/RecordMapping.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace corvans::ledger {

// The account row's columns. A new row binds its UserName and EntryDate
// first (insertSql(kAccountStamps)); a modification names the stored code
// in `where`, since the code itself may change:
// updateSql(kAccountStamps, {"PartyCode"}).
const db::RecordMapping<AccountDetails>& accountRecord();
inline const QStringList kAccountStamps = {QStringLiteral("UserName"), QStringLiteral("EntryDate")};

std::optional<AccountDetails> accountByCode(db::Database& db, const QString& code);
std::optional<AccountDetails> accountByName(db::Database& db, const QString& name);

// The English name of the account with this code; nullopt when none.
std::optional<QString> accountName(db::Database& db, const QString& code);
// The Urdu name of the account with this code, "" when none.
QString accountUrduName(db::Database& db, const QString& code);
// The code of the account with exactly this English name, "" when none.
QString accountCodeForName(db::Database& db, const QString& name);
// The code of the account with this Urdu name, "" when none; an empty name
// never matches.
QString accountCodeForUrduName(db::Database& db, const QString& nameUrdu);
bool accountCodeExists(db::Database& db, const QString& code);
// The same, for a write that stores the code without posting (a deal):
// inside a transaction on PostgreSQL the account's row stays locked (FOR KEY
// SHARE) until it ends, as a posting's accounts do, so a change of the code
// (which carries into the stored documents) waits for the write, and a
// write that waited for a change finds the old code gone. On SQLite the
// write transaction serialises the two.
bool accountCodeKept(db::Database& db, const QString& code);

// Gives a loaded document the Urdu names of its accounts: for each pair of
// members (code, name), the name of the account with that code ("" when
// none).
template <class Record>
void nameAccounts(db::Database& db, Record& record,
                  std::initializer_list<std::pair<QString Record::*, QString Record::*>> accounts)
{
    for (const auto& [code, name] : accounts)
        record.*name = accountUrduName(db, record.*code);
}
bool accountNameExists(db::Database& db, const QString& name);

// Which accounts a name list offers.
enum class AccountList {
    All,               // group headings included
    Postable,          // all but group headings (serial 000)
    PostableButCash,   // and not cash in hand either (a cheque's party or bank)
};
// The English names, in name order.
QStringList accountNames(db::Database& db, AccountList which);
// The Urdu names of the postable accounts, in Urdu name order (a missing
// name reads as "" and sorts first).
QStringList accountUrduNames(db::Database& db);
// Code and English name of every account, by code.
std::vector<std::pair<QString, QString>> accountCodesAndNames(db::Database& db);

// Rows of code and English name of the accounts whose English name contains
// the text (a typed '_' or '%' keeps its wildcard meaning), by code.
QList<QStringList> searchAccountsByName(db::Database& db, const QString& text);
// Rows of code, Urdu name and English name of the accounts whose Urdu name
// holds every word (exactly as typed; an empty word matches every name),
// group headings included, in Urdu name order.
QList<QStringList> searchAccountsByUrduWords(db::Database& db, const QStringList& words);
// Both searches filter every account, read whole and kept until the
// accounts change (Database::selectTextsKept); the name lists and the
// look-up of a code by Urdu name (outside a unit of work) are made from the
// same reading. A form prepares them when it comes to the front, so that
// the first key typed does not wait for them; nothing is read when they are
// unchanged. prepareUrduSearch readies the Urdu search, the Urdu name list
// and the look-up by Urdu name together.
void prepareNameSearch(db::Database& db);
void prepareUrduSearch(db::Database& db);

// The care-of persons' names (tblCareOf) an account or cheque may name, in
// name order.
QStringList careOfNames(db::Database& db);

// The English names of the accounts that have an opening-balance row, once
// per row, in name order.
QStringList openingAccountNames(db::Database& db);
// The account's opening-balance row (PartyDesc "OPENING BALANCE"); the
// earliest entered when there are several.
std::optional<OpeningRow> openingRow(db::Database& db, const QString& code);

}  // namespace corvans::ledger
