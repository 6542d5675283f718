// Account modification and code rename: the rules a modification passes,
// the rename carried into every table that holds account codes in one
// transaction, the stamps it leaves, and the opening row it rewrites.

#include "masterdata/AccountChangeStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using namespace corvans::changes;

// Registers AccountField with Qt's metatype system, which QTest needs before the enum can be a
// data column in addColumn and be read back with QFETCH.
Q_DECLARE_METATYPE(corvans::changes::AccountField)

namespace {

// The account seeded into every code column below, and loaded by the name AHMAD TRADERS in most
// tests; after a rename no row may still hold it.
const QString kOld = QStringLiteral("10-10-001");  // AHMAD TRADERS, opening 150000 CR
// The code the rename moves to; the checks afterwards count rows holding it in each listed column.
const QString kNew = QStringLiteral("10-10-009");
// The user stamped on every seeded row; modify is called with a different user in the rename test,
// so a row that keeps this name was carried and not rewritten.
const QString kClerk = QStringLiteral("CLERK");
// Differs from kToday, so any seeded row that the rename restamps shows up in the EntryDate
// checks.
const QDate kOldStamp(2020, 1, 1);
const QDate kToday(2024, 5, 6);

// Every column of the schema that holds an account code, written out here
// on its own so that a column the rename forgets shows up.
struct CodeColumnCase {
    // Table and column are spliced into SQL text rather than bound, because placeholders cannot
    // name identifiers.
    const char* table;
    const char* column;
    bool stamped;  // the table has UserName and EntryDate
};
// Columns with stamped false have no UserName or EntryDate, so the stamp check skips them;
// tblPartyBalance is marked stamped but is skipped there too, because its opening row is meant to
// be restamped.
const CodeColumnCase kEveryCodeColumn[] = {
    {"tblPartyBalance", "PartyCode", true},
    {"tblDBCR", "PartyCode", false},
    {"tblPostDatedCheque", "PartyCode", true},
    {"tblPostDatedCheque", "BankCode", true},
    {"tblPurchaseSodaBook", "BrokerCode", true},
    {"tblPurchaseSodaBook", "SellerCode", true},
    {"tblPurchaseInvoice", "BrokerCode", true},
    {"tblPurchaseInvoice", "SellerCode", true},
    {"tblPurchaseInvoice", "IncomeCode", true},
    {"tblPurchaseChana", "BrokerCode", true},
    {"tblPurchaseChana", "SellerCode", true},
    {"tblPurchaseChana", "IncomeCode", true},
    {"tblSaleInvoice", "BrokerCode", true},
    {"tblSaleInvoice", "BuyerCode", true},
    {"tblSaleInvoice", "IncomeCode", true},
    {"tblSaleSodaBook", "BrokerCode", true},
    {"tblSaleSodaBook", "BuyerCode", true},
    {"tblBrokeryInvoice", "BuyerCode", true},
    {"tblBrokeryInvoice", "SellerCode", true},
    {"tblBrokeryInvoice", "IncomeCode", true},
    {"tblItemCoding", "AccountCode", true},
    {"tblLedgerInfo", "PartyCode", false},
    {"tblPartyBalanceEmpty", "PartyCode", false},
    {"tblMonthlyComparisonReportEmpty", "PartyCode", false},
};

// Turns the Latin-1 literals of the list into QString for .arg and for comparisons.
QString str(const char* s)
{
    return QString::fromLatin1(s);
}

}  // namespace

