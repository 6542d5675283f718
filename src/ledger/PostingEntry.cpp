#include "ledger/PostingEntry.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace corvans::ledger {

namespace {

void requireTransaction(db::Database& db)
{
    // The caller's transaction makes the check and the writes one unit.
    if (!db.inTransaction())
        throw std::logic_error("a posting entry is written inside the caller's transaction");
}

void checkSides(const PostingRow& row)
{
    if (row.debit.isNegative() || row.credit.isNegative())
        throw std::invalid_argument("a posting side cannot be negative");
    if (!row.debit.isZero() && !row.credit.isZero())
        throw std::invalid_argument("a posting row has one side only");
}

QString orEmpty(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("");
}

// The WHERE part that finds a document's rows, with its values appended.
QString keyCondition(const DocumentKey& key, QVariantList& values)
{
    values << key.voucherType << key.voucherNo;
    if (!key.vDate.isValid())
        return QStringLiteral("VoucherType = ? AND VoucherNo = ?");
    values << key.vDate;
    return QStringLiteral("VoucherType = ? AND VoucherNo = ? AND VDate = ?");
}

}  // namespace

// --- the closing date ----------------------------------------------------------

QDate closingDate(db::Database& db)
{
    const auto row = db.selectOne(QStringLiteral("SELECT ClosingDate FROM tblClosingDate"));
    if (!row)
        return {};
    return row->date(QStringLiteral("ClosingDate"));
}

bool inClosedPeriod(const QDate& date, const QDate& closing)
{
    if (!closing.isValid())
        return false;
    return !date.isValid() || date <= closing;
}

// --- documents -------------------------------------------------------------------

bool documentExists(db::Database& db, const DocumentKey& key)
{
    QVariantList values;
    const QString where = keyCondition(key, values);
    return db.selectOne(QStringLiteral("SELECT SrNo FROM tblPartyBalance WHERE ") + where, values).has_value();
}

StoredDocument storedDocument(db::Database& db, const DocumentKey& key)
{
    StoredDocument stored{key, {}};
    QVariantList values;
    const QString where = keyCondition(key, values);
    for (const db::Row& r : db.select(QStringLiteral("SELECT SrNo, VDate FROM tblPartyBalance WHERE ") + where
                                          + QStringLiteral(" ORDER BY SrNo"),
                                      values)) {
        stored.srNos.push_back(r.integer(QStringLiteral("SrNo")));
        const QDate date = r.date(QStringLiteral("VDate"));
        if (!stored.postedDate.isValid() || (date.isValid() && date < stored.postedDate))
            stored.postedDate = date;
    }
    return stored;
}

PostingEntry::PostingEntry(DocumentKey key, QString userName, QDate entryDate)
    : m_key(std::move(key)), m_user(std::move(userName)), m_entryDate(entryDate)
{
}

EntryRow& PostingEntry::add(const PlannedRow& row, const RowText& text)
{
    EntryRow e;
    e.line = row.line;
    e.account = row.account;
    e.debit = row.debit();
    e.credit = row.credit();
    e.srNo = text.srNo;
    e.invoiceNo = text.invoiceNo;
    e.partyName = text.partyName;
    e.partyDesc = text.partyDesc;
    if (!row.descriptionUrdu.isEmpty())
        e.partyDescUrdu = row.descriptionUrdu;
    e.careOf = text.careOf;
    return add(e);
}

EntryRow& PostingEntry::add(const EntryRow& row)
{
    m_rows.push_back(row);
    return m_rows.back();
}

void PostingEntry::matchStored(const std::map<int, long long>& srNoByLine)
{
    for (EntryRow& row : m_rows) {
        if (const auto it = srNoByLine.find(row.line); it != srNoByLine.end())
            row.srNo = it->second;
    }
}

SideTotals PostingEntry::totals() const
{
    SideTotals t;
    for (const EntryRow& row : m_rows) {
        t.debit += row.debit;
        t.credit += row.credit;
    }
    return t;
}

PostingRefusal PostingEntry::finalize(db::Database& db, const std::optional<QDate>& storedDate) const
{
    if (m_rows.empty())
        return PostingRefusal::NoRows;
    for (const EntryRow& row : m_rows) {
        if (!row.debit.isZero() && !row.credit.isZero())
            return PostingRefusal::BothSides;
    }
    for (const EntryRow& row : m_rows) {
        if (row.debit.isNegative() || row.credit.isNegative())
            return PostingRefusal::NegativeSide;
    }
    const QDate closing = closingDate(db);
    if (inClosedPeriod(m_key.vDate, closing) || (storedDate && inClosedPeriod(*storedDate, closing)))
        return PostingRefusal::DateClosed;
    if (m_mustBalance && !totals().balanced())
        return PostingRefusal::Unbalanced;
    return PostingRefusal::None;
}

PostingRow PostingEntry::postingRow(const EntryRow& row) const
{
    PostingRow p;
    p.voucherType = m_key.voucherType;
    p.voucherNo = m_key.voucherNo;
    p.invoiceNo = row.invoiceNo ? row.invoiceNo : m_invoiceNo;
    p.vDate = m_key.vDate;
    p.partyCode = row.account;
    p.partyName = row.partyName;
    p.debit = row.debit;
    p.credit = row.credit;
    p.partyDesc = row.partyDesc;
    p.partyDescUrdu = row.partyDescUrdu;
    p.careOf = row.careOf;
    p.userName = m_user;
    p.entryDate = m_entryDate;
    return p;
}

Posted PostingEntry::post(db::Database& db) const
{
    requireTransaction(db);
    Posted result;
    result.refusal = finalize(db);
    if (!result.ok())
        return result;
    for (const EntryRow& row : m_rows)
        result.srNos.push_back(ledger::post(db, postingRow(row)));
    return result;
}

