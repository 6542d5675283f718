#pragma once
// A log-on: one run of the program under one user name, with its row in
// tblLogOnSession. What a log-on keeps in the year database between its
// steps (the voucher lines being typed, the voucher loaded for modification)
// carries the session's id beside the user name, so two log-ons under one
// name (one login shared by a shop, or two windows) never see, post or empty
// each other's rows.
//
// A running log-on holds a marker that ends with its program:
// - PostgreSQL: a session-level advisory lock on the session's id, held by
//   the log-on's connection. The server drops it when that connection ends,
//   however the program ended: closed, killed, or its machine switched off
//   (the server notices the broken connection).
// - SQLite: a lock file beside the year file, "<year file>.logon-<id>.lock"
//   (QLockFile), holding the program's process id and machine name. It is
//   removed when the log-on ends; one left by a killed program is stale
//   once that process no longer runs on that machine. A file left by a
//   program on another machine is never taken for stale: its lines wait
//   rather than being taken from a log-on that may still run.
// Neither marker depends on clocks or on the program refreshing anything,
// so a busy or suspended program never loses its lines to another log-on.
//
// A session whose marker can be taken is no longer running. The next log-on
// of the same user takes over such a session, with everything kept under its
// id, by taking its marker: only one can hold it, so two log-ons starting at
// once never both take one. A session that holds unsaved voucher lines is
// taken before an empty one (the oldest first), so the unfinished entry of
// a program that ended comes back to the next log-on. When none can be
// taken, the log-on gets a new session. A session's row stays when it ends,
// for the next log-on to take up; a user therefore has at most as many rows
// as log-ons that ran at once.

#include "platform/db/Database.h"

#include <QString>
#include <memory>

class QLockFile;

namespace corvans::admin {

class LogOnSession {
public:
    // Starts the log-on of `userName` on `db`: takes over a session of that
    // user that is no longer running (one with unsaved lines before an empty
    // one, the oldest first), or registers a new one. The session should
    // end (be destroyed) before its connection closes; one
    // whose connection has closed already only lets its marker go. Throws
    // db::DbError when the database fails, and Failure (with
    // texts::users::kLogOnNotRecorded) when the marker cannot be made.
    static std::unique_ptr<LogOnSession> start(db::Database& db, const QString& userName);
    ~LogOnSession();
    LogOnSession(const LogOnSession&) = delete;
    LogOnSession& operator=(const LogOnSession&) = delete;

    long long id() const { return m_id; }
    QString userName() const { return m_user; }
    // True when the log-on continues a session that had ended (its lines
    // come with it); false for a new session.
    bool tookOver() const { return m_tookOver; }

private:
    LogOnSession(db::Database& db, QString userName);
    // Takes the marker of session `id`; false when a running log-on holds it.
    bool takeMarker(long long id);
    void releaseMarker();

    db::Database& m_db;
    QString m_connectionName;
    QString m_user;
    long long m_id = 0;
    bool m_tookOver = false;
    bool m_holdsLock = false;               // PostgreSQL
    std::unique_ptr<QLockFile> m_lockFile;  // SQLite
};

}  // namespace corvans::admin
