// Database::selectTexts and selectTextColumn: a whole result as texts, read
// straight from the engine's client library. Qt's drivers make a QVariant of
// every value first, which for a list of 50,000 rows takes two to four times
// as long as the engine's own work.

#include "platform/db/Database.h"
#include "platform/db/PgStream.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace corvans::db {

// The rows as whole rows, or their first column only; the engine's error
// when it refused.
struct detail::TextResult {
    // Chooses whether add fills rows or column; the other list stays empty. It must be set before
    // the read starts, because add checks it for every row.
    bool firstColumnOnly = false;
    QList<QStringList> rows;
    QStringList column;
    // Set by a reader when the engine refused; readTexts throws it once the reader has returned
    // and freed its statement or result.
    std::optional<QSqlError> error;

    // One row, its texts given by `cell` for each of `columns` columns.
    template <typename Cell>
    void add(int columns, Cell cell)
    {
        // A result with no columns still gives one entry per row, a null QString, so the column's
        // length always equals the row count.
        if (firstColumnOnly) {
            column << (columns > 0 ? cell(0) : QString());
            return;
        }
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << cell(c);
        rows << std::move(row);
    }
};

namespace {

// A value's text: never null, even when empty.
QString textOf(const char* data, int bytes)
{
    // An empty value comes back as a non-null empty string, so it stays distinct from SQL NULL,
    // which the readers return as a default (null) QString.
    return bytes <= 0 ? QStringLiteral("") : QString::fromUtf8(data, bytes);
}

QSqlError refusal(const QString& engineText, const QString& code)
{
    return QSqlError(QStringLiteral("Unable to read the rows"), engineText, QSqlError::StatementError, code);
}

// The client library's handle behind a Qt connection; Qt names its type
// by the typedef or by the struct behind it.
template <typename Handle>
Handle handleOf(const QString& connectionName, std::initializer_list<const char*> typeNames)
{
    // Passing false does not open the connection, so a closed connection yields a null handle and
    // the "not open" error below.
    const QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
    const QVariant handle = connection.isValid() && connection.driver() ? connection.driver()->handle() : QVariant();
    const bool named = handle.isValid()
        && std::any_of(typeNames.begin(), typeNames.end(),
                       [&handle](const char* name) { return qstrcmp(handle.typeName(), name) == 0; });
    if (!named)
        throw DbError(QStringLiteral("the connection %1 has no handle of the engine's client library")
                          .arg(connectionName));
    // Reading the pointer from the variant's storage relies on the type name having matched one of
    // typeNames.
    Handle result = *static_cast<const Handle*>(handle.constData());
    if (!result)
        throw DbError(QStringLiteral("the connection %1 is not open").arg(connectionName));
    return result;
}

// Binds as Qt's SQLite driver binds: text as text, numbers as numbers.
int bindSqlite(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because the local array is
        // destroyed when this returns.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void readSqlite(sqlite3* db, const QString& sql, const QVariantList& values, detail::TextResult& result)
{
    const auto failed = [&] {
        result.error = refusal(QString::fromUtf8(sqlite3_errmsg(db)), QString::number(sqlite3_extended_errcode(db)));
    };
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // On failure raw may be left null; sqlite3_finalize on a null pointer does nothing.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
        failed();
        sqlite3_finalize(raw);
        return;
    }
    // From here the statement is finalized on every return path.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
    // SQLite's parameter indexes start at 1, so value i binds to index i + 1.
    for (int i = 0; i < values.size(); ++i) {
        if (bindSqlite(raw, i + 1, values.at(i)) != SQLITE_OK) {
            failed();
            return;
        }
    }
    const int columns = sqlite3_column_count(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        result.add(columns, [raw](int c) {
            // The type is checked first because a NULL column would otherwise come back as an
            // empty text rather than a null QString.
            if (sqlite3_column_type(raw, c) == SQLITE_NULL)
                return QString();
            // The text is fetched before its byte count, so the count is that of the UTF-8 form.
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
            return textOf(data, sqlite3_column_bytes(raw, c));
        });
    }
    // Any final code other than SQLITE_DONE is an error, even after some rows were read; those
    // rows are then dropped, because readTexts throws.
    if (rc != SQLITE_DONE)
        failed();
}

void readPostgres(PGconn* conn, const QString& sql, const QVariantList& values, detail::TextResult& result)
{
    const QByteArray text = numberedPlaceholders(sql).toUtf8();
    const PgParameters parameters(values);
    // Null types, lengths and formats send every parameter as text and let the server infer its
    // type; the final 0 asks for results as text.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> answer(
        PQexecParams(conn, text.constData(), parameters.count(), nullptr, parameters.data(), nullptr, nullptr, 0),
        &PQclear);
    PGresult* r = answer.get();
    // A null result and any status other than PGRES_TUPLES_OK count as a refusal, including
    // PGRES_COMMAND_OK from a statement that returns no rows.
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK) {
        // The result's primary message is preferred; without a result or that field, the
        // connection's message is used and the code is left empty.
        const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        result.error = refusal(QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed(),
                               QString::fromUtf8(state ? state : ""));
        return;
    }
    const int rows = PQntuples(r);
    const int columns = PQnfields(r);
    // The row count is known in advance, so only the list that add fills is reserved.
    if (result.firstColumnOnly)
        result.column.reserve(rows);
    else
        result.rows.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        result.add(columns, [r, row](int c) {
            // PQgetvalue gives an empty string for a NULL, so the flag is checked first to keep
            // NULL as a null QString.
            if (PQgetisnull(r, row, c))
                return QString();
            return textOf(PQgetvalue(r, row, c), PQgetlength(r, row, c));
        });
    }
}

}  // namespace

void Database::readTexts(const QString& sql, const QVariantList& values, detail::TextResult& result)
{
    // Every value first passes through bindable, on both engines.
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& v : values)
        bound << bindable(v);
    // Any engine other than SQLite takes the PostgreSQL path.
    if (m_engine == Engine::SQLite)
        readSqlite(handleOf<sqlite3*>(m_connectionName, {"sqlite3*"}), sql, bound, result);
    else
        readPostgres(handleOf<PGconn*>(m_connectionName, {"PGconn*", "pg_conn*"}), sql, bound, result);
    if (result.error)
        throw failure(*result.error, sql, Use::Read);
}

QList<QStringList> Database::selectTexts(const QString& sql, const QVariantList& values)
{
    detail::TextResult result;
    readTexts(sql, values, result);
    return std::move(result.rows);
}

QStringList Database::selectTextColumn(const QString& sql, const QVariantList& values)
{
    detail::TextResult result;
    result.firstColumnOnly = true;
    readTexts(sql, values, result);
    return std::move(result.column);
}

}  // namespace corvans::db