Posted PostingEntry::replace(db::Database& db, const StoredDocument& stored) const
{
    requireTransaction(db);
    Posted result;
    result.refusal = finalize(db, stored.checkedDate());
    if (!result.ok())
        return result;
    const std::set<long long> storedRows(stored.srNos.begin(), stored.srNos.end());
    std::set<long long> kept;
    for (const EntryRow& row : m_rows) {
        if (row.srNo != 0 && storedRows.contains(row.srNo) && !kept.contains(row.srNo)
            && rewriteRow(db, row.srNo, stored.key, postingRow(row)) > 0) {
            kept.insert(row.srNo);
            result.srNos.push_back(row.srNo);
        } else {
            result.srNos.push_back(ledger::post(db, postingRow(row)));
        }
    }
    // Rows already moved to the new key are no longer under the stored one:
    // each left-over row is deleted by its SrNo and the stored key.
    for (long long srNo : stored.srNos) {
        if (!kept.contains(srNo))
            deleteRow(db, srNo, stored.key);
    }
    return result;
}

PostingRefusal PostingEntry::remove(db::Database& db, const StoredDocument& stored,
                                    const std::optional<QDate>& alsoDate)
{
    requireTransaction(db);
    const QDate closing = closingDate(db);
    if (inClosedPeriod(stored.checkedDate(), closing) || (alsoDate && inClosedPeriod(*alsoDate, closing)))
        return PostingRefusal::DateClosed;
    for (long long srNo : stored.srNos)
        deleteRow(db, srNo, stored.key);
    return PostingRefusal::None;
}

// --- single rows -------------------------------------------------------------------

int rewriteRow(db::Database& db, long long srNo, const DocumentKey& stored, const PostingRow& row)
{
    checkSides(row);
    QString set = QStringLiteral("InvoiceNo = ?, PartyCode = ?, VoucherType = ?, VoucherNo = ?, VDate = ?, "
                                 "PartyDR = ?, PartyCR = ?, PartyBalance = ?, PartyDesc = ?, PartyDescUrdu = ?, "
                                 "UserName = ?, EntryDate = ?");
    QVariantList values = {orEmpty(row.invoiceNo), row.partyCode, row.voucherType, row.voucherNo.value_or(0),
                           row.vDate, row.debit.toVariant(), row.credit.toVariant(),
                           (row.debit - row.credit).toVariant(), orEmpty(row.partyDesc), orEmpty(row.partyDescUrdu),
                           row.userName, row.entryDate};
    if (row.partyName) {
        set += QStringLiteral(", PartyName = ?");
        values << *row.partyName;
    }
    if (row.careOf) {
        set += QStringLiteral(", CareOf = ?");
        values << *row.careOf;
    }
    values << srNo;
    const QString where = keyCondition(stored, values);
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET ") + set + QStringLiteral(" WHERE SrNo = ? AND ")
                       + where,
                   values);
}

int deleteRow(db::Database& db, long long srNo, const DocumentKey& stored)
{
    QVariantList values = {srNo};
    const QString where = keyCondition(stored, values);
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo = ? AND ") + where, values);
}

// --- opening balances ----------------------------------------------------------------

long long postOpeningBalance(db::Database& db, const QString& partyCode, const QString& partyName,
                             const QDate& date, const Decimal& debit, const Decimal& credit,
                             const QString& userName, const QDate& entryDate)
{
    PostingRow row;
    row.voucherType = QStringLiteral("JV");
    row.voucherNo = 0;
    row.vDate = date;
    row.partyCode = partyCode;
    row.partyName = partyName;
    row.debit = debit;
    row.credit = credit;
    row.partyDesc = kOpeningBalance;
    row.userName = userName;
    row.entryDate = entryDate;
    return post(db, row);
}

int updateOpeningBalance(db::Database& db, const QString& partyCode, const QDate& date, const Decimal& debit,
                         const Decimal& credit, const QString& userName, const QDate& entryDate)
{
    checkSides(PostingRow{.debit = debit, .credit = credit});
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET VDate = ?, PartyDR = ?, PartyCR = ?, "
                                  "PartyBalance = ?, UserName = ?, EntryDate = ? "
                                  "WHERE PartyCode = ? AND PartyDesc = ?"),
                   {date, debit.toVariant(), credit.toVariant(), (debit - credit).toVariant(), userName, entryDate,
                    partyCode, kOpeningBalance});
}

// --- end-year and data removal ---------------------------------------------------------

int carryOpeningRow(db::Database& db, long long srNo, const QDate& date, const Decimal& debit, const Decimal& credit)
{
    checkSides(PostingRow{.debit = debit, .credit = credit});
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET VDate = ?, PartyDR = ?, PartyCR = ?, "
                                  "PartyBalance = ? WHERE SrNo = ?"),
                   {date, debit.toVariant(), credit.toVariant(), (debit - credit).toVariant(), srNo});
}

int deleteRowBySrNo(db::Database& db, long long srNo)
{
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo = ?"), {srNo});
}

int removeUpTo(db::Database& db, const QDate& date)
{
    // Everything up to the date, whatever its description (NULL too), but
    // the opening rows.
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate <= ? AND NOT (VoucherType = 'JV' AND "
                                  "VoucherNo = 0 AND COALESCE(PartyDesc, '') = ?)"),
                   {date, kOpeningBalance});
}

int removeAfter(db::Database& db, const QDate& date)
{
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate > ?"), {date});
}

// --- code renames ------------------------------------------------------------------------

int renameAccount(db::Database& db, const QString& oldCode, const QString& newCode, const QString& newName)
{
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET PartyCode = ?, PartyName = ? WHERE PartyCode = ?"),
                   {newCode, newName, oldCode});
}

}  // namespace corvans::ledger
