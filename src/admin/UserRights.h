#pragma once
// A user's rights: the menu commands denied to the user, kept as one
// tblUserRights row whose Menu is the names joined by ",". The rights
// editor's check boxes are derived from the main window's menu table, so
// the editor and the menu never name a command differently.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvans::admin {

// One check box of the rights editor.
struct RightsBox {
    QString name;     // the menu command's name, also the box's objectName
    QString caption;
    QString tab;      // "ACCOUNTS", "PURCHASE / SALE", "UTILITIES"
    QString frame;    // Frame1 ... Frame6, Frame9
};

// Every box in menu order, grouped into the editor's tabs and frames.
const std::vector<RightsBox>& rightsBoxes();
// The tabs in display order.
QStringList rightsTabs();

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
