// corvans-bench-ledger: how fast the ledger of one busy account comes.
//
// Generates a year database of N ledger rows (vouchers of two rows each,
// dated over one account year) in which one account, the cash in hand, has
// B of the rows, then times on that database, in one run, the ledger of that
// account with its opening row, running balance and closing totals:
//   - over the whole year (the opening row from no earlier rows);
//   - over the last quarter (the opening row summed from the rows before it);
// each from the formula to the first page laid out, to every page laid out,
// and to a finished PDF (also as CPU time of the process);
// and prints the peak memory of the process (getrusage ru_maxrss).
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "admin/YearDatabase.h"
#include "ledger/Ledger.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/report/Render.h"
#include "platform/report/ShowReport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

using namespace corvans;

namespace {

constexpr int kRowsPerInsert = 400;
const QString kBusy = QStringLiteral("19-10-001");

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // Linux gives kilobytes
}

QString code(int group, int serial)
{
    return QStringLiteral("%1-10-%2").arg(group, 2, 10, QLatin1Char('0')).arg(serial, 3, 10, QLatin1Char('0'));
}

// N rows as vouchers of two rows each; `busy` of them on the cash account,
// the rest over `accounts` other accounts. Amounts carry paisas.
void makeLedger(db::Database& db, long long rows, long long busy, int accounts, const QDate& yearStart)
{
    QRandomGenerator random(20260701);
    // Customers, suppliers, income and expenses; never group 19, the cash account's.
    const int groups[] = {14, 15, 16, 17, 18, 20, 21, 22};
    QStringList others;
    for (int i = 0; i < accounts; ++i)
        others << code(groups[i / 999 % 8], i % 999 + 1);
    auto pick = [&]() { return others.at(int(random.bounded(qint64(others.size())))); };
    QStringList values;
    for (int i = 0; i < kRowsPerInsert; ++i)
        values << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)");
    const QString head = QStringLiteral(
        "INSERT INTO tblPartyBalance (VoucherType, VoucherNo, InvoiceNo, VDate, PartyCode, PartyDR, "
        "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) VALUES ");
    QSqlQuery full(QSqlDatabase::database(db.connectionName()));
    if (!full.prepare(head + values.join(u',')))
        qFatal("prepare: %s", qPrintable(full.lastError().text()));

    const bool sqlite = db.engine() == db::Engine::SQLite;
    auto dateValue = [&](const QDate& d) { return sqlite ? QVariant(d.toString(Qt::ISODate)) : QVariant(d); };
    QVariantList batch;
    int inBatch = 0;
    auto flush = [&]() {
        if (inBatch == 0)
            return;
        QSqlQuery tail(QSqlDatabase::database(db.connectionName()));
        QSqlQuery& q = inBatch == kRowsPerInsert ? full : tail;
        if (inBatch != kRowsPerInsert)
            tail.prepare(head + values.mid(0, inBatch).join(u','));
        for (const QVariant& v : batch)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("insert: %s", qPrintable(q.lastError().text()));
        batch.clear();
        inBatch = 0;
    };
    auto row = [&](const char* type, long long number, const QDate& d, const QString& party, const Decimal& dr,
                   const Decimal& cr, const QString& desc) {
        batch << QString::fromLatin1(type) << number << QString::number(number) << dateValue(d) << party
              << dr.toString() << cr.toString() << (dr - cr).toString() << desc << dateValue(d);
        if (++inBatch == kRowsPerInsert)
            flush();
    };

    db::Transaction tx(db);
    const long long vouchers = rows / 2;
    for (long long v = 0; v < vouchers; ++v) {
        const QDate d = yearStart.addDays(int(v * 365 / std::max(1LL, vouchers)));
        const Decimal amount = Decimal(100 + random.bounded(500000)) + Decimal(random.bounded(100)) * Decimal::parse(u"0.01").value();
        // Spread the busy account's vouchers evenly over the year.
        const bool cash = (v + 1) * busy / vouchers != v * busy / vouchers;
        if (cash && random.bounded(2) == 0) {
            row("CR", v, d, kBusy, amount, 0, QStringLiteral("CASH RECEIVED"));
            row("CR", v, d, pick(), 0, amount, QStringLiteral("CASH RECEIVED"));
        } else if (cash) {
            row("CP", v, d, pick(), amount, 0, QStringLiteral("CASH PAID"));
            row("CP", v, d, kBusy, 0, amount, QStringLiteral("CASH PAID"));
        } else {
            row("JV", v, d, pick(), amount, 0, QStringLiteral("JOURNAL"));
            row("JV", v, d, pick(), 0, amount, QStringLiteral("JOURNAL"));
        }
    }
    flush();
    tx.commit();
}

