// The brokerage invoice: computation, loading, checks and the ledger rows,
// whose sides follow the signs of the amounts.

#include "SaleTestSupport.h"
#include "sale/BrokerageInvoice.h"

#include <QSet>
#include <QTest>

using namespace corvans;
using namespace corvans::sale;
using corvans::test::dec;
using corvans::test::rowsText;

// Tests the brokerage invoice functions from outside. calculateBrokerageInvoice derives the net
// amounts. brokerageInvoiceBoxLeft converts between per-unit figures and totals when a box is
// left, and brokerageInvoiceLoaded turns stored totals back into per-unit figures. The posting
// rules are planned into ledger rows, and checkBrokerageInvoice gives the refusals. Almost every
// case starts from sampleBrokerage or from withTotals, which puts totals on that sample and
// recalculates. Whole invoices travel through data columns, which is why the type is declared as a
// metatype for QTest::addColumn.
Q_DECLARE_METATYPE(corvans::sale::BrokerageInvoice)

namespace {

// Has distinct buyer, seller and income accounts, 100 units and no brokerage typed. The vehicle
// number and the three names are what postingRows expects in the row descriptions, for example
// "MNA-4 - Seller - Moong".
BrokerageInvoice sampleBrokerage()
{
    BrokerageInvoice invoice;
    invoice.invoiceNo = 41;
    invoice.vDate = QDate(2024, 12, 25);
    invoice.vehicleNo = "MNA-4";
    invoice.buyerCode = "10-10-001";
    invoice.buyerName = "Buyer";
    invoice.sellerCode = "10-10-002";
    invoice.sellerName = "Seller";
    invoice.itemCode = "30-10-001";
    invoice.itemName = "Moong";
    invoice.incomeCode = "60-10-001";
    invoice.incomeName = "Income";
    invoice.quantity = 100;
    invoice.rate = 5000;
    return calculateBrokerageInvoice(invoice);
}

// Totals as typed (or stored).
BrokerageInvoice withTotals(const QString& buyer, const QString& discount, const QString& seller)
{
    // The totals are parsed with dec and the invoice is recalculated so the net amounts follow
    // them. "500", "50", "300" give receivable 450, payable 300 and income 750.
    BrokerageInvoice invoice = sampleBrokerage();
    invoice.brokeryBuyerTotal = dec(buyer);
    invoice.discountTotal = dec(discount);
    invoice.brokerySellerTotal = dec(seller);
    return calculateBrokerageInvoice(invoice);
}

}  // namespace

class TestBrokerageInvoice : public QObject {
    Q_OBJECT

private slots:
    void perUnitToTotal_data();
    void perUnitToTotal();
    void totalToPerUnit_data();
    void totalToPerUnit();
    void netAmounts_data();
    void netAmounts();
    void loading_data();
    void loading();
    void correctedQuantityCarriesTheTotals_data();
    void correctedQuantityCarriesTheTotals();
    void postingRows_data();
    void postingRows();
    void modifyKeepsOneRowPerLine();
    void balances_data();
    void balances();
    void checks_data();
    void checks();
};

// Brokerage per unit times quantity is kept exact (0.125 x 3 = 0.375). Discount is a percent of
// the buyer total, made a whole number: 2% of 1234 is 24.68, which gives 25, and 2.5% of 100 is
// 2.5, which gives 2.
void TestBrokerageInvoice::perUnitToTotal_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("buyerTotal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("total");

    QTest::newRow("buyer 2.5 x 100") << int(BrokerageBox::BrokeryBuyer) << "100" << "0" << "2.5" << "250";
    QTest::newRow("buyer 2.3 x 100 is exactly 230") << int(BrokerageBox::BrokeryBuyer) << "100" << "0" << "2.3" << "230";
    QTest::newRow("buyer 0.125 x 3, not rounded") << int(BrokerageBox::BrokeryBuyer) << "3" << "0" << "0.125" << "0.375";
    QTest::newRow("seller 1.5 x 7") << int(BrokerageBox::BrokerySeller) << "7" << "0" << "1.5" << "10.5";
    QTest::newRow("discount 2% of 1234 is 25") << int(BrokerageBox::Discount) << "1" << "1234" << "2" << "25";
    QTest::newRow("discount 2.5% of 100 is 2") << int(BrokerageBox::Discount) << "1" << "100" << "2.5" << "2";
    QTest::newRow("discount of no buyer total") << int(BrokerageBox::Discount) << "1" << "0" << "10" << "0";
}

