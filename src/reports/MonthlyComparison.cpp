/*
 * Computes the monthly comparison figures into the log-on's rows of
 * tblMonthlyComparisonReportEmpty and describes the two designs that print them. Inside one
 * transaction, fillMonthlyComparison deletes the log-on's earlier rows, asks monthlySums for the
 * per-month sums of the chosen accounts, writes each row through insertRow and stamps
 * tblCVClientInfo. monthlyComparisonJob then prints only the rows of the same user and session, so
 * the fill has to run first. kMonths names both the table's month columns and the designs' fields.
 */
#include "reports/MonthlyComparison.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "reports/ReportDesigns.h"

#include <algorithm>
#include <array>

namespace corvans::reports {

namespace {

// Index 0 is January, so month number m from the query lands at m - 1; the same names are the
// table's columns and the designs' fields.
const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};

// A code whose serial is 000 heads a group; it is no account to sum.
const QString kHeadingPattern = QStringLiteral("%__-__-000");

using Months = std::array<Decimal, 12>;

// The monthly sums of PartyBalance of the year, rounded half to even, per
// account code: `where` chooses the rows, `perAccount` groups by account.
std::vector<std::pair<QString, Months>> monthlySums(db::Database& db, int year, const QString& where,
                                                    const QVariantList& values, bool perAccount)
{
    const db::Dialect dialect(db.engine());
    const QString month = dialect.monthOf(QStringLiteral("VDate"));
    // Without per-account grouping every row gets the same empty code, so the query groups by
    // month only and the result holds at most one entry.
    const QString account = perAccount ? QStringLiteral("PartyCode") : QStringLiteral("''");
    QVariantList bound = values;
    // The where clause's placeholders come before the two dates in the statement, so its values
    // are bound first; year 2024 then binds 2024-01-01 and 2024-12-31.
    bound << QDate(year, 1, 1) << QDate(year, 12, 31);
    const std::vector<db::Row> rows = db.select(
        QStringLiteral("SELECT %1 AS Code, %2 AS M, %3 AS Balance FROM tblPartyBalance "
                       "WHERE %4 AND VDate >= ? AND VDate <= ? GROUP BY %5%2")
            .arg(account, month, dialect.sum(QStringLiteral("PartyBalance")), where,
                 perAccount ? QStringLiteral("PartyCode, ") : QString()),
        bound);
    std::vector<std::pair<QString, Months>> sums;
    for (const db::Row& r : rows) {
        const QString code = r.text(QStringLiteral("Code"));
        // Rows come one per account and month, in no promised order. Each code's entry is
        // therefore looked up and created on its first row, and entries keep that first-seen
        // order.
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == code; });
        if (it == sums.end()) {
            sums.push_back({code, Months{}});
            it = sums.end() - 1;
        }
        const long long m = r.integer(QStringLiteral("M"));
        // A month number outside 1..12 is dropped. Half-to-even rounding turns 2.5 into 2 and 3.5
        // into 4.
        if (m >= 1 && m <= 12)
            it->second[size_t(m - 1)] = r.decimal(QStringLiteral("Balance")).roundHalfEven(0);
    }
    return sums;
}

// Gives "January,...,December" in kMonths order, the same order in which insertRow appends the
// twelve values.
QString monthColumns()
{
    QStringList names;
    for (const char* m : kMonths)
        names << QString::fromLatin1(m);
    return names.join(u',');
}

void insertRow(db::Database& db, const QString& userName, long long session, const QVariant& code,
               const QVariant& name, const Months& months)
{
    // Four fixed values followed by twelve months fill the sixteen placeholders below; the profit
    // and loss row passes a null code and name.
    QVariantList values{userName, session, code, name};
    for (const Decimal& m : months)
        values << m.toVariant();
    db.exec(QStringLiteral("INSERT INTO tblMonthlyComparisonReportEmpty (UserName,SessionId,PartyCode,PartyName,%1) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                .arg(monthColumns()),
            values);
}

}  // namespace

MonthlyComparisonTexts monthlyComparisonTexts(MonthlyComparison kind)
{
    switch (kind) {
    case MonthlyComparison::ProfitAndLoss:
        return {"MONTHLY PROFIT AND LOSS REPORT", "crMonthlyProfitAndLossReport",
                "MONTHLY PROFIT AND LOSS REPORT", "MONTHLY INCOM COMPARISON REPORT"};
    case MonthlyComparison::Expense:
        return {"MONTHLY EXPENSES REPORT", "crMonthlyComparisonReport",
                "MONTHLY EXPENSES COMPARISON REPORT", "MONTHLY EXPENSE COMPARISON REPORT"};
    case MonthlyComparison::Income:
        // Income, and any value the switch does not name, takes the texts after the switch.
        break;
    }
    return {"MONTHLY INCOME REPORT", "crMonthlyComparisonReport", "MONTHLY INCOME COMPARISON REPORT",
            "MONTHLY INCOME COMPARISON REPORT"};
}

