#pragma once
// Reading accounts for the modification form, and the modification itself:
// the account row rewritten (its code included), the new code carried into
// every table that holds account codes, the opening-balance row rewritten.
// The modification is one transaction: every update lands or none does.
// It begins by waiting for the postings in progress and holding off new
// ones (ledger::lockAccountForChange), so that no ledger row is posted to
// the old code while or after the rows move.
//
// Stamps: the account row and its opening row take the user and the date of
// the modification; the ledger and document rows the code is carried into
// keep their own.

#include "masterdata/AccountChange.h"
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

namespace corvans::changes {

struct LoadedAccount {
    AccountDetails details;
    std::optional<OpeningRow> opening;  // none when the account has no opening row
};

// A column that holds an account code, and the column beside it that holds
// the account's English name where the rename rewrites that too.
struct CodeColumn {
    const char* table;
    const char* codeColumn;
    const char* nameColumn = nullptr;
};
// Every column the rename carries a code into, besides tblPartyInfo itself,
// in the order the updates run.
const std::vector<CodeColumn>& accountCodeColumns();

class AccountChangeStore {
public:
    explicit AccountChangeStore(db::Database& db) : m_db(db) {}

    // Every account name, in name order (group headings included).
    QStringList partyNames();
    // Every care-of name, in name order.
    QStringList careOfNames();
    std::optional<LoadedAccount> loadByName(const QString& name);
    std::optional<LoadedAccount> loadByCode(const QString& code);
    // The name of the account with this code, "" when there is none.
    QString nameForCode(const QString& code);
    // Accounts whose name contains the text (as a LIKE pattern), by code:
    // rows of code and name.
    QList<QStringList> searchByName(const QString& text);

    // Checks the change against the rules and the stored accounts and, when
    // it passes, writes it. Returns the refusal, or nullopt when written.
    // Database failures throw db::DbError with nothing written.
    std::optional<Refusal> modify(const AccountChange& change, const QString& userName,
                                  const QDate& today);

private:
    std::optional<LoadedAccount> withOpening(std::optional<AccountDetails> details);
    void write(const AccountChange& change, const QString& userName, const QDate& today);

    db::Database& m_db;
};

}  // namespace corvans::changes
