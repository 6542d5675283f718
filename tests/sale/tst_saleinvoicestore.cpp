// The sale invoice and sale deal stores on a year database: save, load,
// modify and delete each in one transaction, the ledger balanced after every
// step, the refusals that write nothing, and two users at once.

#include "SaleStoreFixture.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleInvoiceStore.h"

#include <QTest>

using namespace corvans;
using namespace corvans::sale;
using namespace corvans::test;

namespace {

// 50 bags of moong at 200 on 995 net: the worked invoice, every charge typed
// per bag as the form does.
SaleInvoice workedInvoice(int number = 12, const QString& saleType = kMoong)
{
    // The fields are set and then passed through calculateSaleInvoice, so the totals come from
    // that calculation. With weight formula 40, the 1000 weight less 5 bardana is 995; 995/40 =
    // 24.875 at a rate of 200 gives 4975 for the goods.
    SaleInvoice i;
    i.saleType = saleType;
    i.invoiceNo = number;
    i.vDate = openDay();
    i.vehicleNo = "LES-123";
    i.loaderName = "Loader";
    i.buyerCode = kBuyer;
    i.buyerName = "Buyer";
    i.brokerCode = kBroker;
    i.brokerName = "Broker";
    i.incomeCode = kExpense;
    i.incomeName = "Expense";
    i.marka = "AB";
    i.itemCode = kMoongItem;
    i.itemName = "Moong";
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
    return calculateSaleInvoice(i);
}

// The ledger rows expected for workedInvoice(12), in the order ledgerRows lists them. Goods are
// credited 4975. The buyer is debited 5165, which is 4975 + 50 munshiana + 125 bag price (2.5 ×
// 50) + 15 loading (0.3 × 50). Munshiana 50, discount 12, bag price 125 and loading 15 are
// credited, and so is the broker at 500 (10 × 50). The expense is debited 512, which is 500
// brokery + 12 discount. Credits and debits both total 5677.
const QStringList kWorkedRows = {"22-10-001 CR 4975", "11-10-001 DR 5165", "20-10-011 CR 50",  "20-10-018 CR 12",
                                 "20-10-015 CR 125",  "20-10-016 CR 15",   "12-10-001 CR 500", "21-10-001 DR 512"};

// Reads the SrNo of one account's ledger row within one voucher. The worked test compares it
// before and after modify to tell a row whose account was changed from one that was deleted and
// inserted again.
long long srNoOf(db::Database& db, const QString& type, int number, const QString& account)
{
    return db.scalar(QStringLiteral("SELECT SrNo FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ? AND "
                                    "PartyCode = ?"),
                     {type, number, account})
        .toLongLong();
}

// The remarks hold an apostrophe, so loading the deal back shows whether quoted text survives the
// store unchanged.
SaleDeal sampleDeal(int number)
{
    SaleDeal d;
    d.invoiceNo = number;
    d.vDate = openDay();
    d.brokerCode = kBroker;
    d.buyerCode = kBuyer;
    d.itemCode = kMoongItem;
    d.quantity = 120;
    d.rate = 5400;
    d.pRate = 5350;
    d.loading = "لوڈنگ";
    d.remarks = "O'Brien's remark";
    return d;
}

}  // namespace

// init builds a fresh SaleStoreFixture for each slot and cleanup drops it, so no database state
// carries from one test to the next.
class TestSaleInvoiceStore : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleStoreFixture> m_f;
    SaleStoreFixture& f() { return *m_f; }
    // Builds a new store on each call, bound to the fixture's database, kUser and openDay() as the
    // working day.
    SaleInvoiceStore store() { return SaleInvoiceStore(f().db(), kUser, openDay()); }

