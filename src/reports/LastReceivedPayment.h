#pragma once
// The rows of LAST RECEIVED PAYMENT: for each customer account (codes
// 17-10-000 to 18-99-999, headings left out) and each ledger name it carries,
// the credit of the first ledger row (in SrNo order) on its latest date,
// rounded to a whole number half to even, with that date and that row's
// description. The rows go into tblPartyBalanceEmpty under the user and the
// log-on's session (users/LogOnSession.h), replacing that log-on's lines and
// its earlier report rows; the rows of another log-on, of this user or
// another, are never touched, and the report reads the log-on's rows only.

#include "platform/db/Database.h"

namespace corvans::reports {

// In one transaction. Returns the number of rows written.
int fillLastReceivedPayment(db::Database& db, const QString& userName, long long session);

}  // namespace corvans::reports
