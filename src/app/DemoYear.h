#pragma once
// The trade of a demo year: suppliers and customers in the code ranges the
// party reports select, and a few months of deals, invoices, vouchers and a
// post-dated cheque, saved through the program's own stores, so that every
// report of the menu prints figures on a new demo year.

#include "platform/db/Database.h"

#include <QDate>

namespace corvans {

// Adds the demo's suppliers and customers with their opening balances and
// saves its documents, dated from the first day of the demo's year to
// `today`. Throws std::runtime_error naming the document a store refused;
// a database failure comes as db::DbError.
void addDemoTrade(db::Database& db, const QDate& today);

}  // namespace corvans
