// The accounts directory: the name lists offer the accounts each caller
// may name, the account row is written and renamed through its record, and
// the look-ups read what was written, on both engines.

#include "admin/OpenDatabase.h"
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

void addAccount(db::Database& db, const QString& code, const QString& name, const QVariant& urdu)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, EntryDate) "
                           "VALUES (?, ?, ?, 'ADMINISTRATOR', ?)"),
            {code, name, urdu, QDate(2025, 7, 1)});
}

const QVariant kNullText = QVariant(QMetaType(QMetaType::QString));

// Names whose order is easy to get wrong, beside the small chart's: capitals
// before small letters, a name before the longer ones it begins, a character
// past U+FFFF (stored as four bytes) after the Arabic presentation forms
// (U+FB50 on, three bytes) though UTF-16 puts it before them, a missing and
// an empty Urdu name, one Urdu name on two accounts (the higher code in
// first), a group heading. Codes and English names are as awkward.
void addAwkwardAccounts(db::Database& db)
{
    addAccount(db, QStringLiteral("40-10-009"), QStringLiteral("zeta traders"), QStringLiteral("خان"));
    addAccount(db, QStringLiteral("40-10-002"), QStringLiteral("Zeta Traders"), QStringLiteral("خان ٹریڈرز"));
    addAccount(db, QStringLiteral("40-10-005"), QStringLiteral("ZETA"), QStringLiteral("خان"));
    addAccount(db, QStringLiteral("40-10-003"), QStringLiteral("EMOJI \U0001F600"),
               QString::fromUtf8("\xF0\x9F\x98\x80 \xD9\xBE"));
    addAccount(db, QStringLiteral("40-10-004"), QStringLiteral("FORMS \uFB56"), QString::fromUtf8("\xEF\xAD\x96"));
    addAccount(db, QStringLiteral("40-10-006"), QStringLiteral("NO URDU"), kNullText);
    addAccount(db, QStringLiteral("40-10-001"), QStringLiteral("EMPTY URDU"), QStringLiteral(""));
    addAccount(db, QStringLiteral("40-10-007"), QStringLiteral("NO URDU EITHER"), kNullText);
    addAccount(db, QStringLiteral("40-10-000"), QStringLiteral("A HEADING"), QStringLiteral("خ"));
    addAccount(db, QStringLiteral("40-1A-001"), QStringLiteral("ODD CODE"), QStringLiteral("ا"));
}

// Every list and look-up the forms take from the accounts kept, against the
// statement the engine runs for it on `db` at this moment.
void compareWithTheEngine(db::Database& db)
{
    const auto column = [&db](const QString& sql, const QVariantList& values = {}) {
        return db.selectTextColumn(sql, values);
    };
    QCOMPARE(ledger::accountNames(db, ledger::AccountList::All),
             column(QStringLiteral("SELECT PartyName FROM tblPartyInfo ORDER BY PartyName")));
    QCOMPARE(ledger::accountNames(db, ledger::AccountList::Postable),
             column(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode NOT LIKE '__-__-000%' "
                                   "ORDER BY PartyName")));
    QCOMPARE(ledger::accountNames(db, ledger::AccountList::PostableButCash),
             column(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode NOT LIKE '__-__-000%' "
                                   "AND PartyCode <> ? ORDER BY PartyName"),
                    {ledger::kCashInHand}));
    QCOMPARE(ledger::accountUrduNames(db),
             column(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo WHERE PartyCode NOT LIKE '__-__-000%' "
                                   "ORDER BY COALESCE(PartyNameUrdu, ''), PartyCode")));
    QCOMPARE(ledger::searchAccountsByUrduWords(db, {}),
             db.selectTexts(QStringLiteral("SELECT PartyCode, PartyNameUrdu, PartyName FROM tblPartyInfo "
                                           "ORDER BY PartyNameUrdu, PartyCode")));
    QCOMPARE(ledger::searchAccountsByName(db, QString()),
             db.selectTexts(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo ORDER BY PartyCode")));
    QStringList names = column(QStringLiteral("SELECT PartyNameUrdu FROM tblPartyInfo"));
    names << QStringLiteral("خا") << QStringLiteral("خان ") << QString();
    for (const QString& name : names) {
        const QString code =
            db.scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyNameUrdu = ? "
                                     "AND PartyNameUrdu <> '' ORDER BY PartyCode"),
                      {name})
                .toString();
        QCOMPARE(ledger::accountCodeForUrduName(db, name), code);
    }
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

    // The name lists, the searches and the look-up by Urdu name come from
    // the accounts kept, sorted and looked up in memory: each is what the
    // engine's own statement gives, order and missing names included. They
    // follow a change made by another connection as the kept list does,
    // on that connection too.
    void keptListsAsTheEngineGivesThem()
    {
        TestDatabase t(smallChart());
        const auto other = admin::reopen(admin::describe(t.db()));
        compareWithTheEngine(t.db());
        compareWithTheEngine(*other);

        addAwkwardAccounts(*other);
        compareWithTheEngine(t.db());
        QCOMPARE(ledger::accountCodeForUrduName(t.db(), QStringLiteral("خان")), QStringLiteral("40-10-005"));
        compareWithTheEngine(*other);

        t.db().exec(QStringLiteral("UPDATE tblPartyInfo SET PartyNameUrdu = NULL WHERE PartyCode = '40-10-005'"));
        QCOMPARE(ledger::accountCodeForUrduName(*other, QStringLiteral("خان")), QStringLiteral("40-10-009"));
        compareWithTheEngine(*other);
        compareWithTheEngine(t.db());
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
