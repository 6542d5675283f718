// The figures the sale stores take, on both engines: a box below zero, a
// quantity (bags) with a fraction or beyond its whole-number column, and an
// amount longer than the engines keep exactly are refused with a message
// that names the box, and nothing is written (no document row, no ledger
// row); figures the engines keep (decimals beyond the third among them, a
// per-bag value or percent that only its total keeps) are taken and come
// back exactly as saved.
//
// The worked document 1 is saved by one user; the other is tried by a
// second user on a connection of their own, as SAVE of number 2 and (a bad
// one) as MODIFY of number 1, which stays as it was.

#include "SaleStoreFixture.h"
#include "sale/BrokerageInvoiceStore.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleInvoiceStore.h"

#include <QTest>
#include <functional>
#include <map>

using namespace corvans;
using namespace corvans::sale;
using namespace corvans::test;

namespace {

// The second user. Refused figures are tried under this name on a separate connection, and taken
// deals are saved under it.
const QString kOtherUser = QStringLiteral("ZAHID");

// The quantity messages are the same on every document. Other boxes' messages are built from their
// caption by belowZero and tooLong.
const QString kQuantityBelowZero = QStringLiteral("QUANTITY can not be below zero, please enter a correct figure.");
const QString kQuantityFraction =
    QStringLiteral("QUANTITY must be a whole number, please enter it without a fraction.");
// 2147483647 is the largest 32-bit signed int. The data rows test just past it with 2147483648 and
// well past it with 3000000000.
const QString kQuantityTooLarge =
    QStringLiteral("QUANTITY can not be more than 2147483647, please enter a correct figure.");

// How a table row names a box and sets it.
template <class Record>
using Boxes = std::map<QString, std::function<void(Record&, const Decimal&)>>;

// A charge's per-unit value (its total follows) or its total as typed.
template <class Record>
std::function<void(Record&, const Decimal&)> perUnitOf(Charge SaleInvoiceFields::*charge)
{
    // Record is SaleInvoice or KaraSaleInvoice, reached through the SaleInvoiceFields member
    // pointer. Clearing totalKept lets the total follow from the per-unit value.
    return [charge](Record& r, const Decimal& v) {
        (r.*charge).perUnit = v;
        (r.*charge).totalKept = false;
    };
}
template <class Record>
std::function<void(Record&, const Decimal&)> totalOf(Charge SaleInvoiceFields::*charge)
{
    // Setting totalKept makes the typed total stand instead of being worked out from the per-unit
    // value.
    return [charge](Record& r, const Decimal& v) {
        (r.*charge).total = v;
        (r.*charge).totalKept = true;
    };
}
template <class Record, class Base>
std::function<void(Record&, const Decimal&)> plain(Decimal Base::*member)
{
    // Sets a Decimal member of Record, or of a base such as SaleInvoiceFields, directly, with no
    // total flag. Brokerage and deal boxes use only this setter.
    return [member](Record& r, const Decimal& v) { r.*member = v; };
}

template <class Record>
Boxes<Record> sharedBoxes()
{
    using F = SaleInvoiceFields;
    // The boxes that sale and kara invoices both have. Each charge appears twice: once as its
    // per-unit box and once as its total.
    return {
        {"quantity", plain<Record>(&F::quantity)},
        {"rate", plain<Record>(&F::rate)},
        {"weight", plain<Record>(&F::weight)},
        {"bardana", plain<Record>(&F::bardana)},
        {"brokery", perUnitOf<Record>(&F::brokery)},
        {"brokeryTotal", totalOf<Record>(&F::brokery)},
        {"discount", perUnitOf<Record>(&F::discount)},
        {"discountTotal", totalOf<Record>(&F::discount)},
        {"loading", perUnitOf<Record>(&F::loading)},
        {"loadingTotal", totalOf<Record>(&F::loading)},
    };
}

Boxes<SaleInvoice> saleBoxes()
{
    Boxes<SaleInvoice> boxes = sharedBoxes<SaleInvoice>();
    // Sale-only boxes. bardanaTotal writes the bag price total (bardanaPrice), not the bardana
    // figure that sharedBoxes sets.
    boxes["watta"] = [](SaleInvoice& r, const Decimal& v) {
        r.watta.perUnit = v;
        r.watta.totalKept = false;
    };
    boxes["bardanaTotal"] = [](SaleInvoice& r, const Decimal& v) {
        r.bardanaPrice.total = v;
        r.bardanaPrice.totalKept = true;
    };
    boxes["munshiana"] = plain<SaleInvoice>(&SaleInvoice::munshiana);
    return boxes;
}

Boxes<BrokerageInvoice> brokerageBoxes()
{
    using B = BrokerageInvoice;
    // Every brokerage box is plain, so a per-unit value set here does not change its total. Rows
    // that want a matching total must set both.
    return {
        {"quantity", plain<B>(&B::quantity)},
        {"rate", plain<B>(&B::rate)},
        {"brokeryBuyer", plain<B>(&B::brokeryBuyer)},
        {"brokeryBuyerTotal", plain<B>(&B::brokeryBuyerTotal)},
        {"discount", plain<B>(&B::discount)},
        {"discountTotal", plain<B>(&B::discountTotal)},
        {"brokerySeller", plain<B>(&B::brokerySeller)},
        {"brokerySellerTotal", plain<B>(&B::brokerySellerTotal)},
    };
}

Boxes<SaleDeal> dealBoxes()
{
    return {
        {"quantity", plain<SaleDeal>(&SaleDeal::quantity)},
        {"rate", plain<SaleDeal>(&SaleDeal::rate)},
        {"pRate", plain<SaleDeal>(&SaleDeal::pRate)},
    };
}

// "box=value box=value": the boxes of `record` a row sets.
template <class Record>
Record withBoxes(Record record, const Boxes<Record>& boxes, const QString& settings)
{
    // Settings are split at spaces, then each at '='. An unknown name, or anything other than
    // exactly one '=', stops the test with qFatal. For example, "weight=999999999999 rate=999999"
    // sets weight and then rate, both parsed by dec.
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = setting.split(u'=');
        const auto box = boxes.find(parts.value(0));
        if (parts.size() != 2 || box == boxes.end())
            qFatal("no such box setting: %s", qPrintable(setting));
        box->second(record, dec(parts[1]));
    }
    return record;
}