void TestBrokerageInvoice::perUnitToTotal()
{
    QFETCH(int, box);
    QFETCH(QString, quantity);
    QFETCH(QString, buyerTotal);
    QFETCH(QString, typed);
    QFETCH(QString, total);

    BrokerageInvoice invoice = sampleBrokerage();
    invoice.quantity = dec(quantity);
    // The buyer total is set before the box is left because the discount box reads it.
    invoice.brokeryBuyerTotal = dec(buyerTotal);
    switch (BrokerageBox(box)) {
    case BrokerageBox::BrokeryBuyer: invoice.brokeryBuyer = dec(typed); break;
    case BrokerageBox::BrokerySeller: invoice.brokerySeller = dec(typed); break;
    default: invoice.discount = dec(typed); break;
    }
    invoice = brokerageInvoiceBoxLeft(invoice, BrokerageBox(box));
    // Reads the total that belongs to the box just left.
    const Decimal& result = BrokerageBox(box) == BrokerageBox::BrokeryBuyer ? invoice.brokeryBuyerTotal
        : BrokerageBox(box) == BrokerageBox::BrokerySeller                  ? invoice.brokerySellerTotal
                                                                            : invoice.discountTotal;
    QCOMPARE(result.toString(), total);
}

// A total is divided back over the quantity to three places: 1000 / 3 = 333.333, and 25 of 1234 is
// 2.0259%, which gives 2.026. On 0 units the buyer box keeps its earlier 2.5 but the seller box
// goes to 0. A discount on no buyer total gives 0.
void TestBrokerageInvoice::totalToPerUnit_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("buyerTotal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("perUnitBefore");
    QTest::addColumn<QString>("perUnit");

    const int buyer = int(BrokerageBox::BrokeryBuyerTotal);
    const int seller = int(BrokerageBox::BrokerySellerTotal);
    const int discount = int(BrokerageBox::DiscountTotal);
    QTest::newRow("buyer 1000 on 3") << buyer << "3" << "1000" << "1000" << "0" << "333.333";
    QTest::newRow("buyer on 0 units keeps the per unit") << buyer << "0" << "500" << "500" << "2.5" << "2.5";
    QTest::newRow("seller 1000 on 3") << seller << "3" << "0" << "1000" << "0" << "333.333";
    QTest::newRow("seller on 0 units is 0") << seller << "0" << "0" << "500" << "2.5" << "0";
    QTest::newRow("discount 25 of 1234") << discount << "1" << "1234" << "25" << "0" << "2.026";
    QTest::newRow("discount 0") << discount << "1" << "1234" << "0" << "2" << "0";
    QTest::newRow("discount of no buyer total") << discount << "1" << "0" << "25" << "2" << "0";
}

void TestBrokerageInvoice::totalToPerUnit()
{
    QFETCH(int, box);
    QFETCH(QString, quantity);
    QFETCH(QString, buyerTotal);
    QFETCH(QString, typed);
    QFETCH(QString, perUnitBefore);
    QFETCH(QString, perUnit);

    BrokerageInvoice invoice = sampleBrokerage();
    invoice.quantity = dec(quantity);
    invoice.brokeryBuyerTotal = dec(buyerTotal);
    Decimal* unit = nullptr;
    switch (BrokerageBox(box)) {
    // The buyer case takes its total from the buyerTotal column, not from typed, so the buyer rows
    // repeat the same figure in both.
    case BrokerageBox::BrokeryBuyerTotal: unit = &invoice.brokeryBuyer; break;
    case BrokerageBox::BrokerySellerTotal:
        unit = &invoice.brokerySeller;
        invoice.brokerySellerTotal = dec(typed);
        break;
    default:
        unit = &invoice.discount;
        invoice.discountTotal = dec(typed);
        break;
    }
    *unit = dec(perUnitBefore);
    invoice = brokerageInvoiceBoxLeft(invoice, BrokerageBox(box));
    const Decimal& after = BrokerageBox(box) == BrokerageBox::BrokeryBuyerTotal ? invoice.brokeryBuyer
        : BrokerageBox(box) == BrokerageBox::BrokerySellerTotal                 ? invoice.brokerySeller
                                                                                : invoice.discount;
    QCOMPARE(after.toString(), perUnit);
}

