/*
 * Posts, replaces and removes whole documents in tblPartyBalance, guarded by the closing date and
 * by a check that the stored rows are as they were loaded. A form builds a PostingEntry from
 * planned rows, ties them to stored SrNos through matchStoredRows and matchStored, and calls post,
 * replace or remove inside its own transaction. finalize checks sides, dates and balance;
 * missingAccount finds every account and, on PostgreSQL, key-share locks it; unchangedSinceLoad
 * locks the stored rows and compares them with the SrNos and fingerprint storedDocument took at
 * load. Locks are taken as numbers, then accounts, then ledger rows. The single-row writers,
 * opening balances, end-year removal and code renames write the table directly.
 */
#include "ledger/PostingEntry.h"

#include <QCryptographicHash>
#include <algorithm>
#include <functional>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace corvans::ledger {

namespace {

// post, replace, remove, lockAccountForChange and lockDocumentNumbers call this first; it throws
// rather than letting writes run on their own outside a unit of work.
void requireTransaction(db::Database& db)
{
    // The caller's transaction makes the check and the writes one unit.
    if (!db.inTransaction())
        throw std::logic_error("a posting entry is written inside the caller's transaction");
}

// The WHERE part that finds a document's rows, with its values appended.
QString keyCondition(const DocumentKey& key, QVariantList& values)
{
    // The values are appended after whatever the caller already put in the list, so the returned
    // condition must come last in the statement: rewriteRow binds its SET values and SrNo first.
    values << key.voucherType << key.voucherNo;
    // A key without a valid date matches the type and number on every date.
    if (!key.vDate.isValid())
        return QStringLiteral("VoucherType = ? AND VoucherNo = ?");
    values << key.vDate;
    return QStringLiteral("VoucherType = ? AND VoucherNo = ? AND VDate = ?");
}

// Every column of a ledger row that a user's change may touch, SrNo first.
const QString kPrintColumns = QStringLiteral(
    "SrNo, VoucherType, VoucherNo, InvoiceNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
    "PartyDesc, PartyDescUrdu, CareOf, UserName, EntryDate");

// The rows under the key, in SrNo order; on PostgreSQL locked until the
// caller's transaction ends, so that nobody changes them between the check
// and the writes.
std::vector<db::Row> documentRows(db::Database& db, const DocumentKey& key, bool lock)
{
    QVariantList values;
    const QString where = keyCondition(key, values);
    QString sql = QStringLiteral("SELECT ") + kPrintColumns + QStringLiteral(" FROM tblPartyBalance WHERE ") + where
        + QStringLiteral(" ORDER BY SrNo");
    // Only when asked and only on PostgreSQL; a load reads without locking, and the check before
    // writing takes FOR UPDATE so the rows it compares cannot change before the writes.
    if (lock && db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.select(sql, values);
}

QString fingerprintOf(const std::vector<db::Row>& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Text columns, then amounts, then dates, each in a fixed order after SrNo and VoucherNo, so
    // the same rows always give the same hash.
    static const QStringList texts = {"VoucherType", "InvoiceNo", "PartyCode", "PartyName",     "PartyDesc",
                                      "PartyDescUrdu", "CareOf",  "UserName"};
    static const QStringList amounts = {"PartyDR", "PartyCR", "PartyBalance"};
    static const QStringList dates = {"VDate", "EntryDate"};
    for (const db::Row& r : rows) {
        QStringList fields;
        fields << QString::number(r.integer(QStringLiteral("SrNo")))
               << QString::number(r.integer(QStringLiteral("VoucherNo")));
        for (const QString& c : texts)
            fields << (r.isNull(c) ? QStringLiteral("\\N") : r.text(c));
        for (const QString& c : amounts)
            fields << r.decimal(c).toString();
        for (const QString& c : dates)
            fields << r.date(c).toString(Qt::ISODate);
        // Each field with its length, so that no two rows read alike.
        for (const QString& f : fields) {
            const QByteArray bytes = f.toUtf8();
            // The length prefix keeps field boundaries apart: fields "AB","C" feed "2:AB1:C" while
            // "A","BC" feed "1:A2:BC".
            hash.addData(QByteArray::number(bytes.size()) + ':');
            hash.addData(bytes);
        }
        // A newline closes each row; rows arrive in SrNo order, so that order is part of the
        // fingerprint as well.
        hash.addData(QByteArrayView("\n"));
    }
    // The 32-byte SHA-256 result as 64 hex characters; storedDocument keeps it for
    // unchangedSinceLoad.
    return QString::fromLatin1(hash.result().toHex());
}

std::vector<long long> srNosOf(const std::vector<db::Row>& rows)
{
    std::vector<long long> srNos;
    for (const db::Row& r : rows)
        srNos.push_back(r.integer(QStringLiteral("SrNo")));
    return srNos;
}

// The FNV-1a hash of the type, the low half of its advisory lock key.
long long lockKeyOf(const QString& type)
{
    // The 32-bit FNV-1a offset basis, then for each UTF-8 byte an XOR followed by a multiply by
    // the FNV prime, wrapping in 32 bits.
    std::uint32_t h = 2166136261u;
    for (const char c : type.toUtf8()) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    // The high half names the lock's use, apart from any other advisory lock.
    return (0x43565658LL << 32) | h;
}

}  // namespace

// --- the closing date ----------------------------------------------------------

QDate closingDate(db::Database& db)
{
    // One row is read; with no row the invalid QDate returned means no closing date, and
    // inClosedPeriod then closes nothing.
    const auto row = db.selectOne(QStringLiteral("SELECT ClosingDate FROM tblClosingDate"));
    if (!row)
        return {};
    return row->date(QStringLiteral("ClosingDate"));
}

bool inClosedPeriod(const QDate& date, const QDate& closing)
{
    // Without a closing date every date is open.
    if (!closing.isValid())
        return false;
    // The closing day itself is closed, and so is a missing or invalid document date whenever a
    // closing date exists.
    return !date.isValid() || date <= closing;
}

// --- documents -------------------------------------------------------------------

bool documentExists(db::Database& db, const DocumentKey& key)
{
    QVariantList values;
    const QString where = keyCondition(key, values);
    // Any row under the key is enough; with an invalid key date this looks at every date.
    return db.selectOne(QStringLiteral("SELECT SrNo FROM tblPartyBalance WHERE ") + where, values).has_value();
}

void lockAccountForChange(db::Database& db, const QString& code)
{
    requireTransaction(db);
    // SQLite takes no row locks; its write transaction serialises writers instead.
    if (db.engine() != db::Engine::PostgreSQL)
        return;
    // The number locks first, in the order every writer takes them: a
    // posting in progress finishes before the change goes on, and none
    // starts until it ends, so neither waits on a row the other holds.
    lockDocumentNumbers(db, kPostingTypes);
    // FOR UPDATE conflicts with the FOR KEY SHARE that missingAccount and accountCodeKept take, so
    // the change waits for postings that hold the account and they wait for it.
    db.select(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ? FOR UPDATE"), {code});
}

void lockDocumentNumbers(db::Database& db, QStringList types)
{
    requireTransaction(db);
    if (db.engine() != db::Engine::PostgreSQL)
        return;
    std::vector<long long> keys;
    for (const QString& type : types)
        keys.push_back(lockKeyOf(type));
    // Sorting and removing duplicates makes every transaction take the same keys in ascending
    // order, each once, even when types repeat or two types share a hash.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // pg_advisory_xact_lock waits while another transaction holds the key and releases it only
    // when this transaction ends; the outer SELECT gives the call an ordinary row to read.
    for (long long key : keys)
        db.select(QStringLiteral("SELECT 1 AS Locked FROM (SELECT pg_advisory_xact_lock(CAST(? AS bigint))) AS l"),
                  {key});
}

StoredDocument storedDocument(db::Database& db, const DocumentKey& key)
{
    StoredDocument stored{key, {}};
    // Read without locks: this is the snapshot taken at load, compared later by
    // unchangedSinceLoad.
    const std::vector<db::Row> rows = documentRows(db, key, false);
    for (const db::Row& r : rows) {
        stored.srNos.push_back(r.integer(QStringLiteral("SrNo")));
        const QDate date = r.date(QStringLiteral("VDate"));
        // Keeps the earliest valid VDate: rows dated d1 and invalid give d1 in either order, and
        // the date stays invalid only when no row has a valid one.
        if (!stored.postedDate.isValid() || (date.isValid() && date < stored.postedDate))
            stored.postedDate = date;
    }
    stored.fingerprint = fingerprintOf(rows);
    return stored;
}

bool unchangedSinceLoad(db::Database& db, const StoredDocument& stored)
{
    // Locked this time, so the rows compared are the rows the writes that follow will meet.
    const std::vector<db::Row> rows = documentRows(db, stored.key, true);
    const std::vector<long long> now = srNosOf(rows);
    // With a fingerprint the SrNos must match exactly and each compared column must be equal;
    // without one, the only test is that every loaded SrNo is still under the key, so added rows
    // or changed contents pass.
    if (!stored.fingerprint.isEmpty()) {
        std::vector<long long> loaded = stored.srNos;
        // Sorting the loaded SrNos puts them in the ORDER BY SrNo order of `now`, whatever order
        // they were recorded in.
        std::sort(loaded.begin(), loaded.end());
        return loaded == now && fingerprintOf(rows) == stored.fingerprint;
    }
    const std::set<long long> present(now.begin(), now.end());
    return std::all_of(stored.srNos.begin(), stored.srNos.end(),
                       [&](long long srNo) { return present.contains(srNo); });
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
    // The planned row's debit() and credit() are copied as they are; finalize is what later
    // refuses a row with both sides set or a negative side.
    e.debit = row.debit();
    e.credit = row.credit();
    e.srNo = text.srNo;
    e.invoiceNo = text.invoiceNo;
    e.partyName = text.partyName;
    e.partyDesc = text.partyDesc;
    // An empty Urdu description is not copied, so the row's own partyDescUrdu stays as it was.
    if (!row.descriptionUrdu.isEmpty())
        e.partyDescUrdu = row.descriptionUrdu;
    e.careOf = text.careOf;
    e.box = row.box;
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
        // Lines missing from the map keep the srNo they already had, and replace then inserts them
        // as new rows unless that srNo is one of the stored ones.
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
    // The checks run in a fixed order and the first failure is returned: no rows, both sides, a
    // negative side, a closed date, then the balance.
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
    // Both the new date and the stored one are checked, so a document can be neither moved into
    // nor out of a closed period.
    if (inClosedPeriod(m_key.vDate, closing) || (storedDate && inClosedPeriod(*storedDate, closing)))
        return PostingRefusal::DateClosed;
    // Only entries marked setMustBalance(true), as invoiceEntry marks them, must have equal debit
    // and credit totals.
    if (m_mustBalance && !totals().balanced())
        return PostingRefusal::Unbalanced;
    return PostingRefusal::None;
}

std::optional<AccountRefusal> PostingEntry::missingAccount(db::Database& db) const
{
    QStringList codes;
    for (const EntryRow& row : m_rows)
        codes << row.account;
    // Sorting and removing duplicates gives one bound value per distinct code, and with ORDER BY
    // PartyCode the key-share locks are taken in code order.
    codes.sort();
    codes.removeDuplicates();
    std::set<QString> found;
    if (!codes.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const QString& code : codes) {
            marks << QStringLiteral("?");
            values << code;
        }
        QString sql = QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode IN (%1) ORDER BY PartyCode")
                          .arg(marks.join(QStringLiteral(", ")));
        // Held until the caller's transaction ends: a change of the code
        // (lockAccountForChange, then UPDATE) waits for this posting, and a
        // posting that waited for a change finds the code gone.
        if (db.engine() == db::Engine::PostgreSQL && db.inTransaction())
            sql += QStringLiteral(" FOR KEY SHARE");
        for (const db::Row& r : db.select(sql, values))
            found.insert(r.text(QStringLiteral("PartyCode")));
    }
    // The refusal names the first row, in entry order, whose code was not found; a code repeated
    // on several rows is looked up once.
    for (const EntryRow& row : m_rows) {
        if (found.contains(row.account))
            continue;
        // The row's own missing text wins; otherwise the general unknown-account text gets the
        // code as its argument.
        const QString text =
            row.box.missingText.isEmpty() ? kUnknownAccountText.arg(row.account) : row.box.missingText;
        return AccountRefusal{text, row.box.field};
    }
    return std::nullopt;
}

PostingRow PostingEntry::postingRow(const EntryRow& row) const
{
    PostingRow p;
    p.voucherType = m_key.voucherType;
    p.voucherNo = m_key.voucherNo;
    // A row's own invoice number text overrides the one set for the whole entry.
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
    // No stored date here: a new document only has its own date checked against the closing date.
    result.refusal = finalize(db);
    if (!result.ok())
        return result;
    if (auto missing = missingAccount(db)) {
        result.refusal = PostingRefusal::UnknownAccount;
        result.account = std::move(*missing);
        return result;
    }
    // The SrNos come back in the entry's row order, one per row.
    for (const EntryRow& row : m_rows)
        result.srNos.push_back(ledger::post(db, postingRow(row)));
    return result;
}

Posted PostingEntry::replace(db::Database& db, const StoredDocument& stored) const
{
    requireTransaction(db);
    Posted result;
    // The stored document's date is checked together with the new one.
    result.refusal = finalize(db, stored.checkedDate());
    if (!result.ok())
        return result;
    // The accounts before the stored rows: a change of code locks the
    // account before it moves ledger rows, so the two take their locks in
    // the same order.
    if (auto missing = missingAccount(db)) {
        result.refusal = PostingRefusal::UnknownAccount;
        result.account = std::move(*missing);
        return result;
    }
    // Refused only after the accounts check, so the ledger rows are locked after the accounts, in
    // the same order a change of code takes them.
    if (!unchangedSinceLoad(db, stored)) {
        result.refusal = PostingRefusal::Changed;
        return result;
    }
    const std::set<long long> storedRows(stored.srNos.begin(), stored.srNos.end());
    std::set<long long> kept;
    for (const EntryRow& row : m_rows) {
        // A stored SrNo is rewritten at most once; a second row that carries the same SrNo, or a
        // SrNo not in the stored document, is inserted as a new row.
        if (row.srNo != 0 && storedRows.contains(row.srNo) && !kept.contains(row.srNo)) {
            // The update also requires the stored key, so any count other than one means the row
            // was deleted or moved since the check.
            if (rewriteRow(db, row.srNo, stored.key, postingRow(row)) != 1) {
                // Resetting the result drops the SrNos gathered so far; writes already made in
                // this call are not undone here.
                result = {PostingRefusal::Changed, {}};
                return result;
            }
            kept.insert(row.srNo);
            result.srNos.push_back(row.srNo);
        } else {
            result.srNos.push_back(ledger::post(db, postingRow(row)));
        }
    }
    // Rows already moved to the new key are no longer under the stored one:
    // each left-over row is deleted by its SrNo and the stored key.
    for (long long srNo : stored.srNos) {
        // A stored row not rewritten is deleted; rows rewritten under a new key would no longer
        // match the stored key, which is why kept rows are skipped.
        if (!kept.contains(srNo) && deleteRow(db, srNo, stored.key) != 1) {
            result = {PostingRefusal::Changed, {}};
            return result;
        }
    }
    return result;
}

PostingRefusal PostingEntry::remove(db::Database& db, const StoredDocument& stored,
                                    const std::optional<QDate>& alsoDate)
{
    requireTransaction(db);
    // Only dates are checked before removing: the stored document's date and, when given,
    // `alsoDate`.
    const QDate closing = closingDate(db);
    if (inClosedPeriod(stored.checkedDate(), closing) || (alsoDate && inClosedPeriod(*alsoDate, closing)))
        return PostingRefusal::DateClosed;
    // This also locks the rows on PostgreSQL before they are deleted one by one.
    if (!unchangedSinceLoad(db, stored))
        return PostingRefusal::Changed;
    for (long long srNo : stored.srNos) {
        // Any row not removed by exactly one delete means the stored rows changed in the meantime.
        if (deleteRow(db, srNo, stored.key) != 1)
            return PostingRefusal::Changed;
    }
    return PostingRefusal::None;
}

// --- single rows -------------------------------------------------------------------

int rewriteRow(db::Database& db, long long srNo, const DocumentKey& stored, const PostingRow& row)
{
    // InvoiceNo, PartyDesc and PartyDescUrdu are always written, "" when unset, and VoucherNo
    // becomes 0 when unset.
    checkSides(row);
    QString set = QStringLiteral("InvoiceNo = ?, PartyCode = ?, VoucherType = ?, VoucherNo = ?, VDate = ?, "
                                 "PartyDR = ?, PartyCR = ?, PartyBalance = ?, PartyDesc = ?, PartyDescUrdu = ?, "
                                 "UserName = ?, EntryDate = ?");
    QVariantList values = {orEmpty(row.invoiceNo), row.partyCode, row.voucherType, row.voucherNo.value_or(0),
                           row.vDate, row.debit.toVariant(), row.credit.toVariant(),
                           (row.debit - row.credit).toVariant(), orEmpty(row.partyDesc), orEmpty(row.partyDescUrdu),
                           row.userName, row.entryDate};
    // PartyName and CareOf are written only when set; otherwise the stored values stay.
    if (row.partyName) {
        set += QStringLiteral(", PartyName = ?");
        values << *row.partyName;
    }
    if (row.careOf) {
        set += QStringLiteral(", CareOf = ?");
        values << *row.careOf;
    }
    // SrNo and then the key values go last, after the SET values, to follow the placeholder order
    // of the statement.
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
    // Matches SrNo and the stored key, so a row moved to another key or already deleted gives 0.
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo = ? AND ") + where, values);
}

// --- opening balances ----------------------------------------------------------------

long long postOpeningBalance(db::Database& db, const QString& partyCode, const QString& partyName,
                             const QDate& date, const Decimal& debit, const Decimal& credit,
                             const QString& userName, const QDate& entryDate)
{
    PostingRow row;
    row.voucherType = QStringLiteral("JV");
    // Number 0 with type JV and the OPENING BALANCE description is the form that removeUpTo keeps.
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
    // A PostingRow holding only the amounts, so just the sign and one-side rules are checked.
    checkSides(PostingRow{.debit = debit, .credit = credit});
    // Changes every opening row of the account, not one; the return value counts them.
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
    // Found by SrNo alone; type, number, description and user stamps stay as stored.
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET VDate = ?, PartyDR = ?, PartyCR = ?, "
                                  "PartyBalance = ? WHERE SrNo = ?"),
                   {date, debit.toVariant(), credit.toVariant(), (debit - credit).toVariant(), srNo});
}

