#include "platform/db/Database.h"
#include "platform/db/PgStream.h"

#include "platform/db/SqliteFunctions.h"

#include "platform/core/MessageTexts.h"

#include <QAtomicInt>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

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

// A statement that gave up waiting is told as a write's (nothing saved)
// unless it only read.
DbError errorFrom(const QSqlError& error, const QString& statement = {}, bool reading = false)
{
    // The engine's own words ("database is locked") tell the user neither
    // that nothing was saved nor what to do.
    if (isBusyCode(error.nativeErrorCode()))
        return DbError(reading ? texts::database::kBusyRead : texts::database::kBusy, error.nativeErrorCode(),
                       statement);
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

// The SQLite files this process has open, with their numbers of
// connections. A file with a connection here is not read behind SQLite's
// back: closing any other descriptor of it would drop the locks SQLite
// holds on it for the whole process.
QMutex openFilesGuard;
QHash<QString, int> openFiles;

// Whether the file's header says it keeps a rollback journal (bytes 18 and
// 19 are 1; 2 in write-ahead logging). False when it is no SQLite file.
bool headerSaysRollbackJournal(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith(QByteArrayLiteral("SQLite format 3\0")) && header[18] == 1
        && header[19] == 1;
}

// A file enters write-ahead logging before its log holds a page, and leaves
// it only once the log is empty and gone: a log beside a file in rollback
// journal mode belongs to another file of that name (a backup copied over a
// year whose program was stopped). SQLite would replay it into this one.
void removeForeignLog(const QString& filePath)
{
    const QString log = filePath + QStringLiteral("-wal");
    if (!QFileInfo::exists(log) || !headerSaysRollbackJournal(filePath))
        return;
    QFile::remove(log);
    QFile::remove(filePath + QStringLiteral("-shm"));
}

// Held by one opener at a time (of any process or thread) across the check
// for a foreign log and the switch to write-ahead logging, so that no opener
// removes the new log of a file another has just switched. A lock on the
// folder, never on the file: SQLite's own locks there must not be disturbed.
class FolderLock {
public:
    explicit FolderLock(const QString& filePath)
    {
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
#else
        Q_UNUSED(filePath);
#endif
    }
    ~FolderLock()
    {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd);  // releases the lock
#endif
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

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
    dropReportStreams(m_connectionName);
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_transactionDepth > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (!m_openFile.isEmpty()) {
        const QMutexLocker lock(&openFilesGuard);
        if (--openFiles[m_openFile] <= 0)
            openFiles.remove(m_openFile);
    }
}

std::unique_ptr<Database> Database::connectSqlite(const QString& filePath, int busyTimeoutMs)
{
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
    result->m_openFile = QFileInfo(filePath).canonicalFilePath();
    {
        const QMutexLocker lock(&openFilesGuard);
        ++openFiles[result->m_openFile];
    }
    registerSqliteFunctions(name);
    setSqliteBusyWait(name, busyTimeoutMs);
    result->execUnprepared(QStringLiteral("PRAGMA foreign_keys = ON"));
    return result;
}

std::unique_ptr<Database> Database::openSqlite(const QString& filePath, bool create, int busyTimeoutMs)
{
    if (!create && !QFileInfo::exists(filePath))
        throw DbError(QStringLiteral("database file not found: %1").arg(filePath));
    const FolderLock folderLock(filePath);
    bool inUseHere = true;
    if (const QString known = QFileInfo(filePath).canonicalFilePath(); !known.isEmpty()) {
        const QMutexLocker lock(&openFilesGuard);
        inUseHere = openFiles.contains(known);
    }
    if (!inUseHere)
        removeForeignLog(filePath);
    std::unique_ptr<Database> result = connectSqlite(filePath, busyTimeoutMs);
    // The journal mode is kept in the file: set once, every later connection
    // (of any program) finds it. It cannot change inside a transaction.
    const QString mode = result->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("%1 cannot keep a write-ahead log (its journal mode stays %2)")
                          .arg(QDir::toNativeSeparators(filePath), mode));
    return result;
}

