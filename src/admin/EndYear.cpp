#include "admin/EndYear.h"

#include "ledger/Ledger.h"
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

}  // namespace

EndYearResult runEndYear(db::Database& db, const EndYearRun& run, const Progress& progress)
{
    EndYearResult result;
    db::Transaction tx(db);

    if (db.exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {run.date}) == 0)
        db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {run.date});

    // Every account with rows up to the date, named or not, one balance each.
    const std::vector<db::Row> accounts = db.select(
        QStringLiteral("SELECT PartyCode, ") + db::Dialect(db.engine()).sum(QStringLiteral("PartyBalance")) + QStringLiteral(" AS Balance, MAX(PartyName) AS PartyName "
                       "FROM tblPartyBalance WHERE VDate <= ? GROUP BY PartyCode ORDER BY PartyCode"),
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
            ledger::PostingRow row;
            row.voucherType = QStringLiteral("JV");
            row.voucherNo = 0;
            row.vDate = run.date;
            row.partyCode = code;
            row.partyName = account.text(QStringLiteral("PartyName"));
            row.debit = sides.debit;
            row.credit = sides.credit;
            row.partyDesc = ledger::kOpeningBalance;
            row.userName = run.userName;
            row.entryDate = run.entryDate;
            ledger::post(db, row);
        } else {
            // The existing row keeps its stamps and its name.
            db.exec(QStringLiteral("UPDATE tblPartyBalance SET VDate = ?, PartyDR = ?, PartyCR = ?, "
                                   "PartyBalance = ? WHERE SrNo = ?"),
                    {run.date, sides.debit.toVariant(), sides.credit.toVariant(), balance.toVariant(),
                     existing.first()});
            // A second opening row's amount is in the balance now.
            for (qsizetype i = 1; i < existing.size(); ++i)
                result.rowsDeleted += db.exec(
                    QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo = ?"), {existing[i]});
        }
        ++result.accounts;
        if (progress)
            progress(result.accounts, total);
    }

    // Everything else up to the date, whatever its description (NULL too).
    result.rowsDeleted += db.exec(
        QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate <= ? AND NOT (VoucherType = 'JV' AND "
                       "VoucherNo = 0 AND COALESCE(PartyDesc, '') = 'OPENING BALANCE')"),
        {run.date});
    tx.commit();
    return result;
}

int removeDataAfter(db::Database& db, const QDate& date)
{
    db::Transaction tx(db);
    const int removed = db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate > ?"), {date});
    tx.commit();
    return removed;
}

}  // namespace corvans::admin
