// The kara sale invoice and brokerage invoice stores on a year database:
// save, load, modify and delete, the ledger balanced after every step, a
// kara invoice that never reaches a sale invoice's rows, and two users at
// once.

#include "SaleStoreFixture.h"
#include "sale/BrokerageInvoiceStore.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleInvoiceStore.h"

#include <QTest>

using namespace corvans;
using namespace corvans::sale;
using namespace corvans::test;

namespace {

// 15 bags of kara at 2400 on 995 net, loading 2.5, brokerage 10 a bag and
// 2.5 percent discount, typed box by box.
KaraSaleInvoice workedKara(int number)
{
    KaraSaleInvoice k;
    k.invoiceNo = number;
    k.vDate = openDay();
    k.vehicleNo = "TKR-9";
    k.loaderName = "Loader";
    k.buyerCode = kBuyer;
    k.buyerName = "Buyer";
    k.brokerCode = kBroker;
    k.brokerName = "Broker";
    k.incomeCode = kExpense;
    k.itemCode = kMoongItem;
    k.itemName = "Kara";
    k.quantity = 15;
    k.rate = 2400;
    k.weight = 1000;
    k.bardana = 5;
    k.loading.perUnit = dec("2.5");
    // Each charge gets its per-bag value and then karaInvoiceBoxLeft with that charge's box, so
    // every total is worked out as if the boxes were left in turn: loading 2.5 × 15 = 37.5,
    // brokerage 10 × 15 = 150, and the discount 2.5 percent of that 150, which is 3.75.
    k = karaInvoiceBoxLeft(k, KaraBox::Loading);
    k.brokery.perUnit = 10;
    k = karaInvoiceBoxLeft(k, KaraBox::Brokery);
    k.discount.perUnit = dec("2.5");
    return karaInvoiceBoxLeft(k, KaraBox::Discount);
}

// A sale invoice of the given sale type, kMoong unless another is passed. It is not run through
// calculateSaleInvoice here. It is saved through SaleInvoiceStore to take numbers that kara
// invoices must then avoid.
SaleInvoice saleInvoice(int number, const QString& saleType = kMoong)
{
    SaleInvoice i;
    i.saleType = saleType;
    i.invoiceNo = number;
    i.vDate = openDay();
    i.buyerCode = kBuyer;
    i.buyerName = "Buyer";
    i.itemCode = kMoongItem;
    i.quantity = 10;
    i.rate = 100;
    i.weight = 400;
    return i;
}

// Buyer 5 a unit, seller 3 a unit on 100 units, 10 percent discount.
BrokerageInvoice workedBrokerage(int number)
{
    BrokerageInvoice b;
    b.invoiceNo = number;
    b.vDate = openDay();
    b.vehicleNo = "BI-1";
    b.buyerCode = kBuyer;
    b.buyerName = "Buyer";
    b.sellerCode = kSeller;
    b.sellerName = "Seller";
    b.itemCode = kMoongItem;
    b.incomeCode = kExpense;
    b.quantity = 100;
    b.rate = 5000;
    b.brokeryBuyer = 5;
    // Per-unit values go in and brokerageInvoiceBoxLeft derives each total: buyer 5 × 100 = 500,
    // seller 3 × 100 = 300, discount 10 percent of 500 = 50. The income read back is therefore 500
    // − 50 + 300 = 750.
    b = brokerageInvoiceBoxLeft(b, BrokerageBox::BrokeryBuyer);
    b.brokerySeller = 3;
    b = brokerageInvoiceBoxLeft(b, BrokerageBox::BrokerySeller);
    b.discount = 10;
    return brokerageInvoiceBoxLeft(b, BrokerageBox::Discount);
}

// Overwrites the three totals as if typed, then calculateBrokerageInvoice works out the figures
// that follow from them. The row-driven brokerage tests use this to reach chosen ledger cases,
// such as a discount larger than the buyer's brokerage.
BrokerageInvoice withTotals(BrokerageInvoice b, int buyer, int discount, int seller)
{
    b.brokeryBuyerTotal = buyer;
    b.discountTotal = discount;
    b.brokerySellerTotal = seller;
    return calculateBrokerageInvoice(b);
}

}  // namespace

