#pragma once
// A PostgreSQL connection of its own on which a report reads its rows one
// at a time (libpq's single-row mode), its values bound as parameters of the
// statement: the first rows arrive while the server still reads the rest,
// and only the rows being laid out are held. Qt's driver fetches the whole
// result of a statement with bound values before it gives the first row.
//
// Statements are written with `?` as everywhere in the program; values are
// sent as text beside the statement, never in it.

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;

namespace corvans::db {

class Database;

class PgStream {
public:
    // A new connection to the database `like` is connected to (PostgreSQL),
    // with the same settings as the program's own. Throws DbError.
    explicit PgStream(const Database& like);
    ~PgStream();
    PgStream(const PgStream&) = delete;
    PgStream& operator=(const PgStream&) = delete;

    // Runs a statement to its end and gives its rows: dates as QDate,
    // integers as qlonglong, everything else as text; null as a null QVariant.
    std::vector<QVariantList> run(const QString& sql, const QVariantList& values = {});

    // Prepares the statement the rows are read with, so that one that cannot
    // run fails before anything else is done; `start` then runs it.
    void prepare(const QString& sql);
    void start(const QVariantList& values);
    // The next row of the statement started, each value as text (null: a
    // null QVariant); nullopt after the last.
    std::optional<QVariantList> next();

    // Ends the reading: a statement still sending rows is cancelled, the
    // transaction rolled back and the statement prepared dropped. True when
    // the connection can read again.
    bool stop();

private:
    friend class PgStreamSpare;
    [[noreturn]] void fail(const QString& message, const QString& code, const QString& sql);

    pg_conn* m_conn = nullptr;
    QString m_prepared;  // the statement prepared, as written
    bool m_streaming = false;
};

// The connection the last report of a program connection read on, kept for
// the next report: a new server process runs its first statements several
// times slower than one that has run them before (a trial balance of a
// year's million postings: about 1.8 s against 0.7 s).
class PgStreamSpare {
public:
    // The connection kept, or a new one to the database `like` is on.
    std::unique_ptr<PgStream> take(const Database& like);
    // Keeps `stream` for the next report once it has stopped reading;
    // closes it when it cannot read again.
    void keep(std::unique_ptr<PgStream> stream);

private:
    std::unique_ptr<PgStream> m_kept;
};

// The spare of the program connection `db`, made on first use and dropped
// (its connection closed) when `db` closes.
std::shared_ptr<PgStreamSpare> reportStreamsOf(const Database& db);
// For Database's destructor.
void dropReportStreams(const QString& connectionName);

// `?` placeholders as PostgreSQL numbers them ($1, $2, ...), outside quotes.
QString numberedPlaceholders(const QString& sql);

// The values of a statement as the texts libpq sends beside it (null for
// null), held while libpq reads them.
class PgParameters {
public:
    explicit PgParameters(const QVariantList& values);
    int count() const { return int(m_pointers.size()); }
    const char* const* data() const { return m_pointers.empty() ? nullptr : m_pointers.data(); }

private:
    std::vector<std::optional<QByteArray>> m_texts;
    std::vector<const char*> m_pointers;
};

}  // namespace corvans::db
