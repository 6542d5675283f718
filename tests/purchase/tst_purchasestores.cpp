// The purchase stores on a real database: the invoices' document rows and
// ledger rows through save, load, modify and delete, with the ledger
// balanced after every step; the refusals that leave the database as it was;
// the deal book; and two users working on the same numbers at once.

#include "PurchaseTestHelpers.h"
#include "ledger/PostingEntry.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseDealStore.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <algorithm>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

using namespace corvans;
using namespace corvans::purchase;
using test::dec;

namespace {

// The fixture's accounts and items (TestDatabase's small chart).
const QString kSellerA = QStringLiteral("10-10-001");
// Second seller, used when MODIFY moves an invoice to another party and as the other user's party
// in chana edits.
const QString kSellerB = QStringLiteral("10-10-002");
const QString kBrokerA = QStringLiteral("12-10-001");
// In the worked rows this account takes the debit of brokerage plus discount, e.g. 220 + 22 = 242.
const QString kExpense = QStringLiteral("21-10-001");
const QString kChana = QStringLiteral("01-01-002");   // goods account 22-10-002
const QString kMasoor = QStringLiteral("01-01-003");  // goods account 22-10-001
const QString kUser = QStringLiteral("ADMINISTRATOR");

// Reads the stored Urdu name for a code. Deals built below carry these names so that a loaded deal
// compares equal to the one saved.
QString urduName(db::Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo WHERE PartyCode = ?"), {code}).toString();
}

template <class R>
void setParties(db::Database& db, R& r, const QString& seller, const QString& item)
{
    test::setFixtureParties(db, r, seller, item);
}

}  // namespace

class TestPurchaseStores : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    QDate m_open;   // a day after the closing date
    // Entry day handed to every save and modify, one day after the document date m_open.
    QDate m_today;

    db::Database& db() { return m_db->db(); }
    // Opens a second, independent connection to the same database, standing in for a second user.
    std::unique_ptr<db::Database> connect() { return test::connectAgain(*m_db); }
    // A NULL scalar, such as MAX over an empty table, comes back as 0 through toInt.
    int count(const QString& sql, const QVariantList& values = {})
    {
        return db().scalar(sql, values).toInt();
    }
    // Yields space-separated account:D|C:amount entries for one voucher, or an empty string when
    // the voucher has no ledger rows.
    QString ledgerText(const QString& type, int number) { return test::ledgerText(db(), type, number); }
    // Ascending SrNo of each ledger row of one voucher. Comparing these before and after a MODIFY
    // shows which rows were kept rather than rewritten.
    std::vector<long long> srNos(const QString& type, int number)
    {
        std::vector<long long> out;
        for (const db::Row& r : db().select(QStringLiteral("SELECT SrNo FROM tblPartyBalance WHERE VoucherType = ? "
                                                           "AND VoucherNo = ? ORDER BY SrNo"),
                                            {type, number}))
            out.push_back(r.integer(QStringLiteral("SrNo")));
        return out;
    }
    void verifyLedgerBalanced() { test::verifyLedgerBalanced(db()); }
    // Everything the stores write, for "nothing changed" checks.
    QString snapshot()
    {
        QStringList parts;
        for (const QString& t : {QStringLiteral("tblPurchaseInvoice"), QStringLiteral("tblPurchaseChana"),
                                 QStringLiteral("tblPurchaseSodaBook")})
            parts << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)));
        parts << ledgerText(kPurchaseVoucherType, 1) << ledgerText(kChanaVoucherType, 1)
              << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")));
        return parts.join(QLatin1Char('|'));
    }

    PurchaseInvoice invoice(int number) { return test::workedPurchaseInvoice(db(), number, m_open); }
    PurchaseChana chana(int number) { return test::workedChana(db(), number, m_open); }

    // Every field is filled, names included, so load(n)->record can be compared with deal(n) as a
    // whole.
    PurchaseDeal deal(int number)
    {
        PurchaseDeal d;
        d.invoiceNo = number;
        d.vDate = m_open;
        d.brokerCode = kBrokerA;
        d.brokerName = urduName(db(), kBrokerA);
        d.sellerCode = kSellerA;
        d.sellerName = urduName(db(), kSellerA);
        d.itemCode = kChana;
        d.itemName = QStringLiteral("چنا");
        d.quantity = 100;
        d.rate = 2500;
        d.pRate = 2450;
        d.loading = QStringLiteral("مل پر");
        d.remarks = QStringLiteral("نقد ادائیگی");
        return d;
    }

