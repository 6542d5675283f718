// The sale invoice: computation, typed and loaded totals, checks and the
// ledger rows it posts.

#include "SaleTestSupport.h"
#include "ledger/Ledger.h"
#include "sale/SaleInvoice.h"

#include <QTest>

using namespace corvans;
using namespace corvans::sale;
using corvans::test::dec;
using corvans::test::rowsText;

// Registers SaleInvoice with Qt's meta-type system so whole invoices can be data-table columns
// (QTest::addColumn<SaleInvoice>) in postingRows, balances and checks.
Q_DECLARE_METATYPE(corvans::sale::SaleInvoice)

namespace {

// The fields are a code, a name, the divisor the goods total uses, and the goods account; the 40
// makes a 995 net weight at rate 200 come to 995 x 200 / 40 = 4975.
const SaleItem kMoongItem{"30-10-001", "Moong", 40, "40-10-001"};
// Divisor 100, used to show that the goods row posts to the invoice's own item account; the
// sample's 995 net weight at rate 200 gives 1990 with this item.
const SaleItem kHundredItem{"30-10-002", "Chana", 100, "40-10-002"};

// A complete invoice the checks accept: 50 bags of moong, no charges.
SaleInvoice sampleInvoice()
{
    // Fills every box the checks look at, so each row in checks_data can break exactly one of them
    // and expect one refusal.
    SaleInvoice invoice;
    invoice.saleType = kMoong;
    invoice.invoiceNo = 12;
    invoice.vDate = QDate(2024, 12, 25);
    invoice.vehicleNo = "LES-123";
    invoice.buyerCode = "10-10-001";
    invoice.buyerName = "Buyer";
    invoice.brokerCode = "10-20-001";
    invoice.brokerName = "Broker";
    invoice.incomeCode = "50-10-001";
    invoice.incomeName = "Expense";
    invoice.marka = "AB";
    invoice.setItem(kMoongItem);
    invoice.quantity = 50;
    invoice.rate = 200;
    invoice.weight = 1000;
    invoice.bardana = 5;
    // Returns the computed invoice: net weight 1000 - 5 = 995 and total 995 x 200 / 40 = 4975,
    // which every later expectation builds on.
    return calculateSaleInvoice(invoice);
}

// The invoice with per-bag charges typed into their boxes.
SaleInvoice withCharges(SaleInvoice invoice, const QString& bagPrice, const QString& brokery,
                        const QString& discount, const QString& loading, const QString& munshiana)
{
    // Each per-bag box is set and then left in the form's order; this order matters because the
    // discount is a percent of the brokerage total, so brokerage has to be left before discount.
    invoice.bardanaPrice.perUnit = dec(bagPrice);
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::BardanaPrice);
    invoice.brokery.perUnit = dec(brokery);
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Brokery);
    invoice.discount.perUnit = dec(discount);
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Discount);
    invoice.loading.perUnit = dec(loading);
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Loading);
    // Munshiana is a plain amount with no per-bag box; it reaches the receivable as typed, e.g.
    // 100 adds 100.
    invoice.munshiana = dec(munshiana);
    return saleInvoiceBoxLeft(invoice, SaleBox::Munshiana);
}

// A stored invoice with these totals, loaded.
SaleInvoice loadedWith(const QString& quantity, const QString& bagTotal, const QString& brokeryTotal,
                       const QString& discountTotal, const QString& loadingTotal, const QString& munshiana)
{
    // Starts from the computed sample, so the goods total stays 4975 whatever bag count is stored;
    // only the charges differ.
    SaleInvoice stored = sampleInvoice();
    stored.quantity = dec(quantity);
    stored.bardanaPrice.total = dec(bagTotal);
    stored.brokery.total = dec(brokeryTotal);
    stored.discount.total = dec(discountTotal);
    stored.loading.total = dec(loadingTotal);
    stored.munshiana = dec(munshiana);
    // saleInvoiceLoaded keeps the stored totals and derives the per-bag boxes from them; loading
    // and correctedQuantityCarriesTheCharges pin both halves of that rule.
    return saleInvoiceLoaded(stored);
}

}  // namespace

// Each slot that has a _data twin runs once per table row, and QFETCH/QTEST read that row's
// columns by name.
class TestSaleInvoice : public QObject {
    Q_OBJECT

private slots:
    void voucherTypeFollowsSaleType();

    void computation_data();
    void computation();

    void typedTotals_data();
    void typedTotals();
    void totalsFollowQuantityUntilTyped();

    void loading_data();
    void loading();
    void loadedTotalsSurviveRecomputation();
    void correctedQuantityCarriesTheCharges_data();
    void correctedQuantityCarriesTheCharges();

    void postingRows_data();
    void postingRows();
    void goodsAccountIsTheRecordsOwnItem();
    void narrations();

    void balances_data();
    void balances();

    void checks_data();
    void checks();
};

void TestSaleInvoice::voucherTypeFollowsSaleType()
{
    // A default-constructed invoice already gives "SV", so moong is the default sale type; an
    // unknown type such as "KARA" maps to an empty voucher type.
    SaleInvoice invoice;
    QCOMPARE(invoice.voucherType(), QString("SV"));
    invoice.saleType = kChana;
    QCOMPARE(invoice.voucherType(), QString("SVC"));
    invoice.saleType = "KARA";
    QCOMPARE(invoice.voucherType(), QString());
    // saleTypeOfVoucher is the reverse mapping, and both directions are checked so a loaded
    // voucher finds its sale type again.
    QCOMPARE(saleTypeOfVoucher("SV"), kMoong);
    QCOMPARE(saleTypeOfVoucher("SVC"), kChana);
}

