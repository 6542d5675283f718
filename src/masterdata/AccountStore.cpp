#include "masterdata/AccountStore.h"

#include "ledger/Ledger.h"

namespace corvans::accounts {

namespace {

// LIKE with '\' as its escape, so that only '_' and '%' act as wildcards
// on both engines.
QString containsPattern(const QString& text)
{
    QString pattern = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

}  // namespace

Duplicate findDuplicate(db::Database& db, const QString& code, const QString& trimmedName)
{
    if (db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"), {code}))
        return Duplicate::Code;
    if (db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {trimmedName}))
        return Duplicate::Name;
    return Duplicate::None;
}

QList<QStringList> searchAccountsByName(db::Database& db, const QString& text)
{
    QList<QStringList> rows;
    for (const db::Row& row :
         db.select(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo "
                                  "WHERE PartyName LIKE ? ESCAPE '\\' ORDER BY PartyCode"),
                   {containsPattern(text)})) {
        rows << QStringList{row.text(QStringLiteral("PartyCode")), row.text(QStringLiteral("PartyName"))};
    }
    return rows;
}

QStringList careOfNames(db::Database& db)
{
    QStringList names;
    for (const db::Row& row : db.select(QStringLiteral("SELECT Name FROM tblCareOf ORDER BY Name")))
        names << row.text(QStringLiteral("Name"));
    return names;
}

Duplicate saveNewAccount(db::Database& db, const NewAccount& account, const QDate& openingDate,
                         const QString& userName, const QDate& today)
{
    const Decimal amount = parseAmount(account.balance).value_or(Decimal(0));
    const Sides sides = sidesFor(account.side, amount);
    try {
        db::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyName, PartyNameUrdu, PartyCode, "
                               "PartyAddress, PartyAddressUrdu, City, PartyPhone, PartyFax, "
                               "PartyEmail, CareOf, UserName, EntryDate, SaleTaxNo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {trimSpaces(account.name), account.nameUrdu, account.code,
                 trimSpaces(account.address), account.addressUrdu, account.city,
                 trimSpaces(account.phone), trimSpaces(account.fax), trimSpaces(account.email),
                 account.careOf, userName, today, account.saleTaxNo});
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
        if (!e.isUniqueViolation())
            throw;
        // Rolled back: see which key another user took meanwhile.
        const Duplicate taken = findDuplicate(db, account.code, trimSpaces(account.name));
        if (taken == Duplicate::None)
            throw;
        return taken;
    }
    return Duplicate::None;
}

}  // namespace corvans::accounts
