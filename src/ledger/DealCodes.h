#pragma once
// The codes a deal keeps (a purchase or a sale deal): its broker's and its
// party's accounts and its item. A deal posts nothing, but an invoice
// entered under its number starts from these codes, so a deal keeps only
// codes that name an account or an item. An empty code box passes: a deal
// may leave out its broker, its party (not both: the two would be the same
// code) or its item.

#include "ledger/DocumentBasics.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace corvans::ledger {

struct DealCodes {
    QString broker;
    QString party;
    QString item;
    // The party's name box (utSellerName, utBuyerName) and the text that
    // refuses a party code that names no account.
    QString partyField;
    QString partyMissing;
};

// The first code, in the form's order (broker, party, item), that names
// nothing, refused on its name box; nullopt when each names what it should.
// Run it inside the deal's write transaction: the rows found stay locked
// until it ends (accountCodeKept, and the same for the item), so a change
// of a code never slips between the check and the write.
std::optional<Refusal> checkDealCodes(db::Database& db, const DealCodes& codes);

}  // namespace corvans::ledger
