// The ledger of account and the two sale reports: the user's parameter row
// (one per user, two users at once on two connections), the Ledger view's
// opening balance and postings of the period, the printed running and
// closing balance, and the sale reports' selections by Urdu name and period.

#include "AccountReportsFixture.h"
#include "admin/YearDatabase.h"
#include "app/DemoYear.h"
#include "ledger/Ledger.h"
#include "reports/LedgerOfAccount.h"
#include "users/LogOn.h"
#include "users/LogOnSession.h"
#include "vouchers/VoucherStore.h"

using namespace corvans;
using namespace corvans::reports;
using namespace corvans::test;

namespace {

const QString kCustomer = QStringLiteral("17-10-001");
const QString kOther = QStringLiteral("17-10-002");
const QString kCash = QStringLiteral("19-10-001");
const QString kSales = QStringLiteral("20-10-001");

// A customer with an opening balance, sales and receipts before, in and
// after the period February to March 2025; another customer's rows in the
// same days.
void fixtureYear(db::Database& db)
{
    addAccount(db, kCustomer, QStringLiteral("AHMAD TRADERS"), QStringLiteral("احمد ٹریڈرز"));
    addAccount(db, kOther, QStringLiteral("BILAL AND SONS"), QStringLiteral("بلال اینڈ سنز"));
    addAccount(db, kCash, QStringLiteral("CASH IN HAND"));
    addAccount(db, kSales, QStringLiteral("SALES"));
    // The opening row and its counterpart on the cash account.
    postLine(db, {QStringLiteral("JV"), 0, QDate(2025, 1, 1), kCustomer, dec("5000"), 0, QStringLiteral("OPENING BALANCE")});
    postLine(db, {QStringLiteral("JV"), 0, QDate(2025, 1, 1), kCash, 0, dec("5000"), QStringLiteral("OPENING BALANCE")});
    postVoucher(db, QStringLiteral("SV"), 1, QDate(2025, 1, 20), kCustomer, kSales, dec("1200.50"), QStringLiteral("SALE JANUARY"));
    postVoucher(db, QStringLiteral("CR"), 1, QDate(2025, 2, 1), kCash, kCustomer, dec("3000"), QStringLiteral("RECEIVED FEBRUARY"));
    postVoucher(db, QStringLiteral("SV"), 2, QDate(2025, 2, 28), kCustomer, kSales, dec("800"), QStringLiteral("SALE FEBRUARY"));
    postVoucher(db, QStringLiteral("CR"), 2, QDate(2025, 3, 31), kCash, kCustomer, dec("4500"), QStringLiteral("RECEIVED MARCH"));
    postVoucher(db, QStringLiteral("SV"), 3, QDate(2025, 4, 1), kCustomer, kSales, dec("999"), QStringLiteral("SALE APRIL"));
    postVoucher(db, QStringLiteral("SV"), 4, QDate(2025, 2, 15), kOther, kSales, dec("77"), QStringLiteral("OTHER CUSTOMER"));
}

AccountPeriod period(const QString& code, const QString& urdu, const QDate& from, const QDate& to)
{
    return {code, urdu, from, to, from.toString(QStringLiteral("dd/MM/yyyy")), to.toString(QStringLiteral("dd/MM/yyyy"))};
}

AccountPeriod customerPeriod()
{
    return period(kCustomer, QStringLiteral("احمد ٹریڈرز"), QDate(2025, 2, 1), QDate(2025, 3, 31));
}

QStringList ledgerRows(db::Database& db, const QString& user)
{
    QStringList out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT PartyCode, VDate, PartyDesc, PartyBalance FROM Ledger "
                                                     "WHERE UserName = ? ORDER BY VDate, SrNo"),
                                      {user}))
        out << QStringLiteral("%1 %2 %3 %4").arg(r.text(QStringLiteral("PartyCode")),
                                                 r.date(QStringLiteral("VDate")).toString(Qt::ISODate),
                                                 r.text(QStringLiteral("PartyDesc")),
                                                 r.decimal(QStringLiteral("PartyBalance")).toString());
    return out;
}

