// Two log-ons under one user name (a shop sharing one login, one person with
// two windows), each on a connection of its own as two programs are: each
// keeps its own unsaved lines and loaded voucher, neither is offered nor
// posts the other's, and the lines of a log-on that is no longer running come
// back to exactly one later log-on of that user.

#include "ledger/Ledger.h"
#include "platform/db/Catalog.h"
#include "reports/LastReceivedPayment.h"
#include "support/TestDatabase.h"
#include "users/LogOnSession.h"
#include "vouchers/VoucherStore.h"

#include <QTest>
#include <latch>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace corvans;
using namespace corvans::vouchers;
using admin::LogOnSession;

namespace {

const QDate kDay(2030, 1, 10);
const QDate kToday(2030, 1, 15);
const QString kAdmin = QStringLiteral("ADMINISTRATOR");

VoucherLine typed(long long srNo, const char* code, const char* amount, const char* side)
{
    VoucherLine l;
    l.srNo = srNo;
    l.partyCode = QString::fromLatin1(code);
    l.partyDesc = QStringLiteral("PAID");
    setSide(l, *Decimal::parse(QString::fromLatin1(amount)), QString::fromLatin1(side));
    return l;
}

// "account debit credit" of each row of the voucher, in SrNo order.
QStringList postedRows(db::Database& db, const ledger::VoucherKey& key)
{
    QStringList out;
    for (const db::Row& r : ledger::voucherRows(db, key))
        out << QStringLiteral("%1 %2 %3").arg(r.text("PartyCode"), r.decimal("PartyDR").toString(),
                                              r.decimal("PartyCR").toString());
    return out;
}

// "account amount" of each of the store's lines, in SrNo order.
QStringList lineTexts(VoucherStore& store)
{
    QStringList out;
    for (const VoucherLine& l : store.lines())
        out << QStringLiteral("%1 %2").arg(l.partyCode, (l.debit - l.credit).toString());
    return out;
}

}  // namespace

class TestVoucherLogOns : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    // A connection of its own, as another program has.
    std::unique_ptr<db::Database> connect()
    {
        return m_t->openAnother();
    }

    // The voucher's debits equal its credits.
    void verifyBalanced(const ledger::VoucherKey& key)
    {
        Decimal debit, credit;
        const auto rows = ledger::voucherRows(db(), key);
        QVERIFY(!rows.empty());
        for (const db::Row& r : rows) {
            debit += r.decimal("PartyDR");
            credit += r.decimal("PartyCR");
        }
        QCOMPARE(debit.toString(), credit.toString());
    }

    // What a killed program leaves: its session's row and its lines, with no
    // marker held. Returns the session's id.
    long long leftByAKilledLogOn(const QString& user, const std::vector<VoucherLine>& lines)
    {
        const long long id = db().insertReturningId(
            QStringLiteral("INSERT INTO tblLogOnSession (UserName) VALUES (?)"), {user}, QStringLiteral("SessionId"));
        VoucherStore store(db(), user, id);
        for (const VoucherLine& l : lines)
            store.addLine(l, {"CP", 9, kDay}, EntryMode::New);
        return id;
    }

#ifdef Q_OS_UNIX
    // A program that logs on, types one line and waits to be killed.
    // Killed when it goes out of scope, if it still runs.
    struct Typist {
        pid_t pid = -1;
        long long session = 0;

        Typist() = default;
        Typist(const Typist&) = delete;
        Typist(Typist&& other) noexcept : pid(std::exchange(other.pid, -1)), session(other.session) {}
        ~Typist()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    };

    // Starts the program; returns once its line is typed (pid -1 when it
    // failed first).
    Typist startTypist(const VoucherLine& line, const ledger::VoucherKey& key)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return {};
        const pid_t child = fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            try {
                const auto conn = connect();
                const auto session = LogOnSession::start(*conn, kAdmin);
                VoucherStore(*conn, kAdmin, session->id()).addLine(line, key, EntryMode::New);
                const long long id = session->id();
                if (::write(pipeEnds[1], &id, sizeof id) == sizeof id) {
                    for (;;)
                        ::pause();
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(pipeEnds[1]);
        Typist typist;
        // Nothing comes when the child failed: its end closes as it exits.
        if (child > 0 && ::read(pipeEnds[0], &typist.session, sizeof typist.session) == sizeof typist.session)
            typist.pid = child;
        ::close(pipeEnds[0]);
        if (typist.pid < 0 && child > 0)
            ::waitpid(child, nullptr, 0);
        return typist;
    }

    // Kills the program and waits until its marker is gone: at once on
    // SQLite (the lock file names a process that no longer runs); on
    // PostgreSQL once the server has seen the connection close.
    bool killTypist(Typist& typist)
    {
        int status = 0;
        const pid_t pid = std::exchange(typist.pid, -1);
        if (pid <= 0 || ::kill(pid, SIGKILL) != 0 || ::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status))
            return false;
        if (m_t->engine() != db::Engine::PostgreSQL)
            return true;
        for (int attempt = 0; attempt < 200; ++attempt) {
            // A log-on's marker is the only lock of two integer keys.
            const int held =
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                           "AND database = (SELECT oid FROM pg_database "
                                           "WHERE datname = current_database()) "
                                           "AND objid = CAST(? AS oid) AND objsubid = 2"),
                            {typist.session})
                    .toInt();
            if (held == 0)
                return true;
            QTest::qWait(50);
        }
        return false;
    }
