// The figures the purchase stores take, on both engines: a box below zero,
// a quantity with a fraction or beyond its whole-number column, and an
// amount longer than the engines keep exactly are refused with a message
// that names the box, and nothing is written (no document row, no ledger
// row); figures the engines keep (decimals beyond the third among them, a
// per-bag value or percent that only its total keeps) are taken and come
// back exactly as saved, and so do the largest figures that pass.
//
// The worked documents are saved by one user; the others are tried by a
// second user on a connection of their own, as SAVE (and a bad one as
// MODIFY of the saved document, which stays as it was).

#include "PurchaseTestHelpers.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseDealStore.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <map>

using namespace corvans;
using namespace corvans::purchase;
using test::dec;

namespace {

const QString kUser = QStringLiteral("ADMINISTRATOR");
const QString kOtherUser = QStringLiteral("BILAL");

const QString kQuantityBelowZero = QStringLiteral("QUANTITY can not be below zero, please enter a correct figure.");
const QString kQuantityFraction =
    QStringLiteral("QUANTITY must be a whole number, please enter it without a fraction.");
const QString kQuantityTooLarge =
    QStringLiteral("QUANTITY can not be more than 2147483647, please enter a correct figure.");

// The boxes a table row sets, by the name it gives them.
template <class Record>
using Boxes = std::map<QString, Decimal Record::*>;

const Boxes<PurchaseInvoice>& invoiceBoxes()
{
    static const Boxes<PurchaseInvoice> boxes = {
        {"quantity", &PurchaseInvoice::quantity},
        {"rate", &PurchaseInvoice::rate},
        {"weight", &PurchaseInvoice::weight},
        {"bardana", &PurchaseInvoice::bardana},
        {"watta", &PurchaseInvoice::watta},
        {"wattaTotal", &PurchaseInvoice::wattaTotal},
        {"kacher", &PurchaseInvoice::kacher},
        {"jurmana", &PurchaseInvoice::jurmana},
        {"karayaKanta", &PurchaseInvoice::karayaKanta},
        {"munshiana", &PurchaseInvoice::munshiana},
        {"unloading", &PurchaseInvoice::unloading},
        {"unloadingTotal", &PurchaseInvoice::unloadingTotal},
        {"taxTotal", &PurchaseInvoice::taxTotal},
        {"brokerySellerTotal", &PurchaseInvoice::brokerySellerTotal},
        {"discount", &PurchaseInvoice::discount},
        {"discountTotal", &PurchaseInvoice::discountTotal},
    };
    return boxes;
}

const Boxes<PurchaseChana>& chanaBoxes()
{
    static const Boxes<PurchaseChana> boxes = {
        {"quantity", &PurchaseChana::quantity},
        {"rate", &PurchaseChana::rate},
        {"weight", &PurchaseChana::weight},
        {"vibration", &PurchaseChana::vibration},
        {"nami", &PurchaseChana::nami},
        {"kundi", &PurchaseChana::kundi},
        {"sabzDana", &PurchaseChana::sabzDana},
        {"watta", &PurchaseChana::watta},
        {"tax", &PurchaseChana::tax},
        {"taxTotal", &PurchaseChana::taxTotal},
        {"karayaKanta", &PurchaseChana::karayaKanta},
        {"brokerySeller", &PurchaseChana::brokerySeller},
        {"brokerySellerTotal", &PurchaseChana::brokerySellerTotal},
        {"discount", &PurchaseChana::discount},
        {"discountTotal", &PurchaseChana::discountTotal},
        {"unloading", &PurchaseChana::unloading},
        {"unloadingTotal", &PurchaseChana::unloadingTotal},
    };
    return boxes;
}

const Boxes<PurchaseDeal>& dealBoxes()
{
    static const Boxes<PurchaseDeal> boxes = {
        {"quantity", &PurchaseDeal::quantity},
        {"rate", &PurchaseDeal::rate},
        {"pRate", &PurchaseDeal::pRate},
    };
    return boxes;
}

// The codes of a deal a row may set besides its boxes.
const std::map<QString, QString PurchaseDeal::*>& dealCodes()
{
    static const std::map<QString, QString PurchaseDeal::*> codes = {
        {"brokerCode", &PurchaseDeal::brokerCode},
        {"sellerCode", &PurchaseDeal::sellerCode},
        {"itemCode", &PurchaseDeal::itemCode},
    };
    return codes;
}

// "box=value box=value": the boxes of `record` a row sets.
template <class Record>
Record withBoxes(Record record, const Boxes<Record>& boxes, const QString& settings)
{
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = setting.split(u'=');
        const auto box = boxes.find(parts.value(0));
        if (parts.size() != 2 || box == boxes.end())
            qFatal("no such box setting: %s", qPrintable(setting));
        record.*(box->second) = dec(parts[1]);
    }
    return record;
}

