/*
 * Builds and removes one throwaway database per test. engineUnderTest and testPgServer read the
 * environment that picks the engine and the PostgreSQL cluster. The constructor creates either an
 * SQLite file in a temporary folder or a new PostgreSQL database under a fresh unique name, then
 * builds the schema and seeds rows if the options ask for them. openAnother opens a second
 * connection to the same database. The destructor closes the fixture's own connection before it
 * drops a PostgreSQL database.
 */
#include "support/TestDatabase.h"

#include "admin/YearDatabase.h"
#include "platform/db/Catalog.h"

#include <QDate>
#include <QUuid>
#include <stdexcept>

namespace corvans::test {

db::Engine engineUnderTest()
{
    // Only the exact value "postgres" selects PostgreSQL; an unset or misspelt variable falls back
    // to SQLite.
    return qEnvironmentVariable("CORVANS_TEST_ENGINE") == QLatin1String("postgres")
        ? db::Engine::PostgreSQL
        : db::Engine::SQLite;
}

db::PgServer testPgServer()
{
    if (!qEnvironmentVariableIsSet("CORVANS_TEST_PG_HOST"))
        throw std::runtime_error(
            "CORVANS_TEST_PG_HOST is not set: run the tests through scripts/test, "
            "which starts the PostgreSQL cluster they need");
    db::PgServer server;
    server.host = qEnvironmentVariable("CORVANS_TEST_PG_HOST");
    // qEnvironmentVariableIntValue yields 0 when the port variable is unset or not a number.
    server.port = qEnvironmentVariableIntValue("CORVANS_TEST_PG_PORT");
    server.user = qEnvironmentVariable("CORVANS_TEST_PG_USER");
    return server;
}

QString uniqueDatabaseName(const QString& prefix)
{
    // Id128 gives 32 hex digits with no braces or dashes, and 16 of them are kept, so a name is
    // the prefix, an underscore and 16 hex digits.
    return prefix + u'_' + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

TestDatabase::TestDatabase() : TestDatabase(Options{}) {}

TestDatabase::TestDatabase(Options options, db::Engine engine)
    : m_engine(engine)
    , m_name(uniqueDatabaseName())
{
    if (engine == db::Engine::SQLite) {
        // The folder and the SQLite file in it are removed when m_dir is destroyed.
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            throw std::runtime_error("no temporary folder");
        m_db = db::Database::openSqlite(db::sqliteFilePath(m_dir->path(), m_name), true);
    } else {
        db::createPostgresDatabase(testPgServer(), m_name);
        m_db = db::Database::openPostgres(testPgServer(), m_name);
    }
    if (options.schema)
        createYearSchema(*m_db);
    // Seeding needs the tables, so yearRows or smallChart alone does nothing when schema is off.
    if (options.schema && (options.yearRows || options.smallChart))
        seedYearDatabase(*m_db, adminPassword(), QDate::currentDate(), options.smallChart);
}

std::unique_ptr<db::Database> TestDatabase::openAnother() const
{
    return m_engine == db::Engine::PostgreSQL ? db::Database::openPostgres(testPgServer(), m_name)
                                              : db::Database::openSqlite(db::sqliteFilePath(folder(), m_name));
}

TestDatabase::~TestDatabase()
{
    // The fixture's connection is closed first, because PostgreSQL will not drop a database that
    // still has sessions open on it.
    m_db.reset();
    if (m_engine == db::Engine::PostgreSQL) {
        try {
            // A destructor must not throw, so a failed drop is swallowed and leaves that database
            // on the cluster.
            db::dropPostgresDatabase(testPgServer(), m_name);
        } catch (...) {
        }
    }
}

}  // namespace corvans::test
