// Account and item look-ups on the demo chart, with the awkward names users
// type: an apostrophe, an empty Urdu name, two accounts sharing one name.

#include "ShellFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "shell/Lookups.h"
#include "support/RecordingMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace corvans;
using namespace corvans::test;

namespace {

// Both the code check and the name check show this one text when nothing matches.
const QString kNotFound = QStringLiteral("Party name not found, please enter correct party name");
// The apostrophe in this name tests the quoting in every look-up; kSharedUrdu is given to two
// accounts in Chart.
const QString kApostropheUrdu = QStringLiteral("ڈی'سوزا");
const QString kSharedUrdu = QStringLiteral("حاجی صاحب");

// Inserts one account. urdu is a QVariant so that a caller can store an empty string or a null,
// which the look-ups treat differently.
void account(db::Database& db, const QString& code, const QString& name, const QVariant& urdu)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                           "EntryDate) VALUES (?, ?, ?, 'ADMINISTRATOR', ?)"),
            {code, name, urdu, QDate(2024, 7, 1)});
}

// The demo chart plus the awkward accounts. The shared Urdu name goes in with
// the higher code first, so that insertion order cannot pass for code order.
class Chart : public ConnectedDatabase {
public:
    Chart()
    {
        // 30-10-002 gets an empty Urdu name and 30-10-003 a null one (a QVariant of string type
        // holding no value); the empty-search test tells these two apart.
        account(db(), QStringLiteral("30-10-001"), QStringLiteral("D'SOUZA TRADERS"), kApostropheUrdu);
        account(db(), QStringLiteral("30-10-002"), QStringLiteral("NO URDU NAME"), QString(""));
        account(db(), QStringLiteral("30-10-003"), QStringLiteral("NULL URDU NAME"),
                QVariant(QMetaType(QMetaType::QString)));
        account(db(), QStringLiteral("30-10-009"), QStringLiteral("HAJI SAHIB TWO"), kSharedUrdu);
        account(db(), QStringLiteral("30-10-005"), QStringLiteral("HAJI SAHIB ONE"), kSharedUrdu);
    }
};

// The other column values are the same for every item, so only the code, the English name and the
// Urdu name vary between calls.
void item(db::Database& db, const QString& code, const QString& name, const QVariant& urdu)
{
    db.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, AccountCode, "
                           "UserName, EntryDate) VALUES (?, ?, ?, 40, '10-10-001', 'ADMINISTRATOR', ?)"),
            {code, name, urdu, QDate(2024, 7, 1)});
}

// Editable, so that setCurrentText puts free text into the edit line the way a user's typing
// would; the combo starts with no items.
QComboBox* urduCombo(QWidget* parent = nullptr)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    return box;
}

