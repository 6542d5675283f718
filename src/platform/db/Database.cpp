#include "platform/db/Database.h"

#include "platform/db/SqliteFunctions.h"

#include "platform/core/MessageTexts.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace corvans::db {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("corvans-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The engine codes of a write that did not get its turn: SQLite's busy and
// locked (with their extended codes), after the busy timeout; PostgreSQL's
// lock not available (lock timeout), serialization failure and deadlock.
bool isBusyCode(const QString& nativeCode)
{
    static const QStringList codes = {QStringLiteral("5"),     QStringLiteral("6"),     QStringLiteral("261"),
                                      QStringLiteral("262"),   QStringLiteral("517"),   QStringLiteral("55P03"),
                                      QStringLiteral("40001"), QStringLiteral("40P01")};
    return codes.contains(nativeCode);
}

DbError errorFrom(const QSqlError& error, const QString& statement = {})
{
    // The engine's own words ("database is locked") tell the user neither
    // that nothing was saved nor what to do.
    if (isBusyCode(error.nativeErrorCode()))
        return DbError(texts::database::kBusy, error.nativeErrorCode(), statement);
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.text().trimmed();
    if (message.isEmpty())
        message = QStringLiteral("unknown database error");
    return DbError(message, error.nativeErrorCode(), statement);
}

// Opens a connection just set up under `name`; on failure the connection is
// removed again and the engine's message thrown.
void openOrThrow(QSqlDatabase& db, const QString& name)
{
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (db.open())
        return;
    DbError error = errorFrom(db.lastError());
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    throw error;
}

}  // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& message, const QString& nativeCode, const QString& statement)
    : Failure(message)
    , m_nativeCode(nativeCode)
    , m_statement(statement)
{
}

bool DbError::isUniqueViolation() const
{
    // PostgreSQL reports SQLSTATE 23505; SQLite 2067 (unique) or 1555
    // (primary key), or only the generic 19 with its own wording.
    static const QStringList codes = {QStringLiteral("23505"), QStringLiteral("2067"),
                                      QStringLiteral("1555")};
    const QString text = message();
    return codes.contains(m_nativeCode) || text.contains(QStringLiteral("UNIQUE constraint failed"))
        || text.contains(QStringLiteral("duplicate key value"));
}

bool DbError::isBusy() const
{
    return isBusyCode(m_nativeCode);
}

// ---------------------------------------------------------------- Row

QVariant Row::value(const QString& column) const
{
    if (m_columns)
        for (qsizetype i = 0; i < m_columns->size() && i < m_values.size(); ++i)
            if (m_columns->at(i).compare(column, Qt::CaseInsensitive) == 0)
                return m_values.at(i);
    throw DbError(QStringLiteral("no column %1 in the result").arg(column));
}

QVariant Row::value(int index) const
{
    if (index < 0 || index >= m_values.size())
        throw DbError(QStringLiteral("no column %1 in the result").arg(index));
    return m_values.at(index);
}

QString Row::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

Decimal Row::decimal(const QString& column) const
{
    return Decimal::fromVariant(value(column));
}

long long Row::integer(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const long long n = v.toLongLong(&ok);
    if (ok)
        return n;
    // A numeric column read as text ("12.0" or "12").
    return Decimal::fromVariant(v).toInt64().value_or(0);
}

QDate Row::date(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // SQLite keeps dates as ISO text.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// ---------------------------------------------------------------- Database

Database::Database(Engine engine, QString connectionName, QString databaseName)
    : m_engine(engine)
    , m_connectionName(std::move(connectionName))
    , m_databaseName(std::move(databaseName))
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_transactionDepth > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Database> Database::openSqlite(const QString& filePath, bool create, int busyTimeoutMs)
{
    if (!create && !QFileInfo::exists(filePath))
        throw DbError(QStringLiteral("database file not found: %1").arg(filePath));
    const QString name = nextConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath);
        // Another user's write holds the file briefly; wait rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        openOrThrow(db, name);
    }
    std::unique_ptr<Database> result(
        new Database(Engine::SQLite, name, QFileInfo(filePath).completeBaseName()));
    registerSqliteFunctions(name);
    result->execUnprepared(QStringLiteral("PRAGMA foreign_keys = ON"));
    return result;
}

std::unique_ptr<Database> Database::openPostgres(const PgServer& server, const QString& databaseName)
{
    const QString name = nextConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setDatabaseName(databaseName);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        openOrThrow(db, name);
    }
    std::unique_ptr<Database> result(new Database(Engine::PostgreSQL, name, databaseName));
    // Text comparisons and dates must not depend on the server's settings.
    result->execUnprepared(QStringLiteral("SET client_encoding TO 'UTF8'"));
    result->execUnprepared(QStringLiteral("SET DateStyle TO ISO, DMY"));
    return result;
}

