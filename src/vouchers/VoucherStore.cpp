#include "vouchers/VoucherStore.h"

#include "ledger/Accounts.h"
#include "ledger/PostingEntry.h"
#include "platform/core/Failure.h"
#include "platform/core/MessageTexts.h"
#include "platform/db/Dialect.h"
#include "platform/db/RecordMapping.h"

#include <stdexcept>

namespace corvans::vouchers {

namespace {

const EnumTexts<LineState>& lineStateTexts()
{
    static const EnumTexts<LineState> texts = {
        {LineState::Insert, QStringLiteral("INSERT")},
        {LineState::Update, QStringLiteral("UPDATE")},
        {LineState::Delete, QStringLiteral("DELETE")},
    };
    return texts;
}

QString text(LineState state)
{
    return enumText(lineStateTexts(), state);
}

// A scratch line's row. The rows of every log-on share the table: each
// statement names the user and the log-on's session in `where` (kOwner), and
// a new row binds them first (insertSql(kOwner)).
const db::RecordMapping<VoucherLine>& lineRecord()
{
    static const auto record = db::RecordMapping<VoucherLine>(QStringLiteral("tblPartyBalanceEmpty"))
        .key(QStringLiteral("SrNo"), &VoucherLine::srNo)
        .column(QStringLiteral("VoucherType"), &VoucherLine::voucherType)
        .column(QStringLiteral("VoucherNo"), &VoucherLine::voucherNo)
        .column(QStringLiteral("VDate"), &VoucherLine::vDate)
        .column(QStringLiteral("InvoiceNo"), &VoucherLine::invoiceNo)
        .column(QStringLiteral("PartyCode"), &VoucherLine::partyCode)
        .column(QStringLiteral("PartyName"), &VoucherLine::partyName)
        .column(QStringLiteral("PartyDR"), &VoucherLine::debit)
        .column(QStringLiteral("PartyCR"), &VoucherLine::credit)
        .written(QStringLiteral("PartyBalance"), [](const VoucherLine& l) { return l.balance().toVariant(); })
        .column(QStringLiteral("PartyDesc"), &VoucherLine::partyDesc)
        .column(QStringLiteral("PartyDescUrdu"), &VoucherLine::partyDescUrdu)
        .column(QStringLiteral("DBCR"), &VoucherLine::dbcr, lineStateTexts())
        .column(QStringLiteral("Status"), &VoucherLine::status, entryModeTexts());
    return record;
}

const QStringList kOwner = {QStringLiteral("UserName"), QStringLiteral("SessionId")};

void putUnder(VoucherLine& line, const ledger::VoucherKey& header)
{
    line.voucherType = header.voucherType;
    line.voucherNo = header.voucherNo;
    line.vDate = header.vDate;
}

}  // namespace

VoucherStore::VoucherStore(db::Database& db, QString userName, long long session)
    : m_db(db), m_user(std::move(userName)), m_session(session)
{
}

QVariantList VoucherStore::owner() const
{
    return {m_user, m_session};
}

template <typename Step>
auto VoucherStore::writeLine(Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const db::DbError& e) {
        // Another log-on never shares the line numbers: a number taken is
        // one this log-on has already. A writer that gave up waiting for
        // another user is told so, with the database layer's own words.
        throw Failure(e.isUniqueViolation() ? texts::vouchers::kLineNumberTaken
                      : e.isBusy()          ? e.message()
                                            : texts::vouchers::kLineNotWritten);
    }
}

std::vector<VoucherLine> VoucherStore::lines()
{
    std::vector<VoucherLine> out;
    // Rows of the last-received-payment report carry no state: not lines.
    for (const db::Row& r : m_db.select(lineRecord().selectSql() +
                                            QStringLiteral(" WHERE UserName = ? AND SessionId = ? "
                                                           "AND DBCR IN (?, ?, ?) ORDER BY SrNo"),
                                        {m_user, m_session, text(LineState::Insert), text(LineState::Update),
                                         text(LineState::Delete)}))
        out.push_back(lineRecord().fromRow(r));
    return out;
}

