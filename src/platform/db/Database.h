#pragma once
// The one database connection of a run, over QtSql.
//
// Two engines: SQLite (a year database is one file; no server) and
// PostgreSQL (the multi-user server). Every statement is prepared and its
// values bound in order to '?' placeholders; no method takes SQL assembled
// from a value. A failure throws DbError carrying the engine's message; the
// caller rolls back through Transaction and tells the user.
//
// An SQLite year file keeps a write-ahead log (<file>-wal, with its index
// <file>-shm): a reader keeps the snapshot it began on while writers commit
// beside it, so a long report never holds up a save, and a writer waits only
// for another writer. Every program that opens the file must run on the
// machine that holds it (the log's index is shared memory).
//
// What differs between the engines lives here and in Dialect: connecting,
// binding dates and decimals, reading values back, listing and creating
// databases. Column names are read case-insensitively, since PostgreSQL
// folds unquoted names to lower case.
//
// Binding: a QString (null or not) is stored as text, so an empty box is
// empty text; QVariant() or a typed null variant is NULL; a QDate is a date; a Decimal
// (QVariant::fromValue or toVariant()) is its exact decimal text.

#include "platform/core/Decimal.h"
#include "platform/core/Failure.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace corvans::db {

enum class Engine { SQLite, PostgreSQL };

class DbError : public Failure {
public:
    DbError(const QString& message, const QString& nativeCode = {}, const QString& statement = {});
    QString nativeCode() const { return m_nativeCode; }
    QString statement() const { return m_statement; }
    // A unique or primary-key constraint refused the row (a number or name
    // that another user saved first).
    bool isUniqueViolation() const;
    // Another connection held the lock the statement needed past the wait
    // (or the engine gave up on a conflict); the message says to try again:
    // texts::database::kBusy for a write (nothing was saved), kBusyRead for
    // a read outside a unit of work.
    bool isBusy() const;

private:
    QString m_nativeCode;
    QString m_statement;
};

// A PostgreSQL server and its login. The password is kept in memory only
// as long as the connection needs it and never printed.
struct PgServer {
    QString host = QStringLiteral("127.0.0.1");  // a host name or a socket folder
    int port = 5432;
    QString user;
    QString password;
};

// One row of a result. Columns are found by name, ignoring case. The rows of
// one result share their list of column names.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, QVariantList values)
        : m_columns(std::move(columns)), m_values(std::move(values)) {}

    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    QString text(const QString& column) const;       // null -> ""
    Decimal decimal(const QString& column) const;    // null -> 0
    long long integer(const QString& column) const;  // null -> 0
    QDate date(const QString& column) const;         // null -> invalid date
    int columnCount() const { return int(m_values.size()); }
    QString columnName(int index) const { return m_columns ? m_columns->value(index) : QString(); }

private:
    std::shared_ptr<const QStringList> m_columns;
    QVariantList m_values;
};

namespace detail {
struct TextResult;
}

class Database {
public:
    // How long a SQLite writer waits for another connection's write lock
    // before it gives up (DbError::isBusy).
    static constexpr int kSqliteBusyTimeoutMs = 10000;