void TestBrokerageInvoice::netAmounts_data()
{
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("netBuyer");
    QTest::addColumn<QString>("netSeller");
    QTest::addColumn<QString>("income");

    QTest::newRow("500, 50, 300") << "500" << "50" << "300" << "450" << "300" << "750";
    QTest::newRow("all zero") << "0" << "0" << "0" << "0" << "0" << "0";
    QTest::newRow("discount above the buyer total") << "500" << "600" << "0" << "-100" << "0" << "-100";
    QTest::newRow("100, 300, 50") << "100" << "300" << "50" << "-200" << "50" << "-150";
    QTest::newRow("fractional totals as whole numbers") << "229.5" << "0" << "10.5" << "230" << "10" << "240";
}

void TestBrokerageInvoice::netAmounts()
{
    QFETCH(QString, buyer);
    QFETCH(QString, discount);
    QFETCH(QString, seller);
    const BrokerageInvoice invoice = withTotals(buyer, discount, seller);
    QTEST(invoice.receivable.toString(), "netBuyer");
    QTEST(invoice.payable.toString(), "netSeller");
    QTEST(invoice.income.toString(), "income");
}

// Loading divides the stored totals back. 250 / 100 = 2.5, 5 of 250 is 2%, and 229.5 / 100 =
// 2.295. On 0 units the per-unit figures show 0, but the percent is still 2 because it rests on
// the buyer total.
void TestBrokerageInvoice::loading_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("buyerPerUnit");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("sellerPerUnit");

    QTest::newRow("100 units") << "100" << "250" << "5" << "229.5" << "2.5" << "2" << "2.295";
    QTest::newRow("3 units") << "3" << "1000" << "0" << "100" << "333.333" << "0" << "33.333";
    QTest::newRow("stored with 0 units") << "0" << "250" << "5" << "100" << "0" << "2" << "0";
    QTest::newRow("discount without buyer total") << "10" << "0" << "5" << "100" << "0" << "0" << "10";
}

void TestBrokerageInvoice::loading()
{
    QFETCH(QString, quantity);
    QFETCH(QString, buyer);
    QFETCH(QString, discount);
    QFETCH(QString, seller);

    BrokerageInvoice stored = withTotals(buyer, discount, seller);
    stored.quantity = dec(quantity);
    const BrokerageInvoice shown = brokerageInvoiceLoaded(stored);
    QTEST(shown.brokeryBuyer.toString(), "buyerPerUnit");
    QTEST(shown.discount.toString(), "percent");
    QTEST(shown.brokerySeller.toString(), "sellerPerUnit");
    // Loading only fills the per-unit boxes; the stored totals come through untouched.
    QCOMPARE(shown.brokeryBuyerTotal, stored.brokeryBuyerTotal);
    QCOMPARE(shown.discountTotal, stored.discountTotal);
    QCOMPARE(shown.brokerySellerTotal, stored.brokerySellerTotal);
}

void TestBrokerageInvoice::correctedQuantityCarriesTheTotals_data()
{
    // Stored on 100 units: buyer 250 (2.5 a unit), discount 5 (2 %), seller
    // 230 (2.3 a unit). The quantity is then corrected.
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("income");

    // 120 units: 2.5 x 120 = 300, 2% of 300 = 6, 2.3 x 120 = 276, and the income is 300 - 6 + 276
    // = 570. 3 units: 7.5, then 2% of 7.5 = 0.15 gives 0, and 6.9. The income is 8 + 7 = 15.
    QTest::newRow("100 units become 120") << "120" << "300" << "6" << "276" << "570";
    QTest::newRow("100 units become 3: totals not rounded, counted whole")
        << "3" << "7.5" << "0" << "6.9" << "15";
    QTest::newRow("100 units become 0") << "0" << "0" << "0" << "0" << "0";
}

void TestBrokerageInvoice::correctedQuantityCarriesTheTotals()
{
    QFETCH(QString, quantity);
    BrokerageInvoice invoice = brokerageInvoiceLoaded(withTotals("250", "5", "230"));
    // The loaded income is 250 - 5 + 230 = 475.
    QCOMPARE(invoice.income.toString(), QString("475"));

    // Other boxes leave the stored totals as they are.
    invoice.rate = 5100;
    invoice = brokerageInvoiceBoxLeft(invoice, BrokerageBox::Rate);
    QCOMPARE(invoice.brokeryBuyerTotal.toString(), QString("250"));

    invoice.quantity = dec(quantity);
    // The new totals are the per-unit figures recovered on loading times the corrected quantity.
    invoice = brokerageInvoiceBoxLeft(invoice, BrokerageBox::Quantity);
    QTEST(invoice.brokeryBuyerTotal.toString(), "buyer");
    QTEST(invoice.discountTotal.toString(), "discount");
    QTEST(invoice.brokerySellerTotal.toString(), "seller");
    QTEST(invoice.income.toString(), "income");
    // Whatever the quantity, the two net amounts must still add up to the income.
    QCOMPARE(invoice.receivable + invoice.payable, invoice.income);
    // The rescaled invoice must still post rows that balance, with no negative amount.
    test::verifyBalancedAndPositive(ledger::planRows(brokerageInvoicePostingRules(), invoice));
}

