// The purchase prints on a real database: each invoice on its page with its
// figures beside their labels, and the five registers of a period with the
// rows of that period only (both ends included) and their totals.

#include "PurchaseTestHelpers.h"
#include "platform/report/PageText.h"
#include "platform/report/ShowReport.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseDealStore.h"
#include "purchase/PurchaseReports.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using namespace corvans::purchase;

namespace {

// User name passed to every save in the fixture, recorded by the stores as the one who entered the
// document.
const QString kUser = QStringLiteral("ADMINISTRATOR");

}  // namespace

class TestPurchasePrints : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    db::Database& db() { return m_db->db(); }

    // Lays out every page before returning, so pagesLaidOut() and page(0) describe the finished
    // report rather than a partly paginated one.
    std::unique_ptr<report::Paginator> print(const report::ReportJob& job)
    {
        auto report = report::makeReport(db(), job);
        report->layoutAll();
        return report;
    }

    // The date doubles as the entry day passed to save. A refusal fails the running test with the
    // store's own message.
    void saveInvoice(int number, const QDate& date, const QString& seller)
    {
        const auto refusal =
            PurchaseInvoiceStore(db()).save(test::workedPurchaseInvoice(db(), number, date, seller), kUser, date);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    void saveChana(int number, const QDate& date, const QString& seller)
    {
        const auto refusal = PurchaseChanaStore(db()).save(test::workedChana(db(), number, date, seller), kUser, date);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    // Every deal gets quantity 100, so the soda book register expects 100 on each in-period row
    // and 200 as the grand total of the two.
    void saveDeal(int number, const QDate& date, const QString& seller)
    {
        PurchaseDeal d;
        d.invoiceNo = number;
        d.vDate = date;
        d.brokerCode = QStringLiteral("12-10-001");
        d.sellerCode = seller;
        d.itemCode = QStringLiteral("01-01-002");
        d.quantity = 100;
        d.rate = 2500;
        d.pRate = 2450;
        d.loading = QStringLiteral("مل پر");
        const auto refusal = PurchaseDealStore(db()).save(d, kUser, date);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

private slots:
    // Each test gets a fresh database. Books close on 30 June 2026, so every fixture date is in
    // the open period. Documents numbered 1 and 2 sit on the register period's two ends, and
    // number 3 sits one day past it, so the registers must include both ends and drop number 3.
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        test::closeBooksOn(db(), QDate(2026, 6, 30));
        // A fixture year: one document at each end of the period and one after it.
        const QDate first(2026, 7, 10), last(2026, 8, 15), after(2026, 8, 16);
        saveInvoice(1, first, QStringLiteral("10-10-001"));
        saveInvoice(2, last, QStringLiteral("10-10-002"));
        saveInvoice(3, after, QStringLiteral("10-10-001"));
        saveChana(1, first, QStringLiteral("10-10-001"));
        saveChana(2, last, QStringLiteral("10-10-002"));
        saveChana(3, after, QStringLiteral("10-10-001"));
        saveDeal(1, first, QStringLiteral("10-10-001"));
        saveDeal(2, last, QStringLiteral("10-10-002"));
        saveDeal(3, after, QStringLiteral("10-10-001"));
    }
    // Dropping the database after each test keeps the fixture documents from leaking into the next
    // test.
    void cleanup() { m_db.reset(); }

    // Both rows print document number 2, the one saved on the last day for seller 10-10-002. That
    // is why PARTY NAME reads BILAL BROTHERS for both the purchase and the chana invoice.
    void invoicePrints_data()
    {
        QTest::addColumn<bool>("chana");
        QTest::addColumn<QStringList>("pairs");  // label, value, label, value ...
        QTest::newRow("purchase invoice")
            << false
            << QStringList{"INVOICE #:", "2", "PARTY NAME:", "BILAL BROTHERS", "ITEM NAME:", "CHANA",
                           "QUANTITY:", "22", "BARDANA:", "2", "VIBRATION:", "4", "NET WEIGHT:", "1098",
                           "TOTAL:", "68,625.00", "NET TOTAL:", "68,125.00", "NET PAYABLE:", "67,625.00",
                           "BROKERY SELLER:", "220.00", "DISCOUNT BROKER:", "22.00"};
        QTest::newRow("chana invoice")
            << true
            << QStringList{"INVOICE #:", "2", "PARTY NAME:", "BILAL BROTHERS", "QUANTITY:", "10",
                           "KUNDI:", "0.5", "AMOUNT:", "860.00", "NET TOTAL:", "810.00", "NET PAYABLE:", "770.00",
                           "UNLOADING:", "30.00"};
    }
    void invoicePrints()
    {
        QFETCH(bool, chana);
        QFETCH(QStringList, pairs);
        // Both jobs ask for number 2. The empty braces are the job's remaining argument, left
        // default.
        const auto report = print(chana ? purchaseChanaJob(2, {}) : purchaseInvoiceJob(2, {}));
        QCOMPARE(report->pagesLaidOut(), 1);
        const report::Page& page = report->page(0);
        // Walks the list two at a time. The i + 1 < size test stops at the last complete pair, so
        // a trailing label with no value is skipped. A failure reports the label together with a
        // dump of the whole page.
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            QVERIFY2(report::textRightOf(page, pairs[i]) == pairs[i + 1],
                     qPrintable(pairs[i] + QStringLiteral("\n") + report::pageDump(page)));
        QVERIFY(!report::findTexts(page, QStringLiteral("PURCHASE INVOICE")).empty());
    }

    // Before any invoice, PRINT prints invoice 0: a page without figures.
    void invoiceZeroPrintsNoInvoice()
    {
        const auto report = print(purchaseInvoiceJob(0, {}));
        QCOMPARE(report->pagesLaidOut(), 1);
        // An empty string means no text was found to the right of the label, so the page carries
        // the caption but no figure.
        QCOMPARE(report::textRightOf(report->page(0), QStringLiteral("NET PAYABLE:")), QString());
    }

    // Per-row values come from the fixture documents and totals are twice them, for example
    // 67,625.00 × 2 = 135,250.00 and 770.00 × 2 = 1,540.00.
    void registers_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("column");   // a total column
        QTest::addColumn<QString>("perRow");   // its value on each row
        QTest::addColumn<QString>("total");    // its total over the two rows
        QTest::newRow("soda book") << int(PurchaseRegister::SodaBook) << "QTY" << "QTY" << "100" << "200";
        QTest::newRow("purchase register") << int(PurchaseRegister::Register) << "PAYABLE" << "PAYABLE"
                                           << "67,625.00" << "135,250.00";
        QTest::newRow("purchase invoice register") << int(PurchaseRegister::InvoiceRegister) << "PAYABLE"
                                                   << "PAYABLE" << "67,625.00" << "135,250.00";
        QTest::newRow("purchase register chana") << int(PurchaseRegister::RegisterChana) << "PAYABLE" << "PAYABLE"
                                                 << "770.00" << "1,540.00";
        QTest::newRow("purchase invoice register chana")
            << int(PurchaseRegister::InvoiceRegisterChana) << "PAYABLE" << "PAYABLE" << "770.00" << "1,540.00";
    }
    void registers()
    {
        QFETCH(int, which);
        QFETCH(QString, column);
        QFETCH(QString, perRow);
        QFETCH(QString, total);
        // The period runs from the first document's date to the second's. Each register should
        // therefore hold exactly documents 1 and 2.
        const auto report =
            print(purchaseRegisterJob(PurchaseRegister(which), QDate(2026, 7, 10), QDate(2026, 8, 15), {}));
        QCOMPARE(report->pagesLaidOut(), 1);
        const report::Page& page = report->page(0);
        const QString dump = report::pageDump(page);
        // Rows are found by their date text, and the total column is read on each. Both period
        // ends must be present, which shows the bounds are inclusive.
        QVERIFY2(report::cellAt(page, QStringLiteral("10/07/2026"), column) == perRow, qPrintable(dump));
        QVERIFY2(report::cellAt(page, QStringLiteral("15/08/2026"), column) == perRow, qPrintable(dump));
        // Searching the whole dump, rather than one column, catches the day-after document
        // appearing anywhere on the page.
        QVERIFY2(!dump.contains(QStringLiteral("16/08/2026")), qPrintable(dump));
        // Seller 10-10-001 has documents dated 10 July and 16 August, and only the first falls
        // inside the period. Its party row must therefore show 10/07/2026.
        QVERIFY2(report::cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("DATE")) == "10/07/2026",
                 qPrintable(dump));
        QVERIFY2(report::cellAt(page, QStringLiteral("GRAND TOTAL"), column) == total, qPrintable(dump));
        // The heading line must state the period exactly as requested.
        QVERIFY2(report::pageLines(page).contains(QStringLiteral("FROM: 10/07/2026 | TO: 15/08/2026")),
                 qPrintable(dump));
    }
};

QTEST_MAIN(TestPurchasePrints)
#include "tst_purchaseprints.moc"