private slots:
    // Books closed on 30 June 2026 make m_open (10 July) an open date. m_today is the following
    // day.
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        test::closeBooksOn(db(), QDate(2026, 6, 30));
        m_open = QDate(2026, 7, 10);
        m_today = m_open.addDays(1);
    }
    void cleanup() { m_db.reset(); }

    // --- purchase invoices ---------------------------------------------------

    void invoiceSavesLoadsAndPosts_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("unloading");
        QTest::addColumn<QString>("brokerage");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rows");
        // karaya kanta 500 and munshiana 200 throughout, unless the weight is small
        QTest::newRow("worked") << "22" << "1104" << "2500" << "300" << "220" << "22"
                                << "22-10-002:D:68625 10-10-001:C:67625 20-10-018:C:22 20-10-011:C:200 "
                                   "20-10-014:C:300 20-10-017:C:500 12-10-001:C:220 21-10-001:D:242";
        // The charge rows post the whole values the payable counted; the
        // invoice row keeps 7.5 and 12.5.
        QTest::newRow("fractional charges") << "3" << "300" << "2000" << "7.5" << "12.5" << "3"
                                            << "22-10-002:D:14950 10-10-001:C:14242 20-10-018:C:3 20-10-011:C:200 "
                                               "20-10-014:C:8 20-10-017:C:500 12-10-001:C:12 21-10-001:D:15";
        // A brokerage of 0.5 counts as 0: no broker row and no expense row.
        QTest::newRow("one bag, brokerage below one") << "1" << "100" << "4000" << "0" << "0.5" << "0"
                                                      << "22-10-002:D:10000 10-10-001:C:9300 20-10-011:C:200 "
                                                         "20-10-017:C:500";
        // The goods value 17,940,150 is above 2^24 = 16,777,216, past which a 32-bit float can no
        // longer hold every whole number. The posted amounts must still come out exact: 17940150 −
        // 700 = 17939450.
        QTest::newRow("above 2^24") << "900" << "80000" << "9000" << "0" << "90000" << "0"
                                    << "22-10-002:D:17940150 10-10-001:C:17939450 20-10-011:C:200 "
                                       "20-10-017:C:500 12-10-001:C:90000 21-10-001:D:90000";
    }
    void invoiceSavesLoadsAndPosts()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, unloading);
        QFETCH(QString, brokerage);
        QFETCH(QString, discount);
        QFETCH(QString, rows);
        PurchaseInvoice r = invoice(5);
        r.quantity = dec(quantity);
        // Only the quantity is set before afterLeaving. The weight, rate and totals assigned
        // afterwards are therefore the test's values, whatever that step derived.
        // withPerUnitValuesFromTotals then derives the per-unit fields from those totals.
        r = afterLeaving(r, PurchaseInvoiceBox::Quantity);
        r.weight = dec(weight);
        r.rate = dec(rate);
        r.unloadingTotal = dec(unloading);
        r.brokerySellerTotal = dec(brokerage);
        r.discountTotal = dec(discount);
        r = withPerUnitValuesFromTotals(r);

        PurchaseInvoiceStore store(db());
        // nextNumber follows the highest saved number, not the count of invoices. It gives 1 on an
        // empty table and 6 after invoice 5 alone.
        QCOMPARE(store.nextNumber(), 1);
        QVERIFY(!store.save(r, kUser, m_today));
        QCOMPARE(ledgerText(kPurchaseVoucherType, 5), rows);
        verifyLedgerBalanced();
        QCOMPARE(store.nextNumber(), 6);
        // The ledger rows of the voucher carry the invoice number, and it reads back as "5".
        QCOMPARE(db().scalar(QStringLiteral("SELECT InvoiceNo FROM tblPartyBalance WHERE VoucherType = 'PV' "
                                            "GROUP BY InvoiceNo")).toString(),
                 QStringLiteral("5"));

        const auto loaded = store.load(5);
        QVERIFY(loaded);
        // The loaded record differs from the saved one only in itemAccountCode, which the store
        // fills in from the item's coding.
        PurchaseInvoice expected = r;
        expected.itemAccountCode = QStringLiteral("22-10-002");
        QCOMPARE(loaded->record, expected);
        QCOMPARE(loaded->record.unloadingTotal, dec(unloading));  // kept as typed
        // One SrNo per expected ledger row. The rows string has one space fewer than it has
        // entries, e.g. 8 entries in the worked case.
        QCOMPARE(loaded->posted.srNos.size(), size_t(rows.count(QLatin1Char(' ')) + 1));

        // Removal needs the loaded copy, the number currently shown and a date. Afterwards both
        // the document and its ledger rows are gone.
        QVERIFY(!store.remove(*loaded, 5, m_open));
        QVERIFY(!store.exists(5));
        QCOMPARE(ledgerText(kPurchaseVoucherType, 5), QString());
        verifyLedgerBalanced();
    }

    // MODIFY with another seller, another item, another broker, a charge
    // added, one changed and one removed: every row it keeps keeps its
    // SrNo and moves to its new account.
    void invoiceModifyMovesRowsBySrNo()
    {
        PurchaseInvoiceStore store(db());
        QVERIFY(!store.save(invoice(8), kUser, m_today));
        const auto loaded = store.load(8);
        QVERIFY(loaded);
        const std::vector<long long> before = srNos(kPurchaseVoucherType, 8);
        // The worked invoice posts 8 rows. Index 3, the 20-10-011 munshiana row, is the one the
        // change below drops.
        QCOMPARE(before.size(), size_t(8));

        PurchaseInvoice r = loaded->record;
        setParties(db(), r, kSellerB, kMasoor);
        r.brokerCode = QStringLiteral("11-10-002");  // another account as broker
        r.munshiana = 0;                              // row 4 goes
        r.unloadingTotal = dec("7.5");                // row 6 changes
        r.taxTotal = 100;                             // row 5 comes
        QVERIFY(!store.modify(*loaded, r, kUser, m_today));
        // New payable 68017 = 68625 − unloading 8 − karaya kanta 500 − tax 100, with no munshiana.
        // The new tax row comes last. Credits 68017 + 22 + 8 + 500 + 220 + 100 = 68867 equal
        // debits 68625 + 242.
        QCOMPARE(ledgerText(kPurchaseVoucherType, 8),
                 QStringLiteral("22-10-001:D:68625 10-10-002:C:68017 20-10-018:C:22 20-10-014:C:8 "
                                "20-10-017:C:500 11-10-002:C:220 21-10-001:D:242 20-10-013:C:100"));
        verifyLedgerBalanced();
        const std::vector<long long> after = srNos(kPurchaseVoucherType, 8);
        // Rows 1, 2, 3, 6, 7, 8 and 9 kept their SrNo; row 4's went; row 5 is new.
        QCOMPARE(after.size(), size_t(8));
        // Every surviving row of the original, index 3 excepted, must still be present under the
        // same SrNo.
        for (size_t i : {0, 1, 2, 4, 5, 6, 7})
            QVERIFY2(std::find(after.begin(), after.end(), before[i]) != after.end(), qPrintable(QString::number(i)));
        QVERIFY(std::find(after.begin(), after.end(), before[3]) == after.end());

        // A load of the modified invoice keeps the typed 7.5.
        const auto again = store.load(8);
        QVERIFY(again);
        QCOMPARE(again->record.unloadingTotal, dec("7.5"));
        QCOMPARE(again->record.sellerCode, kSellerB);
        // The goods account follows the new item: masoor's 22-10-001 replaces chana's 22-10-002.
        QCOMPARE(again->record.itemAccountCode, QStringLiteral("22-10-001"));

        // Brokerage brought to 0: the broker and expense rows go; the
        // discount must go with it.
        PurchaseInvoice noBrokerage = again->record;
        noBrokerage.brokerySellerTotal = 0;
        noBrokerage.discountTotal = 0;
        QVERIFY(!store.modify(*again, noBrokerage, kUser, m_today));
        // With brokerage and discount both 0, the broker row, the 22 discount row and the 242
        // expense row all go. The payable stays 68017, which now equals the single debit 68625
        // less the 608 of charges.
        QCOMPARE(ledgerText(kPurchaseVoucherType, 8),
                 QStringLiteral("22-10-001:D:68625 10-10-002:C:68017 20-10-014:C:8 20-10-017:C:500 20-10-013:C:100"));
        verifyLedgerBalanced();
    }

    // Two rows on one account stay apart: the item's goods account taken
    // as the expense account too.
    void invoiceRowsOnOneAccountStayApart()
    {
        PurchaseInvoiceStore store(db());
        PurchaseInvoice r = invoice(3);
        // The expense account is set to the item's own goods account. The brokerage debit and the
        // goods debit then land on one account.
        r.incomeCode = QStringLiteral("22-10-002");
        QVERIFY(!store.save(r, kUser, m_today));
        const auto loaded = store.load(3);
        QVERIFY(loaded);
        PurchaseInvoice changed = loaded->record;
        changed.brokerySellerTotal = 300;
        QVERIFY(!store.modify(*loaded, changed, kUser, m_today));
        // After brokerage 300, the expense debit of 322 (300 + 22) stays a separate row from the
        // 68625 goods debit rather than merging into one 68947 row.
        QCOMPARE(ledgerText(kPurchaseVoucherType, 3),
                 QStringLiteral("22-10-002:D:68625 10-10-001:C:67625 20-10-018:C:22 20-10-011:C:200 "
                                "20-10-014:C:300 20-10-017:C:500 12-10-001:C:300 22-10-002:D:322"));
        verifyLedgerBalanced();
    }

    // Entries the store refuses: the message, the field, and nothing written.
    void invoiceRefusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("number 0") << "number 0"
                                  << QString("Invoice # must be from 1 to 32767, please enter correct invoice #.")
                                  << "txtInvoiceNo";
        QTest::newRow("number 32768") << "number 32768"
                                      << QString("Invoice # must be from 1 to 32767, please enter correct invoice #.")
                                      << "txtInvoiceNo";
        QTest::newRow("no date") << "no date" << QString("Date is missing, please enter proper date") << "mskDate";
        QTest::newRow("closed date") << "closed date"
                                     << QString("Sorry, you enter wrong date because data has closed at this date")
                                     << "mskDate";
        QTest::newRow("item without account")
            << "item without account" << QString("Debit A/C is missing, Please check item coding.") << "utItemName";
        QTest::newRow("discount without brokerage")
            << "discount without brokerage" << QString("Discount needs a brokerage amount, please enter brokerage.")
            << "txtBrokerySeller";
        QTest::newRow("brokerage without broker")
            << "brokerage without broker" << QString("Broker A/C is missing, Please check broker name.")
            << "utBrokerName";
        QTest::newRow("payable below 0")
            << "payable below 0" << QString("Net payable can not be less than zero, please check weight and charges.")
            << "txtWeight";
        QTest::newRow("number taken") << "number taken"
                                      << QString("Invoice # already exist, please enter new invoice #.")
                                      << "txtInvoiceNo";
    }
    // Invoice 1 is saved first so that "number taken" has something to collide with. Item
    // 01-01-009 is coded with an empty account for "item without account". The snapshot follows
    // both, so any refused save must leave it unchanged.
    void invoiceRefusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        QFETCH(QString, field);
        PurchaseInvoiceStore store(db());
        QVERIFY(!store.save(invoice(1), kUser, m_today));
        db().exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                 "AccountCode, UserName, EntryDate) VALUES ('01-01-009', 'BARE', 'خالی', 40, '', "
                                 "'ADMINISTRATOR', ?)"),
                  {m_today});
        const QString before = snapshot();

        PurchaseInvoice r = invoice(2);
        // Each case changes one field of an otherwise acceptable invoice 2. A brokerage of 0.4 is
        // below one, so the discount is left without a brokerage. Karaya kanta 70000 exceeds the
        // 68625 goods value, which pushes the payable below zero. The closing date itself counts
        // as closed.
        if (what == "number 0")
            r.invoiceNo = 0;
        else if (what == "number 32768")
            r.invoiceNo = 32768;
        else if (what == "no date")
            r.vDate = QDate();
        else if (what == "closed date")
            r.vDate = ledger::closingDate(db());
        else if (what == "item without account")
            r.itemCode = QStringLiteral("01-01-009");
        else if (what == "discount without brokerage")
            r.brokerySellerTotal = dec("0.4");
        else if (what == "brokerage without broker")
            r.brokerCode = kEmptyCode;
        else if (what == "payable below 0")
            r.karayaKanta = 70000;
        else if (what == "number taken")
            r.invoiceNo = 1;
        // The item's account on the record is never trusted: the store
        // looks it up from the item code.
        r.itemAccountCode = QStringLiteral("22-10-002");
        // The refusal must carry both the expected message and the name of the field to focus.
        test::verifyRefusal(store.save(r, kUser, m_today), message, field);
        QCOMPARE(snapshot(), before);
    }

    // MODIFY and DELETE act only on the invoice loaded, while it is as loaded.
    void invoiceModifyAndDeleteOnlyTheLoaded()
    {
        PurchaseInvoiceStore store(db());
        QVERIFY(!store.save(invoice(1), kUser, m_today));
        QVERIFY(!store.save(invoice(2), kUser, m_today));
        const auto loaded = store.load(1);
        QVERIFY(loaded);
        const QString before = snapshot();

        PurchaseInvoice other = loaded->record;
        other.invoiceNo = 2;  // the box shows another number than the one loaded
        // Invoice 2 exists, yet the box number differs from the loaded number 1. Both MODIFY and
        // DELETE answer "not found" rather than acting on invoice 2.
        test::verifyRefusal(store.modify(*loaded, other, kUser, m_today),
                            QString("Invoice # not found, please enter correct invoice #."), "txtInvoiceNo");
        test::verifyRefusal(store.remove(*loaded, 2, m_open),
                            QString("Invoice # not found, please enter correct invoice #."), "txtInvoiceNo");
        // The stored date is closed now.
        db().exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {m_open});
        PurchaseInvoice later = loaded->record;
        later.vDate = m_open.addDays(5);
        test::verifyRefusal(store.modify(*loaded, later, kUser, m_today),
                            QString("Sorry, you enter wrong date because data has closed at this date"), "mskDate");
        test::verifyRefusal(store.remove(*loaded, 1, later.vDate),
                            QString("Sorry, you enter wrong date because data has closed at this date"), "mskDate");
        QCOMPARE(snapshot(), before);
    }

    // --- two users -----------------------------------------------------------

    void twoUsersOnOneInvoice()
    {
        // Each store works on its own connection, so the two stores behave as two users on one
        // database.
        auto second = connect();
        PurchaseInvoiceStore a(db());
        PurchaseInvoiceStore b(*second);
        // The same number saved by both: the second is told, nothing overwritten.
        QVERIFY(!a.save(invoice(4), QStringLiteral("ALI"), m_today));
        PurchaseInvoice byB = invoice(4);
        byB.rate = 3000;
        test::verifyRefusal(b.save(byB, QStringLiteral("BILAL"), m_today),
                            QString("Invoice # already exist, please enter new invoice #."), "txtInvoiceNo");
        // A's save survives B's attempt, and the rate stays 2500 rather than B's 3000.
        QCOMPARE(a.load(4)->record.rate, Decimal(2500));
        verifyLedgerBalanced();

        // Both load it; B modifies first; A's modify and delete are refused.
        const auto loadedA = a.load(4);
        const auto loadedB = b.load(4);
        PurchaseInvoice changed = loadedB->record;
        changed.munshiana = 300;
        QVERIFY(!b.modify(*loadedB, changed, QStringLiteral("BILAL"), m_today));
        const QString afterB = snapshot();
        PurchaseInvoice mine = loadedA->record;
        mine.karayaKanta = 0;
        // A's copy was loaded before B's MODIFY. Since the stored invoice no longer matches it,
        // both A's MODIFY and A's DELETE are refused.
        test::verifyRefusal(a.modify(*loadedA, mine, QStringLiteral("ALI"), m_today),
                            QString("This invoice was changed by another user, please load it again."), "txtInvoiceNo");
        test::verifyRefusal(a.remove(*loadedA, 4, m_open),
                            QString("This invoice was changed by another user, please load it again."), "txtInvoiceNo");
        QCOMPARE(snapshot(), afterB);

        // B deletes it; A, having loaded it again before, finds it gone.
        const auto reloadedA = a.load(4);
        QVERIFY(!b.remove(*b.load(4), 4, m_open));
        test::verifyRefusal(a.modify(*reloadedA, reloadedA->record, QStringLiteral("ALI"), m_today),
                            QString("Invoice # not found, please enter correct invoice #."), "txtInvoiceNo");
        test::verifyRefusal(a.remove(*reloadedA, 4, m_open),
                            QString("Invoice # not found, please enter correct invoice #."), "txtInvoiceNo");
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'PV'")), 0);
        verifyLedgerBalanced();
    }

    // Four users save the next number at once, over and over: each number
    // is saved once, with its own ledger rows, and the ledger balances.
    void numbersSavedAtOnceAreNeverShared()
    {
        // Each thread opens its own connection and then waits on the latch, so all four start
        // saving together. A thread loops until it has 5 successful saves. An "already exist"
        // refusal is retried with a fresh nextNumber. Any other refusal, or any exception, is
        // collected under the mutex and fails the test after the join.
        constexpr int kUsers = 4, kSaves = 5;
        std::atomic<int> refused = 0;
        std::latch start(kUsers);
        std::mutex guard;
        QStringList failures;
        std::vector<std::thread> threads;
        const PurchaseInvoice sample = invoice(1);
        for (int u = 0; u < kUsers; ++u) {
            threads.emplace_back([&, u] {
                try {
                    const auto conn = connect();
                    PurchaseInvoiceStore store(*conn);
                    start.arrive_and_wait();
                    for (int n = 0; n < kSaves;) {
                        PurchaseInvoice r = sample;
                        r.invoiceNo = store.nextNumber();
                        const auto refusal = store.save(r, QStringLiteral("USER%1").arg(u), m_today);
                        if (!refusal) {
                            ++n;
                        } else if (refusal->message ==
                                   QString("Invoice # already exist, please enter new invoice #.")) {
                            ++refused;
                        } else {
                            throw std::runtime_error(refusal->message.toStdString());
                        }
                    }
                } catch (const std::exception& e) {
                    const std::lock_guard lock(guard);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // 20 invoices with a highest number of 20, with duplicates refused by the store, means
        // numbers 1 to 20 were each saved once, with no gaps.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseInvoice")), kUsers * kSaves);
        QCOMPARE(count(QStringLiteral("SELECT MAX(InvoiceNo) FROM tblPurchaseInvoice")), kUsers * kSaves);
        // Each save of the worked invoice posts 8 rows, so 4 × 5 × 8 = 160.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'PV'")),
                 kUsers * kSaves * 8);
        verifyLedgerBalanced();
    }

    // --- chana invoices --------------------------------------------------------

    void chanaThroughEveryStep()
    {
        PurchaseChanaStore store(db());
        QVERIFY(!store.save(chana(1), kUser, m_today));
        // purchase amount 960 - 100 watta; payable 770
        QCOMPARE(ledgerText(kChanaVoucherType, 1),
                 QStringLiteral("22-10-002:D:860 10-10-001:C:770 20-10-018:C:2 20-10-011:C:10 20-10-014:C:30 "
                                "20-10-017:C:50 12-10-001:C:20 21-10-001:D:22"));
        verifyLedgerBalanced();

        const auto loaded = store.load(1);
        QVERIFY(loaded);
        PurchaseChana expected = chana(1);
        expected.itemAccountCode = QStringLiteral("22-10-002");
        QCOMPARE(loaded->record, expected);
        QCOMPARE(loaded->record.nami, Decimal(1));  // the typed per-bag value, as stored

        PurchaseChana changed = loaded->record;
        changed.nami = dec("1.5");
        changed.unloadingTotal = 0;
        changed.sellerCode = kSellerB;
        QVERIFY(!store.modify(*loaded, changed, kUser, m_today));
        QCOMPARE(store.load(1)->record.nami, dec("1.5"));
        verifyLedgerBalanced();
        // With unloading set to 0, the 20-10-014 row is dropped on MODIFY.
        QVERIFY(!ledgerText(kChanaVoucherType, 1).contains(QStringLiteral("20-10-014")));

        // A "PV" invoice of the same number is another document.
        QVERIFY(!PurchaseInvoiceStore(db()).save(invoice(1), kUser, m_today));
        QVERIFY(!store.remove(*store.load(1), 1, m_open));
        QCOMPARE(ledgerText(kChanaVoucherType, 1), QString());
        QVERIFY(!ledgerText(kPurchaseVoucherType, 1).isEmpty());
        verifyLedgerBalanced();
    }

    // --- deals -------------------------------------------------------------------

    void dealThroughEveryStep()
    {
        PurchaseDealStore store(db());
        QCOMPARE(store.nextNumber(), 1);
        QVERIFY(!store.save(deal(41), kUser, m_today));
        // Saving deal 41 on an empty book makes the next number 42.
        QCOMPARE(store.nextNumber(), 42);
        test::verifyRefusal(store.save(deal(41), kUser, m_today),
                            QString("Soda Book # already exist, please enter new soda book #."), "txtInvoiceNo");
        // Every ledger row present is of type JV, which shows saving a deal posts no rows of
        // another voucher type.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")),
                 count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherType = 'JV'")));

        const auto loaded = store.load(41);
        QVERIFY(loaded);
        QCOMPARE(loaded->record, deal(41));

        // An invoice entered under the deal's number starts from it.
        PurchaseInvoice r;
        // The invoice starts from the deal's number, seller and rate.
        prefillFromDeal(r, loaded->record);
        QCOMPARE(r.invoiceNo, 41);
        QCOMPARE(r.sellerCode, kSellerA);
        QCOMPARE(r.rate, Decimal(2500));

        PurchaseDeal changed = loaded->record;
        changed.rate = 2600;
        // Remarks holding a quote, a semicolon and a comment marker must load back unchanged.
        changed.remarks = QStringLiteral("it's a quote: ' ; --");
        QVERIFY(!store.modify(*loaded, changed, kUser, m_today));
        QCOMPARE(store.load(41)->record, changed);
        // The loaded deal is no longer as stored.
        test::verifyRefusal(store.modify(*loaded, changed, kUser, m_today),
                            QString("This soda book was changed by another user, please load it again."),
                            "txtInvoiceNo");
        test::verifyRefusal(store.remove(*loaded, 41, m_open),
                            QString("This soda book was changed by another user, please load it again."),
                            "txtInvoiceNo");

        const auto again = store.load(41);
        // The deal books word it as the sale soda book does.
        const QString notFound = QStringLiteral("Soda Book # not found, please enter correct soda book #.");
        // DELETE with a number in the box other than the one loaded, 40 against 41, is refused as
        // not found.
        test::verifyRefusal(store.remove(*again, 40, m_open), notFound, "txtInvoiceNo");
        QVERIFY(!store.remove(*again, 41, m_open));
        // After the deal is deleted, a MODIFY from the same fresh copy finds nothing.
        test::verifyRefusal(store.modify(*again, changed, kUser, m_today), notFound, "txtInvoiceNo");
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")), 0);
    }

    // A deal whose stored date the books have closed since is neither
    // modified nor deleted, whatever date the box now shows: the closed
    // period's message, with the focus on the date; the deal stays as
    // stored.
    void dealWithAClosedStoredDate()
    {
        PurchaseDealStore store(db());
        QVERIFY(!store.save(deal(5), kUser, m_today));
        const auto loaded = store.load(5);
        QVERIFY(loaded);
        // Closes the books on the deal's own date, m_open.
        test::closeBooksOn(db(), m_open);

        PurchaseDeal moved = loaded->record;
        moved.vDate = m_open.addDays(10);  // an open day in the box
        moved.rate = 2700;
        const QString closed("Sorry, you enter wrong date because data has closed at this date");
        test::verifyRefusal(store.modify(*loaded, moved, kUser, m_today), closed, "mskDate");
        test::verifyRefusal(store.remove(*loaded, 5, moved.vDate), closed, "mskDate");
        // From a second connection alike.
        auto second = connect();
        // The refusal holds for a second connection too, so it rests on what is stored rather than
        // on the first store's state.
        test::verifyRefusal(PurchaseDealStore(*second).modify(*loaded, moved, QStringLiteral("BILAL"), m_today),
                            closed, "mskDate");
        // The deal loads exactly as first saved.
        QCOMPARE(store.load(5)->record, deal(5));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")), 1);
    }

    void dealRefusals()
    {
        PurchaseDealStore store(db());
        PurchaseDeal sameParties = deal(1);
        // Seller and broker set to the same code is refused, with the focus on the broker box.
        sameParties.sellerCode = sameParties.brokerCode;
        test::verifyRefusal(store.save(sameParties, kUser, m_today),
                            QString("Broker and Party name are same, system will not allow this entry."),
                            "utBrokerName");
        PurchaseDeal closed = deal(1);
        // A deal dated on the closing date itself is refused.
        closed.vDate = ledger::closingDate(db());
        test::verifyRefusal(store.save(closed, kUser, m_today), QString("Sorry, you enter wrong date because data has closed at this date"), "mskDate");
        test::verifyRefusal(store.save(deal(0), kUser, m_today),
                            "Soda Book # must be from 1 to 32767, please enter correct soda book #.", "txtInvoiceNo");
        // No broker is allowed; the empty code is stored as the box shows it.
        PurchaseDeal noBroker = deal(2);
        noBroker.brokerCode = kEmptyCode;
        noBroker.brokerName.clear();
        QVERIFY(!store.save(noBroker, kUser, m_today));
        QCOMPARE(store.load(2)->record.brokerCode, kEmptyCode);
        // Only the broker-less deal was written; the three refused saves added nothing.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook")), 1);

        // A second user saving the number just taken is told so.
        auto second = connect();
        test::verifyRefusal(PurchaseDealStore(*second).save(deal(2), QStringLiteral("BILAL"), m_today),
                            QString("Soda Book # already exist, please enter new soda book #."), "txtInvoiceNo");
        // The second user's refused save leaves the first user's deal untouched, empty broker code
        // included.
        QCOMPARE(store.load(2)->record.brokerCode, kEmptyCode);
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestPurchaseStores)
#include "tst_purchasestores.moc"
