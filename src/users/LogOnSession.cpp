#include "users/LogOnSession.h"

#include "platform/core/Failure.h"
#include "platform/core/MessageTexts.h"

#include <QLockFile>
#include <QSqlDatabase>
#include <set>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace corvans::admin {

namespace {

// The high half of a session's advisory lock key names the lock's use, apart
// from every other advisory lock of the program; the low half is the id.
constexpr int kSessionLockClass = 0x4C4F474E;

// Sessions this process holds on PostgreSQL, by connection. The server lets
// a connection take its own advisory lock again, so without this a second
// log-on on the same connection would take over a running one. Never
// destroyed: a session may end during the program's exit.
std::set<std::pair<QString, long long>>& heldHere()
{
    static auto* held = new std::set<std::pair<QString, long long>>;
    return *held;
}

QString lockFilePath(db::Database& db, long long id)
{
    const QString file = QSqlDatabase::database(db.connectionName(), false).databaseName();
    return QStringLiteral("%1.logon-%2.lock").arg(file).arg(id);
}

// While it lives, files the process makes are its owner's only. A lock
// file names the process and its host and stands beside the year file,
// which is the owner's only; QLockFile makes it with the user's file mask,
// so the mask is narrowed for that moment rather than the mode changed
// after, when it has been readable already. Another thread making a file
// meanwhile only gets a narrower mode (the year files' own logs keep the
// mode of their year file, which SQLite sets itself).
class OwnerOnlyFiles {
public:
#ifdef Q_OS_UNIX
    OwnerOnlyFiles() : m_mask(::umask(S_IRWXG | S_IRWXO)) {}
    ~OwnerOnlyFiles() { ::umask(m_mask); }

private:
    mode_t m_mask;
#endif
};

}  // namespace

LogOnSession::LogOnSession(db::Database& db, QString userName)
    : m_db(db), m_connectionName(db.connectionName()), m_user(std::move(userName))
{
}

LogOnSession::~LogOnSession()
{
    releaseMarker();
}

std::unique_ptr<LogOnSession> LogOnSession::start(db::Database& db, const QString& userName)
{
    std::unique_ptr<LogOnSession> session(new LogOnSession(db, userName));
    // An ended session of the user: those that hold unsaved voucher lines
    // first, so that an unfinished entry comes back to the next log-on
    // rather than waiting behind an empty session; oldest first within each.
    // Whoever takes a marker first has it, and the others go on to the next.
    // Unsaved lines are those a draft is made of ("INSERT", "UPDATE"); report
    // rows in the same table carry no line state and hold nothing to recover.
    for (const db::Row& r : db.select(QStringLiteral("SELECT s.SessionId, "
                                                     "CASE WHEN EXISTS (SELECT 1 FROM tblPartyBalanceEmpty e "
                                                     "WHERE e.UserName = s.UserName AND e.SessionId = s.SessionId "
                                                     "AND e.DBCR IN (?, ?)) THEN 0 ELSE 1 END AS NoLines "
                                                     "FROM tblLogOnSession s WHERE s.UserName = ? "
                                                     "ORDER BY NoLines, s.SessionId"),
                                      {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), userName})) {
        const long long id = r.integer(QStringLiteral("SessionId"));
        if (session->takeMarker(id)) {
            session->m_id = id;
            session->m_tookOver = true;
            return session;
        }
    }
    // A new session. Its marker is taken before the row is committed, so no
    // other log-on ever sees the row without it.
    db::Transaction tx(db);
    const long long id = db.insertReturningId(QStringLiteral("INSERT INTO tblLogOnSession (UserName) VALUES (?)"),
                                              {userName}, QStringLiteral("SessionId"));
    if (!session->takeMarker(id))
        throw Failure(texts::users::kLogOnNotRecorded);
    session->m_id = id;
    tx.commit();
    return session;
}

bool LogOnSession::takeMarker(long long id)
{
    if (m_db.engine() == db::Engine::PostgreSQL) {
        const std::pair<QString, long long> key{m_db.connectionName(), id};
        if (heldHere().count(key))
            return false;
        const QVariant taken =
            m_db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))"),
                        {kSessionLockClass, id});
        if (!taken.toBool())
            return false;
        heldHere().insert(key);
        m_holdsLock = true;
        return true;
    }
    auto file = std::make_unique<QLockFile>(lockFilePath(m_db, id));
    // Held for the whole log-on: never stale by age, only when its process
    // is gone.
    file->setStaleLockTime(0);
    bool locked;
    {
        const OwnerOnlyFiles ownerOnly;
        locked = file->tryLock(0);
    }
    if (locked) {
        m_lockFile = std::move(file);
        return true;
    }
    if (file->error() == QLockFile::LockFailedError)
        return false;
    throw Failure(texts::users::kLogOnNotRecorded);
}

void LogOnSession::releaseMarker()
{
    m_lockFile.reset();  // unlocks and removes the file
    if (!m_holdsLock)
        return;
    m_holdsLock = false;
    heldHere().erase({m_connectionName, m_id});
    // A connection already closed took the lock with it (and m_db with it).
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    try {
        m_db.scalar(QStringLiteral("SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))"),
                    {kSessionLockClass, m_id});
    } catch (const db::DbError&) {
        // The connection is gone, and the lock with it.
    }
}

}  // namespace corvans::admin