// Takes column 0 of each row, which is the account code, because search rows come as code, Urdu
// name, English name.
QStringList codesOf(const QList<QStringList>& rows)
{
    QStringList codes;
    for (const QStringList& row : rows)
        codes << row.at(0);
    return codes;
}

}  // namespace

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void partyCodeForUrduName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        // "__-__-___" means the box was blanked: a name that finds no account clears the code, and
        // the 11-10-001 set beforehand is not kept.
        QTest::newRow("known") << QStringLiteral("احمد ٹریڈرز") << "10-10-001";
        QTest::newRow("unknown") << QStringLiteral("نامعلوم") << "__-__-___";
        QTest::newRow("apostrophe") << kApostropheUrdu << "30-10-001";
        // Text shaped to close the quoted string and add a condition still finds nothing, so the
        // typed name is compared as a value.
        QTest::newRow("quote that would end the text") << QStringLiteral("x' OR '1'='1") << "__-__-___";
        // An account with an empty Urdu name exists, yet clearing the combo
        // never finds it.
        QTest::newRow("cleared") << QString() << "__-__-___";
        // Two accounts share this name, and 30-10-005 is found even though 30-10-009 was inserted
        // first, so the lowest code wins.
        QTest::newRow("shared name: lowest code") << kSharedUrdu << "30-10-005";
        // Only a whole-name match counts; the first word of a known name finds nothing.
        QTest::newRow("part of a name") << QStringLiteral("احمد") << "__-__-___";
    }

    void partyCodeForUrduName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        Chart chart;
        QComboBox* cmbPartyName = urduCombo();
        forms::MaskEdit mskPartyCode(QStringLiteral("##-##-###"));
        // A code is preset so that the test can see it being overwritten, including with blanks
        // when there is no match.
        mskPartyCode.setMaskedText(QStringLiteral("11-10-001"));
        cmbPartyName->setCurrentText(typed);
        ShowPartyCodeForUrduName(cmbPartyName, &mskPartyCode);
        QCOMPARE(mskPartyCode.maskedText(), code);
        // The combo has no parent, so it is deleted by hand at the end of each row.
        delete cmbPartyName;
    }

    void urduNameForPartyCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("known") << "19-10-001" << QStringLiteral("نقد رقم");
        QTest::newRow("apostrophe in the name") << "30-10-001" << kApostropheUrdu;
        QTest::newRow("unknown") << "99-99-999" << QString();
        QTest::newRow("empty box") << "__-__-___" << QString();
        // A partly typed code finds nothing and clears the combo; the old name is not kept.
        QTest::newRow("half typed") << "19-1_-___" << QString();
    }

    void urduNameForPartyCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        Chart chart;
        QComboBox* cmbPartyName = urduCombo();
        // An old name is set first, so that clearing the combo on an unknown code can be seen.
        cmbPartyName->setCurrentText(QStringLiteral("پرانا نام"));
        forms::MaskEdit mskPartyCode(QStringLiteral("##-##-###"));
        mskPartyCode.setMaskedText(typed);
        // The combo's change handling runs as if the user had typed the name.
        QSignalSpy changed(cmbPartyName, &QComboBox::editTextChanged);
        ShowUrduNameForPartyCode(&mskPartyCode, cmbPartyName);
        QCOMPARE(cmbPartyName->currentText(), name);
        // Exactly one editTextChanged is raised per call, also when the result is empty, so any
        // handler wired to it runs once.
        QCOMPARE(changed.count(), 1);
        // GetPartyUrduName takes the box text as it stands, mask underscores included, and agrees
        // with the combo in every row.
        QCOMPARE(GetPartyUrduName(typed), name);
        delete cmbPartyName;
    }

    // The items' Urdu name list and the look-up by Urdu name come from the
    // items kept, sorted and looked up in memory: each is what the engine's
    // own statement gives, with a missing and an empty name (which an item
    // may be looked up by), a name two items share (the higher code in
    // first), a character past U+FFFF and one of the Arabic presentation
    // forms, which UTF-16 and the engines' byte order put the other way
    // round; and again after another item comes.
    void itemListAsTheEngineGivesIt()
    {
        Chart chart;
        db::Database& db = chart.db();
        // The items go in out of code order, with shared, longer, null, empty, astral and
        // presentation-form names, so that insertion order cannot stand in for sorted order.
        item(db, QStringLiteral("05-01-009"), QStringLiteral("SHARED TWO"), QStringLiteral("دال"));
        item(db, QStringLiteral("05-01-003"), QStringLiteral("SHARED ONE"), QStringLiteral("دال"));
        item(db, QStringLiteral("05-01-004"), QStringLiteral("LONGER"), QStringLiteral("دال ماش"));
        item(db, QStringLiteral("05-01-006"), QStringLiteral("NO URDU"), QVariant(QMetaType(QMetaType::QString)));
        item(db, QStringLiteral("05-01-007"), QStringLiteral("EMPTY URDU"), QStringLiteral(""));
        item(db, QStringLiteral("05-01-005"), QStringLiteral("EMPTY TOO"), QStringLiteral(""));
        item(db, QStringLiteral("05-01-002"), QStringLiteral("EMOJI"), QString::fromUtf8("\xF0\x9F\x98\x80"));
        item(db, QStringLiteral("05-01-001"), QStringLiteral("FORMS"), QString::fromUtf8("\xEF\xAD\x96"));
        for (int round = 0; round < 2; ++round) {
            // The expected list is taken from the database itself: nulls are sorted as empty text
            // and ties are broken by code. The in-memory order must therefore match the engine's
            // collation, not just a fixed list.
            QCOMPARE(urduItemNames(),
                     db.selectTextColumn(QStringLiteral("SELECT ItemNameUrdu FROM tblItemCoding "
                                                        "ORDER BY COALESCE(ItemNameUrdu, ''), ItemCode")));
            QStringList names = db.selectTextColumn(QStringLiteral("SELECT ItemNameUrdu FROM tblItemCoding"));
            // Besides every stored name, a prefix, a name with a trailing space and a null are
            // tried; none of these may match loosely.
            names << QStringLiteral("دا") << QStringLiteral("دال ") << QString();
            for (const QString& name : names) {
                // The expected code is whatever the engine returns for an exact match with the
                // lowest code; with no row it becomes an empty string.
                const QString code = db.scalar(QStringLiteral("SELECT ItemCode FROM tblItemCoding "
                                                              "WHERE ItemNameUrdu = ? ORDER BY ItemCode"),
                                               {name})
                                         .toString();
                QCOMPARE(itemCodeForUrduName(name), code);
            }
            // After the first round a new item with the shared name and a lower code is added, so
            // the second round checks that the in-memory copy picks up new rows.
            if (round == 0)
                item(db, QStringLiteral("05-01-000"), QStringLiteral("NEW"), QStringLiteral("دال"));
        }
        // The new item, 05-01-000, now has the lowest code for the shared name and wins the
        // look-up.
        QCOMPARE(itemCodeForUrduName(QStringLiteral("دال")), QStringLiteral("05-01-000"));
    }

    void itemLookups()
    {
        Chart chart;
        QComboBox* cmbItemName = urduCombo();
        forms::MaskEdit mskItemCode(QStringLiteral("##-##-###"));

        cmbItemName->setCurrentText(QStringLiteral("چنا"));
        ShowItemCodeForUrduName(cmbItemName, &mskItemCode);
        QCOMPARE(mskItemCode.maskedText(), QStringLiteral("01-01-002"));

        // A trailing apostrophe turns a known name into an unknown one, and the code box is
        // blanked.
        cmbItemName->setCurrentText(QStringLiteral("چنا'"));
        ShowItemCodeForUrduName(cmbItemName, &mskItemCode);
        QCOMPARE(mskItemCode.maskedText(), QStringLiteral("__-__-___"));

        mskItemCode.setMaskedText(QStringLiteral("01-01-001"));
        ShowUrduNameForItemCode(&mskItemCode, cmbItemName);
        QCOMPARE(cmbItemName->currentText(), QStringLiteral("مونگ"));

        // An unknown code clears the combo instead of leaving the previous name.
        mskItemCode.setMaskedText(QStringLiteral("01-01-099"));
        ShowUrduNameForItemCode(&mskItemCode, cmbItemName);
        QCOMPARE(cmbItemName->currentText(), QString());
        delete cmbItemName;
    }

    void checkPartyCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("known") << "19-10-001" << true;
        // A group-heading code such as 19-10-000 passes this check, even though FillUrduPartyNames
        // leaves headings out.
        QTest::newRow("group heading") << "19-10-000" << true;
        QTest::newRow("unknown") << "99-99-999" << false;
        QTest::newRow("empty") << "__-__-___" << false;
    }

    // A missing code is reported, but the focus is left where it was.
    void checkPartyCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        Chart chart;
        RecordingMessages shown;
        FocusWindow w;
        auto* mskPartyCode = w.add(new forms::MaskEdit(QStringLiteral("##-##-###")));
        QVERIFY(w.show());
        mskPartyCode->setMaskedText(typed);
        QCOMPARE(CheckPartyCode(mskPartyCode), found);
        QCOMPARE(shown.texts(), found ? QStringList() : QStringList{kNotFound});
        // The focus stays at w.elsewhere whether or not the code was found.
        QCOMPARE(w.focused(), w.elsewhere);
    }

    void checkPartyName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("known") << "CASH IN HAND" << true;
        QTest::newRow("apostrophe") << "D'SOUZA TRADERS" << true;
        QTest::newRow("unknown") << "NOBODY" << false;
        QTest::newRow("unknown with apostrophe") << "O'BRIEN" << false;
        QTest::newRow("empty") << "" << false;
    }

    // A missing name is reported and the focus goes back into the name box.
    void checkPartyName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        Chart chart;
        RecordingMessages shown;
        FocusWindow w;
        QComboBox* cmbPartyName = w.add(urduCombo());
        QVERIFY(w.show());
        cmbPartyName->setCurrentText(typed);
        QCOMPARE(CheckPartyName(cmbPartyName), found);
        QCOMPARE(shown.texts(), found ? QStringList() : QStringList{kNotFound});
        // The cast is needed because QCOMPARE requires both sides to have the same type.
        QCOMPARE(w.focused(), found ? w.elsewhere : static_cast<QWidget*>(cmbPartyName));
    }

    // Group headings are not offered for posting; the list is in name order
    // and refilling it leaves what the user typed.
    void fillUrduPartyNames()
    {
        Chart chart;
        QComboBox* cmbPartyName = urduCombo();
        // An old entry is added first; its absence after the refill shows that the list is
        // replaced, not appended to.
        cmbPartyName->addItem(QStringLiteral("پرانا"));
        cmbPartyName->setCurrentText(QStringLiteral("ٹائپ"));
        FillUrduPartyNames(cmbPartyName);

        QStringList names;
        for (int i = 0; i < cmbPartyName->count(); ++i)
            names << cmbPartyName->itemText(i);
        QVERIFY(names.contains(QStringLiteral("نقد رقم")));
        QVERIFY(names.contains(kApostropheUrdu));
        // Both accounts sharing one name are listed, so duplicates are kept.
        QCOMPARE(names.count(kSharedUrdu), 2);
        QVERIFY(!names.contains(QStringLiteral("نقد")));  // 19-10-000
        QVERIFY(!names.contains(QStringLiteral("پرانا")));
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        // In LIKE, each underscore matches one character, so this pattern counts codes whose last
        // group begins with 000, that is, everything except the headings.
        const auto postable = chart.db().scalar(QStringLiteral(
            "SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode NOT LIKE '__-__-000%'"));
        // The sizes are equal, so every account that is not a heading gets an entry, including the
        // ones with an empty or a null Urdu name.
        QCOMPARE(names.size(), postable.toInt());
        QCOMPARE(cmbPartyName->currentText(), QStringLiteral("ٹائپ"));

        QComboBox* cmbItemName = urduCombo();
        FillUrduItemNames(cmbItemName);
        // The demo chart's items give three entries, and filling leaves the edit text empty.
        QCOMPARE(cmbItemName->count(), 3);
        QCOMPARE(cmbItemName->currentText(), QString());
        delete cmbPartyName;
        delete cmbItemName;
    }

    void searchWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // Text is split on runs of spaces and at most four words are kept. A leading space makes
        // the trimmed text one phrase, and a single trailing space after one word adds an empty
        // word.
        QTest::newRow("one word") << "AB" << QStringList{"AB"};
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("two words") << "AB CD" << QStringList{"AB", "CD"};
        QTest::newRow("several spaces") << "AB    CD" << QStringList{"AB", "CD"};
        QTest::newRow("six words: four count") << "A B C D E F" << QStringList{"A", "B", "C", "D"};
        QTest::newRow("one-letter third word") << "AB CD E FG" << QStringList{"AB", "CD", "E", "FG"};
        QTest::newRow("leading space: one phrase") << "  AB CD " << QStringList{"AB CD"};
        QTest::newRow("trailing space: empty word") << "AB " << QStringList{"AB", ""};
        // After two words, trailing spaces add no empty word, unlike the one-word case above.
        QTest::newRow("trailing spaces after two") << "AB CD  " << QStringList{"AB", "CD"};
    }

    void searchWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(urduSearchWords(text), words);
    }

    void searchParties_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("one word, anywhere in the name")
            << QStringLiteral("ٹریڈرز") << QStringList{"10-10-001"};
        QTest::newRow("words in any order")
            << QStringLiteral("ملز کراچی") << QStringList{"11-10-001"};
        QTest::newRow("every word must occur")
            << QStringLiteral("کراچی بینک") << QStringList{};
        QTest::newRow("trailing space as one word")
            << QStringLiteral("ٹریڈرز ") << QStringList{"10-10-001"};
        QTest::newRow("apostrophe") << QStringLiteral("'") << QStringList{"30-10-001"};
        // A percent sign is matched literally and finds nothing; it does not act as a wildcard.
        QTest::newRow("percent is no wildcard") << QStringLiteral("%") << QStringList{};
        QTest::newRow("group headings included")
            << QStringLiteral("نقد") << QStringList{"19-10-000", "19-10-001"};
        QTest::newRow("fifth word ignored")
            << QStringLiteral("کراچی دال ملز کراچی غیر") << QStringList{"11-10-001"};
    }

    void searchParties()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        Chart chart;
        QCOMPARE(codesOf(searchPartiesByUrduWords(urduSearchWords(text))), codes);
    }

    // An empty search lists every account that has an Urdu name, headings
    // included, in Urdu name order; the columns are code, Urdu, English.
    void emptySearchListsAll()
    {
        Chart chart;
        // Empty text gives one empty word, which matches every non-null Urdu name, including an
        // empty one.
        const QList<QStringList> rows = searchPartiesByUrduWords(urduSearchWords(QString()));
        const QStringList codes = codesOf(rows);
        QVERIFY(codes.contains(QStringLiteral("10-10-000")));
        // 30-10-003, with a null Urdu name, is the only kind of account left out; 30-10-002, with
        // an empty name, is counted.
        QVERIFY(!codes.contains(QStringLiteral("30-10-003")));  // no Urdu name at all
        const auto named = chart.db().scalar(
            QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyNameUrdu IS NOT NULL"));
        QCOMPARE(rows.size(), named.toInt());
        QStringList names;
        for (const QStringList& row : rows)
            names << row.at(1);
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        const auto cash = std::find_if(rows.begin(), rows.end(),
                                       [](const QStringList& r) { return r.at(0) == "19-10-001"; });
        QCOMPARE(*cash, (QStringList{"19-10-001", QStringLiteral("نقد رقم"), "CASH IN HAND"}));
        // Two accounts of one name come in code order.
        QVERIFY(codes.indexOf(QStringLiteral("30-10-005")) < codes.indexOf(QStringLiteral("30-10-009")));
    }

    // Esc in the name combo: the grid lists the matches under its three
    // captions, shows itself and takes the focus.
    void searchShowsTheGrid()
    {
        Chart chart;
        FocusWindow w;
        QComboBox* cmbPartyName = w.add(urduCombo());
        auto* dgSearch = w.add(new forms::SearchGrid);
        QVERIFY(w.show());
        cmbPartyName->setCurrentText(QStringLiteral("نقد"));

        SearchPartiesByUrduName(cmbPartyName, dgSearch);

        QVERIFY(dgSearch->isVisible());
        QVERIFY(dgSearch->isAncestorOf(w.focused()) || w.focused() == dgSearch);
        QStringList captions;
        QList<int> widths;
        for (const auto& c : dgSearch->columns()) {
            captions << c.caption;
            widths << c.widthTwips;
        }
        QCOMPARE(captions, (QStringList{"A/C CODE", "NAME URDU", "A/C NAME"}));
        // Widths are in twips, one per caption, in the same order.
        QCOMPARE(widths, (QList<int>{2000, 4000, 5050}));
        // The search finds the heading 19-10-000 and the cash account 19-10-001, and row 1 is the
        // cash account.
        QCOMPARE(dgSearch->rowCount(), 2);
        QCOMPARE(dgSearch->cellText(1, QStringLiteral("A/C NAME")), QStringLiteral("CASH IN HAND"));
        // What the user typed stays until a row is picked.
        QCOMPARE(cmbPartyName->currentText(), QStringLiteral("نقد"));
    }

    // Picking the second of two accounts sharing a name: the combo's own
    // change handling looks the name up, and the picked code still wins.
    void pickFromGrid()
    {
        Chart chart;
        FocusWindow w;
        QComboBox* cmbPartyName = w.add(urduCombo());
        auto* mskPartyCode = w.add(new forms::MaskEdit(QStringLiteral("##-##-###")));
        auto* dgSearch = w.add(new forms::SearchGrid);
        // Wires the combo's change handling to the code look-up, as a form would, so that setting
        // the name during the pick also runs a look-up.
        QObject::connect(cmbPartyName, &QComboBox::editTextChanged,
                         [&] { ShowPartyCodeForUrduName(cmbPartyName, mskPartyCode); });
        QVERIFY(w.show());
        cmbPartyName->setCurrentText(QStringLiteral("حاجی"));
        SearchPartiesByUrduName(cmbPartyName, dgSearch);
        QCOMPARE(dgSearch->rowCount(), 2);
        // Row 1 is 30-10-009, because the two accounts sharing the name are listed in code order.
        dgSearch->setCurrentRow(1);

        PickPartyFromGrid(cmbPartyName, mskPartyCode, dgSearch);

        QCOMPARE(cmbPartyName->currentText(), kSharedUrdu);
        // The handler would put 30-10-005, the lowest code, into the box when the name changes;
        // 30-10-009 ending up there shows the picked code is written after the name.
        QCOMPARE(mskPartyCode->maskedText(), QStringLiteral("30-10-009"));
        QCOMPARE(w.focused(), static_cast<QWidget*>(cmbPartyName));
        QVERIFY(dgSearch->isHidden());
    }

    void pickFromEmptyGrid()
    {
        Chart chart;
        FocusWindow w;
        QComboBox* cmbPartyName = w.add(urduCombo());
        auto* mskPartyCode = w.add(new forms::MaskEdit(QStringLiteral("##-##-###")));
        auto* dgSearch = w.add(new forms::SearchGrid);
        QVERIFY(w.show());
        cmbPartyName->setCurrentText(QStringLiteral("نامعلوم"));
        mskPartyCode->setMaskedText(QStringLiteral("11-10-001"));
        SearchPartiesByUrduName(cmbPartyName, dgSearch);
        QCOMPARE(dgSearch->rowCount(), 0);

        PickPartyFromGrid(cmbPartyName, mskPartyCode, dgSearch);

        // Picking from an empty grid changes neither box; it only hides the grid and returns the
        // focus to the combo.
        QCOMPARE(cmbPartyName->currentText(), QStringLiteral("نامعلوم"));
        QCOMPARE(mskPartyCode->maskedText(), QStringLiteral("11-10-001"));
        QCOMPARE(w.focused(), static_cast<QWidget*>(cmbPartyName));
        QVERIFY(dgSearch->isHidden());
    }
};

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