#endif

private slots:
    void init() { m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true}); }
    void cleanup() { m_t.reset(); }

    // A types a cash paid line of 100; B opens the voucher form and types a
    // line of 55 under the same line number; A saves. A's voucher is A's 100
    // and its cash 100; B's line stays B's, and B saves it in turn.
    void twoLogOnsUnderOneNameKeepTheirOwnLines()
    {
        const auto connA = connect();
        const auto connB = connect();
        const auto logOnA = LogOnSession::start(*connA, kAdmin);
        const auto logOnB = LogOnSession::start(*connB, kAdmin);
        QVERIFY(logOnA->id() != logOnB->id());
        VoucherStore a(*connA, kAdmin, logOnA->id());
        VoucherStore b(*connB, kAdmin, logOnB->id());

        const ledger::VoucherKey keyA{"CP", 1, kDay};
        a.addLine(typed(1, "10-10-001", "100", "DR"), keyA, EntryMode::New);
        b.clearOtherTypes(QStringLiteral("CP"));  // B opens the cash paid voucher
        QVERIFY(!b.draft());                      // and is offered nothing of A's
        QCOMPARE(lineTexts(a), QStringList{"10-10-001 100"});

        const ledger::VoucherKey keyB{"CP", 2, kDay};
        b.addLine(typed(1, "10-10-002", "55", "DR"), keyB, EntryMode::New);
        long long counterA = 1;
        QCOMPARE(a.saveNew(keyA, kToday, counterA), Refusal::None);
        QCOMPARE(postedRows(db(), keyA), QStringList({"10-10-001 100 0", "19-10-001 0 100"}));
        verifyBalanced(keyA);
        QVERIFY(a.lines().empty());
        QCOMPARE(lineTexts(b), QStringList{"10-10-002 55"});

        long long counterB = 1;
        QCOMPARE(b.saveNew(keyB, kToday, counterB), Refusal::None);
        QCOMPARE(postedRows(db(), keyB), QStringList({"10-10-002 55 0", "19-10-001 0 55"}));
        verifyBalanced(keyB);
        QCOMPARE(postedRows(db(), keyA), QStringList({"10-10-001 100 0", "19-10-001 0 100"}));
    }

    // Whatever one log-on does to its own lines leaves the other's as they
    // are: another type chosen, MODIFY VOUCHER, the form closed, the
    // last-received-payment report.
    void emptyingOnesLinesLeavesTheOthers_data()
    {
        QTest::addColumn<QString>("action");
        for (const char* action : {"other type", "modify voucher or close", "last received payment"})
            QTest::newRow(action) << QString::fromLatin1(action);
    }
    void emptyingOnesLinesLeavesTheOthers()
    {
        QFETCH(QString, action);
        const auto connA = connect();
        const auto connB = connect();
        const auto logOnA = LogOnSession::start(*connA, kAdmin);
        const auto logOnB = LogOnSession::start(*connB, kAdmin);
        VoucherStore a(*connA, kAdmin, logOnA->id());
        VoucherStore b(*connB, kAdmin, logOnB->id());
        a.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 1, kDay}, EntryMode::New);
        b.addLine(typed(1, "10-10-002", "55", "DR"), {"CP", 2, kDay}, EntryMode::New);
        if (action == "other type")
            b.clearOtherTypes(QStringLiteral("JV"));
        else if (action == "last received payment")
            reports::fillLastReceivedPayment(*connB, kAdmin, logOnB->id());
        else
            b.clear();
        QVERIFY(b.lines().empty());
        QCOMPARE(lineTexts(a), QStringList{"10-10-001 100"});
        QVERIFY(a.draft());
    }

    // Recovery: the lines of a log-on that is no longer running go to the
    // next log-on of its user, and only to that one; those of a log-on still
    // running, or of another user, to none.
    void linesOfAnEndedLogOnGoToOneLaterLogOn()
    {
        const long long killed = leftByAKilledLogOn(kAdmin, {typed(1, "10-10-001", "100", "DR"),
                                                             typed(2, "10-10-002", "20", "DR")});
        leftByAKilledLogOn(QStringLiteral("CLERK"), {typed(1, "10-10-002", "7", "DR")});
        const auto connRunning = connect();
        const auto running = LogOnSession::start(*connRunning, kAdmin);  // takes the killed one's
        QVERIFY(running->tookOver());
        QCOMPARE(running->id(), killed);
        VoucherStore runningLines(*connRunning, kAdmin, running->id());
        runningLines.addLine(typed(3, "10-10-001", "5", "DR"), {"CP", 9, kDay}, EntryMode::New);

        // A second log-on while the first runs: a session of its own, empty.
        const auto connNext = connect();
        const auto next = LogOnSession::start(*connNext, kAdmin);
        QVERIFY(!next->tookOver());
        QVERIFY(next->id() != killed);
        QVERIFY(!VoucherStore(*connNext, kAdmin, next->id()).draft());
        QVERIFY(VoucherStore(*connNext, kAdmin, next->id()).lines().empty());

        // The running one goes on with the recovered lines and its own.
        const std::optional<Draft> draft = runningLines.draft();
        QVERIFY(draft);
        QCOMPARE(draft->key, (ledger::VoucherKey{"CP", 9, kDay}));
        QCOMPARE(draft->totals.debit.toString(), QStringLiteral("125"));
        long long counter = 3;
        QCOMPARE(runningLines.saveNew(draft->key, kToday, counter), Refusal::None);
        verifyBalanced(draft->key);
        QCOMPARE(postedRows(db(), draft->key),
                 QStringList({"10-10-001 100 0", "10-10-002 20 0", "10-10-001 5 0", "19-10-001 0 125"}));
        // The clerk's lines wait for the clerk.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE UserName = 'CLERK'"))
                     .toInt(),
                 1);
    }

    // Ended sessions are taken up by what they hold: those with unsaved
    // lines first (the oldest first), then the empty ones (the oldest first:
    // one with only report rows counts as empty), then a new session. The
    // unsaved lines are those of a new voucher, or those MODIFY VOUCHER
    // loaded from a posted one.
    void anEndedSessionWithLinesIsTakenBeforeAnEmptyOne_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("new voucher lines") << false;
        QTest::newRow("modify voucher lines") << true;
    }
    void anEndedSessionWithLinesIsTakenBeforeAnEmptyOne()
    {
        QFETCH(bool, modify);
        const std::vector<VoucherLine> olderLines = {typed(1, "10-10-001", "100", "DR")};
        const std::vector<VoucherLine> newerLines = {typed(1, "10-10-002", "55", "DR")};
        const ledger::VoucherKey olderKey{"CP", 1, kDay}, newerKey{"CP", 2, kDay};
        if (modify) {
            for (const auto& [key, lines] : {std::pair{olderKey, olderLines}, std::pair{newerKey, newerLines}}) {
                VoucherStore poster(db(), kAdmin, 0);
                poster.addLine(lines.front(), key, EntryMode::New);
                long long counter = 1;
                QCOMPARE(poster.saveNew(key, kToday, counter), Refusal::None);
                verifyBalanced(key);
            }
        }
        // A killed log-on that was modifying a voucher: its lines are the
        // loaded ones, none typed anew.
        const auto leftModifying = [&](const ledger::VoucherKey& key) {
            const long long id = leftByAKilledLogOn(kAdmin, {});
            VoucherStore(db(), kAdmin, id).loadPosted(key);
            return id;
        };
        const long long empty = leftByAKilledLogOn(kAdmin, {});
        const long long reportOnly = leftByAKilledLogOn(kAdmin, {});
        db().exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SessionId, PartyCode, PartyCR) "
                                 "VALUES (?, ?, '10-10-001', 5)"),
                  {kAdmin, reportOnly});
        const long long older = modify ? leftModifying(olderKey) : leftByAKilledLogOn(kAdmin, olderLines);
        const long long newer = modify ? leftModifying(newerKey) : leftByAKilledLogOn(kAdmin, newerLines);
        leftByAKilledLogOn(QStringLiteral("CLERK"), {typed(1, "10-10-002", "7", "DR")});

        // Each log-on keeps running while the next one starts.
        std::vector<std::unique_ptr<db::Database>> connections;
        std::vector<std::unique_ptr<LogOnSession>> logOns;
        const auto logOn = [&] {
            connections.push_back(connect());
            logOns.push_back(LogOnSession::start(*connections.back(), kAdmin));
            return logOns.back().get();
        };
        for (const long long expected : {older, newer, empty, reportOnly}) {
            const LogOnSession* next = logOn();
            QCOMPARE(next->id(), expected);
            QVERIFY(next->tookOver());
        }
        const LogOnSession* fresh = logOn();
        QVERIFY(!fresh->tookOver());
        QVERIFY(fresh->id() > newer);

        VoucherStore olderStore(*connections[0], kAdmin, older);
        QCOMPARE(lineTexts(olderStore), QStringList{"10-10-001 100"});
        VoucherStore newerStore(*connections[1], kAdmin, newer);
        QCOMPARE(lineTexts(newerStore), QStringList{"10-10-002 55"});
        if (modify) {
            // They come back as the modification they were.
            QVERIFY(olderStore.draft() && olderStore.draft()->posted == olderKey);
            QVERIFY(newerStore.draft() && newerStore.draft()->posted == newerKey);
        }
    }

    // Two log-ons start at the same moment while one ended session waits:
    // exactly one of them takes it.
    void twoLogOnsStartingAtOnceTakeOneEndedSessionOnce()
    {
        const long long killed = leftByAKilledLogOn(kAdmin, {typed(1, "10-10-001", "100", "DR")});
        for (int round = 0; round < 5; ++round) {
            std::latch start(2);
            std::latch started(2);  // both run before either ends
            std::mutex guard;
            QStringList failures;
            long long ids[2] = {0, 0};
            std::vector<std::thread> threads;
            for (int i = 0; i < 2; ++i) {
                threads.emplace_back([&, i] {
                    bool arrived = false;
                    try {
                        // A connection belongs to the thread that opens it.
                        const auto conn = connect();
                        arrived = true;
                        start.arrive_and_wait();
                        const auto session = LogOnSession::start(*conn, kAdmin);
                        ids[i] = session->id();
                        started.arrive_and_wait();
                    } catch (const std::exception& e) {
                        if (!arrived)
                            start.count_down();
                        started.count_down();
                        const std::lock_guard lock(guard);
                        failures << QString::fromUtf8(e.what());
                    }
                });
            }
            for (std::thread& t : threads)
                t.join();
            QCOMPARE(failures, QStringList());
            QCOMPARE(int(ids[0] == killed) + int(ids[1] == killed), 1);
            QVERIFY(ids[0] != ids[1]);
            // Both ended: the lines wait in the killed session for the next round.
        }
        QCOMPARE(VoucherStore(db(), kAdmin, killed).lines().size(), size_t(1));
    }