int deleteRowBySrNo(db::Database& db, long long srNo)
{
    // SrNo alone, without the document key that deleteRow also requires.
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo = ?"), {srNo});
}

// The COALESCE matters for JV rows numbered 0 with a NULL description: NULL = ? would make the
// NOT(...) NULL and keep the row, while "" compared with OPENING BALANCE is false, so the row is
// deleted.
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
    // Strictly after the date, opening rows included.
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate > ?"), {date});
}

// --- code renames ------------------------------------------------------------------------

int renameAccount(db::Database& db, const QString& oldCode, const QString& newCode, const QString& newName)
{
    // Every ledger row of the old code, on any date, takes the new code and the new name.
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET PartyCode = ?, PartyName = ? WHERE PartyCode = ?"),
                   {newCode, newName, oldCode});
}

// --- an invoice's rows ----------------------------------------------------------

PostingEntry invoiceEntry(const DocumentKey& key, const std::vector<PlannedRow>& planned, const QString& user,
                          const QDate& entryDate, const std::map<int, long long>& srNoByLine)
{
    PostingEntry entry(key, user, entryDate);
    // The invoice number text is the document number itself: number 57 gives "57" on every row
    // that sets none of its own.
    entry.setInvoiceNo(QString::number(key.voucherNo));
    entry.setMustBalance(true);
    for (const PlannedRow& row : planned)
        entry.add(row);
    // SrNos are assigned after all rows are added, so each line looks up its own number in the
    // map.
    entry.matchStored(srNoByLine);
    return entry;
}