// A deal row's settings: its codes ("buyerCode=99-99-999"), then its boxes.
SaleDeal withDealSettings(SaleDeal deal, const QString& settings)
{
    // Only these three names are code fields; each takes the text after '=' as it is. Every other
    // setting is gathered and handed to withBoxes, so an unknown name still stops the test there.
    static const std::map<QString, QString SaleDeal::*> codes = {
        {"brokerCode", &SaleDeal::brokerCode},
        {"buyerCode", &SaleDeal::buyerCode},
        {"itemCode", &SaleDeal::itemCode},
    };
    QStringList boxes;
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = setting.split(u'=');
        const auto code = codes.find(parts.value(0));
        if (code == codes.end())
            boxes << setting;
        else
            deal.*(code->second) = parts.value(1);
    }
    return withBoxes(deal, dealBoxes(), boxes.join(u' '));
}

// 50 bags of moong at 200 on 995 net, every charge typed per bag.
SaleInvoice workedInvoice(int number)
{
    SaleInvoice i;
    i.invoiceNo = number;
    i.vDate = openDay();
    i.buyerCode = kBuyer;
    i.buyerName = "Buyer";
    i.brokerCode = kBroker;
    i.brokerName = "Broker";
    i.incomeCode = kExpense;
    i.itemCode = kMoongItem;
    i.weightFormula = 40;
    i.itemAccountCode = "22-10-001";
    i.quantity = 50;
    i.rate = 200;
    i.weight = 1000;
    i.bardana = 5;
    i.bardanaPrice.perUnit = dec("2.5");
    i.brokery.perUnit = 10;
    i.discount.perUnit = dec("2.5");
    i.loading.perUnit = dec("0.3");
    i.munshiana = 50;
    // calculateSaleInvoice works out the totals from the per-bag values: bag price 2.5 × 50 = 125,
    // brokerage 10 × 50 = 500, loading 0.3 × 50 = 15, and a discount of 2.5 percent of that 500.
    // The divisor is 40. The refused rows at −125 and −15 mirror these totals.
    return calculateSaleInvoice(i);
}

// 15 bags of kara at 2400 on 995 net, loading 2.5 and brokerage 10 a bag.
KaraSaleInvoice workedKara(int number)
{
    KaraSaleInvoice k;
    k.invoiceNo = number;
    k.vDate = openDay();
    k.buyerCode = kBuyer;
    k.buyerName = "Buyer";
    k.brokerCode = kBroker;
    k.brokerName = "Broker";
    k.incomeCode = kExpense;
    k.itemCode = kMoongItem;
    k.quantity = 15;
    k.rate = 2400;
    k.weight = 1000;
    k.bardana = 5;
    k.loading.perUnit = dec("2.5");
    // The totals come from karaInvoiceBoxLeft as each charge box is left: loading 37.5, brokerage
    // 150, and a discount of 2.5 percent of 150.
    k = karaInvoiceBoxLeft(k, KaraBox::Loading);
    k.brokery.perUnit = 10;
    k = karaInvoiceBoxLeft(k, KaraBox::Brokery);
    k.discount.perUnit = dec("2.5");
    return karaInvoiceBoxLeft(k, KaraBox::Discount);
}

