// Post-dated cheque rows: the amount and number boxes read as numbers, the
// row written by save and modify column by column, deletion by type and
// number, loading by number alone, the list of one type, and the account and
// care-of look-ups. Cheques never reach the ledger.

#include "platform/db/Catalog.h"
#include "shell/SharedState.h"
#include "shell/VoucherNumbering.h"
#include "support/TestDatabase.h"
#include "vouchers/PostDatedChequeStore.h"

#include <QTest>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

using namespace corvans;
using namespace corvans::vouchers;

namespace {

// The voucher type and status are left at their defaults, which saveWritesTheRowAsTyped shows are
// stored as "PD" and "POST DATED".
PostDatedCheque sample(int number)
{
    PostDatedCheque c;
    c.voucherNo = number;
    c.partyName = QStringLiteral("AHMAD TRADERS");
    c.partyCode = QStringLiteral("10-10-001");
    c.vDate = QDate(2024, 8, 1);
    c.chequeDate = QDate(2024, 9, 15);
    c.description = QStringLiteral("FIRST INSTALMENT");
    c.amount = *Decimal::parse(u"150000.75");
    c.bankName = QStringLiteral("CITY BANK");
    c.bankCode = QStringLiteral("19-20-001");
    c.careOf = QStringLiteral("HAJI SAHIB");
    return c;
}

}  // namespace

