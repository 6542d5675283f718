#pragma once
// A fresh year database from the real schema for each test: an SQLite file
// in a temporary folder, or a new database on the PostgreSQL cluster that
// scripts/test starts (CORVANS_TEST_PG_HOST / _PORT / _USER). The engine
// comes from CORVANS_TEST_ENGINE ("sqlite" or "postgres"), set by CTest.

#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace corvans::test {

db::Engine engineUnderTest();
// The test cluster; throws when scripts/test did not start one.
db::PgServer testPgServer();
// A database name no other test uses at the same time.
QString uniqueDatabaseName(const QString& prefix = QStringLiteral("CorvanTest"));

class TestDatabase {
public:
    struct Options {
        bool schema = true;     // create the tables
        bool yearRows = true;   // the report row and the first administrator
        bool smallChart = false;  // a few accounts and items
    };
    TestDatabase();
    explicit TestDatabase(Options options, db::Engine engine = engineUnderTest());
    ~TestDatabase();

    db::Database& db() { return *m_db; }
    db::Engine engine() const { return m_engine; }
    QString name() const { return m_name; }
    // The SQLite data folder (empty for PostgreSQL).
    QString folder() const { return m_dir ? m_dir->path() : QString(); }

    // A connection of its own to the same year, as another user's program
    // has.
    std::unique_ptr<db::Database> openAnother() const;

    // The password of the fixture's ADMINISTRATOR.
    static QString adminPassword() { return QStringLiteral("admin-pass"); }

private:
    db::Engine m_engine;
    QString m_name;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Database> m_db;
};

}  // namespace corvans::test
