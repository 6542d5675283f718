// corvans-bench-endyear: end-year processing on a large year.
//
// Generates a year database of N ledger rows over A accounts (an opening row
// per account, then vouchers and invoice postings, the latter without a
// description, dated over one account year), runs end-year processing up to
// the year's last day the way the closing-date form runs it (on its own
// connection, the window's event loop free), and prints:
//   - the time from the start to the end of the run;
//   - the longest gap between two repaints of a window that asks to be
//     repainted every 20 ms while the run goes on;
//   - the accounts written and the rows removed, and the ledger's total
//     before and after (they must be equal).
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "admin/EndYearJob.h"
#include "admin/OpenDatabase.h"
#include "admin/YearDatabase.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace corvans;

namespace {

constexpr int kRowsPerInsert = 400;

// A window that records when it was last painted.
class PaintClock : public QWidget {
public:
    QElapsedTimer clock;
    qint64 last = -1;
    qint64 longestGap = 0;
    int paints = 0;
    bool measuring = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), (paints % 2) ? Qt::white : Qt::lightGray);
        ++paints;
        const qint64 now = clock.elapsed();
        if (measuring && last >= 0)
            longestGap = std::max(longestGap, now - last);
        last = now;
    }
};

QString accountCode(int i)
{
    return QStringLiteral("%1-%2-%3")
        .arg(10 + i / 99000 % 90, 2, 10, QLatin1Char('0'))
        .arg(10 + i / 999 % 90, 2, 10, QLatin1Char('0'))
        .arg(i % 999 + 1, 3, 10, QLatin1Char('0'));
}

void makeLedger(db::Database& db, long long rows, int accounts, const QDate& yearStart)
{
    QStringList values;
    for (int i = 0; i < kRowsPerInsert; ++i)
        values << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)");
    const QString head = QStringLiteral(
        "INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
        "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) VALUES ");
    const bool sqlite = db.engine() == db::Engine::SQLite;
    auto dateValue = [&](const QDate& d) { return sqlite ? QVariant(d.toString(Qt::ISODate)) : QVariant(d); };
    // Full batches reuse one prepared statement; the last one is shorter.
    QSqlQuery full(QSqlDatabase::database(db.connectionName()));
    if (!full.prepare(head + values.join(u',')))
        qFatal("prepare: %s", qPrintable(full.lastError().text()));
    QVariantList batch;
    int inBatch = 0;
    auto flush = [&] {
        if (inBatch == 0)
            return;
        QSqlQuery tail(QSqlDatabase::database(db.connectionName()));
        QSqlQuery& query = inBatch == kRowsPerInsert ? full : tail;
        if (&query == &tail && !tail.prepare(head + values.mid(0, inBatch).join(u',')))
            qFatal("prepare: %s", qPrintable(tail.lastError().text()));
        for (int i = 0; i < batch.size(); ++i)
            query.bindValue(i, batch.at(i));
        if (!query.exec())
            qFatal("insert: %s", qPrintable(query.lastError().text()));
        batch.clear();
        inBatch = 0;
    };
    auto row = [&](const char* type, long long number, const QDate& d, const QString& party,
                   const QVariant& name, long long cents, const QVariant& desc) {
        const auto text = [](long long c) {
            return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
        };
        const long long dr = cents > 0 ? cents : 0;
        const long long cr = cents < 0 ? -cents : 0;
        batch << QString::fromLatin1(type) << number << dateValue(d) << party << name << text(dr) << text(cr)
              << (cents < 0 ? QStringLiteral("-") + text(-cents) : text(cents)) << desc << dateValue(d);
        if (++inBatch == kRowsPerInsert)
            flush();
    };

    QRandomGenerator random(20260701);
    db::Transaction tx(db);
    for (int a = 0; a < accounts; ++a)
        row("JV", 0, yearStart, accountCode(a), QStringLiteral("ACCOUNT %1").arg(a),
            qint64(random.bounded(2000000)) - 1000000, QStringLiteral("OPENING BALANCE"));
    const long long postings = rows - accounts;
    for (long long v = 0; v < postings / 2; ++v) {
        const QDate d = yearStart.addDays(int(v * 364 / std::max(1LL, postings / 2)));
        const long long amount = 100 + random.bounded(5000000);
        const QString from = accountCode(int(random.bounded(accounts)));
        const QString to = accountCode(int(random.bounded(accounts)));
        // Every third pair is an invoice posting: no description.
        const bool invoice = v % 3 == 0;
        const QVariant desc = invoice ? QVariant() : QVariant(QStringLiteral("VOUCHER"));
        const char* type = invoice ? "SV" : "CP";
        row(type, v + 1, d, from, QVariant(), amount, desc);
        row(type, v + 1, d, to, QVariant(), -amount, desc);
    }
    flush();
    tx.commit();
}

