// The sale invoice and kara invoice prints on each engine: the invoice
// selected by its voucher type and number (kara by number and kind), its
// figures beside their labels as the invoice's own computation gives them.

#include "SaleStoreFixture.h"
#include "platform/report/PageText.h"
#include "platform/report/ShowReport.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleInvoiceStore.h"
#include "sale/SalePrints.h"

#include <QTest>

using namespace corvans;
using namespace corvans::sale;
using namespace corvans::test;
using report::textRightOf;

namespace {

// Builds a sale invoice whose buyer, broker, item, rate 200, bardana 5, per-unit brokery 10,
// per-unit loading 0.3 and munshiana 50 are fixed. Only the number, voucher type, quantity and
// weight vary. The weight is given as text for dec, so a value like "1000.125" keeps its three
// decimals.
SaleInvoice invoice(int number, const QString& saleType, int quantity, const char* weight)
{
    SaleInvoice i;
    i.saleType = saleType;
    i.invoiceNo = number;
    i.vDate = openDay();
    i.vehicleNo = "LES-123";
    i.buyerCode = kBuyer;
    i.buyerName = "Buyer";
    i.brokerCode = kBroker;
    i.incomeCode = kExpense;
    i.itemCode = kMoongItem;
    i.marka = "AB";
    i.quantity = quantity;
    i.rate = 200;
    i.weight = dec(weight);
    i.bardana = 5;
    i.brokery.perUnit = 10;
    i.loading.perUnit = dec("0.3");
    i.munshiana = 50;
    return i;
}

// Dumps the first page as text, to be shown when a check fails.
QString pageOf(const report::Paginator& report)
{
    return report::pageDump(report.page(0));
}

}  // namespace

class TestSalePrints : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleStoreFixture> m_f;
    SaleStoreFixture& f() { return *m_f; }

