// What stands on a form from the moment its menu command opens it, in a
// 1366 x 768 main window: the lists beside the boxes of ITEM CODING, MODIFY
// ITEM CODING and MODIFY ACCOUNTS (shown, with their columns, refilled on
// every change of the name box with the names that contain its text, "_"
// and "%" acting as wildcards, in code order; a double-click on the account
// list loads that account), the drop-downs and searches following every
// change of the accounts and items, whoever made it, and the chosen option
// of the invoice forms.

#include "admin/OpenDatabase.h"
#include "app/Commands.h"
#include "masterdata/ItemCoding.h"
#include "masterdata/frmModPartyInfo.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "AdminSession.h"
#include "FormDriving.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace corvans;

namespace {

// The rows of a list, each its cells joined by " | ".
QStringList rowsOf(const forms::SearchGrid* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (const forms::SearchGrid::Column& c : grid->columns())
            cells << grid->cellText(r, c.caption);
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

QStringList headerTexts(const forms::SearchGrid* grid)
{
    QStringList texts;
    const QAbstractItemModel* model = grid->view()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->headerData(c, Qt::Horizontal).toString();
    return texts;
}

QList<int> columnWidths(const forms::SearchGrid* grid)
{
    QList<int> widths;
    const QHeaderView* header = grid->view()->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        widths << header->sectionSize(c);
    return widths;
}

const QString kOldUrdu = QStringLiteral("پرانا تاجر");
const QString kNewUrdu = QStringLiteral("نیا تاجر");

void addAccount(db::Database& db, const QString& code, const QString& name, const QString& urdu)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, EntryDate) "
                           "VALUES (?, ?, ?, 'ADMINISTRATOR', ?)"),
            {code, name, urdu, QDate::currentDate()});
}

void addItem(db::Database& db, const QString& code, const QString& name)
{
    db.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, AccountCode, "
                           "UserName, EntryDate) VALUES (?, ?, ?, 40, '22-10-001', 'ADMINISTRATOR', ?)"),
            {code, name, name.toLower(), QDate::currentDate()});
}

// OLD TRADERS (30-10-001) and OLD DAL (05-01-001) become NEW TRADERS and
// NEW DAL, or NEW ones are added beside them (30-10-002, 05-01-002), or
// they are deleted.
void changeNames(db::Database& db, const QString& change)
{
    if (change == QLatin1String("add")) {
        addAccount(db, QStringLiteral("30-10-002"), QStringLiteral("NEW TRADERS"), kNewUrdu);
        addItem(db, QStringLiteral("05-01-002"), QStringLiteral("NEW DAL"));
    } else if (change == QLatin1String("rename")) {
        db.exec(QStringLiteral("UPDATE tblPartyInfo SET PartyName = ?, PartyNameUrdu = ? WHERE PartyCode = ?"),
                {QStringLiteral("NEW TRADERS"), kNewUrdu, QStringLiteral("30-10-001")});
        db.exec(QStringLiteral("UPDATE tblItemCoding SET ItemName = ? WHERE ItemCode = ?"),
                {QStringLiteral("NEW DAL"), QStringLiteral("05-01-001")});
    } else {
        db.exec(QStringLiteral("DELETE FROM tblPartyInfo WHERE PartyCode = ?"), {QStringLiteral("30-10-001")});
        db.exec(QStringLiteral("DELETE FROM tblItemCoding WHERE ItemCode = ?"), {QStringLiteral("05-01-001")});
    }
}

bool listed(const QComboBox* box, const QString& name)
{
    return box->findText(name) >= 0;
}

QList<int> pixels(const QList<int>& twips)
{
    QList<int> px;
    for (int t : twips)
        px << forms::twipsToPixels(t);
    return px;
}

}  // namespace