std::optional<VoucherLine> VoucherStore::line(long long srNo)
{
    const auto r = m_db.selectOne(lineRecord().selectByKeySql(kOwner) + QStringLiteral(" AND DBCR IN (?, ?, ?)"),
                                  {srNo, m_user, m_session, text(LineState::Insert), text(LineState::Update),
                                   text(LineState::Delete)});
    if (!r)
        return std::nullopt;
    return lineRecord().fromRow(*r);
}

void VoucherStore::checkAmount(const VoucherLine& line)
{
    if (const std::optional<QString> refusal = checkLineAmount(line))
        throw Failure(*refusal);
}

void VoucherStore::addLine(const VoucherLine& typed, const ledger::VoucherKey& header, EntryMode mode)
{
    checkAmount(typed);
    VoucherLine l = typed;
    putUnder(l, header);
    l.dbcr = LineState::Insert;
    l.status = mode;
    writeLine([&] {
        db::Transaction tx(m_db);
        m_db.exec(lineRecord().insertSql(kOwner), owner() + lineRecord().insertValues(l));
        writeHeader(header, mode);
        tx.commit();
    });
}

bool VoucherStore::modifyLine(long long srNo, const VoucherLine& l, const ledger::VoucherKey& header)
{
    checkAmount(l);
    return writeLine([&] { return modifyLineNow(srNo, l, header); });
}

bool VoucherStore::modifyLineNow(long long srNo, const VoucherLine& l, const ledger::VoucherKey& header)
{
    db::Transaction tx(m_db);
    const std::optional<VoucherLine> stored = line(srNo);
    if (stored) {
        VoucherLine changed = l;
        changed.srNo = srNo;
        putUnder(changed, header);
        changed.status = stored->status;
        // A typed line is not in the ledger yet: it stays to be inserted.
        changed.dbcr = stored->dbcr == LineState::Insert ? LineState::Insert : LineState::Update;
        m_db.exec(lineRecord().updateSql({}, kOwner), lineRecord().updateValues(changed, {}, owner()));
    }
    writeHeader(header, std::nullopt);
    tx.commit();
    return stored.has_value();
}

bool VoucherStore::deleteLine(long long srNo, EntryMode mode)
{
    return writeLine([&] { return deleteLineNow(srNo, mode); });
}

bool VoucherStore::deleteLineNow(long long srNo, EntryMode mode)
{
    db::Transaction tx(m_db);
    int changed = 0;
    if (mode == EntryMode::Modify) {
        // A loaded line must still leave the ledger at the save.
        changed += m_db.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET DBCR = ? "
                                            "WHERE UserName = ? AND SessionId = ? AND SrNo = ? "
                                            "AND DBCR <> ? AND DBCR <> ?"),
                             {text(LineState::Delete), m_user, m_session, srNo, text(LineState::Insert),
                              text(LineState::Delete)});
        changed += m_db.exec(lineRecord().deleteSql(kOwner) + QStringLiteral(" AND DBCR = ?"),
                             {srNo, m_user, m_session, text(LineState::Insert)});
    } else if (mode == EntryMode::New) {
        changed += m_db.exec(lineRecord().deleteSql(kOwner), {srNo, m_user, m_session});
    }
    tx.commit();
    return changed > 0;
}

void VoucherStore::clear()
{
    // In a transaction of its own (or the caller's), so that on SQLite it
    // waits for another user's write instead of failing at once.
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ? AND SessionId = ?"), owner());
    tx.commit();
}

void VoucherStore::clearOtherTypes(const QString& type)
{
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ? AND SessionId = ? "
                             "AND VoucherType <> ?"),
              {m_user, m_session, type});
    tx.commit();
}