std::vector<StoredLedgerRow> storedLedgerRows(db::Database& db, const DocumentKey& key)
{
    std::vector<StoredLedgerRow> stored;
    // Type and number only, so rows on any date belong to the invoice.
    for (const db::Row& r : db.select(QStringLiteral("SELECT SrNo, PartyCode, PartyDR, PartyCR FROM tblPartyBalance "
                                                     "WHERE VoucherType = ? AND VoucherNo = ? ORDER BY SrNo"),
                                      {key.voucherType, key.voucherNo}))
        stored.push_back({r.integer(QStringLiteral("SrNo")), r.text(QStringLiteral("PartyCode")),
                          r.decimal(QStringLiteral("PartyDR")), r.decimal(QStringLiteral("PartyCR"))});
    return stored;
}

std::map<int, long long> matchStoredRows(const std::vector<PlannedRow>& planned,
                                         const std::vector<StoredLedgerRow>& stored)
{
    std::map<int, long long> byLine;
    // Each stored row is taken at most once, and a planned line keeps the first match found in the
    // earliest pass.
    std::vector<bool> taken(stored.size(), false);
    const auto sameSide = [](const PlannedRow& p, const StoredLedgerRow& s) {
        // A stored row with both sides zero counts as a debit row.
        return p.side == Side::Debit ? !s.debit.isZero() || s.credit.isZero() : !s.credit.isZero();
    };
    const auto sameAmount = [](const PlannedRow& p, const StoredLedgerRow& s) {
        return p.debit() == s.debit && p.credit() == s.credit;
    };
    // Passes from strictest to loosest: same account and amounts, then same account and side, then
    // side only.
    const std::function<bool(const PlannedRow&, const StoredLedgerRow&)> passes[] = {
        [&](const auto& p, const auto& s) { return p.account == s.account && sameAmount(p, s); },
        [&](const auto& p, const auto& s) { return p.account == s.account && sameSide(p, s); },
        [&](const auto& p, const auto& s) { return sameSide(p, s); },
    };
    for (const auto& pass : passes) {
        for (const PlannedRow& p : planned) {
            if (byLine.contains(p.line))
                continue;
            for (size_t i = 0; i < stored.size(); ++i) {
                // Within a pass, stored rows are scanned in SrNo order, so the lowest free SrNo
                // that passes is taken.
                if (!taken[i] && pass(p, stored[i])) {
                    taken[i] = true;
                    byLine[p.line] = stored[i].srNo;
                    break;
                }
            }
        }
    }
    return byLine;
}

}  // namespace corvans::ledger
