// The account stores on a real year database: the three rows of a new
// account, written all or not at all; care-of persons; the debit/credit
// list; opening balances saved and rewritten.

#include "masterdata/AccountStore.h"
#include "masterdata/CareOfStore.h"
#include "masterdata/DebitCreditList.h"
#include "masterdata/OpeningBalanceStore.h"
#include "shell/SharedState.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using namespace corvans::accounts;

namespace {

// The user, the entry date and the opening date all differ, so each written column shows which one
// it came from. VDate takes kOpening and EntryDate takes kToday.
const QString kUser = QStringLiteral("CLERK");
const QDate kToday(2024, 8, 15);
const QDate kOpening(2024, 7, 1);

// Builds a full entry with spaces around most fields, so the tests show which columns are trimmed
// on save. Address, phone, fax and email are trimmed. The Urdu address and the city are stored as
// given. The Urdu texts are fixed sample values, and the care-of person is always "RASHID".
NewAccount account(const QString& code, const QString& name, const QString& balance, const QString& side)
{
    NewAccount a;
    a.code = code;
    a.name = name;
    a.nameUrdu = QStringLiteral("نیا کھاتہ");
    a.address = QStringLiteral(" MAIN ROAD ");
    a.addressUrdu = QStringLiteral(" مین روڈ ");
    a.city = QStringLiteral(" MULTAN ");
    a.phone = QStringLiteral(" 061-123 ");
    a.fax = QStringLiteral(" 061-456 ");
    // kEmptySaleTaxNo is passed and stored unchanged.
    a.saleTaxNo = kEmptySaleTaxNo;
    a.email = QStringLiteral(" Ali@Example.com ");
    a.balance = balance;
    a.side = side;
    a.careOf = QStringLiteral("RASHID");
    return a;
}

}  // namespace

