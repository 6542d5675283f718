#pragma once
// Exact sums for SQLite.
//
// SQLite keeps a non-whole NUMERIC value as a binary double, and its SUM adds
// doubles: 0.1 + 0.2 comes back as 0.30000000000000004, a thousand 0.01 as
// 9.999999999999831. The stored values themselves are right (a double holds
// any decimal of up to 15 significant digits, and reading it back through its
// 15-digit form gives that decimal again); only the arithmetic is not.
//
// registerSqliteFunctions() adds to one connection:
//
//   decimal_sum(x)  an aggregate: the exact decimal sum of x, each value read
//                   as the decimal it was written (a REAL through its
//                   15-significant-digit form, an INTEGER or TEXT as is; text
//                   that is not a number counts as its leading number, as
//                   SQLite's own SUM reads it). NULLs are skipped; no value
//                   at all gives NULL, as SUM does. The result is an INTEGER
//                   when whole (so 0 is exactly 0), otherwise the REAL whose
//                   15-digit form is the exact sum: SQLite still compares and
//                   orders it as a number, and the db layer reads it back as
//                   that decimal. A non-whole sum of more than 15 significant
//                   digits (beyond ten thousand billion at two decimals) comes
//                   back as the nearest REAL.
//
// Dialect::sum() writes decimal_sum on SQLite and SUM on PostgreSQL, whose
// numeric is exact already.

#include <QString>

namespace corvans::db {

// Registers the functions on the open SQLite connection of that QtSql name.
// Throws DbError when the connection has no SQLite handle or SQLite refuses.
void registerSqliteFunctions(const QString& connectionName);

// How long a statement of that connection waits for another connection's
// lock before it gives up (0: not at all). Throws DbError as above.
void setSqliteBusyWait(const QString& connectionName, int timeoutMs);

}  // namespace corvans::db
