#include "ledger/Accounts.h"

#include "ledger/Ledger.h"
#include "platform/db/Dialect.h"
#include "platform/db/KeptRows.h"

#include <algorithm>

namespace corvans::ledger {

namespace {

// The first column of every row, as text.
QStringList firstColumn(db::Database& db, const QString& sql, const QVariantList& values = {})
{
    return db.selectTextColumn(sql, values);
}

const QString kAccounts = QStringLiteral("tblPartyInfo");

// Every account: code, Urdu name, English name, read whole and kept until
// the accounts change (Database::selectTextsKept). The name lists, the rows
// the searches filter and the look-up by Urdu name are made from it in
// memory, once per reading, in the order the engine's ORDER BY gives (the
// program's columns order by bytes on both engines): a change of the
// accounts costs one reading, however many lists the forms show.
enum AccountColumn { kCode, kUrdu, kName };

QList<QStringList> allAccounts(db::Database& db)
{
    return db.selectTextsKept(kAccounts,
                              QStringLiteral("SELECT PartyCode, PartyNameUrdu, PartyName FROM tblPartyInfo"));
}

// A group heading: PartyCode LIKE '__-__-000%' (no letter in the pattern,
// so both engines' LIKE agree).
bool isHeading(const QString& code)
{
    static const db::LikeMatcher heading(db::Engine::PostgreSQL, QStringLiteral("__-__-000%"));
    return heading.matches(code);
}

// What the Urdu name boxes use as the user types, made together from one
// sorting of the accounts.
struct UrduAccounts {
    // The accounts, and their positions by Urdu name (a missing one as ""),
    // then code.
    QList<QStringList> all;
    std::vector<qsizetype> order;
    // ORDER BY COALESCE(PartyNameUrdu, ''), PartyCode, group headings left
    // out: the names the drop-downs list.
    QStringList postableNames;
    // ORDER BY PartyNameUrdu, PartyCode (a missing name where the engine
    // puts a null): rows of code, Urdu name, English name, for the search.
    QList<QStringList> rows;

    // The lowest code of the accounts with this Urdu name, "" when none; an
    // empty name never matches.
    QString codeOf(const QString& name) const
    {
        if (name.isEmpty())
            return {};
        const auto at = db::firstWithText(all, order, kUrdu, name);
        return at == order.end() ? QString() : all.at(*at).at(kCode);
    }
};

UrduAccounts makeUrduAccounts(const QList<QStringList>& all, bool nullsFirst)
{
    UrduAccounts made{all, db::positionsByText(all, kUrdu, kCode), {}, {}};
    made.postableNames.reserve(all.size());
    made.rows.reserve(all.size());
    // In that order a missing name stands as "", among the empty ones;
    // ORDER BY PartyNameUrdu puts the rows with a null name before (SQLite)
    // or after (PostgreSQL) all others, by code.
    QList<QStringList> missing;
    for (const qsizetype i : made.order) {
        const QStringList& row = all.at(i);
        if (!isHeading(row.at(kCode)))
            made.postableNames << row.at(kUrdu);
        if (row.at(kUrdu).isNull())
            missing << row;
        else
            made.rows << row;
    }
    if (nullsFirst)
        made.rows = missing + made.rows;
    else
        made.rows += missing;
    return made;
}

const UrduAccounts& urduAccounts(db::Database& db)
{
    thread_local db::MadeFromKept<UrduAccounts> made;
    const bool nullsFirst = db::nullsSortFirst(db.engine());
    return made.from(allAccounts(db), [nullsFirst](const QList<QStringList>& all) {
        return makeUrduAccounts(all, nullsFirst);
    });
}

// The English names of the rows `keep` holds for, in name order (the names
// are unique).
template <class Keep>
QStringList namesInOrder(const QList<QStringList>& all, Keep keep)
{
    const std::vector<qsizetype> order = db::positionsByText(all, kName);
    QStringList names;
    names.reserve(all.size());
    for (const qsizetype i : order)
        if (keep(all.at(i)))
            names << all.at(i).at(kName);
    return names;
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
    // Looked up in the accounts kept: a key typed into an Urdu name box
    // costs no statement over every account (no index holds the Urdu
    // names). Inside a unit of work, which reads afresh, the statement.
    if (!db.inTransaction())
        return urduAccounts(db).codeOf(nameUrdu);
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
    thread_local db::MadeFromKept<QStringList> all, postable, postableButCash;
    const QList<QStringList> rows = allAccounts(db);
    switch (which) {
    case AccountList::All:
        return all.from(rows, [](const QList<QStringList>& r) {
            return namesInOrder(r, [](const QStringList&) { return true; });
        });
    case AccountList::Postable:
        return postable.from(rows, [](const QList<QStringList>& r) {
            return namesInOrder(r, [](const QStringList& row) { return !isHeading(row.at(kCode)); });
        });
    case AccountList::PostableButCash:
        return postableButCash.from(rows, [](const QList<QStringList>& r) {
            return namesInOrder(r, [](const QStringList& row) {
                return !isHeading(row.at(kCode)) && row.at(kCode) != kCashInHand;
            });
        });
    }
    return {};
}

QStringList accountUrduNames(db::Database& db)
{
    return urduAccounts(db).postableNames;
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

// What the English name search filters: rows of code and English name, by
// code.
QList<QStringList> accountsByCode(db::Database& db)
{
    thread_local db::MadeFromKept<QList<QStringList>> made;
    return made.from(allAccounts(db), [](const QList<QStringList>& all) {
        const std::vector<qsizetype> order = db::positionsByText(all, kCode);
        QList<QStringList> rows;
        rows.reserve(all.size());
        for (const qsizetype i : order)
            rows << QStringList{all.at(i).at(kCode), all.at(i).at(kName)};
        return rows;
    });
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
    urduAccounts(db);
}

QList<QStringList> searchAccountsByUrduWords(db::Database& db, const QStringList& words)
{
    // Kept: the accounts whose Urdu name holds each word as the engine's
    // instr / strpos would find it (exactly; an empty word in any name,
    // nothing in a missing name).
    const QList<QStringList> all = urduAccounts(db).rows;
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
