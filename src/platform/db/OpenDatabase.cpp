/*
 * Describes how an open Database was reached, read back from its own Qt connection, and opens a
 * second connection from that description. describe fills only the fields of the connection's
 * engine, and reopen chooses its open call by the same engine field.
 */
#include "platform/db/OpenDatabase.h"

#include <QSqlDatabase>

namespace corvans::db {

OpenDatabase describe(const db::Database& db)
{
    // false: looks the named connection up without opening it again.
    const QSqlDatabase sql = QSqlDatabase::database(db.connectionName(), false);
    OpenDatabase target;
    target.engine = db.engine();
    if (db.engine() == db::Engine::SQLite) {
        target.sqliteFile = sql.databaseName();
    } else {
        target.server.host = sql.hostName();
        target.server.port = sql.port();
        target.server.user = sql.userName();
        target.server.password = sql.password();
        target.databaseName = sql.databaseName();
    }
    return target;
}

std::unique_ptr<db::Database> reopen(const OpenDatabase& target)
{
    if (target.engine == db::Engine::SQLite)
        return db::Database::openSqlite(target.sqliteFile);
    return db::Database::openPostgres(target.server, target.databaseName);
}

}  // namespace corvans::db
