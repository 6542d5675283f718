#include "ledger/Accounts.h"

#include "ledger/Ledger.h"
#include "platform/db/Dialect.h"

#include <algorithm>

namespace corvans::ledger {

namespace {

// The first column of every row, as text.
QStringList firstColumn(db::Database& db, const QString& sql, const QVariantList& values = {})
{
    return db.selectTextColumn(sql, values);
}

const QString kAccounts = QStringLiteral("tblPartyInfo");

// The name lists of the drop-downs, read again only after a change of the
// accounts.
QStringList keptColumn(db::Database& db, const QString& sql, const QVariantList& values = {})
{
    return db.selectTextColumnKept(kAccounts, sql, values);
}

std::optional<AccountDetails> accountWhere(db::Database& db, const QString& column, const QString& value)
{
    const auto& record = accountRecord();
    // `column` is one of the key columns named by the callers, never input.
    const auto row = db.selectOne(record.selectSql() + QStringLiteral(" WHERE %1 = ?").arg(column), {value});
    if (!row)
        return std::nullopt;
    return record.fromRow(*row);
}

}  // namespace

const db::RecordMapping<AccountDetails>& accountRecord()
{
    static const auto record = db::RecordMapping<AccountDetails>(QStringLiteral("tblPartyInfo"))
        .column(QStringLiteral("PartyCode"), &AccountDetails::code)
        .column(QStringLiteral("PartyName"), &AccountDetails::name)
        .column(QStringLiteral("PartyNameUrdu"), &AccountDetails::nameUrdu)
        .column(QStringLiteral("PartyAddress"), &AccountDetails::address)
        .column(QStringLiteral("PartyAddressUrdu"), &AccountDetails::addressUrdu)
        .column(QStringLiteral("City"), &AccountDetails::city)
        .column(QStringLiteral("PartyPhone"), &AccountDetails::phone)
        .column(QStringLiteral("PartyFax"), &AccountDetails::fax)
        .column(QStringLiteral("PartyEmail"), &AccountDetails::email)
        .column(QStringLiteral("CareOf"), &AccountDetails::careOf)
        .column(QStringLiteral("SaleTaxNo"), &AccountDetails::saleTaxNo);
    return record;
}

std::optional<AccountDetails> accountByCode(db::Database& db, const QString& code)
{
    return accountWhere(db, QStringLiteral("PartyCode"), code);
}

std::optional<AccountDetails> accountByName(db::Database& db, const QString& name)
{
    return accountWhere(db, QStringLiteral("PartyName"), name);
}

std::optional<QString> accountName(db::Database& db, const QString& code)
{
    const auto row = db.selectOne(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"), {code});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("PartyName"));
}

QString accountUrduName(db::Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo WHERE PartyCode = ?"), {code})
        .toString();
}

QString accountCodeForName(db::Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {name}).toString();
}

QString accountCodeForUrduName(db::Database& db, const QString& nameUrdu)
{
    return db
        .scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo "
                               "WHERE PartyNameUrdu = ? AND PartyNameUrdu <> '' ORDER BY PartyCode"),
                {nameUrdu})
        .toString();
}

bool accountCodeExists(db::Database& db, const QString& code)
{
    return db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"), {code})
        .has_value();
}

bool accountCodeKept(db::Database& db, const QString& code)
{
    QString sql = QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?");
    if (db.engine() == db::Engine::PostgreSQL && db.inTransaction())
        sql += QStringLiteral(" FOR KEY SHARE");
    return db.selectOne(sql, {code}).has_value();
}

bool accountNameExists(db::Database& db, const QString& name)
{
    return db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {name})
        .has_value();
}

QStringList accountNames(db::Database& db, AccountList which)
{
    switch (which) {
    case AccountList::All:
        return keptColumn(db, QStringLiteral("SELECT PartyName FROM tblPartyInfo ORDER BY PartyName"));
    case AccountList::Postable:
        return keptColumn(db, QStringLiteral("SELECT PartyName FROM tblPartyInfo "
                                             "WHERE PartyCode NOT LIKE '__-__-000%' ORDER BY PartyName"));
    case AccountList::PostableButCash:
        return keptColumn(db,
                          QStringLiteral("SELECT PartyName FROM tblPartyInfo "
                                         "WHERE PartyCode NOT LIKE '__-__-000%' AND PartyCode <> ? "
                                         "ORDER BY PartyName"),
                          {kCashInHand});
    }
    return {};
}

