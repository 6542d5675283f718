// The kara sale invoice: computation at the fixed divisor, totals that move
// only with their own boxes, loading, checks and the ledger rows it posts.

#include "SaleTestSupport.h"
#include "sale/KaraSaleInvoice.h"

#include <QTest>

using namespace corvans;
using namespace corvans::sale;
using corvans::test::dec;
using corvans::test::rowsText;

// Registering the type lets whole invoices be used as QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(corvans::sale::KaraSaleInvoice)

namespace {

// Net weight is 1000 − 5 = 995, and at the divisor of 40 the total is 995 × 2400 / 40 = 59700;
// quantity does not enter this total.
KaraSaleInvoice sampleKara()
{
    KaraSaleInvoice invoice;
    invoice.invoiceNo = 7;
    invoice.vDate = QDate(2024, 12, 25);
    invoice.vehicleNo = "TKR-9";
    invoice.loaderName = "Loader";
    invoice.buyerCode = "10-10-001";
    invoice.buyerName = "Buyer";
    invoice.brokerCode = "10-20-001";
    invoice.brokerName = "Broker";
    invoice.itemCode = "30-10-005";
    invoice.itemName = "Kara";
    invoice.incomeCode = "50-10-001";
    invoice.quantity = 50;
    invoice.rate = 2400;
    invoice.weight = 1000;
    invoice.bardana = 5;
    return calculateKaraInvoice(invoice);
}

// Sets each per-unit value and then leaves its box, as a user would; brokerage has to come first,
// because the discount is a percent of the brokerage total at the moment the discount box is left.
KaraSaleInvoice withCharges(KaraSaleInvoice invoice, const QString& brokery, const QString& discount,
                            const QString& loading)
{
    invoice.brokery.perUnit = dec(brokery);
    invoice = karaInvoiceBoxLeft(invoice, KaraBox::Brokery);
    invoice.discount.perUnit = dec(discount);
    invoice = karaInvoiceBoxLeft(invoice, KaraBox::Discount);
    invoice.loading.perUnit = dec(loading);
    return karaInvoiceBoxLeft(invoice, KaraBox::Loading);
}

// Puts stored totals in place and lets karaInvoiceLoaded derive the per-unit values that the form
// shows on load.
KaraSaleInvoice loadedWith(const QString& quantity, const QString& brokeryTotal, const QString& discountTotal,
                           const QString& loadingTotal)
{
    KaraSaleInvoice stored = sampleKara();
    stored.quantity = dec(quantity);
    stored.brokery.total = dec(brokeryTotal);
    stored.discount.total = dec(discountTotal);
    stored.loading.total = dec(loadingTotal);
    return karaInvoiceLoaded(stored);
}

}  // namespace

class TestKaraSaleInvoice : public QObject {
    Q_OBJECT

private slots:
    void computation_data();
    void computation();
    void totalsMoveOnlyWithTheirOwnBoxes();
    void typedTotals_data();
    void typedTotals();
    void loading_data();
    void loading();
    void postingRows_data();
    void postingRows();
    void balances_data();
    void balances();
    void checks_data();
    void checks();
};