#ifdef Q_OS_UNIX
    // A program killed in the middle of a voucher, for real: a child process
    // logs on, types two lines and kills itself. Its marker dies with it, and
    // the next log-on takes up its lines.
    void linesOfAKilledProgramComeBack()
    {
        const pid_t child = fork();
        if (child == 0) {
            int code = 1;
            try {
                const auto conn = connect();
                const auto session = LogOnSession::start(*conn, kAdmin);
                VoucherStore store(*conn, kAdmin, session->id());
                store.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 4, kDay}, EntryMode::New);
                store.addLine(typed(2, "10-10-002", "30", "DR"), {"CP", 4, kDay}, EntryMode::New);
                ::raise(SIGKILL);
            } catch (...) {
            }
            ::_exit(code);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the child failed before it was killed");

        const long long childSession =
            db().scalar(QStringLiteral("SELECT MAX(SessionId) FROM tblLogOnSession")).toLongLong();
        QVERIFY(childSession > 0);
        // The server notices the closed connection a moment later.
        std::unique_ptr<db::Database> conn;
        std::unique_ptr<LogOnSession> next;
        for (int attempt = 0; attempt < 100; ++attempt) {
            conn = connect();
            next = LogOnSession::start(*conn, kAdmin);
            if (next->id() == childSession)
                break;
            next.reset();
            conn.reset();
            QTest::qWait(50);
        }
        QVERIFY(next && next->id() == childSession);
        QVERIFY(next->tookOver());
        VoucherStore store(*conn, kAdmin, next->id());
        const std::optional<Draft> draft = store.draft();
        QVERIFY(draft);
        QCOMPARE(draft->key, (ledger::VoucherKey{"CP", 4, kDay}));
        QCOMPARE(lineTexts(store), QStringList({"10-10-001 100", "10-10-002 30"}));
        long long counter = 2;
        QCOMPARE(store.saveNew(draft->key, kToday, counter), Refusal::None);
        verifyBalanced(draft->key);
    }

    // Two programs of one user type at once, A a cash paid line of 100 and
    // B one of 55, and are killed one after the other. The next log-on
    // after each kill is offered the unfinished entry of the one killed:
    // E gets A's 100 and saves it; F gets B's 55, although A's session,
    // older and now empty, is free as well. Log-ons made while F runs get
    // A's empty session and then a new one, with nothing to offer.
    void eachKilledProgramsEntryComesBackToTheNextLogOn()
    {
        const ledger::VoucherKey keyA{"CP", 1, kDay};
        const ledger::VoucherKey keyB{"CP", 2, kDay};
        Typist a = startTypist(typed(1, "10-10-001", "100", "DR"), keyA);
        QVERIFY(a.pid > 0);
        Typist b = startTypist(typed(1, "10-10-002", "55", "DR"), keyB);
        QVERIFY(b.pid > 0);
        QVERIFY(a.session != b.session);

        QVERIFY(killTypist(a));
        {
            const auto conn = connect();
            const auto e = LogOnSession::start(*conn, kAdmin);
            QCOMPARE(e->id(), a.session);
            QVERIFY(e->tookOver());
            VoucherStore store(*conn, kAdmin, e->id());
            const std::optional<Draft> draft = store.draft();
            QVERIFY(draft);
            QCOMPARE(draft->key, keyA);
            QCOMPARE(lineTexts(store), QStringList{"10-10-001 100"});
            long long counter = 1;
            QCOMPARE(store.saveNew(keyA, kToday, counter), Refusal::None);
            verifyBalanced(keyA);
        }

        QVERIFY(killTypist(b));
        const auto connF = connect();
        const auto f = LogOnSession::start(*connF, kAdmin);
        QCOMPARE(f->id(), b.session);
        QVERIFY(f->tookOver());
        VoucherStore storeF(*connF, kAdmin, f->id());
        const std::optional<Draft> draft = storeF.draft();
        QVERIFY(draft);
        QCOMPARE(draft->key, keyB);
        QCOMPARE(draft->totals.debit.toString(), QStringLiteral("55"));
        QCOMPARE(lineTexts(storeF), QStringList{"10-10-002 55"});

        const auto connG = connect();
        const auto g = LogOnSession::start(*connG, kAdmin);
        QCOMPARE(g->id(), a.session);
        QVERIFY(!VoucherStore(*connG, kAdmin, g->id()).draft());
        const auto connH = connect();
        const auto h = LogOnSession::start(*connH, kAdmin);
        QVERIFY(!h->tookOver());
        QVERIFY(!VoucherStore(*connH, kAdmin, h->id()).draft());

        long long counter = 1;
        QCOMPARE(storeF.saveNew(keyB, kToday, counter), Refusal::None);
        verifyBalanced(keyB);
        QCOMPARE(postedRows(db(), keyA), QStringList({"10-10-001 100 0", "19-10-001 0 100"}));
        QCOMPARE(postedRows(db(), keyB), QStringList({"10-10-002 55 0", "19-10-001 0 55"}));
    }