// The sum as the engine gives it, to the cent.
QString ledgerTotal(db::Database& db)
{
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance")))
        .toFixed(2);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"rows", "ledger rows", "N", "1000000"});
    parser.addOption({"accounts", "accounts", "A", "5000"});
    parser.addOption({"pg", "PostgreSQL server HOST:PORT", "server"});
    parser.addOption({"pg-user", "PostgreSQL login", "user"});
    parser.process(app);
    const long long rows = parser.value("rows").toLongLong();
    const int accounts = parser.value("accounts").toInt();
    const QDate yearStart(2024, 7, 1);
    const QDate yearEnd(2025, 6, 30);

    QTemporaryDir folder;
    std::unique_ptr<db::Database> db;
    db::PgServer server;
    const QString name = QStringLiteral("CorvanBenchEndYear");
    const bool pg = parser.isSet("pg");
    if (pg) {
        const QStringList hostPort = parser.value("pg").split(u':');
        server.host = hostPort.value(0);
        server.port = hostPort.value(1, QStringLiteral("5432")).toInt();
        server.user = parser.value("pg-user");
        server.password = qEnvironmentVariable("PGPASSWORD");
        if (db::postgresDatabaseExists(server, name))
            db::dropPostgresDatabase(server, name);
        db::createPostgresDatabase(server, name);
        db = db::Database::openPostgres(server, name);
    } else {
        db = db::Database::openSqlite(db::sqliteFilePath(folder.path(), name), true);
    }
    createYearSchema(*db);
    seedYearDatabase(*db, QStringLiteral("bench"), yearStart, false);

    QElapsedTimer timer;
    timer.start();
    makeLedger(*db, rows, accounts, yearStart);
    std::printf("engine %s: %lld ledger rows over %d accounts generated in %.1f s\n",
                pg ? "PostgreSQL" : "SQLite", rows, accounts, timer.elapsed() / 1000.0);
    const QString before = ledgerTotal(*db);

    PaintClock window;
    window.resize(400, 120);
    auto* bar = new QProgressBar(&window);
    bar->setGeometry(10, 50, 380, 10);
    window.show();
    window.clock.start();
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start(20);

    admin::EndYearJob job(admin::describe(*db), {yearEnd, QStringLiteral("ADMINISTRATOR"), yearEnd});
    QObject::connect(&job, &admin::EndYearJob::progress, bar, [bar](int done, int total) {
        bar->setRange(0, total);
        bar->setValue(done);
    });
    QEventLoop loop;
    QObject::connect(&job, &admin::EndYearJob::finished, &loop, &QEventLoop::quit);
    window.measuring = true;
    window.last = -1;
    const int paintsBefore = window.paints;
    timer.restart();
    job.start();
    loop.exec();
    const qint64 elapsed = timer.elapsed();
    window.measuring = false;
    if (!job.error().isEmpty()) {
        std::printf("end-year failed: %s\n", qPrintable(job.error()));
        return 1;
    }
    const admin::EndYearResult result = job.result();
    std::printf("end-year processing: %.2f s (target <= 10 s on SQLite)\n", elapsed / 1000.0);
    std::printf("longest gap between repaints: %lld ms over %d repaints (target <= 200 ms)\n",
                static_cast<long long>(window.longestGap), window.paints - paintsBefore);
    std::printf("accounts written: %d, rows removed: %d\n", result.accounts, result.rowsDeleted);
    std::printf("ledger total before: %s, after: %s\n", qPrintable(before), qPrintable(ledgerTotal(*db)));
    db.reset();
    if (pg)
        db::dropPostgresDatabase(server, name);
    return 0;
}
