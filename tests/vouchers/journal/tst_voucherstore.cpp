// Voucher lines, save, modification, deletion and draft recovery on a fresh
// year database: the ledger rows each action leaves, the refusals that write
// nothing, one user's lines kept from another's, and a failure mid-save
// leaving ledger and lines as they were.

#include "ledger/Ledger.h"
#include "platform/core/Failure.h"
#include "platform/db/Catalog.h"
#include "support/TestDatabase.h"
#include "vouchers/VoucherStore.h"

#include <QTest>

using namespace corvans;
using namespace corvans::vouchers;

namespace {

const QDate kDay(2030, 1, 10);
const QDate kToday(2030, 1, 15);
// The log-on the lines are kept under.
const long long kSession = 1;

VoucherLine typed(long long srNo, const char* code, const char* amount, const char* side,
                  const char* desc = "PAID")
{
    VoucherLine l;
    l.srNo = srNo;
    l.partyCode = QString::fromLatin1(code);
    l.partyName = QStringLiteral("نام");
    l.partyDesc = QString::fromLatin1(desc);
    l.partyDescUrdu = QStringLiteral("ادا");
    setSide(l, *Decimal::parse(QString::fromLatin1(amount)), QString::fromLatin1(side));
    return l;
}

struct LedgerRow {
    long long srNo;
    QString type;
    long long no;
    QDate date;
    QString code;
    QString dr, cr, balance;
    QString desc, invoiceNo, user;
    QDate entryDate;
};

std::vector<LedgerRow> ledgerRows(db::Database& db)
{
    std::vector<LedgerRow> out;
    // Opening rows of the demo chart are left out: they are not under test.
    for (const auto& r : db.select(QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherNo <> 0 "
                                                  "ORDER BY SrNo")))
        out.push_back({r.integer("SrNo"), r.text("VoucherType"), r.integer("VoucherNo"), r.date("VDate"),
                       r.text("PartyCode"), r.decimal("PartyDR").toString(), r.decimal("PartyCR").toString(),
                       r.decimal("PartyBalance").toString(), r.text("PartyDesc"), r.text("InvoiceNo"),
                       r.text("UserName"), r.date("EntryDate")});
    return out;
}

int scratchCount(db::Database& db, const QString& user)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE UserName = ?"), {user})
        .toInt();
}

// "DBCR Status" of each of the user's stored lines, in SrNo order.
QStringList storedStates(db::Database& db, const char* user)
{
    QStringList states;
    for (const db::Row& r : db.select(QStringLiteral("SELECT DBCR, Status FROM tblPartyBalanceEmpty "
                                                     "WHERE UserName = ? ORDER BY SrNo"),
                                      {QString::fromLatin1(user)}))
        states << r.text(QStringLiteral("DBCR")) + u' ' + r.text(QStringLiteral("Status"));
    return states;
}

}  // namespace

class TestVoucherStore : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    // Types a new voucher's lines as the form does and saves it.
    void postNew(const ledger::VoucherKey& key, const std::vector<VoucherLine>& lines, const QString& user = "ALI")
    {
        VoucherStore store(db(), user, kSession);
        for (const VoucherLine& l : lines)
            store.addLine(l, key, EntryMode::New);
        long long counter = 0;
        QCOMPARE(store.saveNew(key, kToday, counter), Refusal::None);
        verifyBalanced(key);
    }
    // The posted voucher's debits equal its credits.
    void verifyBalanced(const ledger::VoucherKey& key)
    {
        const auto r = db().selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C, COUNT(*) AS N "
                                                     "FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ? "
                                                     "AND VDate = ?"),
                                      {key.voucherType, key.voucherNo, key.vDate});
        QVERIFY(r->integer("N") > 0);
        QCOMPARE(r->decimal("D").toString(), r->decimal("C").toString());
    }

    // A connection of its own, as another user's program has.
    std::unique_ptr<db::Database> connect()
    {
        return m_t->openAnother();
    }
    // Debits equal credits over the whole ledger.
    void verifyLedgerBalanced()
    {
        const auto r = db().selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C FROM tblPartyBalance"));
        QCOMPARE(r->decimal("D").toString(), r->decimal("C").toString());
    }

