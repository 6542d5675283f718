// The chana purchase invoice record: the worked invoice typed box by box,
// the quantity rule, the per-unit and total conversions with their zero
// bases, the derived totals, the load of a stored invoice, the check and the
// "PVC" posting rows, which must balance for every entry.

#include "PurchaseTestHelpers.h"
#include "purchase/PurchaseChana.h"

#include <QTest>

using namespace corvans;
using namespace corvans::purchase;
using test::dec;
using test::rowsText;
using Box = PurchaseChanaBox;

// Registers the record with Qt's meta-type system so it can fill a QTest data column and be read
// back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(corvans::purchase::PurchaseChana)

namespace {

using test::kBroker;
using test::kExpense;
using test::kSeller;
const QString kGoods = QStringLiteral("40-10-002");

// A bare invoice header with seller, broker, expense account and item filled in and every amount
// left at its default, so each test sets only the numbers it is about.
PurchaseChana parties()
{
    PurchaseChana r;
    r.invoiceNo = 7;
    r.vDate = QDate(2026, 9, 2);
    test::setParties(r);
    r.itemCode = QStringLiteral("50-10-002");
    r.itemName = QStringLiteral("چنا");
    r.itemAccountCode = kGoods;
    return r;
}

// The worked invoice, typed as the user types it: 10 bags at 80 on 500.
PurchaseChana workedInvoice()
{
    // Each per-unit value is followed by afterLeaving on its box, so the totals come from the same
    // rule the entry screen applies: brokerage 2 on 10 bags gives 20, discount 10 percent of 20
    // gives 2, unloading 3 on 10 bags gives 30.
    PurchaseChana r = parties();
    r.quantity = 10;
    r = afterLeaving(r, Box::Quantity);
    r.rate = 80;
    r.weight = 500;
    r.nami = 1;
    r.kundi = dec("0.5");
    r.kacher = 1;
    r.damage = dec("0.5");
    r.sabzDana = 0;
    r.watta = 1;
    r.karayaKanta = 50;
    r.brokerySeller = 2;
    r = afterLeaving(r, Box::BrokerySeller);
    r.discount = 10;
    r = afterLeaving(r, Box::Discount);
    r.munshiana = 10;
    r.unloading = 3;
    r = afterLeaving(r, Box::Unloading);
    return r;
}

// Shorthand that checks the record against the chana posting table, so every test uses the same
// rules the save would post.
void verifyBalanced(const PurchaseChana& r)
{
    test::verifyBalanced(purchaseChanaPostingRules(), r);
}

}  // namespace

