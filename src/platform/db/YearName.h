#pragma once
// The name rule of a year database, shared by the start-up form's list of
// years, the year tool and the making of a new year.

#include <QString>

namespace corvans::db {

// Every year database's name begins with this.
inline const QString kYearDatabasePrefix = QStringLiteral("Corvan");

// The message for a name that cannot be a year database, or an empty text.
QString checkYearDatabaseName(const QString& name);

}  // namespace corvans::db