private slots:
    void init() { m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true}); }
    void cleanup() { m_t.reset(); }

    void cashPaidVoucherPostsItsCashLine()
    {
        VoucherStore store(db(), "ALI", kSession);
        const ledger::VoucherKey key{"CP", 1, kDay};
        VoucherLine first = typed(1, "10-10-001", "100", "DR");
        first.invoiceNo = "55";
        store.addLine(first, key, EntryMode::New);
        store.addLine(typed(2, "10-10-002", "50", "DR"), key, EntryMode::New);
        long long counter = 2;
        QCOMPARE(store.saveNew(key, kToday, counter), Refusal::None);
        QCOMPARE(counter, 3LL);
        verifyBalanced(key);

        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].code, QStringLiteral("10-10-001"));
        QCOMPARE(rows[0].dr, QStringLiteral("100"));
        QCOMPARE(rows[0].invoiceNo, QStringLiteral("55"));
        QCOMPARE(rows[1].balance, QStringLiteral("50"));
        const LedgerRow& cash = rows[2];
        QCOMPARE(cash.code, QStringLiteral("19-10-001"));
        QCOMPARE(cash.dr, QStringLiteral("0"));
        QCOMPARE(cash.cr, QStringLiteral("150"));
        QCOMPARE(cash.balance, QStringLiteral("-150"));
        QCOMPARE(cash.desc, QStringLiteral("CASH IN HAND"));
        QCOMPARE(cash.invoiceNo, QString());
        QCOMPARE(cash.type, QStringLiteral("CP"));
        QCOMPARE(cash.no, 1LL);
        QCOMPARE(cash.date, kDay);
        QCOMPARE(cash.user, QStringLiteral("ALI"));
        QCOMPARE(cash.entryDate, kToday);
        QCOMPARE(db().scalar(QStringLiteral("SELECT PartyDescUrdu FROM tblPartyBalance WHERE SrNo = ?"),
                             {cash.srNo}).toString(),
                 QStringLiteral("CASH IN HAND"));
        QCOMPARE(store.cashBalance().toString(), QStringLiteral("99850"));
        QCOMPARE(scratchCount(db(), "ALI"), 0);
        QCOMPARE(ledger::nextVoucherNo(db(), "CP"), 2LL);
    }

    void cashReceivedVoucherDebitsCash()
    {
        postNew({"CR", 3, kDay}, {typed(1, "11-10-001", "30", "CR"), typed(2, "11-10-002", "50", "CR")});
        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].balance, QStringLiteral("-30"));
        QCOMPARE(rows[2].code, QStringLiteral("19-10-001"));
        QCOMPARE(rows[2].dr, QStringLiteral("80"));
        QCOMPARE(rows[2].cr, QStringLiteral("0"));
        QCOMPARE(rows[2].balance, QStringLiteral("80"));
    }

    // Refusals write nothing and keep the lines for the user to correct.
    void refusals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("amounts");  // "DR:100", "CR:90"
        QTest::addColumn<bool>("closedPeriod");
        QTest::addColumn<bool>("keyTaken");
        QTest::addColumn<int>("refusal");
        QTest::newRow("bank paid 1000/900") << "BP" << QStringList{"DR:1000", "CR:900"} << false << false
                                            << int(Refusal::Unbalanced);
        QTest::newRow("journal 0.1+0.2/0.31") << "JV" << QStringList{"DR:0.1", "DR:0.2", "CR:0.31"} << false
                                              << false << int(Refusal::Unbalanced);
        QTest::newRow("cash paid, no lines") << "CP" << QStringList{} << false << false << int(Refusal::NoLines);
        QTest::newRow("journal, no lines") << "JV" << QStringList{} << false << false << int(Refusal::NoLines);
        QTest::newRow("closed date") << "CP" << QStringList{"DR:10"} << true << false << int(Refusal::DateClosed);
        QTest::newRow("number taken on that date") << "BR" << QStringList{"DR:5", "CR:5"} << false << true
                                                   << int(Refusal::KeyTaken);
    }
    void refusals()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, amounts);
        QFETCH(bool, closedPeriod);
        QFETCH(bool, keyTaken);
        QFETCH(int, refusal);
        const ledger::VoucherKey key{type, 4, kDay};
        if (closedPeriod)
            db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {kDay});
        if (keyTaken)
            postNew(key, {typed(1, "10-10-001", "1", "DR"), typed(2, "10-10-002", "1", "CR")}, "BILAL");
        const size_t before = ledgerRows(db()).size();
        VoucherStore store(db(), "ALI", kSession);
        long long n = 0;
        for (const QString& a : amounts)
            store.addLine(typed(++n, "10-10-001", a.mid(3).toLatin1(), a.left(2).toLatin1()), key, EntryMode::New);
        long long counter = n;
        QCOMPARE(int(store.saveNew(key, kToday, counter)), refusal);
        QCOMPARE(ledgerRows(db()).size(), before);
        QCOMPARE(scratchCount(db(), "ALI"), int(amounts.size()));
        QCOMPARE(counter, n);
    }

    // The cash line of a cash voucher is the sum of its lines, posted like
    // any amount: beyond 15 significant digits the save, or the save of a
    // modification, is refused naming the total box the form shows it in,
    // and nothing is written (SQLite would post ...900.002 against lines of
    // ...900.001); at 15 digits it posts exactly, debits equal to credits.
    void cashLineFigure_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("last");     // the line typed after 100 of 99,999,999,999
        QTest::addColumn<QString>("message");  // "" when it saves
        const QString tooLong = QStringLiteral("%1 is too long, the program keeps at most 15 significant digits.");
        QTest::newRow("cash paid of 16 digits") << "CP" << false << "0.001" << tooLong.arg("DEBIT");
        QTest::newRow("cash received of 16 digits") << "CR" << false << "0.001" << tooLong.arg("CREDIT");
        QTest::newRow("cash paid modified to 16 digits") << "CP" << true << "0.001" << tooLong.arg("DEBIT");
        QTest::newRow("cash paid of 15 digits") << "CP" << false << "0.01" << QString();
        QTest::newRow("cash received modified to 15 digits") << "CR" << true << "0.01" << QString();
    }
    void cashLineFigure()
    {
        QFETCH(QString, type);
        QFETCH(bool, modify);
        QFETCH(QString, last);
        QFETCH(QString, message);
        const QByteArray side = type == "CP" ? "DR" : "CR";
        const ledger::VoucherKey key{type, 7, kDay};
        std::vector<VoucherLine> hundred;
        for (long long n = 1; n <= 100; ++n)
            hundred.push_back(typed(n, n % 2 ? "10-10-001" : "10-10-002", "99999999999", side));
        VoucherStore store(db(), "ALI", kSession);
        if (modify) {
            postNew(key, hundred);
            QCOMPARE(store.loadPosted(key), 100);
        } else {
            for (const VoucherLine& l : hundred)
                store.addLine(l, key, EntryMode::New);
        }
        store.addLine(typed(nextLineNumber(0, store.lines()), "10-10-002", last.toLatin1(), side), key,
                      modify ? EntryMode::Modify : EntryMode::New);
        const auto ledgerText = [&] {
            QStringList out;
            for (const LedgerRow& r : ledgerRows(db()))
                out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.srNo).arg(r.type).arg(r.no).arg(r.code, r.dr, r.cr);
            return out;
        };
        const QStringList before = ledgerText();

        long long counter = 0;
        const Refusal refusal = modify ? store.saveModified(key, key, kToday) : store.saveNew(key, kToday, counter);
        if (message.isEmpty()) {
            QCOMPARE(refusal, Refusal::None);
            verifyBalanced(key);
            const auto cash = db().selectOne(QStringLiteral("SELECT PartyDR, PartyCR FROM tblPartyBalance "
                                                            "WHERE VoucherType = ? AND VoucherNo = ? AND PartyCode = ?"),
                                             {type, key.voucherNo, QStringLiteral("19-10-001")});
            QVERIFY(cash);
            QCOMPARE((cash->decimal("PartyDR") + cash->decimal("PartyCR")).toString(),
                     QStringLiteral("9999999999900.01"));
        } else {
            QCOMPARE(refusal, Refusal::CashTooLong);
            QCOMPARE(store.cashLineRefusal(), message);
            QCOMPARE(ledgerText(), before);
            QCOMPARE(store.lines().size(), size_t(101));
            QCOMPARE(counter, 0LL);
        }
        verifyLedgerBalanced();
    }

    // A line amount the books would not keep exactly (beyond 15 significant
    // digits), or one below zero, is refused when the line is added or changed, by a
    // second user's store on a connection of its own: the line is not
    // written, the voucher number stays free and the ledger as it was.
    void lineAmountFigures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");  // "DR:100", "CR:90"
        QTest::addColumn<QString>("message");
        const QString tooLong =
            QStringLiteral("AMOUNT is too long, the program keeps at most 15 significant digits.");
        const QString belowZero = QStringLiteral("AMOUNT can not be below zero, please enter a correct figure.");
        // It was saved, and came back from SQLite as ...234.566.
        QTest::newRow("journal line of 17 digits") << "add" << "JV" << "DR:12345678901234.567" << tooLong;
        QTest::newRow("cash received line of 16 digits") << "add" << "CR" << "CR:1234567890123456" << tooLong;
        QTest::newRow("line changed to 17 digits") << "modify" << "JV" << "CR:12345678901234.567" << tooLong;
        QTest::newRow("line below zero") << "add" << "BP" << "DR:-100" << belowZero;
        QTest::newRow("line changed to below zero") << "modify" << "CP" << "DR:-0.5" << belowZero;
    }
    void lineAmountFigures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        postNew({"JV", 1, kDay}, {typed(1, "10-10-001", "75", "DR"), typed(2, "10-10-002", "75", "CR")});
        const auto before = ledgerRows(db()).size();
        const long long nextNo = ledger::nextVoucherNo(db(), type);

        const auto other = connect();
        VoucherStore store(*other, "BILAL", kSession + 1);
        const ledger::VoucherKey key{type, nextNo, kDay};
        const VoucherLine bad = typed(1, "10-10-001", amount.mid(3).toLatin1(), amount.left(2).toLatin1());
        QStringList linesBefore;
        if (operation == "modify")
            store.addLine(typed(1, "10-10-002", "40", "DR"), key, EntryMode::New);
        for (const VoucherLine& l : store.lines())
            linesBefore << l.partyCode + u' ' + l.balance().toString();
        try {
            if (operation == "modify")
                store.modifyLine(1, bad, key);
            else
                store.addLine(bad, key, EntryMode::New);
            QFAIL("the amount was taken");
        } catch (const Failure& e) {
            QCOMPARE(e.message(), message);
        }
        QStringList linesAfter;
        for (const VoucherLine& l : store.lines())
            linesAfter << l.partyCode + u' ' + l.balance().toString();
        QCOMPARE(linesAfter, linesBefore);
        QCOMPARE(ledgerRows(db()).size(), before);
        QCOMPARE(ledger::nextVoucherNo(db(), type), nextNo);
        verifyLedgerBalanced();
    }

    // The largest amount both engines keep, 15 significant digits, comes
    // back exactly from a journal voucher saved on another connection.
    void largestLineAmountComesBackExactly()
    {
        const auto other = connect();
        VoucherStore store(*other, "BILAL", kSession + 1);
        const ledger::VoucherKey key{"JV", 1, kDay};
        store.addLine(typed(1, "10-10-001", "123456789012.345", "DR"), key, EntryMode::New);
        store.addLine(typed(2, "10-10-002", "123456789012.345", "CR"), key, EntryMode::New);
        QCOMPARE(store.lines()[0].debit.toString(), QStringLiteral("123456789012.345"));
        long long counter = 2;
        QCOMPARE(store.saveNew(key, kToday, counter), Refusal::None);
        verifyBalanced(key);
        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].dr, QStringLiteral("123456789012.345"));
        QCOMPARE(rows[1].cr, QStringLiteral("123456789012.345"));
        QCOMPARE(rows[1].balance, QStringLiteral("-123456789012.345"));
        verifyLedgerBalanced();
    }

    void journalVoucherPostsNoCashLine()
    {
        postNew({"JV", 1, kDay}, {typed(1, "10-10-001", "250", "DR"), typed(2, "19-20-001", "250", "CR")});
        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[1].balance, QStringLiteral("-250"));
    }

    // The line operations: numbers given by the form, the header brought to
    // every line, the row state a change leaves.
    void lineOperations()
    {
        VoucherStore store(db(), "ALI", kSession);
        store.addLine(typed(1, "10-10-001", "100", "DR"), {"JV", 1, kDay}, EntryMode::New);
        store.addLine(typed(2, "10-10-002", "250", "CR"), {"JV", 2, kDay.addDays(1)}, EntryMode::New);
        auto lines = store.lines();
        QCOMPARE(lines.size(), size_t(2));
        for (const VoucherLine& l : lines) {
            QCOMPARE(l.voucherNo, 2LL);
            QCOMPARE(l.vDate, kDay.addDays(1));
            QCOMPARE(l.dbcr, LineState::Insert);
        }
        QCOMPARE(lines[1].balance().toString(), QStringLiteral("-250"));
        QCOMPARE(storedStates(db(), "ALI"), (QStringList{"INSERT NEW", "INSERT NEW"}));

        QVERIFY(store.modifyLine(1, typed(0, "10-10-002", "12.35", "CR"), {"JV", 3, kDay}));
        const auto modified = store.line(1);
        QCOMPARE(modified->dbcr, LineState::Insert);  // typed lines stay to be inserted
        QCOMPARE(modified->credit.toString(), QStringLiteral("12.35"));
        QCOMPARE(modified->voucherNo, 3LL);
        QVERIFY(!store.modifyLine(99, typed(0, "10-10-002", "1", "CR"), {"JV", 3, kDay}));

        store.deleteLine(2, EntryMode::New);
        QCOMPARE(store.lines().size(), size_t(1));
    }

    // Modifying a posted cash voucher: loaded lines rewritten by SrNo,
    // removed ones deleted, added ones inserted, the cash row moved with the
    // new total, number and date, all under the current user and day.
    void modifiesAPostedCashVoucher()
    {
        postNew({"CP", 5, kDay}, {typed(1, "10-10-001", "100", "DR"), typed(2, "10-10-002", "50", "DR"),
                                  typed(3, "12-10-001", "20", "DR")},
                "BILAL");
        const auto before = ledgerRows(db());
        QCOMPARE(before.size(), size_t(4));
        const long long cashSrNo = before[3].srNo;

        VoucherStore store(db(), "ALI", kSession);
        const ledger::VoucherKey posted{"CP", 5, kDay};
        QCOMPARE(store.loadPosted(posted), 3);  // the cash line stays behind
        for (const VoucherLine& l : store.lines()) {
            QCOMPARE(l.dbcr, LineState::Update);
            QCOMPARE(l.status, EntryMode::Modify);
            QVERIFY(l.partyCode != ledger::kCashInHand);
        }
        QCOMPARE(store.lines()[0].partyName, QStringLiteral("احمد ٹریڈرز"));

        const ledger::VoucherKey moved{"CP", 5, kDay.addDays(2)};
        store.modifyLine(before[0].srNo, typed(0, "10-10-001", "120", "DR", "CHANGED"), moved);
        store.deleteLine(before[1].srNo, EntryMode::Modify);
        QCOMPARE(store.line(before[1].srNo)->dbcr, LineState::Delete);
        const long long added = nextLineNumber(0, store.lines());
        store.addLine(typed(added, "11-10-001", "30", "DR"), moved, EntryMode::Modify);
        // The states and the mode as stored, the texts a line left by an
        // unfinished entry is recovered by.
        QCOMPARE(storedStates(db(), "ALI"),
                 (QStringList{"UPDATE MODIFY", "DELETE MODIFY", "UPDATE MODIFY", "INSERT MODIFY"}));
        QCOMPARE(store.saveModified(moved, posted, kToday), Refusal::None);

        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(4));
        QVERIFY(!ledger::voucherExists(db(), posted));
        QCOMPARE(rows[0].srNo, before[0].srNo);
        QCOMPARE(rows[0].dr, QStringLiteral("120"));
        QCOMPARE(rows[0].desc, QStringLiteral("CHANGED"));
        QCOMPARE(rows[1].srNo, before[2].srNo);  // rewritten though unchanged
        QCOMPARE(rows[1].user, QStringLiteral("ALI"));
        QCOMPARE(rows[1].entryDate, kToday);
        QCOMPARE(rows[2].srNo, cashSrNo);
        QCOMPARE(rows[2].cr, QStringLiteral("170"));
        QCOMPARE(rows[2].date, kDay.addDays(2));
        QCOMPARE(rows[3].code, QStringLiteral("11-10-001"));
        for (const LedgerRow& r : rows)
            QCOMPARE(r.date, kDay.addDays(2));
        QCOMPARE(scratchCount(db(), "ALI"), 0);
        verifyBalanced(moved);
    }

    // A cash row removed by the zero-row clean-up is posted again.
    void modificationRestoresAMissingCashRow()
    {
        postNew({"CR", 2, kDay}, {typed(1, "11-10-001", "80", "CR")});
        db().exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE PartyCode = '19-10-001' AND VoucherNo <> 0"));
        VoucherStore store(db(), "ALI", kSession);
        QCOMPARE(store.loadPosted({"CR", 2, kDay}), 1);
        QCOMPARE(store.saveModified({"CR", 2, kDay}, {"CR", 2, kDay}, kToday), Refusal::None);
        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[1].code, QStringLiteral("19-10-001"));
        QCOMPARE(rows[1].dr, QStringLiteral("80"));
        verifyBalanced({"CR", 2, kDay});
    }

    // A modification never merges two vouchers: a changed number or date is
    // checked against the vouchers already posted; the voucher's own key is not.
    void modificationKey_data()
    {
        QTest::addColumn<long long>("number");
        QTest::addColumn<int>("dayShift");
        QTest::addColumn<int>("refusal");
        QTest::newRow("own key") << 1LL << 0 << int(Refusal::None);
        QTest::newRow("number onto another voucher") << 2LL << 0 << int(Refusal::KeyTaken);
        QTest::newRow("date onto another voucher") << 1LL << 3 << int(Refusal::KeyTaken);
        QTest::newRow("number and date free") << 2LL << 5 << int(Refusal::None);
        QTest::newRow("date free") << 1LL << 5 << int(Refusal::None);
    }
    void modificationKey()
    {
        QFETCH(long long, number);
        QFETCH(int, dayShift);
        QFETCH(int, refusal);
        const ledger::VoucherKey posted{"BP", 1, kDay};
        postNew(posted, {typed(1, "10-10-001", "10", "DR"), typed(2, "19-20-001", "10", "CR")});
        postNew({"BP", 2, kDay}, {typed(1, "10-10-002", "7", "DR"), typed(2, "19-20-001", "7", "CR")});
        postNew({"BP", 1, kDay.addDays(3)}, {typed(1, "10-10-002", "3", "DR"), typed(2, "19-20-001", "3", "CR")});
        VoucherStore store(db(), "ALI", kSession);
        QCOMPARE(store.loadPosted(posted), 2);
        const ledger::VoucherKey target{"BP", number, kDay.addDays(dayShift)};
        QCOMPARE(int(store.saveModified(target, posted, kToday)), refusal);
        QCOMPARE(ledgerRows(db()).size(), size_t(6));
        const ledger::VoucherKey holder = refusal == int(Refusal::None) ? target : posted;
        QCOMPARE(int(ledger::voucherRows(db(), holder).size()), holder == posted || dayShift == 5 ? 2 : 4);
        verifyBalanced(holder);
    }

    // Modifying or deleting is refused for a closed posted date as for a
    // closed new date.
    void closedPeriodProtectsPostedVouchers()
    {
        postNew({"JV", 1, kDay}, {typed(1, "10-10-001", "10", "DR"), typed(2, "10-10-002", "10", "CR")});
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {kDay});
        VoucherStore store(db(), "ALI", kSession);
        QCOMPARE(store.loadPosted({"JV", 1, kDay}), 2);
        QCOMPARE(store.saveModified({"JV", 1, kDay.addDays(3)}, {"JV", 1, kDay}, kToday), Refusal::DateClosed);
        QCOMPARE(store.deletePosted({"JV", 1, kDay}, kDay.addDays(3)), Refusal::DateClosed);
        QVERIFY(ledger::voucherExists(db(), {"JV", 1, kDay}));
        QCOMPARE(scratchCount(db(), "ALI"), 2);
    }

    // Deleting a posted voucher takes its lines and cash row, then every
    // zero row of the ledger but journal ones.
    void deletesAPostedVoucherAndCleansZeroRows()
    {
        postNew({"CR", 1, kDay}, {typed(1, "11-10-001", "30", "CR"), typed(2, "11-10-002", "50", "CR")});
        postNew({"CP", 9, kDay}, {typed(1, "10-10-001", "40", "DR")});
        const QDate d = kDay;
        ledger::post(db(), {.voucherType = "PV", .voucherNo = 3, .invoiceNo = "3", .vDate = d,
                            .partyCode = "10-10-001", .debit = Decimal(0), .userName = "X", .entryDate = d});
        ledger::post(db(), {.voucherType = "JV", .voucherNo = 8, .vDate = d, .partyCode = "10-10-001",
                            .debit = Decimal(0), .userName = "X", .entryDate = d});
        VoucherStore store(db(), "ALI", kSession);
        QCOMPARE(store.loadPosted({"CR", 1, kDay}), 2);
        store.deleteLine(store.lines()[0].srNo, EntryMode::Modify);  // a removed line goes too
        QCOMPARE(store.deletePosted({"CR", 1, kDay}, kDay), Refusal::None);
        QStringList left;
        for (const LedgerRow& r : ledgerRows(db()))
            left << r.type + u' ' + QString::number(r.no) + u' ' + r.code;
        QCOMPARE(left, (QStringList{"CP 9 10-10-001", "CP 9 19-10-001", "JV 8 10-10-001"}));
        QCOMPARE(scratchCount(db(), "ALI"), 0);
    }

    // Only vouchers load for modification: neither invoice postings nor
    // opening rows; a bank voucher's own cash-account line does load.
    void searchLoadsVouchersOnly_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<long long>("number");
        QTest::addColumn<int>("dayShift");
        QTest::addColumn<int>("loaded");
        QTest::newRow("bank voucher with a cash line") << "BP" << 1LL << 0 << 2;
        QTest::newRow("same number, other date") << "BP" << 1LL << 1 << 0;
        QTest::newRow("invoice posting") << "PV" << 1LL << 0 << 0;
        QTest::newRow("opening rows") << "JV" << 0LL << 0 << 0;
    }
    void searchLoadsVouchersOnly()
    {
        QFETCH(QString, type);
        QFETCH(long long, number);
        QFETCH(int, dayShift);
        QFETCH(int, loaded);
        postNew({"BP", 1, kDay}, {typed(1, "19-10-001", "10", "DR"), typed(2, "19-20-001", "10", "CR")});
        ledger::post(db(), {.voucherType = "PV", .voucherNo = 1, .invoiceNo = "1", .vDate = kDay,
                            .partyCode = "10-10-001", .credit = Decimal(5), .userName = "X", .entryDate = kDay});
        ledger::post(db(), {.voucherType = "JV", .vDate = kDay, .partyCode = "10-10-002", .debit = Decimal(5),
                            .partyDesc = ledger::kOpeningBalance, .userName = "X", .entryDate = kDay});
        VoucherStore store(db(), "ALI", kSession);
        store.addLine(typed(1, "10-10-001", "1", "DR"), {"BP", 7, kDay}, EntryMode::New);
        QCOMPARE(store.loadPosted({type, number, kDay.addDays(dayShift)}), loaded);
        QCOMPARE(scratchCount(db(), "ALI"), loaded);  // emptied first, whatever follows
    }

    // Lines left by an entry that never finished are offered again to the
    // same user: a new voucher with its header and totals, a modification
    // with the key under which it is posted, even after its date was changed.
    void recoversDrafts()
    {
        {
            VoucherStore killed(db(), "ALI", kSession);
            killed.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 4, kDay}, EntryMode::New);
            killed.addLine(typed(2, "10-10-002", "25.5", "DR"), {"CP", 4, kDay}, EntryMode::New);
            killed.addLine(typed(3, "19-10-001", "7", "CR"), {"CP", 4, kDay}, EntryMode::New);
        }
        VoucherStore again(db(), "ALI", kSession);
        auto draft = again.draft();
        QVERIFY(draft);
        QCOMPARE(draft->key, (ledger::VoucherKey{"CP", 4, kDay}));
        QCOMPARE(draft->status, EntryMode::New);
        QCOMPARE(draft->totals.debit.toString(), QStringLiteral("125.5"));
        QCOMPARE(draft->totals.credit.toString(), QStringLiteral("0"));
        QVERIFY(!draft->posted);
        QVERIFY(!VoucherStore(db(), "BILAL", kSession).draft());

        again.clear();
        postNew({"JV", 6, kDay}, {typed(1, "10-10-001", "10", "DR"), typed(2, "10-10-002", "10", "CR")});
        {
            VoucherStore killed(db(), "ALI", kSession);
            QCOMPARE(killed.loadPosted({"JV", 6, kDay}), 2);
            const auto lines = killed.lines();
            killed.modifyLine(lines[0].srNo, typed(0, "10-10-001", "15", "DR"), {"JV", 6, kDay.addDays(4)});
            killed.modifyLine(lines[1].srNo, typed(0, "10-10-002", "15", "CR"), {"JV", 6, kDay.addDays(4)});
        }
        draft = again.draft();
        QVERIFY(draft);
        QCOMPARE(draft->status, EntryMode::Modify);
        QCOMPARE(draft->key.vDate, kDay.addDays(4));
        QVERIFY(draft->posted);
        QCOMPARE(*draft->posted, (ledger::VoucherKey{"JV", 6, kDay}));
        QCOMPARE(again.saveModified(draft->key, *draft->posted, kToday), Refusal::None);
        const auto rows = ledgerRows(db());
        QCOMPARE(rows.size(), size_t(2));  // rewritten, not duplicated
        QCOMPARE(rows[0].dr, QStringLiteral("15"));
        QCOMPARE(rows[0].date, kDay.addDays(4));
    }

    // Two users' lines never meet: each reads, saves and empties only its own.
    void usersKeepTheirOwnLines()
    {
        VoucherStore ali(db(), "ALI", kSession);
        VoucherStore bilal(db(), "BILAL", kSession);
        ali.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 1, kDay}, EntryMode::New);
        bilal.addLine(typed(1, "11-10-001", "60", "CR"), {"JV", 1, kDay}, EntryMode::New);
        bilal.addLine(typed(2, "10-10-002", "60", "DR"), {"JV", 1, kDay}, EntryMode::New);
        QCOMPARE(ali.lines().size(), size_t(1));
        QCOMPARE(ali.lines()[0].voucherType, QStringLiteral("CP"));  // BILAL's header did not reach it

        ali.clearOtherTypes("CP");
        QCOMPARE(scratchCount(db(), "BILAL"), 2);
        long long counter = 1;
        QCOMPARE(ali.saveNew({"CP", 1, kDay}, kToday, counter), Refusal::None);
        QCOMPARE(scratchCount(db(), "BILAL"), 2);
        QCOMPARE(ledgerRows(db()).size(), size_t(2));  // ALI's line and its cash line
        ali.clear();
        QCOMPARE(bilal.draft()->key.voucherType, QStringLiteral("JV"));
    }

    // A failure halfway through a save rolls everything back: no line
    // reaches the ledger and the lines stay for another try.
    void failureMidSaveRollsBack()
    {
        VoucherStore store(db(), "ALI", kSession);
        store.addLine(typed(1, "10-10-001", "100", "DR"), {"CP", 1, kDay}, EntryMode::New);
        store.addLine(typed(2, "10-10-002", "50", "DR"), {"CP", 1, kDay}, EntryMode::New);
        // A damaged second line (both sides) makes the ledger refuse it after
        // the first line went in.
        db().exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET PartyCR = 5 WHERE SrNo = 2"));
        long long counter = 2;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, store.saveNew({"CP", 1, kDay}, kToday, counter));
        QCOMPARE(ledgerRows(db()).size(), size_t(0));
        QCOMPARE(scratchCount(db(), "ALI"), 2);
        QCOMPARE(counter, 2LL);
    }
};

QTEST_GUILESS_MAIN(TestVoucherStore)
#include "tst_voucherstore.moc"