class TestOtherInvoiceStores : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleStoreFixture> m_f;
    // Valid only between init and cleanup, which build a fresh fixture for each test function and
    // drop it afterwards.
    SaleStoreFixture& f() { return *m_f; }
    // A new store on the fixture's connection for kUser and the open day, made on each call. Tests
    // that need another user or connection build their own store.
    KaraSaleInvoiceStore kara() { return KaraSaleInvoiceStore(f().db(), kUser, openDay()); }
    BrokerageInvoiceStore brokerage() { return BrokerageInvoiceStore(f().db(), kUser, openDay()); }

private slots:
    void init() { m_f = std::make_unique<SaleStoreFixture>(); }
    void cleanup() { m_f.reset(); }

    // --- kara ---------------------------------------------------------------

    void karaThroughItsLife()
    {
        KaraSaleInvoiceStore s = kara();
        // On an empty year kara numbering starts at 1. save returns an empty optional when the
        // invoice is taken and a refusal carrying a message otherwise.
        QCOMPARE(s.nextInvoiceNo(), 1);
        QVERIFY(!s.save(workedKara(4)));
        // One save posts these rows under SV. The 59700 credit equals 995 × 2400 / 40. The buyer
        // is debited 59738, which is 59700 plus loading 38 (37.5 rounded). There is a discount of
        // 4 (3.75 rounded), brokerage 150 to the broker, and a debit of 154, brokerage plus
        // discount. Both sides come to 59892.
        QCOMPARE(f().ledgerRows("SV", 4),
                 QStringList({"20-10-003 CR 59700", "11-10-001 DR 59738", "20-10-018 CR 4", "20-10-016 CR 38",
                              "12-10-001 CR 150", "21-10-001 DR 154"}));
        f().verifyLedgerBalanced();
        // Kara invoices are stored in tblSaleInvoice, the sale invoices' table, with Type KARA and
        // a null VoucherType.
        QCOMPARE(f().db().scalar("SELECT Type FROM tblSaleInvoice WHERE InvoiceNo = 4").toString(), QString("KARA"));
        QVERIFY(f().db().scalar("SELECT VoucherType FROM tblSaleInvoice WHERE InvoiceNo = 4").isNull());

        auto loaded = s.load(4);
        QVERIFY(loaded);
        // The stored loading total stands: 37.5 on 15 bags is 2.5 a bag.
        QCOMPARE(loaded->invoice.loading.total.toString(), QString("37.5"));
        QCOMPARE(loaded->invoice.loading.perUnit.toString(), QString("2.5"));
        // The receivable is 59700 plus the 38 of loading, matching the buyer's debit row.
        QCOMPARE(loaded->invoice.receivable.toString(), QString("59738"));

        // Zeroing the discount total and leaving its box drops the discount row entirely and
        // brings the 21-10-001 debit from 154 down to 150. Changing the broker moves the 150
        // credit to 10-10-002.
        KaraSaleInvoice changed = loaded->invoice;
        changed.discount.total = 0;
        changed = karaInvoiceBoxLeft(changed, KaraBox::DiscountTotal);
        changed.brokerCode = "10-10-002";
        QVERIFY(!s.modify(changed, *loaded));
        QCOMPARE(f().ledgerRows("SV", 4),
                 QStringList({"20-10-003 CR 59700", "11-10-001 DR 59738", "20-10-016 CR 38", "10-10-002 CR 150",
                              "21-10-001 DR 150"}));
        // modify leaves the caller's loaded copy untouched, so the next edit starts again from the
        // first load.
        QCOMPARE(loaded->invoice.loading.total.toString(), QString("37.5"));
        f().verifyLedgerBalanced();

        // The same snapshot is used again after this user's own modify and is still taken. Only a
        // change by another user makes it stale, as karaChangedByAnotherUser shows.
        KaraSaleInvoice again = loaded->invoice;
        again.discount.total = 20;
        again = karaInvoiceBoxLeft(again, KaraBox::DiscountTotal);
        QVERIFY(!s.modify(again, *loaded));
        // A discount total of 20, typed over the box, comes back as a credit of 20 in the last
        // row.
        QCOMPARE(f().ledgerRows("SV", 4).last(), QString("20-10-018 CR 20"));
        f().verifyLedgerBalanced();

        // remove takes the number, the day and the loaded snapshot. Afterwards neither ledger rows
        // nor the invoice row remain.
        QVERIFY(!s.remove(4, openDay(), *loaded));
        QVERIFY(f().ledgerRows("SV", 4).isEmpty());
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
    }

    // Kara and sale invoices never share a number, and a kara action never
    // reaches a sale invoice's rows.
    void karaNeverTouchesASaleInvoice()
    {
        // Sale invoices 5 (moong) and 7 (chana) are saved first. Each posts two SV rows, which are
        // kept here to prove that kara actions leave them alone.
        SaleInvoiceStore sales(f().db(), kUser, openDay());
        QVERIFY(!sales.save(saleInvoice(5)));
        QVERIFY(!sales.save(saleInvoice(7, kChana)));
        const QStringList saleRows = f().ledgerRows("SV", 5);
        QCOMPARE(saleRows.size(), 2);

        KaraSaleInvoiceStore s = kara();
        // Kara numbering offers 8: one past 7, the highest number in the shared table, even though
        // 7 is a chana sale invoice.
        QCOMPARE(s.nextInvoiceNo(), 8);
        // A sale invoice's number does not load as a kara invoice.
        QVERIFY(!s.load(5));
        QCOMPARE(s.save(workedKara(5))->message, QString("Invoice # already exist, please enter new invoice #."));
        QCOMPARE(s.save(workedKara(7))->message,
                 QString("Invoice # already exist, please enter new invoice #."));  // any sale invoice's number counts
        // 6 is free in both stores, so the kara save is taken. Afterwards a sale invoice can
        // neither take 6 nor load it.
        QVERIFY(!s.save(workedKara(6)));
        QCOMPARE(sales.save(saleInvoice(6))->message, QString("Invoice # already exist, please enter new invoice #."));
        QVERIFY(!sales.load(kSaleVoucherType, 6));

        auto loaded = s.load(6);
        QVERIFY(loaded);
        // A kara snapshot pointed at sale invoice 5 is refused as not found, both by modify and by
        // remove, and the sale rows stay as they were.
        KaraSaleInvoice typed = loaded->invoice;
        typed.invoiceNo = 5;
        QCOMPARE(s.modify(typed, *loaded)->message, QString("Invoice # not found, please enter correct invoice #."));
        QCOMPARE(s.remove(5, openDay(), *loaded)->message,
                 QString("Invoice # not found, please enter correct invoice #."));
        QCOMPARE(f().ledgerRows("SV", 5), saleRows);
        QVERIFY(sales.load(kSaleVoucherType, 5));

        // Deleting the kara invoice takes its own rows only.
        QVERIFY(!s.remove(6, openDay(), *loaded));
        QCOMPARE(f().ledgerRows("SV", 5), saleRows);
        // Two rows remain: sale invoices 5 and 7.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 2);
        f().verifyLedgerBalanced();
    }

    void karaChangedByAnotherUser()
    {
        KaraSaleInvoiceStore s = kara();
        QVERIFY(!s.save(workedKara(3)));
        auto mine = s.load(3);
        // f().connect() opens a second connection. On it another user, USMAN, loads the same
        // invoice 3 and changes its rate first.
        auto other = f().connect();
        KaraSaleInvoiceStore theirs(*other, "USMAN", openDay());
        auto theirLoad = theirs.load(3);
        KaraSaleInvoice theirEdit = theirLoad->invoice;
        theirEdit.rate = 2500;
        QVERIFY(!theirs.modify(theirEdit, *theirLoad));
        const QStringList after = f().ledgerRows("SV", 3);
        KaraSaleInvoice myEdit = mine->invoice;
        myEdit.rate = 2600;
        // This user's snapshot predates that change, so both modify and remove are refused, and
        // the ledger rows stay as the other user left them.
        QCOMPARE(s.modify(myEdit, *mine)->message,
                 QString("This invoice was changed by another user, please load it again."));
        QCOMPARE(s.remove(3, openDay(), *mine)->message,
                 QString("This invoice was changed by another user, please load it again."));
        QCOMPARE(f().ledgerRows("SV", 3), after);
        f().verifyLedgerBalanced();
    }

    // --- brokerage -------------------------------------------------------------

    void brokerageRows_data()
    {
        QTest::addColumn<int>("buyer");
        QTest::addColumn<int>("discount");
        QTest::addColumn<int>("seller");
        QTest::addColumn<QStringList>("rows");
        // Each row gives the buyer, discount and seller totals and the BI rows expected. The buyer
        // is debited buyer minus discount, the seller is debited the seller total, and income is
        // credited their sum, here 450 + 300 = 750.
        QTest::newRow("income") << 500 << 50 << 300
                                << QStringList({"11-10-001 DR 450", "10-10-001 DR 300", "21-10-001 CR 750"});
        // With everything zero, both party rows are still posted at 0, but no income row is
        // posted.
        QTest::newRow("all zero") << 0 << 0 << 0 << QStringList({"11-10-001 DR 0", "10-10-001 DR 0"});
        // Buyer 100 − discount 300 = −200 posts as a credit of 200. Income −200 + 50 = −150 posts
        // as a debit of 150. The two sides meet at 200.
        QTest::newRow("negative buyer and income")
            << 100 << 300 << 50 << QStringList({"11-10-001 CR 200", "10-10-001 DR 50", "21-10-001 DR 150"});
    }

    void brokerageRows()
    {
        QFETCH(int, buyer);
        QFETCH(int, discount);
        QFETCH(int, seller);
        QFETCH(QStringList, rows);
        BrokerageInvoiceStore s = brokerage();
        // Number 1 is saved with the row's totals in place of the worked ones.
        QVERIFY(!s.save(withTotals(workedBrokerage(1), buyer, discount, seller)));
        QCOMPARE(f().ledgerRows("BI", 1), rows);
        f().verifyLedgerBalanced();
    }

    void brokerageThroughItsLife()
    {
        BrokerageInvoiceStore s = brokerage();
        QCOMPARE(s.nextInvoiceNo(), 1);
        QVERIFY(!s.save(workedBrokerage(41)));
        // nextInvoiceNo offers one past the saved 41. Saving 41 again is refused with the
        // brokerage's own message.
        QCOMPARE(s.nextInvoiceNo(), 42);
        QCOMPARE(s.save(workedBrokerage(41))->message,
                 QString("Brokery Invoice # already exist, please enter new invoice #."));
        auto loaded = s.load(41);
        QVERIFY(loaded);
        // Per-unit values and the discount percent come back as typed. The income of 750 is 500 −
        // 50 + 300.
        QCOMPARE(loaded->invoice.brokeryBuyer.toString(), QString("5"));
        QCOMPARE(loaded->invoice.discount.toString(), QString("10"));
        QCOMPARE(loaded->invoice.income.toString(), QString("750"));

        // Buyer and seller swapped: each row moves once.
        BrokerageInvoice swapped = loaded->invoice;
        std::swap(swapped.buyerCode, swapped.sellerCode);
        std::swap(swapped.buyerName, swapped.sellerName);
        QVERIFY(!s.modify(swapped, *loaded));
        // Each figure now lands on the other party's account with the same side and amount, and no
        // row is doubled.
        QCOMPARE(f().ledgerRows("BI", 41),
                 QStringList({"10-10-001 DR 450", "11-10-001 DR 300", "21-10-001 CR 750"}));
        f().verifyLedgerBalanced();

        // With all totals zero, the two party rows stay at 0 and income is dropped. Setting the
        // totals back to 500, 50 and 300 brings the income row back, three rows in all.
        QVERIFY(!s.modify(withTotals(loaded->invoice, 0, 0, 0), *loaded));
        QCOMPARE(f().ledgerRows("BI", 41), QStringList({"10-10-001 DR 0", "11-10-001 DR 0"}));
        QVERIFY(!s.modify(withTotals(loaded->invoice, 500, 50, 300), *loaded));
        QCOMPARE(f().ledgerRows("BI", 41).size(), 3);
        // Buyer 0 − discount 20 = −20 posts as a credit of 20, and income of −20 as a debit of 20,
        // beside a seller row of 0.
        QVERIFY(!s.modify(withTotals(loaded->invoice, 0, 20, 0), *loaded));
        QCOMPARE(f().ledgerRows("BI", 41),
                 QStringList({"10-10-001 CR 20", "11-10-001 DR 0", "21-10-001 DR 20"}));
        f().verifyLedgerBalanced();

        // 42 was never saved, so removing it is refused as not found.
        QCOMPARE(s.remove(42, openDay(), *loaded)->message,
                 QString("Invoice # not found, please enter correct invoice #."));
        QVERIFY(!s.remove(41, openDay(), *loaded));
        QVERIFY(f().ledgerRows("BI", 41).isEmpty());
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblBrokeryInvoice"), 0);
    }

    void brokerageRefusals_data()
    {
        // Each row sets the buyer and seller codes on an otherwise good invoice and names the
        // expected refusal and the box it points at. A kEmptyCode buyer with an empty seller
        // counts as the same code.
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("same")
            << kBuyer << kBuyer << "Buyer code and Seller code are same, system will not allow this entry."
            << "utBuyerName";
        QTest::newRow("both empty")
            << kEmptyCode << "" << "Buyer code and Seller code are same, system will not allow this entry."
            << "utBuyerName";
        QTest::newRow("no such buyer")
            << "11-10-099" << kSeller << "Buyer A/C is missing, Please check buyer name." << "utBuyerName";
        QTest::newRow("no such seller")
            << kBuyer << "10-10-099" << "Seller A/C is missing, Please check seller name." << "utSellerName";
    }

    void brokerageRefusals()
    {
        QFETCH(QString, buyer);
        QFETCH(QString, seller);
        QFETCH(QString, message);
        QFETCH(QString, field);
        // Only the codes differ from the worked invoice, so the refusal comes from them alone.
        // Afterwards neither the invoice table nor tblPartyBalance holds any BI row.
        BrokerageInvoice b = workedBrokerage(2);
        b.buyerCode = buyer;
        b.sellerCode = seller;
        verifyRefusal(brokerage().save(b), message, field);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblBrokeryInvoice"), 0);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'BI'"), 0);
    }

    void brokerageSameNumberByTwoUsers()
    {
        // twoAtOnce runs the lambda on two connections, with i set to 0 and 1 and a user for each,
        // both saving number 9. Exactly one is taken, and the other sees the duplicate message.
        const QStringList results = f().twoAtOnce([](db::Database& conn, int i) {
            BrokerageInvoiceStore s(conn, i == 0 ? "BILAL" : "USMAN", openDay());
            const auto refusal = s.save(workedBrokerage(9));
            return refusal ? refusal->message : QStringLiteral("saved");
        });
        QCOMPARE(results.count("saved"), 1);
        QCOMPARE(results.count(QString("Brokery Invoice # already exist, please enter new invoice #.")), 1);
        // Three rows, not six: the refused save posted nothing.
        QCOMPARE(f().ledgerRows("BI", 9).size(), 3);
        f().verifyLedgerBalanced();
    }

    void karaSameNumberByTwoUsers()
    {
        // One side saves kara invoice 11 while the other saves sale invoice 11 at the same time.
        // Since both go to tblSaleInvoice under one number range, only one row is kept, and the
        // other side gets the same already-exist message either way.
        const QStringList results = f().twoAtOnce([](db::Database& conn, int i) {
            if (i == 0) {
                KaraSaleInvoiceStore s(conn, "BILAL", openDay());
                const auto refusal = s.save(workedKara(11));
                return refusal ? refusal->message : QStringLiteral("saved");
            }
            SaleInvoiceStore s(conn, "USMAN", openDay());
            const auto refusal = s.save(saleInvoice(11));
            return refusal ? refusal->message : QStringLiteral("saved");
        });
        QCOMPARE(results.count("saved"), 1);
        QCOMPARE(results.count(QString("Invoice # already exist, please enter new invoice #.")), 1);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 1);
        f().verifyLedgerBalanced();
    }
};

QTEST_MAIN(TestOtherInvoiceStores)
#include "tst_otherinvoicestores.moc"
