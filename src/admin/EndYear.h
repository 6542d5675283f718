#pragma once
// End-year processing and data removal on the ledger (tblPartyBalance).
//
// End-year closes the books up to a date: the date becomes the closing
// date, every account's rows up to that date are summed into the account's
// one opening-balance row ("JV", 0, "OPENING BALANCE") dated on that day,
// and every other row up to the date is deleted, also rows posted without a
// description (invoice postings), whose amounts are now in the opening row.
// The sum of each account's rows is the same before and after. Rows after
// the date are neither read nor changed.
//
// Data removal deletes every row dated after a date.
//
// Each run is one transaction: it all lands or nothing does, and a failure
// throws db::DbError with the engine's message. End-year holds the ledger's
// write lock for its run: other users' saves wait until it has landed.

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <functional>

namespace corvans::admin {

// The two sides of an opening row for a balance: a credit balance stands
// made positive on the credit side, anything else on the debit side.
struct OpeningSides {
    Decimal debit;
    Decimal credit;
};
OpeningSides openingSides(const Decimal& balance);

struct EndYearRun {
    QDate date;         // the end-year date
    QString userName;   // stamped on opening rows it inserts
    QDate entryDate;
};

struct EndYearResult {
    int accounts = 0;     // accounts whose opening row was written
    int rowsDeleted = 0;  // ledger rows summed into opening rows and removed
};

// Called after each account with (accounts done, accounts in all).
using Progress = std::function<void(int done, int total)>;

EndYearResult runEndYear(db::Database& db, const EndYearRun& run, const Progress& progress = {});

// The number of ledger rows a run up to `date` would delete (every row up to
// the date but one opening row per account), for the question asked first.
int countEndYearRows(db::Database& db, const QDate& date);
// The number of rows removeDataAfter would delete.
int countRowsAfter(db::Database& db, const QDate& date);

// Deletes every ledger row dated after `date`, opening rows included; rows
// of the date itself stay. Returns the number of rows deleted.
int removeDataAfter(db::Database& db, const QDate& date);

}  // namespace corvans::admin
