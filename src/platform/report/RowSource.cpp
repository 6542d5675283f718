#include "platform/report/RowSource.h"

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/OpenDatabase.h"
#include "platform/db/PgStream.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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

// A forward-only query (SQLite), closed as soon as its last row has been read.
class QueryRowSource : public RowSource {
public:
    QueryRowSource(const QString& connectionName, const ReportQuery& query, std::vector<FieldKind> kinds)
        : m_kinds(std::move(kinds))
    {
        m_query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connectionName, false));
        m_query->setForwardOnly(true);
        if (!m_query->prepare(query.sql))
            fail(query.sql);
        for (const QVariant& value : query.values)
            m_query->addBindValue(value);
        if (!m_query->exec())
            fail(query.sql);
    }

    ~QueryRowSource() override { close(); }

    // The connection of the source's own that the rows stream on, closed
    // with the query.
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
    }

    std::vector<FieldKind> m_kinds;
    std::unique_ptr<QSqlQuery> m_query;
    std::unique_ptr<db::Database> m_own;
};

// PostgreSQL: the rows as they arrive on a connection of the source's own.
// Once the rows are read, or the source is dropped before, the connection
// goes back to the program connection's spare for its next report.
class StreamRowSource : public RowSource {
public:
    StreamRowSource(std::unique_ptr<db::PgStream> stream, std::weak_ptr<db::PgStreamSpare> spare,
                    std::vector<FieldKind> kinds)
        : m_stream(std::move(stream)), m_spare(std::move(spare)), m_kinds(std::move(kinds)) {}

    ~StreamRowSource() override { giveBack(); }

    std::optional<ReportRow> next() override
    {
        if (!m_stream)
            return std::nullopt;
        std::optional<QVariantList> values;
        try {
            values = m_stream->next();
        } catch (...) {
            m_stream.reset();
            throw;
        }
        if (!values) {
            giveBack();
            return std::nullopt;
        }
        ReportRow row;
        row.reserve(int(m_kinds.size()));
        for (size_t i = 0; i < m_kinds.size(); ++i)
            row << plainValue(values->value(int(i)), m_kinds[i]);
        return row;
    }

private:
    void giveBack()
    {
        if (!m_stream)
            return;
        if (const std::shared_ptr<db::PgStreamSpare> spare = m_spare.lock())
            spare->keep(std::move(m_stream));
        m_stream.reset();
    }

    std::unique_ptr<db::PgStream> m_stream;
    std::weak_ptr<db::PgStreamSpare> m_spare;
    std::vector<FieldKind> m_kinds;
};

std::vector<FieldKind> kindsOf(const Design& design)
{
    std::vector<FieldKind> kinds;
    for (const Field& f : design.fields)
        kinds.push_back(f.kind);
    return kinds;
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

QStringList periodTexts(const std::vector<QVariantList>& rows)
{
    QStringList texts;
    for (const QVariantList& row : rows)
        texts << periodRowText(row);
    return texts;
}

// How many times the period is written before giving up, when each time
// another log-on writes its own before the rows' snapshot begins.
constexpr int kPeriodTries = 5;

// PostgreSQL: the period is written and committed on `db` at once, so no
// lock is held while the rows are read. The rows are read on a connection
// of their own, in one read-only snapshot that is first checked to hold the
// period written; a forward-only result there streams and outlives any
// statement on `db`. With the period write's `rowsFrom` the rows come from
// there, given the period read back in that snapshot.
std::unique_ptr<RowSource> openPeriodRowsPostgres(const ReportJob& job, db::Database& db,
                                                  const ReportQuery& query,
                                                  const std::function<void()>& beforeSnapshot)
{
    const PeriodWrite& period = job.periodWrite();
    if (period.readBack.isEmpty())
        throw db::DbError(QStringLiteral("the report %1 writes its period but cannot read it back")
                              .arg(job.design().name));
    std::unique_ptr<db::PgStream> stream = db::reportStreamsOf(db)->take(db);
    const ReportQuery rowsQuery = period.rowsFrom.isEmpty() ? query : buildQueryFrom(job, db, period.rowsFrom);
    stream->prepare(rowsQuery.sql);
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
        stream->run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        // The snapshot begins with this read and holds to the last row.
        const std::vector<QVariantList> seen = stream->run(period.readBack, period.readBackValues);
        if (periodTexts(seen) != written) {
            stream->run(QStringLiteral("ROLLBACK"));
            continue;
        }
        QVariantList arguments;
        if (!period.rowsFrom.isEmpty()) {
            if (seen.size() != 1)
                throw db::DbError(QStringLiteral("the report %1 reads the rows of one period but %2 were read back")
                                      .arg(job.design().name)
                                      .arg(seen.size()));
            arguments = period.readBackValues + seen.front();
            if (period.rowsFrom.count(u'?') != arguments.size())
                throw db::DbError(QStringLiteral("the report %1 reads its rows from %2 with %3 values")
                                      .arg(job.design().name, period.rowsFrom)
                                      .arg(arguments.size()));
        }
        stream->start(arguments + rowsQuery.values);
        return std::make_unique<StreamRowSource>(std::move(stream), db::reportStreamsOf(db), kindsOf(job.design()));
    }
    throw db::DbError(kPeriodChangedMeanwhile);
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
    return buildQueryFrom(job, db, checkedName(job.source()));
}

ReportQuery buildQueryFrom(const ReportJob& job, db::Database& db, const QString& from)
{
    const Design& design = job.design();
    const db::Dialect dialect(db.engine());
    ReportQuery query;

    QStringList columns;
    for (const Field& f : design.fields)
        columns << checkedName(f.name);
    query.sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), from);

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
            source = std::make_unique<QueryRowSource>(own->connectionName(), query, kindsOf(job.design()));
            tx.commit();
        } else {
            source = std::make_unique<QueryRowSource>(own->connectionName(), query, kindsOf(job.design()));
        }
        source->keepConnection(std::move(own));
        rows = std::move(source);
    } else if (job.periodWrite() && db.engine() == db::Engine::SQLite) {
        // Inside the caller's unit of work, whose rows only its connection
        // sees: the period is written and the rows stream there.
        db::Transaction tx(db);
        job.periodWrite().write(db);
        rows = std::make_unique<QueryRowSource>(db.connectionName(), query, kindsOf(job.design()));
        tx.commit();
    } else if (db.engine() == db::Engine::SQLite) {
        rows = std::make_unique<QueryRowSource>(db.connectionName(), query, kindsOf(job.design()));
    } else if (job.periodWrite()) {
        rows = openPeriodRowsPostgres(job, db, query, beforeSnapshot);
    } else {
        std::unique_ptr<db::PgStream> stream = db::reportStreamsOf(db)->take(db);
        stream->prepare(query.sql);
        stream->start(query.values);
        rows = std::make_unique<StreamRowSource>(std::move(stream), db::reportStreamsOf(db), kindsOf(job.design()));
    }
    return std::make_unique<FilteredRowSource>(std::move(rows), job.selection());
}

}  // namespace corvans::report