void TestKaraSaleInvoice::computation_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("bardana");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("brokery");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("loading");
    QTest::addColumn<QString>("netWeight");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("loadingTotal");
    QTest::addColumn<QString>("receivable");
    QTest::addColumn<QString>("expense");

    // Ties round to even: 100 × 5 / 40 = 12.5 gives 12, while 100 × 7 / 40 = 17.5 gives 18.
    QTest::newRow("worked example") << "1000" << "5" << "2400" << "1" << "0" << "0" << "0"
                                    << "995" << "59700" << "0" << "59700" << "0";
    QTest::newRow("12.5 rounds to 12") << "100" << "0" << "5" << "1" << "0" << "0" << "0"
                                       << "100" << "12" << "0" << "12" << "0";
    QTest::newRow("17.5 rounds to 18") << "100" << "0" << "7" << "1" << "0" << "0" << "0"
                                       << "100" << "18" << "0" << "18" << "0";
    // Net weight 1000.5 − 0.2 = 1000.3 stays unrounded; only the total, 1000, is rounded.
    QTest::newRow("net weight not rounded") << "1000.5" << "0.2" << "40" << "1" << "0" << "0" << "0"
                                            << "1000.3" << "1000" << "0" << "1000" << "0";
    QTest::newRow("net weight keeps three decimals") << "10.125" << "0" << "40" << "1" << "0" << "0" << "0"
                                                     << "10.125" << "10" << "0" << "10" << "0";
    // 1000 × 28 / 40 = 700; loading is 2.5 × 15 = 37.5, and the receivable is 700 + 38 = 738.
    QTest::newRow("loading 2.5 on 15 bags, net total 700")
        << "1000" << "0" << "28" << "15" << "0" << "0" << "2.5" << "1000" << "700" << "37.5" << "738" << "0";
    QTest::newRow("loading 0.3 on 10 bags is exactly 3")
        << "0" << "0" << "0" << "10" << "0" << "0" << "0.3" << "0" << "0" << "3" << "3" << "0";
    // Brokerage 10 × 50 = 500; the discount is 2.5% of 500 = 12.5, rounded to 12; the expense is
    // 500 + 12 = 512.
    QTest::newRow("brokerage 10 on 50 bags, discount 2.5%")
        << "0" << "0" << "0" << "50" << "10" << "2.5" << "0" << "0" << "0" << "0" << "0" << "512";
    QTest::newRow("discount percent on no brokerage")
        << "0" << "0" << "0" << "50" << "0" << "2.5" << "0" << "0" << "0" << "0" << "0" << "0";
    // Values far beyond 2^24, where a single-precision float no longer holds every integer, must
    // come out exact: brokerage 29999700 plus a 50% discount of 14999850 gives 44999550.
    QTest::newRow("above 2^24") << "99999999.999" << "0.999" << "99999" << "30000" << "999.99" << "50" << "999.99"
                                << "99999999" << "249997497500" << "29999700" << "250027497200" << "44999550";
}

void TestKaraSaleInvoice::computation()
{
    QFETCH(QString, weight);
    QFETCH(QString, bardana);
    QFETCH(QString, rate);
    QFETCH(QString, quantity);
    QFETCH(QString, brokery);
    QFETCH(QString, discount);
    QFETCH(QString, loading);

    KaraSaleInvoice invoice;
    invoice.weight = dec(weight);
    invoice.bardana = dec(bardana);
    invoice.rate = dec(rate);
    invoice.quantity = dec(quantity);
    invoice = withCharges(invoice, brokery, discount, loading);

    QTEST(invoice.netWeight.toString(), "netWeight");
    QTEST(invoice.total.toString(), "total");
    // In every row the net total equals the total.
    QCOMPARE(invoice.netTotal, invoice.total);
    QTEST(invoice.loading.total.toString(), "loadingTotal");
    QTEST(invoice.receivable.toString(), "receivable");
    QTEST(invoice.brokerExpenseAmount.toString(), "expense");
}

void TestKaraSaleInvoice::totalsMoveOnlyWithTheirOwnBoxes()
{
    // Brokerage 10 × 50 = 500, and the discount is 2.5% of 500 = 12.5, which rounds to 12.
    KaraSaleInvoice invoice = withCharges(sampleKara(), "10", "2.5", "1");
    QCOMPARE(invoice.brokery.total.toString(), QString("500"));
    QCOMPARE(invoice.discount.total.toString(), QString("12"));

    // A new quantity leaves the totals until their per-bag box is left again.
    invoice.quantity = 60;
    invoice = karaInvoiceBoxLeft(invoice, KaraBox::Quantity);
    // The loading total stays at 1 × 50 = 50 after the quantity changes.
    QCOMPARE(invoice.brokery.total.toString(), QString("500"));
    QCOMPARE(invoice.loading.total.toString(), QString("50"));
    invoice = karaInvoiceBoxLeft(invoice, KaraBox::Brokery);
    // Leaving the brokerage box gives 10 × 60 = 600.
    QCOMPARE(invoice.brokery.total.toString(), QString("600"));
    // The discount follows the new brokerage only when its own box is left.
    QCOMPARE(invoice.discount.total.toString(), QString("12"));
    invoice = karaInvoiceBoxLeft(invoice, KaraBox::Discount);
    // 2.5% of 600 = 15.
    QCOMPARE(invoice.discount.total.toString(), QString("15"));

    // Leaving the quantity box with 0 in it turns the quantity into 1.
    invoice.quantity = 0;
    invoice = karaInvoiceBoxLeft(invoice, KaraBox::Quantity);
    QCOMPARE(invoice.quantity.toString(), QString("1"));
}