private slots:
    void init() { m_f = std::make_unique<SaleStoreFixture>(); }
    void cleanup() { m_f.reset(); }

    // Save, load, modify (item, buyer and broker changed, charges removed,
    // changed and added) and delete of the worked invoice, balanced after
    // every step.
    void workedInvoiceThroughItsLife()
    {
        SaleInvoiceStore s = store();
        // An empty year starts at 1. After 12 is saved, the next SV number is 13 while the CHANA
        // type still starts at 1, so numbers are counted per voucher type.
        QCOMPARE(s.nextInvoiceNo(kSaleVoucherType), 1);
        // save returns nothing on success and a refusal carrying a message otherwise, hence the
        // negated checks throughout.
        QVERIFY(!s.save(workedInvoice()));
        QCOMPARE(f().ledgerRows("SV", 12), kWorkedRows);
        f().verifyLedgerBalanced();
        QCOMPARE(s.nextInvoiceNo(kSaleVoucherType), 13);
        QCOMPARE(s.nextInvoiceNo(kSaleChanaVoucherType), 1);
        // The ledger row also stores the invoice number itself, read back here as text.
        QCOMPARE(f().db().scalar("SELECT InvoiceNo FROM tblPartyBalance WHERE VoucherType = 'SV' AND VoucherNo = 12")
                     .toString(),
                 QString("12"));

        auto loaded = s.load(kSaleVoucherType, 12);
        QVERIFY(loaded);
        const SaleInvoice& back = loaded->invoice;
        QCOMPARE(back.buyerName, QString("کراچی دال ملز"));
        QCOMPARE(back.bardanaPrice.perUnit.toString(), QString("2.5"));
        QCOMPARE(back.brokery.perUnit.toString(), QString("10"));
        // The stored discount is 12 against a brokery total of 500, so the per-unit value read
        // back is 2.4 rather than the 2.5 typed.
        QCOMPARE(back.discount.perUnit.toString(), QString("2.4"));  // 12 of 500
        QCOMPARE(back.loading.perUnit.toString(), QString("0.3"));
        QCOMPARE(back.receivable.toString(), QString("5165"));
        QCOMPARE(back.itemAccountCode, QString("22-10-001"));
        // The loaded document keeps one SrNo per ledger line, eight for the eight rows of
        // kWorkedRows.
        QCOMPARE(int(loaded->document.srNoByLine.size()), 8);

        // Taken before modify, so the checks after it can show that the buyer and goods rows kept
        // their SrNo when their accounts changed.
        const long long buyerRow = srNoOf(f().db(), "SV", 12, kBuyer);
        const long long goodsRow = srNoOf(f().db(), "SV", 12, "22-10-001");
        SaleInvoice changed = back;
        changed.itemCode = kChanaItem;           // goods account 22-10-002
        changed.buyerCode = kOtherBuyer;
        changed.brokerCode = "10-10-002";
        changed.munshiana = 0;                   // removed
        changed.bardanaPrice.perUnit = 0;        // removed
        // Each edited box goes through saleInvoiceBoxLeft before the next edit, so the invoice
        // handed to modify carries recalculated totals. The discount of 5 becomes 25 against the
        // 500 brokery.
        changed = saleInvoiceBoxLeft(changed, SaleBox::BardanaPrice);
        changed.discount.perUnit = 5;            // changed: 25
        changed = saleInvoiceBoxLeft(changed, SaleBox::Discount);
        // After modify, the munshiana and bag-price rows are gone and the goods and buyer rows sit
        // on the chana goods account and the other buyer. The buyer debit falls to 4975 + 15
        // loading = 4990, and credits and debits both total 5515.
        QVERIFY(!s.modify(changed, *loaded));
        QCOMPARE(f().ledgerRows("SV", 12),
                 QStringList({"22-10-002 CR 4975", "11-10-002 DR 4990", "20-10-018 CR 25", "20-10-016 CR 15",
                              "10-10-002 CR 500", "21-10-001 DR 525"}));
        f().verifyLedgerBalanced();
        // The rows moved with their accounts; they were not made again.
        QCOMPARE(srNoOf(f().db(), "SV", 12, kOtherBuyer), buyerRow);
        QCOMPARE(srNoOf(f().db(), "SV", 12, "22-10-002"), goodsRow);
        // modify refreshes the loaded record in place, and the next modify and the remove are both
        // given that refreshed record.
        QCOMPARE(loaded->invoice.itemCode, kChanaItem);

        SaleInvoice added = loaded->invoice;
        added.munshiana = 70;
        added = saleInvoiceBoxLeft(added, SaleBox::Munshiana);
        // Adds munshiana back while moving the date one day on. The new row comes last, and every
        // SV row must carry the new date.
        added.vDate = openDay().addDays(1);
        QVERIFY(!s.modify(added, *loaded));
        QCOMPARE(f().ledgerRows("SV", 12).last(), QString("20-10-011 CR 70"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'SV' AND VDate <> ?",
                           {added.vDate}),
                 0);
        f().verifyLedgerBalanced();

        // remove gets the moved date and the refreshed record, and must clear both the ledger rows
        // and the tblSaleInvoice row.
        QVERIFY(!s.remove(kSaleVoucherType, 12, added.vDate, *loaded));
        QVERIFY(f().ledgerRows("SV", 12).isEmpty());
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
        f().verifyLedgerBalanced();
    }

    // "CHANA" invoices are numbered on their own; "SV" counts kara invoices.
    void numbersPerVoucherType()
    {
        SaleInvoiceStore s = store();
        // Saves sale invoice 70 under SV, sale invoice 12 under CHANA and kara invoice 71. The
        // kara invoice joins the SV sequence, so the next SV number is 72 and the next CHANA
        // number is 13.
        QVERIFY(!s.save(workedInvoice(70)));
        QVERIFY(!s.save(workedInvoice(12, kChana)));
        KaraSaleInvoiceStore kara(f().db(), kUser, openDay());
        KaraSaleInvoice k;
        k.invoiceNo = 71;
        k.vDate = openDay();
        k.buyerCode = kBuyer;
        k.itemCode = kMoongItem;
        QVERIFY(!kara.save(k));
        QCOMPARE(s.nextInvoiceNo(kSaleVoucherType), 72);
        QCOMPARE(s.nextInvoiceNo(kSaleChanaVoucherType), 13);
        QVERIFY(s.numberTaken(kSaleVoucherType, 71));
        // 70 is taken only under SV, so it is still free under CHANA.
        QVERIFY(!s.numberTaken(kSaleChanaVoucherType, 70));
        // 71 is held by the kara invoice, so a sale invoice may not reuse it.
        QCOMPARE(s.save(workedInvoice(71))->message, QString("Invoice # already exist, please enter new invoice #."));
        // The CHANA invoice's eight ledger rows are filed under voucher type SVC.
        QCOMPARE(f().ledgerRows("SVC", 12).size(), 8);
        f().verifyLedgerBalanced();
    }

    // Inputs at the edges: each saves balanced, loads back with the totals
    // as stored, and modifies unchanged to the same rows.
    void awkwardInputsBalance_data()
    {
        // The columns are strings so that dec parses each value exactly. The last two columns are
        // the expected netTotal and receivable after rounding.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("loading");
        QTest::addColumn<QString>("brokery");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("bagPrice");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("receivable");

        // One bag: 40/40 × 100 = 100 goods, and 100 + 7.5 loading + 0.5 bag price = 108. Three
        // bags at 0.5 add 1.5 loading to 120 and read 122, so a half rounds up. Two bags at 0.2
        // add 0.4, which leaves 80.
        QTest::newRow("one bag") << "1" << "40" << "100" << "7.5" << "3" << "50" << "0.5" << "100" << "108";
        QTest::newRow("fractional loading") << "10" << "500" << "80" << "0.3" << "0" << "0" << "0" << "1000"
                                            << "1003";
        QTest::newRow("loading half a rupee") << "3" << "120" << "40" << "0.5" << "1" << "0" << "0" << "120"
                                              << "122";
        QTest::newRow("loading below a half") << "2" << "80" << "40" << "0.2" << "0" << "0" << "0" << "80" << "80";
        // Amounts past 2^24, beyond what a single-precision float holds exactly. 9876543.21/40 ×
        // 9999 rounds to 2468888889, and 37500 loading plus 22500 bag price bring the receivable
        // to 2468948889.
        QTest::newRow("above 2^24") << "30000" << "9876543.21" << "9999" << "1.25" << "12.5" << "33.3"
                                    << "0.75" << "2468888889" << "2468948889";
    }

    void awkwardInputsBalance()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, loading);
        QFETCH(QString, brokery);
        QFETCH(QString, discount);
        QFETCH(QString, bagPrice);
        QFETCH(QString, goods);
        QFETCH(QString, receivable);

        // Starts from the worked invoice so its accounts and names stay valid, then zeroes bardana
        // and munshiana so that only the row's own charges reach the receivable.
        SaleInvoice i = workedInvoice(5);
        i.quantity = dec(quantity);
        i.weight = dec(weight);
        i.bardana = 0;
        i.rate = dec(rate);
        i.loading.perUnit = dec(loading);
        i.brokery.perUnit = dec(brokery);
        i.discount.perUnit = dec(discount);
        i.bardanaPrice.perUnit = dec(bagPrice);
        i.munshiana = 0;
        i = calculateSaleInvoice(i);
        SaleInvoiceStore s = store();
        SaleInvoice saved;
        // save fills saved with the invoice as it was written, and its totals are checked against
        // the row.
        QVERIFY(!s.save(i, &saved));
        QCOMPARE(saved.netTotal.toString(), goods);
        QCOMPARE(saved.receivable.toString(), receivable);
        f().verifyLedgerBalanced();

        auto loaded = s.load(kSaleVoucherType, 5);
        QVERIFY(loaded);
        // The stored loading total stands: 7.5 on one bag, 1.5 on three.
        QCOMPARE(loaded->invoice.loading.total.toString(), saved.loading.total.toString());
        const QStringList before = f().ledgerRows("SV", 5);
        // Modifying with exactly what was loaded must rewrite the same ledger rows and keep the
        // stored loading total.
        QVERIFY(!s.modify(loaded->invoice, *loaded));
        QCOMPARE(f().ledgerRows("SV", 5), before);
        // Compared as doubles, so only the value counts and not the text form the column returns.
        QCOMPARE(f().db().scalar("SELECT Loading FROM tblSaleInvoice WHERE InvoiceNo = 5").toString().toDouble(),
                 saved.loading.total.toString().toDouble());
        f().verifyLedgerBalanced();
    }

    // Refusals of SAVE: nothing is written.
    void saveRefusals_data()
    {
        // Each row names a case, the message expected and the form field the refusal must name.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // 0 and 32768 sit just outside the accepted range of 1 to 32767.
        QTest::newRow("number 0") << "number 0"
                                  << QString("Invoice # must be from 1 to 32767, please enter correct invoice #.")
                                  << "txtInvoiceNo";
        QTest::newRow("number 32768") << "number 32768"
                                      << QString("Invoice # must be from 1 to 32767, please enter correct invoice #.")
                                      << "txtInvoiceNo";
        QTest::newRow("closed date") << "closed"
                                     << QString("Sorry, you enter wrong date because data has closed at this date")
                                     << "mskDate";
        QTest::newRow("no date") << "no date" << QString("Date is missing, please enter proper date") << "mskDate";
        QTest::newRow("item without account")
            << "item without account" << QString("Credit A/C is missing, Please check item coding.") << "utItemName";
        QTest::newRow("unknown item") << "unknown item" << QString("Credit A/C is missing, Please check item coding.")
                                      << "utItemName";
        QTest::newRow("discount without brokerage")
            << "discount only" << "Discount needs a brokerage amount, please enter brokerage." << "txtBrokery";
        QTest::newRow("brokerage without broker")
            << "no broker" << "Broker A/C is missing, Please check broker name." << "utBrokerName";
        QTest::newRow("buyer is broker")
            << "buyer is broker" << "Broker and Party name are same, system will not allow this entry."
            << "utBrokerName";
        QTest::newRow("number taken") << "taken" << QString("Invoice # already exist, please enter new invoice #.")
                                      << "txtInvoiceNo";
    }

    void saveRefusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        QFETCH(QString, field);
        SaleInvoiceStore s = store();
        SaleInvoice i = workedInvoice(3);
        if (what == "number 0")
            i.invoiceNo = 0;
        else if (what == "number 32768")
            i.invoiceNo = 32768;
        else if (what == "closed")
            f().closeBooksOn(i.vDate);
        else if (what == "no date")
            i.vDate = QDate();
        else if (what == "item without account")
            f().db().exec("UPDATE tblItemCoding SET AccountCode = '' WHERE ItemCode = ?", {kMoongItem});
        else if (what == "unknown item")
            i.itemCode = "09-09-009";
        else if (what == "discount only") {
            // Sets a discount total of 20 kept as entered, while the brokery per unit is 0.
            i.brokery.perUnit = 0;
            i.discount.totalKept = true;
            i.discount.total = 20;
        } else if (what == "no broker")
            i.brokerCode = kEmptyCode;
        else if (what == "buyer is broker")
            i.brokerCode = i.buyerCode;
        else if (what == "taken") {
            // The first save takes number 3, and deleting its tblSaleInvoice row leaves only its
            // ledger rows. The number must still count as taken.
            QVERIFY(!s.save(workedInvoice(3)));
            f().db().exec("DELETE FROM tblSaleInvoice");  // the ledger rows alone hold the number
        }
        // Counted after the setup, so the rows the taken case wrote itself are not blamed on the
        // refused save.
        const int rowsBefore = f().count("SELECT COUNT(*) FROM tblPartyBalance");
        const auto refusal = s.save(i);
        verifyRefusal(refusal, message, field);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance"), rowsBefore);
        // Also 0 in the taken case, because its setup deleted that row.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
    }

    // MODIFY and DELETE act only on the invoice loaded, as it was loaded.
    void modifyAndDeleteOnlyTheLoadedInvoice_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("another number") << "another number"
                                        << QString("Invoice # not found, please enter correct invoice #.");
        QTest::newRow("another sale type")
            << "another type" << QString("Invoice # not found, please enter correct invoice #.");
        QTest::newRow("deleted meanwhile")
            << "deleted" << QString("Invoice # not found, please enter correct invoice #.");
        QTest::newRow("changed meanwhile")
            << "changed" << QString("This invoice was changed by another user, please load it again.");
        QTest::newRow("stored date closed")
            << "closed" << QString("Sorry, you enter wrong date because data has closed at this date");
    }

    void modifyAndDeleteOnlyTheLoadedInvoice()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        SaleInvoiceStore s = store();
        // Invoices 8 and 9 both exist, so the another-number case aims at a real invoice that was
        // never loaded.
        QVERIFY(!s.save(workedInvoice(8)));
        QVERIFY(!s.save(workedInvoice(9)));
        auto loaded = s.load(kSaleVoucherType, 8);
        QVERIFY(loaded);
        SaleInvoice typed = loaded->invoice;
        // The typed date moves a day in every case, so no refusal comes from the typed date. In
        // the closed case, only the stored date is closed.
        typed.vDate = typed.vDate.addDays(1);
        if (what == "another number")
            typed.invoiceNo = 9;
        else if (what == "another type")
            typed.saleType = kChana;
        else if (what == "deleted") {
            // Another user on a second connection deletes or changes invoice 8 after this load,
            // before this user's modify and remove.
            auto other = f().connect();
            SaleInvoiceStore theirs(*other, "USMAN", openDay());
            auto theirLoad = theirs.load(kSaleVoucherType, 8);
            QVERIFY(!theirs.remove(kSaleVoucherType, 8, openDay(), *theirLoad));
        } else if (what == "changed") {
            auto other = f().connect();
            SaleInvoiceStore theirs(*other, "USMAN", openDay());
            auto theirLoad = theirs.load(kSaleVoucherType, 8);
            SaleInvoice theirEdit = theirLoad->invoice;
            theirEdit.rate = 210;
            QVERIFY(!theirs.modify(theirEdit, *theirLoad));
        } else if (what == "closed")
            f().closeBooksOn(loaded->invoice.vDate);
        // The snapshot is taken after the setup, so the deleted and changed cases compare against
        // the other user's result.
        const QStringList before = f().ledgerRows("SV", 8) + f().ledgerRows("SV", 9);
        const int invoices = f().count("SELECT COUNT(*) FROM tblSaleInvoice");

        // modify and remove must both return the same refusal and leave invoices 8 and 9 as they
        // were.
        auto modified = s.modify(typed, *loaded);
        QVERIFY(modified);
        QCOMPARE(modified->message, message);
        auto removed = s.remove(typed.voucherType(), typed.invoiceNo, typed.vDate, *loaded);
        QVERIFY(removed);
        QCOMPARE(removed->message, message);
        QCOMPARE(f().ledgerRows("SV", 8) + f().ledgerRows("SV", 9), before);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), invoices);
        f().verifyLedgerBalanced();
    }

    // The marks offered: every mark used, none empty.
    void marksSkipEmpty()
    {
        SaleInvoiceStore s = store();
        // Invoice 1 has mark AB, invoice 2 has an empty one, and kara invoice 3 is stored with an
        // empty Marka. markas lists AB once and no empty entry.
        SaleInvoice i = workedInvoice(1);
        QVERIFY(!s.save(i));
        i.invoiceNo = 2;
        i.marka = "";
        QVERIFY(!s.save(i));
        KaraSaleInvoiceStore kara(f().db(), kUser, openDay());
        KaraSaleInvoice k;
        k.invoiceNo = 3;
        k.vDate = openDay();
        k.buyerCode = kBuyer;
        QVERIFY(!kara.save(k));
        QCOMPARE(f().db().scalar("SELECT Marka FROM tblSaleInvoice WHERE InvoiceNo = 3").toString(), QString(""));
        QCOMPARE(s.markas(), QStringList({"AB"}));
    }

    // Two users save the same number at once: one invoice, one refusal.
    void sameNumberByTwoUsers()
    {
        // twoAtOnce runs the lambda on two connections, with i as 0 or 1, and collects each
        // returned text. The rates differ, so the two attempts are not identical.
        const QStringList results = f().twoAtOnce([](db::Database& conn, int i) {
            SaleInvoiceStore s(conn, i == 0 ? "BILAL" : "USMAN", openDay());
            SaleInvoice invoice = workedInvoice(40);
            invoice.rate = 200 + i;
            const auto refusal = s.save(calculateSaleInvoice(invoice));
            return refusal ? refusal->message : QStringLiteral("saved");
        });
        // Exactly one save wins and the other gets the number-taken refusal. Only the winner's
        // eight ledger rows exist.
        QCOMPARE(results.count("saved"), 1);
        QCOMPARE(results.count(QString("Invoice # already exist, please enter new invoice #.")), 1);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 1);
        QCOMPARE(f().ledgerRows("SV", 40).size(), 8);
        f().verifyLedgerBalanced();
    }

    // --- the sale soda book -----------------------------------------------

    void dealThroughItsLife()
    {
        // Deals are numbered from 1, refused as duplicates and loaded by number. As the last check
        // shows, they write no ledger rows with a nonzero voucher number.
        SaleDealStore deals(f().db(), kUser, openDay());
        QCOMPARE(deals.nextDealNo(), 1);
        QVERIFY(!deals.save(sampleDeal(1)));
        QCOMPARE(deals.save(sampleDeal(1))->message,
                 QString("Soda Book # already exist, please enter new soda book #."));
        QCOMPARE(deals.nextDealNo(), 2);
        auto loaded = deals.load(1);
        QVERIFY(loaded);
        // The apostrophe must come back exactly as typed.
        QCOMPARE(loaded->deal.remarks, QString("O'Brien's remark"));
        QCOMPARE(loaded->deal.buyerName, QString("کراچی دال ملز"));
        QCOMPARE(loaded->deal.quantity.toString(), QString("120"));
        SaleDeal changed = loaded->deal;
        changed.rate = 5500;
        changed.buyerCode = kOtherBuyer;
        QVERIFY(!deals.modify(changed, *loaded));
        QCOMPARE(deals.load(1)->deal.rate.toString(), QString("5500"));
        // remove and modify take a number and the loaded record. A number other than the one
        // loaded, or a deal already removed, is refused as not found.
        QCOMPARE(deals.remove(2, *loaded)->message,
                 QString("Soda Book # not found, please enter correct soda book #."));
        QVERIFY(!deals.remove(1, *loaded));
        QVERIFY(!deals.load(1));
        QCOMPARE(deals.modify(changed, *loaded)->message,
                 QString("Soda Book # not found, please enter correct soda book #."));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0"), 0);
    }

    void dealRefusals()
    {
        // Checked in order: number 0 is out of range, then the broker equals the buyer, then the
        // date is closed. None of them writes to tblSaleSodaBook.
        SaleDealStore deals(f().db(), kUser, openDay());
        SaleDeal d = sampleDeal(0);
        QCOMPARE(deals.save(d)->message,
                 QString("Soda Book # must be from 1 to 32767, please enter correct soda book #."));
        d.invoiceNo = 4;
        d.brokerCode = d.buyerCode;
        QCOMPARE(deals.save(d)->message, QString("Broker and Party name are same, system will not allow this entry."));
        d = sampleDeal(4);
        f().closeBooksOn(d.vDate);
        QCOMPARE(deals.save(d)->message, QString("Sorry, you enter wrong date because data has closed at this date"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook"), 0);
    }

    // A deal whose stored date the books have closed since is neither
    // modified nor deleted, whatever date the box now shows: the closed
    // period's message, with the focus on the date, and the deal stays.
    void dealWithAClosedStoredDate()
    {
        SaleDealStore deals(f().db(), kUser, openDay());
        SaleDeal d = sampleDeal(3);
        // Saved five days back while that day was open. Closing the books up to the day before
        // openDay() then covers the stored date but not openDay().
        d.vDate = openDay().addDays(-5);
        QVERIFY(!deals.save(d));
        auto loaded = deals.load(3);
        QVERIFY(loaded);
        f().closeBooksOn(openDay().addDays(-1));

        SaleDeal moved = loaded->deal;
        moved.vDate = openDay();  // an open day in the box
        moved.rate = 5900;
        const QString closed("Sorry, you enter wrong date because data has closed at this date");
        // Refused on the stored date even though the box shows an open day. Another user's store
        // given this user's loaded record is refused too, and the deal keeps rate 5400 and its old
        // date.
        test::verifyRefusal(deals.modify(moved, *loaded), closed, "mskDate");
        test::verifyRefusal(deals.remove(3, *loaded), closed, "mskDate");
        // Another user's connection alike.
        auto other = f().connect();
        SaleDealStore theirs(*other, "USMAN", openDay());
        test::verifyRefusal(theirs.remove(3, *loaded), closed, "mskDate");
        const auto stored = deals.load(3);
        QVERIFY(stored);
        QCOMPARE(stored->deal.rate.toString(), QString("5400"));
        QCOMPARE(stored->deal.vDate, openDay().addDays(-5));
    }

    void dealByTwoUsers()
    {
        // Both users save deal 7 at once, and only one can win.
        const QStringList results = f().twoAtOnce([](db::Database& conn, int i) {
            SaleDealStore deals(conn, i == 0 ? "BILAL" : "USMAN", openDay());
            const auto refusal = deals.save(sampleDeal(7));
            return refusal ? refusal->message : QStringLiteral("saved");
        });
        QCOMPARE(results.count("saved"), 1);
        QCOMPARE(results.count(QString("Soda Book # already exist, please enter new soda book #.")), 1);

        // A deal another user changed since the load is not overwritten.
        SaleDealStore mine(f().db(), kUser, openDay());
        auto loaded = mine.load(7);
        auto other = f().connect();
        SaleDealStore theirs(*other, "USMAN", openDay());
        // The other user loads and modifies after this user's load, so this user's edit at 6100 is
        // refused and 6000 stands.
        auto theirLoad = theirs.load(7);
        SaleDeal theirEdit = theirLoad->deal;
        theirEdit.rate = 6000;
        QVERIFY(!theirs.modify(theirEdit, *theirLoad));
        SaleDeal myEdit = loaded->deal;
        myEdit.rate = 6100;
        QCOMPARE(mine.modify(myEdit, *loaded)->message, QString("This soda book was changed by another user, please load it again."));
        QCOMPARE(mine.load(7)->deal.rate.toString(), QString("6000"));
    }
};

QTEST_MAIN(TestSaleInvoiceStore)
#include "tst_saleinvoicestore.moc"
