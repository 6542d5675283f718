/*
 * Maps a ledger posting's refusal either to the refusal the form shows or to a thrown fault. It
 * also tells whether a date can no longer be booked, reads one item from tblItemCoding,
 * fingerprints a loaded row and proposes the next number from a MAX query. The functions keep no
 * state; each works on the database passed in.
 */
#include "sale/SaleStoreSupport.h"

#include <stdexcept>

namespace corvans::sale {

std::optional<Refusal> postingRefusal(ledger::PostingRefusal refusal)
{
    // Only None, DateClosed and Changed come back as refusals; the other five cases throw, since a
    // checked sale record cannot produce them.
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
    case ledger::PostingRefusal::UnknownAccount:
        throw std::logic_error("an unknown account is refused with its box");
    }
    return std::nullopt;
}

std::optional<Refusal> postingRefusal(const ledger::Posted& posted)
{
    // An unknown account carries its own message and box, which the plain mapping has no access to
    // and would throw for.
    if (posted.refusal == ledger::PostingRefusal::UnknownAccount)
        return Refusal{posted.account.message, posted.account.field};
    return postingRefusal(posted.refusal);
}

bool dateClosed(db::Database& db, const QDate& date)
{
    // An invalid date, such as a blank mask, counts as closed, so a missing date is refused by the
    // same rule.
    return !date.isValid() || ledger::inClosedPeriod(date, ledger::closingDate(db));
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
        // Null is written as \N so it differs from an empty text, and the 0x1f separator keeps
        // "ab","c" apart from "a","bc".
        parts << (v.isNull() ? QStringLiteral("\\N") : v.toString());
    }
    return parts.join(QChar(0x1f));
}

int nextNumber(db::Database& db, const QString& sql, const QVariantList& values)
{
    const QVariant largest = db.scalar(sql, values);
    // A null MAX, from no rows, starts numbering at 1; a largest of 41 gives 42.
    return largest.isNull() ? 1 : int(Decimal::fromVariant(largest).toInt64().value_or(0)) + 1;
}

}  // namespace corvans::sale