class TestPurchaseChana : public QObject {
    Q_OBJECT
private slots:
    void workedInvoice()
    {
        const PurchaseChana r = ::workedInvoice();
        // Bardana and vibration are filled in by leaving the quantity box, not typed; on 10 bags
        // they come to 5 and 2.
        QCOMPARE(r.bardana, Decimal(5));
        QCOMPARE(r.vibration, Decimal(2));
        QCOMPARE(r.brokerySellerTotal, Decimal(20));
        QCOMPARE(r.discountTotal, Decimal(2));
        QCOMPARE(r.unloadingTotal, Decimal(30));
        const PurchaseChanaAmounts a = calculateChanaInvoice(r);
        // Nami and kundi take half a unit per bag per point: 1 x 10 x 0.5 = 5 and 0.5 x 10 x 0.5 =
        // 2.5, which goes to the even 2. Kacher and damage take 0.35 instead: 3.5 gives 4, 1.75
        // gives 2.
        QCOMPARE(a.namiTotal, Decimal(5));
        QCOMPARE(a.kundiTotal, Decimal(2));   // 2.5 to even
        QCOMPARE(a.kacherTotal, Decimal(4));  // 3.5 to even
        QCOMPARE(a.damageTotal, Decimal(2));
        QCOMPARE(a.sabzDanaTotal, Decimal(0));
        // Net weight 500 less 5 + 2 + 5 + 2 + 4 + 2 = 480. The total is weight times rate over 40:
        // 480 x 80 / 40 = 960. Watta is 10 / 2 x 20 x 1 = 100.
        QCOMPARE(a.netWeight, Decimal(480));
        QCOMPARE(a.total, Decimal(960));
        QCOMPARE(a.wattaTotal, Decimal(100));
        // Net total 960 less watta 100 and karaya kanta 50 = 810. Payable takes off munshiana 10
        // and unloading 30 for 770. The purchase amount is the total less watta, 860. The broker
        // expense is brokerage 20 plus discount 2.
        QCOMPARE(a.netTotal, Decimal(810));
        QCOMPARE(a.payable, Decimal(770));
        QCOMPARE(a.purchaseAmount, Decimal(860));
        QCOMPARE(a.brokerExpenseAmount, Decimal(22));
        // A passing entry yields no refusal, so the negation reads as "accepted".
        QVERIFY(!checkPurchaseChana(r, EntryAction::Save));

        // Goods debit 860 against the seller's 770 and the charge credits 2, 10, 30 and 50. The
        // broker is credited 20 and the expense account debited 22. No row numbered 5 appears when
        // it would carry nothing.
        const auto rows = ledger::planRows(purchaseChanaPostingRules(), r);
        QCOMPARE(rowsText(rows),
                 QStringLiteral("1:%1:D:860 2:%2:C:770 3:20-10-018:C:2 4:20-10-011:C:10 "
                                "6:20-10-014:C:30 7:20-10-017:C:50 8:%3:C:20 9:%4:D:22")
                     .arg(kGoods, kSeller, kBroker, kExpense));
        // 860 + 22 = 882 on the debit side; 770 + 2 + 10 + 30 + 50 + 20 = 882 on the credit side.
        const auto totals = ledger::sideTotals(rows);
        QCOMPARE(totals.debit, Decimal(882));
        QCOMPARE(totals.credit, Decimal(882));

        // Tax 1 percent of the net total 810: 8.1 gives 8.
        PurchaseChana taxed = r;
        taxed.tax = 1;
        taxed = afterLeaving(taxed, Box::Tax);
        // The tax total comes off the payable: 770 - 8 = 762.
        QCOMPARE(taxed.taxTotal, Decimal(8));
        QCOMPARE(calculateChanaInvoice(taxed).payable, Decimal(762));
        verifyBalanced(taxed);
    }

