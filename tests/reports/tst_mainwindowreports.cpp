// The seven reports the main window prints directly, on each engine: the
// views carry what their designs read, each report selects the rows its
// formula says, LAST RECEIVED PAYMENT follows its algorithm on the log-on's
// own scratch rows only, and the windows get their captions.

#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/report/ShowReport.h"
#include "reports/LastReceivedPayment.h"
#include "reports/MainWindowReports.h"
#include "reports/ReportDesigns.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"
#include "users/LogOnSession.h"

#include <QTest>

using namespace corvans;
using namespace corvans::reports;
using corvans::report::ReportJob;
using corvans::report::ReportRow;
using corvans::test::RecordingMessages;
using corvans::test::TestDatabase;

namespace {

Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

void account(db::Database& db, const QString& code, const QString& name, const QString& urdu = {})
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                           "EntryDate) VALUES (?, ?, ?, 'ADMINISTRATOR', ?)"),
            {code, name, urdu, QDate(2025, 7, 1)});
}

void post(db::Database& db, const QString& code, const QDate& date, const Decimal& dr,
          const Decimal& cr, const QString& desc, const QVariant& name = QVariant())
{
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, "
                           "PartyName, PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                           "VALUES ('CR', 1, ?, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)"),
            {date, code, name, dr.toVariant(), cr.toVariant(), (dr - cr).toVariant(), desc, date});
}

// The rows a job selects, each as "field=value" for the fields asked.
QStringList selected(db::Database& db, const ReportJob& job, const QStringList& fields)
{
    QStringList out;
    std::unique_ptr<report::RowSource> rows = report::openRows(job, db);
    while (std::optional<ReportRow> row = rows->next()) {
        QStringList parts;
        for (const QString& f : fields) {
            const QVariant v = row->value(job.design().fieldIndex(f));
            parts << (v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString()
                      : v.typeId() == QMetaType::QDate      ? v.toDate().toString(Qt::ISODate)
                                                            : v.toString());
        }
        out << parts.join(u' ');
    }
    return out;
}

ReportContext contextFor(db::Database& db, const QString& user = QStringLiteral("ADMINISTRATOR"))
{
    ReportContext context{db, {}, 100, user, QDate(2026, 1, 15)};
    context.header.business.ClientName = QStringLiteral("GOOD PULSES");
    context.header.business.ClientNameUrdu = QStringLiteral("اچھی دالیں");
    return context;
}

}  // namespace

