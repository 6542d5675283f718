#pragma once
// What a benchmark sets up before it measures: the platform its windows
// paint on, and the PostgreSQL server it runs on (the options that name it,
// --pg HOST:PORT and --pg-user USER, the password, if one is needed, from
// PGPASSWORD) with a fresh database of its own there.

#include "platform/db/Catalog.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QStringList>
#include <optional>

namespace corvans::bench {

// Windows paint offscreen unless the caller named a platform; before the
// application is made.
inline void paintOffscreenUnlessAsked()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline void addServerOptions(QCommandLineParser& parser)
{
    parser.addOption({"pg", "PostgreSQL server HOST:PORT", "server"});
    parser.addOption({"pg-user", "PostgreSQL login", "user"});
}

// The server the options name; none without --pg (SQLite).
inline std::optional<db::PgServer> serverOption(const QCommandLineParser& parser)
{
    if (!parser.isSet("pg"))
        return std::nullopt;
    const QStringList hostPort = parser.value("pg").split(u':');
    db::PgServer server;
    server.host = hostPort.value(0);
    server.port = hostPort.value(1, QStringLiteral("5432")).toInt();
    server.user = parser.value("pg-user");
    server.password = qEnvironmentVariable("PGPASSWORD");
    return server;
}

// An empty database of that name on the server; one an earlier run left is
// dropped first.
inline void freshDatabase(const db::PgServer& server, const QString& name)
{
    if (db::postgresDatabaseExists(server, name))
        db::dropPostgresDatabase(server, name);
    db::createPostgresDatabase(server, name);
}

}  // namespace corvans::bench