// Each test function gets a fresh database with the small chart. Tests that need more than one
// user open extra connections to it through connect.
class TestChequeStore : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    db::Database& db() { return m_db->db(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    int ledgerRows() { return count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")); }
    // Gives a separate connection to the fixture's database, just as TestDatabase::openAnother
    // does; the two-user and four-thread tests each need connections of their own.
    std::unique_ptr<db::Database> connect()
    {
        return m_db->engine() == db::Engine::PostgreSQL
            ? db::Database::openPostgres(test::testPgServer(), m_db->name())
            : db::Database::openSqlite(db::sqliteFilePath(m_db->folder(), m_db->name()));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        // The shared DbConnection is set only after the database exists. cleanup clears it before
        // reset, so the global never points at a destroyed Database.
        DbConnection = &db();
    }
    void cleanup()
    {
        DbConnection = nullptr;
        m_db.reset();
    }

    // Only unsigned digits with at most one point are read. A point may lead or trail, so "12."
    // reads as 12 and ".5" reads as 0.5.
    void amountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");  // empty: refused
        QTest::newRow("empty box") << "" << "";
        QTest::newRow("lone point") << "." << "";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("sign") << "-5" << "";
        QTest::newRow("space") << " 5" << "";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("whole") << "150000" << "150000";
        QTest::newRow("trailing point") << "12." << "12";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("fraction kept exactly") << "1234567.89" << "1234567.89";
        QTest::newRow("eleven digits") << "99999999999" << "99999999999";
    }
    void amountText()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        // The result is compared through Decimal::toString, so "12." must come back as "12" and
        // "1234567.89" must keep both fraction digits.
        const std::optional<Decimal> read = chequeAmountFromText(text);
        if (amount.isEmpty())
            QVERIFY(!read);
        else
            QCOMPARE(read.value().toString(), amount);
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("text");
        // -1 is never a valid row value, so it marks every refused text.
        QTest::addColumn<int>("number");  // -1: no number
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("zero") << "0" << 0;
        // 2147483647 is the largest int. One more must be refused rather than wrap round to a
        // negative number.
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("one beyond") << "2147483648" << -1;
        // Thirty-five nines exceed every built-in integer type.
        QTest::newRow("35 digits") << QString(35, u'9') << -1;
        QTest::newRow("not digits") << "1 2" << -1;
    }
    void numberText()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        const std::optional<int> read = chequeNoFromText(text);
        // value_or(-1) folds "no number" into the -1 of the data column, so one comparison covers
        // both outcomes.
        QCOMPARE(read.value_or(-1), number);
    }

    // NextDocumentNo gives one more than the largest VoucherNo in the whole table, whatever the
    // type, and it never fills gaps. Saving 1 gives 2. Saving 5 gives 6, not 3. Saving XX 9 gives
    // 10. Deleting 9 gives 6 again.
    void numberingOverTheWholeTable()
    {
        const QString table = QStringLiteral("tblPostDatedCheque");
        PostDatedChequeStore store(db());
        // An empty table starts the numbering at 1.
        QCOMPARE(NextDocumentNo(table), 1LL);
        store.save(sample(1), QStringLiteral("ALI"), QDate(2024, 8, 2));
        QCOMPARE(NextDocumentNo(table), 2LL);
        store.save(sample(5), QStringLiteral("ALI"), QDate(2024, 8, 2));
        QCOMPARE(NextDocumentNo(table), 6LL);
        // Rows of another type count too.
        PostDatedCheque other = sample(9);
        other.voucherType = QStringLiteral("XX");
        store.save(other, QStringLiteral("ALI"), QDate(2024, 8, 2));
        QCOMPARE(NextDocumentNo(table), 10LL);
        // Deleting the largest number offers it again.
        QCOMPARE(store.remove(QStringLiteral("XX"), 9), 1);
        QCOMPARE(NextDocumentNo(table), 6LL);
    }

    void saveWritesTheRowAsTyped()
    {
        PostDatedChequeStore store(db());
        const int ledgerBefore = ledgerRows();
        PostDatedCheque c = sample(3);
        // Names are stored as they stand, apostrophes included.
        c.partyName = QStringLiteral("D'SOUZA & CO");
        c.description = QStringLiteral("O'CLOCK; \"X\"");
        // The user name and date passed to save become the UserName and EntryDate stamps read back
        // below.
        store.save(c, QStringLiteral("ALI"), QDate(2024, 8, 2));

        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblPostDatedCheque"));
        QVERIFY(row);
        QCOMPARE(row->text("VoucherType"), QStringLiteral("PD"));
        QCOMPARE(row->integer("VoucherNo"), 3);
        QCOMPARE(row->text("PartyName"), QStringLiteral("D'SOUZA & CO"));
        QCOMPARE(row->text("PartyCode"), QStringLiteral("10-10-001"));
        QCOMPARE(row->date("VDate"), QDate(2024, 8, 1));
        QCOMPARE(row->date("ChequeDate"), QDate(2024, 9, 15));
        QCOMPARE(row->text("Description"), QStringLiteral("O'CLOCK; \"X\""));
        QCOMPARE(row->decimal("Amount").toString(), QStringLiteral("150000.75"));
        QCOMPARE(row->text("BankName"), QStringLiteral("CITY BANK"));
        QCOMPARE(row->text("BankCode"), QStringLiteral("19-20-001"));
        QCOMPARE(row->text("Status"), QStringLiteral("POST DATED"));
        QCOMPARE(row->text("CareOf"), QStringLiteral("HAJI SAHIB"));
        QCOMPARE(row->text("UserName"), QStringLiteral("ALI"));
        QCOMPARE(row->date("EntryDate"), QDate(2024, 8, 2));
        // load reads back every field that save wrote, so the whole struct compares equal to what
        // was saved.
        QCOMPARE(store.load(3).value(), c);
        // Recorded, never posted.
        QCOMPARE(ledgerRows(), ledgerBefore);
        // The POST DATED CHEQUE report reads the row through its view.
        const auto reported = db().selectOne(
            QStringLiteral("SELECT VoucherNo, Amount, Status FROM PostDatedCheque WHERE VoucherNo = 3"));
        QVERIFY(reported);
        QCOMPARE(reported->decimal("Amount").toString(), QStringLiteral("150000.75"));
        QCOMPARE(reported->text("Status"), QStringLiteral("POST DATED"));
    }

    // The table's key refuses a second row with the same number. The DbError reports a unique
    // violation, and the first row is left as it was.
    void aNumberSavedFirstIsRefused()
    {
        PostDatedChequeStore store(db());
        store.save(sample(4), QStringLiteral("ALI"), QDate(2024, 8, 2));
        PostDatedCheque second = sample(4);
        second.description = QStringLiteral("SECOND");
        try {
            store.save(second, QStringLiteral("BILAL"), QDate(2024, 8, 2));
            QFAIL("saved twice under one number");
        } catch (const db::DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        // The first user's description survives; the failed save did not overwrite it.
        QCOMPARE(store.load(4)->description, QStringLiteral("FIRST INSTALMENT"));
    }

    // modify finds the row by type and number and rewrites everything else, including an empty
    // care-of. It returns 1 for the one row it changed.
    void modifyRewritesAllButTypeAndNumber()
    {
        PostDatedChequeStore store(db());
        store.save(sample(1), QStringLiteral("ALI"), QDate(2024, 8, 2));
        store.save(sample(2), QStringLiteral("ALI"), QDate(2024, 8, 2));

        PostDatedCheque changed;
        changed.voucherNo = 2;
        changed.partyName = QStringLiteral("BILAL BROTHERS");
        changed.partyCode = QStringLiteral("10-10-002");
        changed.vDate = QDate(2024, 8, 10);
        changed.chequeDate = QDate(2024, 10, 1);
        changed.description = QStringLiteral("CHANGED");
        changed.amount = Decimal(0);
        changed.bankName = QStringLiteral("KARACHI DAL MILLS");
        changed.bankCode = QStringLiteral("11-10-001");
        changed.status = ChequeStatus::Posted;
        changed.careOf = QString();
        QCOMPARE(store.modify(changed, QStringLiteral("BILAL"), QDate(2024, 8, 20)), 1);

        QCOMPARE(store.load(2).value(), changed);
        // Cheque 1 shares the type but not the number, so it is untouched.
        QCOMPARE(store.load(1).value(), sample(1));
        const auto stamp = db().selectOne(
            QStringLiteral("SELECT UserName, EntryDate FROM tblPostDatedCheque WHERE VoucherNo = 2"));
        QCOMPARE(stamp->text("UserName"), QStringLiteral("BILAL"));
        QCOMPARE(stamp->date("EntryDate"), QDate(2024, 8, 20));
        // ChequeStatus::Posted is stored as the text "POSTED", and PostDated is stored as "POST
        // DATED".
        QCOMPARE(db().scalar(QStringLiteral("SELECT Status FROM tblPostDatedCheque WHERE VoucherNo = 2")).toString(),
                 QStringLiteral("POSTED"));

        // Back to "POST DATED", any number of times.
        changed.status = ChequeStatus::PostDated;
        QCOMPARE(store.modify(changed, QStringLiteral("BILAL"), QDate(2024, 8, 20)), 1);
        QVERIFY(store.load(2)->status == ChequeStatus::PostDated);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Status FROM tblPostDatedCheque WHERE VoucherNo = 2")).toString(),
                 QStringLiteral("POST DATED"));
    }

    // A and B load the same cheque on their own connections; once A has
    // changed or deleted it, B's MODIFY and DELETE write nothing.
    void aChequeChangedSinceItWasLoaded()
    {
        using Change = PostDatedChequeStore::Change;
        using Removal = PostDatedChequeStore::Removal;
        // The cheque is saved on the fixture's connection before A and B connect, so both load the
        // same version.
        PostDatedChequeStore(db()).save(sample(3), QStringLiteral("ALI"), QDate(2024, 8, 2));
        const auto connA = connect();
        const auto connB = connect();
        PostDatedChequeStore a(*connA), b(*connB);
        const PostDatedCheque loadedA = a.load(3).value();
        const PostDatedCheque loadedB = b.load(3).value();

        PostDatedCheque byA = loadedA;
        byA.amount = Decimal(90);
        // A's loaded copy still matches the stored row, so A's change is written.
        QCOMPARE(a.modifyLoaded(loadedA, byA, QStringLiteral("ALI"), QDate(2024, 8, 3)), Change::Modified);
        PostDatedCheque byB = loadedB;
        byB.description = QStringLiteral("B'S CHANGE");
        // The stored row now holds A's amount of 90 and no longer matches loadedB, so nothing is
        // written.
        QCOMPARE(b.modifyLoaded(loadedB, byB, QStringLiteral("BILAL"), QDate(2024, 8, 3)), Change::Changed);
        // removeOpen applies the same rule and leaves the row in place.
        QCOMPARE(b.removeOpen(QStringLiteral("PD"), 3, loadedB), Removal::Changed);
        // A third store on the fixture's connection confirms that A's version is what the table
        // holds.
        QCOMPARE(PostDatedChequeStore(db()).load(3).value(), byA);

        // Loaded again, B's change goes through; then A's stale copy is refused.
        const PostDatedCheque again = b.load(3).value();
        byB = again;
        byB.description = QStringLiteral("B'S CHANGE");
        QCOMPARE(b.modifyLoaded(again, byB, QStringLiteral("BILAL"), QDate(2024, 8, 3)), Change::Modified);
        // B's new description makes byA stale. byB matches the stored row, so that removal goes
        // through.
        QCOMPARE(a.removeOpen(QStringLiteral("PD"), 3, byA), Removal::Changed);
        QCOMPARE(a.removeOpen(QStringLiteral("PD"), 3, byB), Removal::Removed);
        // With the row gone, even a copy that matches gives NotFound, not Changed.
        QCOMPARE(b.modifyLoaded(byB, byB, QStringLiteral("BILAL"), QDate(2024, 8, 3)), Change::NotFound);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPostDatedCheque")), 0);
    }

    // Four users save the next cheque number at once, over and over: the
    // table's key lets one have each number and refuses the others, who take
    // the next free one.
    void numbersSavedAtOnceAreNeverShared()
    {
        // 4 users with 10 saves each should leave exactly 40 rows.
        constexpr int kUsers = 4, kSaves = 10;
        std::atomic<int> saved = 0, refused = 0;
        // Every thread waits here after connecting, so all four start saving together and clashes
        // over one number become likely.
        std::latch start(kUsers);
        std::mutex guard;
        QStringList failures;
        std::vector<std::thread> threads;
        for (int u = 0; u < kUsers; ++u) {
            // u is captured by value because it changes as the loop goes on. The counters, the
            // latch and the failures list are shared by reference.
            threads.emplace_back([&, u] {
                try {
                    // Each thread opens its own connection; no Database is shared between threads.
                    const auto conn = connect();
                    PostDatedChequeStore store(*conn);
                    start.arrive_and_wait();
                    // n grows only on a successful save, so every user ends with exactly kSaves
                    // rows however often it is refused.
                    for (int n = 0; n < kSaves;) {
                        // On an empty table MAX gives NULL, which toInt turns into 0, so the first
                        // number tried is 1.
                        const int next = 1 + conn->scalar(QStringLiteral("SELECT MAX(VoucherNo) FROM tblPostDatedCheque")).toInt();
                        try {
                            store.save(sample(next), QStringLiteral("USER%1").arg(u), QDate(2024, 8, 2));
                            ++saved;
                            ++n;
                        } catch (const db::DbError& e) {
                            // Any other database error is rethrown to the outer catch and recorded
                            // as a failure.
                            if (!e.isUniqueViolation())
                                throw;
                            // Another user took this number first. The loop reads MAX again and
                            // tries the number after it.
                            ++refused;
                        }
                    }
                } catch (const std::exception& e) {
                    // Several threads may fail at once, so appending to failures is serialised.
                    const std::lock_guard lock(guard);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        // Failures are collected in the threads and checked here, on the test thread, after every
        // join.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(saved.load(), kUsers * kSaves);
        // 40 rows, 40 distinct numbers and a largest of 40, each number at least 1, leave only 1
        // to 40: no number is shared and none is skipped.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT VoucherNo) FROM tblPostDatedCheque")), kUsers * kSaves);
        QCOMPARE(count(QStringLiteral("SELECT MAX(VoucherNo) FROM tblPostDatedCheque")), kUsers * kSaves);
    }

    void aMissingChequeChangesNothing()
    {
        PostDatedChequeStore store(db());
        store.save(sample(1), QStringLiteral("ALI"), QDate(2024, 8, 2));
        // modify and remove report 0 rows when the number is missing, and nothing is inserted.
        QCOMPARE(store.modify(sample(7), QStringLiteral("ALI"), QDate(2024, 8, 2)), 0);
        QCOMPARE(store.remove(QStringLiteral("PD"), 7), 0);
        // The type is part of the key of modify and delete.
        QCOMPARE(store.remove(QStringLiteral("JV"), 1), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPostDatedCheque")), 1);
        QVERIFY(!store.load(7));
    }

    void loadByNumberAloneListByType()
    {
        PostDatedChequeStore store(db());
        PostDatedCheque other = sample(2);
        other.voucherType = QStringLiteral("XX");
        other.description = QStringLiteral("OTHER TYPE");
        store.save(sample(3), QStringLiteral("ALI"), QDate(2024, 8, 2));
        store.save(other, QStringLiteral("ALI"), QDate(2024, 8, 2));
        store.save(sample(1), QStringLiteral("ALI"), QDate(2024, 8, 2));

        // load takes a number alone, so number 2 finds the XX cheque.
        QCOMPARE(store.load(2)->description, QStringLiteral("OTHER TYPE"));
        // list returns only one type's rows, in number order, although they were saved as 3, then
        // 1.
        const QList<ChequeListRow> rows = store.list(QStringLiteral("PD"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].voucherNo, 1);
        QCOMPARE(rows[1].voucherNo, 3);
        QCOMPARE(rows[1].description, QStringLiteral("FIRST INSTALMENT"));
        QCOMPARE(rows[1].amount.toString(), QStringLiteral("150000.75"));
    }

    void lookUps()
    {
        PostDatedChequeStore store(db());
        // The small chart holds headings such as SELLERS and a cash-in-hand account; neither is
        // offered as a party.
        const QStringList names = store.accountNames();
        // No group heading, no cash in hand; in name order.
        QVERIFY(names.contains(QStringLiteral("AHMAD TRADERS")));
        QVERIFY(names.contains(QStringLiteral("CITY BANK")));
        QVERIFY(!names.contains(QStringLiteral("SELLERS")));
        QVERIFY(!names.contains(QStringLiteral("CASH IN HAND")));
        QStringList sorted = names;
        // The list must already be in the order std::sort gives, which compares QStrings by UTF-16
        // code units.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);

        QCOMPARE(store.partyCodeForName(QStringLiteral("CITY BANK")), QStringLiteral("19-20-001"));
        // A name with no account gives an empty string. The apostrophe must not break the lookup.
        QCOMPARE(store.partyCodeForName(QStringLiteral("O'BRIEN")), QString());
        // partyNameForCode resolves heading codes too, and gives no value for an unknown code.
        QCOMPARE(store.partyNameForCode(QStringLiteral("10-10-000")).value(), QStringLiteral("SELLERS"));
        QVERIFY(!store.partyNameForCode(QStringLiteral("99-99-999")));

        // The small chart seeds no care-of rows. The two inserted below come back in name order,
        // whatever order they were inserted in.
        QVERIFY(store.careOfNames().isEmpty());
        for (const char* name : {"ZAHID", "ASLAM"})
            db().exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES (?, '', 'ALI')"),
                      {QString::fromLatin1(name)});
        QCOMPARE(store.careOfNames(), (QStringList{"ASLAM", "ZAHID"}));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, calling init before it
// and cleanup after it.
QTEST_MAIN(TestChequeStore)
#include "tst_chequestore.moc"
