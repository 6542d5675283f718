// Posting rows: the balance rule, the columns each writer leaves out, and
// the balance display.

#include "ledger/Ledger.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;

class TestLedger : public QObject {
    Q_OBJECT
private slots:
    void postsDebitAndCreditRows()
    {
        test::TestDatabase t;
        const QDate d(2026, 8, 1);
        ledger::PostingRow opening{.voucherType = "JV", .vDate = d, .partyCode = "10-10-001",
                                   .partyName = "AHMAD", .debit = Decimal(0),
                                   .credit = *Decimal::parse(QStringLiteral("1500.25")),
                                   .partyDesc = ledger::kOpeningBalance, .careOf = QString(),
                                   .userName = "ADMINISTRATOR", .entryDate = d};
        const long long first = ledger::post(t.db(), opening);
        ledger::PostingRow line{.voucherType = "CP", .voucherNo = 7, .invoiceNo = "", .vDate = d,
                                .partyCode = "10-10-001", .debit = Decimal(500),
                                .partyDesc = "PAID", .partyDescUrdu = "ادا", .userName = "ALI", .entryDate = d};
        QVERIFY(ledger::post(t.db(), line) > first);
        const auto rows = t.db().select(QStringLiteral(
            "SELECT VoucherNo, PartyName, PartyDR, PartyCR, PartyBalance, CareOf FROM tblPartyBalance ORDER BY SrNo"));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].integer("VoucherNo"), 0LL);  // left to the default
        QCOMPARE(rows[0].decimal("PartyBalance").toString(), QStringLiteral("-1500.25"));
        QCOMPARE(rows[0].text("PartyName"), QStringLiteral("AHMAD"));
        QVERIFY(!rows[0].isNull("CareOf"));
        QCOMPARE(rows[1].integer("VoucherNo"), 7LL);
        QVERIFY(rows[1].isNull("PartyName"));
        QCOMPARE(ledger::accountBalance(t.db(), "10-10-001").toString(), QStringLiteral("-1000.25"));
        QCOMPARE(ledger::accountBalance(t.db(), "10-10-001", QDate(2026, 8, 1)).toString(), QStringLiteral("0"));
    }

    void refusesRowsThatBreakTheRule()
    {
        test::TestDatabase t;
        ledger::PostingRow both{.voucherType = "JV", .vDate = QDate(2026, 8, 1), .partyCode = "10-10-001",
                                .debit = Decimal(1), .credit = Decimal(1), .userName = "A",
                                .entryDate = QDate(2026, 8, 1)};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger::post(t.db(), both));
        both.credit = Decimal(-1);
        both.debit = Decimal(0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger::post(t.db(), both));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 0);
    }

    void formatsBalances_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0" << "0 DR";
        QTest::newRow("debit") << "1500.5" << "1500.5 DR";
        QTest::newRow("credit") << "-500" << "500 CR";
    }
    void formatsBalances()
    {
        QFETCH(QString, balance);
        QFETCH(QString, shown);
        QCOMPARE(ledger::formatBalance(*Decimal::parse(balance)), shown);
    }
};

QTEST_GUILESS_MAIN(TestLedger)
#include "tst_ledger.moc"