// init builds a fresh database before each test and cleanup drops it, so rows seeded or written by
// one test never reach the next.
class TestAccountRename : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_fixture;
    // Only valid between init and cleanup, while m_fixture holds a database.
    db::Database& db() { return m_fixture->db(); }

    // A row in every table that holds an account code, each naming the
    // account in every code column it has, stamped by another user on
    // another day; and a row of another account in the ledger.
    void seedDocuments()
    {
        // Appended as the last two bound values of each stamped insert, which is why every such
        // statement ends with the UserName and EntryDate placeholders.
        const QVariantList stamp{kClerk, kOldStamp};
        const QString o = kOld;
        db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, "
                                 "PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                 "VALUES ('CP', 1, ?, ?, '', 500, 0, 500, 'PAID', ?, ?)"),
                  QVariantList{QDate(2020, 8, 1), o} + stamp);
        // A row of another account on the same voucher; the last check of the rename test expects
        // this account's rows to keep their code.
        db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, "
                                 "PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                 "VALUES ('CP', 1, ?, '19-10-001', '', 0, 500, -500, 'PAID', ?, ?)"),
                  QVariantList{QDate(2020, 8, 1)} + stamp);
        // tblDBCR holds only the code, matching its unstamped entry in the list.
        db().exec(QStringLiteral("INSERT INTO tblDBCR (PartyCode) VALUES (?)"), {o});
        // Cheque 1 names the account as the party; the rename test expects PartyName beside
        // PartyCode to take the new name.
        db().exec(QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, PartyName, PartyCode, VDate, "
                                 "ChequeDate, Amount, BankName, BankCode, UserName, EntryDate) "
                                 "VALUES ('PD', 1, 'AHMAD TRADERS', ?, ?, ?, 10, 'CITY BANK', '19-20-001', ?, ?)"),
                  QVariantList{o, QDate(2020, 8, 1), QDate(2020, 9, 1)} + stamp);
        // Cheque 2 names the account only as the bank, under another party, so BankName must
        // change while PartyName stays BILAL BROTHERS.
        db().exec(QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, PartyName, PartyCode, VDate, "
                                 "ChequeDate, Amount, BankName, BankCode, UserName, EntryDate) "
                                 "VALUES ('PD', 2, 'BILAL BROTHERS', '10-10-002', ?, ?, 10, 'AHMAD TRADERS', ?, ?, ?)"),
                  QVariantList{QDate(2020, 8, 1), QDate(2020, 9, 1), o} + stamp);
        db().exec(QStringLiteral("INSERT INTO tblPurchaseSodaBook (InvoiceNo, VDate, BrokerCode, ItemCode, SellerCode, "
                                 "UserName, EntryDate) VALUES (1, ?, ?, '01-01-001', ?, ?, ?)"),
                  QVariantList{QDate(2020, 8, 1), o, o} + stamp);
        // Both purchase tables share these columns, so one statement serves both, with the table
        // name spliced in.
        for (const char* table : {"tblPurchaseInvoice", "tblPurchaseChana"}) {
            db().exec(QStringLiteral("INSERT INTO %1 (InvoiceNo, VDate, BrokerCode, ItemCode, SellerCode, IncomeCode, "
                                     "UserName, EntryDate) VALUES (1, ?, ?, '01-01-001', ?, ?, ?, ?)")
                          .arg(str(table)),
                      QVariantList{QDate(2020, 8, 1), o, o, o} + stamp);
        }
        db().exec(QStringLiteral("INSERT INTO tblSaleInvoice (VoucherType, InvoiceNo, VDate, BrokerCode, ItemCode, "
                                 "BuyerCode, IncomeCode, UserName, EntryDate) VALUES ('SV', 1, ?, ?, '01-01-001', ?, ?, ?, ?)"),
                  QVariantList{QDate(2020, 8, 1), o, o, o} + stamp);
        db().exec(QStringLiteral("INSERT INTO tblSaleSodaBook (InvoiceNo, VDate, BrokerCode, ItemCode, BuyerCode, "
                                 "UserName, EntryDate) VALUES (1, ?, ?, '01-01-001', ?, ?, ?)"),
                  QVariantList{QDate(2020, 8, 1), o, o} + stamp);
        db().exec(QStringLiteral("INSERT INTO tblBrokeryInvoice (InvoiceNo, VDate, BuyerCode, ItemCode, SellerCode, "
                                 "IncomeCode, UserName, EntryDate) VALUES (1, ?, ?, '01-01-001', ?, ?, ?, ?)"),
                  QVariantList{QDate(2020, 8, 1), o, o, o} + stamp);
        // An update, not an insert: it relies on the database already holding item 01-01-003. If
        // it did not, zero rows would change, and the rename test's check for the new code in
        // tblItemCoding.AccountCode would fail.
        db().exec(QStringLiteral("UPDATE tblItemCoding SET AccountCode = ?, UserName = ?, EntryDate = ? "
                                 "WHERE ItemCode = '01-01-003'"),
                  QVariantList{o} + stamp);
        db().exec(QStringLiteral("INSERT INTO tblLedgerInfo (UserName, PartyCode, PartyName) VALUES (?, ?, 'AHMAD TRADERS')"),
                  {kClerk, o});
        db().exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo, VoucherType, PartyCode) "
                                 "VALUES (?, 1, 'CP', ?)"),
                  {kClerk, o});
        db().exec(QStringLiteral("INSERT INTO tblMonthlyComparisonReportEmpty (PartyCode, PartyName) VALUES (?, 'X')"),
                  {o});
    }

    // Counts the rows whose given column holds the code. Only the code is bound; table and column
    // come from the list.
    int count(const CodeColumnCase& c, const QString& code)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(str(c.table), str(c.column)),
                           {code}).toInt();
    }

    // Everything a rename could change, as text.
    QStringList snapshot()
    {
        // Records, for each code column, how many rows hold each code, then the account rows, then
        // every ledger row. Equal snapshots before and after a call mean nothing that a rename
        // could touch was written.
        QStringList lines;
        for (const CodeColumnCase& c : kEveryCodeColumn) {
            // Grouping by code gives lines such as the table and column, then 10-10-001 and a
            // count of 1, so a code moved in any single row changes the text.
            for (const db::Row& row : db().select(QStringLiteral("SELECT %2 AS Code, COUNT(*) AS N FROM %1 "
                                                                 "GROUP BY %2 ORDER BY %2")
                                                      .arg(str(c.table), str(c.column))))
                lines << QStringLiteral("%1.%2 %3 %4").arg(str(c.table), str(c.column), row.text("Code"), row.text("N"));
        }
        // Fields are joined without a separator; the lines are only compared for equality, never
        // parsed.
        for (const db::Row& row : db().select(QStringLiteral("SELECT PartyCode, PartyName, CareOf, UserName FROM "
                                                             "tblPartyInfo ORDER BY PartyCode")))
            lines << row.text("PartyCode") + row.text("PartyName") + row.text("CareOf") + row.text("UserName");
        // Ordered by SrNo so that each ledger row, the opening row included, is compared field by
        // field in a stable order.
        for (const db::Row& row : db().select(QStringLiteral("SELECT SrNo, PartyCode, PartyName, VDate, PartyDR, PartyCR, "
                                                             "UserName FROM tblPartyBalance ORDER BY SrNo")))
            lines << row.text("SrNo") + row.text("PartyCode") + row.text("PartyName") + row.date("VDate").toString()
                         + row.decimal("PartyDR").toString() + row.decimal("PartyCR").toString() + row.text("UserName");
        return lines;
    }

    // The account as the form shows it after loading it by name.
    AccountChange loaded(const QString& name)
    {
        // loadByName returns an empty optional for an unknown name, and the test then gets a
        // default AccountChange.
        const auto account = AccountChangeStore(db()).loadByName(name);
        if (!account)
            return {};
        const AccountDetails& d = account->details;
        AccountChange c;
        // loadedCode and loadedName keep the account as loaded, apart from code and name, which
        // tests edit; entryRules clears both to reach kNothingLoaded.
        c.loadedCode = d.code;
        c.loadedName = d.name;
        // nameBox is the search box text; entryRules empties it to reach kPartyBoxEmpty.
        c.nameBox = d.name;
        c.code = d.code;
        c.name = d.name;
        c.nameUrdu = d.nameUrdu;
        c.address = d.address;
        c.addressUrdu = d.addressUrdu;
        c.city = d.city;
        c.phone = d.phone;
        c.fax = d.fax;
        c.email = d.email;
        // An empty sale tax number is given as the bare input mask, with its placeholders, as the
        // form shows it.
        c.saleTaxNo = d.saleTaxNo.isEmpty() ? QStringLiteral("__-__-____-___-__") : d.saleTaxNo;
        // One day after the closing date set in init, so by default the date passes the closing
        // check; the closingDate test overrides both.
        c.dateText = QStringLiteral("01/07/2020");
        // An account without an opening row is shown from a default OpeningRow.
        const OpeningShown shown = showOpening(account->opening.value_or(OpeningRow{}));
        c.balanceText = shown.net.toString();
        c.side = shown.side;
        c.careOf = d.careOf;
        return c;
    }

    // Deletes every row and inserts one only for a valid date, so an invalid QDate leaves the
    // table empty, which the closingDate test expects to give kClosingDateMissing.
    void setClosingDate(const QDate& date)
    {
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        if (date.isValid())
            db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
    }