void TestKaraSaleInvoice::typedTotals_data()
{
    // The box is stored as an int because the enum is not a registered metatype.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("perUnitBefore");
    QTest::addColumn<QString>("perUnit");

    const int brokery = int(KaraBox::BrokeryTotal);
    const int loading = int(KaraBox::LoadingTotal);
    const int discount = int(KaraBox::DiscountTotal);
    // 1000 / 3 = 333.333 a bag; 1 / 3000 cut to three decimals is 0; 38 / 15 = 2.533; with 0 bags,
    // the brokerage per bag becomes 0 while the loading keeps its earlier 1.5.
    QTest::newRow("brokerage 1000 on 3 bags") << brokery << "3" << "1000" << "0" << "333.333";
    QTest::newRow("brokerage 1 on 3000 bags") << brokery << "3000" << "1" << "0" << "0";
    QTest::newRow("brokerage on 0 bags") << brokery << "0" << "500" << "7" << "0";
    QTest::newRow("loading on 0 bags keeps the per bag") << loading << "0" << "9" << "1.5" << "1.5";
    QTest::newRow("loading 38 on 15 bags") << loading << "15" << "38" << "0" << "2.533";
    // The discount per unit is the percent of the brokerage total of 100 set below: 5 of 100 gives
    // 5.
    QTest::newRow("discount 5 of 100") << discount << "3" << "5" << "0" << "5";
    QTest::newRow("discount 0") << discount << "3" << "0" << "9" << "0";
}

void TestKaraSaleInvoice::typedTotals()
{
    QFETCH(int, box);
    QFETCH(QString, quantity);
    QFETCH(QString, typed);
    QFETCH(QString, perUnitBefore);
    QFETCH(QString, perUnit);

    KaraSaleInvoice invoice = sampleKara();
    invoice.quantity = dec(quantity);
    // Gives the discount rows a base of 100; for the brokerage rows the typed value overwrites it.
    invoice.brokery.total = 100;
    Charge& charge = KaraBox(box) == KaraBox::BrokeryTotal ? invoice.brokery
        : KaraBox(box) == KaraBox::LoadingTotal            ? invoice.loading
                                                           : invoice.discount;
    charge.perUnit = dec(perUnitBefore);
    charge.total = dec(typed);
    invoice = karaInvoiceBoxLeft(invoice, KaraBox(box));
    const Charge& after = KaraBox(box) == KaraBox::BrokeryTotal ? invoice.brokery
        : KaraBox(box) == KaraBox::LoadingTotal                 ? invoice.loading
                                                                : invoice.discount;
    QCOMPARE(after.perUnit.toString(), perUnit);
    // Whatever the per-unit result, the typed total itself is kept.
    QCOMPARE(after.total.toString(), typed);
}

void TestKaraSaleInvoice::loading_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("brokeryTotal");
    QTest::addColumn<QString>("discountTotal");
    QTest::addColumn<QString>("loadingTotal");
    QTest::addColumn<QString>("brokery");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("loading");

    // 100 / 3 = 33.333 a bag, and a discount of 5 on a brokerage of 100 reads as 5 percent.
    QTest::newRow("3 bags, brokerage 100, discount 5") << "3" << "100" << "5" << "0" << "33.333" << "5" << "0";
    QTest::newRow("discount 0") << "3" << "100" << "0" << "0" << "33.333" << "0" << "0";
    QTest::newRow("loading 37.5 on 15 bags reads 2.5") << "15" << "0" << "0" << "37.5" << "0" << "0" << "2.5";
    // With 0 bags, the brokerage and loading per-unit values read 0, while the discount still
    // reads 5 percent of the brokerage of 100.
    QTest::newRow("stored with 0 bags") << "0" << "100" << "5" << "7.5" << "0" << "5" << "0";
    // With no brokerage to take a percent of, the discount reads 0.
    QTest::newRow("stored discount without brokerage") << "3" << "0" << "5" << "0" << "0" << "0" << "0";
}

