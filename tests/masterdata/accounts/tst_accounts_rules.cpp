// The account forms' rules without a database: reading amounts, the sides
// of an opening balance, the closing-date rule of the account forms, and the
// order in which a new account's entry is refused.

#include "masterdata/Account.h"
#include "masterdata/OpeningBalance.h"

#include <QTest>

using namespace corvans;
using namespace corvans::accounts;


// Tests the account rules as plain functions, with no database or widgets, so the test runs under
// QTEST_APPLESS_MAIN.
class TestAccountRules : public QObject {
    Q_OBJECT
private slots:
    // parseAmount takes digits with at most one point. The point may lead (".5" reads "0.5") or
    // trail ("5." reads "5"). Signs, exponents, spaces anywhere, letters, an empty string and a
    // lone point are refused. "0.1" reads back as exactly "0.1".
    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");  // empty: refused
        QTest::newRow("whole") << "2500" << "2500";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("a tenth stays a tenth") << "0.1" << "0.1";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("trailing point") << "5." << "5";
        QTest::newRow("eleven digits") << "99999999999" << "99999999999";
        QTest::newRow("many decimals") << "1.234567891" << "1.234567891";
        QTest::newRow("lone point") << "." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("sign") << "-5" << "";
        QTest::newRow("plus sign") << "+5" << "";
        QTest::newRow("exponent") << "1e3" << "";
        QTest::newRow("space inside") << "1 000" << "";
        QTest::newRow("space around") << " 5" << "";
        QTest::newRow("pasted text") << "12abc" << "";
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        const auto amount = parseAmount(typed);
        // An empty "read" column means parseAmount must return no value.
        QCOMPARE(amount.has_value(), !read.isEmpty());
        if (amount)
            QCOMPARE(amount->toString(), read);
    }

    // sidesFor puts the amount on the debit for "DR" and on the credit for "CR". The balance is
    // debit minus credit, so CR 500 gives -500. Any other side, including "dr" in small letters or
    // an empty side, leaves both sides and the balance at 0.
    void sides_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("balance");
        QTest::newRow("debit") << "DR" << "2500" << "2500" << "0" << "2500";
        QTest::newRow("credit") << "CR" << "500" << "0" << "500" << "-500";
        QTest::newRow("credit tenth") << "CR" << "0.1" << "0" << "0.1" << "-0.1";
        QTest::newRow("zero debit") << "DR" << "0" << "0" << "0" << "0";
        QTest::newRow("no side") << "" << "700" << "0" << "0" << "0";
        QTest::newRow("side in small letters") << "dr" << "700" << "0" << "0" << "0";
    }
    void sides()
    {
        QFETCH(QString, side);
        QFETCH(QString, amount);
        // Every amount in the table parses, so the optional is dereferenced without a check.
        const Sides s = sidesFor(side, *Decimal::parse(amount));
        QTEST(s.debit.toString(), "debit");
        QTEST(s.credit.toString(), "credit");
        QTEST(s.balance().toString(), "balance");
    }

    // shownSide turns a stored debit/credit pair back into the side and amount the form shows.
    // With both sides set, the debit wins (300/200 gives DR 300). Both zero gives DR 0. A negative
    // debit with no credit gives no side and 0. A fraction like 0.125 is kept whole.
    void shownSides_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("amount");
        QTest::newRow("debit row") << "2500" << "0" << "DR" << "2500";
        QTest::newRow("credit row") << "0" << "150000" << "CR" << "150000";
        QTest::newRow("both zero") << "0" << "0" << "DR" << "0";
        QTest::newRow("both sides: the debit") << "300" << "200" << "DR" << "300";
        QTest::newRow("negative debit, no credit") << "-5" << "0" << "" << "0";
        QTest::newRow("fraction kept") << "0.125" << "0" << "DR" << "0.125";
    }
    void shownSides()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        const ShownSide shown = shownSide(*Decimal::parse(debit), *Decimal::parse(credit));
        QTEST(shown.side, "side");
        QTEST(shown.amount.toString(), "amount");
    }

    void closingDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("closing");
        QTest::addColumn<int>("result");
        const QDate closing(2024, 6, 30);
        // addDays(-1) gives 29 June 2024. Only dates strictly before the closing date are Closed.
        QTest::newRow("day before is closed") << closing.addDays(-1) << closing << int(ClosingCheck::Closed);
        QTest::newRow("closing day itself is open") << closing << closing << int(ClosingCheck::Open);
        QTest::newRow("day after") << closing.addDays(1) << closing << int(ClosingCheck::Open);
        // An invalid closing date gives Missing whatever the entry date is.
        QTest::newRow("no closing date") << closing << QDate() << int(ClosingCheck::Missing);
    }
    void closingDate()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, closing);
        // ClosingCheck values are compared as ints because the data column is declared as int.
        QTEST(int(checkAgainstClosingDate(date, closing)), "result");
    }

    // checkEntry checks the code first, then the name, then the balance. The "empty code" row
    // fails all three and still reports only the code. A serial of 000 (a group heading) and a
    // name with spaces around it are both accepted. A lone point is reported as a wrong figure,
    // not a missing one.
    void newAccountEntry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<int>("field");
        const int code = int(Field::Code), name = int(Field::Name), balance = int(Field::Balance);
        // Accepted rows carry 0 as the field, which is not compared because no refusal is
        // returned.
        QTest::newRow("complete") << "12-10-001" << "ALI" << "0" << "" << 0;
        QTest::newRow("group heading") << "12-10-000" << "ALI" << "5" << "" << 0;
        QTest::newRow("last serial digit missing") << "12-10-00_" << "ALI" << "5" << texts::accounts::kCodeMissing << code;
        QTest::newRow("empty code") << kEmptyCodeText << "" << "" << texts::accounts::kCodeMissing << code;
        QTest::newRow("name of spaces") << "12-10-001" << "   " << "5" << texts::accounts::kNameMissing << name;
        QTest::newRow("name with spaces around") << "12-10-001" << " ALI " << "5" << "" << 0;
        QTest::newRow("no balance") << "12-10-001" << "ALI" << "" << texts::accounts::kBalanceMissing << balance;
        QTest::newRow("lone point") << "12-10-001" << "ALI" << "." << texts::accounts::kBalanceWrong << balance;
    }
    void newAccountEntry()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, balance);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Only code, name and balance are set. The rest of NewAccount keeps its defaults, and
        // these rows do not depend on them.
        NewAccount a;
        a.code = code;
        a.name = name;
        a.balance = balance;
        const auto refusal = checkEntry(a);
        QCOMPARE(refusal.has_value(), !message.isEmpty());
        if (refusal) {
            QCOMPARE(refusal->message, message);
            QCOMPARE(int(refusal->field), field);
        }
    }

    // opening::checkEntry words the missing-code message differently for the New and Modify
    // frames. It shares the balance messages with new accounts.
    void openingEntry_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("message");
        const int n = int(opening::Frame::New), m = int(opening::Frame::Modify);
        QTest::newRow("new, no code") << n << kEmptyCodeText << "5" << texts::opening::kCodeMissingNew;
        QTest::newRow("modify, no code") << m << kEmptyCodeText << "5" << texts::opening::kCodeMissingModify;
        // A half-typed code is left to the look-up, which does not find it.
        QTest::newRow("half-typed code") << n << "12-1_-___" << "5" << "";
        QTest::newRow("no balance") << n << "12-10-001" << "" << texts::accounts::kBalanceMissing;
        QTest::newRow("lone point") << m << "12-10-001" << "." << texts::accounts::kBalanceWrong;
        QTest::newRow("fine") << m << "12-10-001" << "0.1" << "";
    }
    void openingEntry()
    {
        QFETCH(int, frame);
        QFETCH(QString, code);
        QFETCH(QString, balance);
        QFETCH(QString, message);
        const auto refusal = opening::checkEntry(opening::Frame(frame), {code, QString(), balance, "DR"});
        QCOMPARE(refusal ? refusal->message : QString(), message);
    }

    // trimSpaces removes spaces only. A tab around "A" is kept, and a string of nothing but spaces
    // becomes empty.
    void trimmingIsSpacesOnly()
    {
        QCOMPARE(trimSpaces(QStringLiteral("  A B  ")), QStringLiteral("A B"));
        QCOMPARE(trimSpaces(QStringLiteral("\tA\t")), QStringLiteral("\tA\t"));
        QCOMPARE(trimSpaces(QStringLiteral("    ")), QString());
    }
};

QTEST_APPLESS_MAIN(TestAccountRules)
#include "tst_accounts_rules.moc"