void TestSaleInvoice::computation_data()
{
    // Inputs as typed; the totals follow their per-bag boxes.
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("bardana");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("formula");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("bagPrice");
    QTest::addColumn<QString>("brokery");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("loading");
    QTest::addColumn<QString>("munshiana");
    QTest::addColumn<QString>("netWeight");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("bagTotal");
    QTest::addColumn<QString>("brokeryTotal");
    QTest::addColumn<QString>("discountTotal");
    QTest::addColumn<QString>("loadingTotal");
    QTest::addColumn<QString>("receivable");
    QTest::addColumn<QString>("expense");

    // 1000 less 5 bags is 995, and 995 x 200 / 40 = 4975; the receivable is the goods total alone
    // because no charge is set.
    QTest::newRow("worked example, divisor 40")
        << "1000" << "5" << "200" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "995" << "4975" << "0" << "0" << "0" << "0" << "4975" << "0";
    // Divisor 1 and rate 1 make the total the net weight itself, so 12345.678 shows that amounts
    // round to whole units (12346) while the net weight keeps all three decimals.
    QTest::newRow("net weight keeps three decimals")
        << "12345.678" << "0" << "1" << 1 << "1" << "0" << "0" << "0" << "0" << "0"
        << "12345.678" << "12346" << "0" << "0" << "0" << "0" << "12346" << "0";
    QTest::newRow("net weight 10.005: the third decimal counts in the total")
        << "10.005" << "0" << "8000" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "10.005" << "2001" << "0" << "0" << "0" << "0" << "2001" << "0";
    // 10.015 - 0.01 = 10.005, and 10.005 x 8000 / 40 = 2001; cutting the net weight to two
    // decimals would give 2000 or 2002.
    QTest::newRow("net weight 10.015 less bags 0.01")
        << "10.015" << "0.01" << "8000" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "10.005" << "2001" << "0" << "0" << "0" << "0" << "2001" << "0";
    // 10.1245 is a tie at the third decimal and goes to the even 10.124; rate 0 keeps the total
    // out of the way.
    QTest::newRow("net weight beyond three decimals, tie to even")
        << "10.1245" << "0" << "0" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "10.124" << "0" << "0" << "0" << "0" << "0" << "0" << "0";
    QTest::newRow("net weight beyond three decimals, rounded up")
        << "10.0046" << "0" << "8000" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "10.005" << "2001" << "0" << "0" << "0" << "0" << "2001" << "0";
    // 10.25 - 0.05 gives 10.2 with no trailing zeros, and 10.2 x 8000 / 40 = 2040.
    QTest::newRow("exact net weight of two decimals stays")
        << "10.25" << "0.05" << "8000" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "10.2" << "2040" << "0" << "0" << "0" << "0" << "2040" << "0";
    // 100 x 5 / 40 = 12.5 and 100 x 7 / 40 = 17.5: both ties, which round half to even, to 12 and
    // 18.
    QTest::newRow("total 12.5 rounds to even 12")
        << "100" << "0" << "5" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "100" << "12" << "0" << "0" << "0" << "0" << "12" << "0";
    QTest::newRow("total 17.5 rounds to even 18")
        << "100" << "0" << "7" << 40 << "1" << "0" << "0" << "0" << "0" << "0"
        << "100" << "18" << "0" << "0" << "0" << "0" << "18" << "0";
    QTest::newRow("item's own divisor 100")
        << "1000" << "0" << "250" << 100 << "1" << "0" << "0" << "0" << "0" << "0"
        << "1000" << "2500" << "0" << "0" << "0" << "0" << "2500" << "0";
    // Divisor 0 and no goods account give a goods total of 0, but the charges still count: bags 2
    // x 10 = 20 plus munshiana 100 gives a receivable of 120.
    QTest::newRow("no item chosen: total 0, charges still counted")
        << "1000" << "5" << "200" << 0 << "10" << "2" << "0" << "0" << "0" << "100"
        << "995" << "0" << "20" << "0" << "0" << "0" << "120" << "0";
    // 2.5 x 33 = 82.5 is stored rounded half to even as 82, unlike loading, whose total keeps its
    // decimals.
    QTest::newRow("bag price 2.5 on 33 bags is 82")
        << "0" << "0" << "0" << 40 << "33" << "2.5" << "0" << "0" << "0" << "0"
        << "0" << "0" << "82" << "0" << "0" << "0" << "82" << "0";
    QTest::newRow("loading 0.3 on 10 bags is exactly 3")
        << "0" << "0" << "0" << 40 << "10" << "0" << "0" << "0" << "0.3" << "0"
        << "0" << "0" << "0" << "0" << "0" << "3" << "3" << "0";
    // Loading 2.5 x 15 = 37.5 is stored unrounded, but the receivable counts it rounded half to
    // even as 38; 0.2 x 2 = 0.4 is counted as 0.
    QTest::newRow("loading 2.5 on 15 bags: 37.5 counted 38")
        << "0" << "0" << "0" << 40 << "15" << "0" << "0" << "0" << "2.5" << "0"
        << "0" << "0" << "0" << "0" << "0" << "37.5" << "38" << "0";
    QTest::newRow("loading 0.2 on 2 bags counted 0")
        << "0" << "0" << "0" << 40 << "2" << "0" << "0" << "0" << "0.2" << "0"
        << "0" << "0" << "0" << "0" << "0" << "0.4" << "0" << "0";
    // Brokerage 10 x 50 = 500 and discount 2.5% of 500 = 12.5, rounded to even 12; neither reaches
    // the receivable, and together they are the broker expense, 512.
    QTest::newRow("brokerage 10 on 50 bags, discount 2.5% is 12")
        << "0" << "0" << "0" << 40 << "50" << "0" << "10" << "2.5" << "0" << "0"
        << "0" << "0" << "0" << "500" << "12" << "0" << "0" << "512";
    QTest::newRow("discount percent on a brokerage of 0")
        << "0" << "0" << "0" << 40 << "50" << "0" << "0" << "2.5" << "0" << "0"
        << "0" << "0" << "0" << "0" << "0" << "0" << "0" << "0";
    // Receivable 5250 = goods 4975 + bags 3 x 50 = 150 + loading 0.5 x 50 = 25 + munshiana 100;
    // expense 510 = brokerage 500 + discount 2% of it, 10.
    QTest::newRow("every part of the receivable")
        << "1000" << "5" << "200" << 40 << "50" << "3" << "10" << "2" << "0.5" << "100"
        << "995" << "4975" << "150" << "500" << "10" << "25" << "5250" << "510";
    // Checks that large values are exact: 99999999 x 99999 / 40 = 249997497500.025 rounds to
    // 249997497500, and the receivable adds 29999700 of bags, 29999700 of loading and 9999999 of
    // munshiana.
    QTest::newRow("amounts above 2^24")
        << "99999999.99" << "0.99" << "99999" << 40 << "30000" << "999.99" << "999.99" << "50" << "999.99" << "9999999"
        << "99999999" << "249997497500" << "29999700" << "29999700" << "14999850" << "29999700" << "250067496899"
        << "44999550";
}

