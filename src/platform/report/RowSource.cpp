#include "platform/report/RowSource.h"

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/OpenDatabase.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace corvans::report {

namespace {

// Names come from the program's designs; this only guards against a design
// written wrongly ever reaching the SQL text.
QString checkedName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("invalid name in a report design: %1").arg(name));
    return name;
}

QVariant plainValue(const QVariant& raw, FieldKind kind)
{
    if (raw.isNull() || !raw.isValid())
        return {};
    switch (kind) {
    case FieldKind::Text:
        return raw.toString();
    case FieldKind::Number:
        return QVariant::fromValue(Decimal::fromVariant(raw));
    case FieldKind::Date:
        if (raw.typeId() == QMetaType::QDate)
            return raw.toDate();
        if (raw.typeId() == QMetaType::QDateTime)
            return raw.toDateTime().date();
        return QDate::fromString(raw.toString().left(10), Qt::ISODate);
    }
    return {};
}

QVariant boundValue(const Literal& literal, db::Engine engine)
{
    if (const QString* text = std::get_if<QString>(&literal))
        return *text;
    if (const Decimal* number = std::get_if<Decimal>(&literal))
        return number->toString();
    const QDate date = std::get<QDate>(literal);
    // SQLite keeps dates as ISO text.
    return engine == db::Engine::SQLite ? QVariant(date.toString(Qt::ISODate)) : QVariant(date);
}

class FilteredRowSource : public RowSource {
public:
    FilteredRowSource(std::unique_ptr<RowSource> inner, std::vector<BoundComparison> selection)
        : m_inner(std::move(inner)), m_selection(std::move(selection)) {}

    std::optional<ReportRow> next() override
    {
        while (std::optional<ReportRow> row = m_inner->next())
            if (rowMatches(*row, m_selection))
                return row;
        return std::nullopt;
    }

private:
    std::unique_ptr<RowSource> m_inner;
    std::vector<BoundComparison> m_selection;
};

// A forward-only query, closed as soon as its last row has been read.
class QueryRowSource : public RowSource {
public:
    // `beforeExec` runs once the query is prepared (so a query that cannot
    // run fails before it) and before it runs.
    QueryRowSource(const QString& connectionName, bool ownConnection, const ReportQuery& query,
                   std::vector<FieldKind> kinds, const std::function<void()>& beforeExec = {})
        : m_connectionName(connectionName), m_ownConnection(ownConnection), m_kinds(std::move(kinds))
    {
        m_query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
        m_query->setForwardOnly(true);
        if (!m_query->prepare(query.sql))
            fail(query.sql);
        for (const QVariant& value : query.values)
            m_query->addBindValue(value);
        if (beforeExec) {
            try {
                beforeExec();
            } catch (...) {
                close();
                throw;
            }
        }
        if (!m_query->exec())
            fail(query.sql);
    }

    ~QueryRowSource() override { close(); }

    // SQLite: the connection of the source's own that the rows stream on,
    // closed with the query.
    void keepConnection(std::unique_ptr<db::Database> own) { m_own = std::move(own); }

    std::optional<ReportRow> next() override
    {
        if (!m_query)
            return std::nullopt;
        if (!m_query->next()) {
            if (m_query->lastError().isValid())
                fail(m_query->lastQuery());
            close();
            return std::nullopt;
        }
        ReportRow row;
        row.reserve(int(m_kinds.size()));
        for (size_t i = 0; i < m_kinds.size(); ++i)
            row << plainValue(m_query->value(int(i)), m_kinds[i]);
        return row;
    }

private:
    [[noreturn]] void fail(const QString& sql)
    {
        const QSqlError error = m_query->lastError();
        QString message = error.databaseText().trimmed();
        if (message.isEmpty())
            message = error.text().trimmed();
        const QString code = error.nativeErrorCode();
        close();
        // A report only reads: one that gave up waiting is told so in our
        // words, not the engine's.
        if (db::DbError(message, code).isBusy())
            message = texts::database::kBusyRead;
        throw db::DbError(message, code, sql);
    }

