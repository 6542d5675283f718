#include "ledger/Ledger.h"

#include <QStringList>
#include <stdexcept>

namespace corvans::ledger {

bool isFixedAccount(const QString& code)
{
    static const QStringList fixed = {kCashInHand, kKaraSales,   kMunshiana,
                                      kTax,        kUnloading,   kBardanaPrice,
                                      kLoading,    kKarayaKanta, kBrokerDiscount};
    return fixed.contains(code);
}

long long post(db::Database& db, const PostingRow& row)
{
    if (row.debit.isNegative() || row.credit.isNegative())
        throw std::invalid_argument("a posting side cannot be negative");
    if (!row.debit.isZero() && !row.credit.isZero())
        throw std::invalid_argument("a posting row has one side only");

    // Column names are the program's own; every value is bound.
    QStringList columns = {QStringLiteral("VoucherType")};
    QVariantList values = {row.voucherType};
    auto add = [&](const char* column, const QVariant& value) {
        columns << QString::fromLatin1(column);
        values << value;
    };
    if (row.voucherNo)
        add("VoucherNo", *row.voucherNo);
    if (row.invoiceNo)
        add("InvoiceNo", *row.invoiceNo);
    add("VDate", row.vDate);
    add("PartyCode", row.partyCode);
    if (row.partyName)
        add("PartyName", *row.partyName);
    add("PartyDR", row.debit.toVariant());
    add("PartyCR", row.credit.toVariant());
    add("PartyBalance", (row.debit - row.credit).toVariant());
    if (row.partyDesc)
        add("PartyDesc", *row.partyDesc);
    if (row.partyDescUrdu)
        add("PartyDescUrdu", *row.partyDescUrdu);
    if (row.careOf)
        add("CareOf", *row.careOf);
    add("UserName", row.userName);
    add("EntryDate", row.entryDate);

    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return db.insertReturningId(QStringLiteral("INSERT INTO tblPartyBalance (%1) VALUES (%2)")
                                    .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                values, QStringLiteral("SrNo"));
}

Decimal accountBalance(db::Database& db, const QString& partyCode, const std::optional<QDate>& before)
{
    const QVariant sum = before
        ? db.scalar(QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate < ?"),
                    {partyCode, *before})
        : db.scalar(QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ?"),
                    {partyCode});
    return Decimal::fromVariant(sum);
}

QString formatBalance(const Decimal& balance)
{
    if (balance.isNegative())
        return balance.abs().toString() + QStringLiteral(" CR");
    return balance.toString() + QStringLiteral(" DR");
}

}  // namespace corvans::ledger
