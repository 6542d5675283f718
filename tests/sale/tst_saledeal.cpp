// The sale deal: its one check and what an invoice of the same number takes
// from it.

#include "sale/SaleDeal.h"

#include <QTest>

using namespace corvans;
using namespace corvans::sale;

namespace {

// The broker and buyer codes differ, so checkSaleDeal takes this deal unless a test changes them.
// The date, codes, quantity and rate are the fields the prefill tests look for.
SaleDeal sampleDeal()
{
    SaleDeal deal;
    deal.invoiceNo = 9;
    deal.vDate = QDate(2024, 11, 30);
    deal.brokerCode = "10-20-001";
    deal.brokerName = "Broker";
    deal.buyerCode = "10-10-001";
    deal.buyerName = "Buyer";
    deal.itemCode = "30-10-001";
    deal.itemName = "Moong";
    deal.quantity = 120;
    deal.rate = 5400;
    deal.pRate = 5350;
    deal.loading = "Loading terms";
    deal.remarks = "Remarks";
    return deal;
}

}  // namespace

class TestSaleDeal : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void prefillsSaleInvoice();
    void prefillsKaraInvoice();
};

void TestSaleDeal::check_data()
{
    QTest::addColumn<QString>("broker");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("message");

    // Actions go into the table as int and are cast back to EntryAction in check.
    const int save = int(EntryAction::Save);
    const int modify = int(EntryAction::Modify);
    QTest::newRow("different") << "10-20-001" << "10-10-001" << save << QString();
    // The no-broker mask passes alongside any buyer.
    QTest::newRow("no broker") << "__-__-___" << "10-10-001" << save << QString();
    // Equal codes are refused on either action, with one message on SAVE and a different one on
    // MODIFY.
    QTest::newRow("same, SAVE") << "10-10-001" << "10-10-001" << save
                                << "Broker and Party name are same, system will not allow this entry.";
    QTest::newRow("same, MODIFY") << "10-10-001" << "10-10-001" << modify
                                  << "Buyer code and Broker code are same, system will not allow this entry.";
    // The no-broker mask against an empty buyer is treated as equal codes.
    QTest::newRow("both empty") << "__-__-___" << "" << modify
                                << "Buyer code and Broker code are same, system will not allow this entry.";
}

void TestSaleDeal::check()
{
    QFETCH(QString, broker);
    QFETCH(QString, buyer);
    QFETCH(int, action);
    QFETCH(QString, message);

    SaleDeal deal = sampleDeal();
    deal.brokerCode = broker;
    deal.buyerCode = buyer;
    // An empty expected message means the deal is taken. Otherwise the refusal always points at
    // utBrokerName, whichever action it was.
    const auto refusal = checkSaleDeal(deal, EntryAction(action));
    if (message.isEmpty()) {
        QVERIFY(!refusal);
        return;
    }
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->field, QString("utBrokerName"));
}

void TestSaleDeal::prefillsSaleInvoice()
{
    SaleInvoice invoice;
    invoice.vehicleNo = "KEEP-1";
    invoice.marka = "AB";
    invoice.weight = 1000;
    // An item chosen before the prefill, with its own divisor of 100 and its own account.
    invoice.setItem({"30-10-002", "Chana", 100, "40-10-002"});
    // prefillFromDeal copies the date, broker, buyer, item, quantity and rate from the deal.
    prefillFromDeal(invoice, sampleDeal());

    QCOMPARE(invoice.vDate, QDate(2024, 11, 30));
    QCOMPARE(invoice.brokerCode, QString("10-20-001"));
    QCOMPARE(invoice.brokerName, QString("Broker"));
    QCOMPARE(invoice.buyerCode, QString("10-10-001"));
    QCOMPARE(invoice.buyerName, QString("Buyer"));
    QCOMPARE(invoice.itemCode, QString("30-10-001"));
    QCOMPARE(invoice.itemName, QString("Moong"));
    QCOMPARE(invoice.quantity.toString(), QString("120"));
    QCOMPARE(invoice.rate.toString(), QString("5400"));
    // The rest of the invoice stays as typed.
    QCOMPARE(invoice.vehicleNo, QString("KEEP-1"));
    QCOMPARE(invoice.marka, QString("AB"));
    QCOMPARE(invoice.weight.toString(), QString("1000"));
    // The previous item's divisor and account do not pass to the deal's item.
    QCOMPARE(invoice.weightFormula, 0);
    QCOMPARE(invoice.itemAccountCode, QString());
    // With weightFormula left at 0, the calculated total is 0.
    QCOMPARE(calculateSaleInvoice(invoice).total.toString(), QString("0"));
}

void TestSaleDeal::prefillsKaraInvoice()
{
    KaraSaleInvoice invoice;
    invoice.loaderName = "Loader";
    // The kara overload fills the same deal fields and leaves loaderName as typed.
    prefillFromDeal(invoice, sampleDeal());
    QCOMPARE(invoice.vDate, QDate(2024, 11, 30));
    QCOMPARE(invoice.brokerCode, QString("10-20-001"));
    QCOMPARE(invoice.buyerCode, QString("10-10-001"));
    QCOMPARE(invoice.itemCode, QString("30-10-001"));
    QCOMPARE(invoice.quantity.toString(), QString("120"));
    QCOMPARE(invoice.rate.toString(), QString("5400"));
    QCOMPARE(invoice.loaderName, QString("Loader"));
}

QTEST_GUILESS_MAIN(TestSaleDeal)
#include "tst_saledeal.moc"
