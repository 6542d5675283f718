// Sums of amounts are exact on both engines, digit for digit: what the
// ledger, the voucher form, the trial balance, the balance sheet and
// end-year show is the decimal sum of the amounts typed. On SQLite, whose
// SUM adds binary doubles, 0.1 + 0.2 would read 0.30000000000000004, a
// thousand 0.01 would read 9.999999999999831 and a settled account
// 0.000000000000000056.

#include "admin/EndYear.h"
#include "admin/YearDatabase.h"
#include "ledger/Ledger.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dialect.h"
#include "platform/report/Layout.h"
#include "platform/report/ShowReport.h"
#include "reports/MainWindowReports.h"
#include "support/TestDatabase.h"
#include "vouchers/Voucher.h"
#include "vouchers/VoucherStore.h"

#include <QTest>

using namespace corvans;
using corvans::test::TestDatabase;
using vouchers::VoucherLine;

namespace {

// The log-on the lines are kept under.
const long long kSession = 1;

const QString kSettled = QStringLiteral("14-01-001");  // 0.1 + 0.2 in, 0.3 out
const QString kPartyA = QStringLiteral("14-01-002");   // 0.1 + 0.2 credited
const QString kPartyB = QStringLiteral("14-01-003");   // 0.3 debited
const QString kExpenses = QStringLiteral("15-01-001");  // a thousand 0.01
const QString kFreight = QStringLiteral("15-01-002");   // 0.105
const QString kSales = QStringLiteral("20-01-001");     // a hundred 1,234,567.89
const QString kCash = ledger::kCashInHand;

const QDate kJournalDay(2025, 7, 10);
const QDate kSalesDay(2025, 8, 1);
const QDate kExpensesDay(2025, 9, 1);
const QDate kFreightDay(2025, 9, 2);
const QString kUser = QStringLiteral("ADMINISTRATOR");

Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

void account(db::Database& db, const QString& code, const QString& name)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                           "EntryDate) VALUES (?, ?, '', ?, ?)"),
            {code, name, kUser, kJournalDay});
}

VoucherLine line(long long srNo, const QString& code, const char* debit, const char* credit)
{
    VoucherLine l;
    l.srNo = srNo;
    l.partyCode = code;
    l.debit = dec(debit);
    l.credit = dec(credit);
    l.partyDesc = QStringLiteral("TEST");
    return l;
}

ledger::PostingRow posting(const ledger::VoucherKey& key, const QString& code, const char* debit,
                           const char* credit)
{
    ledger::PostingRow row;
    row.voucherType = key.voucherType;
    row.voucherNo = key.voucherNo;
    row.vDate = key.vDate;
    row.partyCode = code;
    row.debit = dec(debit);
    row.credit = dec(credit);
    row.partyDesc = QStringLiteral("TEST");
    row.userName = kUser;
    row.entryDate = key.vDate;
    return row;
}

// Types the lines on the voucher store and saves them as one voucher.
void saveVoucher(vouchers::VoucherStore& store, const ledger::VoucherKey& key,
                 const std::vector<VoucherLine>& lines)
{
    for (const VoucherLine& l : lines)
        store.addLine(l, key, vouchers::EntryMode::New);
    long long srNo = 0;
    QCOMPARE(store.saveNew(key, kFreightDay, srNo), vouchers::Refusal::None);
}

// The exact sum the engine gives, through the dialect's sum.
Decimal sumOf(db::Database& db, const QString& column, const QString& from)
{
    return Decimal::fromVariant(
        db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(db::Dialect(db.engine()).sum(column), from)));
}

struct AmountRow {
    QString code;
    QStringList amounts;  // the columns asked for, each as canonical text
    bool operator==(const AmountRow&) const = default;
};

QList<AmountRow> amountRows(db::Database& db, const QString& from, const QStringList& columns,
                            const QString& where = QString())
{
    QList<AmountRow> rows;
    for (const db::Row& r : db.select(QStringLiteral("SELECT PartyCode, %1 FROM %2 %3 ORDER BY PartyCode")
                                          .arg(columns.join(QStringLiteral(", ")), from, where))) {
        AmountRow row{r.text(QStringLiteral("PartyCode")), {}};
        for (const QString& c : columns)
            row.amounts << r.decimal(c).toString();
        rows << row;
    }
    return rows;
}

}  // namespace