    void close()
    {
        m_query.reset();
        m_own.reset();
        if (m_ownConnection) {
            {
                QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(m_connectionName);
            m_ownConnection = false;
        }
    }

    QString m_connectionName;
    bool m_ownConnection;
    std::vector<FieldKind> m_kinds;
    std::unique_ptr<QSqlQuery> m_query;
    std::unique_ptr<db::Database> m_own;
};

std::vector<FieldKind> kindsOf(const Design& design)
{
    std::vector<FieldKind> kinds;
    for (const Field& f : design.fields)
        kinds.push_back(f.kind);
    return kinds;
}

// A second connection to the same PostgreSQL database, with the same
// settings as the program's own (see Database::openPostgres).
QString clonePostgresConnection(db::Database& db)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("corvans-report-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase clone = QSqlDatabase::cloneDatabase(db.connectionName(), name);
    clone.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!clone.open()) {
        const QSqlError error = clone.lastError();
        clone = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw db::DbError(error.text(), error.nativeErrorCode());
    }
    QSqlQuery setup(clone);
    for (const char* statement : {"SET client_encoding TO 'UTF8'", "SET DateStyle TO ISO, DMY"})
        if (!setup.exec(QLatin1String(statement))) {
            const QSqlError error = setup.lastError();
            setup = QSqlQuery();
            clone.close();
            clone = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw db::DbError(error.text(), error.nativeErrorCode());
        }
    return name;
}

// The error of a statement on a report's own connection, as QueryRowSource
// gives it.
db::DbError statementError(const QSqlError& error, const QString& sql)
{
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.text().trimmed();
    return db::DbError(message, error.nativeErrorCode(), sql);
}

void run(const QSqlDatabase& connection, const QString& sql)
{
    QSqlQuery query(connection);
    if (!query.exec(sql))
        throw statementError(query.lastError(), sql);
}

// A row of the period's read-back as one text; null apart from empty.
QString periodRowText(const QVariantList& values)
{
    QStringList cells;
    for (const QVariant& v : values)
        cells << (v.isNull() ? QStringLiteral("<null>") : QStringLiteral("'%1'").arg(v.toString()));
    return cells.join(u',');
}

// The period as `db` sees it (inside the transaction that wrote it).
QStringList periodWritten(db::Database& db, const PeriodWrite& period)
{
    QStringList rows;
    for (const db::Row& row : db.select(period.readBack, period.readBackValues)) {
        QVariantList values;
        for (int i = 0; i < row.columnCount(); ++i)
            values << row.value(i);
        rows << periodRowText(values);
    }
    return rows;
}

// The period as a report's own connection sees it.
QStringList periodSeen(const QSqlDatabase& connection, const PeriodWrite& period)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(period.readBack))
        throw statementError(query.lastError(), period.readBack);
    for (const QVariant& value : period.readBackValues)
        query.addBindValue(value);
    if (!query.exec())
        throw statementError(query.lastError(), period.readBack);
    QStringList rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < columns; ++i)
            values << query.value(i);
        rows << periodRowText(values);
    }
    if (query.lastError().isValid())
        throw statementError(query.lastError(), period.readBack);
    return rows;
}

// How many times the period is written before giving up, when each time
// another log-on writes its own before the rows' snapshot begins.
constexpr int kPeriodTries = 5;

// PostgreSQL: the period is written and committed on `db` at once, so no
// lock is held while the rows are read. The rows are read on a connection
// of their own, in one read-only snapshot that is first checked to hold the
// period written; a forward-only result there streams and outlives any
// statement on `db`.
std::unique_ptr<RowSource> openPeriodRowsPostgres(const ReportJob& job, db::Database& db,
                                                  const ReportQuery& query,
                                                  const std::function<void()>& beforeSnapshot)
{
    const PeriodWrite& period = job.periodWrite();
    if (period.readBack.isEmpty())
        throw db::DbError(QStringLiteral("the report %1 writes its period but cannot read it back")
                              .arg(job.design().name));
    const QString name = clonePostgresConnection(db);
    auto snapshotOfThePeriod = [&] {
        const QSqlDatabase own = QSqlDatabase::database(name, false);
        for (int attempt = 0; attempt < kPeriodTries; ++attempt) {
            QStringList written;
            {
                db::Transaction tx(db);
                period.write(db);
                written = periodWritten(db, period);
                tx.commit();
            }
            if (beforeSnapshot)
                beforeSnapshot();
            run(own, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            // The snapshot begins with this read and holds to the last row.
            if (periodSeen(own, period) == written)
                return;
            run(own, QStringLiteral("ROLLBACK"));
        }
        throw db::DbError(kPeriodChangedMeanwhile);
    };
    return std::make_unique<QueryRowSource>(name, true, query, kindsOf(job.design()), snapshotOfThePeriod);
}

}  // namespace

