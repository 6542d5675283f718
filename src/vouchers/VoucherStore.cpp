#include "vouchers/VoucherStore.h"

#include "platform/db/Dialect.h"

namespace corvans::vouchers {

namespace {

const QString kLineColumns = QStringLiteral(
    "SrNo, VoucherType, VoucherNo, VDate, InvoiceNo, PartyCode, PartyName, PartyDR, PartyCR, "
    "PartyBalance, PartyDesc, PartyDescUrdu, DBCR, Status");

VoucherLine lineOf(const db::Row& r)
{
    VoucherLine l;
    l.srNo = r.integer(QStringLiteral("SrNo"));
    l.voucherType = r.text(QStringLiteral("VoucherType"));
    l.voucherNo = r.integer(QStringLiteral("VoucherNo"));
    l.vDate = r.date(QStringLiteral("VDate"));
    l.invoiceNo = r.text(QStringLiteral("InvoiceNo"));
    l.partyCode = r.text(QStringLiteral("PartyCode"));
    l.partyName = r.text(QStringLiteral("PartyName"));
    l.debit = r.decimal(QStringLiteral("PartyDR"));
    l.credit = r.decimal(QStringLiteral("PartyCR"));
    l.partyDesc = r.text(QStringLiteral("PartyDesc"));
    l.partyDescUrdu = r.text(QStringLiteral("PartyDescUrdu"));
    l.dbcr = r.text(QStringLiteral("DBCR"));
    l.status = r.text(QStringLiteral("Status"));
    return l;
}

}  // namespace

VoucherStore::VoucherStore(db::Database& db, QString userName) : m_db(db), m_user(std::move(userName)) {}

std::vector<VoucherLine> VoucherStore::lines()
{
    std::vector<VoucherLine> out;
    // Rows of the last-received-payment report carry no state: not lines.
    for (const db::Row& r : m_db.select(QStringLiteral("SELECT %1 FROM tblPartyBalanceEmpty "
                                                       "WHERE UserName = ? AND DBCR IN (?, ?, ?) "
                                                       "ORDER BY SrNo")
                                            .arg(kLineColumns),
                                        {m_user, kInsert, kUpdate, kDelete}))
        out.push_back(lineOf(r));
    return out;
}

std::optional<VoucherLine> VoucherStore::line(long long srNo)
{
    const auto r = m_db.selectOne(QStringLiteral("SELECT %1 FROM tblPartyBalanceEmpty "
                                                 "WHERE UserName = ? AND SrNo = ? AND DBCR IN (?, ?, ?)")
                                      .arg(kLineColumns),
                                  {m_user, srNo, kInsert, kUpdate, kDelete});
    if (!r)
        return std::nullopt;
    return lineOf(*r);
}

void VoucherStore::addLine(const VoucherLine& l, const ledger::VoucherKey& header, const QString& mode)
{
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, %1) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(kLineColumns),
              {m_user, l.srNo, header.voucherType, header.voucherNo, header.vDate, l.invoiceNo, l.partyCode,
               l.partyName, l.debit.toVariant(), l.credit.toVariant(), l.balance().toVariant(), l.partyDesc,
               l.partyDescUrdu, kInsert, mode});
    writeHeader(header, mode);
    tx.commit();
}

bool VoucherStore::modifyLine(long long srNo, const VoucherLine& l, const ledger::VoucherKey& header)
{
    db::Transaction tx(m_db);
    // A typed line is not in the ledger yet: it stays to be inserted.
    const int changed = m_db.exec(
        QStringLiteral("UPDATE tblPartyBalanceEmpty SET InvoiceNo = ?, PartyCode = ?, PartyName = ?, "
                       "PartyDR = ?, PartyCR = ?, PartyBalance = ?, PartyDesc = ?, PartyDescUrdu = ?, "
                       "DBCR = CASE WHEN DBCR = ? THEN ? ELSE ? END "
                       "WHERE UserName = ? AND SrNo = ?"),
        {l.invoiceNo, l.partyCode, l.partyName, l.debit.toVariant(), l.credit.toVariant(),
         l.balance().toVariant(), l.partyDesc, l.partyDescUrdu, kInsert, kInsert, kUpdate, m_user, srNo});
    writeHeader(header, std::nullopt);
    tx.commit();
    return changed > 0;
}