void TestBrokerageInvoice::postingRows_data()
{
    QTest::addColumn<BrokerageInvoice>("invoice");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("500, 50, 300: income credited")
        << withTotals("500", "50", "300")
        << QStringList{"1 10-10-001 DR 450", "2 10-10-002 DR 300", "3 60-10-001 CR 750"};
    QTest::newRow("all zero: buyer and seller at 0, no income")
        << withTotals("0", "0", "0") << QStringList{"1 10-10-001 DR 0", "2 10-10-002 DR 0"};
    QTest::newRow("negative buyer is a credit, negative income a debit")
        << withTotals("100", "300", "50")
        << QStringList{"1 10-10-001 CR 200", "2 10-10-002 DR 50", "3 60-10-001 DR 150"};
    QTest::newRow("income -20") << withTotals("0", "20", "0")
                                << QStringList{"1 10-10-001 CR 20", "2 10-10-002 DR 0", "3 60-10-001 DR 20"};
    QTest::newRow("net buyer 0, seller only") << withTotals("100", "100", "40")
                                              << QStringList{"1 10-10-001 DR 0", "2 10-10-002 DR 40",
                                                             "3 60-10-001 CR 40"};
}

void TestBrokerageInvoice::postingRows()
{
    QFETCH(BrokerageInvoice, invoice);
    QFETCH(QStringList, rows);
    const auto planned = ledger::planRows(brokerageInvoicePostingRules(), invoice);
    QCOMPARE(rowsText(planned), rows);
    QVERIFY(ledger::sideTotals(planned).balanced());
    // The buyer's and the income row name the seller, the seller's the buyer.
    QCOMPARE(planned.at(0).descriptionUrdu, QString("MNA-4 - Seller - Moong"));
    QCOMPARE(planned.at(1).descriptionUrdu, QString("MNA-4 - Buyer - Moong"));
    // The income row exists only when the income is not zero (the all-zero case has two rows).
    if (planned.size() > 2)
        QCOMPARE(planned.at(2).descriptionUrdu, QString("MNA-4 - Seller - Moong"));
}

void TestBrokerageInvoice::modifyKeepsOneRowPerLine()
{
    // Whatever the signs, each line gives at most one row, so a loaded row is
    // matched to one rule when the side of an amount changes.
    for (const auto& totals : {QStringList{"500", "50", "300"}, QStringList{"100", "300", "50"},
                               QStringList{"0", "0", "0"}, QStringList{"0", "20", "0"}}) {
        const auto planned = ledger::planRows(brokerageInvoicePostingRules(),
                                              withTotals(totals[0], totals[1], totals[2]));
        // A line posted twice would collapse in the set and make the sizes differ; the message
        // names the totals that did it.
        QList<int> lines;
        for (const auto& row : planned)
            lines << row.line;
        QVERIFY2(QSet<int>(lines.begin(), lines.end()).size() == lines.size(), qPrintable(totals.join(",")));
    }
}

