// corvans-bench: how fast the up-to-date reports and the voucher form come on
// a large year.
//
// For each size asked (100,000 and 1,000,000 ledger rows by default; add
// 10,000,000 with --huge) it generates a year database of that many ledger
// rows over A accounts (vouchers of the usual types, two rows each, dated over
// one account year), then times on that database:
//   - the bare covering-index aggregate: the sum of PartyBalance per account
//     up to a date, read from the account index alone, every row fetched;
//   - the balance sheet and the trial balance up to date: from the formula
//     to the first page laid out, and to a finished PDF, each beside the
//     bare aggregate;
//   - the voucher operations a user waits on, through the voucher form's
//     store: save, search, modify and delete of a cash voucher, each with the
//     cash-in-hand refresh that follows it, and the refresh alone;
// then how each figure grows from one size to the next, and the peak memory
// of the process (getrusage ru_maxrss).
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "admin/YearDatabase.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/report/Render.h"
#include "platform/report/ShowReport.h"
#include "reports/InvoiceSearch.h"
#include "reports/LedgerOfAccount.h"
#include "reports/MainWindowReports.h"
#include "reports/ReportDesigns.h"
#include "reports/ReportForm.h"
#include "reports/VoucherListing.h"
#include "vouchers/VoucherStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace corvans;

namespace {

// Each full ledger INSERT carries this many rows of eleven bound values, 4,400 placeholders per
// statement, so a large ledger needs few statements.
constexpr int kRowsPerInsert = 400;

// Peak resident memory of the whole process since it began, from getrusage. It never falls, so
// later readings include every earlier size. E.g. ru_maxrss 204800 gives 200.0 MiB.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // Linux gives kilobytes
}

// Builds an account code of three zero-padded fields: code(14, 10, 5) is "14-10-005" and code(19,
// 10, 0) is the heading "19-10-000". The fixed widths make codes sort as text in group order,
// which range filters such as PartyCode >= '20-00-000' rely on.
QString code(int group, int sub, int serial)
{
    return QStringLiteral("%1-%2-%3")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(sub, 2, 10, QLatin1Char('0'))
        .arg(serial, 3, 10, QLatin1Char('0'));
}

// The generated account codes of each kind. makeLedger picks the parties of every voucher from
// these lists, and timeVoucherOnce takes its supplier from them.
struct Chart {
    QStringList customers, suppliers, expenses, cashBank, sales, purchases;
};

// Accounts spread over the groups the reports look at: receivables and
// customers (14-18), cash and banks (19), income (20), expenses (21), stock
// and purchases (22). Each sub-group has its heading (serial 000).
Chart makeChart(db::Database& db, int accounts, const QDate& day)
{
    Chart chart;
    struct Group {
        int group, sub;
        QStringList* list;
        int share;  // per mille of the accounts
    };
    // The shares add up to 1000, so with 5,000 accounts the groups get 750, 1,500, 1,000, 1,000,
    // 10, 40, 150, 300 and 250 accounts. Three groups feed the customers and two feed the cash and
    // banks, with the first cash account in 19-10.
    const Group groups[] = {{14, 10, &chart.customers, 150}, {17, 10, &chart.customers, 300},
                            {18, 10, &chart.customers, 200}, {15, 10, &chart.suppliers, 200},
                            {19, 10, &chart.cashBank, 2},    {19, 20, &chart.cashBank, 8},
                            {20, 10, &chart.sales, 30},      {21, 10, &chart.expenses, 60},
                            {22, 10, &chart.purchases, 50}};
    // All accounts are inserted in one transaction and committed together at the end.
    db::Transaction tx(db);
    const QString insert = QStringLiteral(
        "INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, City, UserName, EntryDate) "
        "VALUES (?, ?, ?, 'KARACHI', 'ADMINISTRATOR', ?)");
    int made = 0;
    for (const Group& g : groups) {
        db.exec(insert, {code(g.group, g.sub, 0), QStringLiteral("HEADING %1-%2").arg(g.group).arg(g.sub),
                         QStringLiteral("سرخی"), day});
        // Each group asks for at least one account, so with 100 accounts the cash group still gets
        // 1 even though 100 × 2 / 1000 is 0.
        const int count = std::max(1, accounts * g.share / 1000);
        // made counts only accounts, not headings, and caps the total at the number asked. With
        // 100 accounts the shares ask for 101, so the purchases group, which comes last, gets 4
        // instead of 5.
        for (int i = 1; i <= count && made < accounts; ++i, ++made) {
            // Past 999 accounts a sub-group spills into the next one.
            const QString c = code(g.group, g.sub + (i - 1) / 999, (i - 1) % 999 + 1);
            // Only accounts go into the Chart lists that later picks draw from; headings never do.
            // With 5,000 accounts, 17-10 asks for 1,500: the first 999 become 17-10-001 to
            // 17-10-999, and the rest become 17-11-001 to 17-11-501.
            db.exec(insert, {c, QStringLiteral("ACCOUNT %1").arg(c), QStringLiteral("کھاتہ %1").arg(i), day});
            g.list->append(c);
        }
    }
    tx.commit();
    return chart;
}

