#pragma once
// Listing, creating and dropping whole databases: the year databases of a
// data folder (SQLite files) or of a PostgreSQL server.

#include "platform/db/Database.h"

namespace corvans::db {

// The extension of an SQLite year-database file.
inline constexpr const char* kSqliteExtension = ".db";

// A database name we are willing to create or drop: letters, digits, '_'
// and '-', at most 63 characters (PostgreSQL's limit). Such a name is also a
// safe file name and can be quoted as an identifier.
bool isSafeDatabaseName(const QString& name);

// SQLite: the names (without extension) of the files in `folder` whose names
// begin with `prefix`, in byte order. A missing folder lists nothing.
QStringList listSqliteDatabases(const QString& folder, const QString& prefix);
QString sqliteFilePath(const QString& folder, const QString& name);

// PostgreSQL: the databases of the server whose names begin with `prefix`,
// in byte order. Throws DbError when the server cannot be reached.
QStringList listPostgresDatabases(const PgServer& server, const QString& prefix);
bool postgresDatabaseExists(const PgServer& server, const QString& name);
// CREATE DATABASE / DROP DATABASE for a name that passes isSafeDatabaseName.
void createPostgresDatabase(const PgServer& server, const QString& name);
void dropPostgresDatabase(const PgServer& server, const QString& name);

// The schema script of a new year database of an engine (tables, views and
// the schema version), as shipped inside the program.
QString schemaScript(Engine engine);
// The views alone (db/<engine>/views.sql).
QString viewsScript(Engine engine);
// A file of db/<engine>/ shipped inside the program, e.g. "upgrade/002.sql";
// throws DbError when there is none.
QString sqlResource(Engine engine, const QString& name);

}  // namespace corvans::db
