// LAST CODE: the largest code agreeing with the typed group and sub-group.

#include "masterdata/LastCode.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;

// Checks largestCodeForPrefix for item codes and account codes alike. Each data row inserts the
// same four codes into tblItemCoding and tblPartyInfo, then expects the same answer from both
// tables for one typed mask. Underscores are open positions, only the group and sub-group narrow
// the search, and a percent sign is matched literally.
class TestLastCode : public QObject {
    Q_OBJECT
private slots:
    void largestCodeForPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");  // empty: no code matches
        QTest::newRow("empty box: largest of all") << "__-__-___" << "12-31-002";
        QTest::newRow("sub-group typed") << "12-30-___" << "12-30-007";
        // A fully typed serial is ignored, so this gives 12-30-007, the largest in 12-30, rather
        // than 12-30-001.
        QTest::newRow("serial does not narrow") << "12-30-001" << "12-30-007";
        QTest::newRow("half-typed sub-group") << "12-3_-___" << "12-31-002";
        QTest::newRow("group only") << "12-__-___" << "12-31-002";
        QTest::newRow("no match") << "99-__-___" << "";
        QTest::newRow("percent is literal") << "1%-__-___" << "";
    }

    void largestCodeForPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        test::TestDatabase t;
        // 1-300-99 has its dashes in other places and is never the expected answer.
        for (const char* code : {"12-30-001", "12-30-007", "12-31-002", "1-300-99"}) {
            t.db().exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, WeightFormula, UserName, "
                                       "EntryDate) VALUES (?, ?, 40, 'A', ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(code), QDate(2026, 7, 1)});
            t.db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                       "VALUES (?, ?, 'A', ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(code), QDate(2026, 7, 1)});
        }
        for (const CodeTable table : {CodeTable::Items, CodeTable::Accounts}) {
            const auto found = corvans::largestCodeForPrefix(t.db(), table, typed);
            QCOMPARE(found.value_or(QString()), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestLastCode)
#include "tst_lastcode.moc"
