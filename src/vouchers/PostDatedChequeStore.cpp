#include "vouchers/PostDatedChequeStore.h"

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"

namespace corvans::vouchers {

namespace {

PostDatedCheque chequeFromRow(const db::Row& row)
{
    PostDatedCheque c;
    c.voucherType = row.text(QStringLiteral("VoucherType"));
    c.voucherNo = int(row.integer(QStringLiteral("VoucherNo")));
    c.partyName = row.text(QStringLiteral("PartyName"));
    c.partyCode = row.text(QStringLiteral("PartyCode"));
    c.vDate = row.date(QStringLiteral("VDate"));
    c.chequeDate = row.date(QStringLiteral("ChequeDate"));
    c.description = row.text(QStringLiteral("Description"));
    c.amount = row.decimal(QStringLiteral("Amount"));
    c.bankName = row.text(QStringLiteral("BankName"));
    c.bankCode = row.text(QStringLiteral("BankCode"));
    c.status = row.text(QStringLiteral("Status"));
    c.careOf = row.text(QStringLiteral("CareOf"));
    return c;
}

// The stored cheque of (voucherType, voucherNo), on PostgreSQL locked until
// the transaction ends.
std::optional<PostDatedCheque> storedCheque(db::Database& db, const QString& voucherType, int voucherNo)
{
    QString sql = QStringLiteral("SELECT * FROM tblPostDatedCheque WHERE VoucherType = ? AND VoucherNo = ?");
    if (db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    const auto row = db.selectOne(sql, {voucherType, voucherNo});
    if (!row)
        return std::nullopt;
    return chequeFromRow(*row);
}

}  // namespace

void PostDatedChequeStore::save(const PostDatedCheque& c, const QString& userName,
                                const QDate& entryDate)
{
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, PartyName, "
                             "PartyCode, VDate, ChequeDate, Description, Amount, BankName, BankCode, "
                             "Status, CareOf, UserName, EntryDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {c.voucherType, c.voucherNo, c.partyName, c.partyCode, c.vDate, c.chequeDate,
               c.description, c.amount.toVariant(), c.bankName, c.bankCode, c.status, c.careOf,
               userName, entryDate});
    tx.commit();
}

int PostDatedChequeStore::modify(const PostDatedCheque& c, const QString& userName,
                                 const QDate& entryDate)
{
    db::Transaction tx(m_db);
    const int changed = m_db.exec(
        QStringLiteral("UPDATE tblPostDatedCheque SET PartyName = ?, PartyCode = ?, VDate = ?, "
                       "ChequeDate = ?, Description = ?, Amount = ?, BankName = ?, BankCode = ?, "
                       "Status = ?, CareOf = ?, UserName = ?, EntryDate = ? "
                       "WHERE VoucherType = ? AND VoucherNo = ?"),
        {c.partyName, c.partyCode, c.vDate, c.chequeDate, c.description, c.amount.toVariant(),
         c.bankName, c.bankCode, c.status, c.careOf, userName, entryDate, c.voucherType,
         c.voucherNo});
    tx.commit();
    return changed;
}

PostDatedChequeStore::Change PostDatedChequeStore::modifyLoaded(const PostDatedCheque& loaded,
                                                                const PostDatedCheque& c, const QString& userName,
                                                                const QDate& entryDate)
{
    db::Transaction tx(m_db);
    const std::optional<PostDatedCheque> now = storedCheque(m_db, c.voucherType, c.voucherNo);
    if (!now)
        return Change::NotFound;
    if (!(*now == loaded) || loaded.voucherType != c.voucherType || loaded.voucherNo != c.voucherNo)
        return Change::Changed;
    if (modify(c, userName, entryDate) != 1)
        return Change::Changed;  // rolled back
    tx.commit();
    return Change::Modified;
}

int PostDatedChequeStore::remove(const QString& voucherType, int voucherNo)
{
    db::Transaction tx(m_db);
    const int deleted = m_db.exec(
        QStringLiteral("DELETE FROM tblPostDatedCheque WHERE VoucherType = ? AND VoucherNo = ?"),
        {voucherType, voucherNo});
    tx.commit();
    return deleted;
}

PostDatedChequeStore::Removal PostDatedChequeStore::removeOpen(const QString& voucherType, int voucherNo,
                                                               const std::optional<PostDatedCheque>& loaded)
{
    db::Transaction tx(m_db);
    const std::optional<PostDatedCheque> now = storedCheque(m_db, voucherType, voucherNo);
    if (!now)
        return Removal::NotFound;
    const QDate closing = ledger::closingDate(m_db);
    if (ledger::inClosedPeriod(now->vDate, closing) || ledger::inClosedPeriod(now->chequeDate, closing))
        return Removal::DateClosed;
    if (loaded && !(*loaded == *now))
        return Removal::Changed;
    const int deleted = m_db.exec(
        QStringLiteral("DELETE FROM tblPostDatedCheque WHERE VoucherType = ? AND VoucherNo = ?"),
        {voucherType, voucherNo});
    tx.commit();
    return deleted > 0 ? Removal::Removed : Removal::NotFound;
}

std::optional<PostDatedCheque> PostDatedChequeStore::load(int voucherNo)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT * FROM tblPostDatedCheque WHERE VoucherNo = ?"), {voucherNo});
    if (!row)
        return std::nullopt;
    return chequeFromRow(*row);
}

QList<ChequeListRow> PostDatedChequeStore::list(const QString& voucherType)
{
    QList<ChequeListRow> rows;
    for (const db::Row& row :
         m_db.select(QStringLiteral("SELECT VoucherNo, Description, Amount FROM tblPostDatedCheque "
                                    "WHERE VoucherType = ? ORDER BY VoucherNo"),
                     {voucherType})) {
        rows.append({int(row.integer(QStringLiteral("VoucherNo"))),
                     row.text(QStringLiteral("Description")), row.decimal(QStringLiteral("Amount"))});
    }
    return rows;
}

QStringList PostDatedChequeStore::accountNames()
{
    QStringList names;
    for (const db::Row& row :
         m_db.select(QStringLiteral("SELECT PartyName FROM tblPartyInfo "
                                    "WHERE PartyCode NOT LIKE '__-__-000%' AND PartyCode <> ? "
                                    "ORDER BY PartyName"),
                     {ledger::kCashInHand})) {
        names << row.text(QStringLiteral("PartyName"));
    }
    return names;
}

QStringList PostDatedChequeStore::careOfNames()
{
    QStringList names;
    for (const db::Row& row : m_db.select(QStringLiteral("SELECT Name FROM tblCareOf ORDER BY Name")))
        names << row.text(QStringLiteral("Name"));
    return names;
}

QString PostDatedChequeStore::partyCodeForName(const QString& name)
{
    return m_db.scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {name})
        .toString();
}

std::optional<QString> PostDatedChequeStore::partyNameForCode(const QString& code)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"), {code});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("PartyName"));
}

}  // namespace corvans::vouchers