void VoucherStore::deleteLine(long long srNo, const QString& mode)
{
    db::Transaction tx(m_db);
    if (mode == kModeModify) {
        // A loaded line must still leave the ledger at the save.
        m_db.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET DBCR = ? "
                                 "WHERE UserName = ? AND SrNo = ? AND DBCR <> ?"),
                  {kDelete, m_user, srNo, kInsert});
        m_db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ? AND SrNo = ? AND DBCR = ?"),
                  {m_user, srNo, kInsert});
    } else if (mode == kModeNew) {
        m_db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ? AND SrNo = ?"),
                  {m_user, srNo});
    }
    tx.commit();
}

void VoucherStore::clear()
{
    m_db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ?"), {m_user});
}

void VoucherStore::clearOtherTypes(const QString& type)
{
    m_db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ? AND VoucherType <> ?"),
              {m_user, type});
}

std::optional<Draft> VoucherStore::draft()
{
    const auto r = m_db.selectOne(
        QStringLiteral("SELECT ") + db::Dialect(m_db.engine()).sum(QStringLiteral("PartyDR")) + QStringLiteral(" AS Debit, ") + db::Dialect(m_db.engine()).sum(QStringLiteral("PartyCR")) + QStringLiteral(" AS Credit, VDate, VoucherType, VoucherNo, "
                       "Status, MIN(SrNo) AS FirstLine FROM tblPartyBalanceEmpty "
                       "WHERE UserName = ? AND PartyCode <> ? AND DBCR IN (?, ?) "
                       "GROUP BY VDate, VoucherType, VoucherNo, Status ORDER BY FirstLine"),
        {m_user, ledger::kCashInHand, kInsert, kUpdate});
    if (!r)
        return std::nullopt;
    Draft d;
    d.key = {r->text(QStringLiteral("VoucherType")), r->integer(QStringLiteral("VoucherNo")),
             r->date(QStringLiteral("VDate"))};
    d.status = r->text(QStringLiteral("Status"));
    d.totals = {r->decimal(QStringLiteral("Debit")), r->decimal(QStringLiteral("Credit")), true};
    if (d.status == kModeModify) {
        // The lines carry the header as last typed; the posted key is that of
        // the ledger rows they were loaded from.
        const auto posted = m_db.selectOne(
            QStringLiteral("SELECT VoucherType, VoucherNo, VDate FROM tblPartyBalance WHERE SrNo IN "
                           "(SELECT SrNo FROM tblPartyBalanceEmpty WHERE UserName = ? AND DBCR IN (?, ?)) "
                           "ORDER BY SrNo"),
            {m_user, kUpdate, kDelete});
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
        for (const db::Row& r : ledger::voucherRows(m_db, key)) {
            const QString code = r.text(QStringLiteral("PartyCode"));
            if (code == ledger::kCashInHand && isCashVoucher(key.voucherType))
                continue;  // rebuilt by the save
            const QString urduName = m_db.scalar(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo "
                                                                "WHERE PartyCode = ?"),
                                                 {code})
                                         .toString();
            m_db.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, %1) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(kLineColumns),
                      {m_user, r.integer(QStringLiteral("SrNo")), key.voucherType, key.voucherNo, key.vDate,
                       r.text(QStringLiteral("InvoiceNo")), code, urduName,
                       r.decimal(QStringLiteral("PartyDR")).toVariant(),
                       r.decimal(QStringLiteral("PartyCR")).toVariant(),
                       r.decimal(QStringLiteral("PartyBalance")).toVariant(),
                       r.text(QStringLiteral("PartyDesc")), r.text(QStringLiteral("PartyDescUrdu")), kUpdate,
                       kModeModify});
            ++loaded;
        }
    }
    tx.commit();
    return loaded;
}