    // Each row name gives the unrounded bardana and vibration shares and the way each is rounded.
    // The last two columns follow the per-unit brokerage 2 and unloading 2.1 onto the new
    // quantity.
    void quantityRule_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("quantityAfter");
        QTest::addColumn<QString>("bardana");
        QTest::addColumn<QString>("vibration");
        QTest::addColumn<QString>("brokerageTotal");  // 2 a bag
        QTest::addColumn<QString>("unloadingTotal");  // 2.1 a bag
        QTest::newRow("3: 1.5 up, 0.5 down") << "3" << "3" << "2" << "0" << "6" << "6.3";
        QTest::newRow("5: 2.5 to even") << "5" << "5" << "2" << "1" << "10" << "10.5";
        QTest::newRow("9: 1.5 to even") << "9" << "9" << "4" << "2" << "18" << "18.9";
        QTest::newRow("10") << "10" << "10" << "5" << "2" << "20" << "21";
        QTest::newRow("one bag") << "1" << "1" << "0" << "0" << "2" << "2.1";
        // A quantity of 0 is raised to 1 when the box is left, so the totals are taken on one bag.
        QTest::newRow("zero becomes one") << "0" << "1" << "0" << "0" << "2" << "2.1";
    }
    void quantityRule()
    {
        QFETCH(QString, quantity);
        PurchaseChana r = parties();
        r.quantity = dec(quantity);
        // Stale values that the quantity rule must overwrite; a 99 surviving would show the rule
        // left them alone.
        r.bardana = 99;
        r.vibration = 99;
        r.brokerySeller = 2;
        // Totals set for a different quantity, so the test sees them rebuilt from the per-unit
        // values rather than kept.
        r.brokerySellerTotal = 20;
        r.unloading = dec("2.1");
        r.unloadingTotal = dec("6.3");
        const PurchaseChana after = afterLeaving(r, Box::Quantity);
        QTEST(after.quantity.toString(), "quantityAfter");
        QTEST(after.bardana.toString(), "bardana");
        QTEST(after.vibration.toString(), "vibration");
        // The totals follow their per-unit values on the new quantity.
        QTEST(after.brokerySellerTotal.toString(), "brokerageTotal");
        QTEST(after.unloadingTotal.toString(), "unloadingTotal");
    }

    void derivedAmounts_data()
    {
        QTest::addColumn<PurchaseChana>("invoice");
        QTest::addColumn<QString>("netWeight");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("payable");
        // Records here are fed straight to the calculation without afterLeaving, so bardana and
        // the other derived boxes hold only what the row sets.
        PurchaseChana r = parties();
        r.quantity = 1;
        r.weight = dec("100.3");
        r.bardana = 10;
        r.rate = 40;
        // 100.3 less bardana 10 keeps its decimal as 90.3. The money total 90.3 x 40 / 40 is then
        // rounded to the whole 90.
        QTest::newRow("decimal weight stays exact") << r << "90.3" << "90" << "90";
        r.weight = dec("100.0005");
        r.bardana = 0;
        r.rate = 40;
        QTest::newRow("net weight not rounded") << r << "100.0005" << "100" << "100";
        r.weight = dec("1000.1235");
        r.rate = 99999;
        // 1000.1235 x 99999 / 40 is 2500283.7469125; 1000.124 gives 2500285.
        QTest::newRow("net weight 1000.1235 at 99999") << r << "1000.1235" << "2500284" << "2500284";
        r = parties();
        r.quantity = 3;
        r.nami = dec("1.3");  // 1.95 -> 2
        r.kacher = 1;         // 1.05 -> 1
        r.weight = 100;
        r.rate = 40;
        // Net weight 100 less the rounded nami 2 and kacher 1 = 97. At rate 40 the total equals
        // the weight.
        QTest::newRow("nami 1.3 on 3") << r << "97" << "97" << "97";
        r = parties();
        r.quantity = 10;
        r.weight = 100;
        r.rate = 40;
        r.munshiana = 200;
        // The calculation does not clamp: munshiana 200 against a net total of 100 leaves -100.
        // Refusing such an entry is left to the check.
        QTest::newRow("munshiana above the net total") << r << "100" << "100" << "-100";
        r = parties();
        r.quantity = 2;
        r.weight = 1000;
        r.rate = 4000;
        r.watta = dec("0.25");  // 2 / 2 x 20 x 0.25 = 5
        r.unloadingTotal = dec("6.5");
        r.taxTotal = 3;
        // Total 1000 x 4000 / 40 = 100000. Less watta 5, unloading 6.5 and tax 3 that gives
        // 99985.5, which goes to the even 99986.
        QTest::newRow("watta is money") << r << "1000" << "100000" << "99986";
        r = parties();
        r.quantity = 99999;
        r.weight = dec("9999999.5");
        r.rate = 99999;
        r.karayaKanta = 16777217;
        // 9999999.5 x 99999 / 40 is 24999748750.0125, shown as 24999748750. Less karaya kanta
        // 16777217 that gives 24982971533; both must be exact at this size.
        QTest::newRow("above 2^24, exact") << r << "9999999.5" << "24999748750" << "24982971533";
    }
    void derivedAmounts()
    {
        QFETCH(PurchaseChana, invoice);
        const PurchaseChanaAmounts a = calculateChanaInvoice(invoice);
        QTEST(a.netWeight.toString(), "netWeight");
        QTEST(a.total.toString(), "total");
        QTEST(a.payable.toString(), "payable");
    }

    // Kacher, damage and sabz dana are each taken on 0.35 of the bags, and
    // a share that ends in exactly .5 goes to the even whole number: 10.5 is
    // 10 (not 11), 17.5 is 18. The net weight takes what was rounded.
    void kacherShareTies_data()
    {
        QTest::addColumn<QString>("deduction");  // kacher, damage or sabz dana
        QTest::addColumn<QString>("perBag");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        QTest::newRow("kacher 1 on 30: 10.5 down") << "kacher" << "1" << "30" << "10";
        QTest::newRow("damage 1 on 30: 10.5 down") << "damage" << "1" << "30" << "10";
        QTest::newRow("sabz dana 1 on 30: 10.5 down") << "sabz dana" << "1" << "30" << "10";
        QTest::newRow("kacher 3 on 10: 10.5 down") << "kacher" << "3" << "10" << "10";
        QTest::newRow("kacher 1 on 50: 17.5 up") << "kacher" << "1" << "50" << "18";
        QTest::newRow("damage 0.5 on 30: 5.25") << "damage" << "0.5" << "30" << "5";
        QTest::newRow("sabz dana 1 on 31: 10.85") << "sabz dana" << "1" << "31" << "11";
    }
    void kacherShareTies()
    {
        QFETCH(QString, deduction);
        QFETCH(QString, perBag);
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        PurchaseChana r = parties();
        r.quantity = dec(quantity);
        r.weight = 1000;
        r.rate = 40;
        // A pointer to member picks which of the three deductions the row types, so one body
        // covers all three.
        Decimal PurchaseChana::*typed = deduction == "kacher"   ? &PurchaseChana::kacher
                                        : deduction == "damage" ? &PurchaseChana::damage
                                                                : &PurchaseChana::sabzDana;
        r.*typed = dec(perBag);
        const PurchaseChanaAmounts a = calculateChanaInvoice(r);
        const Decimal shown = deduction == "kacher"   ? a.kacherTotal
                              : deduction == "damage" ? a.damageTotal
                                                      : a.sabzDanaTotal;
        QCOMPARE(shown.toString(), total);
        // The net weight must subtract exactly the rounded share shown, not the unrounded 0.35
        // product.
        QCOMPARE(a.netWeight, Decimal(1000) - dec(total));
    }

    // Per-unit to total, total to per-unit and the zero bases.
    void conversions_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<PurchaseChana>("before");
        QTest::addColumn<QString>("field");  // the field the rule sets
        QTest::addColumn<QString>("value");
        PurchaseChana r = parties();
        r.quantity = 3;
        r.unloading = dec("2.1");
        QTest::newRow("unloading 2.1 on 3, exact") << Box::Unloading << r << "unloadingTotal" << "6.3";
        r.unloadingTotal = dec("6.3");
        // 6.3 is read as the whole 6 before dividing by 3 bags, giving 2 rather than 2.1.
        QTest::newRow("unloading back from 6.3 read whole") << Box::UnloadingTotal << r << "unloading" << "2";
        r.quantity = 0;
        // With no bags to divide by, the unloading rate keeps its previous 2.1.
        QTest::newRow("unloading, no bags, kept") << Box::UnloadingTotal << r << "unloading" << "2.1";
        r = parties();
        r.quantity = 5;
        r.brokerySeller = dec("2.5");
        QTest::newRow("brokerage 2.5 on 5") << Box::BrokerySeller << r << "brokerySellerTotal" << "12.5";
        r.brokerySellerTotal = dec("12.5");
        // 12.5 is read as 12 before dividing, giving 2.4. With no bags the brokerage rate becomes
        // 0, unlike unloading, which keeps its value.
        QTest::newRow("brokerage back, read whole") << Box::BrokerySellerTotal << r << "brokerySeller" << "2.4";
        r.quantity = 0;
        QTest::newRow("brokerage, no bags") << Box::BrokerySellerTotal << r << "brokerySeller" << "0";
        r = parties();
        r.brokerySellerTotal = 20;
        r.discountTotal = 5;
        r.discount = 9;
        // The discount percent is the discount total over the brokerage total: 5 / 20 = 25. A zero
        // total or a zero brokerage gives 0.
        QTest::newRow("discount 5 of 20") << Box::DiscountTotal << r << "discount" << "25";
        r.discountTotal = 0;
        QTest::newRow("discount total 0") << Box::DiscountTotal << r << "discount" << "0";
        r.discountTotal = 5;
        r.brokerySellerTotal = 0;
        QTest::newRow("discount, no brokerage") << Box::DiscountTotal << r << "discount" << "0";
        r = parties();
        r.quantity = 1;
        r.weight = 810;
        r.rate = 40;
        r.taxTotal = 8;
        r.tax = 9;
        // 8 x 100 / 810 is 0.98765…, kept to three places as 0.988. A net total of 0 gives 0.
        QTest::newRow("tax 8 of 810") << Box::TaxTotal << r << "tax" << "0.988";
        r.weight = 0;
        QTest::newRow("tax, no net total") << Box::TaxTotal << r << "tax" << "0";
        r.taxTotal = 0;
        r.weight = 810;
        QTest::newRow("tax total 0") << Box::TaxTotal << r << "tax" << "0";
        r = parties();
        r.quantity = 3;
        r.nami = dec("1.3");
        // Leaving a deduction total does not work back to a per-bag figure; the typed nami and
        // kundi stay as entered.
        QTest::newRow("leaving the nami total keeps the typed nami") << Box::NamiTotal << r << "nami" << "1.3";
        r.kundi = dec("0.7");
        QTest::newRow("leaving the kundi total keeps the typed kundi") << Box::KundiTotal << r << "kundi" << "0.7";
    }
    void conversions()
    {
        QFETCH(Box, box);
        QFETCH(PurchaseChana, before);
        QFETCH(QString, field);
        const PurchaseChana r = afterLeaving(before, box);
        const QHash<QString, Decimal> fields{
            {"unloading", r.unloading},         {"unloadingTotal", r.unloadingTotal},
            {"brokerySeller", r.brokerySeller}, {"brokerySellerTotal", r.brokerySellerTotal},
            {"discount", r.discount},           {"tax", r.tax},
            {"nami", r.nami},                   {"kundi", r.kundi}};
        // Guards against a data row naming a field the table above does not list, which would
        // otherwise compare a default value.
        QVERIFY(fields.contains(field));
        QTEST(fields.value(field).toString(), "value");
        // Only the field of the rule changed.
        PurchaseChana expected = before;
        // Copies across only the field the rule is meant to set. For the nami and kundi rows
        // nothing is copied, so the whole record must be unchanged.
        if (field == "unloading") expected.unloading = r.unloading;
        if (field == "unloadingTotal") expected.unloadingTotal = r.unloadingTotal;
        if (field == "brokerySeller") expected.brokerySeller = r.brokerySeller;
        if (field == "brokerySellerTotal") expected.brokerySellerTotal = r.brokerySellerTotal;
        if (field == "discount") expected.discount = r.discount;
        if (field == "tax") expected.tax = r.tax;
        QVERIFY(r == expected);
    }

    // A load derives the per-unit values from the stored totals and keeps
    // the totals; the tax percent follows the net total of the computation.
    // Other boxes keep the totals; a corrected quantity rebuilds them.
    void loadKeepsStoredTotals()
    {
        PurchaseChana stored = ::workedInvoice();
        // Stored totals with their per-unit values zeroed, as after reading a saved invoice, on 3
        // bags instead of the worked 10.
        stored.unloadingTotal = dec("7.5");
        stored.quantity = 3;
        stored.brokerySellerTotal = dec("12.5");
        stored.discountTotal = 3;
        stored.taxTotal = 40;
        stored.unloading = 0;
        stored.brokerySeller = 0;
        stored.discount = 0;
        stored.tax = 0;
        const PurchaseChana loaded = withPerUnitValuesFromTotals(stored);
        QCOMPARE(loaded.unloadingTotal.toString(), QStringLiteral("7.5"));
        QCOMPARE(loaded.brokerySellerTotal.toString(), QStringLiteral("12.5"));
        // 7.5 is read as the whole 8 (to even) and divided by 3: 2.667. Brokerage 12.5 is read as
        // 12, giving 4. The discount 3 of 12 gives 25.
        QCOMPARE(loaded.unloading.toString(), QStringLiteral("2.667"));
        QCOMPARE(loaded.brokerySeller, Decimal(4));
        QCOMPARE(loaded.discount, Decimal(25));
        // Bardana 5 and vibration 2 stay from the worked invoice. The deductions on 3 bags round
        // to 2, 1, 1 and 1, so the net weight is 488 and the total 976. Less watta 30 and karaya
        // kanta 50 that gives 896.
        const Decimal netTotal = calculateChanaInvoice(loaded).netTotal;
        QCOMPARE(netTotal, Decimal(896));
        QCOMPARE(loaded.tax.toString(), QStringLiteral("4.464"));  // 40 x 100 / 896
        // Leaving other boxes keeps the totals.
        PurchaseChana r = loaded;
        // Leaving these boxes must neither recompute nor round away the loaded totals, including
        // the fractional 7.5 and 12.5.
        for (Box box : {Box::Rate, Box::Weight, Box::Nami, Box::NamiTotal, Box::Watta, Box::Munshiana,
                        Box::BrokerySellerTotal, Box::TaxTotal})
            r = afterLeaving(r, box);
        QCOMPARE(r.unloadingTotal.toString(), QStringLiteral("7.5"));
        QCOMPARE(r.brokerySellerTotal.toString(), QStringLiteral("12.5"));
        QCOMPARE(r.discountTotal, Decimal(3));
        QCOMPARE(r.taxTotal, Decimal(40));
        // 5 bags: bardana 2, vibration 1, deductions 2 + 1 + 2 + 1, net weight
        // 491, total 982, watta 50, net total 882; the tax 4.464 % of it.
        r.quantity = 5;
        // A changed quantity multiplies the derived per-unit values back out. The tax total is
        // taken from the tax percent on the new net total: 4.464 percent of 882 is 39.37, rounded
        // to 39.
        r = afterLeaving(r, Box::Quantity);
        QCOMPARE(r.unloadingTotal.toString(), QStringLiteral("13.335"));  // 2.667 x 5
        QCOMPARE(r.brokerySellerTotal, Decimal(20));
        QCOMPARE(r.discountTotal, Decimal(5));
        QCOMPARE(calculateChanaInvoice(r).netTotal, Decimal(882));
        QCOMPARE(r.taxTotal, Decimal(39));  // 39.37
        // A stored invoice with no bags divides by nothing.
        stored.quantity = 0;
        // With no bags the per-unit values become 0 instead of dividing by zero.
        const PurchaseChana empty = withPerUnitValuesFromTotals(stored);
        QCOMPARE(empty.unloading, Decimal(0));
        QCOMPARE(empty.brokerySeller, Decimal(0));
    }

    void check_data()
    {
        QTest::addColumn<PurchaseChana>("invoice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const PurchaseChana ok = ::workedInvoice();
        QTest::newRow("worked invoice") << ok << "" << "";
        PurchaseChana r = ok;
        // With both codes blank, seller and broker compare equal, and this is the refusal reported
        // before any other.
        r.brokerCode = kEmptyCode;
        r.sellerCode = kEmptyCode;
        QTest::newRow("no seller, no broker")
            << r << QString("Broker and Party name are same, system will not allow this entry.") << "utBrokerName";
        r = ok;
        r.itemAccountCode.clear();
        QTest::newRow("item without account")
            << r << QString("Debit A/C is missing, Please check item coding.") << "utItemName";
        r = ok;
        r.brokerCode = kEmptyCode;
        QTest::newRow("brokerage without broker")
            << r << QString("Broker A/C is missing, Please check broker name.") << "utBrokerName";
        r = ok;
        r.incomeCode = kEmptyCode;
        QTest::newRow("brokerage without expense account")
            << r << QString("Expense A/C is missing, Please check expense account.") << "utIncomeName";
        r = ok;
        // The worked discount 2 stays, so removing its brokerage must be refused.
        r.brokerySellerTotal = 0;
        QTest::newRow("discount without brokerage")
            << r << QString("Discount needs a brokerage amount, please enter brokerage.") << "txtBrokerySeller";
        r = ok;
        // Payable 770 plus the worked munshiana 10 less 781 is -1, which is refused. At 780 the
        // payable is exactly 0 and passes.
        r.munshiana = 781;
        QTest::newRow("payable below 0")
            << r << QString("Net payable can not be less than zero, please check weight and charges.") << "txtWeight";
        r.munshiana = 780;
        QTest::newRow("payable 0") << r << "" << "";
    }
    void check()
    {
        QFETCH(PurchaseChana, invoice);
        const auto refusal = checkPurchaseChana(invoice, EntryAction::Save);
        QTEST(refusal ? refusal->message : QString(), "message");
        QTEST(refusal ? refusal->field : QString(), "field");
        // Only accepted entries are checked for balance, since a refused one is never posted.
        if (!refusal)
            verifyBalanced(invoice);
    }

    void postingRows_data()
    {
        QTest::addColumn<PurchaseChana>("invoice");
        QTest::addColumn<QString>("rows");
        PurchaseChana r = parties();
        r.quantity = 10;
        r.rate = 80;
        r.weight = 500;
        r.watta = 1;
        // Total 1000 less watta 10 / 2 x 20 x 1 = 100 gives 900. With no charges only the goods
        // and seller rows are planned.
        QTest::newRow("two rows, watta off the goods")
            << r << QStringLiteral("1:%1:D:900 2:%2:C:900").arg(kGoods, kSeller);
        r.quantity = 1;
        r.watta = 0;
        r.unloading = dec("0.5");
        r = afterLeaving(r, Box::Unloading);
        // Unloading 0.5 on one bag rounds to 0 in the payable, so no unloading row is planned and
        // the seller gets the full 1000.
        QTest::newRow("unloading 0.5 posts nothing")
            << r << QStringLiteral("1:%1:D:1000 2:%2:C:1000").arg(kGoods, kSeller);
        r.unloading = dec("1.5");
        r = afterLeaving(r, Box::Unloading);
        // The 1.5 total is posted as the 2 the payable deducted, so the seller's 998 and the
        // charge row still sum to the goods debit.
        QTest::newRow("unloading 1.5 posts the 2 the payable counted")
            << r << QStringLiteral("1:%1:D:1000 2:%2:C:998 6:20-10-014:C:2").arg(kGoods, kSeller);
        r = parties();
        r.quantity = 5;
        r.rate = 80;
        r.weight = 500;
        r.brokerySellerTotal = dec("12.5");
        // The brokerage is posted at the whole 12 on both the broker and the expense row; it
        // leaves the seller's 1000 untouched.
        QTest::newRow("brokerage 12.5 posts 12 both sides")
            << r << QStringLiteral("1:%1:D:1000 2:%2:C:1000 8:%3:C:12 9:%4:D:12")
                        .arg(kGoods, kSeller, kBroker, kExpense);
    }
    void postingRows()
    {
        QFETCH(PurchaseChana, invoice);
        QVERIFY(!checkPurchaseChana(invoice, EntryAction::Save));
        QTEST(rowsText(ledger::planRows(purchaseChanaPostingRules(), invoice)), "rows");
        verifyBalanced(invoice);
    }

    void awkwardEntriesBalance_data()
    {
        QTest::addColumn<PurchaseChana>("invoice");
        PurchaseChana r = ::workedInvoice();
        // Charges with fractions that do not round evenly, so each posted row must use the same
        // rounded value the payable counted, or the sides would differ.
        r.unloadingTotal = dec("6.29999971389771");
        r.brokerySellerTotal = dec("12.5");
        r.munshiana = dec("2.5");
        r.karayaKanta = dec("0.5");
        r.taxTotal = dec("1.5");
        r.watta = dec("0.33");
        QTest::newRow("fractional charges") << r;
        r = parties();
        r.quantity = 0;
        // A record with no bags and no amounts must still plan a balanced, non-negative set of
        // rows.
        QTest::newRow("zero bags") << r;
        r = parties();
        r.quantity = 1;
        r = afterLeaving(r, Box::Quantity);
        r.weight = dec("40.5");
        r.rate = 1;
        r.nami = dec("0.9");
        r.kacher = dec("1.5");
        r.brokerySeller = dec("0.7");
        r = afterLeaving(r, Box::BrokerySeller);
        // A 100 percent discount on a brokerage below one unit per bag tests rounding at the
        // smallest amounts.
        r.discount = 100;
        r = afterLeaving(r, Box::Discount);
        QTest::newRow("one bag") << r;
        r = ::workedInvoice();
        r.quantity = 99999;
        r.rate = 99999;
        r.weight = dec("99999999.999");
        r.karayaKanta = 16777217;
        r.munshiana = 16777219;
        r.unloadingTotal = dec("33554433.5");
        r.taxTotal = 16777221;
        r.brokerySellerTotal = dec("16777217.5");
        r.discountTotal = 16777215;
        // Values just above 2^24 would lose their last digit in single-precision arithmetic;
        // balancing checks every row stays exact.
        QTest::newRow("amounts above 2^24") << r;
    }
    void awkwardEntriesBalance()
    {
        QFETCH(PurchaseChana, invoice);
        // Only balance and non-negative rows are asserted here; these entries are not run through
        // the check first.
        verifyBalanced(invoice);
    }
};

QTEST_MAIN(TestPurchaseChana)
#include "tst_purchasechana.moc"
