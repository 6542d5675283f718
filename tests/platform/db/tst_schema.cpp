// The schema of each engine: every table and column, and the rules the
// database itself enforces.

#include "ExpectedSchema.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using corvans::test::TestDatabase;

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // Names are compared in lower case, because PostgreSQL folds unquoted identifiers to lower
    // case while SQLite keeps the case they were written in. The contains check catches a missing
    // column, and the size check catches one the expected list does not name.
    void everyTableAndColumnExists()
    {
        // The schema is made without year rows, so every table starts empty.
        TestDatabase t({.schema = true, .yearRows = false});
        for (const auto& [table, columns] : test::kExpectedSchema) {
            const QString name = QString::fromLatin1(table);
            QVERIFY2(t.db().tableExists(name), table);
            QStringList actual;
            for (const QString& c : t.db().columnNames(name))
                actual << c.toLower();
            for (const char* column : columns)
                QVERIFY2(actual.contains(QString::fromLatin1(column).toLower()),
                         qPrintable(name + u'.' + QString::fromLatin1(column)));
            QCOMPARE(actual.size(), int(columns.size()));
        }
    }

    // Neither SrNo nor VoucherNo is given in the insert: the database numbers SrNo and fills
    // VoucherNo with 0, never leaving it null.
    void ledgerRowsGetNumberAndZeroVoucherNo()
    {
        TestDatabase t({.schema = true, .yearRows = false});
        const QString insert = QStringLiteral(
            "INSERT INTO tblPartyBalance (VoucherType, VDate, PartyCode, PartyDR, PartyCR, "
            "PartyBalance, PartyDesc, UserName, EntryDate) VALUES ('JV', ?, ?, ?, 0, ?, "
            "'OPENING BALANCE', 'ADMINISTRATOR', ?)");
        const QDate day(2026, 7, 1);
        // insertReturningId hands back the new row's SrNo. Here party 10-10-001 is debited 500
        // with 0 credit, giving a balance of 500.
        const long long first = t.db().insertReturningId(insert, {day, QStringLiteral("10-10-001"), 500, 500, day}, QStringLiteral("SrNo"));
        const long long second = t.db().insertReturningId(insert, {day, QStringLiteral("10-10-002"), 7, 7, day}, QStringLiteral("SrNo"));
        // Each later row gets a larger SrNo than the one before.
        QVERIFY(second > first);
        const auto rows = t.db().select(QStringLiteral("SELECT VoucherNo FROM tblPartyBalance ORDER BY SrNo"));
        QCOMPARE(rows.size(), size_t(2));
        for (const auto& row : rows) {
            QVERIFY(!row.isNull(QStringLiteral("VoucherNo")));
            QCOMPARE(row.integer(QStringLiteral("VoucherNo")), 0LL);
        }
    }

    // Two users who take the same proposed number: the second save is refused.
    void duplicateKeysRefused_data()
    {
        // The first statement must succeed on an empty table; the second, with the same key, must
        // be refused.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("second");
        // Each %1 in a statement below takes this quoted date, so VDate and EntryDate get the same
        // day.
        const QString d = QStringLiteral("'2026-07-01'");
        QTest::newRow("purchase invoice number")
            << QStringLiteral("INSERT INTO tblPurchaseInvoice (InvoiceNo, VDate, UserName, EntryDate) VALUES (5, %1, 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblPurchaseInvoice (InvoiceNo, VDate, UserName, EntryDate) VALUES (5, %1, 'B', %1)").arg(d);
        QTest::newRow("chana invoice number")
            << QStringLiteral("INSERT INTO tblPurchaseChana (InvoiceNo, VDate, UserName, EntryDate) VALUES (9, %1, 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblPurchaseChana (InvoiceNo, VDate, UserName, EntryDate) VALUES (9, %1, 'B', %1)").arg(d);
        // Both rows share VoucherType SV and InvoiceNo 3.
        QTest::newRow("sale invoice number per type")
            << QStringLiteral("INSERT INTO tblSaleInvoice (VoucherType, InvoiceNo, VDate, UserName, EntryDate) VALUES ('SV', 3, %1, 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblSaleInvoice (VoucherType, InvoiceNo, VDate, UserName, EntryDate) VALUES ('SV', 3, %1, 'B', %1)").arg(d);
        QTest::newRow("post-dated cheque number")
            << QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, VDate, ChequeDate, UserName, EntryDate) VALUES ('PD', 1, %1, %1, 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, VDate, ChequeDate, UserName, EntryDate) VALUES ('PD', 1, %1, %1, 'B', %1)").arg(d);
        // The same code with different names is refused on the code; the next row refuses
        // different codes with the same name.
        QTest::newRow("account code")
            << QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) VALUES ('10-10-001', 'A', 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) VALUES ('10-10-001', 'B', 'A', %1)").arg(d);
        QTest::newRow("account name")
            << QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) VALUES ('10-10-001', 'SAME', 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) VALUES ('10-10-002', 'SAME', 'A', %1)").arg(d);
        QTest::newRow("item name")
            << QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, WeightFormula, UserName, EntryDate) VALUES ('01-01-001', 'MOONG', 40, 'A', %1)").arg(d)
            << QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, WeightFormula, UserName, EntryDate) VALUES ('01-01-002', 'MOONG', 40, 'A', %1)").arg(d);
        QTest::newRow("user name")
            << QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('ALI', 'x', 'COMMON USER')")
            << QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('ALI', 'y', 'COMMON USER')");
        // Both rows hold only the same UserName, so one row per user is all the table accepts.
        QTest::newRow("ledger info per user")
            << QStringLiteral("INSERT INTO tblLedgerInfo (UserName) VALUES ('ALI')")
            << QStringLiteral("INSERT INTO tblLedgerInfo (UserName) VALUES ('ALI')");
        // The same user with the same SrNo is refused; scratchLinesBelongToTheirUser shows that
        // another user may reuse SrNo 1.
        QTest::newRow("scratch line per user")
            << QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo) VALUES ('ALI', 1)")
            << QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo) VALUES ('ALI', 1)");
        // Two rows with the same closing date.
        QTest::newRow("second closing date")
            << QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (%1)").arg(d)
            << QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (%1)").arg(d);
    }

    // Each data row gets a database of its own, so rows from one case never clash with another's.
    void duplicateKeysRefused()
    {
        QFETCH(QString, insert);
        QFETCH(QString, second);
        TestDatabase t({.schema = true, .yearRows = false});
        // An exception thrown here fails the case, so the first statement must be valid on its
        // own.
        t.db().exec(insert);
        try {
            t.db().exec(second);
            QFAIL("the second row was accepted");
        } catch (const db::DbError& e) {
            // Only a unique violation passes; any other error, such as a missing required column,
            // fails the case and prints the server's message.
            QVERIFY2(e.isUniqueViolation(), qPrintable(e.message()));
        }
    }

    void scratchLinesBelongToTheirUser()
    {
        TestDatabase t({.schema = true, .yearRows = false});
        t.db().exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo) VALUES ('ALI', 1)"));
        // Another user's line 1 is a different line.
        t.db().exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo) VALUES ('SARA', 1)"));
        // Both lines are kept, one for ALI and one for SARA.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