#endif

    // Two log-ons under one name load the same voucher: the first one's
    // change goes through, the second's is refused and writes nothing.
    void aVoucherChangedByTheOtherLogOnIsRefused_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("modify") << QStringLiteral("modify");
        QTest::newRow("delete") << QStringLiteral("delete");
    }
    void aVoucherChangedByTheOtherLogOnIsRefused()
    {
        QFETCH(QString, second);
        const ledger::VoucherKey key{"CP", 5, kDay};
        {
            VoucherStore poster(db(), QStringLiteral("CLERK"), 1);
            poster.addLine(typed(1, "10-10-001", "100", "DR"), key, EntryMode::New);
            poster.addLine(typed(2, "10-10-002", "50", "DR"), key, EntryMode::New);
            long long counter = 2;
            QCOMPARE(poster.saveNew(key, kToday, counter), Refusal::None);
        }
        const auto connA = connect();
        const auto connB = connect();
        const auto logOnA = LogOnSession::start(*connA, kAdmin);
        const auto logOnB = LogOnSession::start(*connB, kAdmin);
        VoucherStore a(*connA, kAdmin, logOnA->id());
        VoucherStore b(*connB, kAdmin, logOnB->id());
        QCOMPARE(a.loadPosted(key), 2);
        QCOMPARE(b.loadPosted(key), 2);
        const std::vector<VoucherLine> loaded = a.lines();
        a.modifyLine(loaded[0].srNo, typed(0, "10-10-001", "90", "DR"), key);
        QCOMPARE(a.saveModified(key, key, kToday), Refusal::None);
        const QStringList afterA = postedRows(db(), key);
        QCOMPARE(afterA, QStringList({"10-10-001 90 0", "10-10-002 50 0", "19-10-001 0 140"}));
        verifyBalanced(key);

        if (second == "modify") {
            b.modifyLine(loaded[1].srNo, typed(0, "10-10-002", "70", "DR"), key);
            QCOMPARE(b.saveModified(key, key, kToday), Refusal::Changed);
        } else {
            QCOMPARE(b.deletePosted(key, kDay), Refusal::Changed);
        }
        QCOMPARE(postedRows(db(), key), afterA);
        verifyBalanced(key);
        QCOMPARE(b.lines().size(), size_t(2));  // B's lines stay, to be loaded again
    }

    // A line number the log-on has already is refused in words of ours, and
    // the lines stay as they were.
    void aTakenLineNumberIsToldClearly()
    {
        VoucherStore store(db(), kAdmin, 1);
        store.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 1, kDay}, EntryMode::New);
        try {
            store.addLine(typed(1, "10-10-002", "55", "DR"), {"CP", 1, kDay}, EntryMode::New);
            QFAIL("the second line 1 was added");
        } catch (const Failure& e) {
            QCOMPARE(e.message(), QStringLiteral("This line number is already used on this voucher, the line was "
                                                 "not added. Please add it again."));
        }
        QCOMPARE(lineTexts(store), QStringList{"10-10-001 100"});
    }

    // A line typed while another user holds the write lock too long is told
    // that nothing was saved and to try again (not "could not be written"),
    // and the lines stay as they were; once the other user is done it lands.
    void aLineThatWaitedTooLongIsToldToTryAgain()
    {
        VoucherStore mine(db(), kAdmin, 1);
        mine.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 1, kDay}, EntryMode::New);
        std::unique_ptr<db::Database> waiting;
        if (m_t->engine() == db::Engine::SQLite) {
            waiting = db::Database::openSqlite(db::sqliteFilePath(m_t->folder(), m_t->name()), false, 200);
        } else {
            waiting = db::Database::openPostgres(test::testPgServer(), m_t->name());
            waiting->execUnprepared(QStringLiteral("SET lock_timeout = '200ms'"));
        }
        VoucherStore store(*waiting, kAdmin, 1);
        {
            // The other user changes the line's row and keeps the lock
            // until it gives up (the transaction rolls back as it ends).
            db::Transaction other(db());
            db().exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET PartyDesc = 'HELD' WHERE SrNo = 1"));
            try {
                store.modifyLine(1, typed(1, "10-10-002", "55", "DR"), {"CP", 1, kDay});
                QFAIL("the line was changed while another user held the lock");
            } catch (const Failure& e) {
                QCOMPARE(e.message(), QStringLiteral("Another user is saving; nothing was saved. Please try again."));
            }
        }
        QCOMPARE(lineTexts(store), QStringList{"10-10-001 100"});
        QVERIFY(store.modifyLine(1, typed(1, "10-10-002", "55", "DR"), {"CP", 1, kDay}));
        QCOMPARE(lineTexts(store), QStringList{"10-10-002 55"});
    }
};

QTEST_GUILESS_MAIN(TestVoucherLogOns)
#include "tst_voucherlogons.moc"
