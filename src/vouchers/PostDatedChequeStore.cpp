/*
 * Maps a PostDatedCheque to a row of tblPostDatedCheque keyed by voucher type and number, and
 * builds every insert, update, delete and select SQL from that one mapping. save, modify and
 * remove each write inside a transaction of their own. modifyLoaded and removeOpen first read the
 * stored row through storedCheque, which locks it on PostgreSQL, and compare it with what the form
 * loaded before they write anything. The list and name look-ups read without a transaction, and
 * the account look-ups are handed on to the ledger functions.
 */
#include "vouchers/PostDatedChequeStore.h"

#include "ledger/Accounts.h"
#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"
#include "platform/db/RecordMapping.h"

namespace corvans::vouchers {

namespace {

// The cheque's row; a new row binds its UserName and EntryDate first.
const db::RecordMapping<PostDatedCheque>& chequeRecord()
{
    // Built on the first call and kept for the rest of the run. The two key columns pick out a
    // cheque, and Status is stored as the text chequeStatusTexts gives each status value.
    static const auto record = db::RecordMapping<PostDatedCheque>(QStringLiteral("tblPostDatedCheque"))
        .key(QStringLiteral("VoucherType"), &PostDatedCheque::voucherType)
        .key(QStringLiteral("VoucherNo"), &PostDatedCheque::voucherNo)
        .column(QStringLiteral("PartyName"), &PostDatedCheque::partyName)
        .column(QStringLiteral("PartyCode"), &PostDatedCheque::partyCode)
        .column(QStringLiteral("VDate"), &PostDatedCheque::vDate)
        .column(QStringLiteral("ChequeDate"), &PostDatedCheque::chequeDate)
        .column(QStringLiteral("Description"), &PostDatedCheque::description)
        .column(QStringLiteral("Amount"), &PostDatedCheque::amount)
        .column(QStringLiteral("BankName"), &PostDatedCheque::bankName)
        .column(QStringLiteral("BankCode"), &PostDatedCheque::bankCode)
        .column(QStringLiteral("Status"), &PostDatedCheque::status, chequeStatusTexts())
        .column(QStringLiteral("CareOf"), &PostDatedCheque::careOf);
    return record;
}

// The stamp columns in the order their values are bound by save and modify: the user name first,
// then the entry date.
const QStringList kStamps = {QStringLiteral("UserName"), QStringLiteral("EntryDate")};

// The stored cheque of (voucherType, voucherNo), on PostgreSQL locked until
// the transaction ends.
std::optional<PostDatedCheque> storedCheque(db::Database& db, const QString& voucherType, int voucherNo)
{
    // FOR UPDATE is added only for PostgreSQL; on any other engine the plain select runs
    // unchanged.
    QString sql = chequeRecord().selectByKeySql();
    if (db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    const auto row = db.selectOne(sql, {voucherType, voucherNo});
    if (!row)
        return std::nullopt;
    return chequeRecord().fromRow(*row);
}

}  // namespace

void PostDatedChequeStore::save(const PostDatedCheque& c, const QString& userName,
                                const QDate& entryDate)
{
    db::Transaction tx(m_db);
    // The user name and entry date are bound ahead of the cheque's own values, to match the stamp
    // columns that insertSql(kStamps) names.
    m_db.exec(chequeRecord().insertSql(kStamps), QVariantList{userName, entryDate} + chequeRecord().insertValues(c));
    tx.commit();
}

int PostDatedChequeStore::modify(const PostDatedCheque& c, const QString& userName,
                                 const QDate& entryDate)
{
    db::Transaction tx(m_db);
    // The count the database reports is passed back, so a caller can tell a rewritten cheque (1)
    // from one that is gone (0).
    const int changed =
        m_db.exec(chequeRecord().updateSql(kStamps), chequeRecord().updateValues(c, {userName, entryDate}));
    tx.commit();
    return changed;
}

PostDatedChequeStore::Change PostDatedChequeStore::modifyLoaded(const PostDatedCheque& loaded,
                                                                const PostDatedCheque& c, const QString& userName,
                                                                const QDate& entryDate)
{
    db::Transaction tx(m_db);
    // Read inside this transaction, so the comparison below and the rewrite both concern the same
    // stored row.
    const std::optional<PostDatedCheque> now = storedCheque(m_db, c.voucherType, c.voucherNo);
    if (!now)
        return Change::NotFound;
    // Also refused when the new cheque's key differs from the loaded one. modify addresses the row
    // by c's key, so without this test it could rewrite a cheque other than the one just compared.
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
    const int deleted = m_db.exec(chequeRecord().deleteSql(), {voucherType, voucherNo});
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
    // Both dates are tested, so a cheque whose voucher date is open but whose cheque date falls on
    // or before the closing date is still refused.
    const QDate closing = ledger::closingDate(m_db);
    if (ledger::inClosedPeriod(now->vDate, closing) || ledger::inClosedPeriod(now->chequeDate, closing))
        return Removal::DateClosed;
    // Tested after the closing date, so a cheque that is both in a closed period and changed
    // reports DateClosed, not Changed.
    if (loaded && !(*loaded == *now))
        return Removal::Changed;
    const int deleted = m_db.exec(chequeRecord().deleteSql(), {voucherType, voucherNo});
    tx.commit();
    // A zero delete count, even just after the row was read, maps to NotFound rather than Removed.
    return deleted > 0 ? Removal::Removed : Removal::NotFound;
}

std::optional<PostDatedCheque> PostDatedChequeStore::load(int voucherNo)
{
    const auto row = m_db.selectOne(chequeRecord().selectSql() + QStringLiteral(" WHERE VoucherNo = ?"), {voucherNo});
    if (!row)
        return std::nullopt;
    return chequeRecord().fromRow(*row);
}

QList<ChequeListRow> PostDatedChequeStore::list(const QString& voucherType)
{
    QList<ChequeListRow> rows;
    for (const db::Row& row :
         m_db.select(QStringLiteral("SELECT VoucherNo, Description, Amount FROM tblPostDatedCheque "
                                    "WHERE VoucherType = ? ORDER BY VoucherNo"),
                     {voucherType})) {
        // The number is narrowed to int from the row's integer value; Description and Amount are
        // read as text and decimal.
        rows.append({int(row.integer(QStringLiteral("VoucherNo"))),
                     row.text(QStringLiteral("Description")), row.decimal(QStringLiteral("Amount"))});
    }
    return rows;
}

QStringList PostDatedChequeStore::accountNames()
{
    return ledger::accountNames(m_db, ledger::AccountList::PostableButCash);
}

QStringList PostDatedChequeStore::careOfNames()
{
    return ledger::careOfNames(m_db);
}

QString PostDatedChequeStore::partyCodeForName(const QString& name)
{
    return ledger::accountCodeForName(m_db, name);
}

std::optional<QString> PostDatedChequeStore::partyNameForCode(const QString& code)
{
    return ledger::accountName(m_db, code);
}

}  // namespace corvans::vouchers