private slots:
    void init()
    {
        // The closing date of 30 June 2020 keeps the 01/07/2020 that loaded writes inside the open
        // period.
        m_fixture = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        setClosingDate(QDate(2020, 6, 30));
    }
    // Dropping the database here keeps triggers and rows created by a test out of the next one.
    void cleanup() { m_fixture.reset(); }

    void entryRules_data()
    {
        // Names the one field changed from the freshly loaded account; entryRules maps each name
        // to a member.
        QTest::addColumn<QString>("change");  // which field is changed
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<AccountField>("focus");
        // The masked date still holds placeholders, so it counts as missing rather than wrong; 31
        // February is complete but impossible.
        QTest::newRow("date half typed") << "date" << "01/07/20__" << "Date is missing, please enter proper date"
                                         << AccountField::Date;
        QTest::newRow("impossible date") << "date" << "31/02/2020" << "Wrong date, please enter correct date"
                                         << AccountField::Date;
        QTest::newRow("name box empty") << "nameBox" << "" << texts::accounts::kPartyBoxEmpty << AccountField::PartyNameBox;
        QTest::newRow("nothing loaded") << "loaded" << "" << texts::accounts::kNothingLoaded << AccountField::PartyNameBox;
        // A name of spaces only counts as blank, so the name is judged after trimming; the passes
        // row shows spaces around an ampersand are accepted.
        QTest::newRow("blank name") << "name" << "   " << texts::accounts::kNameMissing << AccountField::Name;
        QTest::newRow("empty amount") << "balance" << "" << texts::accounts::kOpeningMissing << AccountField::Balance;
        // A point with no digits is treated like an empty amount.
        QTest::newRow("lone point") << "balance" << "." << texts::accounts::kOpeningMissing << AccountField::Balance;
        // A prompt character in any part of the code, serial or group, refuses the code.
        QTest::newRow("prompt in serial") << "code" << "10-10-00_" << texts::accounts::kModifyCodeMissing << AccountField::Code;
        QTest::newRow("prompt in group") << "code" << "_0-10-001" << texts::accounts::kModifyCodeMissing << AccountField::Code;
        // An empty message and AccountField::None stand for no refusal at all.
        QTest::newRow("passes") << "name" << " AHMAD & CO " << "" << AccountField::None;
    }
    void entryRules()
    {
        QFETCH(QString, change);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(AccountField, focus);
        AccountChange c = loaded(QStringLiteral("AHMAD TRADERS"));
        // Any change name not matched here leaves the loaded account as it was.
        if (change == "date")
            c.dateText = value;
        else if (change == "nameBox")
            c.nameBox = value;
        else if (change == "loaded")
            c.loadedCode = c.loadedName = value;
        else if (change == "name")
            c.name = value;
        else if (change == "balance")
            c.balanceText = value;
        else if (change == "code")
            c.code = value;
        const auto refusal = c.checkEntry();
        // value_or maps the absence of a refusal to a default Refusal, so the passes row must
        // equal Refusal{"", None}; every other row must match both the message and the focused
        // field.
        QCOMPARE(refusal.value_or(Refusal{}), (Refusal{message, focus}));
    }

    void openingShownAsMagnitudeAndSide_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("side");
        QTest::newRow("credit") << "0" << "250" << "250" << "CR";
        // With both sides zero the side shown is DR.
        QTest::newRow("both zero") << "0" << "0" << "0" << "DR";
        // 12.345 rounds half to even: the digit before the 5 is 4, already even, so the amount
        // shows as 12.34.
        QTest::newRow("debit, half to even") << "12.345" << "0" << "12.34" << "DR";
        QTest::newRow("fraction") << "0" << "12.5" << "12.5" << "CR";
    }
    void openingShownAsMagnitudeAndSide()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, amount);
        QFETCH(QString, side);
        // The OpeningRow is braced as date, debit, credit; parse gives an optional that is
        // dereferenced, so every amount in the data rows must parse.
        const OpeningShown shown = showOpening({QDate(2020, 7, 1), *Decimal::parse(debit), *Decimal::parse(credit)});
        QCOMPARE(shown.net.toString(), amount);
        QCOMPARE(shown.side, side);
    }

    void renameCarriedEverywhereInOneGo()
    {
        seedDocuments();
        AccountChange c = loaded(QStringLiteral("AHMAD TRADERS"));
        // The code, trimmed fields, amount, side and date all change in one call, so one modify
        // has to carry the code and rewrite the opening row together.
        c.code = kNew;
        c.name = QStringLiteral("  AHMAD TRADING CO ");
        c.address = QStringLiteral(" MANDI ROAD ");
        c.careOf = QStringLiteral("ALI");
        c.balanceText = QStringLiteral("12.34");
        c.side = QStringLiteral("DR");
        c.dateText = QStringLiteral("15/07/2020");

        // Called as ADMINISTRATOR on kToday, both unlike the seeded stamps, so restamped rows can
        // be told from carried ones.
        const auto refusal = AccountChangeStore(db()).modify(c, QStringLiteral("ADMINISTRATOR"), kToday);
        // On failure the refusal message is printed, to show which rule stopped the change.
        QVERIFY2(!refusal, qPrintable(refusal ? refusal->message : QString()));

        // Every column was seeded with the old code, so each must now hold none of it and at least
        // one row with the new one.
        for (const CodeColumnCase& col : kEveryCodeColumn) {
            const QString where = str(col.table) + u'.' + str(col.column);
            QVERIFY2(count(col, kOld) == 0, qPrintable(where + " still holds the old code"));
            QVERIFY2(count(col, kNew) >= 1, qPrintable(where + " lacks the new code"));
        }
        // The account row, trimmed, stamped now.
        const auto account = db().selectOne(QStringLiteral("SELECT * FROM tblPartyInfo WHERE PartyCode = ?"), {kNew});
        QVERIFY(account);
        QCOMPARE(account->text("PartyName"), QStringLiteral("AHMAD TRADING CO"));
        QCOMPARE(account->text("PartyAddress"), QStringLiteral("MANDI ROAD"));
        QCOMPARE(account->text("CareOf"), QStringLiteral("ALI"));
        QCOMPARE(account->text("UserName"), QStringLiteral("ADMINISTRATOR"));
        QCOMPARE(account->date("EntryDate"), kToday);

        // Every ledger row carries the new name; only the opening row the new stamps.
        const auto ledger = db().select(QStringLiteral("SELECT PartyName, PartyDesc, VDate, PartyDR, PartyCR, "
                                                       "PartyBalance, UserName, EntryDate FROM tblPartyBalance "
                                                       "WHERE PartyCode = ? ORDER BY SrNo"),
                                        {kNew});
        // Two rows: the seeded payment row and the opening row, both under the new code.
        QCOMPARE(int(ledger.size()), 2);
        for (const db::Row& row : ledger) {
            QCOMPARE(row.text("PartyName"), QStringLiteral("AHMAD TRADING CO"));
            // The opening row is told apart by its PartyDesc.
            const bool opening = row.text("PartyDesc") == QLatin1String("OPENING BALANCE");
            QCOMPARE(row.text("UserName"), opening ? QStringLiteral("ADMINISTRATOR") : kClerk);
            QCOMPARE(row.date("EntryDate"), opening ? kToday : kOldStamp);
            if (opening) {
                // The opening row is rebuilt from the form: date 15/07/2020, and 12.34 on the DR
                // side gives PartyDR 12.34, PartyCR 0 and PartyBalance 12.34, debit less credit.
                QCOMPARE(row.date("VDate"), QDate(2020, 7, 15));
                QCOMPARE(row.decimal("PartyDR").toString(), QStringLiteral("12.34"));
                QCOMPARE(row.decimal("PartyCR").toString(), QStringLiteral("0"));
                QCOMPARE(row.decimal("PartyBalance").toString(), QStringLiteral("12.34"));
            }
        }
        // Cheques take the name beside the code, and keep their stamps.
        QCOMPARE(db().scalar("SELECT PartyName FROM tblPostDatedCheque WHERE VoucherNo = 1").toString(),
                 QStringLiteral("AHMAD TRADING CO"));
        QCOMPARE(db().scalar("SELECT BankName FROM tblPostDatedCheque WHERE VoucherNo = 2").toString(),
                 QStringLiteral("AHMAD TRADING CO"));
        QCOMPARE(db().scalar("SELECT PartyName FROM tblPostDatedCheque WHERE VoucherNo = 2").toString(),
                 QStringLiteral("BILAL BROTHERS"));
        // Carried rows keep the stamps they had.
        for (const CodeColumnCase& col : kEveryCodeColumn) {
            // Unstamped tables have no stamp columns to compare, and tblPartyBalance is checked
            // above, because its opening row does take new stamps.
            if (!col.stamped || str(col.table) == QLatin1String("tblPartyBalance"))
                continue;
            // Counts rows under the new code whose user or date differs from the seeded stamp; any
            // such row means a carried row was restamped.
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND (UserName <> ? OR EntryDate <> ?)")
                                     .arg(str(col.table), str(col.column)),
                                 {kNew, kClerk, kOldStamp})
                         .toInt(),
                     0);
        }
        // The other account's rows are untouched.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '19-10-001'").toInt(), 2);
    }

    void creditSideAndZero_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("dr");
        QTest::addColumn<QString>("cr");
        QTest::addColumn<QString>("balance");
        // Balance is debit less credit, so 250 on the CR side is stored as DR 0, CR 250 and
        // balance -250.
        QTest::newRow("credit 250") << "250" << "CR" << "0" << "250" << "-250";
        QTest::newRow("debit 0") << "0" << "DR" << "0" << "0" << "0";
        // 0.1 must come back exactly 0.1, with no binary rounding.
        QTest::newRow("exact tenth") << "0.1" << "CR" << "0" << "0.1" << "-0.1";
        // Eleven digits, 99999999.99, must be stored without loss.
        QTest::newRow("eleven digits") << "99999999.99" << "DR" << "99999999.99" << "0" << "99999999.99";
    }
    void creditSideAndZero()
    {
        QFETCH(QString, amount);
        QFETCH(QString, side);
        QFETCH(QString, dr);
        QFETCH(QString, cr);
        QFETCH(QString, balance);
        AccountChange c = loaded(QStringLiteral("AHMAD TRADERS"));
        c.balanceText = amount;
        c.side = side;
        // The code is left unchanged, so the opening row is then looked up under the old code.
        QVERIFY(!AccountChangeStore(db()).modify(c, kClerk, kToday));
        const auto row = db().selectOne(QStringLiteral("SELECT PartyDR, PartyCR, PartyBalance FROM tblPartyBalance "
                                                       "WHERE PartyCode = ? AND PartyDesc = 'OPENING BALANCE'"),
                                        {kOld});
        QCOMPARE(row->decimal("PartyDR").toString(), dr);
        QCOMPARE(row->decimal("PartyCR").toString(), cr);
        QCOMPARE(row->decimal("PartyBalance").toString(), balance);
    }

    void accountWithoutOpeningRowGetsNone()
    {
        // BILAL BROTHERS has no opening row; setting an amount of 500 must not create one, so the
        // count stays zero.
        AccountChange c = loaded(QStringLiteral("BILAL BROTHERS"));
        c.balanceText = QStringLiteral("500");
        QVERIFY(!AccountChangeStore(db()).modify(c, kClerk, kToday));
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '10-10-002'").toInt(), 0);
    }

    void refusedWithNothingWritten_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("loadedName");
        QTest::addColumn<QString>("message");
        // The new code belongs to account 10-10-002.
        QTest::newRow("code of another account") << "10-10-002" << "AHMAD TRADERS" << "AHMAD TRADERS" << texts::accounts::kModifyCodeExists;
        QTest::newRow("name of another account") << kOld << "BILAL BROTHERS" << "AHMAD TRADERS" << texts::accounts::kModifyNameExists;
        // Surrounding spaces are trimmed before the duplicate check, so the name still clashes.
        QTest::newRow("name of another, trimmed") << kNew << " BILAL BROTHERS " << "AHMAD TRADERS" << texts::accounts::kModifyNameExists;
        // CASH IN HAND is loaded and its code changed, which is refused with kFixedAccount.
        QTest::newRow("fixed account renamed") << kNew << "CASH IN HAND" << "CASH IN HAND" << texts::accounts::kFixedAccount;
    }
    void refusedWithNothingWritten()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, loadedName);
        QFETCH(QString, message);
        seedDocuments();
        // Taken after seeding, so equal snapshots prove that a refusal wrote nothing to any code
        // column, account row or ledger row.
        const QStringList before = snapshot();
        AccountChange c = loaded(loadedName);
        c.code = code;
        c.name = name;
        const auto refusal = AccountChangeStore(db()).modify(c, kClerk, kToday);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(snapshot(), before);
    }

    void ownCodeAndOtherCaseNamePass()
    {
        AccountChange c = loaded(QStringLiteral("AHMAD TRADERS"));
        // Only an exact match counts as a clash, so this name passes although it differs from
        // BILAL BROTHERS only in letter case.
        c.name = QStringLiteral("Bilal Brothers");  // letter case counts
        QVERIFY(!AccountChangeStore(db()).modify(c, kClerk, kToday));
        // A fixed account keeps its code but may change the rest.
        AccountChange cash = loaded(QStringLiteral("CASH IN HAND"));
        cash.city = QStringLiteral("MULTAN");
        // The fixed account keeps its code and changes only its city, which passes; the check
        // below reads the city back under code 19-10-001.
        QVERIFY(!AccountChangeStore(db()).modify(cash, kClerk, kToday));
        QCOMPARE(db().scalar("SELECT City FROM tblPartyInfo WHERE PartyCode = '19-10-001'").toString(),
                 QStringLiteral("MULTAN"));
    }

    void closingDate_data()
    {
        QTest::addColumn<QDate>("closing");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        // A date equal to the closing date passes and the day before is refused, so the closing
        // date itself is still open.
        QTest::newRow("equal passes") << QDate(2020, 7, 1) << "01/07/2020" << "";
        QTest::newRow("day before refused") << QDate(2020, 7, 1) << "30/06/2020" << texts::dates::kDateClosed;
        QTest::newRow("no closing date") << QDate() << "01/07/2020" << texts::dates::kClosingDateMissing;
    }
    void closingDate()
    {
        QFETCH(QDate, closing);
        QFETCH(QString, date);
        QFETCH(QString, message);
        setClosingDate(closing);
        AccountChange c = loaded(QStringLiteral("AHMAD TRADERS"));
        c.dateText = date;
        const auto refusal = AccountChangeStore(db()).modify(c, kClerk, kToday);
        // No refusal maps to an empty string, matching the row that passes.
        QCOMPARE(refusal ? refusal->message : QString(), message);
    }

    void failingStatementLeavesEverythingAsBefore()
    {
        seedDocuments();
        // A table late in the sequence refuses its update.
        if (db().engine() == db::Engine::SQLite) {
            // SQLite raises from within the trigger body; PostgreSQL needs a plpgsql trigger
            // function first. Both refuse every update of tblSaleInvoice.
            db().execUnprepared(QStringLiteral("CREATE TRIGGER refuseSale BEFORE UPDATE ON tblSaleInvoice "
                                               "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"));
        } else {
            db().execUnprepared(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN "
                                               "RAISE EXCEPTION 'refused for the test'; END $$ LANGUAGE plpgsql"));
            db().execUnprepared(QStringLiteral("CREATE TRIGGER refuseSale BEFORE UPDATE ON tblSaleInvoice "
                                               "FOR EACH ROW EXECUTE FUNCTION refuse_update()"));
        }
        // Taken once the trigger exists. Tables the rename updates before tblSaleInvoice are in
        // the snapshot, so any of their updates left in place after the failure would show.
        const QStringList before = snapshot();
        AccountChange c = loaded(QStringLiteral("AHMAD TRADERS"));
        c.code = kNew;
        c.name = QStringLiteral("AHMAD TRADING CO");
        // The failure must reach the caller as a DbError rather than a Refusal, and the comparison
        // after it shows that every earlier update was rolled back.
        QVERIFY_THROWS_EXCEPTION(db::DbError, AccountChangeStore(db()).modify(c, kClerk, kToday));
        QCOMPARE(snapshot(), before);
    }

    void groupHeadingRenameLeavesAccountsUnderIt()
    {
        // SELLERS is a group heading; giving it a new code must leave the codes of accounts under
        // it unchanged.
        AccountChange c = loaded(QStringLiteral("SELLERS"));
        c.code = QStringLiteral("10-20-000");
        QVERIFY(!AccountChangeStore(db()).modify(c, kClerk, kToday));
        // 10-10-001 still names AHMAD TRADERS, and the new heading code resolves to SELLERS.
        QCOMPARE(AccountChangeStore(db()).nameForCode(QStringLiteral("10-10-001")), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(AccountChangeStore(db()).nameForCode(QStringLiteral("10-20-000")), QStringLiteral("SELLERS"));
    }

    void nameSearchKeepsWildcardsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("part of a name") << "BROTH" << QStringList{"10-10-002"};
        // Underscore and percent keep their LIKE meaning of one character and any run.
        QTest::newRow("underscore is any one letter") << "BIL_L" << QStringList{"10-10-002"};
        QTest::newRow("percent is any run") << "KARACHI%MILLS" << QStringList{"11-10-001"};
        // Ampersand, apostrophe and backslash are taken literally, so these searches find no
        // account.
        QTest::newRow("ampersand and apostrophe") << "& SONS'" << QStringList{};
        QTest::newRow("backslash is plain text") << "USMAN\\" << QStringList{};
        // Empty text lists every account; the test compares the count, not any codes.
        QTest::newRow("empty lists all") << "" << QStringList{};
    }
    void nameSearchKeepsWildcardsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        const QList<QStringList> rows = AccountChangeStore(db()).searchByName(text);
        if (text.isEmpty()) {
            // The row count must equal the number of accounts, and the rows must come back in
            // ascending order, compared as string lists starting with the code.
            QCOMPARE(rows.size(), db().scalar("SELECT COUNT(*) FROM tblPartyInfo").toInt());
            QVERIFY(std::is_sorted(rows.begin(), rows.end()));
            return;
        }
        // Only the first field of each row, the code, is compared, in the order the search
        // returns.
        QStringList found;
        for (const QStringList& row : rows)
            found << row.first();
        QCOMPARE(found, codes);
    }
};

// Runs the tests without a GUI; the .moc include is needed because this Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestAccountRename)
#include "tst_accountrename.moc"
