// The accounts directory: the name lists offer the accounts each caller
// may name, the account row is written and renamed through its record, and
// the look-ups read what was written, on both engines.

#include "ledger/Accounts.h"
#include "ledger/Ledger.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using corvans::test::TestDatabase;

namespace {

TestDatabase::Options smallChart()
{
    TestDatabase::Options o;
    o.smallChart = true;
    return o;
}

}  // namespace

class TestAccounts : public QObject {
    Q_OBJECT
private slots:
    // Group headings (serial 000) only in the full list; cash in hand left
    // out of the list a cheque's party or bank is chosen from.
    void listsOfferTheirAccounts_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("cash");
        QTest::newRow("all") << int(ledger::AccountList::All) << true << true;
        QTest::newRow("postable") << int(ledger::AccountList::Postable) << false << true;
        QTest::newRow("postable but cash") << int(ledger::AccountList::PostableButCash) << false << false;
    }
    void listsOfferTheirAccounts()
    {
        QFETCH(int, which);
        QFETCH(bool, heading);
        QFETCH(bool, cash);
        TestDatabase t(smallChart());
        const QStringList names = ledger::accountNames(t.db(), ledger::AccountList(which));
        QCOMPARE(names.contains(QStringLiteral("SELLERS")), heading);
        QCOMPARE(names.contains(QStringLiteral("CASH IN HAND")), cash);
        QVERIFY(names.contains(QStringLiteral("AHMAD TRADERS")));
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
    }

    // The update names the stored code in its WHERE, so a new code lands on
    // that account alone, stamped, and every look-up finds it under the
    // new code only.
    void renameThroughTheRecord()
    {
        TestDatabase t(smallChart());
        db::Database& db = t.db();
        const auto& record = ledger::accountRecord();
        ledger::AccountDetails a = *ledger::accountByCode(db, QStringLiteral("10-10-002"));
        const ledger::AccountDetails untouched = *ledger::accountByCode(db, QStringLiteral("10-10-001"));
        a.code = QStringLiteral("10-10-009");
        a.name = QStringLiteral("BILAL & CO'S");
        a.city = QStringLiteral("MULTAN");
        QCOMPARE(db.exec(record.updateSql(ledger::kAccountStamps, {QStringLiteral("PartyCode")}),
                         record.updateValues(a, {QStringLiteral("ALI"), QDate(2025, 7, 3)},
                                             {QStringLiteral("10-10-002")})),
                 1);

        QVERIFY(!ledger::accountCodeExists(db, QStringLiteral("10-10-002")));
        QCOMPARE(ledger::accountName(db, QStringLiteral("10-10-009")).value(), QStringLiteral("BILAL & CO'S"));
        QCOMPARE(ledger::accountCodeForName(db, QStringLiteral("BILAL & CO'S")), QStringLiteral("10-10-009"));
        QCOMPARE(ledger::accountByName(db, QStringLiteral("BILAL & CO'S"))->city, QStringLiteral("MULTAN"));
        QCOMPARE(ledger::accountCodeForUrduName(db, a.nameUrdu), QStringLiteral("10-10-009"));
        const auto stamp =
            db.selectOne(QStringLiteral("SELECT UserName, EntryDate FROM tblPartyInfo WHERE PartyCode = ?"),
                         {QStringLiteral("10-10-009")});
        QCOMPARE(stamp->text(QStringLiteral("UserName")), QStringLiteral("ALI"));
        QCOMPARE(stamp->date(QStringLiteral("EntryDate")), QDate(2025, 7, 3));
        QCOMPARE(ledger::accountByCode(db, QStringLiteral("10-10-001"))->name, untouched.name);

        // The search by name treats the typed '_' as a wildcard and the
        // apostrophe as itself.
        const QList<QStringList> found = ledger::searchAccountsByName(db, QStringLiteral("CO'_"));
        QCOMPARE(found, (QList<QStringList>{{QStringLiteral("10-10-009"), QStringLiteral("BILAL & CO'S")}}));
    }

    // An account without an opening row has none; one with a row reads its
    // date and sides as stored.
    void openingRowAsStored()
    {
        TestDatabase t(smallChart());
        QVERIFY(!ledger::openingRow(t.db(), QStringLiteral("10-10-002")));
        const auto row = ledger::openingRow(t.db(), QStringLiteral("10-10-001"));
        QVERIFY(row);
        QVERIFY(row->debit.isZero());
        QVERIFY(row->credit == Decimal(150000));
        QVERIFY(ledger::openingAccountNames(t.db()).contains(QStringLiteral("AHMAD TRADERS")));
        QVERIFY(!ledger::openingAccountNames(t.db()).contains(QStringLiteral("BILAL BROTHERS")));
    }
};

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
