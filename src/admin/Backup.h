#pragma once
// The BACKUP command: a complete copy of the open year database in a file
// the user names.
//
// The engine makes the copy: SQLite writes a consistent copy of the database
// (VACUUM INTO) and PostgreSQL's pg_dump writes a custom-format dump, which
// pg_restore reads back. The copy goes to a temporary file beside the
// target and is renamed over it only once it is complete, so a failed
// backup never leaves a half-written or damaged file under the chosen name.

#include "admin/OpenDatabase.h"

#include <QString>
#include <functional>

class QWidget;

namespace corvans::admin {

// Empty when the backup was written and checked, else what failed.
QString backupDatabase(const OpenDatabase& source, const QString& filePath);

// The save-file dialog: returns the chosen path, or an empty text when
// cancelled. Replaceable so that tests never open a real dialog.
using SaveFileDialog =
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;
// Installs a dialog and returns the previous one; an empty function
// restores the real dialog.
SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);

// The dialog's title and filter for a database name.
QString backupDialogTitle(const QString& databaseName);
QString backupDialogFilter(const QString& databaseName);

// The command as the menu runs it: asks for the file, backs up the
// connection's database and tells the user how it went.
void BackUpCommand(QWidget* parent);

}  // namespace corvans::admin