void brokeryInvoice(db::Database& db, int no, const QDate& date, const QString& buyer, const QString& seller,
                    const char* brokeryBuyer)
{
    db.exec(QStringLiteral("INSERT INTO tblBrokeryInvoice (InvoiceNo, VDate, VehicleNo, BuyerCode, ItemCode, "
                           "Quantity, Rate, BrokerySeller, BrokeryBuyer, Discount, SellerCode, IncomeCode, "
                           "UserName, EntryDate) VALUES (?, ?, 'KHI-1', ?, '01-01-001', 100, 5000, 50, ?, 0, ?, "
                           "'20-10-001', 'ADMINISTRATOR', ?)"),
            {no, date, buyer, dec(brokeryBuyer).toVariant(), seller, date});
}

QStringList invoiceNumbers(db::Database& db, const report::ReportJob& job)
{
    QStringList out;
    std::unique_ptr<report::RowSource> rows = report::openRows(job, db);
    while (std::optional<report::ReportRow> row = rows->next())
        out << row->value(job.design().fieldIndex(QStringLiteral("InvoiceNo"))).value<Decimal>().toString();
    return out;
}

}  // namespace

class TestLedgerOfAccount : public QObject {
    Q_OBJECT
private slots:
    // The view: the opening balance before the period, then the account's
    // rows of the period, nothing of other accounts or other days.
    void viewGivesOpeningAndPostings()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        QCOMPARE(ledgerDifference(db), Decimal());
        writeLedgerInfo(db, QStringLiteral("ADMINISTRATOR"), customerPeriod());
        QCOMPARE(ledgerRows(db, QStringLiteral("ADMINISTRATOR")),
                 QStringList({"17-10-001 2025-02-01 OPENING BALANCE 6200.5",
                              "17-10-001 2025-02-01 RECEIVED FEBRUARY -3000",
                              "17-10-001 2025-02-28 SALE FEBRUARY 800",
                              "17-10-001 2025-03-31 RECEIVED MARCH -4500"}));
        // An account without earlier rows opens at 0.
        writeLedgerInfo(db, QStringLiteral("ADMINISTRATOR"),
                        period(kOther, QString(), QDate(2025, 1, 1), QDate(2025, 12, 31)));
        QCOMPARE(ledgerRows(db, QStringLiteral("ADMINISTRATOR")),
                 QStringList({"17-10-002 2025-01-01 OPENING BALANCE 0", "17-10-002 2025-02-15 OTHER CUSTOMER 77"}));
    }

    // PostgreSQL: the report reads the user's ledger through LedgerRows, given
    // the user's parameter row. It gives the view's rows for that user, every
    // column alike, in the ledger's order by itself (the opening row first,
    // also before a posting of the period's first day); and nothing when the
    // values given are not the user's row.
    void postgresRowsFunctionGivesTheViewsRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("urdu");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("rows");  // the opening row and the postings
        QTest::newRow("postings on the first and last day") << kCustomer << QStringLiteral("احمد ٹریڈرز")
                                                            << QDate(2025, 2, 1) << QDate(2025, 3, 31) << 4;
        QTest::newRow("whole year, no Urdu name") << kOther << QString() << QDate(2025, 1, 1) << QDate(2025, 12, 31) << 2;
        QTest::newRow("no postings in the period") << kCustomer << QStringLiteral("احمد ٹریڈرز") << QDate(2025, 5, 1)
                                                   << QDate(2025, 6, 30) << 1;
        QTest::newRow("period ends before it starts") << kCustomer << QStringLiteral("احمد ٹریڈرز")
                                                      << QDate(2025, 3, 1) << QDate(2025, 2, 1) << 1;
        QTest::newRow("account without a name row") << QStringLiteral("17-10-009") << QStringLiteral("نامعلوم")
                                                    << QDate(2025, 1, 1) << QDate(2025, 12, 31) << 3;
    }

    void postgresRowsFunctionGivesTheViewsRows()
    {
        TestDatabase t;
        if (t.engine() != db::Engine::PostgreSQL)
            QSKIP("the function is PostgreSQL's");
        QFETCH(QString, code);
        QFETCH(QString, urdu);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, rows);
        db::Database& db = t.db();
        fixtureYear(db);
        postVoucher(db, QStringLiteral("JV"), 7, QDate(2025, 6, 1), QStringLiteral("17-10-009"), kSales, dec("12.345"),
                    QStringLiteral("UNNAMED"));
        postVoucher(db, QStringLiteral("JV"), 8, QDate(2025, 6, 2), kSales, QStringLiteral("17-10-009"), dec("2"),
                    QStringLiteral("UNNAMED BACK"));
        QCOMPARE(ledgerDifference(db), Decimal());
        const QString admin = QStringLiteral("ADMINISTRATOR");
        writeLedgerInfo(db, admin, period(code, urdu, from, to));
        // Another user's ledger of the same account over other days.
        writeLedgerInfo(db, QStringLiteral("CLERK"), period(code, urdu, QDate(2025, 1, 1), QDate(2025, 1, 31)));

        const QString columns = QStringLiteral(
            "UserName, PartyCode, PartyName, AccountName, SDate, EDate, RowKind, SrNo, VoucherType, VoucherNo, "
            "InvoiceNo, VDate, PartyDR, PartyCR, PartyBalance, PartyDesc, PartyDescUrdu");
        auto texts = [&](const QString& sql, const QVariantList& values) {
            QStringList out;
            for (const db::Row& r : db.select(sql, values)) {
                QStringList cells;
                for (int i = 0; i < r.columnCount(); ++i)
                    cells << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
                out << cells.join(u'|');
            }
            return out;
        };
        const QStringList view = texts(
            QStringLiteral("SELECT %1 FROM Ledger WHERE UserName = ? ORDER BY VDate, SrNo").arg(columns), {admin});
        QCOMPARE(view.size(), rows);
        QVERIFY2(view.front().contains(QStringLiteral("OPENING BALANCE")), qPrintable(view.join(u'\n')));

        const db::Row own = *db.selectOne(
            QStringLiteral("SELECT PartyCode, PartyName, SDate, EDate FROM tblLedgerInfo WHERE UserName = ?"), {admin});
        const QVariantList arguments = {admin, own.value(0), own.value(1), own.value(2), own.value(3)};
        const QString call = QStringLiteral("SELECT %1 FROM LedgerRows(?, ?, ?, ?, ?)").arg(columns);
        QCOMPARE(texts(call, arguments), view);

        // Values that are not the user's row give nothing.
        QVariantList later = arguments;
        later[4] = from.addDays(1);
        QCOMPARE(texts(call, later), QStringList());
        QVariantList otherName = arguments;
        otherName[2] = QStringLiteral("کوئی اور");
        QCOMPARE(texts(call, otherName), QStringList());
        QVariantList clerk = arguments;
        clerk[0] = QStringLiteral("CLERK");
        QCOMPARE(texts(call, clerk), QStringList());
    }

    // The printed ledger: the opening line, the balance after each row, and
    // the closing balance with the period's totals.
    void printsRunningAndClosingBalance()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        const report::ReportJob job = accountReportJob(contextFor(db), AccountReport::Ledger, customerPeriod());
        std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
        report->layoutAll();
        const report::Page& page = report->page(0);
        const QString dump = report::pageDump(page);
        QCOMPARE(report::findTexts(page, QStringLiteral("FROM: 01/02/2025")).size(), size_t(1));
        QCOMPARE(report::findTexts(page, QStringLiteral("TO: 31/03/2025")).size(), size_t(1));
        QCOMPARE(report::findTexts(page, QStringLiteral("A/C: احمد ٹریڈرز")).size(), size_t(1));
        QCOMPARE(report::cellAt(page, QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")),
                 QStringLiteral("6,200.50 DR"));
        QCOMPARE(report::cellAt(page, QStringLiteral("RECEIVED FEBRUARY"), QStringLiteral("BALANCE")),
                 QStringLiteral("3,200.50 DR"));
        QCOMPARE(report::cellAt(page, QStringLiteral("SALE FEBRUARY"), QStringLiteral("BALANCE")),
                 QStringLiteral("4,000.50 DR"));
        QCOMPARE(report::cellAt(page, QStringLiteral("RECEIVED MARCH"), QStringLiteral("BALANCE")),
                 QStringLiteral("499.50 CR"));
        QVERIFY2(!dump.contains(QStringLiteral("SALE JANUARY")) && !dump.contains(QStringLiteral("SALE APRIL"))
                     && !dump.contains(QStringLiteral("OTHER CUSTOMER")),
                 qPrintable(dump));
        // Totals: the opening debit and the period's rows; the closing balance.
        QVERIFY2(dump.contains(QStringLiteral("7,000.50 | 7,500.00 | 499.50 CR")), qPrintable(dump));
    }

    // One row per user: a second print rewrites it, another user (on another
    // connection) gets a row of their own, and each user's ledger stays theirs.
    void oneParameterRowPerUser()
    {
        TestDatabase t;
        fixtureYear(t.db());
        const std::unique_ptr<db::Database> other = secondConnection(t);
        const QString admin = QStringLiteral("ADMINISTRATOR"), clerk = QStringLiteral("CLERK");
        printedLines(t.db(), accountReportJob(contextFor(t.db(), admin), AccountReport::Ledger,
                                              period(kOther, QString(), QDate(2025, 1, 1), QDate(2025, 1, 31))));
        printedLines(t.db(), accountReportJob(contextFor(t.db(), admin), AccountReport::Ledger, customerPeriod()));
        const QStringList clerkLines = printedLines(
            *other, accountReportJob(contextFor(*other, clerk), AccountReport::Ledger,
                                     period(kOther, QStringLiteral("بلال اینڈ سنز"), QDate(2025, 1, 1), QDate(2025, 12, 31))));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblLedgerInfo")).toInt(), 2);
        const db::Row row = *t.db().selectOne(QStringLiteral("SELECT * FROM tblLedgerInfo WHERE UserName = ?"), {admin});
        QCOMPARE(row.text(QStringLiteral("PartyCode")), kCustomer);
        QCOMPARE(row.text(QStringLiteral("PartyName")), QStringLiteral("احمد ٹریڈرز"));
        QCOMPARE(row.date(QStringLiteral("SDate")), QDate(2025, 2, 1));
        QCOMPARE(row.date(QStringLiteral("EDate")), QDate(2025, 3, 31));
        // Each ledger shows its own user's account only.
        QVERIFY(clerkLines.join(u'\n').contains(QStringLiteral("OTHER CUSTOMER")));
        QVERIFY(!clerkLines.join(u'\n').contains(QStringLiteral("RECEIVED MARCH")));
        const QStringList adminLines = printedLines(
            t.db(), accountReportJob(contextFor(t.db(), admin), AccountReport::Ledger, customerPeriod()));
        QVERIFY(adminLines.join(u'\n').contains(QStringLiteral("RECEIVED MARCH")));
        QVERIFY(!adminLines.join(u'\n').contains(QStringLiteral("OTHER CUSTOMER")));
    }

    // A ledger's rows all come from the period its print wrote, even when
    // the same user prints another ledger on another computer while they are
    // still being read; the other print goes through at once. On SQLite the
    // rows stream from the snapshot the read began on inside the print's
    // transaction (the year keeps a write-ahead log, so the other print
    // commits beside it); on PostgreSQL the period commits at once and the
    // rows stream in a snapshot of their own.
    void rowsKeepThePeriodTheirPrintWrote()
    {
        TestDatabase t;
        fixtureYear(t.db());
        const std::unique_ptr<db::Database> other = secondConnection(t);
        if (t.db().engine() == db::Engine::SQLite)
            other->execUnprepared(QStringLiteral("PRAGMA busy_timeout = 0"));  // any wait is a failure
        const QString admin = QStringLiteral("ADMINISTRATOR");
        const AccountPeriod otherPeriod = period(kOther, QString(), QDate(2025, 1, 1), QDate(2025, 12, 31));
        const report::ReportJob job = accountReportJob(contextFor(t.db(), admin), AccountReport::Ledger, customerPeriod());
        const int desc = job.design().fieldIndex(QStringLiteral("PartyDesc"));

        std::unique_ptr<report::RowSource> rows = report::openRows(job, t.db());
        QStringList read;
        read << rows->next()->value(desc).toString();
        QCOMPARE(other->scalar(QStringLiteral("SELECT PartyCode FROM tblLedgerInfo WHERE UserName = ?"), {admin})
                     .toString(),
                 kCustomer);
        writeLedgerInfo(*other, admin, otherPeriod);
        while (std::optional<report::ReportRow> row = rows->next())
            read << row->value(desc).toString();
        QCOMPARE(read, QStringList({"OPENING BALANCE", "RECEIVED FEBRUARY", "SALE FEBRUARY", "RECEIVED MARCH"}));
        rows.reset();
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyCode FROM tblLedgerInfo WHERE UserName = ?"), {admin})
                     .toString(),
                 kOther);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblLedgerInfo")).toInt(), 1);
    }

    // SQLite: while one clerk's ledger of a busy account (100,000 rows) is
    // laid out page by page, another clerk's connection, which never waits
    // (any wait would be a failure), saves a voucher and an invoice, reads the
    // cash balance and logs on; the first clerk's own connection then saves
    // and reads too. The ledger reads on from the rows it began with.
    void aLongLedgerNeverHoldsUpAnotherClerk()
    {
        if (engineUnderTest() != db::Engine::SQLite)
            QSKIP("SQLite's journal");
        TestDatabase t({.smallChart = true});
        db::Database& db = t.db();
        const QDate today = QDate::currentDate();
        const QDate start = demoYearStart(today);
        db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {start.addDays(-1)});
        addDemoTrade(db, today);
        const QString busy = QStringLiteral("10-10-002");
        constexpr int kRows = 100000;
        {
            // Journal vouchers of two rows on the account, 10 on each side.
            db::Transaction tx(db);
            db.exec(QStringLiteral(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, PartyCR, "
                        "PartyBalance, PartyDesc, UserName, EntryDate) "
                        "SELECT 'JV', 100000 + (i + 1) / 2, ?, ?, 10 * (i % 2), 10 * (1 - i % 2), 20 * (i % 2) - 10, "
                        "'BUSY', 'ADMINISTRATOR', ? FROM n"),
                    {kRows, start, busy, start});
            tx.commit();
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = ?"), {busy}).toInt(),
                 kRows);
        const Decimal cash = ledger::accountBalance(db, ledger::kCashInHand);

        const report::ReportJob job = accountReportJob(
            contextFor(db), AccountReport::Ledger, period(busy, QString(), start, today));
        std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
        report->ensurePage(0);

        const auto other = db::Database::openSqlite(db::sqliteFilePath(t.folder(), t.name()), false, 0);
        const auto cashPaid = [&](db::Database& conn, const QString& user, int amount) {
            vouchers::VoucherStore store(conn, user, 1);
            const ledger::VoucherKey key{QStringLiteral("CP"), ledger::nextVoucherNo(conn, QStringLiteral("CP")), today};
            vouchers::VoucherLine line;
            line.srNo = 1;
            line.partyCode = QStringLiteral("14-10-001");
            line.partyDesc = QStringLiteral("PAID");
            vouchers::setSide(line, Decimal(amount), QStringLiteral("DR"));
            store.addLine(line, key, vouchers::EntryMode::New);
            long long next = 2;
            return store.saveNew(key, today, next);
        };
        QCOMPARE(cashPaid(*other, QStringLiteral("CLERK"), 500), vouchers::Refusal::None);
        const int invoice = other->scalar(QStringLiteral("SELECT COALESCE(MAX(InvoiceNo), 0) + 1 FROM tblPurchaseInvoice"))
                                .toInt();
        const std::optional<QString> refused = TradeDocuments(*other, QStringLiteral("CLERK"), today)
            .purchaseInvoice(invoice, today, QStringLiteral("14-10-001"), QStringLiteral("01-01-001"), 22, 1104, 2500);
        QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
        QCOMPARE(ledger::accountBalance(*other, ledger::kCashInHand), cash - Decimal(500));
        QCOMPARE(admin::logOn(*other, QStringLiteral("ADMINISTRATOR"), TestDatabase::adminPassword()),
                 std::optional<QString>(QStringLiteral("ADMINISTRATOR")));
        QVERIFY(admin::LogOnSession::start(*other, QStringLiteral("ADMINISTRATOR")));

        // The ledger's own clerk goes on working beside it.
        report->ensurePage(1);
        QCOMPARE(cashPaid(db, QStringLiteral("ADMINISTRATOR"), 300), vouchers::Refusal::None);
        QCOMPARE(ledger::accountBalance(db, ledger::kCashInHand), cash - Decimal(800));
        report->ensurePage(3);
        QVERIFY(report->pagesLaidOut() >= 4);
        QVERIFY(!report->finished());
        QVERIFY(report::pageDump(report->page(3)).contains(QStringLiteral("BUSY")));
        report.reset();

        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice WHERE InvoiceNo = ?"), {invoice})
                     .toInt(),
                 1);
        const auto sides = db.selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C FROM tblPartyBalance"));
        QCOMPARE(sides->decimal(QStringLiteral("D")), sides->decimal(QStringLiteral("C")));
    }

    // The sale reports select by the Urdu name and the period; the buyer's
    // leaves out sales without buyer brokerage. A name holding an apostrophe
    // is selected as typed.
    void saleReportsSelectByNameAndPeriod_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("urdu");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("buyer") << int(AccountReport::BuyerSale) << "احمد ٹریڈرز" << QStringList{"1"};
        QTest::newRow("seller") << int(AccountReport::SellerSale) << "کریم's" << QStringList{"1", "2"};
        QTest::newRow("buyer, apostrophe") << int(AccountReport::BuyerSale) << "کریم's" << QStringList{"5"};
        QTest::newRow("nobody") << int(AccountReport::SellerSale) << "x' or 'a'='a" << QStringList{};
    }
    void saleReportsSelectByNameAndPeriod()
    {
        QFETCH(int, kind);
        QFETCH(QString, urdu);
        QFETCH(QStringList, invoices);
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        addAccount(db, QStringLiteral("14-10-001"), QStringLiteral("KARIM"), QStringLiteral("کریم's"));
        const QString seller = QStringLiteral("14-10-001");
        brokeryInvoice(db, 1, QDate(2025, 2, 10), kCustomer, seller, "150");
        brokeryInvoice(db, 2, QDate(2025, 2, 12), kCustomer, seller, "0");   // no buyer brokerage
        brokeryInvoice(db, 3, QDate(2025, 4, 5), kCustomer, seller, "150");  // after the period
        brokeryInvoice(db, 4, QDate(2025, 2, 11), kOther, kOther, "20");     // other parties
        brokeryInvoice(db, 5, QDate(2025, 3, 31), seller, kOther, "10");     // the seller buying
        AccountPeriod request = customerPeriod();
        request.partyNameUrdu = urdu;
        const report::ReportJob job = accountReportJob(contextFor(db), AccountReport(kind), request);
        QVERIFY2(job.formulaError().isEmpty(), qPrintable(job.formulaError()));
        QCOMPARE(invoiceNumbers(db, job), invoices);
        const QStringList lines = printedLines(db, job);
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("01/02/2025")));
    }
};

QTEST_MAIN(TestLedgerOfAccount)
#include "tst_ledgerofaccount.moc"
