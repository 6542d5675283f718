#pragma once
// What the tests of the account, comparison and voucher reports share: a
// few accounts, ledger rows written straight into tblPartyBalance, a second
// connection to the same year database, and the printed pages as text.

#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/report/PageText.h"
#include "platform/report/ShowReport.h"
#include "reports/MainWindowReports.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace corvans::test {

inline Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

inline void addAccount(db::Database& db, const QString& code, const QString& name, const QString& urdu = {})
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                           "EntryDate) VALUES (?, ?, ?, 'ADMINISTRATOR', ?)"),
            {code, name, urdu, QDate(2025, 1, 1)});
}

// One ledger row, as any posting writes it.
struct Line {
    QString type;
    long long no = 0;
    QDate date;
    QString code;
    Decimal dr;
    Decimal cr;
    QString desc;
    QDate entered;  // the date stamp; the voucher date when not given
};

inline void postLine(db::Database& db, const Line& l)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, "
                           "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)"),
            {l.type, l.no, l.date, l.code, l.dr.toVariant(), l.cr.toVariant(), (l.dr - l.cr).toVariant(),
             l.desc, l.entered.isValid() ? l.entered : l.date});
}

// A voucher of two lines, debit and credit: balanced by construction.
inline void postVoucher(db::Database& db, const QString& type, long long no, const QDate& date,
                        const QString& debitCode, const QString& creditCode, const Decimal& amount,
                        const QString& desc, const QDate& entered = {})
{
    postLine(db, {type, no, date, debitCode, amount, 0, desc, entered});
    postLine(db, {type, no, date, creditCode, 0, amount, desc, entered});
}

// Debits less credits over the whole ledger (0 when every posting balances).
inline Decimal ledgerDifference(db::Database& db)
{
    Decimal sum;
    for (const db::Row& r : db.select(QStringLiteral("SELECT PartyBalance FROM tblPartyBalance")))
        sum += r.decimal(QStringLiteral("PartyBalance"));
    return sum;
}

inline std::unique_ptr<db::Database> secondConnection(TestDatabase& t)
{
    return t.engine() == db::Engine::PostgreSQL
        ? db::Database::openPostgres(testPgServer(), t.name())
        : db::Database::openSqlite(db::sqliteFilePath(t.folder(), t.name()));
}

inline reports::ReportContext contextFor(db::Database& db, const QString& user = QStringLiteral("ADMINISTRATOR"))
{
    reports::ReportContext context{db, {}, 100, user, QDate(2026, 1, 15)};
    context.header.business.ClientName = QStringLiteral("GOOD PULSES");
    return context;
}

// Every page of the printed report, as lines ("a | b | c").
inline QStringList printedLines(db::Database& db, const report::ReportJob& job)
{
    std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
    report->layoutAll();
    QStringList lines;
    for (int i = 0; i < report->pagesLaidOut(); ++i)
        lines << report::pageLines(report->page(i));
    return lines;
}

// The printed lines that begin with `start`.
inline QStringList linesStarting(const QStringList& lines, const QString& start)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(start))
            out << l;
    return out;
}

}  // namespace corvans::test
