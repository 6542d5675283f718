/*
 * Writes and reads the posting rows of tblPartyBalance. post builds an INSERT that names only the
 * columns a PostingRow sets, after checkSides, while the voucher and invoice writers update or
 * delete rows found by voucher key, by invoice number and account, or by all-zero amounts. Each
 * writer stores PartyBalance as debit minus credit. Balances are summed through the engine's
 * Dialect, and a new voucher number is the type's largest plus one.
 */
#include "ledger/Ledger.h"

#include "ledger/PostingEntry.h"
#include "platform/db/Dialect.h"

#include <QStringList>
#include <stdexcept>

namespace corvans::ledger {

bool isFixedAccount(const QString& code)
{
    // Built once on first use; contains() compares case-sensitively, so only the exact code text
    // counts as fixed.
    static const QStringList fixed = {kCashInHand, kKaraSales,   kMunshiana,
                                      kTax,        kUnloading,   kBardanaPrice,
                                      kLoading,    kKarayaKanta, kBrokerDiscount};
    return fixed.contains(code);
}

void checkSides(const PostingRow& row)
{
    // The sign is checked before the pairing, so a row that breaks both rules reports the negative
    // side; a row with both sides zero passes both checks.
    if (row.debit.isNegative() || row.credit.isNegative())
        throw std::invalid_argument("a posting side cannot be negative");
    if (!row.debit.isZero() && !row.credit.isZero())
        throw std::invalid_argument("a posting row has one side only");
}

QString orEmpty(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("");
}

long long post(db::Database& db, const PostingRow& row)
{
    checkSides(row);

    // Column names are the program's own; every value is bound.
    QStringList columns = {QStringLiteral("VoucherType")};
    // VoucherType is always the first column and value; add() appends to both lists together, so
    // column i and value i stay paired.
    QVariantList values = {row.voucherType};
    auto add = [&](const char* column, const QVariant& value) {
        columns << QString::fromLatin1(column);
        values << value;
    };
    // An optional column the row leaves unset is not named at all, so the
    // table's default (or NULL) stands.
    auto addSet = [&](const char* column, const auto& value) {
        // An unset optional is skipped entirely, neither a column nor a value, so the INSERT never
        // binds NULL for it.
        if (value)
            add(column, *value);
    };
    addSet("VoucherNo", row.voucherNo);
    addSet("InvoiceNo", row.invoiceNo);
    add("VDate", row.vDate);
    add("PartyCode", row.partyCode);
    addSet("PartyName", row.partyName);
    add("PartyDR", row.debit.toVariant());
    add("PartyCR", row.credit.toVariant());
    // Derived here rather than taken from the caller: debit 0 and credit 250 store PartyBalance
    // -250.
    add("PartyBalance", (row.debit - row.credit).toVariant());
    addSet("PartyDesc", row.partyDesc);
    addSet("PartyDescUrdu", row.partyDescUrdu);
    addSet("CareOf", row.careOf);
    add("UserName", row.userName);
    add("EntryDate", row.entryDate);

    // One placeholder per named column: a row that sets only VoucherNo among the optionals names
    // nine columns and gets nine marks.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Only the column names, all fixed literals here, enter the SQL text; the values travel as
    // bound parameters, and the generated SrNo is returned.
    return db.insertReturningId(QStringLiteral("INSERT INTO tblPartyBalance (%1) VALUES (%2)")
                                    .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                values, QStringLiteral("SrNo"));
}

// The exact sum of PartyBalance on either engine.
static QString balanceSum(db::Database& db)
{
    return db::Dialect(db.engine()).sum(QStringLiteral("PartyBalance"));
}

Decimal accountBalance(db::Database& db, const QString& partyCode, const std::optional<QDate>& before)
{
    const QString total = balanceSum(db);
    // The comparison is strict, so rows dated on `before` itself are left out of the sum.
    const QVariant sum = before
        ? db.scalar(QStringLiteral("SELECT %1 FROM tblPartyBalance WHERE PartyCode = ? AND VDate < ?").arg(total),
                    {partyCode, *before})
        : db.scalar(QStringLiteral("SELECT %1 FROM tblPartyBalance WHERE PartyCode = ?").arg(total), {partyCode});
    return Decimal::fromVariant(sum);
}

std::optional<Decimal> accountBalanceIfAny(db::Database& db, const QString& partyCode)
{
    const QVariant sum =
        db.scalar(QStringLiteral("SELECT %1 FROM tblPartyBalance WHERE PartyCode = ?").arg(balanceSum(db)), {partyCode});
    // SQL SUM over no rows is NULL, which is how "no row at all" is told apart from rows that add
    // up to zero.
    if (sum.isNull())
        return std::nullopt;
    return Decimal::fromVariant(sum);
}

QString formatBalance(const Decimal& balance)
{
    // -1500 shows as 1500 with " CR"; zero and positive balances get " DR".
    if (balance.isNegative())
        return balance.abs().toString() + QStringLiteral(" CR");
    return balance.toString() + QStringLiteral(" DR");
}

bool isVoucherType(const QString& type)
{
    return kVoucherTypes.contains(type);
}

long long nextVoucherNo(db::Database& db, const QString& voucherType)
{
    // MAX over no rows is null, which reads as 0.
    return db.scalar(QStringLiteral("SELECT MAX(VoucherNo) FROM tblPartyBalance WHERE VoucherType = ?"),
                     {voucherType})
               .toLongLong()
        + 1;
}

bool voucherExists(db::Database& db, const VoucherKey& key)
{
    // The date is part of the key, so the same type and number on another date counts as a
    // different voucher.
    return db.selectOne(QStringLiteral("SELECT SrNo FROM tblPartyBalance "
                                       "WHERE VoucherType = ? AND VoucherNo = ? AND VDate = ?"),
                        {key.voucherType, key.voucherNo, key.vDate})
        .has_value();
}

std::vector<db::Row> voucherRows(db::Database& db, const VoucherKey& key)
{
    return db.select(QStringLiteral("SELECT * FROM tblPartyBalance "
                                    "WHERE VoucherType = ? AND VoucherNo = ? AND VDate = ? ORDER BY SrNo"),
                     {key.voucherType, key.voucherNo, key.vDate});
}

std::vector<long long> voucherCashRows(db::Database& db, const VoucherKey& key)
{
    std::vector<long long> srNos;
    // Cash-in-hand rows are picked out by the fixed code kCashInHand, bound like the other key
    // values.
    for (const db::Row& r : db.select(QStringLiteral("SELECT SrNo FROM tblPartyBalance "
                                                     "WHERE VoucherType = ? AND VoucherNo = ? AND VDate = ? "
                                                     "AND PartyCode = ? ORDER BY SrNo"),
                                      {key.voucherType, key.voucherNo, key.vDate, kCashInHand}))
        srNos.push_back(r.integer(QStringLiteral("SrNo")));
    return srNos;
}

int rewriteVoucherLine(db::Database& db, long long srNo, const VoucherKey& posted, const PostingRow& row)
{
    // Shares rewriteRow with whole-document replacement, so the voucher form and PostingEntry
    // rewrite a line in the same way and both match on SrNo and the stored key.
    return rewriteRow(db, srNo, posted, row);
}

int deleteVoucherLine(db::Database& db, long long srNo, const VoucherKey& posted)
{
    return deleteRow(db, srNo, posted);
}

int rewriteInvoiceRow(db::Database& db, const QString& voucherType, long long invoiceNo,
                      const QString& oldPartyCode, const PostingRow& row)
{
    checkSides(row);
    // Matches on type, number and the old account on any date; every such row changes, and the
    // count is returned. VoucherType, VoucherNo, PartyName, PartyDesc and CareOf stay as stored.
    return db.exec(QStringLiteral("UPDATE tblPartyBalance SET InvoiceNo = ?, VDate = ?, PartyCode = ?, "
                                  "PartyDR = ?, PartyCR = ?, PartyBalance = ?, PartyDescUrdu = ?, "
                                  "UserName = ?, EntryDate = ? "
                                  "WHERE VoucherType = ? AND VoucherNo = ? AND PartyCode = ?"),
                   {row.invoiceNo ? *row.invoiceNo : QString::number(invoiceNo), row.vDate, row.partyCode,
                    row.debit.toVariant(), row.credit.toVariant(), (row.debit - row.credit).toVariant(),
                    orEmpty(row.partyDescUrdu), row.userName, row.entryDate, voucherType, invoiceNo,
                    oldPartyCode});
}

// Removes every row of that account under the invoice's type and number, whatever its date.
int deleteInvoiceRow(db::Database& db, const QString& voucherType, long long invoiceNo, const QString& partyCode)
{
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ? "
                                  "AND PartyCode = ?"),
                   {voucherType, invoiceNo, partyCode});
}

// No date in the condition, so rows of this type and number are removed on every date.
int deleteInvoice(db::Database& db, const QString& voucherType, long long invoiceNo)
{
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ?"),
                   {voucherType, invoiceNo});
}

int removeZeroRows(db::Database& db)
{
    // "JV" is bound rather than written into the SQL; a row must be zero on all three amounts to
    // go.
    return db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE PartyDR = 0 AND PartyCR = 0 "
                                  "AND PartyBalance = 0 AND VoucherType <> ?"),
                   {QStringLiteral("JV")});
}

}  // namespace corvans::ledger