class TestMainWindowReports : public QObject {
    Q_OBJECT
private slots:
    // Every design of the program reads only columns its view has, and its
    // own formula binds: a report never fails on its own definition.
    void everyDesignReadsItsSource()
    {
        TestDatabase t({.smallChart = true});
        const ReportContext context = contextFor(t.db());
        for (const ReportJob& job : {balanceSheetJob(context), cashAndBankUptoDateJob(context),
                                     chartOfAccountJob(context, false), chartOfAccountJob(context, true),
                                     lastReceivedPaymentJob(context), postDatedChequeJob(context),
                                     itemCodingJob(context)}) {
            QVERIFY2(job.formulaError().isEmpty(), qPrintable(job.formulaError()));
            try {
                std::unique_ptr<report::Paginator> report = report::makeReport(t.db(), job);
                report->layoutAll();
                QVERIFY(report->pagesLaidOut() >= 1);
            } catch (const db::DbError& e) {
                QFAIL(qPrintable(job.design().name + QStringLiteral(": ") + e.message()));
            }
        }
        // Every other design of the program reads its source too.
        for (const QString& name : designs().names()) {
            try {
                report::makeReport(t.db(), ReportJob(design(name)))->layoutAll();
            } catch (const std::exception& e) {
                QFAIL(qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(e.what())));
            }
        }
    }

    // BALANCE SHEET: codes 14-00-000 to 19-99-999 compared as text, with the
    // balances summed per account.
    void balanceSheetSelectsTheCodeRange()
    {
        TestDatabase t;
        db::Database& db = t.db();
        const QStringList codes = {"13-99-999", "14-00-000", "14-10-001", "19-10-001", "19-99-999",
                                   "19-99-9999", "20-00-000", "140-00-000"};
        for (const QString& code : codes) {
            account(db, code, QStringLiteral("A ") + code);
            post(db, code, QDate(2025, 7, 1), dec("100"), 0, QStringLiteral("X"));
        }
        post(db, QStringLiteral("19-10-001"), QDate(2025, 8, 1), 0, dec("250.50"), QStringLiteral("Y"));
        const ReportJob job = balanceSheetJob(contextFor(db));
        QCOMPARE(job.text(QStringLiteral("TitleText")), QStringLiteral("BALANCE SHEET"));
        QCOMPARE(selected(db, job, {"PartyCode", "PartyBalance", "Debit", "Credit"}),
                 QStringList({"14-00-000 100 100 0", "14-10-001 100 100 0",
                              "140-00-000 100 100 0", "19-10-001 -150.5 0 150.5",
                              "19-99-999 100 100 0"}));
    }

    void viewsGiveTheirRows()
    {
        TestDatabase t({.smallChart = true});
        db::Database& db = t.db();
        const ReportContext context = contextFor(db);
        // Cash and banks: the demo's cash in hand and bank, nothing else.
        QCOMPARE(selected(db, cashAndBankUptoDateJob(context), {"PartyCode", "PartyBalance", "GroupName"}),
                 QStringList({"19-10-001 100000 CASH", "19-20-001 -200000 BANKS"}));
        // Chart of accounts: headings left out; by code, or by name.
        const QStringList byCode = selected(db, chartOfAccountJob(context, false), {"PartyCode"});
        QVERIFY(!byCode.contains(QStringLiteral("19-10-000")));
        QVERIFY(byCode.contains(QStringLiteral("19-10-001")));
        QCOMPARE(byCode.first(), QStringLiteral("10-10-001"));
        const QStringList byName = selected(db, chartOfAccountJob(context, true), {"PartyName"});
        QCOMPARE(byName.first(), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(byName.size(), byCode.size());
        // Items with their goods account's name.
        QCOMPARE(selected(db, itemCodingJob(context), {"ItemCode", "WeightFormula", "AccountName"}).first(),
                 QStringLiteral("01-01-001 40 MOONG STOCK"));
        // Post-dated cheques with the account's and the bank's names.
        db.exec(QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, PartyName, PartyCode, "
                               "VDate, ChequeDate, Description, Amount, BankName, BankCode, Status, CareOf, "
                               "UserName, EntryDate) VALUES ('PD', 1, '', '11-10-001', ?, ?, 'CHQ 1', ?, '', "
                               "'19-20-001', 'PENDING', '', 'ADMINISTRATOR', ?)"),
                {QDate(2025, 7, 1), QDate(2025, 9, 1), dec("12500.75").toVariant(), QDate(2025, 7, 1)});
        QCOMPARE(selected(db, postDatedChequeJob(context), {"VoucherNo", "ChequeDate", "PartyName", "BankName", "Amount"}),
                 QStringList({"1 2025-09-01 KARACHI DAL MILLS CITY BANK 12500.75"}));
    }

    // LAST RECEIVED PAYMENT, row by row as its algorithm gives them.
    void lastReceivedPaymentRows()
    {
        TestDatabase t;
        db::Database& db = t.db();
        const QDate d1(2025, 8, 1), d2(2025, 9, 1);
        // Rounding half to even.
        post(db, QStringLiteral("17-10-001"), d1, 0, dec("1500.5"), QStringLiteral("HALF DOWN"));
        post(db, QStringLiteral("17-10-002"), d1, 0, dec("1501.5"), QStringLiteral("HALF UP"));
        // An older credit does not count: the latest row is a debit.
        post(db, QStringLiteral("17-10-003"), d1, 0, dec("900"), QStringLiteral("OLD CREDIT"));
        post(db, QStringLiteral("17-10-003"), d2, dec("400"), 0, QStringLiteral("LATEST DEBIT"));
        // Debit and credit on the latest day: the first posted decides.
        post(db, QStringLiteral("17-10-004"), d2, dec("10"), 0, QStringLiteral("DEBIT FIRST"));
        post(db, QStringLiteral("17-10-004"), d2, 0, dec("20"), QStringLiteral("CREDIT SECOND"));
        post(db, QStringLiteral("18-99-999"), d2, 0, dec("30"), QStringLiteral("CREDIT FIRST"));
        post(db, QStringLiteral("18-99-999"), d2, dec("40"), 0, QStringLiteral("DEBIT SECOND"));
        // Headings and codes outside the range never appear.
        post(db, QStringLiteral("17-10-000"), d1, 0, dec("5"), QStringLiteral("HEADING"));
        post(db, QStringLiteral("17-09-999"), d1, 0, dec("5"), QStringLiteral("BELOW"));
        post(db, QStringLiteral("19-00-000"), d1, 0, dec("5"), QStringLiteral("ABOVE"));
        post(db, QStringLiteral("18-99-9999"), d1, 0, dec("5"), QStringLiteral("ABOVE AS TEXT"));
        // A named opening row forms a group of its own, dated on that row.
        post(db, QStringLiteral("18-10-001"), QDate(2025, 7, 1), 0, dec("700"),
             QStringLiteral("OPENING BALANCE"), QStringLiteral("SHAH"));
        post(db, QStringLiteral("18-10-001"), d2, 0, dec("60"), QStringLiteral("RECEIVED"));

        // Another user's scratch rows stay as they are.
        db.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo, VoucherType, PartyCode, "
                               "PartyCR, DBCR, Status) VALUES ('CLERK', 1, 'CR', '17-10-001', 5, 'INSERT', 'NEW')"));

        const QStringList expected = {
            "17-10-001  2025-08-01 1500 HALF DOWN",
            "17-10-002  2025-08-01 1502 HALF UP",
            "17-10-004  2025-09-01 0 DEBIT FIRST",  // kept off the report by its formula
            "17-10-003  2025-09-01 0 LATEST DEBIT",
            "18-10-001  2025-09-01 60 RECEIVED",
            "18-10-001 SHAH 2025-07-01 700 OPENING BALANCE",
            "18-99-999  2025-09-01 30 CREDIT FIRST"};
        ReportContext mine = contextFor(db);
        mine.session = 1;
        for (int run = 0; run < 2; ++run) {  // a second run gives the same rows
            QCOMPARE(fillLastReceivedPayment(db, QStringLiteral("ADMINISTRATOR"), mine.session), 7);
            const std::vector<db::Row> rows = db.select(QStringLiteral(
                "SELECT PartyCode, PartyName, VDate, PartyCR, PartyDesc FROM tblPartyBalanceEmpty "
                "WHERE UserName = 'ADMINISTRATOR'"));
            QStringList got;
            for (const db::Row& r : rows)
                got << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(r.text("PartyCode"), r.text("PartyName"),
                                r.date("VDate").toString(Qt::ISODate), r.decimal("PartyCR").toString(),
                                r.text("PartyDesc"));
            got.sort();
            QStringList want = expected;
            want.sort();
            QCOMPARE(got, want);
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE UserName = 'CLERK'")).toInt(), 1);

        // The report prints the amounts other than 0, of this log-on only.
        QCOMPARE(selected(db, lastReceivedPaymentJob(mine), {"PartyCode", "PartyName", "PartyCR"}),
                 QStringList({"17-10-001  1500", "17-10-002  1502", "18-10-001  60",
                              "18-10-001 SHAH 700", "18-99-999  30"}));
        QVERIFY(selected(db, lastReceivedPaymentJob(contextFor(db, QStringLiteral("CLERK"))),
                         {"PartyCode"}).isEmpty() == false);  // the clerk's own row
        QCOMPARE(selected(db, lastReceivedPaymentJob(contextFor(db, QStringLiteral("NOBODY"))),
                          {"PartyCode"}), QStringList());
    }

    // Two log-ons of one user name, each on its own connection, fill the
    // report with a payment posted in between, one after the other or (on
    // PostgreSQL) in overlapping transactions: each prints exactly the rows of
    // its own fill, every customer once, and a refill replaces its own only.
    void lastReceivedPaymentPerLogOn_data()
    {
        QTest::addColumn<bool>("overlapping");
        QTest::newRow("one after the other") << false;
        // SQLite lets one writer at a time: the second fill waits for the first.
        if (test::engineUnderTest() == db::Engine::PostgreSQL)
            QTest::newRow("overlapping transactions") << true;
    }
    void lastReceivedPaymentPerLogOn()
    {
        QFETCH(bool, overlapping);
        TestDatabase t;
        db::Database& db = t.db();
        const std::unique_ptr<db::Database> other = t.engine() == db::Engine::PostgreSQL
            ? db::Database::openPostgres(test::testPgServer(), t.name())
            : db::Database::openSqlite(db::sqliteFilePath(t.folder(), t.name()));
        const QString admin = QStringLiteral("ADMINISTRATOR");
        post(db, QStringLiteral("17-10-001"), QDate(2025, 8, 1), 0, dec("100"), QStringLiteral("FIRST"));
        post(db, QStringLiteral("17-10-002"), QDate(2025, 8, 1), 0, dec("200"), QStringLiteral("FIRST"));
        const auto logOnA = admin::LogOnSession::start(db, admin);
        const auto logOnB = admin::LogOnSession::start(*other, admin);
        QVERIFY(logOnA->id() != logOnB->id());
        {
            db::Transaction a(db);
            QCOMPARE(fillLastReceivedPayment(db, admin, logOnA->id()), 2);
            if (!overlapping)
                a.commit();
            post(*other, QStringLiteral("17-10-002"), QDate(2025, 9, 1), 0, dec("300"), QStringLiteral("LATER"));
            QCOMPARE(fillLastReceivedPayment(*other, admin, logOnB->id()), 2);
            if (overlapping)
                a.commit();
        }
        ReportContext a = contextFor(db);
        a.session = logOnA->id();
        ReportContext b = contextFor(*other);
        b.session = logOnB->id();
        const QStringList fields = {"PartyCode", "PartyCR", "PartyDesc"};
        const QStringList printedA = {"17-10-001 100 FIRST", "17-10-002 200 FIRST"};
        const QStringList printedB = {"17-10-001 100 FIRST", "17-10-002 300 LATER"};
        QCOMPARE(selected(db, lastReceivedPaymentJob(a), fields), printedA);
        QCOMPARE(selected(*other, lastReceivedPaymentJob(b), fields), printedB);

        QCOMPARE(fillLastReceivedPayment(db, admin, logOnA->id()), 2);
        QCOMPARE(selected(db, lastReceivedPaymentJob(a), fields), printedB);
        QCOMPARE(selected(*other, lastReceivedPaymentJob(b), fields), printedB);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 4);
    }

    void emptyLedgerGivesAnEmptyReport()
    {
        TestDatabase t;
        QCOMPARE(fillLastReceivedPayment(t.db(), QStringLiteral("ADMINISTRATOR"), 1), 0);
        QCOMPARE(selected(t.db(), lastReceivedPaymentJob(contextFor(t.db())), {"PartyCode"}), QStringList());
    }

    // The header: the business details in their objects and the program's
    // colours, also when the details are empty.
    void headerTextsAndColours()
    {
        TestDatabase t;
        ReportContext context = contextFor(t.db());
        context.header.business.ClientPhone = QStringLiteral("021-1234567");
        context.header.companyLine = QStringLiteral("MADE BY US");
        const ReportJob job = balanceSheetJob(context);
        QCOMPARE(job.text(QStringLiteral("CVClientName")), QStringLiteral("GOOD PULSES"));
        QCOMPARE(job.text(QStringLiteral("CVClientNameUrdu")), QStringLiteral("اچھی دالیں"));
        QCOMPARE(job.text(QStringLiteral("CVClientPhone")), QStringLiteral("021-1234567"));
        QCOMPARE(job.text(QStringLiteral("CVCompanyName")), QStringLiteral("MADE BY US"));
        for (const ReportJob& j : {job, balanceSheetJob(ReportContext{t.db(), {}, 100, {}, {}})}) {
            QCOMPARE(j.textColour(QStringLiteral("CVClientName")), QColor(0x80, 0x40, 0x00));
            QCOMPARE(j.textColour(QStringLiteral("CVCompanyName")), QColor(0x80, 0x40, 0x00));
            QCOMPARE(j.textColour(QStringLiteral("CVContact")), QColor(0x80, 0x40, 0x00));
            QCOMPARE(j.fillColour(QStringLiteral("bxTitle")), QColor(0x80, 0x40, 0x00));
            QCOMPARE(j.textColour(QStringLiteral("Title")), QColor(Qt::white));
        }
        QCOMPARE(balanceSheetJob(ReportContext{t.db(), {}, 100, {}, {}}).text(QStringLiteral("CVClientName")),
                 QString());
    }

    // The menu commands open their windows with their captions and header.
    void windowsAndCaptions()
    {
        TestDatabase t({.smallChart = true});
        RecordingMessages shown;
        const ReportContext context = contextFor(t.db());
        using Print = report::frmViewReport* (*)(const ReportContext&);
        const std::vector<std::pair<Print, QString>> commands = {
            {printBalanceSheet, "BALANCE SHEET"},
            {printCashAndBankUptoDate, "REPORT"},
            {printChartOfAccountByCode, "CHART OF ACCOUNT BY CODE"},
            {printChartOfAccountByName, "CHART OF ACCOUNT BY NAME"},
            {printLastReceivedPayment, "LAST RECEIVED PAYMENT"},
            {printPostDatedCheque, "POST DATED CHEQUE"},
            {printItemCoding, "ITEM CODING"}};
        for (const auto& [print, caption] : commands) {
            QPointer<report::frmViewReport> viewer = print(context);
            QVERIFY2(viewer, qPrintable(caption + shown.last()));
            QCOMPARE(viewer->windowTitle(), caption);
            const QStringList text = viewer->report()->page(0).allText();
            QVERIFY(text.contains(QStringLiteral("GOOD PULSES")));
            QVERIFY(text.contains(QStringLiteral("اچھی دالیں")));
            viewer->close();
        }
        QVERIFY(shown.shown().isEmpty());
    }
};

QTEST_MAIN(TestMainWindowReports)
#include "tst_mainwindowreports.moc"