int fillMonthlyComparison(db::Database& db, MonthlyComparison kind, int year, const QString& userName,
                          long long session)
{
    const db::Dialect dialect(db.engine());
    db::Transaction tx(db);
    // Clearing first makes a second run for the same log-on replace its rows instead of adding to
    // them.
    db.exec(QStringLiteral("DELETE FROM tblMonthlyComparisonReportEmpty WHERE UserName = ? AND SessionId = ?"),
            {userName, session});
    int written = 0;
    if (kind == MonthlyComparison::ProfitAndLoss) {
        // Every code above 20-10-000 as text, headings left out, summed together: per month, debit
        // less credit over the income and expense accounts at once.
        const auto sums = monthlySums(db, year, QStringLiteral("PartyCode > ? AND PartyCode NOT LIKE ?"),
                                      {QStringLiteral("20-10-000"), kHeadingPattern}, false);
        // A year without postings leaves no entry, so the single row gets twelve zeros.
        insertRow(db, userName, session, QVariant(), QVariant(), sums.empty() ? Months{} : sums.front().second);
        written = 1;
    } else {
        const bool expense = kind == MonthlyComparison::Expense;
        // Both bounds are inclusive. The heading pattern drops codes such as 21-20-000 that lie
        // inside the expense range.
        const QVariantList range = expense
            ? QVariantList{QStringLiteral("21-10-001"), QStringLiteral("21-99-999"), kHeadingPattern}
            : QVariantList{QStringLiteral("20-10-001"), QStringLiteral("20-10-999"), kHeadingPattern};
        const QString where = QStringLiteral("PartyCode >= ? AND PartyCode <= ? AND PartyCode NOT LIKE ?");
        const auto sums = monthlySums(db, year, where, range, true);
        // Accounts come from tblPartyInfo under the same filter, so an account without postings
        // still gets a row of zeros. Sums for a code that is missing from tblPartyInfo are not
        // written.
        const std::vector<db::Row> accounts = db.select(
            QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo WHERE %1 ORDER BY %2")
                .arg(where, dialect.byteOrder(QStringLiteral("PartyCode"))),
            range);
        for (const db::Row& a : accounts) {
            const QString code = a.text(QStringLiteral("PartyCode"));
            const auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == code; });
            insertRow(db, userName, session, code, a.text(QStringLiteral("PartyName")),
                      it == sums.end() ? Months{} : it->second);
            ++written;
        }
    }
    // The statement has no WHERE: every row of tblCVClientInfo gets 1 January of the year and the
    // comparison's period title.
    db.exec(QStringLiteral("UPDATE tblCVClientInfo SET SDate = ?, PartyName = ?"),
            {QDate(year, 1, 1), QString::fromLatin1(monthlyComparisonTexts(kind).periodTitle)});
    tx.commit();
    return written;
}

report::ReportJob monthlyComparisonJob(const ReportContext& context, MonthlyComparison kind,
                                       const QString& yearText)
{
    const MonthlyComparisonTexts texts = monthlyComparisonTexts(kind);
    report::ReportJob job(design(QString::fromLatin1(texts.designer)));
    SetReportHeader(job, QStringLiteral("tblMonthlyComparisonReportEmpty"), context.header);
    // Overrides the design's default title, which for crMonthlyComparisonReport is the expense
    // title, so the income comparison prints its own.
    job.setText(QStringLiteral("TitleText"), QString::fromLatin1(texts.title));
    job.setText(QStringLiteral("YearText"), yearText);
    // The table holds every log-on's comparison; this log-on's rows only.
    job.restrictTo(QStringLiteral("UserName"), context.userName);
    job.restrictTo(QStringLiteral("SessionId"), Decimal(context.session));
    return job;
}

void addMonthlyComparisonDesigns(report::DesignRegistry& registry)
{
    // Builds two designs. The per-account one (net false) has code and name columns, code order,
    // and month and report totals. The profit and loss one (net true) prints only its single row's
    // months and their row total.
    for (const bool net : {false, true}) {
        report::Design d;
        d.name = net ? QStringLiteral("crMonthlyProfitAndLossReport") : QStringLiteral("crMonthlyComparisonReport");
        d.source = QStringLiteral("tblMonthlyComparisonReportEmpty");
        d.fields = {{QStringLiteral("UserName")},
                    {QStringLiteral("SessionId"), report::FieldKind::Number},
                    {QStringLiteral("PartyCode")},
                    {QStringLiteral("PartyName")}};
        if (!net) {
            d.columns.push_back({QStringLiteral("PartyCode"), QStringLiteral("A/C CODE"), 1.1});
            d.columns.push_back({QStringLiteral("PartyName"), QStringLiteral("A/C NAME"), 2.4});
            d.orderBy = {QStringLiteral("PartyCode")};
        }
        report::Column total{QString(), QStringLiteral("TOTAL"), 1.4, report::Format::Amount};
        total.value = report::ColumnValue::RowTotal;
        total.total = true;
        for (const char* month : kMonths) {
            const QString name = QString::fromLatin1(month);
            d.fields.push_back({name, report::FieldKind::Number});
            // Each caption is the first three letters of the month, upper-cased: January prints as
            // JAN.
            report::Column c{name, name.left(3).toUpper(), 1.0, report::Format::Amount};
            c.total = !net;
            d.columns.push_back(c);
            // The TOTAL column sums the twelve month fields of its own row. It is pushed after
            // them, so it prints last.
            total.sumOf << name;
        }
        d.columns.push_back(total);
        d.reportTotals = !net;
        d.textObjects = {{QStringLiteral("TitleText"), QString::fromLatin1(
                              monthlyComparisonTexts(net ? MonthlyComparison::ProfitAndLoss
                                                         : MonthlyComparison::Expense).title)},
                         {QStringLiteral("YearText"), QString()}};
        d.titleObject = QStringLiteral("TitleText");
        d.subtitle = {{QStringLiteral("YEAR:"), QStringLiteral("YearText")}};
        d.logo = true;
        d.landscape = true;
        registry.add(std::move(d));
    }
}

}  // namespace corvans::reports