void TestKaraSaleInvoice::loading()
{
    QFETCH(QString, quantity);
    QFETCH(QString, brokeryTotal);
    QFETCH(QString, discountTotal);
    QFETCH(QString, loadingTotal);

    KaraSaleInvoice shown = loadedWith(quantity, brokeryTotal, discountTotal, loadingTotal);
    QTEST(shown.brokery.perUnit.toString(), "brokery");
    QTEST(shown.discount.perUnit.toString(), "discount");
    QTEST(shown.loading.perUnit.toString(), "loading");

    // Stored totals are kept through other edits and the computation of
    // SAVE and MODIFY.
    shown.rate = 2500;
    shown = karaInvoiceBoxLeft(shown, KaraBox::Rate);
    shown = karaInvoiceBoxLeft(shown, KaraBox::Quantity);
    shown = calculateKaraInvoice(shown);
    QCOMPARE(shown.brokery.total.toString(), brokeryTotal);
    QCOMPARE(shown.discount.total.toString(), discountTotal);
    QCOMPARE(shown.loading.total.toString(), loadingTotal);
}

void TestKaraSaleInvoice::postingRows_data()
{
    QTest::addColumn<KaraSaleInvoice>("invoice");
    QTest::addColumn<QStringList>("rows");

    // Rows read as "rule account side amount"; rules with a zero amount are left out and the rest
    // keep their numbers, which is why the last case jumps from 2 to 4.
    QTest::newRow("no charges: goods and buyer")
        << sampleKara() << QStringList{"1 20-10-003 CR 59700", "2 10-10-001 DR 59700"};
    // The buyer's 59738 is 59700 plus loading 0.75 × 50 = 37.5, rounded to 38; debits 59738 + 512
    // equal credits 59700 + 12 + 38 + 500 = 60250.
    QTest::newRow("every row") << withCharges(sampleKara(), "10", "2.5", "0.75")
                               << QStringList{"1 20-10-003 CR 59700", "2 10-10-001 DR 59738",
                                              "3 20-10-018 CR 12",    "4 20-10-016 CR 38",
                                              "5 10-20-001 CR 500",   "6 50-10-001 DR 512"};
    QTest::newRow("loaded loading 37.5 posts the 38 it counted")
        << loadedWith("15", "0", "0", "37.5") << QStringList{"1 20-10-003 CR 59700", "2 10-10-001 DR 59738",
                                                           "4 20-10-016 CR 38"};
}

void TestKaraSaleInvoice::postingRows()
{
    QFETCH(KaraSaleInvoice, invoice);
    QFETCH(QStringList, rows);
    const auto planned = ledger::planRows(karaInvoicePostingRules(), invoice);
    QCOMPARE(rowsText(planned), rows);
    QVERIFY(ledger::sideTotals(planned).balanced());
    // The first row's description names the buyer, and the second row's names the broker.
    QCOMPARE(planned.front().descriptionUrdu, QString("Loader - TKR-9 - Buyer - Kara"));
    QCOMPARE(planned.at(1).descriptionUrdu, QString("Loader - TKR-9 - Broker - Kara"));
}

void TestKaraSaleInvoice::balances_data()
{
    QTest::addColumn<KaraSaleInvoice>("invoice");

    QTest::newRow("worked example") << sampleKara();
    QTest::newRow("every charge") << withCharges(sampleKara(), "10", "2.5", "0.75");
    // Cases built around halves and small fractions, such as loading 0.5 and 1.5 or 0.03 × 50 =
    // 1.5, to see that rounding keeps both sides equal.
    QTest::newRow("fractional ties") << withCharges(sampleKara(), "0.05", "50", "0.03");
    QTest::newRow("loading 0.5") << loadedWith("1", "0", "0", "0.5");
    QTest::newRow("loading 1.5") << loadedWith("1", "0", "0", "1.5");
    QTest::newRow("loaded fractional totals") << loadedWith("3", "1000.5", "12.5", "7.5");
    QTest::newRow("one bag") << [] {
        KaraSaleInvoice i = sampleKara();
        i.quantity = 1;
        return withCharges(i, "2.5", "50", "0.5");
    }();
    QTest::newRow("zero bags") << [] {
        KaraSaleInvoice i = sampleKara();
        i.quantity = 0;
        return withCharges(i, "2.5", "50", "0.5");
    }();
    QTest::newRow("above 2^24") << [] {
        KaraSaleInvoice i = sampleKara();
        i.weight = dec("99999999.999");
        i.rate = 99999;
        i.quantity = 30000;
        return withCharges(i, "999.99", "33.33", "999.99");
    }();
}