void TestSaleInvoice::computation()
{
    QFETCH(QString, weight);
    QFETCH(QString, bardana);
    QFETCH(QString, rate);
    QFETCH(int, formula);
    QFETCH(QString, quantity);
    QFETCH(QString, bagPrice);
    QFETCH(QString, brokery);
    QFETCH(QString, discount);
    QFETCH(QString, loading);
    QFETCH(QString, munshiana);

    // A fresh invoice, so no box starts from the sample's values; only the item's divisor varies
    // from row to row.
    SaleInvoice invoice;
    // A row with divisor 0 also gets no goods account, which matches the "no item chosen" case.
    invoice.setItem({"30-10-001", "Item", formula, formula > 0 ? "40-10-001" : ""});
    invoice.weight = dec(weight);
    invoice.bardana = dec(bardana);
    invoice.rate = dec(rate);
    invoice.quantity = dec(quantity);
    // withCharges leaves every charge box in turn, and each of those steps recomputes the whole
    // invoice, including net weight and total.
    invoice = withCharges(invoice, bagPrice, brokery, discount, loading, munshiana);

    QTEST(invoice.netWeight.toString(), "netWeight");
    QTEST(invoice.total.toString(), "total");
    // No charge is subtracted from the goods, so in every row the net total equals the goods
    // total.
    QCOMPARE(invoice.netTotal, invoice.total);
    QTEST(invoice.bardanaPrice.total.toString(), "bagTotal");
    QTEST(invoice.brokery.total.toString(), "brokeryTotal");
    QTEST(invoice.discount.total.toString(), "discountTotal");
    QTEST(invoice.loading.total.toString(), "loadingTotal");
    QTEST(invoice.receivable.toString(), "receivable");
    QTEST(invoice.brokerExpenseAmount.toString(), "expense");
}

void TestSaleInvoice::typedTotals_data()
{
    // A total typed into its box stays as typed; its per-unit box is derived.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("quantity");
    // Discount rows need a brokerage total to be a percent of; it is set on the invoice and marked
    // kept, so it is not rebuilt from its per-bag value.
    QTest::addColumn<QString>("brokeryTotal");  // the brokerage the discount is a percent of
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("perUnitBefore");
    QTest::addColumn<QString>("perUnit");

    const int brokery = int(SaleBox::BrokeryTotal);
    const int loading = int(SaleBox::LoadingTotal);
    const int bardana = int(SaleBox::BardanaTotal);
    const int discount = int(SaleBox::DiscountTotal);
    const int watta = int(SaleBox::WattaTotal);
    // 1000 / 3 = 333.333..., and the derived per-bag value keeps three decimals while the typed
    // total stays 1000.
    QTest::newRow("brokerage 1000 on 3 bags") << brokery << "3" << "0" << "1000" << "0" << "333.333";
    QTest::newRow("brokerage 1 on 3000 bags") << brokery << "3000" << "0" << "1" << "0" << "0";
    // With 0 bags no per-bag value can be derived, so brokerage, bag price and watta per bag are
    // reset to 0, while loading keeps its earlier 1.5.
    QTest::newRow("brokerage on 0 bags") << brokery << "0" << "0" << "500" << "7" << "0";
    QTest::newRow("bag price 100 on 3 bags") << bardana << "3" << "0" << "100" << "0" << "33.333";
    QTest::newRow("bag price on 0 bags") << bardana << "0" << "0" << "100" << "4" << "0";
    QTest::newRow("loading 7 on 4 bags") << loading << "4" << "0" << "7" << "0" << "1.75";
    QTest::newRow("loading on 0 bags keeps the per bag") << loading << "0" << "0" << "9" << "1.5" << "1.5";
    // A typed discount total becomes a percent of the brokerage: 5 of 100 is 5, 1 of 3 is 33.333,
    // and a brokerage of 0 yields 0.
    QTest::newRow("discount 5 of 100") << discount << "3" << "100" << "5" << "0" << "5";
    QTest::newRow("discount 1 of 3") << discount << "3" << "3" << "1" << "0" << "33.333";
    QTest::newRow("discount 0") << discount << "3" << "100" << "0" << "9" << "0";
    QTest::newRow("discount on a brokerage of 0") << discount << "3" << "0" << "5" << "9" << "0";
    QTest::newRow("watta 21 on 3 bags") << watta << "3" << "0" << "21" << "0" << "20";
    QTest::newRow("watta on 0 bags") << watta << "0" << "0" << "21" << "2" << "0";
}