std::optional<ReportRow> VectorRowSource::next()
{
    if (m_next >= m_rows.size())
        return std::nullopt;
    return std::move(m_rows[m_next++]);
}

bool rowMatches(const ReportRow& row, const std::vector<BoundComparison>& selection)
{
    for (const BoundComparison& c : selection)
        if (!compareValue(row.value(c.fieldIndex), c.op, c.value))
            return false;
    return true;
}

ReportQuery buildQuery(const ReportJob& job, db::Database& db)
{
    const Design& design = job.design();
    const db::Dialect dialect(db.engine());
    ReportQuery query;

    QStringList columns;
    for (const Field& f : design.fields)
        columns << checkedName(f.name);
    query.sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")),
                                                        checkedName(job.source()));

    QStringList conditions;
    for (const BoundComparison& c : job.selection()) {
        const Field& f = design.fields[c.fieldIndex];
        const QString op = operatorText(c.op);
        switch (f.kind) {
        case FieldKind::Text:
            // Byte order: the same as comparing by character code.
            conditions << QStringLiteral("%1 %2 ?").arg(dialect.byteOrder(f.name), op);
            break;
        case FieldKind::Number:
            // A view's computed column has no type of its own in SQLite: make
            // the value a number so that the comparison is a numeric one.
            conditions << QStringLiteral("%1 %2 CAST(? AS NUMERIC)").arg(f.name, op);
            break;
        case FieldKind::Date:
            conditions << QStringLiteral("%1 %2 ?").arg(f.name, op);
            break;
        }
        query.values << boundValue(c.value, db.engine());
    }
    if (!conditions.isEmpty())
        query.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));

    QStringList order;
    for (const QString& name : design.orderBy) {
        const Field* f = design.field(name);
        if (!f)
            throw db::DbError(QStringLiteral("the report %1 orders by %2, which it does not read")
                                  .arg(design.name, name));
        order << (f->kind == FieldKind::Text ? dialect.byteOrder(checkedName(f->name))
                                             : checkedName(f->name));
    }
    if (!order.isEmpty())
        query.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return query;
}

std::unique_ptr<RowSource> openRows(const ReportJob& job, db::Database& db,
                                    const std::function<void()>& beforeSnapshot)
{
    const ReportQuery query = buildQuery(job, db);
    std::unique_ptr<RowSource> rows;
    if (db.engine() == db::Engine::SQLite && !db.inTransaction()) {
        // The rows stream on a connection of their own. A connection that
        // is reading keeps the snapshot it began on (write-ahead logging):
        // on the program's own connection every later read would see that
        // snapshot and every save would be refused once another user had
        // saved. Other connections read and write beside it meanwhile.
        std::unique_ptr<db::Database> own = db::reopen(db::describe(db));
        std::unique_ptr<QueryRowSource> source;
        if (job.periodWrite()) {
            // The read starts inside the transaction that writes the period,
            // and the transaction commits once the query has its first row:
            // the statement keeps the snapshot it began on until its last
            // row, so every row comes from the period written here. The
            // write lock is given back before the first page is laid out.
            db::Transaction tx(*own);
            job.periodWrite().write(*own);
            source = std::make_unique<QueryRowSource>(own->connectionName(), false, query, kindsOf(job.design()));
            tx.commit();
        } else {
            source = std::make_unique<QueryRowSource>(own->connectionName(), false, query, kindsOf(job.design()));
        }
        source->keepConnection(std::move(own));
        rows = std::move(source);
    } else if (job.periodWrite() && db.engine() == db::Engine::SQLite) {
        // Inside the caller's unit of work, whose rows only its connection
        // sees: the period is written and the rows stream there.
        db::Transaction tx(db);
        job.periodWrite().write(db);
        rows = std::make_unique<QueryRowSource>(db.connectionName(), false, query, kindsOf(job.design()));
        tx.commit();
    } else if (job.periodWrite()) {
        rows = openPeriodRowsPostgres(job, db, query, beforeSnapshot);
    } else if (db.engine() == db::Engine::PostgreSQL) {
        rows = std::make_unique<QueryRowSource>(clonePostgresConnection(db), true, query,
                                                kindsOf(job.design()));
    } else {
        rows = std::make_unique<QueryRowSource>(db.connectionName(), false, query,
                                                kindsOf(job.design()));
    }
    return std::make_unique<FilteredRowSource>(std::move(rows), job.selection());
}

}  // namespace corvans::report
