// Items: the rules of a new item and of a modification, the save and the
// code rename carried into every document that holds item codes in one
// transaction, and the LAST CODE look-up over item codes.

#include "masterdata/ItemCodingStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using namespace corvans::changes;

// Tests the item master through ItemCodingStore on a fresh database for each test: saving a new
// item, modifying a loaded one, the weight box, LAST CODE and the name search. Each rule test
// changes one field, calls save or modify and compares the returned refusal, a message with the
// field to focus. When there is a refusal, it compares snapshot before and after to prove nothing
// was written. Modification tests seed documents for 01-01-001 and 01-01-002, then load MOONG,
// which the small chart holds under 01-01-001. That lets a code rename be counted in every
// document table.
Q_DECLARE_METATYPE(corvans::changes::ItemField)

namespace {

const QString kClerk = QStringLiteral("CLERK");
const QDate kOldStamp(2020, 1, 1);
const QDate kToday(2024, 5, 6);

// Every table of the schema that holds item codes, written out here on its own.
const char* const kItemCodeTables[] = {"tblSaleInvoice",      "tblPurchaseInvoice", "tblPurchaseChana",
                                       "tblPurchaseSodaBook", "tblSaleSodaBook",    "tblBrokeryInvoice"};

// A new item that passes every rule on the small chart, with a free code in group 12-30 and a name
// padded with spaces that the store trims to MASH. Rule tests change one field of it, so any
// refusal comes from that field alone.
ItemEntry newItem()
{
    return ItemEntry{QStringLiteral("12-30-008"), QStringLiteral(" MASH "), QStringLiteral("ماش"),
                     QStringLiteral("40"), QStringLiteral("22-10-001")};
}

}  // namespace

class TestItemCoding : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_fixture;
    db::Database& db() { return m_fixture->db(); }

    // A document of each kind for the item 01-01-001 and one for 01-01-002.
    void seedDocuments()
    {
        // Every document of 01-01-001 gets invoice number 1 and every document of 01-01-002 gets
        // 2, so snapshot's rows keep one order.
        int number = 1;
        for (const char* item : {"01-01-001", "01-01-002"}) {
            for (const char* table : kItemCodeTables) {
                const QString t = QString::fromLatin1(table);
                // Only tblSaleInvoice gets a VoucherType column in its insert, set to 'SV'.
                const QString sql = t == QLatin1String("tblSaleInvoice")
                    ? QStringLiteral("INSERT INTO %1 (VoucherType, InvoiceNo, VDate, ItemCode, UserName, EntryDate) "
                                     "VALUES ('SV', ?, ?, ?, ?, ?)")
                    : QStringLiteral("INSERT INTO %1 (InvoiceNo, VDate, ItemCode, UserName, EntryDate) "
                                     "VALUES (?, ?, ?, ?, ?)");
                // Stamped with kClerk and kOldStamp, older than kToday, so the rename test can see
                // that documents keep their own stamp.
                db().exec(sql.arg(t), {number, QDate(2020, 8, 1), QString::fromLatin1(item), kClerk, kOldStamp});
            }
            ++number;
        }
    }

    // Flattens the item code of every document row and the key columns of every item row into
    // strings. Comparing two snapshots proves a refused or failed change left the data as it was.
    QStringList snapshot()
    {
        QStringList lines;
        for (const char* table : kItemCodeTables)
            for (const db::Row& row : db().select(QStringLiteral("SELECT InvoiceNo, ItemCode FROM %1 ORDER BY InvoiceNo")
                                                      .arg(QString::fromLatin1(table))))
                lines << QString::fromLatin1(table) + row.text("InvoiceNo") + row.text("ItemCode");
        for (const db::Row& row : db().select(QStringLiteral("SELECT * FROM tblItemCoding ORDER BY ItemCode")))
            lines << row.text("ItemCode") + row.text("ItemName") + row.text("WeightFormula") + row.text("UserName");
        return lines;
    }

    // Fills an ItemChange the way the modify form would after loading an item by name, turning the
    // stored weight back into text. An unknown name returns a default ItemChange.
    ItemChange loaded(const QString& name)
    {
        const auto item = ItemCodingStore(db()).loadByName(name);
        ItemChange c;
        if (!item)
            return c;
        c.loadedCode = item->code;
        c.loadedName = item->name;
        c.nameBox = item->name;
        c.entry = ItemEntry{item->code, item->name, item->nameUrdu, QString::number(item->weightFormula),
                            item->accountCode};
        return c;
    }

