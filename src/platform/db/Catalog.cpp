/*
 * Lists, creates and drops year databases: SQLite ones as files of a folder, PostgreSQL ones
 * through a fresh connection to the server's maintenance database, opened for each call and closed
 * when it goes out of scope. Names that reach CREATE or DROP must pass isSafeDatabaseName before
 * being quoted, since those statements take no bound values. Schema scripts are read from SQL
 * resources, one folder per engine.
 */
#include "platform/db/Catalog.h"

#include "platform/db/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace corvans::db {

namespace {

// The server's own maintenance database, from which others are listed,
// created and dropped.
const QString kMaintenanceDatabase = QStringLiteral("postgres");

// Throws DbError instead of quoting an unsafe name; since the safe set has no '"', wrapping needs
// no escaping, so books_a becomes "books_a".
QString quotedIdentifier(const QString& name)
{
    if (!isSafeDatabaseName(name))
        throw DbError(QStringLiteral("invalid database name: %1").arg(name));
    return u'"' + name + u'"';
}

}  // namespace

bool isSafeDatabaseName(const QString& name)
{
    // An empty name or one of 64 characters fails, as does any space or dot.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,63}$"));
    return pattern.match(name).hasMatch();
}

QString sqliteFilePath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QLatin1String(kSqliteExtension));
}

QStringList listSqliteDatabases(const QString& folder, const QString& prefix)
{
    const QString extension = QLatin1String(kSqliteExtension);
    QStringList names;
    const QDir dir(folder);
    if (!dir.exists())
        return names;
    // The filter is only a first pass; the exact prefix and extension checks follow.
    for (const QString& file : dir.entryList({prefix + u'*' + extension}, QDir::Files)) {
        if (!file.startsWith(prefix) || !file.endsWith(extension))
            continue;  // the name filter ignores case; we do not
        names << file.chopped(extension.size());
    }
    // Byte order of the UTF-8 text matches the PostgreSQL listing's COLLATE "C", so "Z" sorts
    // before "a" in both engines.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.toUtf8() < b.toUtf8();
    });
    return names;
}

QStringList listPostgresDatabases(const PgServer& server, const QString& prefix)
{
    auto db = Database::openPostgres(server, kMaintenanceDatabase);
    QStringList names;
    // The prefix is bound twice; an empty prefix makes left(...) empty and lists every
    // non-template database.
    for (const Row& row : db->select(QStringLiteral(
             "SELECT datname FROM pg_database WHERE NOT datistemplate "
             "AND left(datname, length(?)) = ? ORDER BY datname COLLATE \"C\""),
             {prefix, prefix}))
        names << row.text(QStringLiteral("datname"));
    return names;
}

bool postgresDatabaseExists(const PgServer& server, const QString& name)
{
    auto db = Database::openPostgres(server, kMaintenanceDatabase);
    // scalar gives a null QVariant when no row matches, so null means absent.
    return !db->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})
                .isNull();
}

void createPostgresDatabase(const PgServer& server, const QString& name)
{
    // CREATE DATABASE takes no bound values; the name is checked and quoted.
    auto db = Database::openPostgres(server, kMaintenanceDatabase);
    db->execUnprepared(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                 .arg(quotedIdentifier(name)));
}

void dropPostgresDatabase(const PgServer& server, const QString& name)
{
    auto db = Database::openPostgres(server, kMaintenanceDatabase);
    // FORCE also ends other sessions still connected to that database rather than failing on them.
    db->execUnprepared(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedIdentifier(name)));
}

QString engineFolder(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral(":/db/postgres/")
                                        : QStringLiteral(":/db/sqlite/");
}

QString sqlResource(Engine engine, const QString& name)
{
    // For example Engine::SQLite and "upgrade/002.sql" open ":/db/sqlite/upgrade/002.sql".
    QFile file(engineFolder(engine) + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("schema not found: %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

QString viewsScript(Engine engine)
{
    return sqlResource(engine, QStringLiteral("views.sql"));
}

QString schemaScript(Engine engine)
{
    // The tables first, then the views that read them, then the version the
    // new database starts at.
    return sqlResource(engine, QStringLiteral("schema.sql")) + u'\n' + viewsScript(engine)
        + QStringLiteral("\nINSERT INTO tblSchemaVersion (Version) VALUES (%1);\n").arg(kSchemaVersion);
}

}  // namespace corvans::db