// A deal row's settings: its codes ("sellerCode=99-99-999"), then its boxes.
PurchaseDeal withDealSettings(PurchaseDeal deal, const QString& settings)
{
    QStringList boxes;
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = setting.split(u'=');
        const auto code = dealCodes().find(parts.value(0));
        if (code == dealCodes().end())
            boxes << setting;
        else
            deal.*(code->second) = parts.value(1);
    }
    return withBoxes(deal, dealBoxes(), boxes.join(u' '));
}

// The message of a box whose figure is longer than the engines keep.
QString tooLong(const char* caption)
{
    return QString::fromLatin1(caption)
        + QStringLiteral(" is too long, the program keeps at most 15 significant digits.");
}

// The rows a posting table plans, as ledgerText shows the rows posted.
template <class Record>
QString plannedText(const ledger::PostingRuleTable<Record>& table, const Record& r)
{
    QStringList rows;
    for (const ledger::PlannedRow& row : ledger::planRows(table, r))
        rows << QStringLiteral("%1:%2:%3").arg(row.account, row.side == ledger::Side::Debit ? QStringLiteral("D")
                                                                                            : QStringLiteral("C"),
                                               row.amount.toString());
    return rows.join(QLatin1Char(' '));
}

// message and field empty: the figures are taken.
void addColumns()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
}

}  // namespace

class TestPurchaseFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    QDate m_open;
    QDate m_today;

    db::Database& db() { return m_db->db(); }
    int count(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toInt(); }
    // A document's row and ledger rows as text, to tell that nothing changed.
    QString stored(const QString& table, const QString& type, int number)
    {
        QStringList parts;
        if (const auto row = db().selectOne(QStringLiteral("SELECT * FROM %1 WHERE InvoiceNo = ?").arg(table),
                                            {number})) {
            for (int i = 0; i < row->columnCount(); ++i)
                parts << row->value(i).toString();
        }
        return parts.join(u'|') + u'#' + test::ledgerText(db(), type, number);
    }
    void verifyNothingUnder(const QString& table, const QString& type, int number)
    {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvoiceNo = ?").arg(table), {number}), 0);
        if (!type.isEmpty())
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = ? AND "
                                          "VoucherNo = ?"),
                           {type, number}),
                     0);
    }

    // The worked invoice 1 saved by one user; `bad` tried by another as
    // invoice 2 and as a MODIFY of invoice 1: refused with `message` on
    // `field` both times, nothing written.
    template <class Store, class Record>
    void verifyRefusedEverywhere(const Record& worked, const Record& bad, const QString& table, const QString& type,
                                 const QString& message, const QString& field)
    {
        QVERIFY(!Store(db()).save(worked, kUser, m_today));
        test::verifyLedgerBalanced(db());
        const QString before = stored(table, type, 1);

        const auto other = test::connectAgain(*m_db);
        Store store(*other);
        Record asNew = bad;
        asNew.invoiceNo = 2;
        test::verifyRefusal(store.save(asNew, kOtherUser, m_today), message, field);
        verifyNothingUnder(table, type, 2);

        const auto loaded = store.load(1);
        QVERIFY(loaded);
        test::verifyRefusal(store.modify(*loaded, bad, kOtherUser, m_today), message, field);
        QCOMPARE(stored(table, type, 1), before);
        test::verifyLedgerBalanced(db());
    }

    // The worked invoice 1 saved by one user; `good` saved by another as
    // invoice 2: taken, read back on the first connection exactly as saved
    // (the per-unit values and percents derived from the kept totals), its
    // ledger rows those its record plans, and a MODIFY of it as read back
    // changes neither its row nor its ledger rows.
    template <class Store, class Record>
    void verifyKept(const Record& worked, const Record& good, const QString& table, const QString& type,
                    const ledger::PostingRuleTable<Record>& rules)
    {
        QVERIFY(!Store(db()).save(worked, kUser, m_today));
        const auto other = test::connectAgain(*m_db);
        Store store(*other);
        Record asNew = good;
        asNew.invoiceNo = 2;
        const auto refusal = store.save(asNew, kOtherUser, m_today);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");

        const auto loaded = Store(db()).load(2);
        QVERIFY(loaded);
        Record expected = withPerUnitValuesFromTotals(asNew);
        expected.itemAccountCode = loaded->record.itemAccountCode;
        QCOMPARE(loaded->record, expected);
        const QString posted = test::ledgerText(db(), type, 2);
        QCOMPARE(posted, plannedText(rules, loaded->record));
        test::verifyLedgerBalanced(db());

        const QString before = stored(table, type, 2);
        const auto again = store.load(2);
        QVERIFY(again);
        QVERIFY(!store.modify(*again, again->record, kOtherUser, m_today));
        QCOMPARE(stored(table, type, 2), before);
        QCOMPARE(test::ledgerText(db(), type, 2), posted);
        test::verifyLedgerBalanced(db());
    }

