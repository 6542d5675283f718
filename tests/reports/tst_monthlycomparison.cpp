// The monthly comparisons: the fill of the user's scratch rows (account
// ranges, headings, months of the chosen year only, half-to-even months,
// rows of zeros), the period row, two users at once on two connections, and
// the printed report, whose month columns add up to each row's total.

#include "AccountReportsFixture.h"
#include "reports/MonthlyComparison.h"
#include "users/LogOnSession.h"

using namespace corvans;
using namespace corvans::reports;
using namespace corvans::test;

namespace {

// code -> "Jan Feb ... Dec" of the log-on's rows, in the order stored.
QStringList storedRows(db::Database& db, const QString& user, long long session = 0)
{
    QStringList out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT * FROM tblMonthlyComparisonReportEmpty "
                                                     "WHERE UserName = ? AND SessionId = ?"),
                                      {user, session})) {
        QStringList months;
        for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"})
            months << r.decimal(QString::fromLatin1(m)).toString();
        out << r.text(QStringLiteral("PartyCode")) + u' ' + months.join(u' ');
    }
    return out;
}

// A small year: two income accounts (one never posted), two expense
// accounts in two sub-groups, their headings, an account beyond group 21 and
// the cash account that pays and receives.
void fixtureYear(db::Database& db)
{
    const QString cash = QStringLiteral("19-10-001");
    addAccount(db, cash, QStringLiteral("CASH IN HAND"));
    addAccount(db, QStringLiteral("20-10-000"), QStringLiteral("INCOME"));
    addAccount(db, QStringLiteral("20-10-001"), QStringLiteral("BROKERAGE INCOME"));
    addAccount(db, QStringLiteral("20-10-002"), QStringLiteral("RENT INCOME"));
    addAccount(db, QStringLiteral("21-10-000"), QStringLiteral("EXPENSES"));
    addAccount(db, QStringLiteral("21-10-001"), QStringLiteral("SALARIES"));
    addAccount(db, QStringLiteral("21-20-000"), QStringLiteral("OTHER EXPENSES"));
    addAccount(db, QStringLiteral("21-20-001"), QStringLiteral("ELECTRICITY"));
    addAccount(db, QStringLiteral("22-10-001"), QStringLiteral("TAXES"));
    const auto cp = [&](int no, const QDate& d, const char* code, const char* amount) {
        postVoucher(db, QStringLiteral("CP"), no, d, QString::fromLatin1(code), cash, dec(amount), QStringLiteral("PAID"));
    };
    const auto cr = [&](int no, const QDate& d, const char* code, const char* amount) {
        postVoucher(db, QStringLiteral("CR"), no, d, cash, QString::fromLatin1(code), dec(amount), QStringLiteral("RECEIVED"));
    };
    // Ties round half to even: 1234.5 -> 1234, 1235.5 -> 1236.
    cp(1, QDate(2025, 1, 10), "21-10-001", "1000.25");
    cp(2, QDate(2025, 1, 20), "21-10-001", "234.25");
    cp(3, QDate(2025, 2, 5), "21-10-001", "1235.5");
    cp(4, QDate(2025, 12, 31), "21-20-001", "300");   // the last day counts in December
    cp(5, QDate(2024, 12, 31), "21-20-001", "999");   // other years never count
    cp(6, QDate(2026, 1, 1), "21-20-001", "888");
    cp(7, QDate(2025, 3, 1), "21-10-000", "50");      // a heading: no row, not in the net
    cp(8, QDate(2025, 3, 15), "22-10-001", "70");     // beyond group 21: only in the net
    cr(1, QDate(2025, 1, 15), "20-10-001", "2000");
    cr(2, QDate(2025, 3, 2), "20-10-001", "400.5");   // -400.5 -> -400
}

}  // namespace

class TestMonthlyComparison : public QObject {
    Q_OBJECT
private slots:
    void fillsEachComparison()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        QCOMPARE(ledgerDifference(db), Decimal());
        const QString user = QStringLiteral("ADMINISTRATOR");

        QCOMPARE(fillMonthlyComparison(db, MonthlyComparison::Expense, 2025, user, 0), 2);
        QCOMPARE(storedRows(db, user),
                 QStringList({"21-10-001 1234 1236 0 0 0 0 0 0 0 0 0 0", "21-20-001 0 0 0 0 0 0 0 0 0 0 0 300"}));

        // Income replaces the expense rows; an account never posted gets zeros.
        QCOMPARE(fillMonthlyComparison(db, MonthlyComparison::Income, 2025, user, 0), 2);
        QCOMPARE(storedRows(db, user),
                 QStringList({"20-10-001 -2000 0 -400 0 0 0 0 0 0 0 0 0", "20-10-002 0 0 0 0 0 0 0 0 0 0 0 0"}));