// N ledger rows as vouchers of two rows each.
void makeLedger(db::Database& db, const Chart& chart, long long rows, const QDate& yearStart)
{
    // A fixed seed makes the generated ledger the same on every run for the same sizes and chart.
    // Figures from different runs and engines therefore measure the same data.
    QRandomGenerator random(20260701);
    // Picks one code of a list uniformly. The list must not be empty.
    auto pick = [&](const QStringList& list) { return list.at(int(random.bounded(qint64(list.size())))); };
    // 400 copies of one row's placeholders. Joined in full, they make the statement prepared once
    // below; a prefix of them makes the shorter last statement.
    QStringList values;
    for (int i = 0; i < kRowsPerInsert; ++i)
        values << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)");
    const QString head = QStringLiteral(
        "INSERT INTO tblPartyBalance (VoucherType, VoucherNo, InvoiceNo, VDate, PartyCode, PartyDR, "
        "PartyCR, PartyBalance, PartyDesc, PartyDescUrdu, UserName, EntryDate) VALUES ");
    // Prepared once on the database's own connection and executed again for every full batch.
    QSqlQuery full(QSqlDatabase::database(db.connectionName()));
    if (!full.prepare(head + values.join(u',')))
        qFatal("prepare: %s", qPrintable(full.lastError().text()));

    // SQLite gets dates as ISO text, which orders the same way the dates do, so the text
    // comparisons of VDate in the timed queries hold. PostgreSQL gets a QDate.
    const bool sqlite = db.engine() == db::Engine::SQLite;
    auto dateValue = [&](const QDate& d) { return sqlite ? QVariant(d.toString(Qt::ISODate)) : QVariant(d); };
    // The bound values of the rows not yet written, eleven per row, in the column order of head.
    QVariantList batch;
    int inBatch = 0;
    // A full batch goes through the prepared statement. A shorter batch gets a statement of just
    // inBatch rows; only the final flush(true) can meet one, because row() flushes as soon as a
    // batch fills. E.g. 100,000 rows make 250 full batches and no tail, while 100,002 rows leave a
    // tail of 2.
    auto flush = [&](bool last) {
        if (inBatch == 0)
            return;
        if (inBatch == kRowsPerInsert && !last) {
            for (const QVariant& v : batch)
                full.addBindValue(v);
            if (!full.exec())
                qFatal("insert: %s", qPrintable(full.lastError().text()));
        } else {
            QSqlQuery tail(QSqlDatabase::database(db.connectionName()));
            tail.prepare(head + values.mid(0, inBatch).join(u','));
            for (const QVariant& v : batch)
                tail.addBindValue(v);
            if (!tail.exec())
                qFatal("insert: %s", qPrintable(tail.lastError().text()));
        }
        batch.clear();
        inBatch = 0;
    };
    // Appends one ledger row. InvoiceNo is the voucher number as text, amounts are written as
    // decimal text, and PartyBalance is debit minus credit, so a debit row adds and a credit row
    // subtracts. Both rows of a voucher carry the same amount on opposite sides, so each voucher
    // sums to zero.
    auto row = [&](const char* type, long long number, const QDate& d, const QString& party,
                   long long dr, long long cr, const QString& desc) {
        batch << QString::fromLatin1(type) << number << QString::number(number) << dateValue(d) << party
              << QString::number(dr) << QString::number(cr) << QString::number(dr - cr) << desc
              << QStringLiteral("تفصیل") << dateValue(d);
        if (++inBatch == kRowsPerInsert)
            flush(false);
    };

    // Every sale voucher has its invoice, for the invoice search.
    struct Invoice {
        long long number;
        QDate date;
        QString buyer;
        long long amount;
    };
    // Invoices are kept in memory, about one per nine vouchers, and are inserted only after every
    // ledger row is written.
    std::vector<Invoice> invoices;

    // The ledger rows and the invoices go in one transaction, committed only at the end.
    db::Transaction tx(db);
    // The first cash and bank account, the cash in hand, takes every cash receipt and payment, so
    // more rows fall on it than on any one customer. The period reports time its ledger and cash
    // book.
    const QString cash = chart.cashBank.first();
    for (long long v = 0; v < rows / 2; ++v) {
        // Spreads the vouchers evenly over days 0 to 364 of the year, in order of number. With
        // 100,000 rows there are 50,000 vouchers, and voucher 25,000 falls on day 25,000 × 365 /
        // 50,000 = 182. The max keeps the division defined when rows / 2 is 0, in which case the
        // loop runs no times.
        const QDate d = yearStart.addDays(int(v * 365 / std::max(1LL, rows / 2)));
        // Amounts run from 100 to 500,099.
        const long long amount = 100 + random.bounded(500000);
        // Nine outcomes, about equally likely; 8 falls to the default and gives the SVC sales.
        // Each case writes the debit row first and the credit row second, both under voucher
        // number v, so voucher numbers are unique across all types.
        switch (random.bounded(9)) {
        case 0: row("CR", v, d, cash, amount, 0, QStringLiteral("CASH RECEIVED")),
                row("CR", v, d, pick(chart.customers), 0, amount, QStringLiteral("CASH RECEIVED")); break;
        case 1: row("CP", v, d, pick(chart.suppliers), amount, 0, QStringLiteral("CASH PAID")),
                row("CP", v, d, cash, 0, amount, QStringLiteral("CASH PAID")); break;
        case 2: row("BR", v, d, pick(chart.cashBank), amount, 0, QStringLiteral("BANK RECEIVED")),
                row("BR", v, d, pick(chart.customers), 0, amount, QStringLiteral("BANK RECEIVED")); break;
        case 3: row("BP", v, d, pick(chart.suppliers), amount, 0, QStringLiteral("BANK PAID")),
                row("BP", v, d, pick(chart.cashBank), 0, amount, QStringLiteral("BANK PAID")); break;
        case 4: row("JV", v, d, pick(chart.expenses), amount, 0, QStringLiteral("JOURNAL")),
                row("JV", v, d, pick(chart.suppliers), 0, amount, QStringLiteral("JOURNAL")); break;
        case 5: row("PV", v, d, pick(chart.purchases), amount, 0, QStringLiteral("PURCHASE")),
                row("PV", v, d, pick(chart.suppliers), 0, amount, QStringLiteral("PURCHASE")); break;
        case 6: row("PVC", v, d, pick(chart.purchases), amount, 0, QStringLiteral("PURCHASE CHANA")),
                row("PVC", v, d, pick(chart.suppliers), 0, amount, QStringLiteral("PURCHASE CHANA")); break;
        case 7: {
            const QString buyer = pick(chart.customers);
            // The buyer debited here is the one recorded on the invoice, so the invoice and the
            // ledger name the same party.
            row("SV", v, d, buyer, amount, 0, QStringLiteral("SALE")),
            row("SV", v, d, pick(chart.sales), 0, amount, QStringLiteral("SALE"));
            invoices.push_back({v, d, buyer, amount});
            break;
        }
        default: row("SVC", v, d, pick(chart.customers), amount, 0, QStringLiteral("SALE CHANA")),
                 row("SVC", v, d, pick(chart.sales), 0, amount, QStringLiteral("SALE CHANA")); break;
        }
    }
    // Writes the rows left over after the last full batch, if any.
    flush(true);

    constexpr int kInvoicesPerInsert = 200;
    const QString invoiceHead = QStringLiteral(
        "INSERT INTO tblSaleInvoice (VoucherType, InvoiceNo, VDate, BuyerCode, IncomeCode, Quantity, Rate, "
        "UserName, EntryDate) VALUES ");
    // Invoices go in batches of 200 with six bound values each; count is the remainder for the
    // last batch. E.g. 5,550 invoices make 27 statements of 200 and one of 150. Each invoice has
    // quantity 10 and a rate of a tenth of the amount (integer division), and each one names the
    // first sales account.
    for (size_t first = 0; first < invoices.size(); first += kInvoicesPerInsert) {
        const size_t count = std::min(invoices.size() - first, size_t(kInvoicesPerInsert));
        QStringList marks;
        QVariantList invoiceValues;
        for (size_t i = first; i < first + count; ++i) {
            const Invoice& inv = invoices[i];
            marks << QStringLiteral("('SV', ?, ?, ?, ?, 10, ?, 'ADMINISTRATOR', ?)");
            invoiceValues << inv.number << dateValue(inv.date) << inv.buyer << chart.sales.first()
                          << QString::number(inv.amount / 10) << dateValue(inv.date);
        }
        QSqlQuery insert(QSqlDatabase::database(db.connectionName()));
        if (!insert.prepare(invoiceHead + marks.join(u',')))
            qFatal("prepare: %s", qPrintable(insert.lastError().text()));
        for (const QVariant& v : invoiceValues)
            insert.addBindValue(v);
        if (!insert.exec())
            qFatal("insert: %s", qPrintable(insert.lastError().text()));
    }
    tx.commit();
}

