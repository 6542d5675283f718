// Posting rows: the balance rule, the columns each writer leaves out, and
// the balance display.

#include "ledger/Ledger.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;

// The test class: each private slot runs as one test case against a TestDatabase built inside that
// slot, so no slot sees rows that another slot posted.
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
        // careOf was passed as a null QString, yet the column is not NULL, so a field given
        // explicitly is written even when empty.
        QVERIFY(!rows[0].isNull("CareOf"));
        QCOMPARE(rows[1].integer("VoucherNo"), 7LL);
        QVERIFY(rows[1].isNull("PartyName"));
        // Without a date the balance sums every row of the code: -1500.25 + 500 = -1000.25.
        QCOMPARE(ledger::accountBalance(t.db(), "10-10-001").toString(), QStringLiteral("-1000.25"));
        // Both rows are dated 2026-08-01 and the result is 0, so a dated balance counts only rows
        // before that date.
        QCOMPARE(ledger::accountBalance(t.db(), "10-10-001", QDate(2026, 8, 1)).toString(), QStringLiteral("0"));
    }

    void refusesRowsThatBreakTheRule()
    {
        test::TestDatabase t;
        ledger::PostingRow both{.voucherType = "JV", .vDate = QDate(2026, 8, 1), .partyCode = "10-10-001",
                                .debit = Decimal(1), .credit = Decimal(1), .userName = "A",
                                .entryDate = QDate(2026, 8, 1)};
        // A row carrying both a debit and a credit is refused by throwing.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger::post(t.db(), both));
        // A negative credit with a zero debit is refused as well.
        both.credit = Decimal(-1);
        both.debit = Decimal(0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger::post(t.db(), both));
        // Neither refused call left a row behind.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 0);
    }

    void numbersVouchersPerType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<long long>("next");
        // With no row of the type, numbering starts at 1.
        QTest::newRow("no row of the type") << "BP" << 1LL;
        // The only JV row is the opening one with VoucherNo 0, so the next number is 0 + 1.
        QTest::newRow("opening rows do not count") << "JV" << 1LL;
        // CP holds 1, 2 and 5, and the next is 6, not 3: the result is the highest number plus
        // one.
        QTest::newRow("gaps are not filled") << "CP" << 6LL;
        // CR's 12 gives 13, so each type is numbered on its own and the CP rows do not count.
        QTest::newRow("types apart") << "CR" << 13LL;
        // The PV row also has an invoice number, but only its voucher number 57 counts: 57 + 1 =
        // 58.
        QTest::newRow("invoice sharing a number") << "PV" << 58LL;
    }
    void numbersVouchersPerType()
    {
        QFETCH(QString, type);
        QFETCH(long long, next);
        test::TestDatabase t;
        const QDate d(2026, 8, 1);
        // Posts one debit row of 1 under the given type and number; std::nullopt leaves VoucherNo
        // to the column default, 0.
        auto row = [&](const char* vt, std::optional<long long> no) {
            ledger::post(t.db(), {.voucherType = vt, .voucherNo = no, .vDate = d, .partyCode = "10-10-001",
                                  .debit = Decimal(1), .userName = "A", .entryDate = d});
        };
        row("JV", std::nullopt);  // an opening balance: VoucherNo 0
        for (long long n : {1, 2, 5})
            row("CP", n);
        row("CR", 12);
        row("PV", 57);
        QCOMPARE(ledger::nextVoucherNo(t.db(), type), next);
    }

    // The zero-row clean-up removes zero rows of every type but JV, invoice
    // rows and other users' rows included, and nothing that carries an amount.
    void zeroRowCleanUpKeepsJournalRows()
    {
        test::TestDatabase t;
        const QDate d(2026, 8, 1);
        // Returns the new SrNo; a dr of 0 makes a row with no amount, which is what the clean-up
        // looks for.
        auto row = [&](const char* vt, long long no, int dr, const char* user) {
            return ledger::post(t.db(), {.voucherType = vt, .voucherNo = no, .vDate = d,
                                         .partyCode = "10-10-001", .debit = Decimal(dr),
                                         .userName = user, .entryDate = d});
        };
        // A zero JV row with a real voucher number survives.
        const long long keepJv = row("JV", 3, 0, "A");
        // A zero opening row of another user survives because its type is JV.
        const long long keepOpening = row("JV", 0, 0, "B");
        // Zero CP row: removed.
        row("CP", 4, 0, "A");
        // Zero PVC row of another user: removed, so the clean-up is not limited to one user.
        row("PVC", 9, 0, "B");
        // A CR row with an amount is kept.
        const long long keepAmount = row("CR", 5, 10, "A");
        // The return value is the number of deleted rows: the CP and PVC rows.
        QCOMPARE(ledger::removeZeroRows(t.db()), 2);
        QList<long long> left;
        for (const auto& r : t.db().select(QStringLiteral("SELECT SrNo FROM tblPartyBalance ORDER BY SrNo")))
            left << r.integer("SrNo");
        QCOMPARE(left, (QList<long long>{keepJv, keepOpening, keepAmount}));
    }

    // A voucher line is rewritten and deleted only under its own posted key;
    // the same SrNo under another number or date is left alone.
    void rewritesAndDeletesVoucherLinesByKey()
    {
        test::TestDatabase t;
        const QDate d(2026, 8, 1);
        // The key is type, number and date; all three must match the stored row.
        const ledger::VoucherKey key{"BP", 4, d};
        const long long sr = ledger::post(t.db(), {.voucherType = "BP", .voucherNo = 4, .invoiceNo = "", .vDate = d,
                                                   .partyCode = "10-10-001", .debit = Decimal(100),
                                                   .userName = "A", .entryDate = d});
        ledger::PostingRow moved{.voucherType = "BP", .voucherNo = 6, .invoiceNo = "77", .vDate = d.addDays(1),
                                 .partyCode = "10-10-002", .credit = *Decimal::parse(u"12.35"),
                                 .partyDesc = "X", .partyDescUrdu = "ی", .userName = "B",
                                 .entryDate = d.addDays(2)};
        // A wrong voucher number matches nothing, and 0 rows are rewritten.
        QCOMPARE(ledger::rewriteVoucherLine(t.db(), sr, {"BP", 5, d}, moved), 0);
        QCOMPARE(ledger::rewriteVoucherLine(t.db(), sr, {"BR", 4, d}, moved), 0);
        QVERIFY(ledger::voucherExists(t.db(), key));
        QCOMPARE(ledger::rewriteVoucherLine(t.db(), sr, key, moved), 1);
        QVERIFY(!ledger::voucherExists(t.db(), key));
        const auto rows = ledger::voucherRows(t.db(), {"BP", 6, d.addDays(1)});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].text("PartyCode"), QStringLiteral("10-10-002"));
        QCOMPARE(rows[0].text("InvoiceNo"), QStringLiteral("77"));
        // The credit-only row's balance is recomputed: 0 - 12.35.
        QCOMPARE(rows[0].decimal("PartyBalance").toString(), QStringLiteral("-12.35"));
        QCOMPARE(rows[0].text("UserName"), QStringLiteral("B"));
        // Every field comes from the new row, the user and entry-date stamps included.
        QCOMPARE(rows[0].date("EntryDate"), d.addDays(2));
        // After the rewrite the old key no longer finds the row.
        QCOMPARE(ledger::deleteVoucherLine(t.db(), sr, key), 0);
        QCOMPARE(ledger::deleteVoucherLine(t.db(), sr, {"BP", 6, d.addDays(1)}), 1);
    }

    void findsTheCashRowOfAVoucher()
    {
        test::TestDatabase t;
        const QDate d(2026, 8, 1);
        ledger::post(t.db(), {.voucherType = "CP", .voucherNo = 1, .vDate = d, .partyCode = "10-10-001",
                              .debit = Decimal(150), .userName = "A", .entryDate = d});
        const long long cash = ledger::post(t.db(), {.voucherType = "CP", .voucherNo = 1, .vDate = d,
                                                     .partyCode = ledger::kCashInHand, .credit = Decimal(150),
                                                     .userName = "A", .entryDate = d});
        // Only the kCashInHand row is named, not the party row under the same key.
        QCOMPARE(ledger::voucherCashRows(t.db(), {"CP", 1, d}), std::vector<long long>{cash});
        QVERIFY(ledger::voucherCashRows(t.db(), {"CP", 1, d.addDays(1)}).empty());
        QVERIFY(ledger::voucherCashRows(t.db(), {"CR", 1, d}).empty());
        // Two cash rows under one key are both named, never one of them alone.
        const long long second = ledger::post(t.db(), {.voucherType = "CP", .voucherNo = 1, .vDate = d,
                                                       .partyCode = ledger::kCashInHand, .debit = Decimal(5),
                                                       .userName = "B", .entryDate = d});
        // Both cash rows come back, in the order they were posted.
        QCOMPARE(ledger::voucherCashRows(t.db(), {"CP", 1, d}), (std::vector<long long>{cash, second}));
    }

    // Invoice rows: one account's row rewritten or deleted by type, number and
    // account; the whole invoice by type and number; another type's rows stay.
    void keepsInvoiceRowsByTypeNumberAndAccount()
    {
        test::TestDatabase t;
        const QDate d(2026, 8, 1);
        auto row = [&](const char* vt, const char* code, int dr, int cr) {
            ledger::post(t.db(), {.voucherType = vt, .voucherNo = 9, .invoiceNo = "9", .vDate = d,
                                  .partyCode = code, .debit = Decimal(dr), .credit = Decimal(cr),
                                  .partyDescUrdu = "", .userName = "A", .entryDate = d});
        };
        // Two PV rows and one PVC row all share number 9 and invoice "9".
        row("PV", "22-10-001", 1000, 0);
        row("PV", "10-10-001", 0, 1000);
        row("PVC", "10-10-001", 0, 500);
        // The row is found by PV, 9 and 10-10-001, so the PVC row on the same account is not
        // touched.
        QCOMPARE(ledger::rewriteInvoiceRow(t.db(), "PV", 9, "10-10-001",
                                           {.voucherType = "PV", .vDate = d.addDays(1), .partyCode = "10-10-002",
                                            .credit = Decimal(900), .partyDescUrdu = "ن", .userName = "B",
                                            .entryDate = d}),
                 1);
        // The rewritten row now carries the 900 credit on 10-10-002.
        QCOMPARE(ledger::accountBalance(t.db(), "10-10-002").toString(), QStringLiteral("-900"));
        // Only the PVC row's 500 credit is left on 10-10-001.
        QCOMPARE(ledger::accountBalance(t.db(), "10-10-001").toString(), QStringLiteral("-500"));
        // The replacement row set no invoiceNo, yet the stored InvoiceNo stays "9".
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT InvoiceNo FROM tblPartyBalance WHERE PartyCode = ?"),
                               {QStringLiteral("10-10-002")}).toString(),
                 QStringLiteral("9"));
        QCOMPARE(ledger::deleteInvoiceRow(t.db(), "PV", 9, "22-10-001"), 1);
        // Only the 10-10-002 row of PV 9 was left, so the count is 1.
        QCOMPARE(ledger::deleteInvoice(t.db(), "PV", 9), 1);
        // The PVC row alone remains, because the delete is limited to its own type.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 1);
    }

    void balanceOfAnAccountWithoutRowsIsNone()
    {
        test::TestDatabase t;
        // With no rows the result is std::nullopt, not zero.
        QVERIFY(!ledger::accountBalanceIfAny(t.db(), "10-10-001").has_value());
        const QDate d(2026, 8, 1);
        ledger::post(t.db(), {.voucherType = "CR", .voucherNo = 1, .vDate = d, .partyCode = "10-10-001",
                              .credit = Decimal(0), .userName = "A", .entryDate = d});
        // A single zero row gives an actual 0, which keeps "no rows" apart from "balanced".
        QCOMPARE(ledger::accountBalanceIfAny(t.db(), "10-10-001"), std::optional<Decimal>(Decimal(0)));
    }

    void formatsBalances_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("shown");
        // Zero is shown on the debit side.
        QTest::newRow("zero") << "0" << "0 DR";
        QTest::newRow("debit") << "1500.5" << "1500.5 DR";
        // A negative balance is shown as its absolute value marked CR.
        QTest::newRow("credit") << "-500" << "500 CR";
        QTest::newRow("credit with fraction") << "-1234.5" << "1234.5 CR";
    }
    void formatsBalances()
    {
        QFETCH(QString, balance);
        QFETCH(QString, shown);
        // parse returns an optional, which is dereferenced here because every data row holds a
        // valid number.
        QCOMPARE(ledger::formatBalance(*Decimal::parse(balance)), shown);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestLedger)
#include "tst_ledger.moc"
