#include "platform/db/SchemaUpgrade.h"

#include "platform/db/Catalog.h"

namespace corvans::db {

namespace {

const QString kVersionTable = QStringLiteral("tblSchemaVersion");

// Any fixed number: the key of the PostgreSQL lock that lets one connection
// at a time upgrade a database.
constexpr long long kUpgradeLockKey = 0x436f7276616e73;  // "Corvans"

QStringList viewNames(Database& db)
{
    const QString sql = db.engine() == Engine::PostgreSQL
        ? QStringLiteral("SELECT table_name AS name FROM information_schema.views "
                         "WHERE table_schema = current_schema() ORDER BY table_name")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name");
    QStringList names;
    for (const Row& row : db.select(sql))
        names << row.text(QStringLiteral("name"));
    return names;
}

QString quotedName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Holds the database's write lock for the rest of the transaction, so that
// the version read next cannot change before we are done.
void lockForUpgrade(Database& db)
{
    if (db.engine() == Engine::PostgreSQL)
        db.select(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kUpgradeLockKey});
    else
        db.exec(QStringLiteral("UPDATE tblLogon SET UserName = UserName WHERE 1 = 0"));
}

}  // namespace

int schemaVersion(Database& db)
{
    if (!db.tableExists(kVersionTable))
        return 1;
    const QVariant version = db.scalar(QStringLiteral("SELECT MAX(Version) FROM tblSchemaVersion"));
    return version.isNull() ? 1 : version.toInt();
}

QString upgradeScript(Engine engine, int version)
{
    return sqlResource(engine, QStringLiteral("upgrade/%1.sql").arg(version, 3, 10, QChar(u'0')));
}

int upgradeSchema(Database& db)
{
    if (schemaVersion(db) >= kSchemaVersion)
        return schemaVersion(db);

    Transaction tx(db);
    lockForUpgrade(db);
    const int found = schemaVersion(db);  // another connection may have upgraded meanwhile
    if (found >= kSchemaVersion)
        return found;

    for (const QString& view : viewNames(db))
        db.execUnprepared((db.engine() == Engine::PostgreSQL ? QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE")
                                                             : QStringLiteral("DROP VIEW IF EXISTS %1"))
                              .arg(quotedName(view)));
    for (int version = found + 1; version <= kSchemaVersion; ++version)
        db.execScript(upgradeScript(db.engine(), version));
    db.execScript(viewsScript(db.engine()));
    if (db.exec(QStringLiteral("UPDATE tblSchemaVersion SET Version = ?"), {kSchemaVersion}) == 0)
        db.exec(QStringLiteral("INSERT INTO tblSchemaVersion (Version) VALUES (?)"), {kSchemaVersion});
    tx.commit();
    return found;
}

}  // namespace corvans::db
