/*
 * Looks up the largest account or item code whose first six characters match the typed part of the
 * code box, using a LIKE pattern.
 */
#include "masterdata/LastCode.h"

namespace corvans {

std::optional<QString> largestCodeForPrefix(db::Database& db, CodeTable table, const QString& maskText)
{
    // Only '_' may act as a wildcard: escape the escape character and '%'.
    QString pattern;
    // For example, the mask text "12-3_-01" gives "12-3_-", then "12-3_-%" after the trailing '%',
    // which matches "12-34-001".
    for (const QChar c : maskText.left(6)) {
        if (c == u'\\' || c == u'%')
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    const QString sql = table == CodeTable::Accounts
        ? QStringLiteral("SELECT MAX(PartyCode) AS PC FROM tblPartyInfo WHERE PartyCode LIKE ? ESCAPE '\\'")
        : QStringLiteral("SELECT MAX(ItemCode) AS PC FROM tblItemCoding WHERE ItemCode LIKE ? ESCAPE '\\'");
    const QVariant pc = db.scalar(sql, {pattern});
    // MAX gives NULL when no row matches, and that becomes nullopt.
    if (pc.isNull())
        return std::nullopt;
    return pc.toString();
}

}  // namespace corvans