// Each test gets a new TestDatabase built with the small chart of accounts. Its fixed accounts
// (10-10-001, 10-10-002 BILAL BROTHERS, AHMAD TRADERS, CASH IN HAND and others) are what the
// expected codes and names rely on.
class TestAccountStores : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_fixture;
    db::Database& db() { return m_fixture->db(); }

    // Runs a scalar query, usually a COUNT(*), and returns it as a number for before-and-after
    // comparisons.
    long long count(const QString& sql, const QVariantList& values = {})
    {
        return db().scalar(sql, values).toLongLong();
    }
    long long ledgerRows() { return count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")); }
    long long listRows() { return count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR")); }
    long long accountRows() { return count(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")); }

private slots:
    void init()
    {
        // The designated initializer for Options needs C++20.
        m_fixture = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        // DbConnection is pointed at the test database once the fixture exists, so code that reads
        // the shared connection uses the same database.
        DbConnection = &db();
    }
    void cleanup()
    {
        // DbConnection is cleared before the fixture is destroyed, so it never points at a
        // destroyed database.
        DbConnection = nullptr;
        m_fixture.reset();
    }

    // On a debit the ledger row gets the care-of person. On a credit it gets empty text. A zero
    // opening balance still writes its ledger row. A name with spaces is trimmed in tblPartyInfo
    // but kept as typed on the ledger row. An apostrophe goes through as it stands.
    void newAccountWritesThreeRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("ledgerCareOf");
        QTest::newRow("debit carries the care-of") << "NEW PARTY" << "2500" << "DR" << "2500" << "0" << "RASHID";
        QTest::newRow("credit has no care-of") << "NEW PARTY" << "2500" << "CR" << "0" << "2500" << "";
        QTest::newRow("zero opening still written") << "NEW PARTY" << "0" << "DR" << "0" << "0" << "RASHID";
        QTest::newRow("a tenth is exact") << "NEW PARTY" << "0.1" << "DR" << "0.1" << "0" << "RASHID";
        QTest::newRow("name typed with spaces") << "  NEW PARTY " << "7" << "CR" << "0" << "7" << "";
        QTest::newRow("apostrophe in the name") << "O'HARA & CO" << "7" << "DR" << "7" << "0" << "RASHID";
    }
    void newAccountWritesThreeRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, balance);
        QFETCH(QString, side);
        const NewAccount a = account(QStringLiteral("12-10-002"), name, balance, side);
        const long long ledgerBefore = ledgerRows();
        // Duplicate::None means the account was written.
        QCOMPARE(saveNewAccount(db(), a, kOpening, kUser, kToday), Duplicate::None);

        const auto info = db().selectOne(QStringLiteral("SELECT * FROM tblPartyInfo WHERE PartyCode = ?"),
                                         {a.code});
        QVERIFY(info);
        // The input holds spaces only, so trimmed() matches what the store keeps.
        QCOMPARE(info->text("PartyName"), name.trimmed());
        QCOMPARE(info->text("PartyNameUrdu"), a.nameUrdu);
        QCOMPARE(info->text("PartyAddress"), QStringLiteral("MAIN ROAD"));
        QCOMPARE(info->text("PartyAddressUrdu"), a.addressUrdu);  // as typed
        QCOMPARE(info->text("City"), a.city);                     // as typed
        QCOMPARE(info->text("PartyPhone"), QStringLiteral("061-123"));
        QCOMPARE(info->text("PartyFax"), QStringLiteral("061-456"));
        QCOMPARE(info->text("PartyEmail"), QStringLiteral("Ali@Example.com"));
        QCOMPARE(info->text("CareOf"), QStringLiteral("RASHID"));
        QCOMPARE(info->text("SaleTaxNo"), kEmptySaleTaxNo);
        QCOMPARE(info->text("UserName"), kUser);
        QCOMPARE(info->date("EntryDate"), kToday);

        // Each new account adds one row for its code to the debit/credit list.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR WHERE PartyCode = ?"), {a.code}), 1);

        QCOMPARE(ledgerRows(), ledgerBefore + 1);
        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = ?"),
                                        {a.code});
        QVERIFY(row);
        QCOMPARE(row->text("VoucherType"), QStringLiteral("JV"));
        QCOMPARE(row->integer("VoucherNo"), 0);
        QCOMPARE(row->date("VDate"), kOpening);
        QCOMPARE(row->text("PartyName"), name);  // untrimmed on the ledger row
        QTEST(row->decimal("PartyDR").toString(), "debit");
        QTEST(row->decimal("PartyCR").toString(), "credit");
        // Balance is debit minus credit. A credit of 2500, for example, stores -2500.
        QCOMPARE(row->decimal("PartyBalance"), row->decimal("PartyDR") - row->decimal("PartyCR"));
        QCOMPARE(row->text("PartyDesc"), QStringLiteral("OPENING BALANCE"));
        QTEST(row->text("CareOf"), "ledgerCareOf");
        // A credit row's CareOf is empty text, not NULL. InvoiceNo and PartyDescUrdu are left
        // NULL.
        QVERIFY(!row->isNull("CareOf"));
        QVERIFY(row->isNull("InvoiceNo"));
        QVERIFY(row->isNull("PartyDescUrdu"));
        QCOMPARE(row->text("UserName"), kUser);
        QCOMPARE(row->date("EntryDate"), kToday);
    }

    // A code or name saved by another user after the form's look-up: the
    // keys refuse the account and none of the three rows is written.
    void keyTakenMeanwhileWritesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("duplicate");
        QTest::newRow("code") << "10-10-001" << "SOMEONE NEW" << int(Duplicate::Code);
        QTest::newRow("name") << "12-10-009" << "AHMAD TRADERS" << int(Duplicate::Name);
        QTest::newRow("name typed with spaces") << "12-10-009" << " AHMAD TRADERS " << int(Duplicate::Name);
    }
    void keyTakenMeanwhileWritesNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        // All three counts are taken first. Matching counts afterwards show that the refused save
        // left every table as it was.
        const long long accounts = accountRows(), list = listRows(), ledger = ledgerRows();
        QTEST(int(saveNewAccount(db(), account(code, name, "10", "DR"), kOpening, kUser, kToday)), "duplicate");
        QCOMPARE(accountRows(), accounts);
        QCOMPARE(listRows(), list);
        QCOMPARE(ledgerRows(), ledger);
    }

    // findDuplicate checks the code before the name, so when both are taken it reports Code. Names
    // match only in the same letter case, so "Bilal Brothers" is new.
    void duplicateLookUp_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("duplicate");
        QTest::newRow("code taken") << "10-10-001" << "NEW" << int(Duplicate::Code);
        QTest::newRow("code first when both taken") << "10-10-001" << "BILAL BROTHERS" << int(Duplicate::Code);
        QTest::newRow("name taken") << "12-10-009" << "BILAL BROTHERS" << int(Duplicate::Name);
        QTest::newRow("name in other letter case") << "12-10-009" << "Bilal Brothers" << int(Duplicate::None);
        QTest::newRow("both new") << "12-10-009" << "NEW" << int(Duplicate::None);
    }
    void duplicateLookUp()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QTEST(int(findDuplicate(db(), code, name)), "duplicate");
    }

    void listedCodeIsListedAgain()
    {
        // The code is listed before the account is saved. The save still adds its own row, which
        // leaves two rows for the code.
        QVERIFY(dbcr::addCode(db(), QStringLiteral("12-10-005")));
        QCOMPARE(saveNewAccount(db(), account("12-10-005", "LISTED", "1", "DR"), kOpening, kUser, kToday),
                 Duplicate::None);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR WHERE PartyCode = '12-10-005'")), 2);
    }

    // The search matches any part of the name. '_' matches any single character, while an
    // apostrophe and a backslash match only themselves. An empty text lists every account, ordered
    // by code.
    void nameSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("empty lists all by code") << "" << QStringList{};
        QTest::newRow("part of a name") << "BROTHERS" << QStringList{"10-10-002"};
        QTest::newRow("underscore is any character") << "BILAL_BRO" << QStringList{"10-10-002"};
        QTest::newRow("apostrophe") << "O'H" << QStringList{"12-10-007"};
        QTest::newRow("backslash is a character") << "\\" << QStringList{"12-10-008"};
    }
    void nameSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        // Two accounts are added whose names hold an apostrophe and a backslash, so the search can
        // be checked on them.
        QCOMPARE(saveNewAccount(db(), account("12-10-007", "O'HARA", "1", "DR"), kOpening, kUser, kToday),
                 Duplicate::None);
        QCOMPARE(saveNewAccount(db(), account("12-10-008", "A\\B", "1", "DR"), kOpening, kUser, kToday),
                 Duplicate::None);
        const QList<QStringList> rows = searchAccountsByName(db(), text);
        QStringList found;
        for (const QStringList& r : rows)
            found << r.at(0);
        // An empty expected list means the check is for every account, in ascending code order.
        if (codes.isEmpty()) {
            QCOMPARE(found.size(), accountRows());
            QStringList sorted = found;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(found, sorted);
        } else {
            QCOMPARE(found, codes);
        }
    }

    // An existing name is reported before an empty designation is looked at. The name is trimmed
    // before the check, and the check is case-sensitive, so "Rashid" is a new name. A name of
    // spaces and a designation of spaces are refused.
    void careOfChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("message");
        QTest::newRow("exists, before the empty designation")
            << "RASHID" << "" << texts::careof::kNameExists;
        QTest::newRow("exists once trimmed") << " RASHID " << "MUNSHI" << texts::careof::kNameExists;
        QTest::newRow("name of spaces") << "   " << "MUNSHI" << texts::careof::kNameMissing;
        QTest::newRow("designation of spaces") << "ALI" << "  " << texts::careof::kDesignationMissing;
        QTest::newRow("other letter case is another name") << "Rashid" << "MUNSHI" << "";
        QTest::newRow("apostrophe") << "D'SOUZA" << "MUNSHI" << "";
    }
    void careOfChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, designation);
        QFETCH(QString, message);
        // RASHID is inserted before each row is checked, so the "exists" rows have a name to find.
        QVERIFY(careof::insertCareOf(db(), QStringLiteral("RASHID"), QStringLiteral("BROKER"), kUser));
        const auto refusal = careof::checkEntry(db(), name, designation);
        QCOMPARE(refusal ? refusal->message : QString(), message);
    }

    void careOfNameIsStoredTrimmed()
    {
        // The name is stored trimmed ("ALI"), while the designation keeps its spaces.
        QVERIFY(careof::insertCareOf(db(), QStringLiteral("  ALI "), QStringLiteral(" MUNSHI "), kUser));
        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblCareOf"));
        QCOMPARE(row->text("Name"), QStringLiteral("ALI"));
        QCOMPARE(row->text("Designation"), QStringLiteral(" MUNSHI "));
        QCOMPARE(row->text("UserName"), kUser);
        // The same name saved by another user after the check: refused by
        // the key, nothing written.
        QVERIFY(!careof::insertCareOf(db(), QStringLiteral("ALI "), QStringLiteral("X"), kUser));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblCareOf")), 1);
        // careOfNames lists the one stored name, confirming that the refused insert added nothing.
        QCOMPARE(careOfNames(db()), QStringList{QStringLiteral("ALI")});
    }

    void careOfSearch()
    {
        // "A_B" holds an underscore so the ordering can be checked against letters.
        for (const char* n : {"ZAHID", "ALI", "KHALID", "A_B"})
            QVERIFY(careof::insertCareOf(db(), QString::fromLatin1(n), QStringLiteral("D"), kUser));
        auto names = [&](const QString& text) {
            QStringList list;
            for (const QStringList& r : careof::searchCareOf(db(), text))
                list << r.at(0);
            return list;
        };
        // Byte order: "L" sorts before "_".
        QCOMPARE(names(QString()), (QStringList{"ALI", "A_B", "KHALID", "ZAHID"}));
        // "LI" matches anywhere in a name, so ALI and KHALID are found.
        QCOMPARE(names(QStringLiteral("LI")), (QStringList{"ALI", "KHALID"}));
        QCOMPARE(careOfNames(db()), (QStringList{"ALI", "A_B", "KHALID", "ZAHID"}));
    }

    // addCode refuses a code that is already listed. deleteCode returns false when the code is
    // absent and true when it removes rows. The code needs no account, and a group heading like
    // 12-10-000 is also accepted.
    void debitCreditList()
    {
        const QString code = QStringLiteral("99-99-999");  // no account needed
        QVERIFY(!dbcr::deleteCode(db(), code));
        QVERIFY(dbcr::addCode(db(), code));
        QVERIFY(!dbcr::addCode(db(), code));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR WHERE PartyCode = ?"), {code}), 1);
        // A second row is forced in with a plain INSERT, since addCode would refuse it. One delete
        // then clears both.
        db().exec(QStringLiteral("INSERT INTO tblDBCR (PartyCode) VALUES (?)"), {code});
        QVERIFY(dbcr::deleteCode(db(), code));  // both rows at once
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblDBCR WHERE PartyCode = ?"), {code}), 0);
        QVERIFY(dbcr::addCode(db(), QStringLiteral("12-10-000")));  // a group heading is fine
    }

    // 10-10-002 starts with no opening row. The first save writes a "JV" row numbered 0, with
    // CareOf left NULL. A second save for the same code returns AlreadyOpen and writes nothing.
    void openingSaveAndAlreadyOpen()
    {
        using namespace opening;
        const QString code = QStringLiteral("10-10-002");  // BILAL BROTHERS: no opening row
        QVERIFY(!openingRowExists(db(), code));
        QCOMPARE(saveOpeningBalance(db(), code, "BILAL BROTHERS", kOpening, sidesFor("DR", *parseAmount("0.1")),
                                    kUser, kToday),
                 SaveResult::Saved);
        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = ?"), {code});
        QCOMPARE(row->text("VoucherType"), QStringLiteral("JV"));
        QCOMPARE(row->integer("VoucherNo"), 0);
        QCOMPARE(row->decimal("PartyDR").toString(), QStringLiteral("0.1"));
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("0.1"));
        QCOMPARE(row->text("PartyName"), QStringLiteral("BILAL BROTHERS"));
        QVERIFY(row->isNull("CareOf"));
        const long long rows = ledgerRows();
        QCOMPARE(saveOpeningBalance(db(), code, "BILAL BROTHERS", kOpening, sidesFor("CR", 500), kUser, kToday),
                 SaveResult::AlreadyOpen);
        QCOMPARE(ledgerRows(), rows);
    }

    // Only a "JV" row numbered 0 counts as open for a save; the modify finds
    // the rows by description alone and rewrites every one of them.
    void openingRowOfAnotherTypeDoesNotBlockTheSave()
    {
        using namespace opening;
        const QString code = QStringLiteral("10-10-002");
        db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, "
                                 "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                 "VALUES ('CP', 4, ?, ?, 9, 0, 9, 'OPENING BALANCE', 'X', ?)"),
                  {kOpening, code, kToday});
        QCOMPARE(saveOpeningBalance(db(), code, "BILAL BROTHERS", kOpening, sidesFor("CR", 500), kUser, kToday),
                 SaveResult::Saved);
        QCOMPARE(openingAccountList(db()).count(QStringLiteral("BILAL BROTHERS")), 2);

        const QDate newDate(2024, 7, 2);
        // Both rows are rewritten with the new date, DR 0, CR 0.1, balance 0 - 0.1 = -0.1, and the
        // new user.
        QCOMPARE(modifyOpeningBalance(db(), code, newDate, sidesFor("CR", *parseAmount("0.1")), kUser, kToday),
                 ModifyResult::Modified);
        for (const db::Row& r :
             db().select(QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = ?"), {code})) {
            QCOMPARE(r.date("VDate"), newDate);
            QCOMPARE(r.decimal("PartyDR").toString(), QStringLiteral("0"));
            QCOMPARE(r.decimal("PartyCR").toString(), QStringLiteral("0.1"));
            QCOMPARE(r.decimal("PartyBalance").toString(), QStringLiteral("-0.1"));
            QCOMPARE(r.text("UserName"), kUser);
        }
    }

    // The only ledger row for the code has the description "CASH", so the modify reports NotOpen
    // and leaves that row's debit of 9 untouched.
    void modifyWithoutOpeningRowChangesNothing()
    {
        using namespace opening;
        const QString code = QStringLiteral("10-10-002");
        db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, "
                                 "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                                 "VALUES ('CP', 4, ?, ?, 9, 0, 9, 'CASH', 'X', ?)"),
                  {kOpening, code, kToday});
        QCOMPARE(modifyOpeningBalance(db(), code, kOpening, sidesFor("DR", 5), kUser, kToday),
                 ModifyResult::NotOpen);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = ? AND PartyDR = 9"),
                       {code}),
                 1);
    }

    void openingLookUps()
    {
        using namespace opening;
        // codeForName and nameForCode need an exact match. A partial name or a code with '_'
        // prompts finds nothing, and an apostrophe in the name raises no error.
        QCOMPARE(codeForName(db(), QStringLiteral("CASH IN HAND")), QStringLiteral("19-10-001"));
        QCOMPARE(codeForName(db(), QStringLiteral("CASH IN")), QString());
        QCOMPARE(codeForName(db(), QStringLiteral("O'NEIL")), QString());
        QCOMPARE(nameForCode(db(), QStringLiteral("19-10-001")), QStringLiteral("CASH IN HAND"));
        QCOMPARE(nameForCode(db(), QStringLiteral("19-10-0__")), QString());
        // accountList leaves out the group heading "SELLERS", includes ordinary accounts and is
        // sorted.
        const QStringList names = accountList(db());
        QVERIFY(!names.contains(QStringLiteral("SELLERS")));  // group heading
        QVERIFY(names.contains(QStringLiteral("AHMAD TRADERS")));
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        // 10-10-001 has an opening row with a credit of 150000. 10-10-002 has none, so
        // loadOpeningRow returns no value for it.
        const auto row = loadOpeningRow(db(), QStringLiteral("10-10-001"));
        QVERIFY(row);
        QCOMPARE(row->credit.toString(), QStringLiteral("150000"));
        QVERIFY(!loadOpeningRow(db(), QStringLiteral("10-10-002")));
    }
};

// QTEST_MAIN creates the application object for this test.
QTEST_MAIN(TestAccountStores)
#include "tst_accounts_stores.moc"
