#include "admin/Backup.h"

#include "platform/forms/Messages.h"
#include "platform/forms/SuggestedFile.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvans::admin {

namespace {

SaveFileDialog& dialogSlot()
{
    static SaveFileDialog dialog;
    return dialog;
}

QString realDialog(QWidget* parent, const QString& title, const QString& filter)
{
    const QString start = forms::suggestedFilePath(DatabaseName, QDate::currentDate(), QStringLiteral("bak"));
    return QFileDialog::getSaveFileName(parent, title, start, filter);
}

// A copy made by SQLite itself, read back and checked before it counts.
QString sqliteCopy(const OpenDatabase& source, const QString& tempPath)
{
    try {
        {
            const std::unique_ptr<db::Database> db = reopen(source);
            db->exec(QStringLiteral("VACUUM INTO ?"), {tempPath});
        }
        const std::unique_ptr<db::Database> copy = db::Database::openSqlite(tempPath);
        const QString check = copy->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (check != QLatin1String("ok"))
            return QStringLiteral("the copy failed its check: %1").arg(check);
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QString();
}

QString postgresDump(const OpenDatabase& source, const QString& tempPath)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (program.isEmpty())
        return QStringLiteral("pg_dump was not found");
    QProcess process;
    // The password reaches pg_dump through its own environment only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PGPASSWORD"));
    if (!source.server.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), source.server.password);
    process.setProcessEnvironment(environment);
    const QStringList arguments = {
        QStringLiteral("--format=custom"),
        QStringLiteral("--no-password"),
        QStringLiteral("--host"), source.server.host,
        QStringLiteral("--port"), QString::number(source.server.port),
        QStringLiteral("--username"), source.server.user,
        QStringLiteral("--file"), tempPath,
        source.databaseName,
    };
    process.start(program, arguments);
    if (!process.waitForStarted())
        return QStringLiteral("pg_dump could not be started: %1").arg(process.errorString());
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return detail.isEmpty() ? QStringLiteral("pg_dump failed") : detail;
    }
    if (QFileInfo(tempPath).size() == 0)
        return QStringLiteral("pg_dump wrote nothing");
    return QString();
}

}  // namespace

SaveFileDialog setSaveFileDialog(SaveFileDialog dialog)
{
    SaveFileDialog previous = std::move(dialogSlot());
    dialogSlot() = std::move(dialog);
    return previous;
}

QString backupDialogTitle(const QString& databaseName)
{
    return databaseName + QStringLiteral(" (BACKUP) *AVOID SPACE IN BACKUP NAME");
}

QString backupDialogFilter(const QString& databaseName)
{
    // One entry: the description is the name with "(*.bak)", the pattern *.bak.
    return databaseName + QStringLiteral("(*.bak)");
}

QString backupDatabase(const OpenDatabase& source, const QString& filePath)
{
    const QFileInfo target(filePath);
    QTemporaryFile temp(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        return QStringLiteral("%1: %2").arg(target.absolutePath(), temp.errorString());
    temp.close();  // left empty: both engines write it themselves
    const QString tempPath = temp.fileName();

    const QString error = source.engine == db::Engine::SQLite ? sqliteCopy(source, tempPath)
                                                              : postgresDump(source, tempPath);
    if (!error.isEmpty())
        return error;
    // rename() replaces an existing file in one step, never leaving neither.
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return QStringLiteral("%1: %2").arg(target.absoluteFilePath(),
                                             QString::fromLocal8Bit(std::strerror(errno)));
    temp.setAutoRemove(false);
    return QString();
}

void BackUpCommand(QWidget* parent)
{
    const QString title = backupDialogTitle(DatabaseName);
    const QString filter = backupDialogFilter(DatabaseName);
    // A name typed without ".bak" gets it.
    const QString file = forms::withExtension(dialogSlot() ? dialogSlot()(parent, title, filter)
                                                           : realDialog(parent, title, filter),
                                              QStringLiteral("bak"));
    if (file.isEmpty()) {
        messages().critical(QStringLiteral("Backup command cancelled, so backup not completed"));
        return;
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        error = backupDatabase(describe(connection()), file);
    } catch (const db::DbError& e) {
        error = e.message();
    }
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        messages().information(QStringLiteral("Congradulation, process of Backup has completed"));
    else
        messages().critical(QStringLiteral("Backup not completed: %1").arg(error));
}

}  // namespace corvans::admin