std::unique_ptr<Database> Database::openSqliteCopy(const QString& filePath)
{
    if (!QFileInfo::exists(filePath))
        throw DbError(QStringLiteral("database file not found: %1").arg(filePath));
    return connectSqlite(filePath, kSqliteBusyTimeoutMs);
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

DbError Database::failure(const QSqlError& error, const QString& statement, Use use) const
{
    // Every unit of work writes (on SQLite it holds the write lock from its
    // start), so whatever gives up inside one loses the whole unit.
    return errorFrom(error, statement, use == Use::Read && m_transactionDepth == 0);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values, Use use)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw failure(query.lastError(), sql, use);
    for (const QVariant& v : values)
        query.addBindValue(bindable(v));
    if (!query.exec())
        throw failure(query.lastError(), sql, use);
    return query;
}

int Database::exec(const QString& sql, const QVariantList& values)
{
    return run(sql, values, Use::Write).numRowsAffected();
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
    QSqlQuery query = run(sql, values, Use::Read);
    std::vector<Row> rows;
    std::shared_ptr<const QStringList> columns;
    while (query.next()) {
        if (!columns)
            columns = resultColumns(query);
        rows.push_back(currentRow(query, columns));
    }
    if (query.lastError().isValid())
        throw failure(query.lastError(), sql, Use::Read);
    return rows;
}

Database::Kept& Database::kept(const QString& table, const QString& sql, const QVariantList& values,
                               bool wholeRows)
{
    // A table nobody counts would keep its list for ever.
    if (!kCountedTables.contains(table))
        throw DbError(QStringLiteral("the changes of %1 are not counted").arg(table), {}, sql);
    // The key tells values of different kinds apart ("1" and 1 bind alike
    // only on some engines).
    QString key = sql;
    for (const QVariant& v : values)
        key += u'\x1f' + QString::number(v.typeId()) + u':' + v.toString();
    key += wholeRows ? QStringLiteral("\x1f" "rows") : QStringLiteral("\x1f" "column");
    Kept& k = m_kept[key];
    // The table's count is the sum of its rows (one per server connection
    // on PostgreSQL), read in one statement: it rises with every committed
    // change and with nothing else. Read before the list: a change committed
    // in between is in the list and moves the count past what is kept with
    // it, so the list is read again next time. No row yet: the table has
    // not changed since the count began.
    const QVariant changes =
        scalar(QStringLiteral("SELECT SUM(Changes) FROM tblChangeCount WHERE TableName = ?"), {table});
    if (!k.changes || *k.changes != changes) {
        k = Kept{};
        if (wholeRows)
            k.rows = selectTexts(sql, values);
        else
            k.column = selectTextColumn(sql, values);
        k.changes = changes;
    }
    return k;
}

QList<QStringList> Database::selectTextsKept(const QString& table, const QString& sql, const QVariantList& values)
{
    if (inTransaction())
        return selectTexts(sql, values);
    return kept(table, sql, values, true).rows;
}

QStringList Database::selectTextColumnKept(const QString& table, const QString& sql, const QVariantList& values)
{
    if (inTransaction())
        return selectTextColumn(sql, values);
    return kept(table, sql, values, false).column;
}

std::optional<Row> Database::firstRow(const QString& sql, const QVariantList& values, Use use)
{
    QSqlQuery query = run(sql, values, use);
    if (!query.next()) {
        if (query.lastError().isValid())
            throw failure(query.lastError(), sql, use);
        return std::nullopt;
    }
    return currentRow(query, resultColumns(query));
}

std::optional<Row> Database::selectOne(const QString& sql, const QVariantList& values)
{
    return firstRow(sql, values, Use::Read);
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
    const std::optional<Row> row = firstRow(sql + QStringLiteral(" RETURNING ") + idColumn, values, Use::Write);
    const QVariant id = row && row->columnCount() > 0 ? row->value(0) : QVariant();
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
        throw failure(query.lastError(), sql, Use::Write);
}


QStringList Database::columnNames(const QString& table)
{
    requirePlainName(table);  // a name, never a value: it cannot be bound
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table);
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(sql))
        throw failure(query.lastError(), sql, Use::Read);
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
    if (m_engine == Engine::SQLite) {
        // QSqlDatabase::commit() would report a COMMIT that gave up without
        // the engine's code, so it would not read as busy. Such a COMMIT
        // leaves the transaction open: it is rolled back.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("COMMIT"))) {
            const DbError error = errorFrom(query.lastError(), QStringLiteral("COMMIT"));
            query.finish();
            db.rollback();
            throw error;
        }
        return;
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