void TestKaraSaleInvoice::balances()
{
    QFETCH(KaraSaleInvoice, invoice);
    // Each case must first pass the save check, so that any imbalance found afterwards comes from
    // the posting itself.
    const auto refusal = checkKaraInvoice(invoice, EntryAction::Save);
    QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    const KaraSaleInvoice computed = calculateKaraInvoice(invoice);
    const auto planned = ledger::planRows(karaInvoicePostingRules(), computed);
    test::verifyBalancedAndPositive(planned);
    // The second planned row, the buyer's, carries the receivable.
    QCOMPARE(planned.at(1).amount, computed.receivable);
}

void TestKaraSaleInvoice::checks_data()
{
    QTest::addColumn<KaraSaleInvoice>("invoice");
    QTest::addColumn<int>("action");
    test::addRefusalColumns();

    const int save = int(EntryAction::Save);
    const int modify = int(EntryAction::Modify);
    // Applies one change to the sample and then recalculates it, so that each row differs from the
    // accepted invoice in a single way.
    const auto changed = [](auto change) {
        KaraSaleInvoice i = sampleKara();
        change(i);
        return calculateKaraInvoice(i);
    };

    QTest::newRow("accepted") << sampleKara() << save << QString() << QString();
    QTest::newRow("quantity and rate 0 pass") << changed([](KaraSaleInvoice& i) {
        i.quantity = 0;
        i.rate = 0;
    }) << save << QString() << QString();
    // With both codes empty, the two masks are equal, so the same-party refusal comes first; SAVE
    // words it with "name" and MODIFY with "code".
    QTest::newRow("both codes empty, SAVE") << changed([](KaraSaleInvoice& i) {
        i.brokerCode = "__-__-___";
        i.buyerCode = "__-__-___";
    }) << save << "Broker and Party name are same, system will not allow this entry." << "utBrokerName";
    QTest::newRow("same codes, MODIFY") << changed([](KaraSaleInvoice& i) { i.brokerCode = i.buyerCode; })
        << modify << "Broker code and Party code are same, system will not allow this entry." << "utBrokerName";
    QTest::newRow("no buyer") << changed([](KaraSaleInvoice& i) { i.buyerCode = "__-__-___"; })
        << save << "Party A/C is missing, Please check party name." << "utBuyerName";
    // Bags of 1000.5 against a weight of 1000 would give a net weight below zero.
    QTest::newRow("bags heavier than the goods") << changed([](KaraSaleInvoice& i) { i.bardana = dec("1000.5"); })
        << save << "Net weight can not be below zero, please check weight and bardana." << "txtWeight";
    // The sample has no brokerage, so a discount total of 20 has nothing to be a percent of.
    QTest::newRow("discount without brokerage") << changed([](KaraSaleInvoice& i) { i.discount.total = 20; })
        << save << "Discount needs a brokerage amount, please enter brokerage." << "txtBrokery";
    QTest::newRow("brokerage without broker") << changed([](KaraSaleInvoice& i) {
        i.brokerCode = "";
        i.brokery.total = 100;
    }) << modify << "Broker A/C is missing, Please check broker name." << "utBrokerName";
    QTest::newRow("brokerage without expense account") << changed([](KaraSaleInvoice& i) {
        i.incomeCode = "__-__-___";
        i.brokery.total = 100;
    }) << save << "Expense A/C is missing, Please check expense account." << "utIncomeName";
}

// The accepted rows pass an empty message and field.
void TestKaraSaleInvoice::checks()
{
    QFETCH(KaraSaleInvoice, invoice);
    QFETCH(int, action);
    QFETCH(QString, message);
    QFETCH(QString, field);
    const auto refusal = checkKaraInvoice(invoice, EntryAction(action));
    test::verifyRefusal(refusal, message, field);
}

// Only computation is tested here, so no widgets and no full GUI application are needed.
QTEST_GUILESS_MAIN(TestKaraSaleInvoice)
#include "tst_karasaleinvoice.moc"
