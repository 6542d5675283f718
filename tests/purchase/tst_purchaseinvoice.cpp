// The purchase invoice record: the quantity rule, the per-unit and total
// conversions both ways with their zero bases, the computation, the totals a
// load keeps, the entry check and the posting rows, which must balance for
// every entry the check lets through. Also the purchase deal's check and the
// prefill of an invoice from a deal.

#include "PurchaseTestHelpers.h"
#include "ledger/Ledger.h"
#include "purchase/PurchaseChana.h"
#include "purchase/PurchaseDeal.h"
#include "purchase/PurchaseInvoice.h"

#include <QTest>

using namespace corvans;
using namespace corvans::purchase;
using test::dec;
using test::rowsText;
using Box = PurchaseInvoiceBox;

// Registering both types lets the data tables hold boxes and whole invoices as columns, and lets
// QFETCH read them back.
Q_DECLARE_METATYPE(corvans::purchase::PurchaseInvoiceBox)
Q_DECLARE_METATYPE(corvans::purchase::PurchaseInvoice)

namespace {

using test::kBroker;
using test::kExpense;
using test::kSeller;
// The account that plainInvoice gives the item, and the account the first posting row is expected
// to debit.
const QString kGoods = QStringLiteral("40-10-001");

// An entry that passes the check, with no charges yet.
PurchaseInvoice plainInvoice()
{
    PurchaseInvoice r;
    r.invoiceNo = 5;
    r.vDate = QDate(2026, 9, 1);
    r.vehicleNo = QStringLiteral("LHR-1234");
    r.loaderName = QStringLiteral("لوڈر");
    test::setParties(r);
    r.itemCode = QStringLiteral("50-10-001");
    r.itemName = QStringLiteral("مونگ");
    r.itemAccountCode = kGoods;
    r.incomeName = QStringLiteral("خرچ");
    // With 10 bags, a weight of 1000 and a rate of 2500, the entry totals 1000 x 2500 / 40 =
    // 62500, the figure the posting tests start from.
    r.quantity = 10;
    r.rate = 2500;
    r.weight = 1000;
    return r;
}

// The per-unit field and the total field a conversion box moves between:
// `totalBox` picks the total's box, else the per-unit box. Both null for a
// box of the other kind or one that converts nothing.
std::pair<Decimal PurchaseInvoice::*, Decimal PurchaseInvoice::*> conversionFields(Box box, bool totalBox)
{
    using R = PurchaseInvoice;
    // Each row ties a per-unit box and a total box to the two fields they edit, so one table
    // serves both directions of conversion.
    struct Conversion {
        Box perUnitBox;
        Box totalBox;
        Decimal R::*perUnit;
        Decimal R::*total;
    };
    // The six boxes named in each column are all different, so a box matches at most one row of
    // this table.
    static const Conversion conversions[] = {
        {Box::Watta, Box::WattaTotal, &R::watta, &R::wattaTotal},
        {Box::Kacher, Box::KacherTotal, &R::kacher, &R::kacherTotal},
        {Box::Nami, Box::NamiTotal, &R::nami, &R::namiTotal},
        {Box::Unloading, Box::UnloadingTotal, &R::unloading, &R::unloadingTotal},
        {Box::BrokerySeller, Box::BrokerySellerTotal, &R::brokerySeller, &R::brokerySellerTotal},
        {Box::Discount, Box::DiscountTotal, &R::discount, &R::discountTotal},
    };
    // Only the column picked by `totalBox` is searched, so a total box asked for as a per-unit box
    // finds nothing.
    for (const auto& c : conversions) {
        if ((totalBox ? c.totalBox : c.perUnitBox) == box)
            return {c.perUnit, c.total};
    }
    // Callers fail the row on this null pair instead of dereferencing a null member pointer.
    return {nullptr, nullptr};
}

// Binds the invoice posting rules once, so each test passes only the entry.
void verifyBalanced(const PurchaseInvoice& r)
{
    test::verifyBalanced(purchaseInvoicePostingRules(), r);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestPurchaseInvoice : public QObject {
    Q_OBJECT
private slots:
    // Bardana follows quantity x 25/220 and vibration quantity x 40/220, each rounded half to
    // even, and the unloading total is the per-bag 2.5 times the resulting quantity.
    void quantityRule_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("quantityAfter");
        QTest::addColumn<QString>("bardana");
        QTest::addColumn<QString>("vibration");
        QTest::addColumn<QString>("unloadingTotal");  // 2.5 a bag
        // 22 x 25/220 = 2.5 goes to 2; 66 -> 7.5 goes to 8; 110 -> 12.5 to 12.
        QTest::newRow("22 bags") << "22" << "22" << "2" << "4" << "55";
        // Vibration here is 66 x 40 / 220 = 12 exactly.
        QTest::newRow("66 bags") << "66" << "66" << "8" << "12" << "165";
        QTest::newRow("110 bags") << "110" << "110" << "12" << "20" << "275";
        // 100 x 25/220 = 11.36 gives 11, and 100 x 40/220 = 18.18 gives 18.
        QTest::newRow("100 bags") << "100" << "100" << "11" << "18" << "250";
        // One bag gives 0.11 and 0.18, both rounding to 0.
        QTest::newRow("one bag") << "1" << "1" << "0" << "0" << "2.5";
        // A quantity of 0 is raised to 1, so every figure follows one bag.
        QTest::newRow("zero becomes one") << "0" << "1" << "0" << "0" << "2.5";
    }
    void quantityRule()
    {
        QFETCH(QString, quantity);
        PurchaseInvoice r = plainInvoice();
        r.quantity = dec(quantity);
        // The 99s would survive if the rule only filled empty boxes.
        r.bardana = 99;  // typed values are replaced
        r.vibration = 99;
        r.unloading = dec("2.5");
        // The stale total of 7.5 (3 bags' worth) shows the total is recomputed from the per-bag
        // value, not kept.
        r.unloadingTotal = dec("7.5");
        // afterLeaving returns a new record, which is then read, so r itself stays unchanged.
        const PurchaseInvoice after = afterLeaving(r, Box::Quantity);
        QTEST(after.quantity.toString(), "quantityAfter");
        QTEST(after.bardana.toString(), "bardana");
        QTEST(after.vibration.toString(), "vibration");
        QTEST(after.unloadingTotal.toString(), "unloadingTotal");  // follows the quantity
    }

    // Watta is per-unit x quantity x 0.35, kacher and nami per-unit x quantity / 2, each rounded
    // half to even; unloading and brokerage are per-unit x quantity, unrounded; discount is a
    // percentage of the brokerage total.
    void perUnitToTotal_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("perUnit");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("brokerageTotal");
        QTest::addColumn<QString>("total");
        // 1 x 10 x 0.35 = 3.5, and half to even gives 4.
        QTest::newRow("watta 1 on 10: 3.5 to even") << Box::Watta << "1" << "10" << "" << "4";
        QTest::newRow("watta 1 on 30: 10.5 to even") << Box::Watta << "1" << "30" << "" << "10";
        QTest::newRow("watta 1 on 100") << Box::Watta << "1" << "100" << "" << "35";
        QTest::newRow("kacher 1 on 5: 2.5 to even") << Box::Kacher << "1" << "5" << "" << "2";
        // 1 x 3 / 2 = 1.5, which goes to the even 2.
        QTest::newRow("kacher 1 on 3: 1.5 to even") << Box::Kacher << "1" << "3" << "" << "2";
        // 1.3 x 3 / 2 = 1.95 gives 2.
        QTest::newRow("nami 1.3 on 3") << Box::Nami << "1.3" << "3" << "" << "2";
        QTest::newRow("unloading 2.5 on 3, not rounded") << Box::Unloading << "2.5" << "3" << "" << "7.5";
        QTest::newRow("brokerage 0.1 on 3, exact") << Box::BrokerySeller << "0.1" << "3" << "" << "0.3";
        // The quantity is set straight into the record without leaving its box, so 0 stays 0 here
        // and is not raised to 1.
        QTest::newRow("brokerage on no bags") << Box::BrokerySeller << "2" << "0" << "" << "0";
        // 10% of 125 is 12.5, rounded half to even to 12.
        QTest::newRow("discount 10% of 125: 12.5 to even") << Box::Discount << "10" << "" << "125" << "12";
        QTest::newRow("discount of a fractional brokerage") << Box::Discount << "10" << "" << "12.5" << "1";
        QTest::newRow("discount of no brokerage") << Box::Discount << "10" << "" << "0" << "0";
    }
    // Quantity and brokerage total are written directly, so only the box under test recomputes
    // anything.
    void perUnitToTotal()
    {
        QFETCH(Box, box);
        QFETCH(QString, perUnit);
        QFETCH(QString, quantity);
        QFETCH(QString, brokerageTotal);
        PurchaseInvoice r = plainInvoice();
        r.quantity = dec(quantity);
        r.brokerySellerTotal = dec(brokerageTotal);
        // For a per-unit box, `in` is the per-unit field it edits and `out` the total it drives.
        const auto [in, out] = conversionFields(box, false);
        if (!in)
            QFAIL("not a per-unit box");
        // The typed value goes through a member pointer, so one test body serves all six
        // conversions.
        r.*in = dec(perUnit);
        const PurchaseInvoice after = afterLeaving(r, box);
        QTEST((after.*out).toString(), "total");
        QCOMPARE((after.*in).toString(), dec(perUnit).toString());  // the typed value stays
    }