// Both times run from the same start, so pdfMs includes the time to the first page. pages and rows
// are read after the PDF is written.
struct Timing {
    double firstPageMs = 0;
    double pdfMs = 0;
    int pages = 0;
    long long rows = 0;
};

// The timer covers prepare, execution and reading every group, so the figure is the whole round
// trip. Given a date past the last generated day, the query sums every ledger row. A result with
// no group ends the program, so an empty result cannot pass as a fast one.
double bareAggregate(db::Database& db, const QDate& upTo)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(QSqlDatabase::database(db.connectionName()));
    q.setForwardOnly(true);
    // SQLite is told which index to read; PostgreSQL chooses its own plan.
    const QString indexed = db.engine() == db::Engine::SQLite
        ? QStringLiteral(" INDEXED BY ixPartyBalanceAccountAmounts") : QString();
    q.prepare(QStringLiteral("SELECT PartyCode, SUM(PartyBalance) FROM tblPartyBalance%1 WHERE VDate <= ? "
                             "GROUP BY PartyCode").arg(indexed));
    // The same date binding as the generator: ISO text for SQLite, a date for PostgreSQL.
    q.addBindValue(db.engine() == db::Engine::SQLite ? QVariant(upTo.toString(Qt::ISODate)) : QVariant(upTo));
    if (!q.exec())
        qFatal("aggregate: %s", qPrintable(q.lastError().text()));
    long long n = 0;
    // Reading each value makes the driver deliver every group; n is kept only for the check below.
    while (q.next())
        n += q.value(1).isValid() ? 1 : 0;
    const double ms = timer.nsecsElapsed() / 1e6;
    if (n == 0)
        qFatal("aggregate: no rows");
    return ms;
}

// makeReport builds the job's report, and ensurePage(0) lays out its first page, the point at
// which a user first sees something. exportPdf then writes the PDF to pdfPath, and a non-empty
// error string from it ends the program.
Timing timeReport(db::Database& db, const report::ReportJob& job, const QString& pdfPath)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
    report->ensurePage(0);
    t.firstPageMs = timer.nsecsElapsed() / 1e6;
    const QString error = report::exportPdf(*report, pdfPath);
    if (!error.isEmpty())
        qFatal("pdf: %s", qPrintable(error));
    t.pdfMs = timer.nsecsElapsed() / 1e6;
    t.pages = report->pagesLaidOut();
    t.rows = report->rowCount();
    return t;
}

// Takes its vector by value, so sorting leaves the caller's order alone. For an even count it
// takes the upper middle value: {3, 1, 2, 5} sorts to {1, 2, 3, 5} and gives 3. It needs at least
// one value, which a run count of at least 1 provides.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The voucher operations, each as the form runs it when the user clicks,
// with the cash-in-hand refresh that follows it.
struct VoucherTimes {
    // Each call of timeVoucherOnce adds one entry to every vector, in milliseconds.
    std::vector<double> save, search, modify, remove, refresh;
};

