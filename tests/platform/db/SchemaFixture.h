#pragma once
// The year database as the program made it before schema versions were kept
// (fixtures/year-v1-*.sql), and a description of a database's tables,
// columns, indexes, constraints, views and triggers read from the engine's
// catalogue.

#include "platform/db/Database.h"

#include <QFile>
#include <QTest>

namespace corvans::test {

inline QString readFixture(const QString& name)
{
    QFile file(QStringLiteral(CORVANS_SCHEMA_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing: %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// Loads the version-1 schema and its rows into an empty database.
inline void loadVersion1Year(db::Database& db)
{
    db::Transaction tx(db);
    db.execScript(readFixture(db.engine() == db::Engine::PostgreSQL ? QStringLiteral("year-v1-postgres.sql")
                                                                    : QStringLiteral("year-v1-sqlite.sql")));
    db.execScript(readFixture(QStringLiteral("year-v1-rows.sql")));
    tx.commit();
}

inline QStringList rowsAsText(db::Database& db, const QString& sql, const QVariantList& values = {})
{
    QStringList lines;
    for (const db::Row& row : db.select(sql, values)) {
        QStringList cells;
        for (int i = 0; i < row.columnCount(); ++i)
            cells << (row.value(i).isNull() ? QStringLiteral("NULL") : row.value(i).toString());
        lines << cells.join(u'|');
    }
    return lines;
}

inline QStringList tableNames(db::Database& db)
{
    return rowsAsText(db, db.engine() == db::Engine::PostgreSQL
        ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                         "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                         "'sqlite%' ORDER BY name"));
}

// One line per table column, index (with its columns, order, collation and
// condition), constraint, view and trigger (with its function), as the
// engine's catalogue holds them.
inline QStringList describeSchema(db::Database& db)
{
    QStringList lines;
    if (db.engine() == db::Engine::PostgreSQL) {
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'column', table_name, ordinal_position, column_name, data_type, is_nullable, "
            "column_default, collation_name, is_identity, identity_generation "
            "FROM information_schema.columns WHERE table_schema = current_schema() "
            "ORDER BY table_name, ordinal_position"));
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'index', tablename, indexname, indexdef FROM pg_indexes "
            "WHERE schemaname = current_schema() ORDER BY indexname"));
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'constraint', conrelid::regclass::text AS tbl, conname, pg_get_constraintdef(oid) "
            "FROM pg_constraint WHERE connamespace = current_schema()::regnamespace "
            "ORDER BY tbl, conname"));
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'view', table_name FROM information_schema.views "
            "WHERE table_schema = current_schema() ORDER BY table_name"));
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'trigger', tgname, pg_get_triggerdef(oid) FROM pg_trigger "
            "WHERE NOT tgisinternal ORDER BY tgname"));
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'function', p.proname, pg_get_functiondef(p.oid) FROM pg_proc p "
            "WHERE p.pronamespace = current_schema()::regnamespace ORDER BY p.proname"));
        return lines;
    }
    for (const QString& table : tableNames(db)) {
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'column', ?, cid, name, type, \"notnull\", dflt_value, pk "
            "FROM pragma_table_info(?) ORDER BY cid"), {table, table});
        lines << rowsAsText(db, QStringLiteral(
            "SELECT 'index', ?, il.name, il.\"unique\", il.origin, il.partial, ii.seqno, ii.cid, "
            "ii.name, ii.\"desc\", ii.coll, ii.key "
            "FROM pragma_index_list(?) il, pragma_index_xinfo(il.name) ii "
            "ORDER BY il.name, ii.seqno"), {table, table});
    }
    // The text of each index written in a script, spaces and case aside: it
    // holds the expressions and the condition of a partial index.
    for (const db::Row& row : db.select(QStringLiteral(
             "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")))
        lines << QStringLiteral("indexsql|") + row.text(QStringLiteral("name")) + u'|'
                + row.text(QStringLiteral("sql")).simplified().toLower();
    lines << rowsAsText(db, QStringLiteral(
        "SELECT 'view', name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    for (const db::Row& row : db.select(QStringLiteral(
             "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name")))
        lines << QStringLiteral("trigger|") + row.text(QStringLiteral("name")) + u'|'
                + row.text(QStringLiteral("tbl_name")) + u'|' + row.text(QStringLiteral("sql")).simplified().toLower();
    return lines;
}

// Every row of the tables, each table's rows sorted.
inline QStringList everyRow(db::Database& db, const QStringList& tables)
{
    QStringList lines;
    for (const QString& table : tables) {
        QStringList rows = rowsAsText(db, QStringLiteral("SELECT * FROM %1").arg(table));
        rows.sort();
        for (const QString& row : rows)
            lines << table + u':' + row;
    }
    return lines;
}

}  // namespace corvans::test
