#pragma once
// The BACKUP command: a complete copy of the open year database in a file
// the user names.
//
// The engine makes the copy: SQLite writes a consistent copy of the database
// (VACUUM INTO, what is still in the write-ahead log included) as one file in
// rollback journal mode, and PostgreSQL's pg_dump writes a custom-format
// dump, which pg_restore reads back. The copy goes to a temporary file beside the
// target (<target>.partial-XXXXXX, readable by its owner only) and is
// renamed over it only once it is complete, so a failed backup never leaves
// a half-written or damaged file under the chosen name. The temporary file
// is listed in the user's settings while it is written; when the program is
// killed midway, the next backup (or the next start) removes it.

#include "admin/OpenDatabase.h"

#include <QString>
#include <functional>

class QWidget;

namespace corvans::admin {

// Empty when the backup was written and checked, else what failed. Runs on
// any thread: it opens connections and processes of its own.
QString backupDatabase(const OpenDatabase& source, const QString& filePath);

// backupDatabase on a thread of its own while the calling (window) thread
// shows a busy progress box and keeps repainting; returns its answer.
QString backupInBackground(const OpenDatabase& source, const QString& filePath,
                           QWidget* parent = nullptr);

// Removes the temporary copies of backups whose process ended without
// finishing them (killed midway); returns how many were removed.
int removeAbandonedBackups();

// Called on the backup's thread with the temporary file once the copy is
// complete, before it takes the chosen name. Tests use it to stop a backup
// there; returns the previous hook.
using BackupCopiedHook = std::function<void(const QString& tempPath)>;
BackupCopiedHook setBackupCopiedHook(BackupCopiedHook hook);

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