private slots:
    // The database is rebuilt here and dropped in cleanup, so no test sees rows saved by another.
    void init() { m_fixture = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true}); }
    void cleanup() { m_fixture.reset(); }

    // A weight of 0 marks refused text, since no accepted weight is 0. Leading zeros are read
    // past. Letters, a sign and anything above 2147483647, the largest signed 32-bit value, are
    // refused.
    void weightBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weight");  // 0: refused
        QTest::newRow("forty") << "40" << 40;
        QTest::newRow("leading zero") << "040" << 40;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("zeros") << "000" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("pasted text") << "4O" << 0;
        QTest::newRow("pasted sign") << "-40" << 0;
        QTest::newRow("beyond a stored whole number") << "2147483648" << 0;
        QTest::newRow("largest stored") << "2147483647" << 2147483647;
    }
    // For example, "040" gives weight 40 and no refusal, while "000" gives no weight and a refusal
    // carrying kWeight.
    void weightBox()
    {
        QFETCH(QString, text);
        QFETCH(int, weight);
        ItemEntry e = newItem();
        e.weightText = text;
        QCOMPARE(e.weight().value_or(0), weight);
        QCOMPARE(e.checkWeight().has_value(), weight == 0);
        if (weight == 0)
            QCOMPARE(e.checkWeight()->message, itemmsg::kWeight);
    }

    // Underscores are mask prompts left in an unfinished box. Names are trimmed before the
    // duplicate check, so " CHANA " clashes with CHANA, but the check is case-sensitive, so Chana
    // passes. The Urdu name is checked for duplicates too, also after trimming.
    void newItemRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ItemField>("focus");
        using namespace itemmsg;
        QTest::newRow("blank position") << "code" << "12-3_-001" << kNewCodeMissing << ItemField::Code;
        QTest::newRow("blank name") << "name" << "  " << kNameMissing << ItemField::Name;
        QTest::newRow("code taken") << "code" << "01-01-002" << kNewCodeExists << ItemField::Code;
        QTest::newRow("name taken, spaces around") << "name" << " CHANA " << kNewNameExists << ItemField::Name;
        QTest::newRow("name in other case passes") << "name" << "Chana" << "" << ItemField::None;
        QTest::newRow("urdu name taken") << "urdu" << "چنا " << kNewNameExists << ItemField::NameUrdu;
        QTest::newRow("account half typed") << "account" << "22-10-__1" << kAccountMissing << ItemField::AccountCode;
        QTest::newRow("weight zero") << "weight" << "0" << kWeight << ItemField::Weight;
        QTest::newRow("passes") << "" << "" << "" << ItemField::None;
    }
    void newItemRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(ItemField, focus);
        ItemEntry e = newItem();
        if (field == "code")
            e.code = value;
        else if (field == "name")
            e.name = value;
        else if (field == "urdu")
            e.nameUrdu = value;
        else if (field == "account")
            e.accountCode = value;
        else if (field == "weight")
            e.weightText = value;
        const QStringList before = snapshot();
        const auto refusal = ItemCodingStore(db()).save(e, kClerk, kToday);
        // A save that passes returns no refusal. value_or then yields a default ItemRefusal, which
        // the passing rows match with an empty message and ItemField::None.
        QCOMPARE(refusal.value_or(ItemRefusal{}), (ItemRefusal{message, focus}));
        if (refusal)
            QCOMPARE(snapshot(), before);
    }

    // A blank Urdu name counts like any other name. The first item saved without one passes, but a
    // second one is refused on the Urdu name even though its code and name are new.
    void onlyOneItemWithoutUrduName()
    {
        ItemEntry e = newItem();
        e.nameUrdu.clear();
        QVERIFY(!ItemCodingStore(db()).save(e, kClerk, kToday));
        e.code = QStringLiteral("12-30-009");
        e.name = QStringLiteral("LOBIA");
        const auto refusal = ItemCodingStore(db()).save(e, kClerk, kToday);
        QVERIFY(refusal);
        QCOMPARE(refusal->focus, ItemField::NameUrdu);
    }

    // The name is stored trimmed but the Urdu name exactly as typed, and the text 040 is stored as
    // the number 40.
    void saveWritesTheRowStamped()
    {
        ItemEntry e = newItem();
        e.weightText = QStringLiteral("040");
        e.nameUrdu = QStringLiteral(" ماش");
        QVERIFY(!ItemCodingStore(db()).save(e, kClerk, kToday));
        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblItemCoding WHERE ItemCode = '12-30-008'"));
        QVERIFY(row);
        QCOMPARE(row->text("ItemName"), QStringLiteral("MASH"));
        QCOMPARE(row->text("ItemNameUrdu"), QStringLiteral(" ماش"));  // as typed
        QCOMPARE(row->integer("WeightFormula"), 40);
        QCOMPARE(row->text("AccountCode"), QStringLiteral("22-10-001"));
        QCOMPARE(row->text("UserName"), kClerk);
        QCOMPARE(row->date("EntryDate"), kToday);
    }

    // The positions typed for group and sub-group choose the codes, and the serial does not narrow
    // the search. 12-3_ takes sub-groups 30 and 31 and so shows 12-31-002. A percent sign matches
    // only itself, so 1% finds nothing.
    void lastCodeFollowsTypedPositions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // "" : none matches
        QTest::newRow("sub-group typed") << "12-30-___" << "12-30-007";
        QTest::newRow("serial does not narrow") << "12-30-00_" << "12-30-007";
        QTest::newRow("half a sub-group") << "12-3_-___" << "12-31-002";
        QTest::newRow("group only") << "12-__-___" << "12-31-002";
        QTest::newRow("nothing typed: largest of all") << "__-__-___" << "12-31-002";
        QTest::newRow("no such group") << "13-__-___" << "";
        QTest::newRow("percent is no wildcard") << "1%-__-___" << "";
    }
    void lastCodeFollowsTypedPositions()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Name and Urdu name are set to the code so the three saves don't refuse one another as
        // duplicates.
        for (const char* code : {"12-30-001", "12-30-007", "12-31-002"}) {
            ItemEntry e = newItem();
            e.code = QString::fromLatin1(code);
            e.name = e.code;
            e.nameUrdu = e.code;
            QVERIFY(!ItemCodingStore(db()).save(e, kClerk, kToday));
        }
        QCOMPARE(ItemCodingStore(db()).largestCode(typed).value_or(QString()), shown);
    }

    void renameCarriedIntoEveryDocument()
    {
        seedDocuments();
        ItemChange c = loaded(QStringLiteral("MOONG"));
        c.entry.code = QStringLiteral("12-30-009");
        c.entry.name = QStringLiteral(" MOONG DAL ");
        c.entry.weightText = QStringLiteral("100");
        c.entry.accountCode = QStringLiteral("22-10-002");
        // Stamped with ADMINISTRATOR so the item row's new stamp can be told apart from the
        // documents' kClerk stamp.
        QVERIFY(!ItemCodingStore(db()).modify(c, QStringLiteral("ADMINISTRATOR"), kToday));

        for (const char* table : kItemCodeTables) {
            const QString t = QString::fromLatin1(table);
            // In every table, the old code's one document now carries 12-30-009, and 01-01-002's
            // document is untouched.
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemCode = '01-01-001'").arg(t)).toInt(), 0);
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemCode = '12-30-009'").arg(t)).toInt(), 1);
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemCode = '01-01-002'").arg(t)).toInt(), 1);
            // Documents keep their stamps.
            QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UserName = ? AND EntryDate = ?").arg(t),
                                 {kClerk, kOldStamp})
                         .toInt(),
                     2);
        }
        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblItemCoding WHERE ItemCode = '12-30-009'"));
        QVERIFY(row);
        QCOMPARE(row->text("ItemName"), QStringLiteral("MOONG DAL"));
        QCOMPARE(row->integer("WeightFormula"), 100);
        QCOMPARE(row->text("AccountCode"), QStringLiteral("22-10-002"));
        QCOMPARE(row->text("UserName"), QStringLiteral("ADMINISTRATOR"));
        QCOMPARE(row->date("EntryDate"), kToday);
        // Still three item rows: the modification updates MOONG's row in place instead of adding
        // one.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblItemCoding").toInt(), 3);
        // No ledger row is touched by an item change.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblPartyBalance WHERE UserName <> 'ADMINISTRATOR'").toInt(), 0);
    }

    // Refusals for modifying the loaded MOONG. A half-typed code gives kCodeMissing here, not the
    // new item's kNewCodeMissing. An Urdu name shared with another item passes, unlike for a new
    // item. The unchanged row shows that the item's own code and name never count as taken.
    void modificationRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ItemField>("focus");
        using namespace itemmsg;
        QTest::newRow("name box empty") << "nameBox" << "" << kItemBoxEmpty << ItemField::ItemNameBox;
        QTest::newRow("nothing loaded") << "loaded" << "" << kNothingLoaded << ItemField::ItemNameBox;
        QTest::newRow("blank name") << "name" << " " << kNameMissing << ItemField::Name;
        QTest::newRow("blank position") << "code" << "01-01-00_" << kCodeMissing << ItemField::Code;
        QTest::newRow("code of another item") << "code" << "01-01-002" << kCodeExists << ItemField::Code;
        QTest::newRow("name of another item") << "name" << "CHANA " << kNameExists << ItemField::Name;
        QTest::newRow("urdu name of another passes") << "urdu" << "چنا" << "" << ItemField::None;
        QTest::newRow("account half typed") << "account" << "__-__-___" << kAccountMissing << ItemField::AccountCode;
        QTest::newRow("weight zero") << "weight" << "00" << kWeight << ItemField::Weight;
        QTest::newRow("unchanged passes") << "" << "" << "" << ItemField::None;
    }
    void modificationRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(ItemField, focus);
        seedDocuments();
        ItemChange c = loaded(QStringLiteral("MOONG"));
        // "loaded" clears both the loaded code and name, as if nothing had been loaded.
        if (field == "nameBox")
            c.nameBox = value;
        else if (field == "loaded")
            c.loadedCode = c.loadedName = value;
        else if (field == "name")
            c.entry.name = value;
        else if (field == "code")
            c.entry.code = value;
        else if (field == "urdu")
            c.entry.nameUrdu = value;
        else if (field == "account")
            c.entry.accountCode = value;
        else if (field == "weight")
            c.entry.weightText = value;
        const QStringList before = snapshot();
        const auto refusal = ItemCodingStore(db()).modify(c, kClerk, kToday);
        QCOMPARE(refusal.value_or(ItemRefusal{}), (ItemRefusal{message, focus}));
        if (refusal)
            QCOMPARE(snapshot(), before);
    }

    // A trigger refuses every update of tblBrokeryInvoice, so one statement of the rename fails.
    // modify must throw DbError, and the snapshot must equal the earlier one. That means any
    // statement already run in the rename is undone too.
    void failingStatementLeavesEverythingAsBefore()
    {
        seedDocuments();
        // SQLite raises the error inside the trigger body. PostgreSQL needs a PL/pgSQL trigger
        // function created first, then bound to the table for each row.
        if (db().engine() == db::Engine::SQLite) {
            db().execUnprepared(QStringLiteral("CREATE TRIGGER refuseBrokery BEFORE UPDATE ON tblBrokeryInvoice "
                                               "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"));
        } else {
            db().execUnprepared(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN "
                                               "RAISE EXCEPTION 'refused for the test'; END $$ LANGUAGE plpgsql"));
            db().execUnprepared(QStringLiteral("CREATE TRIGGER refuseBrokery BEFORE UPDATE ON tblBrokeryInvoice "
                                               "FOR EACH ROW EXECUTE FUNCTION refuse_update()"));
        }
        const QStringList before = snapshot();
        ItemChange c = loaded(QStringLiteral("MOONG"));
        c.entry.code = QStringLiteral("12-30-009");
        QVERIFY_THROWS_EXCEPTION(db::DbError, ItemCodingStore(db()).modify(c, kClerk, kToday));
        QCOMPARE(snapshot(), before);
    }

    // M_ finds both MOONG and MASOOR, so the underscore is not read as a literal character. Each
    // result row holds code, name, weight and account code as text.
    void itemSearchByName()
    {
        QCOMPARE(ItemCodingStore(db()).searchByName(QStringLiteral("M_")).size(), 2);  // MOONG, MASOOR
        const QList<QStringList> rows = ItemCodingStore(db()).searchByName(QStringLiteral("CHA"));
        QCOMPARE(rows, (QList<QStringList>{{"01-01-002", "CHANA", "40", "22-10-002"}}));
    }
};

QTEST_GUILESS_MAIN(TestItemCoding)
#include "tst_itemcoding.moc"
