/*
 * Serves the OPENING BALANCE form. Most functions pass straight through to the ledger module for
 * names, codes and lists. The file adds its own test for an open row and the two writes, each of
 * which commits only on success.
 */
#include "masterdata/OpeningBalanceStore.h"

#include "ledger/Accounts.h"
#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"

namespace corvans::opening {

QString codeForName(db::Database& db, const QString& name)
{
    return ledger::accountCodeForName(db, name);
}

QString nameForCode(db::Database& db, const QString& code)
{
    return ledger::accountName(db, code).value_or(QString());
}

bool codeExists(db::Database& db, const QString& code)
{
    return ledger::accountCodeExists(db, code);
}

std::optional<OpeningRow> loadOpeningRow(db::Database& db, const QString& code)
{
    return ledger::openingRow(db, code);
}

QStringList accountList(db::Database& db)
{
    return ledger::accountNames(db, ledger::AccountList::Postable);
}

QStringList openingAccountList(db::Database& db)
{
    return ledger::openingAccountNames(db);
}

bool openingRowExists(db::Database& db, const QString& code)
{
    // An open row must match all three conditions: PartyDesc "OPENING BALANCE", VoucherType "JV"
    // and VoucherNo 0. A row with the same PartyDesc but another voucher does not count.
    return db.selectOne(QStringLiteral("SELECT PartyBalance FROM tblPartyBalance WHERE PartyCode = ? "
                                       "AND PartyDesc = ? AND VoucherType = 'JV' AND VoucherNo = 0"),
                        {code, ledger::kOpeningBalance})
        .has_value();
}

SaveResult saveOpeningBalance(db::Database& db, const QString& code, const QString& name,
                              const QDate& date, const accounts::Sides& sides,
                              const QString& userName, const QDate& today)
{
    // The transaction is opened before the check, so the check and the insert run together.
    // Returning before commit leaves nothing written.
    db::Transaction tx(db);
    if (openingRowExists(db, code))
        return SaveResult::AlreadyOpen;
    try {
        ledger::postOpeningBalance(db, code, name, date, sides.debit, sides.credit, userName, today);
    } catch (const db::DbError& e) {
        // Another user saved the account's opening row since the check: the
        // key refused this one. The transaction rolls back.
        if (e.isUniqueViolation())
            return SaveResult::AlreadyOpen;
        // Any database error other than a duplicate key is passed on to the caller uncommitted.
        throw;
    }
    tx.commit();
    return SaveResult::Saved;
}

ModifyResult modifyOpeningBalance(db::Database& db, const QString& code, const QDate& date,
                                  const accounts::Sides& sides, const QString& userName,
                                  const QDate& today)
{
    db::Transaction tx(db);
    // The count of rewritten rows tells whether the account had an opening row. With zero, the
    // function returns without committing.
    const int changed = ledger::updateOpeningBalance(db, code, date, sides.debit, sides.credit, userName, today);
    if (changed == 0)
        return ModifyResult::NotOpen;
    tx.commit();
    return ModifyResult::Modified;
}

}  // namespace corvans::opening