class TestFormLists : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<frmMDICorvans> m_window;

    // The form the command shows, in front.
    QWidget* open(const QString& command)
    {
        m_window->runCommand(command);
        test::settle();
        QMdiSubWindow* sub = m_window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Where the main window shows its child windows, in its own coordinates.
    QRect shownArea() const
    {
        const QWidget* viewport = m_window->mdiArea()->viewport();
        return {viewport->mapTo(m_window.get(), QPoint(0, 0)), viewport->size()};
    }

    QRect inWindow(const QWidget* w) const { return {w->mapTo(m_window.get(), QPoint(0, 0)), w->size()}; }

    // The box emptied and the text typed into it, key by key.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        test::settle();
        box->clear();
        QTest::keyClicks(box, text);
        test::settle();
    }

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
        // An item whose code comes before the demo items while its name
        // comes after MOONG's: the lists go by code.
        m_db->db().exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                       "AccountCode, UserName, EntryDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("01-00-009"), QStringLiteral("MOONG DAL"), QStringLiteral("مونگ دال"), 45,
                         QStringLiteral("22-10-001"), QStringLiteral("ADMINISTRATOR"), QDate::currentDate()});
        m_window = test::shownMainWindow();
        QVERIFY(m_window);
    }
    void cleanup()
    {
        m_window.reset();
        test::logOff(m_db);
    }

    void listStandsBesideTheBoxes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("widthsTwips");
        QTest::addColumn<QSize>("sizeTwips");  // none where the form gives the list no size
        QTest::addColumn<QStringList>("rowsAtOpen");
        // The new-item form opens with its list empty; the modify form loads
        // the first item by name, whose name fills its list.
        QTest::newRow("ITEM CODING") << "mnuEnterItemCoding" << "dgInfo"
                                     << QStringList{"ITEM CODE", "ITEM NAME", "WEIGHT", "A/C CODE"}
                                     << QList<int>{1200, 2750, 1200, 2400} << QSize(8235, 4455) << QStringList{};
        QTest::newRow("MODIFY ITEM CODING") << "mnuModifyItemCoding" << "dgInfo"
                                            << QStringList{"Item CODE", "Item NAME", "WEIGHT", "A/C CODE"}
                                            << QList<int>{1200, 2800, 1100, 2000} << QSize(7715, 4815)
                                            << QStringList{"01-01-002 | CHANA | 40 | 22-10-002"};
        // The account is loaded when the name box is left, not before.
        QTest::newRow("MODIFY ACCOUNTS") << "mnuModifyAccount" << "dgPartyInfo"
                                         << QStringList{"PARTY CODE", "PARTY NAME"} << QList<int>{1400, 2800}
                                         << QSize() << QStringList{};
    }

    void listStandsBesideTheBoxes()
    {
        QFETCH(QString, command);
        QFETCH(QString, gridName);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, widthsTwips);
        QFETCH(QSize, sizeTwips);
        QFETCH(QStringList, rowsAtOpen);
        test::RecordingMessages shown;
        QWidget* form = open(command);
        QVERIFY(form);
        auto* grid = form->findChild<forms::SearchGrid*>(gridName);
        QVERIFY(grid);
        QVERIFY(grid->isVisible());
        QVERIFY2(shownArea().contains(inWindow(grid)), qPrintable(gridName));
        QVERIFY(form->rect().contains(QRect(grid->mapTo(form, QPoint(0, 0)), grid->size())));
        if (sizeTwips.isValid())
            QCOMPARE(grid->size(), QSize(forms::twipsToPixels(sizeTwips.width()),
                                         forms::twipsToPixels(sizeTwips.height())));
        QCOMPARE(headerTexts(grid), captions);
        QCOMPARE(columnWidths(grid), pixels(widthsTwips));
        QCOMPARE(rowsOf(grid), rowsAtOpen);
        // Beside the boxes, not over them: right of every box of the form.
        for (const QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || grid->isAncestorOf(box))
                continue;
            QVERIFY2(inWindow(box).right() < inWindow(grid).left(), qPrintable(box->objectName()));
        }
        // The focus opens in a box, never in the list.
        QVERIFY(!grid->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(shown.shown().isEmpty());
    }

    void listFollowsTheName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        const QStringList moong = {"01-00-009 | MOONG DAL | 45 | 22-10-001", "01-01-001 | MOONG | 40 | 22-10-001"};
        const std::pair<const char*, const char*> itemForms[] = {{"mnuEnterItemCoding", "ITEM CODING"},
                                                                 {"mnuModifyItemCoding", "MODIFY ITEM CODING"}};
        for (const auto& [name, form] : itemForms) {
            const QString command = QString::fromLatin1(name);
            const auto row = [form = form](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(form), QLatin1String(what))));
            };
            row("part of a name") << command << "dgInfo" << "txtItemName" << "mo" << moong;
            // The text is not trimmed: MOONG itself has no space after it.
            row("trailing space kept") << command << "dgInfo" << "txtItemName" << "moong "
                                       << QStringList{moong.first()};
            row("_ stands for one letter") << command << "dgInfo" << "txtItemName" << "m_o" << moong;
            row("% stands for any letters") << command << "dgInfo" << "txtItemName" << "c%a"
                                            << QStringList{"01-01-002 | CHANA | 40 | 22-10-002"};
            row("a name no item has") << command << "dgInfo" << "txtItemName" << "urad" << QStringList{};
        }
        QTest::newRow("MODIFY ACCOUNTS, part of a name")
            << "mnuModifyAccount" << "dgPartyInfo" << "txtPartyName" << "br"
            << QStringList{"10-10-002 | BILAL BROTHERS", "12-10-000 | BROKERS", "12-10-001 | RASHID BROKER",
                           "20-10-018 | BROKER DISCOUNT", "21-10-001 | BROKERAGE EXPENSE"};
        QTest::newRow("MODIFY ACCOUNTS, _ stands for one letter")
            << "mnuModifyAccount" << "dgPartyInfo" << "txtPartyName" << "d_l"
            << QStringList{"11-10-001 | KARACHI DAL MILLS"};
        QTest::newRow("MODIFY ACCOUNTS, a name no account has")
            << "mnuModifyAccount" << "dgPartyInfo" << "txtPartyName" << "urad" << QStringList{};
    }

    void listFollowsTheName()
    {
        QFETCH(QString, command);
        QFETCH(QString, gridName);
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        test::RecordingMessages shown;
        QWidget* form = open(command);
        QVERIFY(form);
        auto* grid = form->findChild<forms::SearchGrid*>(gridName);
        auto* box = form->findChild<QLineEdit*>(boxName);
        QVERIFY(grid && box);
        typeInto(box, typed);
        QCOMPARE(box->text(), typed.toUpper());
        QCOMPARE(rowsOf(grid), rows);
        QVERIFY(grid->isVisible());
        // Emptied, the box lists every row.
        box->clear();
        QCOMPARE(grid->rowCount(),
                 m_db->db()
                     .scalar(gridName == QLatin1String("dgInfo") ? QStringLiteral("SELECT COUNT(*) FROM tblItemCoding")
                                                                 : QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo"))
                     .toInt());
        QVERIFY(shown.shown().isEmpty());
    }

    // A double-click on a row of MODIFY ACCOUNTS' list loads the account of
    // that row, not of the first, for MODIFY to act on; the focus stays in
    // the list, where the click put it.
    void doubleClickLoadsTheAccountOfTheRow()
    {
        test::RecordingMessages shown;
        QWidget* form = open(QStringLiteral("mnuModifyAccount"));
        QVERIFY(form);
        auto* grid = form->findChild<forms::SearchGrid*>(QStringLiteral("dgPartyInfo"));
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("txtPartyName"));
        QVERIFY(grid && name);
        // Leaving the name box loaded the first account by name.
        typeInto(name, QStringLiteral("br"));
        const auto masked = [form](const char* box) {
            return form->findChild<forms::MaskEdit*>(QLatin1String(box))->maskedText();
        };
        QCOMPARE(masked("mskOldPartyCode"), QStringLiteral("10-10-001"));
        QCOMPARE(grid->cellText(2, QStringLiteral("PARTY NAME")), QStringLiteral("RASHID BROKER"));

        QTableView* view = grid->view();
        const QPoint at = view->visualRect(view->model()->index(2, 1)).center();
        // The first press of a double-click chooses the row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        test::settle();

        const auto text = [form](const char* box) { return form->findChild<QLineEdit*>(QLatin1String(box))->text(); };
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("cmbPartyName"))->currentText(),
                 QStringLiteral("RASHID BROKER"));
        QCOMPARE(masked("mskOldPartyCode"), QStringLiteral("12-10-001"));
        QCOMPARE(masked("mskPartyCode"), QStringLiteral("12-10-001"));
        QCOMPARE(text("txtPartyName"), QStringLiteral("RASHID BROKER"));
        QCOMPARE(text("utPartyName"), QStringLiteral("رشید بروکر"));
        QVERIFY(view->hasFocus());
        // The list now follows the loaded name.
        QCOMPARE(rowsOf(grid), QStringList{"12-10-001 | RASHID BROKER"});

        // MODIFY acts on the account picked.
        QCOMPARE(qobject_cast<frmModPartyInfo*>(form)->OldPartyCode, QStringLiteral("12-10-001"));
        QVERIFY(shown.shown().isEmpty());
    }

    // The drop-downs and the searches of MODIFY ACCOUNTS and MODIFY ITEM
    // CODING, open while the accounts and items change (by this program or
    // by another user at the same time), show the change once the form is
    // in front again: the names in the drop-down, the rows listed for the
    // typed name, the accounts the Esc search finds.
    void listsFollowTheChangesOfTheirTables_data()
    {
        QTest::addColumn<bool>("anotherUser");
        QTest::addColumn<QString>("change");
        for (const bool another : {false, true})
            for (const char* change : {"add", "rename", "delete"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2")
                                             .arg(QLatin1String(another ? "another user" : "this program"),
                                                  QLatin1String(change))))
                    << another << QString::fromLatin1(change);
    }

    void listsFollowTheChangesOfTheirTables()
    {
        QFETCH(bool, anotherUser);
        QFETCH(QString, change);
        test::RecordingMessages shown;
        addAccount(m_db->db(), QStringLiteral("30-10-001"), QStringLiteral("OLD TRADERS"), kOldUrdu);
        addItem(m_db->db(), QStringLiteral("05-01-001"), QStringLiteral("OLD DAL"));
        QWidget* accounts = open(QStringLiteral("mnuModifyAccount"));
        QWidget* items = open(QStringLiteral("mnuModifyItemCoding"));
        QVERIFY(accounts && items);
        auto* partyNames = accounts->findChild<QComboBox*>(QStringLiteral("cmbPartyName"));
        auto* itemNames = items->findChild<QComboBox*>(QStringLiteral("cmbItemName"));
        QVERIFY(partyNames && itemNames);
        QVERIFY(listed(partyNames, QStringLiteral("OLD TRADERS")));
        QVERIFY(listed(itemNames, QStringLiteral("OLD DAL")));

        std::unique_ptr<db::Database> otherUser;
        if (anotherUser)
            otherUser = admin::reopen(admin::describe(m_db->db()));
        changeNames(anotherUser ? *otherUser : m_db->db(), change);
        const bool newListed = change != QLatin1String("delete");
        const bool oldListed = change == QLatin1String("add");
        const QString newCode = change == QLatin1String("add") ? QStringLiteral("30-10-002") : QStringLiteral("30-10-001");
        const QString newItemCode =
            change == QLatin1String("add") ? QStringLiteral("05-01-002") : QStringLiteral("05-01-001");

        QCOMPARE(open(QStringLiteral("mnuModifyAccount")), accounts);
        QCOMPARE(listed(partyNames, QStringLiteral("NEW TRADERS")), newListed);
        QCOMPARE(listed(partyNames, QStringLiteral("OLD TRADERS")), oldListed);
        typeInto(accounts->findChild<QLineEdit*>(QStringLiteral("txtPartyName")), QStringLiteral("NEW TRADERS"));
        QCOMPARE(rowsOf(accounts->findChild<forms::SearchGrid*>(QStringLiteral("dgPartyInfo"))),
                 newListed ? QStringList{newCode + QStringLiteral(" | NEW TRADERS")} : QStringList{});
        partyNames->setFocus();
        partyNames->setEditText(QString());
        QTest::keyClick(partyNames, Qt::Key_Escape);
        auto* search = accounts->findChild<forms::SearchGrid*>(QStringLiteral("dgSearch"));
        QVERIFY(search->isVisible());
        QStringList found;
        for (int r = 0; r < search->rowCount(); ++r)
            found << search->cellText(r, QStringLiteral("NAME URDU"));
        QCOMPARE(found.contains(kNewUrdu), newListed);
        QCOMPARE(found.contains(kOldUrdu), oldListed);
        search->hide();

        QCOMPARE(open(QStringLiteral("mnuModifyItemCoding")), items);
        QCOMPARE(listed(itemNames, QStringLiteral("NEW DAL")), newListed);
        QCOMPARE(listed(itemNames, QStringLiteral("OLD DAL")), oldListed);
        typeInto(items->findChild<QLineEdit*>(QStringLiteral("txtItemName")), QStringLiteral("NEW DAL"));
        QCOMPARE(rowsOf(items->findChild<forms::SearchGrid*>(QStringLiteral("dgInfo"))),
                 newListed ? QStringList{newItemCode + QStringLiteral(" | NEW DAL | 40 | 22-10-001")} : QStringList{});
        QVERIFY(shown.shown().isEmpty());
    }

    // An item saved on ITEM CODING is in MODIFY ITEM CODING's drop-down,
    // open behind it, as soon as that form is in front, and in the list
    // beside ITEM CODING's boxes at the next key.
    void itemSavedOnOneFormIsListedOnTheOther()
    {
        test::RecordingMessages shown;
        QWidget* modify = open(QStringLiteral("mnuModifyItemCoding"));
        QWidget* entry = open(QStringLiteral("mnuEnterItemCoding"));
        QVERIFY(modify && entry);
        auto* itemNames = modify->findChild<QComboBox*>(QStringLiteral("cmbItemName"));
        QVERIFY(!listed(itemNames, QStringLiteral("MASH")));

        auto* code = entry->findChild<forms::MaskEdit*>(QStringLiteral("mskItemCode"));
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("0101004"));
        typeInto(entry->findChild<QLineEdit*>(QStringLiteral("txtItemName")), QStringLiteral("mash"));
        auto* grid = entry->findChild<forms::SearchGrid*>(QStringLiteral("dgInfo"));
        QCOMPARE(grid->rowCount(), 0);
        auto* accountCode = entry->findChild<forms::MaskEdit*>(QStringLiteral("mskAccountCode"));
        accountCode->setFocus();
        accountCode->setMaskedText(QStringLiteral("22-10-002"));
        auto* save = entry->findChild<forms::XpButton*>(QStringLiteral("cmdSave"));
        save->setFocus();
        test::settle();
        QTest::mouseClick(save, Qt::LeftButton);
        test::settle();
        QCOMPARE(shown.texts(), QStringList{changes::itemmsg::kAdded});
        typeInto(entry->findChild<QLineEdit*>(QStringLiteral("txtItemName")), QStringLiteral("mash"));
        QCOMPARE(rowsOf(grid), QStringList{"01-01-004 | MASH | 40 | 22-10-002"});

        QCOMPARE(open(QStringLiteral("mnuModifyItemCoding")), modify);
        QVERIFY(listed(itemNames, QStringLiteral("MASH")));
        QVERIFY(modify->isAncestorOf(QApplication::focusWidget()));
    }

    // The invoice forms' one option: shown, chosen, captioned as the system
    // names it, and without behaviour: a click keeps it chosen and says
    // nothing. The form still opens with the focus in a box.
    void invoiceOptionIsChosen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("optionName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("purchase invoice") << "mnuEnterPurchaseInvoice" << "optPurchaseInvoice" << "PURCHASE INVOICE";
        QTest::newRow("sale invoice") << "mnuEnterSaleInvoice" << "optSaleInvoice" << "SALE INVOICE";
        QTest::newRow("kara invoice") << "mnuSaleKara" << "optSaleInvoice" << "KARA INVOICE";
    }

    void invoiceOptionIsChosen()
    {
        QFETCH(QString, command);
        QFETCH(QString, optionName);
        QFETCH(QString, caption);
        test::RecordingMessages shown;
        QWidget* form = open(command);
        QVERIFY(form);
        auto* option = form->findChild<QRadioButton*>(optionName);
        QVERIFY(option);
        QVERIFY(option->isVisible());
        QVERIFY(option->isChecked());
        QCOMPARE(option->text(), caption);
        QVERIFY(shownArea().contains(inWindow(option)));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus != option && form->isAncestorOf(focus));
        // On its round mark, where a click certainly lands.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        test::settle();
        QVERIFY(option->isChecked());
        QVERIFY(shown.shown().isEmpty());
    }
};

QTEST_MAIN(TestFormLists)
#include "tst_formlists.moc"
