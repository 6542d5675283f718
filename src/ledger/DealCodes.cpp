/*
 * Checks that each code a deal keeps still names an account or an item, holding each row it finds
 * until the caller's PostgreSQL transaction ends.
 */
#include "ledger/DealCodes.h"

#include "ledger/Accounts.h"

namespace corvans::ledger {

namespace {

bool itemCodeKept(db::Database& db, const QString& code)
{
    QString sql = QStringLiteral("SELECT ItemCode FROM tblItemCoding WHERE ItemCode = ?");
    // Only inside a transaction, since a row lock taken outside one ends with the statement.
    if (db.engine() == db::Engine::PostgreSQL && db.inTransaction())
        sql += QStringLiteral(" FOR KEY SHARE");
    return db.selectOne(sql, {code}).has_value();
}

}  // namespace

std::optional<Refusal> checkDealCodes(db::Database& db, const DealCodes& codes)
{
    // Codes are trimmed before the look-up, and a blank or masked box is skipped.
    if (!isEmptyCode(codes.broker) && !accountCodeKept(db, codes.broker.trimmed()))
        return Refusal{texts::invoices::kBrokerMissing, QStringLiteral("utBrokerName")};
    if (!isEmptyCode(codes.party) && !accountCodeKept(db, codes.party.trimmed()))
        return Refusal{codes.partyMissing, codes.partyField};
    if (!isEmptyCode(codes.item) && !itemCodeKept(db, codes.item.trimmed()))
        return Refusal{texts::documents::kItemNotInCoding, QStringLiteral("utItemName")};
    return std::nullopt;
}

}  // namespace corvans::ledger