QStringList accountUrduNames(db::Database& db)
{
    return keptColumn(db, QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo "
                                         "WHERE PartyCode NOT LIKE '__-__-000%' "
                                         "ORDER BY COALESCE(PartyNameUrdu, ''), PartyCode"));
}

std::vector<std::pair<QString, QString>> accountCodesAndNames(db::Database& db)
{
    std::vector<std::pair<QString, QString>> accounts;
    for (const db::Row& row :
         db.select(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo ORDER BY PartyCode")))
        accounts.emplace_back(row.text(QStringLiteral("PartyCode")), row.text(QStringLiteral("PartyName")));
    return accounts;
}

namespace {

// What the searches filter: every account in the order of the list.
QList<QStringList> accountsByCode(db::Database& db)
{
    return db.selectTextsKept(kAccounts,
                              QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo ORDER BY PartyCode"));
}

QList<QStringList> accountsByUrduName(db::Database& db)
{
    return db.selectTextsKept(kAccounts, QStringLiteral("SELECT PartyCode, PartyNameUrdu, PartyName FROM tblPartyInfo "
                                                        "ORDER BY PartyNameUrdu, PartyCode"));
}

}  // namespace

QList<QStringList> searchAccountsByName(db::Database& db, const QString& text)
{
    // The accounts whose name is LIKE the pattern, kept as the engine would
    // keep them: a key typed into a name box costs no statement over every
    // account.
    const db::LikeMatcher nameLike(db.engine(), db::containsPattern(text));
    QList<QStringList> rows;
    for (const QStringList& row : accountsByCode(db)) {
        if (nameLike.matches(row.at(1)))
            rows << row;
    }
    return rows;
}

void prepareNameSearch(db::Database& db)
{
    accountsByCode(db);
}

void prepareUrduSearch(db::Database& db)
{
    accountsByUrduName(db);
}

QList<QStringList> searchAccountsByUrduWords(db::Database& db, const QStringList& words)
{
    // Kept: the accounts whose Urdu name holds each word as the engine's
    // instr / strpos would find it (exactly; an empty word in any name,
    // nothing in a missing name).
    const QList<QStringList> all = accountsByUrduName(db);
    if (words.isEmpty())
        return all;
    QList<QStringList> rows;
    for (const QStringList& row : all) {
        const QString& name = row.at(1);
        if (!name.isNull()
            && std::all_of(words.begin(), words.end(), [&name](const QString& w) { return name.contains(w); }))
            rows << row;
    }
    return rows;
}

QStringList careOfNames(db::Database& db)
{
    return firstColumn(db, QStringLiteral("SELECT Name FROM tblCareOf ORDER BY Name"));
}

QStringList openingAccountNames(db::Database& db)
{
    return firstColumn(db,
                       QStringLiteral("SELECT PI.PartyName AS PartyName FROM tblPartyInfo PI "
                                      "JOIN tblPartyBalance PB ON PB.PartyCode = PI.PartyCode "
                                      "WHERE PB.PartyDesc = ? ORDER BY PI.PartyName, PB.SrNo"),
                       {kOpeningBalance});
}

std::optional<OpeningRow> openingRow(db::Database& db, const QString& code)
{
    const auto row = db.selectOne(QStringLiteral("SELECT VDate, PartyDR, PartyCR FROM tblPartyBalance "
                                                 "WHERE PartyCode = ? AND PartyDesc = ? ORDER BY SrNo"),
                                  {code, kOpeningBalance});
    if (!row)
        return std::nullopt;
    return OpeningRow{row->date(QStringLiteral("VDate")), row->decimal(QStringLiteral("PartyDR")),
                      row->decimal(QStringLiteral("PartyCR"))};
}

}  // namespace corvans::ledger