void TestSaleInvoice::typedTotals()
{
    QFETCH(int, box);
    QFETCH(QString, quantity);
    QFETCH(QString, brokeryTotal);
    QFETCH(QString, typed);
    QFETCH(QString, perUnitBefore);
    QFETCH(QString, perUnit);

    SaleInvoice invoice = sampleInvoice();
    invoice.quantity = dec(quantity);
    invoice.brokery.total = dec(brokeryTotal);
    // Marks the brokerage total as typed so that it stays fixed as the base of a typed discount.
    invoice.brokery.totalKept = true;
    Charge* charge = nullptr;
    switch (SaleBox(box)) {
    case SaleBox::BrokeryTotal: charge = &invoice.brokery; break;
    case SaleBox::LoadingTotal: charge = &invoice.loading; break;
    case SaleBox::BardanaTotal: charge = &invoice.bardanaPrice; break;
    case SaleBox::DiscountTotal: charge = &invoice.discount; break;
    case SaleBox::WattaTotal: charge = &invoice.watta; break;
    // QFAIL returns from the slot, so charge is never dereferenced while null.
    default: QFAIL("not a total box");
    }
    charge->perUnit = dec(perUnitBefore);
    charge->total = dec(typed);
    // Leaving a total box is what derives the per-bag value and sets totalKept.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox(box));

    const Charge& after = SaleBox(box) == SaleBox::BrokeryTotal ? invoice.brokery
        : SaleBox(box) == SaleBox::LoadingTotal                 ? invoice.loading
        : SaleBox(box) == SaleBox::BardanaTotal                 ? invoice.bardanaPrice
        : SaleBox(box) == SaleBox::DiscountTotal                ? invoice.discount
                                                                : invoice.watta;
    QCOMPARE(after.perUnit.toString(), perUnit);
    QCOMPARE(after.total.toString(), typed);
    // totalKept is what makes later box changes leave this total alone, as
    // totalsFollowQuantityUntilTyped walks through.
    QVERIFY(after.totalKept);
}

void TestSaleInvoice::totalsFollowQuantityUntilTyped()
{
    // Brokerage 10 x 50 bags = 500 and loading 0.5 x 50 = 25, both still following their per-bag
    // values.
    SaleInvoice invoice = withCharges(sampleInvoice(), "1", "10", "0", "0.5", "0");
    QCOMPARE(invoice.brokery.total.toString(), QString("500"));

    // A new quantity rebuilds the totals that follow their per-bag value...
    invoice.quantity = 60;
    // Loading becomes 0.5 x 60 = 30 and brokerage 10 x 60 = 600.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Quantity);
    QCOMPARE(invoice.brokery.total.toString(), QString("600"));
    QCOMPARE(invoice.loading.total.toString(), QString("30"));

    // A typed total stands while other boxes change...
    invoice.brokery.total = 1000;
    // The typed 1000 is kept and its per-bag value is derived as 1000 / 60 = 16.667.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::BrokeryTotal);
    invoice.rate = 210;
    // Changing the rate and the bag price recomputes the invoice, but the kept brokerage total
    // must stay 1000.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Rate);
    invoice.bardanaPrice.perUnit = 2;
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::BardanaPrice);
    QCOMPARE(invoice.brokery.total.toString(), QString("1000"));
    QCOMPARE(invoice.brokery.perUnit.toString(), QString("16.667"));
    QVERIFY(invoice.brokery.totalKept);

    // ...until the quantity changes: then it follows its per-bag value.
    invoice.quantity = 70;
    // A new quantity drops the kept flag: 16.667 x 70 = 1166.69 rounds to 1167, and the bag price
    // gives 2 x 70 = 140.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Quantity);
    QVERIFY(!invoice.brokery.totalKept);
    QCOMPARE(invoice.brokery.total.toString(), QString("1167"));  // 16.667 x 70 = 1166.69
    QCOMPARE(invoice.bardanaPrice.total.toString(), QString("140"));

    // Typed again, it stands until its own per-bag box is edited.
    invoice.brokery.total = 1000;
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::BrokeryTotal);
    QCOMPARE(invoice.brokery.total.toString(), QString("1000"));
    invoice.brokery.perUnit = 15;
    // Editing its own per-bag box also drops the kept flag, so brokerage becomes 15 x 70 = 1050.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Brokery);
    QVERIFY(!invoice.brokery.totalKept);
    QCOMPARE(invoice.brokery.total.toString(), QString("1050"));

    // An empty or 0 quantity becomes one bag.
    invoice.quantity = 0;
    // A quantity of 0 is turned into one bag when the box is left.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Quantity);
    QCOMPARE(invoice.quantity.toString(), QString("1"));
}

