/*
 * Runs statements on a libpq connection of its own, opened with the server, login and database of
 * a program Database: whole with run, or row by row with prepare, start, next and stop. Values go
 * in as text parameters, with '?' renumbered to $1, $2 and so on. run turns dates, integers and
 * booleans into Qt values; streamed rows stay text. A PgStreamSpare per program connection name
 * holds one idle stream: take returns it while its connection is up, and keep holds a stream only
 * after stop has left it idle.
 */
#include "platform/db/PgStream.h"

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"
#include "platform/db/OpenDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <libpq-fe.h>

namespace corvans::db {

namespace {

// Type numbers of the server's built-in types read back as other than text.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kDate = 1082;

// Every prepared statement on a connection takes this one name; stop deallocates it before a
// stream is kept, so the next prepare can use it again.
const char* const kRowsStatement = "corvans_rows";

// The spares, by program connection name.
QMutex sparesGuard;
// A function-local static, built on first use; callers hold sparesGuard while they touch it.
QHash<QString, std::shared_ptr<PgStreamSpare>>& spares()
{
    static QHash<QString, std::shared_ptr<PgStreamSpare>> all;
    return all;
}

// A value as the text the server reads; null for null.
std::optional<QByteArray> parameterText(const QVariant& value)
{
    // An invalid or null value becomes nullopt, which PgParameters turns into a null pointer, the
    // way libpq is sent an SQL NULL.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate).toUtf8();
    case QMetaType::Bool:
        return QByteArray(value.toBool() ? "true" : "false");
    default:
        return value.toString().toUtf8();
    }
}

QVariant cellText(const PGresult* result, int row, int column)
{
    // PQgetvalue gives an empty string for a null, so the null flag is checked first; a null cell
    // becomes an invalid QVariant.
    if (PQgetisnull(result, row, column))
        return {};
    return QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column));
}

QVariant cellValue(const PGresult* result, int row, int column)
{
    const QVariant text = cellText(result, row, column);
    if (text.isNull())
        return text;
    // Results come back in text format and are parsed by the column's type number: an int8 "42"
    // becomes the qlonglong 42, a bool "t" becomes true. Other types, numeric among them, stay
    // text with their exact digits.
    switch (PQftype(result, column)) {
    case kDate:
        return QDate::fromString(text.toString(), Qt::ISODate);
    case kInt2:
    case kInt4:
    case kInt8:
        return text.toString().toLongLong();
    case kBool:
        return text.toString() == QLatin1String("t");
    default:
        return text;
    }
}

// Owns one PGresult and clears it once; copying is deleted so no second owner can clear it again.
// next wraps a null result too, which PQclear accepts.
class Result {
public:
    explicit Result(PGresult* r) : m_result(r) {}
    ~Result() { PQclear(m_result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return m_result; }
    ExecStatusType status() const { return PQresultStatus(m_result); }
    QString sqlState() const { return QString::fromUtf8(PQresultErrorField(m_result, PG_DIAG_SQLSTATE)); }
    QString message() const
    {
        const char* primary = PQresultErrorField(m_result, PG_DIAG_MESSAGE_PRIMARY);
        // The primary message when the server sent one; otherwise the whole error text, as for
        // failures on the client side.
        return QString::fromUtf8(primary ? primary : PQresultErrorMessage(m_result)).trimmed();
    }

private:
    PGresult* m_result;
};

}  // namespace

// All texts are stored before any pointer is taken, so growing m_texts cannot move the bytes that
// the pointers point into.
PgParameters::PgParameters(const QVariantList& values)
{
    for (const QVariant& v : values)
        m_texts.push_back(parameterText(v));
    for (const std::optional<QByteArray>& t : m_texts)
        m_pointers.push_back(t ? t->constData() : nullptr);
}

// Example: "a = ? AND b = '?'" becomes "a = $1 AND b = '?'"; marks inside single or double quotes
// are copied as they are and not counted.
QString numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int number = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            out += QStringLiteral("$%1").arg(++number);
        } else {
            out += c;
        }
    }
    return out;
}

PgStream::PgStream(const Database& like)
{
    const OpenDatabase target = describe(like);
    const QByteArray host = target.server.host.toUtf8(), port = QByteArray::number(target.server.port),
                     name = target.databaseName.toUtf8(), user = target.server.user.toUtf8(),
                     password = target.server.password.toUtf8();
    // The program's own connections: UTF-8 text, ISO dates (see Database::openPostgres).
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "client_encoding",
                              "options", nullptr};
    // An empty password is passed as null, leaving the keyword unset; connect_timeout is in
    // seconds.
    const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                            password.isEmpty() ? nullptr : password.constData(), "10", "UTF8",
                            "-c DateStyle=ISO,DMY", nullptr};
    // expand_dbname 0: the database name is taken as a plain name, never as a connection string.
    m_conn = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        // A failed connection still has an object from libpq, so it is finished here before the
        // throw.
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DbError(message.isEmpty() ? QStringLiteral("cannot connect to the server") : message);
    }
}

PgStream::~PgStream()
{
    // Closing the connection ends a statement still streaming and its
    // transaction; nothing is waited for.
    PQfinish(m_conn);
}

void PgStream::fail(const QString& message, const QString& code, const QString& sql)
{
    DbError error(message, code, sql);
    // A busy error is thrown as the program's busy-read text, keeping its code and statement.
    if (error.isBusy())
        throw DbError(texts::database::kBusyRead, code, sql);
    throw error;
}