// The ledger of an account as the program prints it: date, voucher, the
// description, both sides and the balance after each row as the program
// writes balances, an opening row and closing totals.
report::Design ledgerDesign()
{
    using namespace report;
    Design d;
    d.name = QStringLiteral("crLedgerBench");
    d.source = QStringLiteral("tblPartyBalance");
    d.fields = {{QStringLiteral("SrNo"), FieldKind::Number},      {QStringLiteral("VDate"), FieldKind::Date},
                {QStringLiteral("VoucherType"), FieldKind::Text}, {QStringLiteral("VoucherNo"), FieldKind::Number},
                {QStringLiteral("PartyCode"), FieldKind::Text},   {QStringLiteral("PartyDesc"), FieldKind::Text},
                {QStringLiteral("PartyDR"), FieldKind::Number},   {QStringLiteral("PartyCR"), FieldKind::Number}};
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("SrNo")};
    auto column = [](const char* field, const char* caption, double width, Format format) {
        Column c;
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromLatin1(caption);
        c.width = width;
        c.format = format;
        return c;
    };
    Column debit = column("PartyDR", "DEBIT", 1.5, Format::Amount);
    debit.total = true;
    debit.blankZero = true;
    Column credit = column("PartyCR", "CREDIT", 1.5, Format::Amount);
    credit.total = true;
    credit.blankZero = true;
    Column balance = column("", "BALANCE", 1.9, Format::DrCr);
    balance.value = ColumnValue::RunningBalance;
    balance.numberText = ledger::formatBalance;
    d.columns = {column("VDate", "DATE", 1.1, Format::Date), column("VoucherType", "TYPE", 0.6, Format::Plain),
                 column("VoucherNo", "NO.", 0.8, Format::Plain), column("PartyDesc", "DESCRIPTION", 2.6, Format::Plain),
                 debit, credit, balance};
    d.runningBalance = RunningBalance{{}, QStringLiteral("PartyDR"), QStringLiteral("PartyCR")};
    OpeningRow opening;
    opening.dateField = QStringLiteral("VDate");
    opening.labelField = QStringLiteral("PartyDesc");
    d.opening = opening;
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("LEDGER OF ACCOUNT")},
                     {QStringLiteral("DateFromText"), QString()},
                     {QStringLiteral("DateToText"), QString()}};
    d.subtitle = {{QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                  {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
    d.logo = true;
    return d;
}

report::ReportJob ledgerJob(const QDate& from, const QDate& to)
{
    report::ReportJob job(ledgerDesign());
    job.setText(QStringLiteral("CVClientName"), QStringLiteral("BENCH PULSES"));
    job.setText(QStringLiteral("CVClientNameUrdu"), QStringLiteral("بینچ دالیں"));
    job.setText(QStringLiteral("DateFromText"), from.toString(QStringLiteral("dd/MM/yyyy")));
    job.setText(QStringLiteral("DateToText"), to.toString(QStringLiteral("dd/MM/yyyy")));
    job.setSelectionFormula(QStringLiteral("{tblPartyBalance.PartyCode} = '%1' and {tblPartyBalance.VDate} <= Date('%2')")
                                .arg(kBusy, to.toString(QStringLiteral("dd/MM/yyyy"))));
    job.setOpeningDate(from);
    return job;
}

// CPU time of the process: unlike the wall clock it leaves out the waits for
// a CPU on a machine shared with other work.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Timing {
    double firstPageMs = 0;
    double laidOutMs = 0;
    double pdfMs = 0;
    double pdfCpuMs = 0;
    int pages = 0;
    long long rows = 0;
};

Timing timeReport(db::Database& db, const report::ReportJob& job, const QString& pdfPath)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
    report->ensurePage(0);
    t.firstPageMs = timer.nsecsElapsed() / 1e6;
    report->layoutAll();
    t.laidOutMs = timer.nsecsElapsed() / 1e6;
    const QString error = report::exportPdf(*report, pdfPath);
    if (!error.isEmpty())
        qFatal("pdf: %s", qPrintable(error));
    t.pdfMs = timer.nsecsElapsed() / 1e6;
    t.pdfCpuMs = cpuMs() - cpuStart;
    t.pages = report->pagesLaidOut();
    t.rows = report->rowCount();
    return t;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Painting the PDF needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the ledger of one busy account on a generated year."));
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("rows"), QStringLiteral("Ledger rows (default 1000000)."), QStringLiteral("N"), QStringLiteral("1000000")},
                       {QStringLiteral("busy"), QStringLiteral("Rows of the busy account (default 100000)."), QStringLiteral("B"), QStringLiteral("100000")},
                       {QStringLiteral("accounts"), QStringLiteral("Other accounts (default 5000)."), QStringLiteral("A"), QStringLiteral("5000")},
                       {QStringLiteral("runs"), QStringLiteral("Timed runs of each ledger (default 3)."), QStringLiteral("R"), QStringLiteral("3")},
                       {QStringLiteral("folder"), QStringLiteral("Keep the SQLite database and PDFs in this folder."), QStringLiteral("DIR")},
                       {QStringLiteral("pg"), QStringLiteral("Use PostgreSQL at HOST:PORT (HOST may be a socket folder)."), QStringLiteral("HOST:PORT")},
                       {QStringLiteral("pg-user"), QStringLiteral("PostgreSQL user."), QStringLiteral("USER")}});
    parser.process(app);
    const long long rows = parser.value(QStringLiteral("rows")).toLongLong();
    const long long busy = std::min(rows / 2, parser.value(QStringLiteral("busy")).toLongLong());
    const int accounts = std::max(1, parser.value(QStringLiteral("accounts")).toInt());
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    QTemporaryDir temp;
    const QString folder = parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : temp.path();
    QDir().mkpath(folder);
    const QString name = QStringLiteral("CorvanBenchLedger%1").arg(QDateTime::currentSecsSinceEpoch());
    const QDate yearStart(2025, 7, 1);
    const QDate yearEnd = yearStart.addYears(1).addDays(-1);

    std::unique_ptr<db::Database> db;
    db::PgServer server;
    const bool pg = parser.isSet(QStringLiteral("pg"));
    if (pg) {
        const QString where = parser.value(QStringLiteral("pg"));
        server.host = where.section(u':', 0, -2);
        server.port = where.section(u':', -1).toInt();
        server.user = parser.value(QStringLiteral("pg-user"));
        server.password = qEnvironmentVariable("PGPASSWORD");
        db = createPostgresYearDatabase(server, name, QStringLiteral("bench"), false);
    } else {
        db = createSqliteYearDatabase(folder, name, QStringLiteral("bench"), false);
    }

    std::printf("engine: %s, ledger rows: %lld, rows of the busy account: %lld\n", pg ? "PostgreSQL" : "SQLite",
                rows, busy);
    QElapsedTimer timer;
    timer.start();
    makeLedger(*db, rows, busy, accounts, yearStart);
    db->execUnprepared(QStringLiteral("ANALYZE"));
    std::printf("generated in %.1f s; peak memory after generating: %.1f MiB\n", timer.nsecsElapsed() / 1e9,
                peakMiB());

    const QDate lastQuarter = yearEnd.addMonths(-3).addDays(1);
    std::vector<Timing> year, quarter;
    for (int run = 0; run < runs; ++run) {
        year.push_back(timeReport(*db, ledgerJob(yearStart, yearEnd), QDir(folder).filePath(QStringLiteral("ledger-year.pdf"))));
        quarter.push_back(timeReport(*db, ledgerJob(lastQuarter, yearEnd),
                                     QDir(folder).filePath(QStringLiteral("ledger-quarter.pdf"))));
    }
    auto pick = [](const std::vector<Timing>& v, double Timing::*field) {
        std::vector<double> values;
        for (const Timing& t : v)
            values.push_back(t.*field);
        return median(values);
    };
    std::printf("median of %d runs:\n", runs);
    for (const auto& [label, timings] : {std::pair{"ledger, whole year", &year}, std::pair{"ledger, last quarter", &quarter}})
        std::printf("  %-22s first page %8.1f ms, all pages laid out %8.1f ms, whole PDF %8.1f ms "
                    "(CPU %8.1f ms), %d pages, %lld rows\n",
                    label, pick(*timings, &Timing::firstPageMs), pick(*timings, &Timing::laidOutMs),
                    pick(*timings, &Timing::pdfMs), pick(*timings, &Timing::pdfCpuMs), timings->front().pages,
                    timings->front().rows);
    std::printf("peak memory: %.1f MiB\n", peakMiB());

    db.reset();
    if (pg)
        db::dropPostgresDatabase(server, name);
    return 0;
}