// Buyer 5 a unit, seller 3 a unit on 100 units, 10 percent discount.
BrokerageInvoice workedBrokerage(int number)
{
    BrokerageInvoice b;
    b.invoiceNo = number;
    b.vDate = openDay();
    b.buyerCode = kBuyer;
    b.sellerCode = kSeller;
    b.itemCode = kMoongItem;
    b.incomeCode = kExpense;
    b.quantity = 100;
    b.rate = 5000;
    b.brokeryBuyer = 5;
    // No names or vehicle are set. The totals left by brokerageInvoiceBoxLeft are 500 for the
    // buyer, 300 for the seller and 50 of discount, so a row that sets only brokeryBuyerTotal
    // keeps that 50.
    b = brokerageInvoiceBoxLeft(b, BrokerageBox::BrokeryBuyer);
    b.brokerySeller = 3;
    b = brokerageInvoiceBoxLeft(b, BrokerageBox::BrokerySeller);
    b.discount = 10;
    return brokerageInvoiceBoxLeft(b, BrokerageBox::Discount);
}

SaleDeal workedDeal(int number)
{
    // Real broker, buyer and item codes, so only a row's settings can get the deal refused.
    SaleDeal d;
    d.invoiceNo = number;
    d.vDate = openDay();
    d.brokerCode = kBroker;
    d.buyerCode = kBuyer;
    d.itemCode = kMoongItem;
    d.quantity = 120;
    d.rate = 5400;
    d.pRate = 5350;
    return d;
}

QString tooLong(const QString& caption)
{
    // The message for a box whose figure, or a total it makes, goes beyond 15 significant digits,
    // named by the box's caption.
    return caption + QStringLiteral(" is too long, the program keeps at most 15 significant digits.");
}
QString belowZero(const QString& caption)
{
    return caption + QStringLiteral(" can not be below zero, please enter a correct figure.");
}

// The figures a document keeps in its row, as text.
QStringList keptFigures(const SaleInvoiceFields& i)
{
    // Quantity, rate, weight, bardana and the three charge totals: all that a kara invoice is
    // compared on. Per-unit values are left out.
    return {i.quantity.toString(), i.rate.toString(), i.weight.toString(), i.bardana.toString(),
            i.brokery.total.toString(), i.discount.total.toString(), i.loading.total.toString()};
}
QStringList keptFigures(const SaleInvoice& i)
{
    // The cast selects the base overload rather than calling this one again. Sale invoices then
    // add watta, the bag price total and munshiana.
    return keptFigures(static_cast<const SaleInvoiceFields&>(i))
        + QStringList{i.watta.total.toString(), i.bardanaPrice.total.toString(), i.munshiana.toString()};
}
QStringList keptFigures(const BrokerageInvoice& b)
{
    // Brokerage is compared on its quantity, rate and three totals. Per-unit values and income are
    // not compared.
    return {b.quantity.toString(), b.rate.toString(), b.brokeryBuyerTotal.toString(), b.discountTotal.toString(),
            b.brokerySellerTotal.toString()};
}

// The rows a posting table plans, as the fixture's ledgerRows shows them.
template <class Record>
QStringList plannedRows(const ledger::PostingRuleTable<Record>& table, const Record& r)
{
    // planRows gives the rows the posting rules would write for r. Each is rendered as account, DR
    // or CR, and amount, so the list compares directly with ledgerRows.
    QStringList rows;
    for (const ledger::PlannedRow& row : ledger::planRows(table, r))
        rows << QStringLiteral("%1 %2 %3").arg(row.account,
                                               row.side == ledger::Side::Debit ? QStringLiteral("DR")
                                                                               : QStringLiteral("CR"),
                                               row.amount.toString());
    return rows;
}

// message and field empty: the figures are taken.
void addColumns()
{
    // boxes holds the settings for withBoxes; message and field hold the expected refusal.
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
}

}  // namespace

class TestSaleFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleStoreFixture> m_f;
    SaleStoreFixture& f() { return *m_f; }

    // The document's row(s) of that number and its ledger rows as text.
    QString stored(const QString& table, const QString& type, int number)
    {
        // Every column of every row with that number, then the ledger rows under type, all joined
        // with '|'. An equal string before and after shows nothing changed. An empty type, as for
        // deals, leaves out the ledger part.
        QStringList parts;
        for (const db::Row& row :
             f().db().select(QStringLiteral("SELECT * FROM %1 WHERE InvoiceNo = ?").arg(table), {number})) {
            for (int i = 0; i < row.columnCount(); ++i)
                parts << row.value(i).toString();
        }
        if (!type.isEmpty())
            parts << f().ledgerRows(type, number);
        return parts.join(u'|');
    }

    // Saves `worked` (number 1) as one user, then tries `bad` as another:
    // as number 2 and as MODIFY of number 1. Both are refused with
    // `message` on `field`; nothing is written.
    template <class Record, class Save, class Modify>
    void verifyRefusedEverywhere(const Record& worked, Record bad, const QString& table, const QString& type,
                                 const QString& message, const QString& field, Save save, Modify modify)
    {
        // worked is saved first on the fixture's connection, so there is a number 1 for the MODIFY
        // attempt and a ledger that must stay balanced.
        QVERIFY(!save(f().db(), worked));
        f().verifyLedgerBalanced();
        const QString before = stored(table, type, 1);

        const auto other = f().connect();
        // bad is a copy, so renumbering it to 2 and later back to 1 leaves the caller's record
        // alone.
        bad.invoiceNo = 2;
        verifyRefusal(save(*other, bad), message, field);
        // No document row and no party balance row for number 2: the refusal wrote nothing.
        QCOMPARE(f().count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvoiceNo = 2").arg(table)), 0);
        QCOMPARE(f().count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo = 2")), 0);

        bad.invoiceNo = 1;
        // modify is handed bad as number 1. Row 1 and its ledger rows must then equal the snapshot
        // taken before.
        verifyRefusal(modify(*other, bad), message, field);
        QCOMPARE(stored(table, type, 1), before);
        f().verifyLedgerBalanced();
    }

    // Saves `worked` (number 1) on one connection, then `good` as number 2
    // on another: taken; read back on the first connection its kept figures
    // are those posted, its ledger rows those it plans, and a MODIFY of it
    // as read back (by the same user) changes neither its row nor its
    // ledger rows.
    template <class Record, class Save, class Load, class Modify>
    void verifyKept(const Record& worked, Record good, const QString& table, const QString& type,
                    const ledger::PostingRuleTable<Record>& rules, Save save, Load load, Modify modify)
    {
        // save's third argument receives the record as the store posted it, or is nullptr when it
        // is not wanted.
        QVERIFY(!save(f().db(), worked, nullptr));
        const auto other = f().connect();
        good.invoiceNo = 2;
        Record posted;
        // good, as number 2 on the second connection, must be taken. QVERIFY2 shows the refusal
        // message if it is not.
        const auto refusal = save(*other, good, &posted);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");

        const std::optional<Record> back = load(f().db(), 2);
        QVERIFY(back);
        // Read back on the first connection, the kept figures must equal those posted. The ledger
        // rows must equal the rows planned both from the posted record and from the one read back,
        // so the load loses nothing the rules use.
        QCOMPARE(keptFigures(*back), keptFigures(posted));
        QCOMPARE(f().ledgerRows(type, 2), plannedRows(rules, posted));
        QCOMPARE(f().ledgerRows(type, 2), plannedRows(rules, *back));
        f().verifyLedgerBalanced();

        const QString before = stored(table, type, 2);
        // modify reloads number 2 and saves it unchanged. Neither the row nor the ledger may move,
        // so a load followed by a save must not change any figure.
        const auto again = modify(*other, 2);
        QVERIFY2(!again, again ? qPrintable(again->message) : "");
        QCOMPARE(stored(table, type, 2), before);
        f().verifyLedgerBalanced();
    }

private slots:
    void init() { m_f = std::make_unique<SaleStoreFixture>(); }
    void cleanup() { m_f.reset(); }

    void saleInvoiceFigures_data()
    {
        addColumns();
        QTest::newRow("bags below zero") << "quantity=-10" << kQuantityBelowZero << "txtQuantity";
        // It used to be stored as 2 bags without a word.
        QTest::newRow("two and a half bags") << "quantity=2.5" << kQuantityFraction << "txtQuantity";
        // 3000000000 is past 2147483647, the largest quantity.
        QTest::newRow("bags beyond their column") << "quantity=3000000000" << kQuantityTooLarge << "txtQuantity";
        // 200.0000000000001 has 16 significant digits, one over the 15 the message names.
        QTest::newRow("rate of 16 digits") << "rate=200.0000000000001" << tooLong("RATE") << "txtRate";
        // 14 digits before the point and 3 after make 17 in all.
        QTest::newRow("weight of 17 digits") << "weight=12345678901234.567" << tooLong("WEIGHT") << "txtWeight";
        QTest::newRow("bardana below zero") << "bardana=-5" << belowZero("BARDANA") << "txtBardana";
        QTest::newRow("watta below zero") << "watta=-1" << belowZero("WATTA") << "txtWatta";
        QTest::newRow("bag price total below zero")
            << "bardanaTotal=-125" << belowZero("BARDANA TOTAL") << "txtBardanaTotal";
        QTest::newRow("munshiana below zero") << "munshiana=-50" << belowZero("MUNSHIANA") << "txtMunshiana";
        QTest::newRow("brokerage per bag below zero") << "brokery=-10" << belowZero("BROKERY") << "txtBrokery";
        QTest::newRow("brokerage total below zero")
            << "brokeryTotal=-220" << belowZero("BROKERY TOTAL") << "txtBrokeryTotal";
        QTest::newRow("discount below zero") << "discount=-2.5" << belowZero("DISCOUNT") << "txtDiscount";
        QTest::newRow("loading total below zero")
            << "loadingTotal=-15" << belowZero("LOADING TOTAL") << "txtLoadingTotal";
        // Not kept itself: the total it makes on 50 bags is too long.
        QTest::newRow("loading per bag of 17 decimals")
            << "loading=0.00000000000000001" << tooLong("LOADING TOTAL") << "txtLoadingTotal";
        // Each figure fits on its own, but the total they make goes far beyond 15 digits, so the
        // refusal names TOTAL on txtTotal rather than either box.
        QTest::newRow("total beyond the limit") << "weight=999999999999 rate=999999" << tooLong("TOTAL")
                                                << "txtTotal";

        // Taken: what the engines keep exactly.
        QTest::newRow("weight of four decimals") << "weight=1000.1234" << "" << "";
        QTest::newRow("rate with four decimals") << "rate=200.0001" << "" << "";
        // 10 digits before the point and 5 after make 15 significant digits, the most tooLong lets
        // through. The rate is set to 1 alongside.
        QTest::newRow("weight of 15 digits") << "weight=1234567890.12345 rate=1" << "" << "";
        // 50 bags at 0.0001: the total 0.005 is kept as it stands.
        QTest::newRow("loading per bag with four decimals") << "loading=0.0001" << "" << "";
        // 10.1234 × 50 gives a brokerage total of 506.17.
        QTest::newRow("brokerage a bag of four decimals") << "brokery=10.1234" << "" << "";
        // 2.5625 % of 500 is 12.8125: 13 is kept.
        QTest::newRow("discount percent of four decimals") << "discount=2.5625" << "" << "";
        QTest::newRow("munshiana of four decimals") << "munshiana=50.1234" << "" << "";
    }
    void saleInvoiceFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const SaleInvoice worked = workedInvoice(1);
        // Taken rows go through verifyKept with save, load and modify lambdas; refused rows go
        // through verifyRefusedEverywhere. Both start from the worked invoice, so only the row's
        // boxes differ.
        if (message.isEmpty()) {
            verifyKept(
                worked, withBoxes(worked, saleBoxes(), boxes), QStringLiteral("tblSaleInvoice"), kSaleVoucherType,
                saleInvoicePostingRules(),
                [](db::Database& db, const SaleInvoice& r, SaleInvoice* saved) {
                    // Saves under kUser and hands back the posted record through saved.
                    return SaleInvoiceStore(db, kUser, openDay()).save(r, saved);
                },
                [](db::Database& db, int number) -> std::optional<SaleInvoice> {
                    if (auto loaded = SaleInvoiceStore(db, kUser, openDay()).load(kSaleVoucherType, number))
                        return loaded->invoice;
                    return std::nullopt;
                },
                [](db::Database& db, int number) {
                    SaleInvoiceStore store(db, kUser, openDay());
                    auto loaded = store.load(kSaleVoucherType, number);
                    // A MODIFY of number 2 with the invoice exactly as loaded.
                    return store.modify(loaded->invoice, *loaded);
                });
            return;
        }
        verifyRefusedEverywhere(
            worked, withBoxes(worked, saleBoxes(), boxes), QStringLiteral("tblSaleInvoice"), kSaleVoucherType,
            message, field,
            [](db::Database& db, const SaleInvoice& r) { return SaleInvoiceStore(db, kUser, openDay()).save(r); },
            [](db::Database& db, const SaleInvoice& r) {
                // Under the second user, loads the current number 1 and modifies it into bad. The
                // load supplies the snapshot that modify checks against.
                SaleInvoiceStore store(db, kOtherUser, openDay());
                auto loaded = store.load(kSaleVoucherType, r.invoiceNo);
                return store.modify(r, *loaded);
            });
    }

    void karaInvoiceFigures_data()
    {
        addColumns();
        QTest::newRow("bags below zero") << "quantity=-15" << kQuantityBelowZero << "txtQuantity";
        QTest::newRow("fifteen and a half bags") << "quantity=15.5" << kQuantityFraction << "txtQuantity";
        // 2147483648 is one past the largest quantity.
        QTest::newRow("bags beyond their column") << "quantity=2147483648" << kQuantityTooLarge << "txtQuantity";
        QTest::newRow("rate below zero") << "rate=-2400" << belowZero("RATE") << "txtRate";
        // 13 digits before the point and 3 after make 16 in all.
        QTest::newRow("weight of 16 digits") << "weight=1234567890123.456" << tooLong("WEIGHT") << "txtWeight";
        QTest::newRow("brokerage total below zero")
            << "brokeryTotal=-150" << belowZero("BROKERY TOTAL") << "txtBrokeryTotal";
        QTest::newRow("discount total below zero")
            << "discountTotal=-4" << belowZero("DISCOUNT TOTAL") << "txtDiscountTotal";
        // 1 followed by 15 zeros has 16 digits.
        QTest::newRow("loading total too long")
            << "loadingTotal=1000000000000000" << tooLong("LOADING TOTAL") << "txtLoadingTotal";

        // Taken: what the engines keep exactly.
        QTest::newRow("weight of four decimals") << "weight=1000.1234" << "" << "";
        // 15 bags at 0.1234: the total 1.851 is kept as it stands.
        QTest::newRow("loading of four decimals a bag") << "loading=0.1234" << "" << "";
        // The discount percent works out as 2.5625 percent of the 150 brokerage, 3.84375 before
        // any rounding.
        QTest::newRow("discount percent of four decimals") << "discount=2.5625" << "" << "";
    }
    void karaInvoiceFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const KaraSaleInvoice worked = workedKara(1);
        // Kara has only the shared boxes. It is stored in tblSaleInvoice like sale invoices but
        // posts under kKaraVoucherType with its own posting rules.
        if (message.isEmpty()) {
            verifyKept(
                worked, withBoxes(worked, sharedBoxes<KaraSaleInvoice>(), boxes), QStringLiteral("tblSaleInvoice"),
                kKaraVoucherType, karaInvoicePostingRules(),
                [](db::Database& db, const KaraSaleInvoice& r, KaraSaleInvoice* saved) {
                    return KaraSaleInvoiceStore(db, kUser, openDay()).save(r, saved);
                },
                [](db::Database& db, int number) -> std::optional<KaraSaleInvoice> {
                    if (auto loaded = KaraSaleInvoiceStore(db, kUser, openDay()).load(number))
                        return loaded->invoice;
                    return std::nullopt;
                },
                [](db::Database& db, int number) {
                    KaraSaleInvoiceStore store(db, kUser, openDay());
                    auto loaded = store.load(number);
                    return store.modify(loaded->invoice, *loaded);
                });
            return;
        }
        verifyRefusedEverywhere(
            worked, withBoxes(worked, sharedBoxes<KaraSaleInvoice>(), boxes), QStringLiteral("tblSaleInvoice"),
            kKaraVoucherType, message, field,
            [](db::Database& db, const KaraSaleInvoice& r) {
                return KaraSaleInvoiceStore(db, kUser, openDay()).save(r);
            },
            [](db::Database& db, const KaraSaleInvoice& r) {
                KaraSaleInvoiceStore store(db, kOtherUser, openDay());
                auto loaded = store.load(r.invoiceNo);
                return store.modify(r, *loaded);
            });
    }

    void brokerageInvoiceFigures_data()
    {
        addColumns();
        QTest::newRow("quantity below zero") << "quantity=-100" << kQuantityBelowZero << "txtQuantity";
        QTest::newRow("a fraction of a unit") << "quantity=100.5" << kQuantityFraction << "txtQuantity";
        QTest::newRow("quantity beyond its column") << "quantity=3000000000" << kQuantityTooLarge << "txtQuantity";
        QTest::newRow("rate below zero") << "rate=-1" << belowZero("RATE") << "txtRate";
        QTest::newRow("buyer total below zero")
            << "brokeryBuyerTotal=-500" << belowZero("BROKERY BUYER TOTAL") << "txtBrokeryBuyerTotal";
        QTest::newRow("discount total below zero")
            << "discountTotal=-50" << belowZero("DISCOUNT TOTAL") << "txtDiscountTotal";
        QTest::newRow("seller per unit below zero")
            << "brokerySeller=-3" << belowZero("BROKERY SELLER") << "txtBrokerySeller";
        // 1 followed by 15 zeros has 16 digits.
        QTest::newRow("seller total too long")
            << "brokerySellerTotal=1000000000000000" << tooLong("BROKERY SELLER TOTAL") << "txtBrokerySellerTotal";
        // Both brokerages fit; the income, their sum, does not.
        QTest::newRow("income beyond the limit")
            << "brokeryBuyerTotal=999999999999999 brokerySellerTotal=999999999999999" << tooLong("INCOME")
            << "txtIncome";

        // Taken: what the engines keep exactly.
        QTest::newRow("seller per unit of four decimals")
            << "brokerySeller=0.1234 brokerySellerTotal=12.34" << "" << "";
        // A buyer total typed with four decimals. The discount total stays at the worked 50, so
        // income is 500.1234 − 50 + 300 = 750.1234.
        QTest::newRow("buyer total of four decimals") << "brokeryBuyerTotal=500.1234" << "" << "";
        // 2.5625 % of 500 is 12.8125: 13 is kept.
        QTest::newRow("discount percent of four decimals") << "discount=2.5625 discountTotal=13" << "" << "";
    }
    void brokerageInvoiceFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const BrokerageInvoice worked = workedBrokerage(1);
        // Brokerage records are kept in tblBrokeryInvoice and post under kBrokerageVoucherType
        // with the brokerage rules.
        if (message.isEmpty()) {
            verifyKept(
                worked, withBoxes(worked, brokerageBoxes(), boxes), QStringLiteral("tblBrokeryInvoice"),
                kBrokerageVoucherType, brokerageInvoicePostingRules(),
                [](db::Database& db, const BrokerageInvoice& r, BrokerageInvoice* saved) {
                    return BrokerageInvoiceStore(db, kUser, openDay()).save(r, saved);
                },
                [](db::Database& db, int number) -> std::optional<BrokerageInvoice> {
                    if (auto loaded = BrokerageInvoiceStore(db, kUser, openDay()).load(number))
                        return loaded->invoice;
                    return std::nullopt;
                },
                [](db::Database& db, int number) {
                    BrokerageInvoiceStore store(db, kUser, openDay());
                    auto loaded = store.load(number);
                    return store.modify(loaded->invoice, *loaded);
                });
            return;
        }
        verifyRefusedEverywhere(
            worked, withBoxes(worked, brokerageBoxes(), boxes), QStringLiteral("tblBrokeryInvoice"),
            kBrokerageVoucherType, message, field,
            [](db::Database& db, const BrokerageInvoice& r) {
                return BrokerageInvoiceStore(db, kUser, openDay()).save(r);
            },
            [](db::Database& db, const BrokerageInvoice& r) {
                BrokerageInvoiceStore store(db, kOtherUser, openDay());
                auto loaded = store.load(r.invoiceNo);
                return store.modify(r, *loaded);
            });
    }

    void saleDealFigures_data()
    {
        addColumns();
        QTest::newRow("quantity below zero") << "quantity=-120" << kQuantityBelowZero << "txtQuantity";
        QTest::newRow("two and a half bags") << "quantity=2.5" << kQuantityFraction << "txtQuantity";
        QTest::newRow("quantity beyond its column") << "quantity=3000000000" << kQuantityTooLarge << "txtQuantity";
        QTest::newRow("rate below zero") << "rate=-5400" << belowZero("RATE") << "txtRate";
        // 14 digits before the point and 3 after make 17 in all.
        QTest::newRow("personal rate too long")
            << "pRate=12345678901234.567" << tooLong("PERSONAL RATE") << "txtPRate";
        // Codes that name no account or item: they used to be kept, and the
        // invoice prefilled from the deal was refused at its SAVE.
        const QString partyMissing = QStringLiteral("Party A/C is missing, Please check party name.");
        const QString brokerMissing = QStringLiteral("Broker A/C is missing, Please check broker name.");
        const QString itemMissing = QStringLiteral("Item is missing in item coding, Please check item name.");
        // Codes that name no account: letters, or a well-formed code with no account behind it,
        // for buyer and broker alike. For the item: letters, a code not in item coding, or one
        // typed only in part. Each refusal names the box of its code.
        QTest::newRow("buyer of letters") << "buyerCode=ZZ-ZZ-ZZZ" << partyMissing << "utBuyerName";
        QTest::newRow("buyer without an account") << "buyerCode=99-99-999" << partyMissing << "utBuyerName";
        QTest::newRow("broker without an account") << "brokerCode=99-99-999" << brokerMissing << "utBrokerName";
        QTest::newRow("broker of letters") << "brokerCode=ZZ-ZZ-ZZZ" << brokerMissing << "utBrokerName";
        QTest::newRow("item of letters") << "itemCode=ZZ-ZZ-ZZZ" << itemMissing << "utItemName";
        QTest::newRow("item not in item coding") << "itemCode=99-99-999" << itemMissing << "utItemName";
        QTest::newRow("item typed in part") << "itemCode=01-01-___" << itemMissing << "utItemName";
        // The only taken deal row; its rate carries four decimals.
        QTest::newRow("rate of four decimals") << "rate=5400.1234" << "" << "";
    }
    void saleDealFigures()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const SaleDeal worked = workedDeal(1);
        // Taken deals are checked inline. Number 1 is saved by kUser, then the row's deal as
        // number 2 by the second user on its own connection. It is read back on the first
        // connection, comparing rate and pRate only.
        if (message.isEmpty()) {
            QVERIFY(!SaleDealStore(f().db(), kUser, openDay()).save(worked));
            const auto other = f().connect();
            // Taken rows use dealBoxes only, so a code setting here would stop the test in
            // withBoxes.
            SaleDeal good = withBoxes(worked, dealBoxes(), boxes);
            good.invoiceNo = 2;
            QVERIFY(!SaleDealStore(*other, kOtherUser, openDay()).save(good));
            const SaleDeal back = SaleDealStore(f().db(), kUser, openDay()).load(2)->deal;
            QCOMPARE(back.rate.toString(), good.rate.toString());
            QCOMPARE(back.pRate.toString(), good.pRate.toString());
            return;
        }
        // Refusals get their codes and boxes through withDealSettings. The empty type means stored
        // compares the deal row alone, while the tblPartyBalance check for number 2 still runs.
        verifyRefusedEverywhere(
            worked, withDealSettings(worked, boxes), QStringLiteral("tblSaleSodaBook"), QString(), message,
            field, [](db::Database& db, const SaleDeal& d) { return SaleDealStore(db, kUser, openDay()).save(d); },
            [](db::Database& db, const SaleDeal& d) {
                SaleDealStore store(db, kOtherUser, openDay());
                auto loaded = store.load(d.invoiceNo);
                return store.modify(d, *loaded);
            });
        // The refused SAVE left the number free.
        QCOMPARE(SaleDealStore(f().db(), kUser, openDay()).nextDealNo(), 2);
    }

    // A deal without a broker or without an item is kept, as before, and
    // so are its codes once they name an account and an item.
    void dealsWithoutBrokerOrItemAreKept()
    {
        // Saved on the second connection by the second user, then read back on the first.
        const auto other = f().connect();
        SaleDealStore store(*other, kOtherUser, openDay());
        SaleDeal deal = workedDeal(1);
        // kEmptyCode for both broker and item is taken at SAVE.
        deal.brokerCode = kEmptyCode;
        deal.itemCode = kEmptyCode;
        QVERIFY(!store.save(deal));
        deal.brokerCode = kBroker;
        deal.itemCode = kMoongItem;
        auto loaded = store.load(1);
        // The snapshot loaded before the first MODIFY is used for both MODIFYs. This user's own
        // change does not make it stale.
        QVERIFY(!store.modify(deal, *loaded));
        const SaleDeal back = SaleDealStore(f().db(), kUser, openDay()).load(1)->deal;
        QCOMPARE(back.brokerCode, kBroker);
        QCOMPARE(back.itemCode, kMoongItem);
        // Setting the item back to kEmptyCode is also taken, so an empty item is allowed on MODIFY
        // too.
        deal.itemCode = kEmptyCode;
        QVERIFY(!store.modify(deal, *loaded));
        QCOMPARE(SaleDealStore(f().db(), kUser, openDay()).load(1)->deal.itemCode, kEmptyCode);
    }

    // The largest quantity and amounts a deal takes come back as saved.
    void largestDealFiguresComeBackExactly()
    {
        SaleDeal deal = workedDeal(5);
        // 2147483647 is the largest quantity. The rate has 15 nines and pRate 15 decimals, each at
        // the 15-digit limit.
        deal.quantity = Decimal(2147483647LL);
        deal.rate = dec("999999999999999");
        deal.pRate = dec("0.000000000000001");
        QVERIFY(!SaleDealStore(f().db(), kUser, openDay()).save(deal));
        const auto other = f().connect();
        // Read on another connection by another user, so the figures come from the database and
        // not from the saving store.
        const SaleDeal back = SaleDealStore(*other, kOtherUser, openDay()).load(5)->deal;
        QCOMPARE(back.quantity.toString(), QStringLiteral("2147483647"));
        QCOMPARE(back.rate.toString(), QStringLiteral("999999999999999"));
        QCOMPARE(back.pRate.toString(), QStringLiteral("0.000000000000001"));
    }
};

QTEST_GUILESS_MAIN(TestSaleFigures)
#include "tst_salefigures.moc"