    // A typed total gives back its per-unit value (3 decimals, from the
    // whole total) and stays as typed; a base of 0 never divides.
    void totalToPerUnit_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("brokerageTotal");
        QTest::addColumn<QString>("perUnitBefore");
        QTest::addColumn<QString>("perUnit");
        // 4 / (10 x 0.35) = 1.142857, cut to three decimals as 1.143.
        QTest::newRow("watta 4 on 10") << Box::WattaTotal << "4" << "10" << "" << "9" << "1.143";
        // 3 x 2 / 4 = 1.5, the inverse of the divide-by-two rule.
        QTest::newRow("kacher 3 on 4") << Box::KacherTotal << "3" << "4" << "" << "9" << "1.5";
        QTest::newRow("nami 3 on 4") << Box::NamiTotal << "3" << "4" << "" << "9" << "1.5";
        QTest::newRow("brokerage 125 on 10") << Box::BrokerySellerTotal << "125" << "10" << "" << "9" << "12.5";
        // 12.5 is read whole as the even 12, and 12 / 5 = 2.4, not 2.5.
        QTest::newRow("brokerage 12.5 read whole") << Box::BrokerySellerTotal << "12.5" << "5" << "" << "9" << "2.4";
        // 7.5 is read whole as 8, and 8 / 3 = 2.667.
        QTest::newRow("unloading 7.5 read whole") << Box::UnloadingTotal << "7.5" << "3" << "" << "9" << "2.667";
        // 12 x 100 / 125 = 9.6 percent.
        QTest::newRow("discount 12 of 125") << Box::DiscountTotal << "12" << "10" << "125" << "9" << "9.6";
        // With no bags the base is 0, so the stale 9 is replaced by 0 instead of being divided by
        // zero.
        QTest::newRow("watta, no bags") << Box::WattaTotal << "4" << "0" << "" << "9" << "0";
        QTest::newRow("kacher, no bags") << Box::KacherTotal << "3" << "0" << "" << "9" << "0";
        QTest::newRow("nami, no bags") << Box::NamiTotal << "3" << "0" << "" << "9" << "0";
        QTest::newRow("brokerage, no bags") << Box::BrokerySellerTotal << "125" << "0" << "" << "9" << "0";
        // Unloading alone keeps its per-unit value when there are no bags.
        QTest::newRow("unloading, no bags, kept") << Box::UnloadingTotal << "7.5" << "0" << "" << "2.5" << "2.5";
        QTest::newRow("discount total 0") << Box::DiscountTotal << "0" << "10" << "125" << "9" << "0";
        QTest::newRow("discount, no brokerage") << Box::DiscountTotal << "5" << "10" << "0" << "9" << "0";
        // A brokerage of 0.4 counts as 0, so the discount has no base and its percentage is 0.
        QTest::newRow("discount, brokerage counting 0") << Box::DiscountTotal << "5" << "10" << "0.4" << "9" << "0";
    }
    // The per-unit field is preset to a stale value so the test shows whether leaving the total
    // replaces or keeps it.
    void totalToPerUnit()
    {
        QFETCH(Box, box);
        QFETCH(QString, total);
        QFETCH(QString, quantity);
        QFETCH(QString, brokerageTotal);
        QFETCH(QString, perUnitBefore);
        PurchaseInvoice r = plainInvoice();
        r.quantity = dec(quantity);
        r.brokerySellerTotal = dec(brokerageTotal);
        const auto [in, out] = conversionFields(box, true);
        if (!in)
            QFAIL("not a total box");
        // `out` is the total the user typed and `in` the per-unit value expected back.
        r.*out = dec(total);
        r.*in = dec(perUnitBefore);
        const PurchaseInvoice after = afterLeaving(r, box);
        QTEST((after.*in).toString(), "perUnit");
        QCOMPARE((after.*out).toString(), dec(total).toString());  // the typed total stays
    }

    // The net weight is the weight less the five deduction totals, and the total is net weight x
    // rate / 40, half to even. In these rows the net total takes off karaya kanta, the payable
    // also takes off unloading and munshiana, and the broker expense is the whole brokerage plus
    // the discount.
    void calculation_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("deductions");  // bardana vibration watta kacher nami
        QTest::addColumn<QString>("charges");     // karaya tax unloading munshiana brokerage discount
        QTest::addColumn<QString>("netWeight");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("netTotal");
        QTest::addColumn<QString>("payable");
        QTest::addColumn<QString>("brokerExpense");
        QTest::newRow("net weight 1000 at 2500")
            << "1000" << "2500" << "0 0 0 0 0" << "500 0 300 200 0 0"
            << "1000" << "62500" << "62000" << "61500" << "0";
        // 22 bags at 2500 on 1098: bardana 2, vibration 4, kacher 11, nami 8
        // leave 1073, whose value 67062.5 goes to the even 67062.
        QTest::newRow("22 bags at 2500 on 1098, tie to even")
            << "1098" << "2500" << "2 4 0 11 8" << "0 0 0 0 0 0"
            << "1073" << "67062" << "67062" << "67062" << "0";
        // 1134.1 x 2500 / 40 = 70881.25 gives 70881.
        QTest::newRow("decimal weight stays exact")
            << "1234.1" << "2500" << "100 0 0 0 0" << "0 0 0 0 0 0"
            << "1134.1" << "70881" << "70881" << "70881" << "0";
        // 1134.5 x 2500 / 40 = 70906.25 gives 70906.
        QTest::newRow("1234.5")
            << "1234.5" << "2500" << "100 0 0 0 0" << "0 0 0 0 0 0"
            << "1134.5" << "70906" << "70906" << "70906" << "0";
        // The net weight is not rounded: the total is taken on it as it is.
        QTest::newRow("net weight of four decimals, not rounded")
            << "100.0005" << "40" << "0 0 0 0 0" << "0 0 0 0 0 0"
            << "100.0005" << "100" << "100" << "100" << "0";
        // 100.0015 x 40000 / 40 = 100001.5, which goes to the even 100002.
        QTest::newRow("net weight of four decimals, total half to even")
            << "100.0015" << "40000" << "0 0 0 0 0" << "0 0 0 0 0 0"
            << "100.0015" << "100002" << "100002" << "100002" << "0";
        // 1000.1235 x 99999 / 40 is 2500283.7469125: 2500284. The net weight
        // rounded to 1000.124 first would give 2500285.
        QTest::newRow("net weight 1000.1235 at 99999")
            << "1000.1235" << "99999" << "0 0 0 0 0" << "0 0 0 0 0 0"
            << "1000.1235" << "2500284" << "2500284" << "2500284" << "0";
        // Unloading 7.5 is read as 8, so the payable is 62500 - 8.
        QTest::newRow("unloading 7.5 counts 8")
            << "1000" << "2500" << "0 0 0 0 0" << "0 0 7.5 0 0 0"
            << "1000" << "62500" << "62500" << "62492" << "0";
        // Brokerage 12.5 is read as 12, and 12 plus the discount of 3 makes the expense 15, while
        // the payable is untouched.
        QTest::newRow("brokerage 12.5 counts 12")
            << "1000" << "2500" << "0 0 0 0 0" << "0 0 0 0 12.5 3"
            << "1000" << "62500" << "62500" << "62500" << "15";
        // The deduction totals read whole as 2, 4, 0 and 2, so 8 comes off 1000 and leaves 992.
        QTest::newRow("fractional deduction totals read whole")
            << "1000" << "40" << "2.5 3.5 0.5 1.5 0" << "0 0 0 0 0 0"
            << "992" << "992" << "992" << "992" << "0";
        // Deductions larger than the weight are not clamped: 10 - 20 = -10, and the karaya of 5
        // takes the net total to -15.
        QTest::newRow("deductions above the weight")
            << "10" << "40" << "20 0 0 0 0" << "5 0 0 0 0 0"
            << "-10" << "-10" << "-15" << "-15" << "0";
        QTest::newRow("no weight")
            << "0" << "2500" << "0 0 0 0 0" << "0 0 0 0 0 0"
            << "0" << "0" << "0" << "0" << "0";
        // 16777217 is 2^24 + 1, the first integer a single-precision float cannot hold, so every
        // figure must stay exact. 2000000 x 99999 / 40 = 4999950000, and less karaya 16777217 that
        // is 4983172783.
        QTest::newRow("above 2^24, exact")
            << "2000000" << "99999" << "0 0 0 0 0" << "16777217 0 0 0 20000001 0"
            << "2000000" << "4999950000" << "4983172783" << "4983172783" << "20000001";
    }
    void calculation()
    {
        QFETCH(QString, deductions);
        QFETCH(QString, charges);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        // Each deductions string must hold exactly five space-separated values and each charges
        // string six, because the fields are read by index.
        const QStringList d = deductions.split(' ');
        const QStringList c = charges.split(' ');
        PurchaseInvoice r = plainInvoice();
        r.weight = dec(weight);
        r.rate = dec(rate);
        r.bardana = dec(d[0]);
        r.vibration = dec(d[1]);
        r.wattaTotal = dec(d[2]);
        r.kacherTotal = dec(d[3]);
        r.namiTotal = dec(d[4]);
        r.karayaKanta = dec(c[0]);
        r.taxTotal = dec(c[1]);
        r.unloadingTotal = dec(c[2]);
        r.munshiana = dec(c[3]);
        r.brokerySellerTotal = dec(c[4]);
        r.discountTotal = dec(c[5]);
        const PurchaseInvoiceAmounts a = calculateInvoice(r);
        QTEST(a.netWeight.toString(), "netWeight");
        QTEST(a.total.toString(), "total");
        QTEST(a.netTotal.toString(), "netTotal");
        QTEST(a.payable.toString(), "payable");
        QTEST(a.brokerExpenseAmount.toString(), "brokerExpense");
        // The two amount fields are expected to carry the same figure.
        QCOMPARE(a.totalAmount, a.total);
    }

    // The 22-bag example typed as the user does it: the quantity sets
    // bardana 2 and vibration 4, the per-bag boxes set the totals.
    void twentyTwoBagsTypedBoxByBox()
    {
        // 22 bags makes kacher 1 x 22 / 2 = 11 and nami 0.75 x 22 / 2 = 8.25, which gives 8.
        PurchaseInvoice r = plainInvoice();
        r.quantity = 22;
        r.rate = 2500;
        r.weight = 1098;
        // Leaving the quantity first sets bardana and vibration before the per-bag boxes compute
        // their totals.
        r = afterLeaving(r, Box::Quantity);
        r.kacher = 1;
        r = afterLeaving(r, Box::Kacher);
        r.nami = dec("0.75");
        r = afterLeaving(r, Box::Nami);
        QCOMPARE(r.bardana, Decimal(2));
        QCOMPARE(r.vibration, Decimal(4));
        QCOMPARE(r.kacherTotal, Decimal(11));
        QCOMPARE(r.namiTotal, Decimal(8));  // 8.25
        QCOMPARE(calculateInvoice(r).total.toString(), QStringLiteral("67062"));
        // An empty result from the check means the entry is accepted.
        QVERIFY(!checkPurchaseInvoice(r, EntryAction::Save));
        verifyBalanced(r);
    }

    // Totals follow their own per-unit box and the quantity: a load keeps
    // them, and so does leaving the rate or another total.
    void totalsKeptUntilTheirOwnBoxOrTheQuantityChanges()
    {
        PurchaseInvoice stored = plainInvoice();
        stored.quantity = 3;
        stored.unloadingTotal = dec("7.5");
        stored.brokerySellerTotal = dec("12.5");
        stored.discountTotal = 3;
        stored.wattaTotal = 4;
        stored.kacherTotal = 3;
        stored.namiTotal = 1;
        // Loading works backwards from the stored totals to fill the per-unit boxes, and leaves
        // the totals as stored.
        const PurchaseInvoice loaded = withPerUnitValuesFromTotals(stored);
        QCOMPARE(loaded.unloadingTotal.toString(), QStringLiteral("7.5"));
        QCOMPARE(loaded.brokerySellerTotal.toString(), QStringLiteral("12.5"));
        QCOMPARE(loaded.discountTotal, Decimal(3));
        // The 7.5 is read whole as 8 before dividing by the 3 bags.
        QCOMPARE(loaded.unloading.toString(), QStringLiteral("2.667"));    // 8 / 3
        QCOMPARE(loaded.brokerySeller.toString(), QStringLiteral("4"));     // 12 / 3
        // The brokerage 12.5 is read as 12, so a discount of 3 is 25 percent.
        QCOMPARE(loaded.discount.toString(), QStringLiteral("25"));         // 3 x 100 / 12
        // The watta base is 3 x 0.35 = 1.05.
        QCOMPARE(loaded.watta.toString(), QStringLiteral("3.81"));          // 4 / 1.05
        QCOMPARE(loaded.kacher.toString(), QStringLiteral("2"));            // 3 x 2 / 3
        QCOMPARE(loaded.nami.toString(), QStringLiteral("0.667"));

        PurchaseInvoice r = loaded;
        r.rate = 2600;
        r.weight = 400;
        // None of these boxes, including another total box, may rewrite a total.
        for (Box box : {Box::Rate, Box::Weight, Box::KarayaKanta, Box::Munshiana, Box::Bardana, Box::Vibration,
                        Box::BrokerySellerTotal})
            r = afterLeaving(r, box);
        QCOMPARE(r.unloadingTotal.toString(), QStringLiteral("7.5"));
        QCOMPARE(r.brokerySellerTotal.toString(), QStringLiteral("12.5"));
        QCOMPARE(r.discountTotal, Decimal(3));
        QCOMPARE(r.wattaTotal, Decimal(4));
        QCOMPARE(r.kacherTotal, Decimal(3));
        QCOMPARE(r.namiTotal, Decimal(1));

        // 2.667 x 3 = 8.001, so the per-unit value rounded at load does not give back 7.5 exactly.
        PurchaseInvoice unloadingOnly = afterLeaving(r, Box::Unloading);  // that total alone follows
        QCOMPARE(unloadingOnly.unloadingTotal.toString(), QStringLiteral("8.001"));  // 2.667 x 3
        QCOMPARE(unloadingOnly.discountTotal, Decimal(3));

        // A corrected quantity carries every total kept beside a per-unit value.
        r.quantity = 5;
        // Leaving the quantity recomputes every total from the per-unit values kept since the
        // load, along with bardana and vibration.
        r = afterLeaving(r, Box::Quantity);
        QCOMPARE(r.unloadingTotal.toString(), QStringLiteral("13.335"));    // 2.667 x 5
        QCOMPARE(r.brokerySellerTotal.toString(), QStringLiteral("20"));   // 4 x 5
        QCOMPARE(r.discountTotal, Decimal(5));                             // 25 % of 20
        // 3.81 x 5 x 0.35 = 6.6675 gives 7.
        QCOMPARE(r.wattaTotal, Decimal(7));                                // 3.81 x 1.75 = 6.6675
        QCOMPARE(r.kacherTotal, Decimal(5));                               // 2 x 5 / 2
        QCOMPARE(r.namiTotal, Decimal(2));                                 // 0.667 x 5 / 2 = 1.6675
        QCOMPARE(r.bardana, Decimal(1));                                   // 5 x 25/220 = 0.57
        QCOMPARE(r.vibration, Decimal(1));                                 // 5 x 40/220 = 0.91
        verifyBalanced(r);
    }

    // A true modify flag checks as a modify rather than a save, which changes one message. An
    // empty message and field mean the entry passes, and the field names the form box that the
    // refusal points to.
    void check_data()
    {
        QTest::addColumn<PurchaseInvoice>("invoice");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const PurchaseInvoice ok = plainInvoice();
        QTest::newRow("passes") << ok << false << "" << "";
        PurchaseInvoice r = ok;
        r.sellerCode = kEmptyCode;
        r.brokerCode = kEmptyCode;
        // Both codes empty counts as the broker being the seller.
        QTest::newRow("no seller, no broker, SAVE")
            << r << false << QString("Broker and Party name are same, system will not allow this entry.")
            << "utBrokerName";
        QTest::newRow("no seller, no broker, MODIFY")
            << r << true << QString("Broker code and Seller code are same, system will not allow this entry.")
            << "utBrokerName";
        r = ok;
        r.brokerCode = kSeller;
        QTest::newRow("broker is the seller")
            << r << false << QString("Broker and Party name are same, system will not allow this entry.")
            << "utBrokerName";
        r = ok;
        // A name of only spaces is refused just like an empty code.
        r.sellerName = QStringLiteral("  ");
        QTest::newRow("seller name blank")
            << r << false << QString("Seller A/C is missing, Please check seller name.") << "utSellerName";
        r = ok;
        r.sellerCode = kEmptyCode;
        QTest::newRow("seller code empty")
            << r << false << QString("Seller A/C is missing, Please check seller name.") << "utSellerName";
        r = ok;
        // The item's account code, not its item code, decides this refusal.
        r.itemAccountCode.clear();
        QTest::newRow("item without account")
            << r << false << QString("Debit A/C is missing, Please check item coding.") << "utItemName";
        r = ok;
        r.quantity = 0;
        QTest::newRow("quantity 0") << r << false << QString("Quantity can not be zero, Please enter quantity.")
                                    << "txtQuantity";
        r = ok;
        r.rate = 0;
        QTest::newRow("rate 0") << r << false << QString("Rate can not be zero, Please enter rate.") << "txtRate";
        r = ok;
        r.brokerCode = kEmptyCode;
        // No broker is accepted while there is no brokerage to post to one.
        QTest::newRow("no broker, no brokerage") << r << false << "" << "";
        // 1.5 counts as 2, so the brokerage now needs a broker.
        r.brokerySellerTotal = dec("1.5");
        QTest::newRow("brokerage without broker")
            << r << false << QString("Broker A/C is missing, Please check broker name.") << "utBrokerName";
        r = ok;
        r.brokerySellerTotal = 20;
        r.incomeCode = kEmptyCode;
        QTest::newRow("brokerage without expense account")
            << r << false << QString("Expense A/C is missing, Please check expense account.") << "utIncomeName";
        // An empty code and kEmptyCode are refused alike.
        r.incomeCode.clear();
        QTest::newRow("brokerage, expense code blank")
            << r << false << QString("Expense A/C is missing, Please check expense account.") << "utIncomeName";
        r = ok;
        r.brokerySellerTotal = dec("0.5");  // counts 0: no broker row, no expense row
        r.incomeCode = kEmptyCode;
        QTest::newRow("brokerage 0.5 needs nothing") << r << false << "" << "";
        r = ok;
        // A discount is only allowed against a brokerage that counts above 0.
        r.discountTotal = 3;
        QTest::newRow("discount without brokerage")
            << r << false << QString("Discount needs a brokerage amount, please enter brokerage.")
            << "txtBrokerySeller";
        r.brokerySellerTotal = dec("0.4");
        QTest::newRow("discount, brokerage counting 0")
            << r << false << QString("Discount needs a brokerage amount, please enter brokerage.")
            << "txtBrokerySeller";
        // 0.6 counts as 1, enough to carry the discount.
        r.brokerySellerTotal = dec("0.6");
        QTest::newRow("discount with brokerage") << r << false << "" << "";
        r = ok;
        // 10 x 2500 / 40 = 625 less munshiana 1000 leaves a payable of -375.
        r.weight = 10;
        r.munshiana = 1000;
        QTest::newRow("payable below 0")
            << r << true << QString("Net payable can not be less than zero, please check weight and charges.")
            << "txtWeight";
        r.munshiana = 0;
        r.weight = dec("0.016");  // 0.016 x 2500 / 40 = 1
        r.karayaKanta = 1;
        // A payable of exactly 0 is accepted; only below 0 is refused.
        QTest::newRow("payable exactly 0") << r << false << "" << "";
    }
    // Every row that passes also has to balance, which ties the check's limits to the posting
    // rules.
    void check()
    {
        QFETCH(PurchaseInvoice, invoice);
        QFETCH(QString, message);
        QFETCH(bool, modify);
        const auto refusal =
            checkPurchaseInvoice(invoice, modify ? EntryAction::Modify : EntryAction::Save);
        // A missing refusal compares as an empty message and field, which matches the passing
        // rows.
        QCOMPARE(refusal ? refusal->message : QString(), message);
        QTEST(refusal ? refusal->field : QString(), "field");
        // Whatever the check lets through balances.
        if (!refusal)
            verifyBalanced(invoice);
    }

    // Each row string gives the line, account, D or C, and amount, with the rows joined by spaces.
    void postingRows_data()
    {
        QTest::addColumn<PurchaseInvoice>("invoice");
        QTest::addColumn<QString>("rows");
        const PurchaseInvoice ok = plainInvoice();  // 1000 at 2500: 62500
        const QString item = QStringLiteral("1:%1:D:").arg(kGoods);
        const QString seller = QStringLiteral("2:%1:C:").arg(kSeller);
        QTest::newRow("no charges: two rows") << ok << item + "62500 " + seller + "62500";
        PurchaseInvoice r = ok;
        r.discountTotal = 25;
        r.munshiana = 200;
        r.taxTotal = 100;
        r.unloadingTotal = 300;
        r.karayaKanta = 500;
        r.brokerySellerTotal = dec("234.5");
        // Debits 62500 + 259 equal credits 61400 + 25 + 200 + 100 + 300 + 500 + 234 = 62759. The
        // seller bears every charge except the discount, and the expense takes brokerage 234 plus
        // discount 25.
        QTest::newRow("all nine rows")
            << r
            << item + "62500 " + seller + "61400 3:20-10-018:C:25 4:20-10-011:C:200 "
                   "5:20-10-013:C:100 6:20-10-014:C:300 7:20-10-017:C:500 "
               + QStringLiteral("8:%1:C:234 9:%2:D:259").arg(kBroker, kExpense);
        r = ok;
        r.brokerySellerTotal = dec("0.5");
        // Brokerage 0.5 counts as 0, so neither the broker row nor the expense row appears.
        QTest::newRow("brokerage 0.5 posts nothing") << r << item + "62500 " + seller + "62500";
        r.brokerySellerTotal = dec("1.5");
        QTest::newRow("brokerage 1.5 posts 2")
            << r << item + "62500 " + seller + "62500 "
                        + QStringLiteral("8:%1:C:2 9:%2:D:2").arg(kBroker, kExpense);
        r = ok;
        r.unloadingTotal = dec("7.5");
        r.munshiana = dec("2.5");
        // Unloading 7.5 posts 8 and munshiana 2.5 posts 2, so the seller gets 62500 - 10 = 62490.
        QTest::newRow("fractional charges post what the payable counted")
            << r << item + "62500 " + seller + "62490 4:20-10-011:C:2 6:20-10-014:C:8";
        r.unloadingTotal = dec("0.5");
        r.munshiana = 0;
        QTest::newRow("unloading 0.5 posts nothing") << r << item + "62500 " + seller + "62500";
    }
    // The check must let the entry through before its rows are compared.
    void postingRows()
    {
        QFETCH(PurchaseInvoice, invoice);
        QVERIFY(!checkPurchaseInvoice(invoice, EntryAction::Save));
        QTEST(rowsText(ledger::planRows(purchaseInvoicePostingRules(), invoice)), "rows");
        verifyBalanced(invoice);
    }

    // Entries that are awkward for the arithmetic: each must give balanced
    // rows, whatever the check says of it.
    void awkwardEntriesBalance_data()
    {
        QTest::addColumn<PurchaseInvoice>("invoice");
        const PurchaseInvoice ok = plainInvoice();
        PurchaseInvoice r = ok;
        // A total with five decimals tests rounding that does not stop at a half.
        r.unloadingTotal = dec("6.29999");
        r.brokerySellerTotal = dec("12.5");
        r.discountTotal = 3;
        r.munshiana = dec("1.5");
        r.karayaKanta = dec("0.5");
        r.taxTotal = dec("2.5");
        QTest::newRow("fractional charges") << r;
        r = ok;
        r.quantity = 0;
        r.weight = 0;
        QTest::newRow("zero bags, no weight") << r;
        r = ok;
        r.quantity = 1;
        // Going through the boxes sets one bag's bardana and vibration to 0, unloading to 2.1 and
        // brokerage to 0.1 in total.
        r = afterLeaving(r, Box::Quantity);
        r.unloading = dec("2.1");
        r = afterLeaving(r, Box::Unloading);
        r.brokerySeller = dec("0.1");
        r = afterLeaving(r, Box::BrokerySeller);
        r.weight = dec("40.5");
        QTest::newRow("one bag") << r;
        r = ok;
        r.quantity = 99999;
        r.rate = 99999;
        // These amounts sit just above 2^24 and near the highest quantities, rates and weights, so
        // any loss of precision would show as an imbalance.
        r.weight = dec("9999999.999");
        r.karayaKanta = 16777217;
        r.munshiana = 16777219;
        r.unloadingTotal = dec("33554433.5");
        r.taxTotal = 16777221;
        r.brokerySellerTotal = dec("16777217.5");
        r.discountTotal = 16777215;
        QTest::newRow("amounts above 2^24") << r;
        r = ok;
        r.weight = dec("1234.1");
        r.bardana = 12;
        r.vibration = 18;
        r.wattaTotal = 35;
        r.kacherTotal = 50;
        r.namiTotal = 50;
        r.brokerySellerTotal = 1000;
        r.discount = 10;
        // Leaving the discount box makes its total 10% of the brokerage 1000.
        r = afterLeaving(r, Box::Discount);
        QTest::newRow("every deduction") << r;
    }
    void awkwardEntriesBalance()
    {
        QFETCH(PurchaseInvoice, invoice);
        verifyBalanced(invoice);
    }

    // Each narration joins loader, vehicle, a side word, rate, quantity and item name with " - ".
    // Only the side word differs between the seller and broker forms.
    void rowsCarryTheNarrations()
    {
        PurchaseInvoice r = plainInvoice();
        r.brokerySellerTotal = 20;
        r.discountTotal = 2;
        r.munshiana = 10;
        const auto rows = ledger::planRows(purchaseInvoicePostingRules(), r);
        const QString seller = QStringLiteral("لوڈر - LHR-1234 - بیچنے والا - 2500 - 10 - مونگ");
        const QString broker = QStringLiteral("لوڈر - LHR-1234 - دلال - 2500 - 10 - مونگ");
        QCOMPARE(sellerNarration(r), seller);
        QCOMPARE(brokerNarration(r), broker);
        // Item, seller, discount, munshiana, broker and expense give six rows.
        QCOMPARE(rows.size(), size_t(6));
        for (const auto& row : rows) {
            const bool brokerSide = row.line == 2 || row.line == 3 || row.line == 9;
            QCOMPARE(row.descriptionUrdu, brokerSide ? broker : seller);
        }
        r.vehicleNo.clear();
        // A cleared vehicle leaves its slot empty between the separators rather than dropping it.
        QCOMPARE(sellerNarration(r), QStringLiteral("لوڈر -  - بیچنے والا - 2500 - 10 - مونگ"));
    }

    void dealCheck_data()
    {
        QTest::addColumn<QString>("brokerCode");
        QTest::addColumn<QString>("sellerCode");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty, SAVE")
            << kEmptyCode << kEmptyCode << false
            << QString("Broker and Party name are same, system will not allow this entry.");
        // An empty seller code of "" is refused just like kEmptyCode.
        QTest::newRow("both empty, MODIFY")
            << kEmptyCode << "" << true
            << QString("Broker code and Seller code are same, system will not allow this entry.");
        QTest::newRow("the same account")
            << kSeller << kSeller << false
            << QString("Broker and Party name are same, system will not allow this entry.");
        // A deal needs no broker.
        QTest::newRow("seller without broker") << kEmptyCode << kSeller << false << "";
        QTest::newRow("seller and broker") << kBroker << kSeller << true << "";
    }
    void dealCheck()
    {
        QFETCH(QString, brokerCode);
        QFETCH(QString, sellerCode);
        QFETCH(bool, modify);
        PurchaseDeal deal;
        deal.brokerCode = brokerCode;
        deal.sellerCode = sellerCode;
        const auto refusal = checkPurchaseDeal(deal, modify ? EntryAction::Modify : EntryAction::Save);
        QTEST(refusal ? refusal->message : QString(), "message");
        // Every deal refusal points at the broker box.
        if (refusal)
            QCOMPARE(refusal->field, QStringLiteral("utBrokerName"));
    }

    // A deal starts the invoice of its number: date, broker, item, quantity,
    // rate and seller; the rest of the entry stays as it was.
    void prefillFromADeal()
    {
        // pRate, loading and remarks have no invoice fields compared below.
        PurchaseDeal deal{.invoiceNo = 41, .vDate = QDate(2026, 8, 15), .brokerCode = kBroker,
                          .brokerName = "b", .sellerCode = kSeller, .sellerName = "s",
                          .itemCode = "50-10-002", .itemName = "i", .quantity = 22, .rate = 2500,
                          .pRate = 2450, .loading = "l", .remarks = "r"};
        PurchaseInvoice invoice = plainInvoice();
        // A brokerage set before the prefill checks that fields the deal lacks are left alone.
        invoice.brokerySellerTotal = 20;
        prefillFromDeal(invoice, deal);
        QCOMPARE(invoice.invoiceNo, 41);
        QCOMPARE(invoice.vDate, QDate(2026, 8, 15));
        QCOMPARE(invoice.itemCode, QStringLiteral("50-10-002"));
        QCOMPARE(invoice.quantity, Decimal(22));
        QCOMPARE(invoice.rate, Decimal(2500));
        QCOMPARE(invoice.sellerName, QStringLiteral("s"));
        QCOMPARE(invoice.brokerName, QStringLiteral("b"));
        QCOMPARE(invoice.brokerySellerTotal, Decimal(20));
        // The weight keeps plainInvoice's 1000.
        QCOMPARE(invoice.weight, Decimal(1000));
        // The same prefill also fills a PurchaseChana record.
        PurchaseChana chana;
        prefillFromDeal(chana, deal);
        QCOMPARE(chana.sellerCode, kSeller);
        QCOMPARE(chana.quantity, Decimal(22));
    }
};

// Builds the main function that runs every private slot in order.
QTEST_MAIN(TestPurchaseInvoice)
#include "tst_purchaseinvoice.moc"
