#pragma once
// The rows of a report, one at a time, in the design's order.
//
// Each row holds the design's fields in order, each value made plain: a
// QString for text, a Decimal for numbers, a QDate for dates, null for null.
// The query names only the design's source and fields; the selection goes
// into it as bound values and is checked again row by row, so the formula's
// meaning does not depend on the engine.
//
// The rows stream from a forward-only query: the first page never waits for
// the last row. The query runs on a connection of its own: on PostgreSQL one
// that reads the result a row at a time with the values bound beside the
// statement (db::PgStream), so only the rows being laid out are held and the
// program's connection stays free; on SQLite a connection that is reading
// keeps its snapshot, which the program's other reads and saves must not
// share.

#include "platform/report/ReportJob.h"

#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvans::db {
class Database;
}

namespace corvans::report {

using ReportRow = QVariantList;

class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row, or nullopt at the end. Throws db::DbError.
    virtual std::optional<ReportRow> next() = 0;
};

// Rows held in memory (tests).
class VectorRowSource : public RowSource {
public:
    explicit VectorRowSource(std::vector<ReportRow> rows) : m_rows(std::move(rows)) {}
    std::optional<ReportRow> next() override;

private:
    std::vector<ReportRow> m_rows;
    size_t m_next = 0;
};

// The SQL a job runs, with its values in order.
struct ReportQuery {
    QString sql;
    QVariantList values;
};
ReportQuery buildQuery(const ReportJob& job, db::Database& db);
// The same query reading from `from` (a name or a call the program wrote,
// never user input) in place of the job's source.
ReportQuery buildQueryFrom(const ReportJob& job, db::Database& db, const QString& from);

// Opens the job's rows; they stream. When the job writes a period, every
// row comes from that period, whatever another log-on writes meanwhile:
// - on SQLite the read begins inside the transaction that writes the period
//   and keeps the snapshot it began on (on a connection of its own, unless
//   the caller is inside a unit of work);
// - on PostgreSQL the write commits at once on `db`, and the rows are read
//   on a connection of their own in a read-only snapshot that is first
//   checked to hold the period written (the job's read-back); when another
//   log-on wrote its own period in between, the write is made again, a few
//   times at most. No lock is held while the rows are read, and `db` is free
//   for other statements.
// `beforeSnapshot` runs on PostgreSQL between the write's commit and the
// snapshot, on each try (tests let another log-on write there).
// Throws db::DbError (a read that gave up waiting: texts::database::kBusyRead).
std::unique_ptr<RowSource> openRows(const ReportJob& job, db::Database& db,
                                    const std::function<void()>& beforeSnapshot = {});

// The error when other log-ons kept writing their own period in between.
inline const QString kPeriodChangedMeanwhile = QStringLiteral(
    "Other users printed reports of other periods at the same moment; please try again.");

// Whether a row satisfies every comparison of the selection.
bool rowMatches(const ReportRow& row, const std::vector<BoundComparison>& selection);

}  // namespace corvans::report