std::optional<Draft> VoucherStore::draft()
{
    const auto r = m_db.selectOne(
        QStringLiteral("SELECT %1 AS Debit, %2 AS Credit, VDate, VoucherType, VoucherNo, "
                       "Status, MIN(SrNo) AS FirstLine FROM tblPartyBalanceEmpty "
                       "WHERE UserName = ? AND SessionId = ? AND PartyCode <> ? AND DBCR IN (?, ?) "
                       "GROUP BY VDate, VoucherType, VoucherNo, Status ORDER BY FirstLine")
            .arg(db::Dialect(m_db.engine()).sum(QStringLiteral("PartyDR")),
                 db::Dialect(m_db.engine()).sum(QStringLiteral("PartyCR"))),
        {m_user, m_session, ledger::kCashInHand, text(LineState::Insert), text(LineState::Update)});
    if (!r)
        return std::nullopt;
    Draft d;
    d.key = {r->text(QStringLiteral("VoucherType")), r->integer(QStringLiteral("VoucherNo")),
             r->date(QStringLiteral("VDate"))};
    d.status = entryModeOf(r->text(QStringLiteral("Status")));
    d.totals = {r->decimal(QStringLiteral("Debit")), r->decimal(QStringLiteral("Credit")), true};
    if (d.status == EntryMode::Modify) {
        // The lines carry the header as last typed; the posted key is that of
        // the ledger rows they were loaded from.
        const auto posted = m_db.selectOne(
            QStringLiteral("SELECT VoucherType, VoucherNo, VDate FROM tblPartyBalance WHERE SrNo IN "
                           "(SELECT SrNo FROM tblPartyBalanceEmpty WHERE UserName = ? AND SessionId = ? "
                           "AND DBCR IN (?, ?)) ORDER BY SrNo"),
            {m_user, m_session, text(LineState::Update), text(LineState::Delete)});
        if (posted)
            d.posted = ledger::VoucherKey{posted->text(QStringLiteral("VoucherType")),
                                          posted->integer(QStringLiteral("VoucherNo")),
                                          posted->date(QStringLiteral("VDate"))};
    }
    return d;
}

int VoucherStore::loadPosted(const ledger::VoucherKey& key)
{
    db::Transaction tx(m_db);
    clear();
    int loaded = 0;
    // Invoice postings belong to their invoices and opening rows to the
    // accounts: neither is a voucher to modify here.
    if (ledger::isVoucherType(key.voucherType) && key.voucherNo > 0) {
        m_db.exec(QStringLiteral("DELETE FROM tblVoucherLoaded WHERE UserName = ? AND SessionId = ?"), owner());
        m_db.exec(QStringLiteral("INSERT INTO tblVoucherLoaded (UserName, SessionId, Fingerprint) VALUES (?, ?, ?)"),
                  {m_user, m_session, ledger::storedDocument(m_db, key).fingerprint});
        for (const db::Row& r : ledger::voucherRows(m_db, key)) {
            const QString code = r.text(QStringLiteral("PartyCode"));
            if (code == ledger::kCashInHand && isCashVoucher(key.voucherType))
                continue;  // rebuilt by the save
            VoucherLine l;
            l.srNo = r.integer(QStringLiteral("SrNo"));
            putUnder(l, key);
            l.invoiceNo = r.text(QStringLiteral("InvoiceNo"));
            l.partyCode = code;
            l.partyName = ledger::accountUrduName(m_db, code);
            l.debit = r.decimal(QStringLiteral("PartyDR"));
            l.credit = r.decimal(QStringLiteral("PartyCR"));
            l.partyDesc = r.text(QStringLiteral("PartyDesc"));
            l.partyDescUrdu = r.text(QStringLiteral("PartyDescUrdu"));
            l.dbcr = LineState::Update;
            l.status = EntryMode::Modify;
            m_db.exec(lineRecord().insertSql(kOwner), owner() + lineRecord().insertValues(l));
            ++loaded;
        }
    }
    tx.commit();
    return loaded;
}

