#include "masterdata/OpeningBalanceStore.h"

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"

namespace corvans::opening {

namespace {

QStringList names(db::Database& db, const QString& sql)
{
    QStringList list;
    for (const db::Row& row : db.select(sql))
        list << row.text(QStringLiteral("PartyName"));
    return list;
}

}  // namespace

QString codeForName(db::Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {name})
        .toString();
}

QString nameForCode(db::Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"), {code})
        .toString();
}

bool codeExists(db::Database& db, const QString& code)
{
    return db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"), {code})
        .has_value();
}

std::optional<OpeningRow> loadOpeningRow(db::Database& db, const QString& code)
{
    const auto row = db.selectOne(QStringLiteral("SELECT VDate, PartyDR, PartyCR FROM tblPartyBalance "
                                                 "WHERE PartyCode = ? AND PartyDesc = ? ORDER BY SrNo"),
                                  {code, ledger::kOpeningBalance});
    if (!row)
        return std::nullopt;
    return OpeningRow{row->date(QStringLiteral("VDate")), row->decimal(QStringLiteral("PartyDR")),
                      row->decimal(QStringLiteral("PartyCR"))};
}

QStringList accountList(db::Database& db)
{
    return names(db, QStringLiteral("SELECT PartyName FROM tblPartyInfo "
                                    "WHERE PartyCode NOT LIKE '__-__-000%' ORDER BY PartyName"));
}

QStringList openingAccountList(db::Database& db)
{
    return names(db, QStringLiteral("SELECT PI.PartyName AS PartyName FROM tblPartyInfo PI "
                                    "JOIN tblPartyBalance PB ON PB.PartyCode = PI.PartyCode "
                                    "WHERE PB.PartyDesc = 'OPENING BALANCE' "
                                    "ORDER BY PI.PartyName, PB.SrNo"));
}

bool openingRowExists(db::Database& db, const QString& code)
{
    return db.selectOne(QStringLiteral("SELECT PartyBalance FROM tblPartyBalance WHERE PartyCode = ? "
                                       "AND PartyDesc = ? AND VoucherType = 'JV' AND VoucherNo = 0"),
                        {code, ledger::kOpeningBalance})
        .has_value();
}

SaveResult saveOpeningBalance(db::Database& db, const QString& code, const QString& name,
                              const QDate& date, const accounts::Sides& sides,
                              const QString& userName, const QDate& today)
{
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
    const int changed = ledger::updateOpeningBalance(db, code, date, sides.debit, sides.credit, userName, today);
    if (changed == 0)
        return ModifyResult::NotOpen;
    tx.commit();
    return ModifyResult::Modified;
}

}  // namespace corvans::opening