void TestSaleInvoice::loading_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("wattaTotal");
    QTest::addColumn<QString>("bagTotal");
    QTest::addColumn<QString>("brokeryTotal");
    QTest::addColumn<QString>("discountTotal");
    QTest::addColumn<QString>("loadingTotal");
    QTest::addColumn<QString>("watta");
    QTest::addColumn<QString>("bagPrice");
    QTest::addColumn<QString>("brokery");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("loading");

    // Per-bag values are derived from the stored totals: 100 / 3 = 33.333 for brokerage, and the
    // discount 5 of that brokerage of 100 reads as 5 percent.
    QTest::newRow("3 bags, watta 21, brokerage 100, discount 5")
        << "3" << "21" << "0" << "100" << "5" << "0" << "20" << "0" << "33.333" << "5" << "0";
    QTest::newRow("discount 0 shows 0") << "3" << "0" << "0" << "100" << "0" << "0" << "0" << "0" << "33.333" << "0" << "0";
    QTest::newRow("loading 7.5 on 3 bags reads 2.5")
        << "3" << "0" << "0" << "0" << "0" << "7.5" << "0" << "0" << "0" << "0" << "2.5";
    QTest::newRow("loading 37.5 on 15 bags reads 2.5")
        << "15" << "0" << "0" << "0" << "0" << "37.5" << "0" << "0" << "0" << "0" << "2.5";
    // 82 / 33 = 2.4848... shows as 2.485; the stored 82 is not rebuilt from it.
    QTest::newRow("bag price 82 on 33 bags") << "33" << "0" << "82" << "0" << "0" << "0" << "0" << "2.485" << "0" << "0" << "0";
    // With 0 bags every per-bag box reads 0, but the discount percent does not depend on bags, so
    // it still reads 5 of 100.
    QTest::newRow("stored with 0 bags") << "0" << "21" << "82" << "100" << "5" << "7.5" << "0" << "0" << "0" << "5" << "0";
    QTest::newRow("stored discount without brokerage")
        << "3" << "0" << "0" << "0" << "5" << "0" << "0" << "0" << "0" << "0" << "0";
}

void TestSaleInvoice::loading()
{
    QFETCH(QString, quantity);
    QFETCH(QString, wattaTotal);
    QFETCH(QString, bagTotal);
    QFETCH(QString, brokeryTotal);
    QFETCH(QString, discountTotal);
    QFETCH(QString, loadingTotal);

    SaleInvoice stored = sampleInvoice();
    stored.quantity = dec(quantity);
    stored.watta.total = dec(wattaTotal);
    stored.bardanaPrice.total = dec(bagTotal);
    stored.brokery.total = dec(brokeryTotal);
    stored.discount.total = dec(discountTotal);
    stored.loading.total = dec(loadingTotal);
    // shown is compared with stored, so the stored totals must come back unchanged even when they
    // cannot be rebuilt from the derived per-bag values.
    const SaleInvoice shown = saleInvoiceLoaded(stored);

    QTEST(shown.watta.perUnit.toString(), "watta");
    QTEST(shown.bardanaPrice.perUnit.toString(), "bagPrice");
    QTEST(shown.brokery.perUnit.toString(), "brokery");
    QTEST(shown.discount.perUnit.toString(), "discount");
    QTEST(shown.loading.perUnit.toString(), "loading");
    // The stored totals stand as they were stored.
    QCOMPARE(shown.watta.total, stored.watta.total);
    QCOMPARE(shown.bardanaPrice.total, stored.bardanaPrice.total);
    QCOMPARE(shown.brokery.total, stored.brokery.total);
    QCOMPARE(shown.discount.total, stored.discount.total);
    QCOMPARE(shown.loading.total, stored.loading.total);
}

void TestSaleInvoice::loadedTotalsSurviveRecomputation()
{
    // Loading 7.5 on 3 bags stays 7.5 through load, edits of other boxes and
    // the computation that SAVE and MODIFY run again; 1000 of brokerage on 3
    // bags does not become 999.999. (A box passed through without a change
    // runs no rule at all: the form sees to that.)
    SaleInvoice invoice = loadedWith("3", "10", "1000", "15", "7.5", "50");
    // Edits to boxes other than the charges must not rebuild loaded totals; for example 1000 / 3 =
    // 333.333 times 3 would give 999.999.
    invoice.rate = 210;
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Rate);
    invoice.weight = 1200;
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Weight);
    invoice = calculateSaleInvoice(invoice);
    QCOMPARE(invoice.loading.total.toString(), QString("7.5"));
    QCOMPARE(invoice.brokery.total.toString(), QString("1000"));
    QCOMPARE(invoice.bardanaPrice.total.toString(), QString("10"));
    QCOMPARE(invoice.discount.total.toString(), QString("15"));
    // 10 of bags, loading 7.5 counted as 8, and munshiana 50 on top of the recomputed goods total.
    QCOMPARE(invoice.receivable, invoice.netTotal + 10 + 8 + 50);

    // Editing the loading per bag rebuilds that total only.
    invoice.loading.perUnit = 3;
    // Only the edited charge is rebuilt: 3 x 3 bags = 9, while the loaded brokerage 1000 stays.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Loading);
    QCOMPARE(invoice.loading.total.toString(), QString("9"));
    QCOMPARE(invoice.brokery.total.toString(), QString("1000"));
}

