#include "sale/SaleStoreSupport.h"

#include <set>
#include <stdexcept>

namespace corvans::sale {

std::optional<Refusal> postingRefusal(ledger::PostingRefusal refusal)
{
    switch (refusal) {
    case ledger::PostingRefusal::None:
        return std::nullopt;
    case ledger::PostingRefusal::DateClosed:
        return dateRefusal();
    case ledger::PostingRefusal::Changed:
        return numberRefusal(ledger::kInvoiceChangedText);
    case ledger::PostingRefusal::NoRows:
        throw std::logic_error("a sale document always has rows");
    case ledger::PostingRefusal::BothSides:
        throw std::invalid_argument("a posting row has one side only");
    case ledger::PostingRefusal::NegativeSide:
        throw std::invalid_argument("a posting side cannot be negative");
    case ledger::PostingRefusal::Unbalanced:
        throw std::logic_error("a sale document's rows must balance");
    }
    return std::nullopt;
}

bool dateClosed(db::Database& db, const QDate& date)
{
    return !date.isValid() || ledger::inClosedPeriod(date, ledger::closingDate(db));
}

QString partyNameUrdu(db::Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo WHERE PartyCode = ?"), {code})
        .toString();
}

std::optional<SaleItem> saleItem(db::Database& db, const QString& code)
{
    const auto r = db.selectOne(QStringLiteral("SELECT ItemCode, ItemNameUrdu, WeightFormula, AccountCode "
                                               "FROM tblItemCoding WHERE ItemCode = ?"),
                                {code});
    if (!r)
        return std::nullopt;
    return SaleItem{r->text(QStringLiteral("ItemCode")), r->text(QStringLiteral("ItemNameUrdu")),
                    int(r->integer(QStringLiteral("WeightFormula"))), r->text(QStringLiteral("AccountCode"))};
}

QString rowFingerprint(const db::Row& row)
{
    QStringList parts;
    for (int i = 0; i < row.columnCount(); ++i) {
        const QVariant v = row.value(i);
        parts << (v.isNull() ? QStringLiteral("\\N") : v.toString());
    }
    return parts.join(QChar(0x1f));
}

int nextNumber(db::Database& db, const QString& sql, const QVariantList& values)
{
    const QVariant largest = db.scalar(sql, values);
    return largest.isNull() ? 1 : int(Decimal::fromVariant(largest).toInt64().value_or(0)) + 1;
}

std::map<int, long long> matchStoredRows(const std::vector<ledger::PlannedRow>& planned,
                                         const std::vector<db::Row>& ledgerRows)
{
    struct Stored {
        long long srNo;
        QString account;
        ledger::Side side;
        Decimal amount;
    };
    std::vector<Stored> stored;
    for (const db::Row& r : ledgerRows) {
        const Decimal debit = r.decimal(QStringLiteral("PartyDR"));
        const Decimal credit = r.decimal(QStringLiteral("PartyCR"));
        const bool isCredit = !credit.isZero();
        stored.push_back({r.integer(QStringLiteral("SrNo")), r.text(QStringLiteral("PartyCode")),
                          isCredit ? ledger::Side::Credit : ledger::Side::Debit, isCredit ? credit : debit});
    }
    std::map<int, long long> byLine;
    std::set<long long> taken;
    const auto pass = [&](auto matches) {
        for (const ledger::PlannedRow& p : planned) {
            if (byLine.contains(p.line))
                continue;
            for (const Stored& s : stored) {
                if (!taken.contains(s.srNo) && matches(p, s)) {
                    byLine[p.line] = s.srNo;
                    taken.insert(s.srNo);
                    break;
                }
            }
        }
    };
    pass([](const ledger::PlannedRow& p, const Stored& s) {
        return p.account == s.account && p.side == s.side && p.amount == s.amount;
    });
    pass([](const ledger::PlannedRow& p, const Stored& s) { return p.account == s.account && p.side == s.side; });
    pass([](const ledger::PlannedRow& p, const Stored& s) { return p.side == s.side; });
    return byLine;
}

std::vector<db::Row> documentLedgerRows(db::Database& db, const ledger::DocumentKey& key)
{
    return db.select(QStringLiteral("SELECT SrNo, PartyCode, PartyDR, PartyCR FROM tblPartyBalance "
                                    "WHERE VoucherType = ? AND VoucherNo = ? ORDER BY SrNo"),
                     {key.voucherType, key.voucherNo});
}

ledger::PostingEntry documentEntry(const ledger::DocumentKey& key, const std::vector<ledger::PlannedRow>& planned,
                                   const QString& user, const QDate& today,
                                   const std::map<int, long long>& srNoByLine)
{
    ledger::PostingEntry entry(key, user, today);
    entry.setMustBalance(true);
    entry.setInvoiceNo(QString::number(key.voucherNo));
    for (const ledger::PlannedRow& row : planned)
        entry.add(row);
    entry.matchStored(srNoByLine);
    return entry;
}

}  // namespace corvans::sale