QVariant Database::bindable(const QVariant& value) const
{
    if (!value.isValid())
        return QVariant();
    // An empty box gives a null QString; it is stored as empty text, never
    // as NULL. A NULL is asked for with QVariant() or a typed null variant.
    if (value.isNull())
        return value;
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    if (value.typeId() == qMetaTypeId<Decimal>())
        return value.value<Decimal>().toVariant();
    if (value.typeId() == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        if (m_engine == Engine::SQLite)
            return d.toString(Qt::ISODate);
    }
    return value;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw errorFrom(query.lastError(), sql);
    for (const QVariant& v : values)
        query.addBindValue(bindable(v));
    if (!query.exec())
        throw errorFrom(query.lastError(), sql);
    return query;
}

int Database::exec(const QString& sql, const QVariantList& values)
{
    return run(sql, values).numRowsAffected();
}

namespace {

std::shared_ptr<const QStringList> resultColumns(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return std::make_shared<const QStringList>(std::move(names));
}

// The row the query stands on.
Row currentRow(const QSqlQuery& query, const std::shared_ptr<const QStringList>& columns)
{
    QVariantList values;
    values.reserve(columns->size());
    for (qsizetype i = 0; i < columns->size(); ++i)
        values << query.value(int(i));
    return Row(columns, std::move(values));
}

}  // namespace

std::vector<Row> Database::select(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(sql, values);
    std::vector<Row> rows;
    std::shared_ptr<const QStringList> columns;
    while (query.next()) {
        if (!columns)
            columns = resultColumns(query);
        rows.push_back(currentRow(query, columns));
    }
    if (query.lastError().isValid())
        throw errorFrom(query.lastError(), sql);
    return rows;
}

std::optional<Row> Database::selectOne(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(sql, values);
    if (!query.next()) {
        if (query.lastError().isValid())
            throw errorFrom(query.lastError(), sql);
        return std::nullopt;
    }
    return currentRow(query, resultColumns(query));
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    const std::optional<Row> row = selectOne(sql, values);
    if (!row || row->columnCount() == 0)
        return QVariant();
    return row->value(0);
}

namespace {
void requirePlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("invalid table name: %1").arg(name));
}
}  // namespace

long long Database::insertReturningId(const QString& sql, const QVariantList& values,
                                      const QString& idColumn)
{
    // Both engines speak INSERT ... RETURNING.
    requirePlainName(idColumn);
    const QVariant id = scalar(sql + QStringLiteral(" RETURNING ") + idColumn, values);
    if (id.isNull())
        throw DbError(QStringLiteral("the database gave no %1").arg(idColumn), {}, sql);
    return id.toLongLong();
}

void Database::execScript(const QString& script)
{
    for (const QString& statement : splitScript(script))
        execUnprepared(statement);
}

void Database::execUnprepared(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(sql))
        throw errorFrom(query.lastError(), sql);
}


QStringList Database::columnNames(const QString& table)
{
    requirePlainName(table);  // a name, never a value: it cannot be bound
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table);
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(sql))
        throw errorFrom(query.lastError(), sql);
    QStringList names;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

bool Database::tableExists(const QString& table)
{
    requirePlainName(table);
    if (m_engine == Engine::PostgreSQL)
        return !scalar(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE "
                                      "table_schema = current_schema() AND table_name = lower(?)"),
                       {table}).isNull();
    return !scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') "
                                  "AND lower(name) = lower(?)"),
                   {table}).isNull();
}

void Database::begin()
{
    m_rollbackOnly = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (m_engine == Engine::SQLite) {
        // A deferred transaction that reads first cannot wait for the write
        // lock later (SQLite reports "database is locked" at once to avoid a
        // deadlock); taking the lock at the start lets the busy timeout work.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw errorFrom(query.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    if (!db.transaction())
        throw errorFrom(db.lastError(), QStringLiteral("BEGIN"));
}

void Database::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        db.rollback();
        throw DbError(QStringLiteral("a part of the work did not finish, so nothing was saved"), {},
                      QStringLiteral("COMMIT"));
    }
    if (!db.commit()) {
        const DbError error = errorFrom(db.lastError(), QStringLiteral("COMMIT"));
        db.rollback();
        throw error;
    }
}

void Database::rollback()
{
    m_rollbackOnly = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.rollback();
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_outer(db.m_transactionDepth == 0)
{
    if (m_outer)
        m_db.begin();
    ++m_db.m_transactionDepth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_db.m_transactionDepth;
    if (m_outer)
        m_db.rollback();
    else
        m_db.m_rollbackOnly = true;  // the outer commit must fail
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    --m_db.m_transactionDepth;
    if (m_outer)
        m_db.commit();
}

// ---------------------------------------------------------------- scripts

QStringList splitScript(const QString& script)
{
    QStringList statements;
    QString current;
    for (const QString& rawLine : script.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        current += rawLine + u'\n';
        if (line.endsWith(u';')) {
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

}  // namespace corvans::db
