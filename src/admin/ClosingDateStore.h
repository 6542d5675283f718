#pragma once
// The closing date: the last closed day of the books, one row of
// tblClosingDate. Reading it is the shared module's closingDate().

#include "platform/db/Database.h"

#include <QDate>

namespace corvans::admin {

// Inserts the row when there is none, else gives the row the new date; an
// earlier date is stored like a later one. One transaction.
void saveClosingDate(db::Database& db, const QDate& date);

}  // namespace corvans::admin