private slots:
    // Each test slot gets a fresh fixture, and cleanup destroys it, so invoices saved in one slot
    // never reach the next.
    void init() { m_f = std::make_unique<SaleStoreFixture>(); }
    void cleanup() { m_f.reset(); }

    void saleInvoicePrintsByTypeAndNumber()
    {
        SaleInvoiceStore s(f().db(), kUser, openDay());
        // A save succeeds when its result tests false. Number 12 is saved under two voucher types,
        // and 13 is saved too, so the print must select by both type and number.
        QVERIFY(!s.save(invoice(12, kMoong, 50, "1000.125")));
        QVERIFY(!s.save(invoice(12, kChana, 7, "300")));
        QVERIFY(!s.save(invoice(13, kMoong, 9, "400")));

        const auto report = report::makeReport(f().db(), saleInvoiceJob(f().db(), kSaleVoucherType, 12));
        report->layoutAll();
        QCOMPARE(report->pagesLaidOut(), 1);
        const report::Page& page = report->page(0);
        QVERIFY2(page.allText().contains("SALE INVOICE"), qPrintable(pageOf(*report)));
        QCOMPARE(textRightOf(page, "INVOICE #:"), QString("12"));
        QCOMPARE(textRightOf(page, "DATE:"), openDay().toString("dd/MM/yyyy"));
        QCOMPARE(textRightOf(page, "PARTY NAME:"), QString("KARACHI DAL MILLS"));
        QCOMPARE(textRightOf(page, "QUANTITY:"), QString("50"));
        QCOMPARE(textRightOf(page, "WEIGHT:"), QString("1000.125"));
        // The net weight keeps its three decimals.
        QCOMPARE(textRightOf(page, "NET WEIGHT:"), QString("995.125"));
        // The figures fit net weight = weight − bardana (1000.125 − 5 = 995.125) and total = net
        // weight × rate / 40, rounded (995.125 × 200 / 40 = 4975.625, shown as 4976).
        QCOMPARE(textRightOf(page, "TOTAL:"), QString("4976"));
        // Brokery and loading are per unit times quantity: 10 × 50 = 500 and 0.3 × 50 = 15.
        QCOMPARE(textRightOf(page, "BROKERY:"), QString("500"));
        QCOMPARE(textRightOf(page, "LOADING+SUTARI:"), QString("15"));
        QCOMPARE(textRightOf(page, "MUNSHIANA:"), QString("50"));
        // The brokery is not part of the sum: 4976 + 15 + 50 = 5041.
        QCOMPARE(textRightOf(page, "NET RECEIVABLE:"), QString("5041"));
        QVERIFY(!report::findTexts(page, "AB").empty());

        // The other invoice numbered 12 gives (300 − 5) × 200 / 40 = 1475, so each type selects
        // its own invoice.
        const auto chana = report::makeReport(f().db(), saleInvoiceJob(f().db(), kSaleChanaVoucherType, 12));
        chana->layoutAll();
        QCOMPARE(chana->pagesLaidOut(), 1);
        QCOMPARE(textRightOf(chana->page(0), "QUANTITY:"), QString("7"));
        QCOMPARE(textRightOf(chana->page(0), "TOTAL:"), QString("1475"));
    }

    // Nothing saved, loaded or found under the number: a blank invoice.
    void missingInvoicePrintsBlank()
    {
        // With no invoice numbered 0, the layout still yields a page, with no rows and nothing
        // beside the labels.
        const auto report = report::makeReport(f().db(), saleInvoiceJob(f().db(), kSaleVoucherType, 0));
        report->layoutAll();
        QCOMPARE(report->rowCount(), 0);
        QCOMPARE(textRightOf(report->page(0), "INVOICE #:"), QString());
    }

    void karaInvoicePrintsKaraOnly()
    {
        KaraSaleInvoiceStore kara(f().db(), kUser, openDay());
        KaraSaleInvoice k;
        k.invoiceNo = 13;
        k.vDate = openDay();
        k.buyerCode = kBuyer;
        k.brokerCode = kBroker;
        k.incomeCode = kExpense;
        k.itemCode = kMoongItem;
        k.quantity = 15;
        k.rate = 2400;
        k.weight = 1000;
        k.bardana = 5;
        // The kara invoice carries loading and brokery as totals rather than per-unit amounts.
        k.loading.total = dec("37.5");
        k.brokery.total = 150;
        QVERIFY(!kara.save(k));
        SaleInvoiceStore sales(f().db(), kUser, openDay());
        // Sale invoice 14 exists only so the kara print of number 14 can be shown not to find it.
        QVERIFY(!sales.save(invoice(14, kMoong, 9, "400")));

        const auto report = report::makeReport(f().db(), karaInvoiceJob(f().db(), 13));
        report->layoutAll();
        QCOMPARE(report->pagesLaidOut(), 1);
        const report::Page& page = report->page(0);
        QVERIFY2(page.allText().contains("KARA SALE INVOICE"), qPrintable(pageOf(*report)));
        QCOMPARE(textRightOf(page, "INVOICE #:"), QString("13"));
        QCOMPARE(textRightOf(page, "NET WEIGHT:"), QString("995"));
        // (1000 − 5) × 2400 / 40 = 59700.
        QCOMPARE(textRightOf(page, "TOTAL:"), QString("59700"));
        QCOMPARE(textRightOf(page, "LOADING+SUTARI:"), QString("37.5"));
        // 59700 + 37.5 = 59737.5, shown as 59738; the brokery of 150 is again left out.
        QCOMPARE(textRightOf(page, "NET RECEIVABLE:"), QString("59738"));

        // A sale invoice's number is not a kara invoice.
        const auto none = report::makeReport(f().db(), karaInvoiceJob(f().db(), 14));
        none->layoutAll();
        QCOMPARE(none->rowCount(), 0);
    }
};

QTEST_MAIN(TestSalePrints)
#include "tst_saleprints.moc"