Refusal VoucherStore::saveNew(const ledger::VoucherKey& header, const QDate& today, long long& currentSrNo)
{
    const std::vector<VoucherLine> all = lines();
    const Totals totals = totalsOf(all);
    if (!totals.any)
        return Refusal::NoLines;
    if (closed(header.vDate))
        return Refusal::DateClosed;
    if (const Refusal r = checkBalance(header.voucherType, totals); r != Refusal::None)
        return r;
    if (ledger::voucherExists(m_db, header))
        return Refusal::KeyTaken;

    db::Transaction tx(m_db);
    for (const VoucherLine& l : all) {
        if (!l.counted())
            continue;
        VoucherLine posted = l;
        posted.voucherType = header.voucherType;
        posted.voucherNo = header.voucherNo;
        posted.vDate = header.vDate;
        ledger::post(m_db, posted.posting(m_user, today));
    }
    if (const auto cash = cashLine(header.voucherType, header.voucherNo, header.vDate, totals))
        ledger::post(m_db, cash->posting(m_user, today));
    clear();
    tx.commit();
    // The cash line took the next line number, as a typed line would.
    if (isCashVoucher(header.voucherType))
        currentSrNo = nextLineNumber(currentSrNo, all);
    return Refusal::None;
}

Refusal VoucherStore::saveModified(const ledger::VoucherKey& header, const ledger::VoucherKey& posted,
                                   const QDate& today)
{
    const std::vector<VoucherLine> all = lines();
    const Totals totals = totalsOf(all);
    if (!totals.any)
        return Refusal::NoLines;
    if (closed(header.vDate) || closed(posted.vDate))
        return Refusal::DateClosed;
    if (const Refusal r = checkBalance(header.voucherType, totals); r != Refusal::None)
        return r;
    if (!(header == posted) && ledger::voucherExists(m_db, header))
        return Refusal::KeyTaken;

    db::Transaction tx(m_db);
    // Found before any line moves away from the posted key.
    const std::optional<long long> cashRow = ledger::voucherCashRow(m_db, posted);
    for (const VoucherLine& l : all) {
        VoucherLine moved = l;
        moved.voucherType = header.voucherType;
        moved.voucherNo = header.voucherNo;
        moved.vDate = header.vDate;
        if (l.dbcr == kUpdate)
            ledger::rewriteVoucherLine(m_db, l.srNo, posted, moved.posting(m_user, today));
        else if (l.dbcr == kDelete)
            ledger::deleteVoucherLine(m_db, l.srNo, posted);
        else if (l.dbcr == kInsert)
            ledger::post(m_db, moved.posting(m_user, today));
    }
    if (const auto cash = cashLine(header.voucherType, header.voucherNo, header.vDate, totals)) {
        if (cashRow)
            ledger::rewriteVoucherLine(m_db, *cashRow, posted, cash->posting(m_user, today));
        else
            ledger::post(m_db, cash->posting(m_user, today));
    }
    clear();
    tx.commit();
    return Refusal::None;
}

Refusal VoucherStore::deletePosted(const ledger::VoucherKey& posted, const QDate& typedDate)
{
    if (closed(posted.vDate) || closed(typedDate))
        return Refusal::DateClosed;
    db::Transaction tx(m_db);
    if (isCashVoucher(posted.voucherType)) {
        if (const auto cashRow = ledger::voucherCashRow(m_db, posted))
            ledger::deleteVoucherLine(m_db, *cashRow, posted);
    }
    for (const VoucherLine& l : lines()) {
        if (l.dbcr == kUpdate || l.dbcr == kDelete)
            ledger::deleteVoucherLine(m_db, l.srNo, posted);
    }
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

bool VoucherStore::closed(const QDate& date)
{
    const auto r = m_db.selectOne(QStringLiteral("SELECT ClosingDate FROM tblClosingDate"));
    if (!r)
        return false;  // no closed period
    const QDate closing = r->date(QStringLiteral("ClosingDate"));
    return !date.isValid() || (closing.isValid() && date <= closing);
}

void VoucherStore::writeHeader(const ledger::VoucherKey& header, const std::optional<QString>& status)
{
    if (status)
        m_db.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET VoucherType = ?, VoucherNo = ?, VDate = ?, "
                                 "Status = ? WHERE UserName = ? AND DBCR IS NOT NULL"),
                  {header.voucherType, header.voucherNo, header.vDate, *status, m_user});
    else
        m_db.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET VoucherType = ?, VoucherNo = ?, VDate = ? "
                                 "WHERE UserName = ? AND DBCR IS NOT NULL"),
                  {header.voucherType, header.voucherNo, header.vDate, m_user});
}

Refusal VoucherStore::checkBalance(const QString& type, const Totals& totals) const
{
    if (isCashVoucher(type))
        return Refusal::None;
    return totals.debit == totals.credit ? Refusal::None : Refusal::Unbalanced;
}

}  // namespace corvans::vouchers