namespace {

// The voucher's ledger rows under the header: each counted line by the
// line rules (a loaded line keeps its SrNo) and, for a cash voucher, the
// cash line by the cash rules (rewriting `cashSrNo` when it has one).
ledger::PostingEntry voucherEntry(const ledger::VoucherKey& header, const std::vector<VoucherLine>& all,
                                  const QString& user, const QDate& today, long long cashSrNo = 0)
{
    ledger::PostingEntry entry(header, user, today);
    entry.setMustBalance(mustBalance(header.voucherType));
    int line = 0;
    for (const VoucherLine& l : all) {
        if (!l.counted())
            continue;
        ledger::EntryRow row;
        row.line = ++line;
        row.account = l.partyCode;
        for (const ledger::PlannedRow& planned : ledger::planRows(linePostingRules(), l)) {
            row.debit += planned.debit();
            row.credit += planned.credit();
            row.box = planned.box;
        }
        row.srNo = l.dbcr == LineState::Update ? l.srNo : 0;
        row.invoiceNo = l.invoiceNo;
        row.partyDesc = l.partyDesc;
        row.partyDescUrdu = l.partyDescUrdu;
        entry.add(row);
    }
    if (line == 0)
        return entry;  // nothing typed: no cash line either
    const CashVoucher cash{header.voucherType, totalsOf(all)};
    for (const ledger::PlannedRow& planned : ledger::planRows(cashPostingRules(), cash))
        entry.add(planned, {.invoiceNo = QString(), .partyDesc = kCashInHandText, .srNo = cashSrNo});
    return entry;
}

// The store's refusal for the entry's. A row with two sides or a negative
// side is never typed on the form: it is a fault, not a refusal.
Refusal refusalOf(ledger::PostingRefusal refusal)
{
    switch (refusal) {
    case ledger::PostingRefusal::None:
        return Refusal::None;
    case ledger::PostingRefusal::NoRows:
        return Refusal::NoLines;
    case ledger::PostingRefusal::DateClosed:
        return Refusal::DateClosed;
    case ledger::PostingRefusal::Unbalanced:
        return Refusal::Unbalanced;
    case ledger::PostingRefusal::Changed:
        return Refusal::Changed;
    case ledger::PostingRefusal::UnknownAccount:
        return Refusal::UnknownAccount;
    case ledger::PostingRefusal::BothSides:
        throw std::invalid_argument("a posting row has one side only");
    case ledger::PostingRefusal::NegativeSide:
        throw std::invalid_argument("a posting side cannot be negative");
    }
    return Refusal::None;
}

}  // namespace

Refusal VoucherStore::postedRefusal(const ledger::Posted& posted)
{
    if (posted.refusal == ledger::PostingRefusal::UnknownAccount)
        m_unknownAccount = posted.account;
    return vouchers::refusalOf(posted.refusal);
}

bool VoucherStore::cashLineTooLong(const QString& type, const std::vector<VoucherLine>& all)
{
    const std::optional<QString> refusal = checkCashLine(type, totalsOf(all));
    m_cashLineRefusal = refusal.value_or(QString());
    return refusal.has_value();
}

Refusal VoucherStore::saveNew(const ledger::VoucherKey& header, const QDate& today, long long& currentSrNo)
{
    db::Transaction tx(m_db);
    // The number check and the insert are one step for every writer of the type.
    ledger::lockDocumentNumbers(m_db, {header.voucherType});
    const std::vector<VoucherLine> all = lines();
    if (cashLineTooLong(header.voucherType, all))
        return Refusal::CashTooLong;
    const ledger::PostingEntry entry = voucherEntry(header, all, m_user, today);
    if (const Refusal r = refusalOf(entry.finalize(m_db)); r != Refusal::None)
        return r;
    if (ledger::documentExists(m_db, header))
        return Refusal::KeyTaken;
    if (const Refusal r = postedRefusal(entry.post(m_db)); r != Refusal::None)
        return r;
    clear();
    tx.commit();
    // The cash line took the next line number, as a typed line would.
    if (isCashVoucher(header.voucherType))
        currentSrNo = nextLineNumber(currentSrNo, all);
    return Refusal::None;
}