private slots:
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        test::closeBooksOn(db(), QDate(2026, 6, 30));
        m_open = QDate(2026, 7, 10);
        m_today = m_open.addDays(1);
    }
    void cleanup() { m_db.reset(); }

    void purchaseInvoiceFigures_data()
    {
        addColumns();
        QTest::newRow("quantity below zero") << "quantity=-5" << kQuantityBelowZero << "txtQuantity";
        QTest::newRow("half a bag") << "quantity=2.5" << kQuantityFraction << "txtQuantity";
        QTest::newRow("quantity beyond its column") << "quantity=3000000000" << kQuantityTooLarge << "txtQuantity";
        QTest::newRow("rate of 16 digits") << "rate=2500.000000000001" << tooLong("RATE") << "txtRate";
        QTest::newRow("weight of 17 digits") << "weight=12345678901234.567" << tooLong("WEIGHT") << "txtWeight";
        QTest::newRow("weight below zero")
            << "weight=-1104" << "WEIGHT can not be below zero, please enter a correct figure." << "txtWeight";
        QTest::newRow("bardana below zero")
            << "bardana=-3" << "BARDANA can not be below zero, please enter a correct figure." << "txtBardana";
        QTest::newRow("watta total below zero")
            << "wattaTotal=-8" << "WATTA TOTAL can not be below zero, please enter a correct figure."
            << "txtWattaTotal";
        QTest::newRow("kacher per bag below zero")
            << "kacher=-1" << "KACHER PER BORI can not be below zero, please enter a correct figure." << "txtKacher";
        QTest::newRow("hidden penalty below zero")
            << "jurmana=-10" << "JURMANA can not be below zero, please enter a correct figure." << "txtJurmana";
        // Below zero it used to be refused as an unbalanced invoice.
        QTest::newRow("karaya kanta below zero")
            << "karayaKanta=-500" << "KARAYA KANTA can not be below zero, please enter a correct figure."
            << "txtKarayaKanta";
        QTest::newRow("munshiana below zero")
            << "munshiana=-200" << "MUNSHIANA can not be below zero, please enter a correct figure."
            << "txtMunshiana";
        QTest::newRow("unloading total below zero")
            << "unloadingTotal=-300" << "UNLOADING TOTAL can not be below zero, please enter a correct figure."
            << "txtUnloadingTotal";
        QTest::newRow("tax total below zero")
            << "taxTotal=-1" << "TAX TOTAL can not be below zero, please enter a correct figure." << "txtTaxTotal";
        // It used to stay on the invoice while the ledger posted no brokerage.
        QTest::newRow("brokerage total below zero")
            << "brokerySellerTotal=-220" << "BROKERY TOTAL can not be below zero, please enter a correct figure."
            << "txtBrokerySellerTotal";
        QTest::newRow("discount total below zero")
            << "discountTotal=-22" << "DISCOUNT TOTAL can not be below zero, please enter a correct figure."
            << "txtDiscountTotal";
        QTest::newRow("brokerage total too long")
            << "brokerySellerTotal=1000000000000000" << tooLong("BROKERY TOTAL") << "txtBrokerySellerTotal";
        QTest::newRow("unloading total of 16 decimals")
            << "unloadingTotal=0.0000000000000001" << tooLong("UNLOADING TOTAL") << "txtUnloadingTotal";
        // Each box fits; the goods value they give does not.
        QTest::newRow("total beyond the limit") << "weight=999999999999 rate=999999" << tooLong("TOTAL") << "txtTotal";

        // Taken: what the engines keep exactly.
        QTest::newRow("weight of four decimals") << "weight=1000.1234" << "" << "";
        QTest::newRow("rate with four decimals") << "rate=2500.0001" << "" << "";
        QTest::newRow("weight of 15 digits") << "weight=12345678901.2345 rate=1" << "" << "";
        // 22 bags at 0.1234 a bag: the total, unrounded, is what is kept.
        QTest::newRow("unloading of four decimals a bag") << "unloading=0.1234 unloadingTotal=2.7148" << "" << "";
        // 2.5625 % of 220 is 5.6375: 6 is kept.
        QTest::newRow("discount percent of four decimals") << "discount=2.5625 discountTotal=6" << "" << "";
        // Not kept: only the whole total it gives counts.
        QTest::newRow("watta a bag of many decimals")
            << "watta=0.12345678901234567 wattaTotal=1" << "" << "";
    }
    void purchaseInvoiceFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const PurchaseInvoice worked = test::workedPurchaseInvoice(db(), 1, m_open);
        if (message.isEmpty())
            verifyKept<PurchaseInvoiceStore>(worked, withBoxes(worked, invoiceBoxes(), boxes),
                                             QStringLiteral("tblPurchaseInvoice"), kPurchaseVoucherType,
                                             purchaseInvoicePostingRules());
        else
            verifyRefusedEverywhere<PurchaseInvoiceStore>(worked, withBoxes(worked, invoiceBoxes(), boxes),
                                                          QStringLiteral("tblPurchaseInvoice"), kPurchaseVoucherType,
                                                          message, field);
    }

    void chanaInvoiceFigures_data()
    {
        addColumns();
        QTest::newRow("quantity below zero") << "quantity=-10" << kQuantityBelowZero << "txtQuantity";
        QTest::newRow("half a bag") << "quantity=10.5" << kQuantityFraction << "txtQuantity";
        QTest::newRow("quantity beyond its column") << "quantity=2147483648" << kQuantityTooLarge << "txtQuantity";
        QTest::newRow("weight of 16 digits") << "weight=1234567890123.456" << tooLong("WEIGHT") << "txtWeight";
        QTest::newRow("rate below zero")
            << "rate=-80" << "RATE can not be below zero, please enter a correct figure." << "txtRate";
        QTest::newRow("vibration below zero")
            << "vibration=-2" << "VIBRATION can not be below zero, please enter a correct figure."
            << "txtVibration";
        QTest::newRow("kundi below zero")
            << "kundi=-0.5" << "KUNDI can not be below zero, please enter a correct figure." << "txtKundi";
        QTest::newRow("sabz dana of 16 decimals")
            << "sabzDana=0.0000000000000001" << tooLong("SABZ DANA") << "txtSabzDana";
        QTest::newRow("watta below zero")
            << "watta=-1" << "WATTA can not be below zero, please enter a correct figure." << "txtWatta";
        QTest::newRow("tax percent below zero")
            << "tax=-2" << "TAX can not be below zero, please enter a correct figure." << "txtTax";
        QTest::newRow("karaya kanta below zero")
            << "karayaKanta=-50" << "KARAYA KANTA can not be below zero, please enter a correct figure."
            << "txtKarayaKanta";
        QTest::newRow("brokerage per bag below zero")
            << "brokerySeller=-2" << "BROKERY SELLER can not be below zero, please enter a correct figure."
            << "txtBrokerySeller";
        QTest::newRow("brokerage total below zero")
            << "brokerySellerTotal=-20" << "BROKERY TOTAL can not be below zero, please enter a correct figure."
            << "txtBrokerySellerTotal";
        QTest::newRow("discount percent below zero")
            << "discount=-10" << "DISCOUNT BROKER can not be below zero, please enter a correct figure."
            << "txtDiscount";
        // The watta taken per bag outgrows the limit on a large quantity.
        QTest::newRow("net total beyond the limit")
            << "quantity=2000000000 watta=999999" << tooLong("NET TOTAL") << "txtNetTotal";
        QTest::newRow("tax total of 16 digits") << "taxTotal=1000000000000000" << tooLong("TAX TOTAL") << "txtTaxTotal";

        // Taken: what the engines keep exactly. The per-bag deductions are
        // kept as typed.
        QTest::newRow("weight of four decimals") << "weight=1000.1234" << "" << "";
        QTest::newRow("nami of four decimals a bag") << "nami=0.1234" << "" << "";
        QTest::newRow("sabz dana with four decimals") << "sabzDana=0.0001" << "" << "";
        // 10 bags at 0.1234 a bag: the total, unrounded, is what is kept.
        QTest::newRow("unloading of four decimals a bag") << "unloading=0.1234 unloadingTotal=1.234" << "" << "";
        // 2.5625 % of 20 is 0.5125: 1 is kept.
        QTest::newRow("discount percent of four decimals") << "discount=2.5625 discountTotal=1" << "" << "";
        QTest::newRow("tax percent of four decimals") << "tax=2.5625 taxTotal=20" << "" << "";
    }
    void chanaInvoiceFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const PurchaseChana worked = test::workedChana(db(), 1, m_open);
        if (message.isEmpty())
            verifyKept<PurchaseChanaStore>(worked, withBoxes(worked, chanaBoxes(), boxes),
                                           QStringLiteral("tblPurchaseChana"), kChanaVoucherType,
                                           purchaseChanaPostingRules());
        else
            verifyRefusedEverywhere<PurchaseChanaStore>(worked, withBoxes(worked, chanaBoxes(), boxes),
                                                        QStringLiteral("tblPurchaseChana"), kChanaVoucherType, message,
                                                        field);
    }

    void dealFigures_data()
    {
        addColumns();
        QTest::newRow("quantity below zero") << "quantity=-5" << kQuantityBelowZero << "txtQuantity";
        QTest::newRow("half a bag") << "quantity=2.5" << kQuantityFraction << "txtQuantity";
        QTest::newRow("quantity beyond its column") << "quantity=3000000000" << kQuantityTooLarge << "txtQuantity";
        QTest::newRow("rate below zero")
            << "rate=-2500" << "RATE can not be below zero, please enter a correct figure." << "txtRate";
        QTest::newRow("personal rate too long")
            << "pRate=12345678901234.567" << tooLong("PERSONAL RATE") << "txtPRate";
        QTest::newRow("rate of four decimals") << "rate=2500.1234" << "" << "";
        QTest::newRow("personal rate of 15 digits") << "pRate=2450.12345678901" << "" << "";
        // Codes that name no account or item: they used to be kept, and the
        // invoice prefilled from the deal was refused at its SAVE.
        const QString sellerMissing = QStringLiteral("Seller A/C is missing, Please check seller name.");
        const QString brokerMissing = QStringLiteral("Broker A/C is missing, Please check broker name.");
        const QString itemMissing = QStringLiteral("Item is missing in item coding, Please check item name.");
        QTest::newRow("seller of letters") << "sellerCode=ZZ-ZZ-ZZZ" << sellerMissing << "utSellerName";
        QTest::newRow("seller without an account") << "sellerCode=99-99-999" << sellerMissing << "utSellerName";
        QTest::newRow("seller typed in part") << "sellerCode=10-10-___" << sellerMissing << "utSellerName";
        QTest::newRow("broker without an account") << "brokerCode=99-99-999" << brokerMissing << "utBrokerName";
        QTest::newRow("broker of letters") << "brokerCode=ZZ-ZZ-ZZZ" << brokerMissing << "utBrokerName";
        QTest::newRow("item of letters") << "itemCode=ZZ-ZZ-ZZZ" << itemMissing << "utItemName";
        QTest::newRow("item not in item coding") << "itemCode=99-99-999" << itemMissing << "utItemName";
        // The boxes in the form's order: the broker before the seller.
        QTest::newRow("broker and seller unknown")
            << "brokerCode=99-99-998 sellerCode=99-99-999" << brokerMissing << "utBrokerName";
    }
    void dealFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        PurchaseDeal worked;
        worked.invoiceNo = 1;
        worked.vDate = m_open;
        worked.brokerCode = QStringLiteral("12-10-001");
        worked.sellerCode = QStringLiteral("10-10-001");
        worked.itemCode = QStringLiteral("01-01-002");
        worked.quantity = 100;
        worked.rate = 2500;
        worked.pRate = 2450;
        QVERIFY(!PurchaseDealStore(db()).save(worked, kUser, m_today));
        const QString before = stored(QStringLiteral("tblPurchaseSodaBook"), QString(), 1);

        const auto other = test::connectAgain(*m_db);
        PurchaseDealStore store(*other);
        PurchaseDeal bad = withDealSettings(worked, boxes);
        bad.invoiceNo = 2;
        if (message.isEmpty()) {
            QVERIFY(!store.save(bad, kOtherUser, m_today));
            const PurchaseDeal back = PurchaseDealStore(db()).load(2)->record;
            QCOMPARE(back.rate.toString(), bad.rate.toString());
            QCOMPARE(back.pRate.toString(), bad.pRate.toString());
            return;
        }
        test::verifyRefusal(store.save(bad, kOtherUser, m_today), message, field);
        verifyNothingUnder(QStringLiteral("tblPurchaseSodaBook"), QString(), 2);
        QCOMPARE(store.nextNumber(), 2);  // the number stays free
        bad.invoiceNo = 1;
        test::verifyRefusal(store.modify(*store.load(1), bad, kOtherUser, m_today), message, field);
        QCOMPARE(stored(QStringLiteral("tblPurchaseSodaBook"), QString(), 1), before);
        test::verifyLedgerBalanced(db());
    }

    // A deal without a broker or without an item is kept, as before, and
    // so are its codes once they name an account and an item.
    void dealsWithoutBrokerOrItemAreKept()
    {
        const auto other = test::connectAgain(*m_db);
        PurchaseDealStore store(*other);
        PurchaseDeal deal;
        deal.invoiceNo = 1;
        deal.vDate = m_open;
        deal.brokerCode = kEmptyCode;
        deal.sellerCode = QStringLiteral("10-10-001");
        deal.itemCode = kEmptyCode;
        deal.quantity = 100;
        QVERIFY(!store.save(deal, kOtherUser, m_today));
        deal.brokerCode = QStringLiteral("12-10-001");
        deal.itemCode = QStringLiteral("01-01-002");
        QVERIFY(!store.modify(*store.load(1), deal, kOtherUser, m_today));
        const PurchaseDeal back = PurchaseDealStore(db()).load(1)->record;
        QCOMPARE(back.brokerCode, QStringLiteral("12-10-001"));
        QCOMPARE(back.itemCode, QStringLiteral("01-01-002"));
        deal.itemCode = kEmptyCode;
        QVERIFY(!store.modify(*store.load(1), deal, kOtherUser, m_today));
        QCOMPARE(PurchaseDealStore(db()).load(1)->record.itemCode, kEmptyCode);
    }

    // The largest figures the boxes take are kept digit for digit by both
    // engines, and the largest quantity fits the whole-number column.
    void largestFiguresComeBackExactly()
    {
        PurchaseDeal deal;
        deal.invoiceNo = 7;
        deal.vDate = m_open;
        deal.brokerCode = QStringLiteral("12-10-001");
        deal.sellerCode = QStringLiteral("10-10-001");
        deal.itemCode = QStringLiteral("01-01-002");
        deal.quantity = Decimal(2147483647LL);
        deal.rate = dec("999999999999999");
        deal.pRate = dec("0.000000000000001");
        QVERIFY(!PurchaseDealStore(db()).save(deal, kUser, m_today));
        const auto deals = test::connectAgain(*m_db);
        const PurchaseDeal back = PurchaseDealStore(*deals).load(7)->record;
        QCOMPARE(back.quantity.toString(), QStringLiteral("2147483647"));
        QCOMPARE(back.rate.toString(), QStringLiteral("999999999999999"));
        QCOMPARE(back.pRate.toString(), QStringLiteral("0.000000000000001"));

        // 15 significant digits on the invoice: the weight comes back as saved.
        PurchaseInvoice invoice = test::workedPurchaseInvoice(db(), 3, m_open);
        invoice.weight = dec("123456789012.345");
        invoice.rate = 1;
        invoice.brokerySellerTotal = 0;
        invoice.discountTotal = 0;
        QVERIFY(!PurchaseInvoiceStore(db()).save(invoice, kUser, m_today));
        QCOMPARE(PurchaseInvoiceStore(*deals).load(3)->record.weight.toString(), QStringLiteral("123456789012.345"));
        test::verifyLedgerBalanced(db());
    }
};

QTEST_GUILESS_MAIN(TestPurchaseFigures)
#include "tst_purchasefigures.moc"
