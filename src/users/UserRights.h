#pragma once
// A user's rights: the menu commands denied to the user, kept as one
// tblUserRights row whose Menu is the names joined by ",". Below the shell,
// so the main window applies them through this store; the rights editor's
// check boxes are in admin/RightsBoxes.h.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace corvans::admin {

// Menu text -> names (split at every ",", not trimmed; empty text: none).
QStringList deniedNames(const QString& menu);
// Names -> menu text: joined by ",", nothing after the last name.
QString menuText(const QStringList& denied);

// The user's Menu text, or nullopt when the user has no row.
std::optional<QString> loadRights(db::Database& db, const QString& userName);
// Replaces the user's row in one transaction: a failure leaves the old row,
// never a user without one (which would deny nothing).
void saveRights(db::Database& db, const QString& userName, const QStringList& denied);

}  // namespace corvans::admin
