#pragma once
// SQL fragments that the two engines spell differently. Each returns text
// for a column expression the program names itself, never for a value: the
// values still go in as bound '?' placeholders.

#include "platform/db/Database.h"

namespace corvans::db {

class Dialect {
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}

    // True when `column` contains the bound text anywhere, exactly as typed
    // (no wildcards, case-sensitive): "<column> contains ?".
    QString containsText(const QString& column) const;
    // Whole number of the year / month of a date column.
    QString yearOf(const QString& column) const;
    QString monthOf(const QString& column) const;
    // ORDER BY clause item that sorts text by bytes, whatever the column's
    // collation.
    QString byteOrder(const QString& column) const;
    // The exact sum of an amount column over a group: SUM on PostgreSQL,
    // whose numeric is exact; decimal_sum on SQLite, whose SUM adds binary
    // doubles (see SqliteFunctions.h). NULL over no rows on both.
    QString sum(const QString& column) const;

private:
    // The engine's spelling of a fragment, with `column` in place of %1.
    QString spelled(QString postgres, QString sqlite, const QString& column) const;

    Engine m_engine;
};

// The pattern for "<column> LIKE ? ESCAPE '\'" that holds when the column
// contains `text`: a typed '_' or '%' keeps its wildcard meaning, a
// backslash is itself, and nothing else can break the pattern. The same on
// both engines.
QString containsPattern(const QString& text);

}  // namespace corvans::db