// Any refusal other than None ends the program and prints the refusal as its number.
void checkRefusal(vouchers::Refusal refusal, const char* what)
{
    if (refusal != vouchers::Refusal::None)
        qFatal("%s refused (%d)", what, int(refusal));
}

// Each call stages a cash payment to the first supplier under the CP number nextVoucherNo gives,
// on the given day. It then times save, search, modify and delete of that voucher, each followed
// by cashBalance, and then cashBalance alone, appending one figure to each list. A new store per
// call carries nothing over from earlier runs.
void timeVoucherOnce(db::Database& db, const Chart& chart, const QDate& day, VoucherTimes& times)
{
    vouchers::VoucherStore store(db, QStringLiteral("ADMINISTRATOR"), /*session*/ 1);
    const ledger::VoucherKey key{QStringLiteral("CP"), ledger::nextVoucherNo(db, QStringLiteral("CP")), day};
    vouchers::VoucherLine line;
    line.srNo = 1;
    line.voucherType = key.voucherType;
    line.voucherNo = key.voucherNo;
    line.vDate = day;
    line.partyCode = chart.suppliers.first();
    line.partyName = QStringLiteral("کھاتہ");
    line.debit = Decimal::val(u"12345.67");
    line.partyDesc = QStringLiteral("CASH PAID");
    store.clear();
    // The store is cleared and given only the supplier's debit line before saving.
    store.addLine(line, key, vouchers::EntryMode::New);

    QElapsedTimer timer;
    timer.start();
    long long currentSrNo = 1;
    // The timer starts only after the line is staged, so the save figure is saveNew plus the
    // refresh, not the building of the line.
    checkRefusal(store.saveNew(key, day, currentSrNo), "save");
    store.cashBalance();
    times.save.push_back(msSince(timer));

    timer.restart();
    // loadPosted returning 0 means the saved voucher was not found, which ends the program.
    if (store.loadPosted(key) == 0)
        qFatal("search found nothing");
    store.cashBalance();
    times.search.push_back(msSince(timer));

    // Finds the srNo of the supplier's line among the loaded lines, taking the last one if several
    // match. It stays 0 when none match, and modifyLine then reports no line. This lookup runs
    // before the timer restarts, so it is not timed.
    long long partyLine = 0;
    for (const vouchers::VoucherLine& l : store.lines())
        if (l.partyCode == line.partyCode)
            partyLine = l.srNo;
    // The change raises the debit from 12,345.67 to 23,456.78. The same key is passed as both the
    // old and the new key, so type, number and date stay as they were.
    vouchers::VoucherLine changed = line;
    changed.debit = Decimal::val(u"23456.78");
    timer.restart();
    if (!store.modifyLine(partyLine, changed, key))
        qFatal("modify: no line");
    checkRefusal(store.saveModified(key, key, day), "modify");
    store.cashBalance();
    times.modify.push_back(msSince(timer));

    // The voucher is loaded again before the timer restarts, so the delete figure covers only
    // deletePosted and the refresh.
    if (store.loadPosted(key) == 0)
        qFatal("search before delete found nothing");
    timer.restart();
    checkRefusal(store.deletePosted(key, day), "delete");
    store.cashBalance();
    times.remove.push_back(msSince(timer));

    // The refresh timed alone is the part that the four figures above include beyond their own
    // operation.
    timer.restart();
    store.cashBalance();
    times.refresh.push_back(msSince(timer));
}

// One size's figures, kept to show the growth from one size to the next.
struct SizeFigures {
    // The row count of this size; main divides it by the previous size's count to get the rows'
    // own growth.
    long long rows = 0;
    // Every size pushes the same labels in the same order, because main pairs the figures of two
    // sizes by index.
    std::vector<std::pair<QString, double>> figures;  // label, median ms
};