        // The net: every account above 20-10-000 but the headings.
        QCOMPARE(fillMonthlyComparison(db, MonthlyComparison::ProfitAndLoss, 2025, user, 0), 1);
        QCOMPARE(storedRows(db, user), QStringList({" -766 1236 -330 0 0 0 0 0 0 0 0 300"}));

        // A year without postings: one row of zeros.
        QCOMPARE(fillMonthlyComparison(db, MonthlyComparison::ProfitAndLoss, 2023, user, 0), 1);
        QCOMPARE(storedRows(db, user), QStringList({" 0 0 0 0 0 0 0 0 0 0 0 0"}));
    }

    // The period row: 1 January and the title; the end of the period stays.
    void writesThePeriodRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("expense") << int(MonthlyComparison::Expense) << "MONTHLY EXPENSE COMPARISON REPORT";
        QTest::newRow("income") << int(MonthlyComparison::Income) << "MONTHLY INCOME COMPARISON REPORT";
        QTest::newRow("net") << int(MonthlyComparison::ProfitAndLoss) << "MONTHLY INCOM COMPARISON REPORT";
    }
    void writesThePeriodRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        TestDatabase t;
        db::Database& db = t.db();
        db.exec(QStringLiteral("UPDATE tblCVClientInfo SET SDate = ?, EDate = ?"), {QDate(2024, 7, 1), QDate(2025, 6, 30)});
        fillMonthlyComparison(db, MonthlyComparison(kind), 2025, QStringLiteral("ADMINISTRATOR"), 0);
        const db::Row row = *db.selectOne(QStringLiteral("SELECT SDate, EDate, PartyName FROM tblCVClientInfo"));
        QCOMPARE(row.date(QStringLiteral("SDate")), QDate(2025, 1, 1));
        QCOMPARE(row.date(QStringLiteral("EDate")), QDate(2025, 6, 30));
        QCOMPARE(row.text(QStringLiteral("PartyName")), title);
    }

    // Two users on two connections: each refill replaces only its own rows,
    // and each report prints only its user's rows.
    void twoUsersAtOnce()
    {
        TestDatabase t;
        fixtureYear(t.db());
        const std::unique_ptr<db::Database> other = secondConnection(t);
        const QString admin = QStringLiteral("ADMINISTRATOR"), clerk = QStringLiteral("CLERK");
        QCOMPARE(fillMonthlyComparison(t.db(), MonthlyComparison::Expense, 2025, admin, 0), 2);
        QCOMPARE(fillMonthlyComparison(*other, MonthlyComparison::Income, 2025, clerk, 0), 2);
        QCOMPARE(fillMonthlyComparison(t.db(), MonthlyComparison::Expense, 2025, admin, 0), 2);
        QCOMPARE(storedRows(*other, clerk).first(), QStringLiteral("20-10-001 -2000 0 -400 0 0 0 0 0 0 0 0 0"));
        QCOMPARE(storedRows(t.db(), admin).size(), qsizetype(2));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblMonthlyComparisonReportEmpty")).toInt(), 4);

        const QStringList adminLines = printedLines(t.db(), monthlyComparisonJob(contextFor(t.db(), admin),
                                                                             MonthlyComparison::Expense, QStringLiteral("2025")));
        QCOMPARE(linesStarting(adminLines, QStringLiteral("20-10")), QStringList());
        QCOMPARE(linesStarting(adminLines, QStringLiteral("21-")).size(), qsizetype(2));
    }

    // Two log-ons under one user name, each on its own connection, fill the
    // expense comparison for two years, one after the other, and then both
    // print: each prints its own year's figures, and a refill replaces only
    // its own rows.
    void twoLogOnsOfOneNameAtOnce()
    {
        TestDatabase t;
        fixtureYear(t.db());
        const std::unique_ptr<db::Database> other = secondConnection(t);
        const QString admin = QStringLiteral("ADMINISTRATOR");
        const auto logOnA = admin::LogOnSession::start(t.db(), admin);
        const auto logOnB = admin::LogOnSession::start(*other, admin);
        QVERIFY(logOnA->id() != logOnB->id());
        QCOMPARE(fillMonthlyComparison(t.db(), MonthlyComparison::Expense, 2025, admin, logOnA->id()), 2);
        QCOMPARE(fillMonthlyComparison(*other, MonthlyComparison::Expense, 2024, admin, logOnB->id()), 2);
        QCOMPARE(storedRows(t.db(), admin, logOnA->id()),
                 QStringList({"21-10-001 1234 1236 0 0 0 0 0 0 0 0 0 0", "21-20-001 0 0 0 0 0 0 0 0 0 0 0 300"}));
        QCOMPARE(storedRows(*other, admin, logOnB->id()),
                 QStringList({"21-10-001 0 0 0 0 0 0 0 0 0 0 0 0", "21-20-001 0 0 0 0 0 0 0 0 0 0 0 999"}));

        reports::ReportContext contextA = contextFor(t.db(), admin);
        contextA.session = logOnA->id();
        reports::ReportContext contextB = contextFor(*other, admin);
        contextB.session = logOnB->id();
        const auto printed = [](reports::ReportContext& context, const char* year) {
            std::unique_ptr<report::Paginator> report = report::makeReport(
                context.db, monthlyComparisonJob(context, MonthlyComparison::Expense, QString::fromLatin1(year)));
            report->layoutAll();
            return std::make_pair(report->rowCount(), report->page(0));
        };
        const auto [rowsA, pageA] = printed(contextA, "2025");
        QCOMPARE(rowsA, 2LL);
        QCOMPARE(report::cellAt(pageA, QStringLiteral("SALARIES"), QStringLiteral("TOTAL")), QStringLiteral("2,470.00"));
        QCOMPARE(report::cellAt(pageA, QStringLiteral("ELECTRICITY"), QStringLiteral("DEC")), QStringLiteral("300.00"));
        const auto [rowsB, pageB] = printed(contextB, "2024");
        QCOMPARE(rowsB, 2LL);
        QCOMPARE(report::cellAt(pageB, QStringLiteral("SALARIES"), QStringLiteral("TOTAL")), QStringLiteral("0.00"));
        QCOMPARE(report::cellAt(pageB, QStringLiteral("ELECTRICITY"), QStringLiteral("DEC")), QStringLiteral("999.00"));

        // A refills the net for 2025: B's rows stay as they were.
        QCOMPARE(fillMonthlyComparison(t.db(), MonthlyComparison::ProfitAndLoss, 2025, admin, logOnA->id()), 1);
        QCOMPARE(storedRows(*other, admin, logOnB->id()).size(), qsizetype(2));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblMonthlyComparisonReportEmpty")).toInt(), 3);
    }

    // The printed comparison: title and year, each account's months and its
    // total, and a grand total whose months add up to its total as well.
    void printsMonthsAndTotals()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        fillMonthlyComparison(db, MonthlyComparison::Expense, 2025, QStringLiteral("ADMINISTRATOR"), 0);
        const report::ReportJob job =
            monthlyComparisonJob(contextFor(db), MonthlyComparison::Expense, QStringLiteral("2025"));
        std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
        report->layoutAll();
        const report::Page& page = report->page(0);
        const QString dump = report::pageDump(page);
        QVERIFY2(dump.contains(QStringLiteral("MONTHLY EXPENSES COMPARISON REPORT")), qPrintable(dump));
        QCOMPARE(report::findTexts(page, QStringLiteral("YEAR: 2025")).size(), size_t(1));
        QCOMPARE(report::cellAt(page, QStringLiteral("SALARIES"), QStringLiteral("JAN")), QStringLiteral("1,234.00"));
        QCOMPARE(report::cellAt(page, QStringLiteral("SALARIES"), QStringLiteral("FEB")), QStringLiteral("1,236.00"));
        QCOMPARE(report::cellAt(page, QStringLiteral("SALARIES"), QStringLiteral("TOTAL")), QStringLiteral("2,470.00"));
        QCOMPARE(report::cellAt(page, QStringLiteral("ELECTRICITY"), QStringLiteral("DEC")), QStringLiteral("300.00"));
        QCOMPARE(report::cellAt(page, QStringLiteral("ELECTRICITY"), QStringLiteral("TOTAL")), QStringLiteral("300.00"));
        // Every printed row: its month cells add up to its total cell.
        const QStringList months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        for (const QString& row : {QStringLiteral("SALARIES"), QStringLiteral("ELECTRICITY")}) {
            Decimal sum;
            for (const QString& m : months)
                sum += Decimal::val(report::cellAt(page, row, m).remove(u','));
            QCOMPARE(sum, Decimal::val(report::cellAt(page, row, QStringLiteral("TOTAL")).remove(u',')));
        }
        QVERIFY2(dump.contains(QStringLiteral("2,770.00")), qPrintable(dump));  // the grand total
    }

    // The net comparison prints its one row under its own title.
    void printsTheNetRow()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        fillMonthlyComparison(db, MonthlyComparison::ProfitAndLoss, 2025, QStringLiteral("ADMINISTRATOR"), 0);
        const report::ReportJob job =
            monthlyComparisonJob(contextFor(db), MonthlyComparison::ProfitAndLoss, QStringLiteral("2025"));
        QCOMPARE(job.design().name, QStringLiteral("crMonthlyProfitAndLossReport"));
        std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
        report->layoutAll();
        const report::Page& page = report->page(0);
        QVERIFY(report::pageDump(page).contains(QStringLiteral("MONTHLY PROFIT AND LOSS REPORT")));
        QCOMPARE(report->rowCount(), 1LL);
        QCOMPARE(report::cellAt(page, QStringLiteral("-766.00"), QStringLiteral("TOTAL")), QStringLiteral("440.00"));
    }
};

QTEST_MAIN(TestMonthlyComparison)
#include "tst_monthlycomparison.moc"
