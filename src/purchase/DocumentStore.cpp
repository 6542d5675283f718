/*
 * Holds the checks and reads shared by the purchase document stores: number and date refusals, the
 * next free number, a row read by number, a row digest that tells whether a row changed since
 * loading, and two item lookups. Every query goes through the Database passed in, so each one runs
 * inside whatever transaction the caller has open.
 */
#include "purchase/DocumentStore.h"

#include "ledger/PostingEntry.h"

#include <QCryptographicHash>

namespace corvans::purchase::detail {

std::optional<Refusal> checkNumber(int number, const QString& outOfRange)
{
    // E.g. 0 and 32768 are refused; 1 and 32767 pass.
    if (number < 1 || number > kMaxDocumentNo)
        return Refusal{outOfRange, kNumberField};
    return std::nullopt;
}

std::optional<Refusal> checkDates(db::Database& db, const QDate& date, const QList<QDate>& stored)
{
    if (!date.isValid())
        return Refusal{kDateMissing, kDateField};
    const QDate closing = ledger::closingDate(db);
    if (ledger::inClosedPeriod(date, closing))
        return Refusal{kDateClosed, kDateField};
    // The document's stored dates are checked too, so a document already in the closed period is
    // refused whatever its new date is; invalid stored dates are skipped.
    for (const QDate& d : stored) {
        if (d.isValid() && ledger::inClosedPeriod(d, closing))
            return Refusal{kDateClosed, kDateField};
    }
    return std::nullopt;
}

int nextNumber(db::Database& db, const QString& table)
{
    // The table name is one of the program's own, never typed.
    const QVariant max = db.scalar(QStringLiteral("SELECT MAX(InvoiceNo) AS Inv FROM %1").arg(table));
    // On an empty table MAX is NULL and the result is 1; e.g. a largest number of 41 gives 42, and
    // a value that fits no 64-bit integer also gives 1.
    return max.isNull() ? 1 : int(Decimal::fromVariant(max).toInt64().value_or(0)) + 1;
}

std::optional<db::Row> readRow(db::Database& db, const QString& table, int number)
{
    return db.selectOne(QStringLiteral("SELECT * FROM %1 WHERE InvoiceNo = ?").arg(table), {number});
}

QString rowPrint(db::Database& db, const QString& table, int number, bool lock)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE InvoiceNo = ?").arg(table);
    // Only on PostgreSQL is the row locked; on other engines it is read without a lock.
    if (lock && db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    const auto row = db.selectOne(sql, {number});
    if (!row)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int i = 0; i < row->columnCount(); ++i) {
        const QVariant v = row->value(i);
        // Each value with its length, so that no two rows read alike.
        const QByteArray bytes = v.isNull() ? QByteArrayLiteral("\\N") : v.toString().toUtf8();
        // Each value is hashed with its byte length before it, so "ab","c" reads "2:ab1:c" and
        // "a","bc" reads "1:a2:bc"; NULL is hashed as the marker above, not as an empty string.
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString itemUrduName(db::Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT ItemNameUrdu FROM tblItemCoding WHERE ItemCode = ?"), {code})
        .toString();
}

QString itemAccountCode(db::Database& db, const QString& itemCode)
{
    return db.scalar(QStringLiteral("SELECT AccountCode FROM tblItemCoding WHERE ItemCode = ?"), {itemCode})
        .toString()
        .trimmed();
}

}  // namespace corvans::purchase::detail
