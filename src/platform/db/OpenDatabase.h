#pragma once
// What it takes to reach the open year database again: its file (SQLite) or
// its server, login and name (PostgreSQL). End-year processing works on a
// second connection of its own, so the window stays responsive, and the
// backup needs the file or the server to copy from.

#include "platform/db/Database.h"

#include <memory>

namespace corvans::db {

struct OpenDatabase {
    db::Engine engine = db::Engine::SQLite;
    QString sqliteFile;      // SQLite: the database file
    db::PgServer server;     // PostgreSQL: server and login
    QString databaseName;    // PostgreSQL: the year database
};

// Read from the connection itself, never from what the user typed.
OpenDatabase describe(const db::Database& db);

// A new connection to the same database; the caller owns it and must use it
// on the thread that opened it.
std::unique_ptr<db::Database> reopen(const OpenDatabase& target);

}  // namespace corvans::db