ledger::StoredDocument VoucherStore::loadedDocument(const ledger::VoucherKey& posted,
                                                    const std::vector<VoucherLine>& all)
{
    // Lines of a modification come only from loadPosted(), which keeps the
    // fingerprint of what it loaded.
    const QString print =
        m_db.scalar(QStringLiteral("SELECT Fingerprint FROM tblVoucherLoaded WHERE UserName = ? AND SessionId = ?"),
                    owner())
            .toString();
    if (!print.isEmpty()) {
        // Every row under the key now; the fingerprint tells whether they
        // are still the rows loaded.
        ledger::StoredDocument stored = ledger::storedDocument(m_db, posted);
        stored.fingerprint = print;
        return stored;
    }
    // Lines loaded before fingerprints were kept: the loaded rows and every
    // cash row of the voucher.
    ledger::StoredDocument stored{posted, {}};
    for (const VoucherLine& l : all) {
        if (l.dbcr == LineState::Update || l.dbcr == LineState::Delete)
            stored.srNos.push_back(l.srNo);
    }
    if (isCashVoucher(posted.voucherType)) {
        for (long long srNo : ledger::voucherCashRows(m_db, posted))
            stored.srNos.push_back(srNo);
    }
    return stored;
}

Refusal VoucherStore::saveModified(const ledger::VoucherKey& header, const ledger::VoucherKey& posted,
                                   const QDate& today)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {posted.voucherType, header.voucherType});
    const std::vector<VoucherLine> all = lines();
    if (cashLineTooLong(header.voucherType, all))
        return Refusal::CashTooLong;
    const ledger::StoredDocument stored = loadedDocument(posted, all);
    // The cash line is rebuilt from all the lines into the voucher's first
    // cash row; any other cash row under the key is one of the stored rows
    // no line keeps, and goes.
    const std::vector<long long> cashRows =
        isCashVoucher(header.voucherType) ? ledger::voucherCashRows(m_db, posted) : std::vector<long long>{};
    const ledger::PostingEntry entry =
        voucherEntry(header, all, m_user, today, cashRows.empty() ? 0 : cashRows.front());
    if (const Refusal r = refusalOf(entry.finalize(m_db, posted.vDate)); r != Refusal::None)
        return r;
    if (!(header == posted) && ledger::documentExists(m_db, header))
        return Refusal::KeyTaken;
    // A refusal after the entry wrote leaves the transaction uncommitted: it
    // rolls back.
    if (const Refusal r = postedRefusal(entry.replace(m_db, stored)); r != Refusal::None)
        return r;
    clear();
    tx.commit();
    return Refusal::None;
}

Refusal VoucherStore::deletePosted(const ledger::VoucherKey& posted, const QDate& typedDate)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {posted.voucherType});
    const ledger::StoredDocument stored = loadedDocument(posted, lines());
    if (const Refusal r = refusalOf(ledger::PostingEntry::remove(m_db, stored, typedDate)); r != Refusal::None)
        return r;
    clear();
    ledger::removeZeroRows(m_db);
    tx.commit();
    return Refusal::None;
}

Decimal VoucherStore::cashBalance(const std::optional<QDate>& before)
{
    return ledger::accountBalance(m_db, ledger::kCashInHand, before);
}

QStringList VoucherStore::postedVoucherTypes()
{
    QStringList types;
    for (const db::Row& r :
         m_db.select(QStringLiteral("SELECT DISTINCT VoucherType FROM tblPartyBalance ORDER BY VoucherType")))
        types << r.text(QStringLiteral("VoucherType"));
    return types;
}

void VoucherStore::writeHeader(const ledger::VoucherKey& header, const std::optional<EntryMode>& status)
{
    if (status)
        m_db.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET VoucherType = ?, VoucherNo = ?, VDate = ?, "
                                 "Status = ? WHERE UserName = ? AND SessionId = ? AND DBCR IS NOT NULL"),
                  {header.voucherType, header.voucherNo, header.vDate, entryModeText(*status), m_user, m_session});
    else
        m_db.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET VoucherType = ?, VoucherNo = ?, VDate = ? "
                                 "WHERE UserName = ? AND SessionId = ? AND DBCR IS NOT NULL"),
                  {header.voucherType, header.voucherNo, header.vDate, m_user, m_session});
}

}  // namespace corvans::vouchers