// Every case must pass the checks and post balanced, non-negative rows. The cases cover negative
// net amounts, fractions and ties that round, invoices built box by box on 1 and 0 units, and
// amounts one past 2^24 and 2^25, which a 32-bit float cannot hold exactly.
void TestBrokerageInvoice::balances_data()
{
    QTest::addColumn<BrokerageInvoice>("invoice");

    QTest::newRow("500, 50, 300") << withTotals("500", "50", "300");
    QTest::newRow("all zero") << withTotals("0", "0", "0");
    QTest::newRow("negative net buyer") << withTotals("100", "300", "50");
    QTest::newRow("negative income") << withTotals("500", "600", "0");
    QTest::newRow("fractional totals") << withTotals("229.999", "0.5", "10.5");
    QTest::newRow("ties") << withTotals("2.5", "1.5", "0.5");
    QTest::newRow("one unit") << [] {
        BrokerageInvoice i = sampleBrokerage();
        i.quantity = 1;
        i.brokeryBuyer = dec("2.5");
        i = brokerageInvoiceBoxLeft(i, BrokerageBox::BrokeryBuyer);
        i.brokerySeller = dec("1.5");
        i = brokerageInvoiceBoxLeft(i, BrokerageBox::BrokerySeller);
        i.discount = 50;
        return brokerageInvoiceBoxLeft(i, BrokerageBox::Discount);
    }();
    QTest::newRow("zero units") << [] {
        BrokerageInvoice i = sampleBrokerage();
        i.quantity = 0;
        i.brokeryBuyer = dec("2.5");
        return brokerageInvoiceBoxLeft(i, BrokerageBox::BrokeryBuyer);
    }();
    QTest::newRow("above 2^24") << withTotals("99999999999", "16777217", "33554433");
    QTest::newRow("large negative") << withTotals("16777216", "99999999999", "1");
}

void TestBrokerageInvoice::balances()
{
    QFETCH(BrokerageInvoice, invoice);
    // The invoice is checked first, so a case the checks would refuse cannot pass here only on its
    // balance.
    const auto refusal = checkBrokerageInvoice(invoice);
    QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    const auto planned = ledger::planRows(brokerageInvoicePostingRules(), invoice);
    test::verifyBalancedAndPositive(planned);
}

void TestBrokerageInvoice::checks_data()
{
    QTest::addColumn<BrokerageInvoice>("invoice");
    test::addRefusalColumns();

    // Starts from an accepted invoice, applies one change and recalculates, so a changed total
    // moves the income too. A discount of 900 gives 500 - 900 + 300 = -100.
    const auto changed = [](auto change) {
        BrokerageInvoice i = withTotals("500", "50", "300");
        change(i);
        return calculateBrokerageInvoice(i);
    };
    QTest::newRow("accepted") << withTotals("500", "50", "300") << QString() << QString();
    QTest::newRow("buyer and seller the same") << changed([](BrokerageInvoice& i) { i.sellerCode = i.buyerCode; })
        << "Buyer code and Seller code are same, system will not allow this entry." << "utBuyerName";
    // A mask of "__-__-___" and an empty code are taken as the same code, and the same-code
    // refusal comes before the missing-buyer one.
    QTest::newRow("both empty") << changed([](BrokerageInvoice& i) {
        i.buyerCode = "__-__-___";
        i.sellerCode = "";
    }) << "Buyer code and Seller code are same, system will not allow this entry." << "utBuyerName";
    QTest::newRow("no buyer") << changed([](BrokerageInvoice& i) { i.buyerCode = "__-__-___"; })
        << "Buyer A/C is missing, Please check buyer name." << "utBuyerName";
    QTest::newRow("no seller") << changed([](BrokerageInvoice& i) { i.sellerCode = "__-__-___"; })
        << "Seller A/C is missing, Please check seller name." << "utSellerName";
    QTest::newRow("income without income account") << changed([](BrokerageInvoice& i) { i.incomeCode = ""; })
        << "Income A/C is missing, Please check income account." << "utIncomeName";
    // An income account is required for any non-zero income, negative included, and "__-__-___"
    // counts as no account just as "" does.
    QTest::newRow("negative income without income account") << changed([](BrokerageInvoice& i) {
        i.incomeCode = "__-__-___";
        i.discountTotal = 900;
    }) << "Income A/C is missing, Please check income account." << "utIncomeName";
    // With every total at 0 there is no income row, so a missing income account is accepted.
    QTest::newRow("no income needs no income account") << changed([](BrokerageInvoice& i) {
        i.incomeCode = "__-__-___";
        i.brokeryBuyerTotal = 0;
        i.discountTotal = 0;
        i.brokerySellerTotal = 0;
    }) << QString() << QString();
}

void TestBrokerageInvoice::checks()
{
    QFETCH(BrokerageInvoice, invoice);
    QFETCH(QString, message);
    QFETCH(QString, field);
    const auto refusal = checkBrokerageInvoice(invoice);
    // An empty expected message stands for acceptance; otherwise both the message and the field it
    // names must match.
    test::verifyRefusal(refusal, message, field);
}

// The tests need no widgets, so a core application is enough to run them.
QTEST_GUILESS_MAIN(TestBrokerageInvoice)
#include "tst_brokerageinvoice.moc"
