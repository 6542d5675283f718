/*
 * Checks a candidate year database name: it must begin with kYearDatabasePrefix and pass
 * isSafeDatabaseName, and the first rule it breaks gives the returned message; an empty text means
 * the name passes.
 */
#include "platform/db/YearName.h"

#include "platform/db/Catalog.h"

namespace corvans::db {

QString checkYearDatabaseName(const QString& name)
{
    if (!name.startsWith(kYearDatabasePrefix))
        return QStringLiteral("The year database name must begin with \"%1\".").arg(kYearDatabasePrefix);
    if (!isSafeDatabaseName(name))
        return QStringLiteral(
            "The year database name may hold only letters, digits, '_' and '-' (at most 63).");
    return {};
}

}  // namespace corvans::db