void TestSaleInvoice::correctedQuantityCarriesTheCharges_data()
{
    // The worked invoice as stored: 50 bags, bag price 125, brokerage 500,
    // discount 12 (2.4 % of it, as the load shows), loading 15, munshiana
    // 50, receivable 5165. The quantity is then corrected.
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("bagTotal");
    QTest::addColumn<QString>("brokeryTotal");
    QTest::addColumn<QString>("discountTotal");
    QTest::addColumn<QString>("loadingTotal");
    QTest::addColumn<QString>("receivable");
    QTest::addColumn<QString>("expense");

    // 60 bags: bags 2.5 x 60 = 150, loading 0.3 x 60 = 18, discount 2.4% of 600 = 14.4, rounded to
    // 14; receivable 4975 + 150 + 18 + 50 = 5193, expense 600 + 14 = 614.
    QTest::newRow("50 bags become 60") << "60" << "150" << "600" << "14" << "18" << "5193" << "614";
    QTest::newRow("50 bags become 40") << "40" << "100" << "400" << "10" << "12" << "5137" << "410";
    // 33 bags: 2.5 x 33 = 82.5 gives 82, 2.4% of 330 = 7.92 gives 8, loading 9.9 stays but counts
    // as 10, so the receivable is 4975 + 82 + 10 + 50 = 5117.
    QTest::newRow("33 bags: halves to even, loading not rounded")
        << "33" << "82" << "330" << "8" << "9.9" << "5117" << "338";
    // 0 becomes one bag: 2.5 rounds to even 2, and 2.4% of 10 = 0.24 rounds to 0, so the
    // receivable is 4975 + 2 + 50 = 5027.
    QTest::newRow("0 becomes one bag") << "0" << "2" << "10" << "0" << "0.3" << "5027" << "10";
}

void TestSaleInvoice::correctedQuantityCarriesTheCharges()
{
    QFETCH(QString, quantity);
    SaleInvoice invoice = loadedWith("50", "125", "500", "12", "15", "50");
    // 4975 + bags 125 + loading 15 + munshiana 50; the discount per bag 2.4 is 12 of the brokerage
    // 500.
    QCOMPARE(invoice.receivable.toString(), QString("5165"));
    QCOMPARE(invoice.discount.perUnit.toString(), QString("2.4"));

    invoice.quantity = dec(quantity);
    // Leaving the quantity rebuilds each charge from the per-bag values that the load derived.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Quantity);
    QTEST(invoice.bardanaPrice.total.toString(), "bagTotal");
    QTEST(invoice.brokery.total.toString(), "brokeryTotal");
    QTEST(invoice.discount.total.toString(), "discountTotal");
    QTEST(invoice.loading.total.toString(), "loadingTotal");
    QTEST(invoice.receivable.toString(), "receivable");
    QTEST(invoice.brokerExpenseAmount.toString(), "expense");
    // The goods are the goods: only the charges move.
    QCOMPARE(invoice.netTotal.toString(), QString("4975"));
    QCOMPARE(invoice.munshiana.toString(), QString("50"));
    // Whatever the quantity, the posting plan must balance and contain no negative amounts.
    test::verifyBalancedAndPositive(ledger::planRows(saleInvoicePostingRules(), invoice));
}

void TestSaleInvoice::postingRows_data()
{
    QTest::addColumn<SaleInvoice>("invoice");
    QTest::addColumn<QStringList>("rows");

    // Rows are written as rule number, account, side and amount; only the goods and buyer rules
    // post when there are no charges.
    QTest::newRow("no charges: goods and buyer only")
        << sampleInvoice() << QStringList{"1 40-10-001 CR 4975", "2 10-10-001 DR 4975"};
    // Bags 2.5 x 50 = 125, loading 0.3 x 50 = 15, munshiana 100, brokerage 500, discount 12.5
    // rounded to 12; the buyer pays 4975 + 100 + 125 + 15 = 5215, and both sides total 5727.
    QTest::newRow("every row") << withCharges(sampleInvoice(), "2.5", "10", "2.5", "0.3", "100")
                               << QStringList{"1 40-10-001 CR 4975", "2 10-10-001 DR 5215",
                                              "3 20-10-011 CR 100",  "4 20-10-018 CR 12",
                                              "5 20-10-015 CR 125",  "6 20-10-016 CR 15",
                                              "7 10-20-001 CR 500",  "8 50-10-001 DR 512"};
    // Rule numbers in the text stay fixed while zero-amount rows are left out, which is why 3 to 6
    // are missing here.
    QTest::newRow("brokerage without discount")
        << withCharges(sampleInvoice(), "0", "2", "0", "0", "0")
        << QStringList{"1 40-10-001 CR 4975", "2 10-10-001 DR 4975", "7 10-20-001 CR 100", "8 50-10-001 DR 100"};
    // 0.008 x 50 = 0.4 counts as 0, so no row is posted and the buyer row stays 4975.
    QTest::newRow("loading 0.4 is no row and not counted")
        << withCharges(sampleInvoice(), "0", "0", "0", "0.008", "0")
        << QStringList{"1 40-10-001 CR 4975", "2 10-10-001 DR 4975"};
    // The stored 7.5 of loading posts its rounded 8, and the buyer row 4975 + 8 = 4983 matches.
    QTest::newRow("loaded loading 7.5 posts the 8 it counted")
        << loadedWith("3", "0", "0", "0", "7.5", "0")
        << QStringList{"1 40-10-001 CR 4975", "2 10-10-001 DR 4983", "6 20-10-016 CR 8"};
}

void TestSaleInvoice::postingRows()
{
    QFETCH(SaleInvoice, invoice);
    QFETCH(QStringList, rows);
    const auto planned = ledger::planRows(saleInvoicePostingRules(), invoice);
    QCOMPARE(rowsText(planned), rows);
    // The goods and charge rows must match on both sides, in addition to matching the expected
    // text.
    QVERIFY(ledger::sideTotals(planned).balanced());
}

