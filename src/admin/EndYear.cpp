#include "admin/EndYear.h"

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"
#include "platform/db/Dialect.h"

#include <QHash>
#include <QList>

namespace corvans::admin {

OpeningSides openingSides(const Decimal& balance)
{
    if (balance.isNegative())
        return {Decimal(), -balance};
    return {balance, Decimal()};
}

namespace {

// An account's opening row: found by its description, type and number.
const QString kIsOpeningRow = QStringLiteral(
    "VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE'");

// Other users' saves wait until the run has landed, so that no row is
// posted between reading the balances and deleting the rows they sum. On
// SQLite the transaction holds the database's write lock already; reads
// still go on.
void lockLedger(db::Database& db)
{
    if (db.engine() == db::Engine::PostgreSQL)
        db.execUnprepared(QStringLiteral("LOCK TABLE tblPartyBalance IN EXCLUSIVE MODE"));
}

}  // namespace

int countEndYearRows(db::Database& db, const QDate& date)
{
    // Every row up to the date goes except one opening row per account.
    const QVariant rows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate <= ?"), {date});
    const QVariant kept = db.scalar(
        QStringLiteral("SELECT COUNT(DISTINCT PartyCode) FROM tblPartyBalance WHERE VDate <= ? AND ")
            + kIsOpeningRow,
        {date});
    return int(rows.toLongLong() - kept.toLongLong());
}

int countRowsAfter(db::Database& db, const QDate& date)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate > ?"), {date}).toInt();
}

EndYearResult runEndYear(db::Database& db, const EndYearRun& run, const Progress& progress)
{
    EndYearResult result;
    db::Transaction tx(db);
    lockLedger(db);

    if (db.exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {run.date}) == 0)
        db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {run.date});

    // Every account with rows up to the date, named or not, one balance each.
    const std::vector<db::Row> accounts = db.select(
        QStringLiteral("SELECT PartyCode, %1 AS Balance, MAX(PartyName) AS PartyName "
                       "FROM tblPartyBalance WHERE VDate <= ? GROUP BY PartyCode ORDER BY PartyCode")
            .arg(db::Dialect(db.engine()).sum(QStringLiteral("PartyBalance"))),
        {run.date});
    // The opening rows up to the date, first row of each account first.
    QHash<QString, QList<long long>> openingRows;
    for (const db::Row& row : db.select(
             QStringLiteral("SELECT SrNo, PartyCode FROM tblPartyBalance WHERE VDate <= ? AND ")
                 + kIsOpeningRow + QStringLiteral(" ORDER BY PartyCode, SrNo"),
             {run.date}))
        openingRows[row.text(QStringLiteral("PartyCode"))] << row.integer(QStringLiteral("SrNo"));

    const int total = int(accounts.size());
    for (const db::Row& account : accounts) {
        const QString code = account.text(QStringLiteral("PartyCode"));
        const Decimal balance = account.decimal(QStringLiteral("Balance"));
        const OpeningSides sides = openingSides(balance);
        const QList<long long> existing = openingRows.value(code);
        if (existing.isEmpty()) {
            ledger::postOpeningBalance(db, code, account.text(QStringLiteral("PartyName")), run.date,
                                       sides.debit, sides.credit, run.userName, run.entryDate);
        } else {
            // The existing row keeps its stamps and its name.
            ledger::carryOpeningRow(db, existing.first(), run.date, sides.debit, sides.credit);
            // A second opening row's amount is in the balance now.
            for (qsizetype i = 1; i < existing.size(); ++i)
                result.rowsDeleted += ledger::deleteRowBySrNo(db, existing[i]);
        }
        ++result.accounts;
        if (progress)
            progress(result.accounts, total);
    }

    // Everything else up to the date, whatever its description (NULL too).
    result.rowsDeleted += ledger::removeUpTo(db, run.date);
    tx.commit();
    return result;
}

int removeDataAfter(db::Database& db, const QDate& date)
{
    db::Transaction tx(db);
    const int removed = ledger::removeAfter(db, date);
    tx.commit();
    return removed;
}

}  // namespace corvans::admin