// The peak resident memory since the last resetPeak() (VmHWM), in MiB.
void resetPeak()
{
    // On Linux, writing 5 to clear_refs resets the process's peak resident size, so VmHWM starts
    // again from the current size. When the file cannot be opened, nothing is reset and VmHWM
    // still holds the earlier peak.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A figure of /proc/self/status in MiB ("VmHWM:", "VmRSS:"); 0 when not there.
double statusMiB(const char* key)
{
    // Reads the whole file and finds the line that starts with the key. "VmHWM:   204800 kB"
    // leaves "204800 kB" after the key is cut and the text trimmed; its first word, 204800,
    // divided by 1024 is 200.0 MiB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double peakSinceResetMiB()
{
    // Falls back to the getrusage peak when /proc gives nothing. That peak counts from the process
    // start, not from the reset.
    const double peak = statusMiB("VmHWM:");
    return peak > 0 ? peak : peakMiB();
}

// The plain SQL a report needs, every row fetched; the floor it is measured
// against. Several statements run one after the other.
double floorMs(db::Database& db, const std::vector<std::pair<QString, QVariantList>>& statements)
{
    // The timer covers every statement's prepare, execution and fetch, so several statements add
    // up into one floor.
    QElapsedTimer timer;
    timer.start();
    long long fetched = 0;
    for (const auto& [sql, values] : statements) {
        QSqlQuery q(QSqlDatabase::database(db.connectionName()));
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            qFatal("floor: %s", qPrintable(q.lastError().text()));
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("floor: %s", qPrintable(q.lastError().text()));
        // Every non-null value of every column is read, so the driver must hand over each row and
        // column in full. The count only guards against a result that is empty across all
        // statements, which ends the program.
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                fetched += q.value(c).isNull() ? 0 : 1;
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (fetched == 0)
        qFatal("floor: no rows");
    return ms;
}

// Per-run figures of one period report. rows and pagesAtFirst keep the last run's values, and
// pagesAtFirst stays 0 for the invoice search, which lays out no pages.
struct PeriodFigures {
    QString label;
    std::vector<double> floor, first;
    long long rows = 0;
    int pagesAtFirst = 0;
};

// The period reports a user waits on, each timed as the program runs it
// (the job, its period write and its view, to the first page laid out),
// beside the plain SQL it needs, the trial balance of the half-year also
// beside the bare aggregate timed in the same runs; and the whole PDF of the
// busy ledger with the peak memory while it is made.
void timePeriodReports(db::Database& db, const reports::ReportContext& context, const Chart& chart,
                       const QDate& yearStart, const QString& folder, int runs, SizeFigures& result)
{
    // The same date binding as the generator. sum names decimal_sum on SQLite and the built-in SUM
    // on PostgreSQL, and every floor statement below uses it.
    const bool sqlite = db.engine() == db::Engine::SQLite;
    auto day = [&](const QDate& d) { return sqlite ? QVariant(d.toString(Qt::ISODate)) : QVariant(d); };
    const QString sum = sqlite ? QStringLiteral("decimal_sum") : QStringLiteral("SUM");
    const QDate yearEnd = yearStart.addYears(1).addDays(-1);
    // The month and the half-year both start six months into the year; monthEnd is the last day of
    // that month.
    const QDate monthStart = yearStart.addMonths(6);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QDate halfStart = yearStart.addMonths(6);
    const QString cash = chart.cashBank.first();
    // Matches every row except those of JV voucher number 0. In the trial floor, those rows count
    // in the balance before the period rather than in its debits and credits.
    const QString notOpening = QStringLiteral("NOT (VoucherType = 'JV' AND VoucherNo = 0)");

    // The cash account's ledger for the whole year, with the dates also given as dd/MM/yyyy text
    // for the heading.
    reports::AccountPeriod ledgerRequest{cash, QStringLiteral("کھاتہ 1"), yearStart, yearEnd,
                                         yearStart.toString(QStringLiteral("dd/MM/yyyy")),
                                         yearEnd.toString(QStringLiteral("dd/MM/yyyy"))};
    const report::ReportJob ledger = reports::accountReportJob(context, reports::AccountReport::Ledger, ledgerRequest);

    // Builds a job from a named design, with the business header, both dates as dd/MM/yyyy texts,
    // and the period write for the range.
    auto periodJob = [&](const QString& designName, const QDate& from, const QDate& to) {
        report::ReportJob job(reports::design(designName));
        reports::SetReportHeader(job, job.design().source, context.header);
        job.setText(QStringLiteral("DateFromText"), from.toString(QStringLiteral("dd/MM/yyyy")));
        job.setText(QStringLiteral("DateToText"), to.toString(QStringLiteral("dd/MM/yyyy")));
        job.setPeriodWrite(reports::periodWrite(from, to));
        return job;
    };
    report::ReportJob cashBook = periodJob(QStringLiteral("crCashBook"), monthStart, monthEnd);
    // The cash book also gets a selection formula that keeps only the one month.
    cashBook.setSelectionFormula(QStringLiteral("{CashVoucher.VDate} >= %1 and {CashVoucher.VDate} <= %2")
                                     .arg(report::dateLiteral(monthStart), report::dateLiteral(monthEnd)));
    const report::ReportJob profit = periodJob(QStringLiteral("crProfitAndLoss"), yearStart, yearEnd);
    const report::ReportJob trial = periodJob(QStringLiteral("crRecoveryReport"), halfStart, yearEnd);
    const report::ReportJob listing = reports::voucherListingJob(
        context, reports::VoucherListingKind::AllVouchers,
        {monthStart, monthEnd, monthStart.toString(QStringLiteral("dd/MM/yyyy")),
         monthEnd.toString(QStringLiteral("dd/MM/yyyy")), {}});

    using Statements = std::vector<std::pair<QString, QVariantList>>;
    // Ledger floor: the cash account's balance before the year, then its rows of the year in date
    // and serial order.
    const Statements ledgerFloor = {
        {QStringLiteral("SELECT %1(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate < ?").arg(sum),
         {cash, day(yearStart)}},
        {QStringLiteral("SELECT SrNo, VoucherType, VoucherNo, InvoiceNo, VDate, PartyDR, PartyCR, PartyBalance, "
                        "PartyDesc, PartyDescUrdu FROM tblPartyBalance WHERE PartyCode = ? AND VDate >= ? "
                        "AND VDate <= ? ORDER BY VDate, SrNo"),
         {cash, day(yearStart), day(yearEnd)}}};
    // Cash book floor: the cash balance before the month, then, for every voucher that touches
    // cash in the month, its other rows, found by joining on type, number and date.
    const Statements cashBookFloor = {
        {QStringLiteral("SELECT %1(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate < ?").arg(sum),
         {cash, day(monthStart)}},
        {QStringLiteral("SELECT x.VDate, x.SrNo, x.VoucherType, x.VoucherNo, x.PartyCode, x.PartyDesc, x.PartyDR, "
                        "x.PartyCR, x.PartyBalance FROM (SELECT DISTINCT VoucherType, VoucherNo, VDate "
                        "FROM tblPartyBalance WHERE PartyCode = ? AND VDate >= ? AND VDate <= ?) v "
                        "JOIN tblPartyBalance x ON x.VoucherType = v.VoucherType AND x.VoucherNo = v.VoucherNo "
                        "AND x.VDate = v.VDate AND x.PartyCode <> ? ORDER BY x.VDate, x.SrNo"),
         {cash, day(monthStart), day(monthEnd), cash}}};
    // Profit floor: for each account with a code from 20-00-000 to 21-99-999, which as text covers
    // the income and expense groups, the year's debit, credit and balance sums.
    const Statements profitFloor = {
        {QStringLiteral("SELECT PartyCode, %1(PartyDR), %1(PartyCR), %1(PartyBalance) FROM tblPartyBalance "
                        "WHERE PartyCode >= '20-00-000' AND PartyCode <= '21-99-999' AND VDate >= ? AND VDate <= ? "
                        "AND %2 GROUP BY PartyCode").arg(sum, notOpening),
         {day(yearStart), day(yearEnd)}}};
    // Trial floor in one pass: for each account, up to the year end, the balance before the
    // half-year (plus the JV 0 rows), the period's debits and credits, and the closing balance.
    // The three halfStart bindings fill the three date placeholders in order.
    const Statements trialFloor = {
        {QStringLiteral("SELECT PartyCode, %1(CASE WHEN VDate < ? OR NOT %2 THEN PartyBalance ELSE 0 END), "
                        "%1(CASE WHEN VDate >= ? AND %2 THEN PartyDR ELSE 0 END), "
                        "%1(CASE WHEN VDate >= ? AND %2 THEN PartyCR ELSE 0 END), %1(PartyBalance) "
                        "FROM tblPartyBalance WHERE VDate <= ? GROUP BY PartyCode").arg(sum, notOpening),
         {day(halfStart), day(halfStart), day(halfStart), day(yearEnd)}}};
    // Listing floor: every row of the month, ordered by date, type, number and serial.
    const Statements listingFloor = {
        {QStringLiteral("SELECT SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyDesc, PartyDR, PartyCR "
                        "FROM tblPartyBalance WHERE VDate >= ? AND VDate <= ? "
                        "ORDER BY VDate, VoucherType, VoucherNo, SrNo"),
         {day(monthStart), day(monthEnd)}}};
    // Invoice floor: the year's invoices ordered by number, with COALESCE sorting a null type as
    // an empty one.
    const Statements invoiceFloor = {
        {QStringLiteral("SELECT VoucherType, InvoiceNo, VDate, BuyerCode FROM tblSaleInvoice "
                        "WHERE VDate BETWEEN ? AND ? ORDER BY InvoiceNo, COALESCE(VoucherType, '')"),
         {day(yearStart), day(yearEnd)}}};

    struct Case {
        const char* label;
        const report::ReportJob* job;  // null: the invoice search
        const Statements* floor;
    };
    std::vector<double> trialBare;  // the bare aggregate, beside the trial balance
    // In every run, a case times its floor first and then its report.
    const Case cases[] = {{"ledger of the cash account, year", &ledger, &ledgerFloor},
                          {"cash book, one month", &cashBook, &cashBookFloor},
                          {"profit and loss, year", &profit, &profitFloor},
                          {"trial balance of a half-year", &trial, &trialFloor},
                          {"voucher listing, one month", &listing, &listingFloor},
                          {"invoice search, year", nullptr, &invoiceFloor}};
    std::vector<PeriodFigures> figures;
    for (const Case& c : cases) {
        PeriodFigures f;
        f.label = QString::fromLatin1(c.label);
        for (int run = 0; run < runs; ++run) {
            f.floor.push_back(floorMs(db, *c.floor));
            // The bare aggregate is timed only in the trial balance runs, found by the job's
            // address. It covers every row up to a day past the last generated one.
            if (c.job == &trial)
                trialBare.push_back(bareAggregate(db, yearStart.addYears(1)));
            QElapsedTimer timer;
            timer.start();
            // A report is timed to its first page laid out; the invoice search has no report and
            // is timed to its full result list.
            if (c.job) {
                std::unique_ptr<report::Paginator> report = report::makeReport(db, *c.job);
                report->ensurePage(0);
                f.first.push_back(timer.nsecsElapsed() / 1e6);
                f.rows = report->rowCount();
                f.pagesAtFirst = report->pagesLaidOut();
            } else {
                const QList<QStringList> rows = reports::searchAllSaleInvoices(db, yearStart, yearEnd);
                f.first.push_back(timer.nsecsElapsed() / 1e6);
                f.rows = rows.size();
            }
        }
        figures.push_back(f);
    }

    std::printf("period reports, median of %d runs (floor: the plain SQL each needs, every row fetched):\n", runs);
    for (const PeriodFigures& f : figures) {
        const double floor = median(f.floor);
        const double first = median(f.first);
        // Prints each median beside its floor as a ratio: e.g. a first page of 30.0 ms over a
        // floor of 12.0 ms prints 2.50 x. The bracket marks a case that laid out no page, here the
        // invoice search.
        std::printf("  %-34s first page %8.1f ms (%.2f x floor %.1f ms)%s\n", qPrintable(f.label), first,
                    first / floor, floor, f.pagesAtFirst == 0 ? " [whole list]" : "");
        // Two figures per case, floor then first page, pushed in the fixed order of the cases.
        result.figures.push_back({f.label + QStringLiteral(": floor"), floor});
        result.figures.push_back({f.label + QStringLiteral(": first page"), first});
        // It sums the rows the bare aggregate sums, per account and by side.
        if (f.label == QLatin1String("trial balance of a half-year"))
            std::printf("  %-34s first page / bare aggregate %.2f x (bare aggregate %.1f ms)\n", "",
                        first / median(trialBare), median(trialBare));
    }

    // The busy ledger to its last page, with the memory it takes.
    std::vector<double> pdf;
    double peak = 0, before = 0;
    int pages = 0;
    // Each run resets the peak, records the resident size it starts from, and then takes the peak
    // while the whole ledger is made and written. The printed memory figures are the highest over
    // all runs; pages is the last run's count.
    for (int run = 0; run < runs; ++run) {
        resetPeak();
        before = std::max(before, statusMiB("VmRSS:"));
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<report::Paginator> report = report::makeReport(db, ledger);
        const QString error = report::exportPdf(*report, QDir(folder).filePath(QStringLiteral("ledger.pdf")));
        if (!error.isEmpty())
            qFatal("pdf: %s", qPrintable(error));
        pdf.push_back(timer.nsecsElapsed() / 1e6);
        pages = report->pagesLaidOut();
        // Freeing the report first does not lower the reading, since VmHWM holds the highest size
        // reached.
        report.reset();
        peak = std::max(peak, peakSinceResetMiB());
    }
    std::printf("  ledger of the cash account, whole PDF %8.1f ms, %d pages, peak memory while made %.1f MiB "
                "(%.1f MiB when it began)\n",
                median(pdf), pages, peak, before);
    result.figures.push_back({QStringLiteral("ledger whole PDF"), median(pdf)});
}


// Creates a new year database for this size, fills it with accounts and ledger rows, times the
// reports and voucher operations on it and prints them. It then removes the database unless asked
// to keep it and returns the figures in a fixed order.
SizeFigures runSize(const QCommandLineParser& parser, long long rows, int accounts, int runs,
                    const QString& folder)
{
    SizeFigures result;
    result.rows = rows;
    // The name carries the row count and the current time in seconds, so each size, and each run
    // started at a different second, gets its own database.
    const QString name = QStringLiteral("CorvanBench%1x%2").arg(QDateTime::currentSecsSinceEpoch()).arg(rows);
    const QDate yearStart(2025, 7, 1);

    std::unique_ptr<db::Database> db;
    db::PgServer server;
    const bool pg = parser.isSet(QStringLiteral("pg"));
    if (pg) {
        const QString where = parser.value(QStringLiteral("pg"));
        // The port is the text after the last colon and the host is everything before it, so
        // /tmp:5432 gives the socket folder /tmp as host.
        server.host = where.section(u':', 0, -2);
        server.port = where.section(u':', -1).toInt();
        server.user = parser.value(QStringLiteral("pg-user"));
        server.password = qEnvironmentVariable("PGPASSWORD");
        db = createPostgresYearDatabase(server, name, QStringLiteral("bench"), false);
    } else {
        db = createSqliteYearDatabase(folder, name, QStringLiteral("bench"), false);
    }

    std::printf("\nengine: %s, ledger rows: %lld, accounts: %d\n", pg ? "PostgreSQL" : "SQLite", rows, accounts);
    QElapsedTimer timer;
    timer.start();
    // The generation time printed below covers the chart, the ledger and the analyze.
    const Chart chart = makeChart(*db, accounts, yearStart);
    makeLedger(*db, chart, rows, yearStart);
    // PostgreSQL reads an index alone only for pages its visibility map marks,
    // as autovacuum leaves a year that is in use.
    db->execUnprepared(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    // The memory printed is the process peak so far, which includes any earlier size.
    std::printf("generated in %.1f s; peak memory after generating: %.1f MiB\n",
                timer.nsecsElapsed() / 1e9, peakMiB());

    // The context feeds the balance sheet job and the period reports, and its header's business
    // names go on every report.
    reports::ReportContext context{*db, {}, 100, QStringLiteral("ADMINISTRATOR"), yearStart.addYears(1)};
    context.header.business.ClientName = QStringLiteral("BENCH PULSES");
    context.header.business.ClientNameUrdu = QStringLiteral("بینچ دالیں");
    const report::ReportJob balanceSheet = reports::balanceSheetJob(context);
    // Built once from its design; each run copies it and sets the header on the copy, so the base
    // job stays unchanged.
    const report::ReportJob trialBalance(reports::design(QStringLiteral("crTrialBalanceUptoDate")));

    std::vector<double> bare;
    std::vector<Timing> sheet, trial;
    VoucherTimes voucher;
    const QDate voucherDay = yearStart.addDays(200);
    // The bare aggregate, the balance sheet and the trial balance are interleaved within each run
    // rather than timed in separate blocks.
    for (int run = 0; run < runs; ++run) {
        bare.push_back(bareAggregate(*db, yearStart.addYears(1)));
        sheet.push_back(timeReport(*db, balanceSheet, QDir(folder).filePath(QStringLiteral("balance-sheet.pdf"))));
        report::ReportJob job = trialBalance;
        reports::SetReportHeader(job, QStringLiteral("TrialBalanceUptoDate"), context.header);
        trial.push_back(timeReport(*db, job, QDir(folder).filePath(QStringLiteral("trial-balance.pdf"))));
    }
    // The voucher operations are short: more runs for a steady median.
    for (int run = 0; run < std::max(runs, 15); ++run)
        timeVoucherOnce(*db, chart, voucherDay, voucher);

    // The median of one double field of Timing across runs, chosen by a pointer to member.
    auto pick = [](const std::vector<Timing>& v, double Timing::*field) {
        std::vector<double> values;
        for (const Timing& t : v)
            values.push_back(t.*field);
        return median(values);
    };
    const double bareMs = median(bare);
    result.figures.push_back({QStringLiteral("bare aggregate"), bareMs});
    std::printf("median of %d runs (voucher operations: %d runs):\n", runs, std::max(runs, 15));
    std::printf("  bare covering-index aggregate (sum per account up to a date): %8.1f ms\n", bareMs);
    // The ratios compare each report's first page and whole PDF with the bare aggregate of the
    // same size. Pages and rows come from the first run.
    for (const auto& [label, timings] : {std::pair{"balance sheet", &sheet}, std::pair{"trial balance up to date", &trial}}) {
        const double first = pick(*timings, &Timing::firstPageMs);
        const double pdf = pick(*timings, &Timing::pdfMs);
        std::printf("  %-25s first page %8.1f ms (%.2f x bare %.1f ms), whole PDF %8.1f ms (%.2f x bare), "
                    "%d pages, %lld rows\n",
                    label, first, first / bareMs, bareMs, pdf, pdf / bareMs, timings->front().pages,
                    timings->front().rows);
        // Pushed in a fixed order: the balance sheet's first page and PDF, then the trial
        // balance's.
        result.figures.push_back({QString::fromLatin1(label) + QStringLiteral(": first page"), first});
        result.figures.push_back({QString::fromLatin1(label) + QStringLiteral(": PDF"), pdf});
    }
    for (const auto& [label, values] : {std::pair{"voucher save + cash refresh", &voucher.save},
                                        std::pair{"voucher search + cash refresh", &voucher.search},
                                        std::pair{"voucher modify + cash refresh", &voucher.modify},
                                        std::pair{"voucher delete + cash refresh", &voucher.remove},
                                        std::pair{"cash refresh alone", &voucher.refresh}}) {
        const double ms = median(*values);
        std::printf("  %-30s %8.2f ms\n", label, ms);
        result.figures.push_back({QString::fromLatin1(label), ms});
    }
    std::printf("peak memory: %.1f MiB\n", peakMiB());

    timePeriodReports(*db, context, chart, yearStart, folder, runs, result);

    // The connection is closed before the database is dropped or its file removed. With --keep
    // nothing is removed, and with --folder the SQLite file stays too; otherwise the file in the
    // temporary folder is deleted.
    db.reset();
    if (parser.isSet(QStringLiteral("keep")))
        std::printf("kept the database %s\n", qPrintable(name));
    else if (pg)
        db::dropPostgresDatabase(server, name);
    else if (!parser.isSet(QStringLiteral("folder")))
        QFile::remove(db::sqliteFilePath(folder, name));
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    // Painting the PDF needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made after the platform is chosen above, since the platform is read when the application is
    // created.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the up-to-date reports on a generated year."));
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("rows"), QStringLiteral("Ledger rows, or sizes separated by commas (default 100000,1000000)."), QStringLiteral("N"), QStringLiteral("100000,1000000")},
                       {QStringLiteral("huge"), QStringLiteral("Add a run at 10000000 rows (long; several GB of disk).")},
                       {QStringLiteral("accounts"), QStringLiteral("Accounts (default 5000)."), QStringLiteral("A"), QStringLiteral("5000")},
                       {QStringLiteral("runs"), QStringLiteral("Timed runs of each report (default 3)."), QStringLiteral("R"), QStringLiteral("3")},
                       {QStringLiteral("folder"), QStringLiteral("Keep the SQLite database and PDFs in this folder."), QStringLiteral("DIR")},
                       {QStringLiteral("pg"), QStringLiteral("Use PostgreSQL at HOST:PORT (HOST may be a socket folder)."), QStringLiteral("HOST:PORT")},
                       {QStringLiteral("pg-user"), QStringLiteral("PostgreSQL user."), QStringLiteral("USER")},
                       {QStringLiteral("keep"), QStringLiteral("Keep each generated database (its name is printed; SQLite: in --folder).")}});
    parser.process(app);
    QList<long long> sizes;
    // Sizes are split at commas, with empty parts dropped and spaces trimmed, so "100000, 1000000"
    // gives two sizes.
    for (const QString& size : parser.value(QStringLiteral("rows")).split(u',', Qt::SkipEmptyParts))
        sizes << size.trimmed().toLongLong();
    if (parser.isSet(QStringLiteral("huge")))
        sizes << 10000000;
    const int accounts = parser.value(QStringLiteral("accounts")).toInt();
    // At least one run, so every median has a value.
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    // The temporary folder lasts until main returns and is removed then, along with what is in it.
    // With --folder the given folder is used instead, and mkpath creates it if missing.
    QTemporaryDir temp;
    const QString folder = parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : temp.path();
    QDir().mkpath(folder);

    // Sizes run in the order given, each on its own database.
    std::vector<SizeFigures> all;
    for (const long long rows : sizes)
        all.push_back(runSize(parser, rows, accounts, runs, folder));

    // How each figure grows with the rows (at most the rows' own growth is linear).
    for (size_t i = 1; i < all.size(); ++i) {
        // Compares each size with the one before it, figure by figure at the same index. From
        // 100,000 to 1,000,000 rows the row growth is 10.0, and a figure going from 12.0 ms to
        // 90.0 ms prints 7.50 x.
        const double rowGrowth = double(all[i].rows) / double(all[i - 1].rows);
        std::printf("\ngrowth from %lld to %lld rows (%.1f x the rows):\n", all[i - 1].rows, all[i].rows, rowGrowth);
        for (size_t f = 0; f < all[i].figures.size(); ++f)
            std::printf("  %-40s %6.2f x\n", qPrintable(all[i].figures[f].first),
                        all[i].figures[f].second / all[i - 1].figures[f].second);
    }
    return 0;
}