    // Opens an existing SQLite year file (fails when it does not exist,
    // unless create is true) and puts it in write-ahead logging when it is
    // not yet (a new file, or one made by an earlier program); fails when
    // the engine will not. A write-ahead log left beside a file that is not
    // in write-ahead logging is another file's (a backup copied over a year
    // whose program was stopped): it is removed before the file is opened,
    // never replayed into it.
    static std::unique_ptr<Database> openSqlite(const QString& filePath, bool create = false,
                                                int busyTimeoutMs = kSqliteBusyTimeoutMs);
    // Opens an SQLite file nobody else uses (a backup's copy) as it is: its
    // journal mode is left alone.
    static std::unique_ptr<Database> openSqliteCopy(const QString& filePath);
    static std::unique_ptr<Database> openPostgres(const PgServer& server, const QString& databaseName);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return m_engine; }
    QString databaseName() const { return m_databaseName; }

    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& values = {});
    std::vector<Row> select(const QString& sql, const QVariantList& values = {});
    std::optional<Row> selectOne(const QString& sql, const QVariantList& values = {});
    // Every row as texts, by the position of its columns in the select list
    // (null -> ""): for lists read whole into a grid or a drop-down, where
    // tens of thousands of rows must come at once. They are read straight
    // from the engine's client library, each value in the engine's own
    // spelling as text (a whole number as its digits; a PostgreSQL truth
    // value as t or f), not through a QVariant per value.
    QList<QStringList> selectTexts(const QString& sql, const QVariantList& values = {});
    // The first column of every row, as text (null -> "").
    QStringList selectTextColumn(const QString& sql, const QVariantList& values = {});
    // In both, a null value is a null QString and any other value a QString
    // that is not null, empty text included.

    // The same two, kept from one call to the next: the statement, which
    // reads `table` alone, runs again only when that table has changed since
    // it last ran (by this connection or any other; see kCountedTables), and
    // always inside a unit of work. For the lists a form reads over and
    // over: the names of a drop-down, the rows a search filters as the user
    // types.
    QList<QStringList> selectTextsKept(const QString& table, const QString& sql, const QVariantList& values = {});
    QStringList selectTextColumnKept(const QString& table, const QString& sql, const QVariantList& values = {});
    // The tables whose changes the year database counts (tblChangeCount,
    // kept by the schema's triggers); a kept list reads one of them.
    static inline const QStringList kCountedTables = {QStringLiteral("tblPartyInfo"),
                                                      QStringLiteral("tblItemCoding")};
    // The first column of the first row; a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Runs an INSERT and returns the value the database gave `idColumn`.
    long long insertReturningId(const QString& sql, const QVariantList& values,
                                const QString& idColumn);
    // Runs a script of statements, each ending with ';' at the end of a line
    // (schema files). No values are bound: scripts come from the program.
    void execScript(const QString& script);
    // Runs a statement of the program's own that takes no values and that
    // the engine cannot prepare (DDL, SET, CREATE DATABASE).
    void execUnprepared(const QString& sql);
    // The column names of a table or view, as the engine spells them.
    QStringList columnNames(const QString& table);
    bool tableExists(const QString& table);

    bool inTransaction() const { return m_transactionDepth > 0; }

    // The QtSql connection name, for code that must hand the connection to
    // a Qt class (the report engine's models).
    QString connectionName() const { return m_connectionName; }

private:
    friend class Transaction;
    // Whether a statement reads or writes: one that gives up waiting is told
    // as a write's (nothing saved) or, outside a unit of work, as a read's.
    enum class Use { Read, Write };
    Database(Engine engine, QString connectionName, QString databaseName);
    static std::unique_ptr<Database> connectSqlite(const QString& filePath, int busyTimeoutMs);
    void begin();
    void commit();
    void rollback();
    QVariant bindable(const QVariant& value) const;
    // Prepares, binds and executes; throws DbError on failure.
    QSqlQuery run(const QString& sql, const QVariantList& values, Use use);
    std::optional<Row> firstRow(const QString& sql, const QVariantList& values, Use use);
    DbError failure(const QSqlError& error, const QString& statement, Use use) const;

    Engine m_engine;
    QString m_connectionName;
    QString m_databaseName;
    int m_transactionDepth = 0;
    // An inner unit of work ended without commit: the outer one must not land.
    bool m_rollbackOnly = false;
    // SQLite: the file as this process counts its open connections.
    QString m_openFile;
    // The results kept by selectTextsKept and selectTextColumnKept, by
    // statement and values, with their table's change count as it was
    // before each was read.
    struct Kept {
        std::optional<QVariant> changes;
        QList<QStringList> rows;
        QStringList column;
    };
    QHash<QString, Kept> m_kept;
    Kept& kept(const QString& table, const QString& sql, const QVariantList& values, bool wholeRows);
    // selectTexts and selectTextColumn, per engine (TextRows.cpp).
    void readTexts(const QString& sql, const QVariantList& values, detail::TextResult& result);
};

// One unit of work: everything between construction and commit() lands, or
// nothing does. The destructor rolls back unless commit() ran. Nested guards
// join the outer transaction; an inner guard that ends without commit()
// dooms it, and the outer commit() then rolls back and throws DbError.
//
// On SQLite the transaction takes the write lock when it begins (BEGIN
// IMMEDIATE), so a second writer waits for the busy timeout instead of
// failing at its first write after a read.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_outer;
    bool m_done = false;
};

// Splits a schema script into statements (see Database::execScript).
QStringList splitScript(const QString& script);

}  // namespace corvans::db