namespace QTest {
template <>
char* toString(const AmountRow& row)
{
    return qstrdup(qPrintable(row.code + u' ' + row.amounts.join(u' ')));
}
}  // namespace QTest

class TestExactSums : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> t;
    std::optional<vouchers::Draft> m_draft;  // CP 1 loaded back for a change

    db::Database& db() { return t->db(); }

private slots:
    // One ledger for the whole class, posted through the voucher store
    // (CP 1 as ledger rows):
    //   JV 1, 2: 0.1 and 0.2 from party A to the settled account;
    //   JV 3: 0.3 from the settled account to party B;
    //   CR 1-100: 1,234,567.89 each from sales into cash;
    //   CP 1: a thousand rows of 0.01 to expenses, paid in cash;
    //   CP 2: 0.105 of freight, paid in cash.
    void initTestCase()
    {
        t = std::make_unique<TestDatabase>();
        account(db(), kSettled, QStringLiteral("SETTLED"));
        account(db(), kPartyA, QStringLiteral("PARTY A"));
        account(db(), kPartyB, QStringLiteral("PARTY B"));
        account(db(), kExpenses, QStringLiteral("EXPENSES"));
        account(db(), kFreight, QStringLiteral("FREIGHT"));
        account(db(), kCash, vouchers::kCashInHandText);
        account(db(), kSales, QStringLiteral("SALES"));

        db::Transaction tx(db());  // one commit for the lot
        vouchers::VoucherStore store(db(), kUser, kSession);
        saveVoucher(store, {"JV", 1, kJournalDay}, {line(1, kSettled, "0.1", "0"), line(2, kPartyA, "0", "0.1")});
        saveVoucher(store, {"JV", 2, kJournalDay}, {line(1, kSettled, "0.2", "0"), line(2, kPartyA, "0", "0.2")});
        saveVoucher(store, {"JV", 3, kJournalDay}, {line(1, kPartyB, "0.3", "0"), line(2, kSettled, "0", "0.3")});
        for (int no = 1; no <= 100; ++no)
            saveVoucher(store, {"CR", no, kSalesDay}, {line(1, kSales, "0", "1234567.89")});

        // Posted as rows, then loaded back as the voucher form loads a
        // voucher to change it: the form refreshes the cash line from the
        // draft's sums.
        const ledger::VoucherKey expenses{"CP", 1, kExpensesDay};
        for (int i = 1; i <= 1000; ++i)
            ledger::post(db(), posting(expenses, kExpenses, "0.01", "0"));
        ledger::post(db(), posting(expenses, kCash, "0", "10"));
        QCOMPARE(store.loadPosted(expenses), 1000);
        m_draft = store.draft();
        store.clear();

        saveVoucher(store, {"CP", 2, kFreightDay}, {line(1, kFreight, "0.105", "0")});
        tx.commit();
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 6 + 200 + 1001 + 2);
        QCOMPARE(sumOf(db(), QStringLiteral("PartyDR"), QStringLiteral("tblPartyBalance")),
                 sumOf(db(), QStringLiteral("PartyCR"), QStringLiteral("tblPartyBalance")));
    }

    void cleanupTestCase() { t.reset(); }

    // The cash line of CP 1 as the voucher form refreshes it from the
    // thousand lines loaded for a change.
    void cashLineFromDraft()
    {
        QVERIFY(m_draft.has_value());
        QCOMPARE(m_draft->key.voucherType, QStringLiteral("CP"));
        QCOMPARE(m_draft->totals.debit.toString(), QStringLiteral("10"));
        QCOMPARE(m_draft->totals.credit.toString(), QStringLiteral("0"));
        const std::optional<VoucherLine> cash =
            vouchers::cashLine(QStringLiteral("CP"), 1, kExpensesDay, m_draft->totals);
        QVERIFY(cash.has_value());
        QCOMPARE(cash->credit.toString(), QStringLiteral("10"));
        QCOMPARE(cash->debit.toString(), QStringLiteral("0"));
    }

    // Debits equal credits, and the whole ledger sums to exactly 0.
    void ledgerSumsToZero()
    {
        QCOMPARE(sumOf(db(), QStringLiteral("PartyDR"), QStringLiteral("tblPartyBalance")).toString(),
                 QStringLiteral("123456799.705"));
        QCOMPARE(sumOf(db(), QStringLiteral("PartyCR"), QStringLiteral("tblPartyBalance")).toString(),
                 QStringLiteral("123456799.705"));
        const QVariant total = db().scalar(QStringLiteral("SELECT %1 FROM tblPartyBalance")
                                               .arg(db::Dialect(db().engine()).sum(QStringLiteral("PartyBalance"))));
        QVERIFY(Decimal::fromVariant(total).isZero());
        if (db().engine() == db::Engine::SQLite)
            QCOMPARE(total.typeId(), int(QMetaType::LongLong));  // an integer 0, not a tiny double
    }

    // Each account's balance as the ledger and the voucher form show it.
    void accountBalances_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("shown");  // ledger::formatBalance
        QTest::newRow("settled shows 0") << kSettled << "0" << "0 DR";
        QTest::newRow("0.1 + 0.2") << kPartyA << "-0.3" << "0.3 CR";
        QTest::newRow("0.3") << kPartyB << "0.3" << "0.3 DR";
        QTest::newRow("a thousand 0.01 make 10") << kExpenses << "10" << "10 DR";
        QTest::newRow("0.105") << kFreight << "0.105" << "0.105 DR";
        QTest::newRow("a hundred 1,234,567.89") << kSales << "-123456789" << "123456789 CR";
        QTest::newRow("cash") << kCash << "123456778.895" << "123456778.895 DR";
    }
    void accountBalances()
    {
        QFETCH(QString, code);
        QFETCH(QString, balance);
        QFETCH(QString, shown);
        const Decimal b = ledger::accountBalance(db(), code);
        QCOMPARE(b.toString(), balance);
        QCOMPARE(ledger::formatBalance(b), shown);
        QCOMPARE(ledger::accountBalanceIfAny(db(), code).value_or(Decimal(99)).toString(), balance);
        QVERIFY(!ledger::accountBalanceIfAny(db(), QStringLiteral("14-01-999")).has_value());
    }

    // The voucher form's previous cash: before each day and over all dates.
    void cashBalanceText_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("text");
        QTest::newRow("before the sales") << kSalesDay << "0" << "0 DR";
        QTest::newRow("after the sales") << kExpensesDay << "123456789" << "123456789 DR";
        QTest::newRow("after the expenses") << kFreightDay << "123456779" << "123456779 DR";
        QTest::newRow("all dates") << QDate() << "123456778.895" << "123456778.9 DR";
    }
    void cashBalanceText()
    {
        QFETCH(QDate, before);
        QFETCH(QString, balance);
        QFETCH(QString, text);
        vouchers::VoucherStore store(db(), kUser, kSession);
        const Decimal b = before.isValid() ? store.cashBalance(before) : store.cashBalance();
        QCOMPARE(b.toString(), balance);
        QCOMPARE(vouchers::previousCashText(b), text);
    }

    // The trial balance view: every row exact, its two sides equal.
    void trialBalance()
    {
        const QStringList columns = {QStringLiteral("PartyDR"), QStringLiteral("PartyCR"),
                                     QStringLiteral("PartyBalance"), QStringLiteral("Debit"),
                                     QStringLiteral("Credit")};
        const QList<AmountRow> expected = {
            {kSettled, {"0.3", "0.3", "0", "0", "0"}},
            {kPartyA, {"0", "0.3", "-0.3", "0", "0.3"}},
            {kPartyB, {"0.3", "0", "0.3", "0.3", "0"}},
            {kExpenses, {"10", "0", "10", "10", "0"}},
            {kFreight, {"0.105", "0", "0.105", "0.105", "0"}},
            {kCash, {"123456789", "10.105", "123456778.895", "123456778.895", "0"}},
            {kSales, {"0", "123456789", "-123456789", "0", "123456789"}},
        };
        QCOMPARE(amountRows(db(), QStringLiteral("TrialBalanceUptoDate"), columns), expected);

        // The settled account is neither a debit nor a credit.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM TrialBalanceUptoDate "
                                            "WHERE PartyBalance = 0 AND Debit = 0 AND Credit = 0"))
                     .toInt(),
                 1);

        Decimal debit, credit;
        for (const db::Row& r : db().select(QStringLiteral("SELECT Debit, Credit FROM TrialBalanceUptoDate"))) {
            debit += r.decimal(QStringLiteral("Debit"));
            credit += r.decimal(QStringLiteral("Credit"));
        }
        QCOMPARE(debit.toString(), QStringLiteral("123456789.3"));
        QCOMPARE(credit.toString(), QStringLiteral("123456789.3"));
        QCOMPARE(sumOf(db(), QStringLiteral("Debit"), QStringLiteral("TrialBalanceUptoDate")), debit);
        QCOMPARE(sumOf(db(), QStringLiteral("Credit"), QStringLiteral("TrialBalanceUptoDate")), credit);
        QVERIFY(sumOf(db(), QStringLiteral("PartyBalance"), QStringLiteral("TrialBalanceUptoDate")).isZero());

        // Cash and bank reads the same sums.
        QCOMPARE(amountRows(db(), QStringLiteral("CashAndBankUptoDate"), columns),
                 QList<AmountRow>{expected[5]});
    }

    // The printed balance sheet: its rows and its grand total agree, to the
    // paisa, with the amounts typed.
    void balanceSheet()
    {
        reports::ReportContext context{db(), {}, 100, kUser, kFreightDay};
        std::unique_ptr<report::Paginator> report = report::makeReport(db(), reports::balanceSheetJob(context));
        report->layoutAll();
        QStringList texts;
        for (int i = 0; i < report->pagesLaidOut(); ++i)
            texts << report->page(i).allText();

        // A settled account prints no 0.00 on either side; the cash prints
        // its 123,456,778.895 rounded half to even.
        const qsizetype settled = texts.indexOf(kSettled);
        QVERIFY(settled >= 0);
        QCOMPARE(texts.at(settled + 1), QStringLiteral("SETTLED"));
        QCOMPARE(texts.at(settled + 2), kPartyA);
        const qsizetype cash = texts.indexOf(kCash);
        QVERIFY(cash >= 0);
        QCOMPARE(texts.at(cash + 2), QStringLiteral("123,456,778.90"));
        QVERIFY(!texts.contains(kSales));  // beyond the balance sheet's codes

        const qsizetype total = texts.indexOf(QStringLiteral("GRAND TOTAL"));
        QVERIFY(total >= 0);
        QCOMPARE(texts.mid(total + 1, 2), (QStringList{"123,456,789.30", "0.30"}));
    }

    // A second connection sums as exactly as the first: the function is
    // there on every connection the program opens.
    void everyConnectionSumsExactly()
    {
        std::unique_ptr<db::Database> other =
            db().engine() == db::Engine::SQLite
                ? db::Database::openSqlite(db::sqliteFilePath(t->folder(), t->name()))
                : db::Database::openPostgres(test::testPgServer(), t->name());
        QCOMPARE(ledger::accountBalance(*other, kExpenses).toString(), QStringLiteral("10"));
        QCOMPARE(Decimal::fromVariant(other->scalar(
                     QStringLiteral("SELECT Debit FROM TrialBalanceUptoDate WHERE PartyCode = ?"), {kCash})),
                 dec("123456778.895"));
    }

    // End-year writes each account's exact balance as its opening row; run
    // inside a transaction that is rolled back, so the ledger stays for the
    // other cases.
    void endYearOpeningRows()
    {
        db::Transaction rollback(db());
        const admin::EndYearResult result =
            admin::runEndYear(db(), {QDate(2026, 6, 30), kUser, QDate(2026, 7, 1)}, {});
        QCOMPARE(result.accounts, 7);

        const QList<AmountRow> expected = {
            {kSettled, {"0", "0", "0"}},
            {kPartyA, {"0", "0.3", "-0.3"}},
            {kPartyB, {"0.3", "0", "0.3"}},
            {kExpenses, {"10", "0", "10"}},
            {kFreight, {"0.105", "0", "0.105"}},
            {kCash, {"123456778.895", "0", "123456778.895"}},
            {kSales, {"0", "123456789", "-123456789"}},
        };
        QCOMPARE(amountRows(db(), QStringLiteral("tblPartyBalance"),
                            {QStringLiteral("PartyDR"), QStringLiteral("PartyCR"), QStringLiteral("PartyBalance")}),
                 expected);
        QCOMPARE(sumOf(db(), QStringLiteral("PartyDR"), QStringLiteral("tblPartyBalance")).toString(),
                 QStringLiteral("123456789.3"));
        QCOMPARE(sumOf(db(), QStringLiteral("PartyCR"), QStringLiteral("tblPartyBalance")).toString(),
                 QStringLiteral("123456789.3"));
        QVERIFY(sumOf(db(), QStringLiteral("PartyBalance"), QStringLiteral("tblPartyBalance")).isZero());
        // The next year starts from the same balances.
        QCOMPARE(ledger::accountBalance(db(), kExpenses).toString(), QStringLiteral("10"));
        QCOMPARE(ledger::accountBalance(db(), kSettled).toString(), QStringLiteral("0"));
    }

    // The sum itself, over a scratch column of the engine's amount type:
    // exact, NULL over no values, and still compared and ordered as a number.
    void sumOfValues_data()
    {
        QTest::addColumn<QStringList>("values");  // "" stands for NULL
        QTest::addColumn<QString>("sum");         // "" for NULL
        QTest::addColumn<QString>("sqliteType");  // what SQLite's typeof() says

        QTest::newRow("no rows") << QStringList{} << "" << "null";
        QTest::newRow("only nulls") << QStringList{"", ""} << "" << "null";
        QTest::newRow("0.1 + 0.2") << QStringList{"0.1", "0.2"} << "0.3" << "real";
        QTest::newRow("settles to 0") << QStringList{"0.1", "0.2", "", "-0.3"} << "0" << "integer";
        QTest::newRow("negatives") << QStringList{"-0.1", "-0.2"} << "-0.3" << "real";
        QTest::newRow("whole and fraction") << QStringList{"5", "-2.5", "0.125"} << "2.625" << "real";
        QTest::newRow("fractions make a whole") << QStringList{"0.7", "0.3", "1"} << "2" << "integer";
        QTest::newRow("fifteen digits") << QStringList{"123456789012.345", "0.001"} << "123456789012.346"
                                        << "real";
        QTest::newRow("largest two-place amount")
            << QStringList{"9999999999999.98", "0.01"} << "9999999999999.99" << "real";
        QTest::newRow("carries into a whole") << QStringList{"9999999999999.99", "0.01"} << "10000000000000"
                                              << "integer";
        QTest::newRow("small") << QStringList{"0.00001", "0.00002"} << "0.00003" << "real";
        QStringList cents;
        for (int i = 0; i < 1000; ++i)
            cents << QStringLiteral("0.01");
        QTest::newRow("a thousand cents") << cents << "10" << "integer";
    }
    void sumOfValues()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, sum);
        QFETCH(QString, sqliteType);
        // NUMERIC: the amounts' type on both engines.
        db().execUnprepared(QStringLiteral("CREATE TEMPORARY TABLE tmpAmounts (Amount NUMERIC)"));
        {
            db::Transaction tx(db());
            for (const QString& v : values)
                db().exec(QStringLiteral("INSERT INTO tmpAmounts (Amount) VALUES (?)"),
                          {v.isEmpty() ? QVariant() : dec(qPrintable(v)).toVariant()});
            tx.commit();
        }
        const QString sumSql = QStringLiteral("SELECT %1 FROM tmpAmounts")
                                   .arg(db::Dialect(db().engine()).sum(QStringLiteral("Amount")));
        const QVariant result = db().scalar(sumSql);
        const QString storedAs = db().engine() == db::Engine::SQLite
            ? db().scalar(QStringLiteral("SELECT typeof(decimal_sum(Amount)) FROM tmpAmounts")).toString()
            : sqliteType;
        db().execUnprepared(QStringLiteral("DROP TABLE tmpAmounts"));
        if (sum.isEmpty()) {
            QVERIFY(result.isNull());
        } else {
            QVERIFY(!result.isNull());
            QCOMPARE(Decimal::fromVariant(result).toString(), sum);
        }
        QCOMPARE(storedAs, sqliteType);
    }

    // Sums still compare and order as numbers: a group that settles is = 0,
    // and HAVING and ORDER BY see the exact values.
    void sumsCompareAsNumbers()
    {
        db().execUnprepared(QStringLiteral("CREATE TEMPORARY TABLE tmpGroups (G varchar(1), Amount NUMERIC)"));
        for (const auto& [group, amount] : {std::pair{"a", "0.1"}, {"a", "0.2"}, {"b", "0.1"}, {"b", "0.2"},
                                            {"b", "-0.3"}, {"c", "-1.5"}, {"d", "0.30000000000001"}})
            db().exec(QStringLiteral("INSERT INTO tmpGroups (G, Amount) VALUES (?, ?)"),
                      {QString::fromLatin1(group), dec(amount).toVariant()});
        const QString sum = db::Dialect(db().engine()).sum(QStringLiteral("Amount"));
        auto groups = [&](const QString& having) {
            QStringList out;
            for (const db::Row& r : db().select(QStringLiteral("SELECT G FROM tmpGroups GROUP BY G HAVING %1 "
                                                               "ORDER BY %2, G")
                                                    .arg(having.arg(sum), sum)))
                out << r.text(QStringLiteral("G"));
            return out;
        };
        QCOMPARE(groups(QStringLiteral("%1 = 0")), QStringList{"b"});
        QCOMPARE(groups(QStringLiteral("%1 = 0.3")), QStringList{"a"});
        QCOMPARE(groups(QStringLiteral("%1 >= 0")), (QStringList{"b", "a", "d"}));
        QCOMPARE(groups(QStringLiteral("%1 < 0")), QStringList{"c"});
        db().execUnprepared(QStringLiteral("DROP TABLE tmpGroups"));
    }

    // SQLite keeps what it was given in any of its storage classes: each is
    // read as the decimal that was written. A double left by binary
    // arithmetic (0.1 + 0.2 stored by an older program) counts as the
    // 15-digit decimal it stands for; text that is no number counts as its
    // leading number, as SUM reads it.
    void sqliteStorageClasses()
    {
        TestDatabase lite({.schema = false}, db::Engine::SQLite);
        db::Database& d = lite.db();
        d.execUnprepared(QStringLiteral("CREATE TABLE Loose (Amount)"));  // no affinity: kept as given
        const QVariantList values = {QVariant(7LL), QVariant(0.1 + 0.2), QVariant(QStringLiteral("0.1")),
                                     QVariant(QStringLiteral("")), QVariant(QStringLiteral("2.5 kg")),
                                     QVariant(QStringLiteral("1e-2")), QVariant(-1e-05)};
        for (const QVariant& v : values)
            d.exec(QStringLiteral("INSERT INTO Loose (Amount) VALUES (?)"), {v});
        QCOMPARE(d.scalar(QStringLiteral("SELECT group_concat(typeof(Amount)) FROM Loose")).toString(),
                 QStringLiteral("integer,real,text,text,text,text,real"));
        QCOMPARE(Decimal::fromVariant(d.scalar(QStringLiteral("SELECT decimal_sum(Amount) FROM Loose"))).toString(),
                 QStringLiteral("9.90999"));
        // A double that stands for no decimal (infinity) fails the query
        // rather than add a wrong amount.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.scalar(QStringLiteral("SELECT decimal_sum(Amount) FROM "
                                                                      "(SELECT 1 AS Amount UNION ALL SELECT 9e999)")));
    }

    // Amounts of up to four decimals are summed in 64-bit ten-thousandths,
    // every other value as a 128-bit decimal; where the two ways meet (the
    // largest values each takes, a total past 64 bits, values of both ways
    // in one sum) the sum stays exact.
    void sqliteSumsAcrossMagnitudes_data()
    {
        QTest::addColumn<QVariantList>("values");  // kept in the storage class given
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("sqliteType");

        auto repeated = [](const QVariant& v, int n) { return QVariantList(n, v); };
        QTest::newRow("0.1 + 0.2 as doubles") << QVariantList{0.1, 0.2} << "0.3" << "real";
        QTest::newRow("negatives and a negative zero")
            << QVariantList{-0.1, -0.2, -0.0, 0.3, -1234567.89} << "-1234567.89" << "real";
        QTest::newRow("four decimals") << QVariantList{0.0001, 99999999999.9999, -0.5} << "99999999999.5" << "real";
        QTest::newRow("five decimals") << QVariantList{0.00001, 0.00002, 1.5} << "1.50003" << "real";
        // Sums of many digits cancel out to a few, so that they read back
        // exactly.
        QTest::newRow("largest of each kind")
            << QVariantList{99999999999.9999, 100000000000.01, 9999999999999.99, 99999999999999.0,
                            QVariant(99999999999999LL), -99999999999.9999, -100000000000.01, -9999999999999.99,
                            -99999999999999.0, QVariant(-99999999999998LL), 0.0001}
            << "1.0001" << "real";
        QTest::newRow("beyond them")
            << QVariantList{10000000000000.5, 1e17, QVariant(100000000000000LL), 123456.123456, -1e17,
                            QVariant(-100000000000000LL), QVariant(-10000000000000LL)}
            << "123456.623456" << "real";
        QTest::newRow("64-bit integers") << QVariantList{QVariant(9000000000000000000LL),
                                                         QVariant(9000000000000000000LL),
                                                         QVariant(-9000000000000000000LL), QVariant(7LL)}
                                         << "9000000000000000007" << "integer";
        QTest::newRow("total past 64 bits of ten-thousandths")
            << repeated(99999999999.9999, 20000) << "1999999999999998" << "integer";
        QTest::newRow("past 64 bits and back")
            << repeated(99999999999.9999, 10000) + repeated(-99999999999.9999, 10000) + QVariantList{0.01}
            << "0.01" << "real";
        QTest::newRow("every storage class")
            << QVariantList{QVariant(7LL), 0.1 + 0.2, QStringLiteral("0.1"), QVariant(), QStringLiteral("2.5 kg"),
                            QStringLiteral("1e-2"), 1e-5, 12.25}
            << "22.16001" << "real";
    }
    void sqliteSumsAcrossMagnitudes()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, sum);
        QFETCH(QString, sqliteType);
        TestDatabase lite({.schema = false}, db::Engine::SQLite);
        db::Database& d = lite.db();
        d.execUnprepared(QStringLiteral("CREATE TABLE Loose (Amount)"));  // no affinity: kept as given
        {
            db::Transaction tx(d);
            for (const QVariant& v : values)
                d.exec(QStringLiteral("INSERT INTO Loose (Amount) VALUES (?)"), {v});
            tx.commit();
        }
        QCOMPARE(Decimal::fromVariant(d.scalar(QStringLiteral("SELECT decimal_sum(Amount) FROM Loose"))).toString(),
                 sum);
        QCOMPARE(d.scalar(QStringLiteral("SELECT typeof(decimal_sum(Amount)) FROM Loose")).toString(), sqliteType);
    }
};

QTEST_MAIN(TestExactSums)
#include "tst_exactsums.moc"