void TestSaleInvoice::goodsAccountIsTheRecordsOwnItem()
{
    SaleInvoice invoice = sampleInvoice();
    invoice.saleType = kChana;
    // The item is switched on an already computed invoice, so a box must be left before the totals
    // follow the new divisor.
    invoice.setItem(kHundredItem);
    // Leaving the rate box recomputes with divisor 100: 995 x 200 / 100 = 1990, posted to the new
    // item's own account.
    invoice = saleInvoiceBoxLeft(invoice, SaleBox::Rate);
    QCOMPARE(invoice.voucherType(), QString("SVC"));
    QCOMPARE(rowsText(ledger::planRows(saleInvoicePostingRules(), invoice)),
             (QStringList{"1 40-10-002 CR 1990", "2 10-10-001 DR 1990"}));
}

void TestSaleInvoice::narrations()
{
    const SaleInvoice invoice = sampleInvoice();
    // Narrations join vehicle, name, rate, quantity, marka and item name with " - "; the buyer and
    // broker versions differ only in the name.
    QCOMPARE(saleBuyerNarration(invoice), QString("LES-123 - Buyer - 200 - 50 - AB - Moong"));
    QCOMPARE(saleBrokerNarration(invoice), QString("LES-123 - Broker - 200 - 50 - AB - Moong"));
    SaleInvoice empty = invoice;
    empty.vehicleNo.clear();
    empty.marka.clear();
    // Empty fields still keep their separators, so the field positions do not shift.
    QCOMPARE(saleBuyerNarration(empty), QString(" - Buyer - 200 - 50 -  - Moong"));

    // The charges are chosen so that all eight rules post a row (discount 10% of brokerage 50 is
    // 5).
    const auto planned = ledger::planRows(saleInvoicePostingRules(), withCharges(invoice, "1", "1", "10", "1", "1"));
    QStringList descriptions;
    for (const auto& row : planned)
        descriptions << (row.descriptionUrdu.contains("Broker") ? "broker" : "buyer");
    // Sets, row by row, which narration each of the eight posted rows carries.
    QCOMPARE(descriptions,
             (QStringList{"buyer", "broker", "buyer", "broker", "buyer", "buyer", "buyer", "broker"}));
}

void TestSaleInvoice::balances_data()
{
    QTest::addColumn<SaleInvoice>("invoice");

    QTest::newRow("worked example") << sampleInvoice();
    QTest::newRow("every charge") << withCharges(sampleInvoice(), "2.5", "10", "2.5", "0.3", "100");
    // Per-bag values that land on halves: bags 0.01 x 50 = 0.5, brokerage 0.05 x 50 = 2.5, loading
    // 0.03 x 50 = 1.5, so rounding must treat each side alike.
    QTest::newRow("fractional charges, ties")
        << withCharges(sampleInvoice(), "0.01", "0.05", "33.3", "0.03", "0");  // bags 0.5, brokerage 2.5, loading 1.5
    QTest::newRow("loading 0.5 total") << loadedWith("1", "0", "0", "0", "0.5", "0");
    QTest::newRow("loading 1.5 total") << loadedWith("1", "0", "0", "0", "1.5", "0");
    QTest::newRow("loading 2.5 total") << loadedWith("1", "0", "0", "0", "2.5", "0");
    // Loaded totals with halves in each charge, to check that stored decimals and their rounded
    // postings still balance.
    QTest::newRow("loaded fractional totals") << loadedWith("3", "10.5", "1000.5", "12.5", "7.5", "49.5");
    QTest::newRow("typed brokerage 1 on 3000 bags")
        << [] {
               SaleInvoice i = sampleInvoice();
               i.quantity = 3000;
               i.brokery.total = 1;
               return saleInvoiceBoxLeft(i, SaleBox::BrokeryTotal);
           }();
    QTest::newRow("one bag") << [] {
        SaleInvoice i = sampleInvoice();
        i.quantity = 1;
        return withCharges(i, "2.5", "10", "50", "0.5", "3");
    }();
    QTest::newRow("zero bags left as one") << [] {
        SaleInvoice i = sampleInvoice();
        i.quantity = 0;
        // The zero quantity is turned into one bag before the charges are typed.
        i = saleInvoiceBoxLeft(i, SaleBox::Quantity);
        return withCharges(i, "3", "3", "3", "3", "3");
    }();
    // Refused by the quantity check, but its rows would balance all the same.
    QTest::newRow("stored with zero bags") << loadedWith("0", "20", "30", "5", "7.5", "0");
    QTest::newRow("amounts above 2^24") << [] {
        SaleInvoice i = sampleInvoice();
        i.weight = dec("99999999.99");
        i.rate = 99999;
        i.quantity = 30000;
        return withCharges(i, "999.99", "999.99", "33.33", "999.99", "9999999");
    }();
    // Refused by the figure check (the total is too long), but its rows would
    // balance all the same.
    QTest::newRow("amounts near 2^31 and beyond") << [] {
        SaleInvoice i = sampleInvoice();
        i.weight = dec("2147483647.49");
        i.rate = 2147483647;
        i.quantity = 2147483647;
        return withCharges(i, "0.5", "1.5", "50", "0.25", "2147483647");
    }();
}

void TestSaleInvoice::balances()
{
    QFETCH(SaleInvoice, invoice);
    const QByteArray tag = QTest::currentDataTag();
    // Every row is checked first, so a balancing invoice that the checks would refuse is noticed;
    // only the two tagged rows expect otherwise.
    const auto refusal = checkSaleInvoice(invoice, EntryAction::Save);
    if (tag == "amounts near 2^31 and beyond") {
        // A goods total beyond what the engines keep exactly is refused;
        // its rows would balance all the same.
        QVERIFY(refusal);
        // The refusal is caused by the length of the goods total, not by its rows, which still
        // have to balance below.
        QCOMPARE(refusal->message, QStringLiteral("TOTAL is too long, the program keeps at most 15 significant "
                                                  "digits."));
    } else if (tag != "stored with zero bags") {
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }
    // Computing again must not move any loaded or typed total, or the buyer row would stop
    // matching the receivable.
    const SaleInvoice computed = calculateSaleInvoice(invoice);
    const auto planned = ledger::planRows(saleInvoicePostingRules(), computed);
    test::verifyBalancedAndPositive(planned);
    // The buyer's row is the receivable the form showed.
    QCOMPARE(planned.at(1).amount, computed.receivable);
}

