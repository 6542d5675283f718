// The voucher's own computation: amounts a line button accepts, the side a
// cash voucher forces, totals, the cash line, the cash in hand before and
// after, and line numbers that never collide.

#include "vouchers/Voucher.h"

#include <QTest>

using namespace corvans;
using namespace corvans::vouchers;

namespace {

// Builds a test line from whole-number amounts and defaults its state to Insert, so a line counts
// as newly typed unless a test passes Update or Delete; a test that needs fractions overwrites the
// amounts afterwards with parsed Decimals.
VoucherLine line(long long srNo, const char* code, int dr, int cr, LineState state = LineState::Insert)
{
    VoucherLine l;
    l.srNo = srNo;
    l.partyCode = QString::fromLatin1(code);
    l.debit = dr;
    l.credit = cr;
    l.dbcr = state;
    return l;
}

}  // namespace

// Each slot named with a _data suffix adds named rows, and QtTest runs the slot of the same name
// without the suffix once per row, reading the columns back with QFETCH in the order they were
// added.
class TestVoucher : public QObject {
    Q_OBJECT
private slots:
    void amounts_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const int add = int(LineAction::AddNew), modify = int(LineAction::Modify),
                  del = int(LineAction::Delete);
        // Adding a line needs an amount that rounds to a nonzero whole: "0.5" is refused and "1.5"
        // is accepted. Modify and delete accept zero. Blank text or a lone point is refused for
        // every action, and text of only spaces counts as blank.
        QTest::newRow("add: half rounds to 0") << add << "0.5" << false;
        QTest::newRow("add: 0.51") << add << "0.51" << true;
        QTest::newRow("add: 1.5 rounds to 2") << add << "1.5" << true;
        QTest::newRow("add: 0") << add << "0" << false;
        QTest::newRow("add: empty") << add << "  " << false;
        QTest::newRow("add: lone point") << add << "." << false;
        QTest::newRow("add: leading zeros") << add << "0012.50" << true;
        QTest::newRow("modify: 0") << modify << "0" << true;
        QTest::newRow("modify: 0.5") << modify << "0.5" << true;
        QTest::newRow("modify: empty") << modify << "" << false;
        QTest::newRow("modify: lone point") << modify << "." << false;
        QTest::newRow("delete: 0") << del << "0" << true;
        QTest::newRow("delete: empty") << del << "" << false;
    }
    void amounts()
    {
        QFETCH(int, action);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // The action travels through the data table as an int and is cast back to LineAction here.
        QCOMPARE(amountAccepted(LineAction(action), text), accepted);
    }

    void readsAmountsAsTyped()
    {
        // Reading keeps the typed precision and drops only leading and trailing zeros, so "12.35"
        // is not rounded here the way the acceptance check rounds. A lone point gives no value at
        // all.
        QCOMPARE(readAmount(QStringLiteral("0012.50"))->toString(), QStringLiteral("12.5"));
        QCOMPARE(readAmount(QStringLiteral("12.35"))->toString(), QStringLiteral("12.35"));
        QVERIFY(!readAmount(QStringLiteral(".")));
    }

    void sides_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("forced");
        // A cash received voucher forces CR and a cash paid voucher forces DR, whatever side was
        // typed; the other types keep the typed side.
        QTest::newRow("CR turns DR") << "CR" << "DR" << "CR";
        QTest::newRow("CP turns CR") << "CP" << "CR" << "DR";
        QTest::newRow("JV keeps CR") << "JV" << "CR" << "CR";
        QTest::newRow("BP keeps DR") << "BP" << "DR" << "DR";
    }
    void sides()
    {
        QFETCH(QString, type);
        QFETCH(QString, side);
        QFETCH(QString, forced);
        QCOMPARE(forcedSide(type, side), forced);
    }

    // Deleted lines never count; the cash account's lines count unless left out.
    void totalsCountLiveLinesOnly()
    {
        const std::vector<VoucherLine> lines = {line(1, "10-10-001", 100, 0), line(2, "10-10-002", 0, 40, LineState::Update),
                                                line(3, "10-10-002", 70, 0, LineState::Delete),
                                                line(4, "19-10-001", 0, 25)};
        const Totals all = totalsOf(lines);
        QCOMPARE(all.debit.toString(), QStringLiteral("100"));
        QCOMPARE(all.credit.toString(), QStringLiteral("65"));
        QVERIFY(all.any);
        QCOMPARE(totalsOf(lines, true).credit.toString(), QStringLiteral("40"));
        // A list holding only deleted lines leaves `any` false.
        QVERIFY(!totalsOf({line(3, "10-10-002", 70, 0, LineState::Delete)}).any);
    }

    // Sums stay exact where a floating sum would not: 0.1 + 0.2 is 0.3.
    void totalsAreExact()
    {
        // The helper takes only ints, so the three lines start at zero and get their fractional
        // amounts from parsed text.
        VoucherLine a = line(1, "10-10-001", 0, 0), b = line(2, "10-10-002", 0, 0), c = line(3, "10-10-001", 0, 0);
        a.debit = *Decimal::parse(u"0.1");
        b.debit = *Decimal::parse(u"0.2");
        c.credit = *Decimal::parse(u"0.3");
        const Totals t = totalsOf({a, b, c});
        QCOMPARE(t.debit, t.credit);
    }

    void cashLineBalancesTheVoucher_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // With debit total 150 and credit total 80, the cash paid line credits 150 and the cash
        // received line debits 80. The other side is 0 in both cases.
        QTest::newRow("paid: credit of the debit total") << "CP" << "0" << "150";
        QTest::newRow("received: debit of the credit total") << "CR" << "80" << "0";
    }
    void cashLineBalancesTheVoucher()
    {
        QFETCH(QString, type);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        const auto cash = cashLine(type, 7, QDate(2026, 8, 3), Totals{Decimal(150), Decimal(80), true});
        QVERIFY(cash);
        QCOMPARE(cash->partyCode, QStringLiteral("19-10-001"));
        QCOMPARE(cash->debit.toString(), debit);
        QCOMPARE(cash->credit.toString(), credit);
        QCOMPARE(cash->partyDesc, QStringLiteral("CASH IN HAND"));
        QCOMPARE(cash->partyDescUrdu, QStringLiteral("CASH IN HAND"));
        QVERIFY(cash->invoiceNo.isEmpty());
        // A journal voucher gets no cash line, even with empty totals.
        QVERIFY(!cashLine(QStringLiteral("JV"), 7, QDate(2026, 8, 3), {}));
    }

    // The voucher's posting rules: a line posts on its side (a line of no
    // amount as a debit of 0), one with both sides gives two rows for the
    // posting entry to refuse; the cash rules add the balancing cash row;
    // only the cash vouchers need not balance on their typed lines.
    void postingRules_data()
    {
        QTest::addColumn<int>("debit");
        QTest::addColumn<int>("credit");
        // The line number in each row follows the rule that made it, not the voucher line's srNo
        // 3: the debit rule gives 1 and the credit rule gives 2.
        QTest::addColumn<QString>("rows");  // "line:side:amount" joined by ","
        QTest::newRow("debit line") << 40 << 0 << "1:DR:40";
        QTest::newRow("credit line") << 0 << 25 << "2:CR:25";
        QTest::newRow("no amount") << 0 << 0 << "1:DR:0";
        QTest::newRow("both sides") << 5 << 6 << "1:DR:5,2:CR:6";
    }
    void postingRules()
    {
        QFETCH(int, debit);
        QFETCH(int, credit);
        QFETCH(QString, rows);
        VoucherLine l = line(3, "10-10-001", debit, credit);
        // A non-Latin description checks that the Urdu text is carried onto every planned row
        // unchanged.
        l.partyDescUrdu = QStringLiteral("ادا");
        QStringList got;
        for (const ledger::PlannedRow& r : ledger::planRows(linePostingRules(), l)) {
            QCOMPARE(r.account, QStringLiteral("10-10-001"));
            QCOMPARE(r.descriptionUrdu, QStringLiteral("ادا"));
            got << QStringLiteral("%1:%2:%3")
                       .arg(r.line)
                       .arg(r.side == ledger::Side::Debit ? QStringLiteral("DR") : QStringLiteral("CR"))
                       .arg(r.amount.toString());
        }
        QCOMPARE(got.join(u','), rows);
    }

    void cashRulesBalanceTheLines()
    {
        // Totals are debit 150 and credit 80. Cash paid yields one cash-in-hand row crediting 150,
        // and cash received yields one debiting 80.
        const Totals totals{Decimal(150), Decimal(80), true};
        const auto paid = ledger::planRows(cashPostingRules(), CashVoucher{QStringLiteral("CP"), totals});
        QCOMPARE(paid.size(), size_t(1));
        QCOMPARE(paid[0].account, ledger::kCashInHand);
        QCOMPARE(paid[0].credit().toString(), QStringLiteral("150"));
        const auto received = ledger::planRows(cashPostingRules(), CashVoucher{QStringLiteral("CR"), totals});
        QCOMPARE(received.size(), size_t(1));
        QCOMPARE(received[0].debit().toString(), QStringLiteral("80"));
        // Every other type yields no cash row and must balance on its typed lines alone. The two
        // cash types are exempt because their cash row supplies the balance.
        for (const char* type : {"JV", "BP", "BR", "BC"}) {
            QVERIFY(ledger::planRows(cashPostingRules(), CashVoucher{QString::fromLatin1(type), totals}).empty());
            QVERIFY(mustBalance(QString::fromLatin1(type)));
        }
        QVERIFY(!mustBalance(QStringLiteral("CP")));
        QVERIFY(!mustBalance(QStringLiteral("CR")));

        // A cash paid voucher's lines and its cash row balance.
        std::vector<ledger::PlannedRow> all;
        // The typed debits are 100 + 50 = 150, and the cash paid rule adds a credit of 150, so the
        // combined rows balance at 150 a side.
        for (const VoucherLine& l : {line(1, "10-10-001", 100, 0), line(2, "10-10-002", 50, 0)}) {
            for (const ledger::PlannedRow& r : ledger::planRows(linePostingRules(), l))
                all.push_back(r);
        }
        const Totals lines = totalsOf({line(1, "10-10-001", 100, 0), line(2, "10-10-002", 50, 0)});
        for (const ledger::PlannedRow& r : ledger::planRows(cashPostingRules(), CashVoucher{"CP", lines}))
            all.push_back(r);
        QVERIFY(ledger::sideTotals(all).balanced());
        QCOMPARE(ledger::sideTotals(all).debit.toString(), QStringLiteral("150"));
    }

    void previousCash_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("shown");
        // A negative balance shows as its magnitude with CR, and zero or a positive balance shows
        // with DR. Rounding is to two places with ties to even: 10.125 gives 10.12 and 1500.456
        // gives 1500.46. The side is chosen after rounding, so -0.001 shows as "0 DR".
        QTest::newRow("credit side") << "-250.5" << "250.5 CR";
        QTest::newRow("rounded") << "1500.456" << "1500.46 DR";
        QTest::newRow("tie to even") << "10.125" << "10.12 DR";
        QTest::newRow("no row") << "0" << "0 DR";
        QTest::newRow("tiny credit rounds to 0") << "-0.001" << "0 DR";
    }
    void previousCash()
    {
        QFETCH(QString, balance);
        QFETCH(QString, shown);
        QCOMPARE(previousCashText(*Decimal::parse(balance)), shown);
    }

    void currentCash_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("shown");
        // Totals are debit 1200 and credit 700. Cash paid subtracts the debit total (5000 - 1200 =
        // 3800; -100 - 1200 = -1300, keeping the sign), and cash received adds the credit total
        // (5000 + 700 = 5700).
        QTest::newRow("paid") << "CP" << "5000" << "3800";
        QTest::newRow("received") << "CR" << "5000" << "5700";
        QTest::newRow("paid from a credit balance") << "CP" << "-100" << "-1300";
        QTest::newRow("journal: none") << "JV" << "5000" << "";
    }
    void currentCash()
    {
        QFETCH(QString, type);
        QFETCH(QString, previous);
        QFETCH(QString, shown);
        const auto cash = vouchers::currentCash(type, *Decimal::parse(previous),
                                                Totals{Decimal(1200), Decimal(700), true});
        // A journal voucher has no current cash, and the empty result is compared as an empty
        // string.
        QCOMPARE(cash ? cash->toString() : QString(), shown);
    }

    // A new line never takes a number a recovered or loaded line carries.
    void lineNumbersNeverCollide()
    {
        // The result is one past the larger of the first argument and the highest srNo among the
        // lines. 0 with none gives 1, 4 with none gives 5, 0 with lines {1, 2} gives 3, and 2 with
        // lines {417, 9} gives 418.
        QCOMPARE(nextLineNumber(0, {}), 1LL);
        QCOMPARE(nextLineNumber(4, {}), 5LL);
        QCOMPARE(nextLineNumber(0, {line(1, "", 1, 0), line(2, "", 1, 0)}), 3LL);
        QCOMPARE(nextLineNumber(2, {line(417, "", 1, 0, LineState::Update), line(9, "", 1, 0, LineState::Delete)}), 418LL);
    }

    void titles()
    {
        QCOMPARE(voucherTitle(QStringLiteral("BC")), QStringLiteral("BOUNCE CHEQUE"));
        QCOMPARE(voucherTitle(QStringLiteral("JV")), QStringLiteral("JOURNAL VOUCHER"));
        // A type with no title gives an empty string.
        QCOMPARE(voucherTitle(QStringLiteral("PV")), QString());
    }
};

// The tests need no GUI, so the runner starts without a GUI application object.
QTEST_GUILESS_MAIN(TestVoucher)
#include "tst_voucher.moc"
