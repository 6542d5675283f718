/*
 * Passes the reads on to the ledger module and writes a new account in one transaction: the
 * stamped account row, its tblDBCR entry, then the opening-balance posting. A unique-key failure
 * in any of those writes rolls everything back. The code then finds which key was taken by running
 * findDuplicate again, so the caller gets the same Duplicate result as its own check before the
 * save.
 */
#include "masterdata/AccountStore.h"

#include "ledger/Accounts.h"
#include "ledger/Ledger.h"

namespace corvans::accounts {

Duplicate findDuplicate(db::Database& db, const QString& code, const QString& trimmedName)
{
    // Code is looked up before name, so an entry that clashes on both reports Code.
    if (ledger::accountCodeExists(db, code))
        return Duplicate::Code;
    if (ledger::accountNameExists(db, trimmedName))
        return Duplicate::Name;
    return Duplicate::None;
}

QList<QStringList> searchAccountsByName(db::Database& db, const QString& text)
{
    return ledger::searchAccountsByName(db, text);
}

void prepareNameSearch(db::Database& db)
{
    ledger::prepareNameSearch(db);
}

QStringList careOfNames(db::Database& db)
{
    return ledger::careOfNames(db);
}

Duplicate saveNewAccount(db::Database& db, const NewAccount& account, const QDate& openingDate,
                         const QString& userName, const QDate& today)
{
    // A blank or unreadable balance is posted as zero; sidesFor derives the debit and credit
    // figures from the chosen side and that amount.
    const Decimal amount = parseAmount(account.balance).value_or(Decimal(0));
    const Sides sides = sidesFor(account.side, amount);
    try {
        db::Transaction tx(db);
        const auto& record = ledger::accountRecord();
        db.exec(record.insertSql(ledger::kAccountStamps),
                QVariantList{userName, today} + record.insertValues(account.details()));
        db.exec(QStringLiteral("INSERT INTO tblDBCR (PartyCode) VALUES (?)"), {account.code});

        // The ledger row keeps the name as typed; the care-of person goes
        // only on a debit row.
        ledger::PostingRow row;
        row.voucherType = QStringLiteral("JV");
        row.vDate = openingDate;
        row.partyCode = account.code;
        row.partyName = account.name;
        row.debit = sides.debit;
        row.credit = sides.credit;
        row.partyDesc = ledger::kOpeningBalance;
        row.careOf = account.side == QLatin1String("DR") ? account.careOf : QStringLiteral("");
        row.userName = userName;
        row.entryDate = today;
        ledger::post(db, row);
        tx.commit();
    } catch (const db::DbError& e) {
        // Only a key refusal becomes a result; any other database error is rethrown as it came.
        if (!e.isUniqueViolation())
            throw;
        // Rolled back: see which key another user took meanwhile.
        const Duplicate taken = findDuplicate(db, account.code, trimSpaces(account.name));
        // A violation that neither the code nor the name look-up explains is rethrown rather than
        // reported as a duplicate.
        if (taken == Duplicate::None)
            throw;
        return taken;
    }
    return Duplicate::None;
}

}  // namespace corvans::accounts