void TestSaleInvoice::checks_data()
{
    QTest::addColumn<SaleInvoice>("invoice");
    QTest::addColumn<int>("action");
    test::addRefusalColumns();

    const int save = int(EntryAction::Save);
    const int modify = int(EntryAction::Modify);
    // Each row changes one box of the sample and recomputes, so a single fault drives the refusal.
    const auto changed = [](auto change) {
        SaleInvoice i = sampleInvoice();
        change(i);
        return calculateSaleInvoice(i);
    };

    QTest::newRow("accepted") << sampleInvoice() << save << QString() << QString();
    // The same fault is worded differently for SAVE and MODIFY; both name the broker box as the
    // field to return to.
    QTest::newRow("broker and buyer equal, SAVE") << changed([](SaleInvoice& i) { i.brokerCode = i.buyerCode; })
        << save << "Broker and Party name are same, system will not allow this entry." << "utBrokerName";
    QTest::newRow("broker and buyer equal, MODIFY") << changed([](SaleInvoice& i) { i.brokerCode = i.buyerCode; })
        << modify << "Broker code and Party code are same, system will not allow this entry." << "utBrokerName";
    QTest::newRow("both empty") << changed([](SaleInvoice& i) {
        // A code of underscores and dashes counts as no code, as the "no buyer code" row shows;
        // here it and the blank buyer code are taken as the same party.
        i.brokerCode = "__-__-___";
        i.buyerCode = "";
        i.buyerName.clear();
    }) << save << "Broker and Party name are same, system will not allow this entry." << "utBrokerName";
    QTest::newRow("no buyer code") << changed([](SaleInvoice& i) { i.buyerCode = "__-__-___"; })
        << save << "Party A/C is missing, Please check party name." << "utBuyerName";
    QTest::newRow("blank buyer name") << changed([](SaleInvoice& i) { i.buyerName = "  "; })
        << modify << "Party A/C is missing, Please check party name." << "utBuyerName";
    // An item with no goods account is refused just like no item at all, since both leave the
    // credit side without an account.
    QTest::newRow("item without account") << changed([](SaleInvoice& i) { i.setItem({"30-10-009", "X", 40, ""}); })
        << save << "Credit A/C is missing, Please check item coding." << "utItemName";
    QTest::newRow("no item chosen") << changed([](SaleInvoice& i) { i.setItem({}); })
        << save << "Credit A/C is missing, Please check item coding." << "utItemName";
    QTest::newRow("quantity 0") << changed([](SaleInvoice& i) { i.quantity = 0; })
        << save << "Quantity can not be zero, Please enter quantity." << "txtQuantity";
    QTest::newRow("rate 0") << changed([](SaleInvoice& i) { i.rate = 0; })
        << save << "Rate can not be zero, Please enter rate." << "txtRate";
    // 1000 - 1001 would give a negative net weight; the refusal points at the weight box.
    QTest::newRow("bags heavier than the goods") << changed([](SaleInvoice& i) { i.bardana = 1001; })
        << save << "Net weight can not be below zero, please check weight and bardana." << "txtWeight";
    QTest::newRow("discount without brokerage") << changed([](SaleInvoice& i) {
        // The sample has no brokerage, so a typed discount has nothing to be a percent of and is
        // refused.
        i.discount.total = 12;
        i.discount.totalKept = true;
    }) << save << "Discount needs a brokerage amount, please enter brokerage." << "txtBrokery";
    QTest::newRow("brokerage without broker") << changed([](SaleInvoice& i) {
        i.brokerCode = "__-__-___";
        i.brokery.perUnit = 1;
    }) << save << "Broker A/C is missing, Please check broker name." << "utBrokerName";
    QTest::newRow("brokerage without expense account") << changed([](SaleInvoice& i) {
        i.incomeCode = "__-__-___";
        i.brokery.perUnit = 1;
    }) << modify << "Expense A/C is missing, Please check expense account." << "utIncomeName";
    // With no brokerage, missing broker and expense codes do not matter, because no rule posts to
    // them.
    QTest::newRow("no brokerage needs neither broker nor expense") << changed([](SaleInvoice& i) {
        i.brokerCode = "__-__-___";
        i.incomeCode = "";
    }) << save << QString() << QString();
    QTest::newRow("brokerage below a half is none") << changed([](SaleInvoice& i) {
        i.brokerCode = "";
        // 0.5 rounds half to even to 0, so the brokerage counts as none and the missing broker is
        // not refused.
        i.brokery.total = dec("0.5");
        i.brokery.totalKept = true;
    }) << save << QString() << QString();
}

void TestSaleInvoice::checks()
{
    QFETCH(SaleInvoice, invoice);
    QFETCH(int, action);
    QFETCH(QString, message);
    QFETCH(QString, field);
    const auto refusal = checkSaleInvoice(invoice, EntryAction(action));
    // An empty expected message means the invoice must be accepted; otherwise both the message and
    // the field name must match.
    test::verifyRefusal(refusal, message, field);
}

QTEST_GUILESS_MAIN(TestSaleInvoice)
#include "tst_saleinvoice.moc"