std::vector<QVariantList> PgStream::run(const QString& sql, const QVariantList& values)
{
    // While rows are still streaming, libpq takes no other command on the connection.
    if (m_streaming)
        throw DbError(QStringLiteral("a statement is still being read on this connection"), {}, sql);
    const PgParameters parameters(values);
    const QByteArray text = numberedPlaceholders(sql).toUtf8();
    // No parameter types (the server infers them), text parameters and text results.
    const Result result(PQexecParams(m_conn, text.constData(), parameters.count(), nullptr, parameters.data(),
                                     nullptr, nullptr, 0));
    // A command with no rows gives COMMAND_OK and leaves rows empty.
    if (result.status() != PGRES_TUPLES_OK && result.status() != PGRES_COMMAND_OK)
        fail(result.message(), result.sqlState(), sql);
    std::vector<QVariantList> rows;
    const int columns = PQnfields(result.get());
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << cellValue(result.get(), r, c);
        rows.push_back(row);
    }
    return rows;
}

void PgStream::prepare(const QString& sql)
{
    const QByteArray text = numberedPlaceholders(sql).toUtf8();
    // Fails while a statement of this name is still prepared, that is until stop deallocates it.
    const Result result(PQprepare(m_conn, kRowsStatement, text.constData(), 0, nullptr));
    if (result.status() != PGRES_COMMAND_OK)
        fail(result.message(), result.sqlState(), sql);
    m_prepared = sql;
}

void PgStream::start(const QVariantList& values)
{
    const PgParameters parameters(values);
    // Sends without waiting; single-row mode must be set right after the send, before any result
    // is read.
    if (!PQsendQueryPrepared(m_conn, kRowsStatement, parameters.count(), parameters.data(), nullptr, nullptr, 0))
        fail(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), {}, m_prepared);
    if (!PQsetSingleRowMode(m_conn))
        fail(QStringLiteral("the rows cannot be read one at a time"), {}, m_prepared);
    m_streaming = true;
}

std::optional<QVariantList> PgStream::next()
{
    if (!m_streaming)
        return std::nullopt;
    // A null result means the call has no more results; the stream is over.
    const Result result(PQgetResult(m_conn));
    if (!result.get()) {
        m_streaming = false;
        return std::nullopt;
    }
    switch (result.status()) {
    case PGRES_SINGLE_TUPLE: {
        QVariantList row;
        const int columns = PQnfields(result.get());
        for (int c = 0; c < columns; ++c)
            row << cellText(result.get(), 0, c);
        return row;
    }
    // After the last row, single-row mode gives one empty TUPLES_OK; the results after it are
    // drained so the connection can take a new command.
    case PGRES_TUPLES_OK:
        // The end of the rows; the call's last result follows.
        while (PGresult* rest = PQgetResult(m_conn))
            PQclear(rest);
        m_streaming = false;
        return std::nullopt;
    default: {
        const QString message = result.message(), code = result.sqlState();
        // Drained before the throw, so the connection can still be stopped and kept.
        while (PGresult* rest = PQgetResult(m_conn))
            PQclear(rest);
        m_streaming = false;
        fail(message, code, m_prepared);
    }
    }
}

bool PgStream::stop()
{
    if (m_streaming) {
        // Asks the server to stop sending; the results still on their way, an error among them,
        // are drained and the cancel's own error text is not read.
        if (PGcancel* cancel = PQgetCancel(m_conn)) {
            char error[256];
            PQcancel(cancel, error, int(sizeof error));
            PQfreeCancel(cancel);
        }
        while (PGresult* rest = PQgetResult(m_conn))
            PQclear(rest);
        m_streaming = false;
    }
    // Rolls back any transaction left open or aborted, so a kept stream starts idle.
    if (PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        PQclear(PQexec(m_conn, "ROLLBACK"));
    if (!m_prepared.isEmpty()) {
        PQclear(PQexec(m_conn, (QByteArray("DEALLOCATE ") + kRowsStatement).constData()));
        m_prepared.clear();
    }
    // keep holds the stream only when this is true.
    return PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

std::shared_ptr<PgStreamSpare> reportStreamsOf(const Database& db)
{
    const QMutexLocker lock(&sparesGuard);
    // operator[] adds an empty pointer for a new name, which is filled once here.
    std::shared_ptr<PgStreamSpare>& spare = spares()[db.connectionName()];
    if (!spare)
        spare = std::make_shared<PgStreamSpare>();
    return spare;
}

void dropReportStreams(const QString& connectionName)
{
    std::shared_ptr<PgStreamSpare> spare;
    {
        const QMutexLocker lock(&sparesGuard);
        // Taken out under the lock; if this was the last reference, the spare and its kept stream
        // are destroyed when the function returns.
        spare = spares().take(connectionName);
    }
    // The kept connection closes here, outside the lock.
}

std::unique_ptr<PgStream> PgStreamSpare::take(const Database& like)
{
    // A kept stream whose connection dropped is discarded and a new one opened, whose constructor
    // throws DbError when it cannot connect.
    if (m_kept && PQstatus(m_kept->m_conn) == CONNECTION_OK)
        return std::move(m_kept);
    m_kept.reset();
    return std::make_unique<PgStream>(like);
}

void PgStreamSpare::keep(std::unique_ptr<PgStream> stream)
{
    // A stream whose stop returns false is destroyed here, closing its connection.
    if (stream && stream->stop())
        m_kept = std::move(stream);
}

}  // namespace corvans::db
