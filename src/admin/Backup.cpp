#include "admin/Backup.h"

#include "platform/core/MessageTexts.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SuggestedFile.h"
#include "shell/Settings.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace corvans::admin {

namespace {

SaveFileDialog& dialogSlot()
{
    static SaveFileDialog dialog;
    return dialog;
}

BackupCopiedHook& copiedHook()
{
    static BackupCopiedHook hook;
    return hook;
}

// Every unfinished copy is listed in the user's settings under the process
// that writes it, until it has taken its name or been removed. A process
// that was killed leaves its entry behind, and the next backup removes the
// copy it names.
const QString kUnderway = QStringLiteral("BackupsUnderway");
// Temporary copies are named <target>.partial-XXXXXX; nothing else is removed.
const QString kPartialMark = QStringLiteral(".partial-");

QSettings settings()
{
    return QSettings(Settings::filePath(), QSettings::IniFormat);
}

qint64 ownProcessId()
{
    return QCoreApplication::applicationPid();
}

bool processIsAlive(qint64 pid)
{
    if (pid == ownProcessId())
        return true;
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    return false;
#endif
}

// The settings key of one copy: the process id, then the copy's own suffix.
QString underwayKey(const QString& tempPath)
{
    return kUnderway + u'/' + QString::number(ownProcessId()) + u'_'
        + QFileInfo(tempPath).fileName().section(kPartialMark, -1);
}

void markUnderway(const QString& tempPath)
{
    QSettings s = settings();
    s.setValue(underwayKey(tempPath), tempPath);
    s.sync();
}

void markDone(const QString& tempPath)
{
    QSettings s = settings();
    s.remove(underwayKey(tempPath));
    s.sync();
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
            // One read of the year as it stood when the copy began, the
            // commits still in its write-ahead log included; other users go
            // on saving meanwhile.
            const std::unique_ptr<db::Database> db = reopen(source);
            db->exec(QStringLiteral("VACUUM INTO ?"), {tempPath});
        }
        // The copy is one file, in rollback journal mode: a year again once
        // it is copied into a data folder, and a log left there by an older
        // file of its name is known as not its own (Database::openSqlite).
        const std::unique_ptr<db::Database> copy = db::Database::openSqliteCopy(tempPath);
        const QString mode = copy->scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("the copy kept the journal mode %1").arg(mode);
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

BackupCopiedHook setBackupCopiedHook(BackupCopiedHook hook)
{
    BackupCopiedHook previous = std::move(copiedHook());
    copiedHook() = std::move(hook);
    return previous;
}

int removeAbandonedBackups()
{
    QSettings s = settings();
    s.beginGroup(kUnderway);
    int removed = 0;
    for (const QString& key : s.childKeys()) {
        bool ok = false;
        const qint64 pid = key.section(u'_', 0, 0).toLongLong(&ok);
        if (ok && processIsAlive(pid))
            continue;  // still being written
        const QString path = s.value(key).toString();
        if (QFileInfo(path).fileName().contains(kPartialMark) && QFile::remove(path))
            ++removed;
        s.remove(key);
    }
    s.endGroup();
    s.sync();
    return removed;
}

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
    removeAbandonedBackups();
    const QFileInfo target(filePath);
    QTemporaryFile temp(
        target.absoluteDir().filePath(target.fileName() + kPartialMark + QStringLiteral("XXXXXX")));
    if (!temp.open())
        return QStringLiteral("%1: %2").arg(target.absolutePath(), temp.errorString());
    temp.close();  // left empty: both engines write it themselves
    const QString tempPath = temp.fileName();
    markUnderway(tempPath);
    struct Done {
        QString path;
        ~Done() { markDone(path); }
    } done{tempPath};

    const QString error = source.engine == db::Engine::SQLite ? sqliteCopy(source, tempPath)
                                                              : postgresDump(source, tempPath);
    if (!error.isEmpty())
        return error;
    if (copiedHook())
        copiedHook()(tempPath);
    // rename() replaces an existing file in one step, never leaving neither.
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return QStringLiteral("%1: %2").arg(target.absoluteFilePath(),
                                             QString::fromLocal8Bit(std::strerror(errno)));
    temp.setAutoRemove(false);
    return QString();
}

QString backupInBackground(const OpenDatabase& source, const QString& filePath, QWidget* parent)
{
    QString error;
    // The copy runs on a thread of its own (pg_dump of a large year takes
    // a while); the window keeps repainting and shows that work goes on,
    // and the user cannot start anything else meanwhile.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            error = backupDatabase(source, filePath);
        } catch (const db::DbError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
    }));
    QProgressDialog progress(texts::backup::kInProgress, QString(), 0, 0, parent);
    progress.setObjectName(QStringLiteral("pgbBackup"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    progress.show();
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    progress.hide();
    return error;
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
        messages().critical(texts::backup::kCancelled);
        return;
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        error = backupInBackground(describe(connection()), file, parent);
    } catch (const db::DbError& e) {
        error = e.message();
    }
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        messages().information(texts::backup::kCompleted);
    else
        messages().critical(texts::backup::kFailed.arg(error));
}

}  // namespace corvans::admin
