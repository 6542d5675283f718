// Keys pressed on the X server in the boxes of the main window's child forms.
//
// The menu's shortcut keys belong to the main window: Ctrl+A runs CREATE
// ACCOUNT and Ctrl+C runs ACCOUNT WISE from a name list, a figure box and a
// masked box of a document form, whatever the box would make of the key on
// its own (select-all, copy); the box keeps its text and the clipboard what it
// held. A user whose rights switch the command off gets nothing from the key:
// no form, no select-all, no copy, and the next key lands in the box.
// Select-all and copy stay on the box's context menu, and Ctrl+Insert and
// Shift+Insert still copy and paste.
//
// Enter does nothing in the boxes whose key table drops it, and moves on
// where the table gives it Enter as Tab.

#include "AdminSession.h"
#include "FormDriving.h"
#include "app/Commands.h"
#include "platform/forms/MaskEdit.h"
#include "platform/report/frmViewReport.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/AnsweredBoxes.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace corvans;
using test::formInFront;
using test::nameOf;
using test::put;
using test::textOf;
using test::visibleChild;

namespace {

using test::kAhmadUrdu;

// The boxes of the purchase invoice the keys are pressed in, each holding a
// value as the clerk left it.
struct Box {
    const char* name;
    QString value;
    char nextKey;       // typed after a key that did nothing ...
    QString afterNext;  // ... and the box's text then
};

const QList<Box>& boxes()
{
    static const QList<Box> rows = {
        {"utSellerName", kAhmadUrdu, 'k', kAhmadUrdu + QChar(0x06A9)},  // the Urdu keyboard's k
        {"txtRate", QStringLiteral("26"), '5', QStringLiteral("265")},
        {"mskDate", QStringLiteral("10/07/2026"), '\b', QStringLiteral("10/07/202_")},
    };
    return rows;
}

const QString kClipboardBefore = QStringLiteral("held before the key");

// The line edit that takes the keys of a box (a name list's own edit).
QLineEdit* editOf(QWidget* box)
{
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

// The visible report viewers, by caption.
QStringList viewerCaptions()
{
    QStringList captions;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<report::frmViewReport*>(w) && w->isVisible())
            captions << w->windowTitle();
    return captions;
}

}  // namespace

class TestFormKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<frmMDICorvans> m_window;

    frmMDICorvans& window() { return *m_window; }

    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
        test::settleEvents();
    }
    void typeChar(char c)
    {
        if (c == '\b')
            typeKey(Qt::Key_Backspace);
        else
            QTest::keyClick(m_window->windowHandle(), c);
        test::settleEvents();
    }

    // The purchase invoice in front, its boxes filled as the clerk left
    // them, and the focus in `boxName` with the whole text selected by keys.
    QWidget* invoiceWithFocusIn(const QString& boxName, test::AnsweredBoxes& answered)
    {
        window().runCommand(QStringLiteral("mnuEnterPurchaseInvoice"));
        test::settleEvents();
        QWidget* form = formInFront(window());
        if (!form)
            return nullptr;
        for (const Box& b : boxes())
            put(form, QString::fromLatin1(b.name), b.value);
        QWidget* box = visibleChild(form, boxName);
        if (!box)
            return nullptr;
        enter(box, answered);
        typeKey(Qt::Key_End);
        typeKey(Qt::Key_Home, Qt::ShiftModifier);
        return box;
    }

    // The clerk goes into the box: a click on a box, Tab into a name list
    // (whose list a click would open).
    void enter(QWidget* box, test::AnsweredBoxes& answered)
    {
        if (qobject_cast<QComboBox*>(box))
            box->setFocus(Qt::TabFocusReason);
        else
            answered.click(box);
        test::settleEvents();
    }

    void denyToTheUser(const QString& menu)
    {
        m_db->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES (?, ?)"),
                        {CurrentUserName, menu});
        ApplyUserRights(window());
    }

    // Right-clicks the box on the X server: its context menu, or null.
    QMenu* contextMenuOf(QWidget* box)
    {
        QLineEdit* edit = editOf(box);
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {},
                          edit->mapTo(m_window.get(), edit->rect().center()));
        test::settleEvents();
        for (int waited = 0; waited < 2000 && !QApplication::activePopupWidget(); waited += 20)
            QTest::qWait(20);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // The menu's entry that reads `caption` (its shortcut letter's mark and
    // any key shown after it left out).
    static QAction* entryOf(QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == caption)
                return a;
        return nullptr;
    }

    static void choose(QMenu* menu, QAction* action)
    {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        test::settleEvents();
    }

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
        m_db->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        m_window = test::shownMainWindow();
        QVERIFY(m_window);
        QGuiApplication::clipboard()->setText(kClipboardBefore);
    }
    void cleanup() { test::closeWindowsAndLogOff(m_window, m_db); }

    void menuKeysFromABox_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ctrlC");
        QTest::addColumn<bool>("denied");
        for (int i = 0; i < boxes().size(); ++i) {
            const char* box = boxes()[i].name;
            QTest::addRow("%s, Ctrl+A", box) << i << false << false;
            QTest::addRow("%s, Ctrl+C", box) << i << true << false;
            QTest::addRow("%s, Ctrl+A denied", box) << i << false << true;
            QTest::addRow("%s, Ctrl+C denied", box) << i << true << true;
        }
    }

    void menuKeysFromABox()
    {
        QFETCH(int, row);
        QFETCH(bool, ctrlC);
        QFETCH(bool, denied);
        const Box& b = boxes()[row];
        const QString command = ctrlC ? QStringLiteral("mnuChartOfAccountAccountWise")
                                      : QStringLiteral("mnuCreateAccount");
        test::AnsweredBoxes answered;
        if (denied)
            denyToTheUser(command);
        QPointer<QWidget> invoice;
        QWidget* box = invoiceWithFocusIn(QString::fromLatin1(b.name), answered);
        QVERIFY(box);
        invoice = formInFront(window());
        QLineEdit* edit = editOf(box);
        QCOMPARE(QApplication::focusWidget(), box);
        // Ctrl+C with the whole text selected, which a copy would take;
        // Ctrl+A with nothing selected, which a select-all would change.
        if (!ctrlC)
            typeKey(Qt::Key_End);
        QCOMPARE(edit->hasSelectedText(), ctrlC);

        typeKey(ctrlC ? Qt::Key_C : Qt::Key_A, Qt::ControlModifier);

        if (!denied && !ctrlC) {
            // CREATE ACCOUNT in front, ready to type.
            QTRY_COMPARE(nameOf(formInFront(window())), QStringLiteral("frmPartyInfo"));
            QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("mskPartyCode"));
        } else if (!denied) {
            // The chart of accounts by code, in a viewer of its own.
            QTRY_COMPARE(viewerCaptions(), QStringList{QStringLiteral("CHART OF ACCOUNT BY CODE")});
            QCOMPARE(formInFront(window()), invoice.data());
        } else {
            // Nothing at all: the box keeps the focus and its selection is
            // neither widened nor copied; the next key lands in it.
            QTest::qWait(100);
            test::settleEvents();
            QCOMPARE(formInFront(window()), invoice.data());
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(viewerCaptions(), QStringList());
            QCOMPARE(edit->hasSelectedText(), ctrlC);
        }
        QCOMPARE(textOf(box), b.value);
        QCOMPARE(QGuiApplication::clipboard()->text(), kClipboardBefore);
        QCOMPARE(answered.shown(), QStringList());
        if (denied) {
            typeKey(Qt::Key_End);
            typeChar(b.nextKey);
            QCOMPARE(textOf(box), b.afterNext);
        }
    }

    // The box's context menu still selects all and copies.
    void contextMenuSelectsAllAndCopies_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < boxes().size(); ++i)
            QTest::addRow("%s", boxes()[i].name) << i;
    }

    void contextMenuSelectsAllAndCopies()
    {
        QFETCH(int, row);
        const Box& b = boxes()[row];
        test::AnsweredBoxes answered;
        QWidget* box = invoiceWithFocusIn(QString::fromLatin1(b.name), answered);
        QVERIFY(box);
        QLineEdit* edit = editOf(box);
        typeKey(Qt::Key_End);
        QVERIFY(!edit->hasSelectedText());

        QMenu* menu = contextMenuOf(box);
        QVERIFY(menu);
        QAction* selectAll = entryOf(menu, QStringLiteral("Select All"));
        QVERIFY(selectAll && selectAll->isEnabled());
        choose(menu, selectAll);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(edit->hasSelectedText());
        const QString selected = edit->selectedText();
        QCOMPARE(edit->selectionStart(), 0);
        QCOMPARE(selected.size(), edit->text().size());

        menu = contextMenuOf(box);
        QVERIFY(menu);
        QAction* copy = entryOf(menu, QStringLiteral("Copy"));
        QVERIFY(copy && copy->isEnabled());
        choose(menu, copy);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);
        QCOMPARE(textOf(box), b.value);
        QCOMPARE(answered.shown(), QStringList());
    }

    // Ctrl+Insert copies the selection, Shift+Insert pastes it back.
    void insertKeysCopyAndPaste_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < boxes().size(); ++i)
            QTest::addRow("%s", boxes()[i].name) << i;
    }

    void insertKeysCopyAndPaste()
    {
        QFETCH(int, row);
        const Box& b = boxes()[row];
        test::AnsweredBoxes answered;
        QWidget* box = invoiceWithFocusIn(QString::fromLatin1(b.name), answered);
        QVERIFY(box);
        QLineEdit* edit = editOf(box);
        const QString selected = edit->selectedText();
        QVERIFY(!selected.isEmpty());

        typeKey(Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);
        QCOMPARE(textOf(box), b.value);

        typeKey(Qt::Key_Delete);
        QVERIFY(textOf(box) != b.value);
        typeKey(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(textOf(box), b.value);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(answered.shown(), QStringList());
    }

    // The sale soda book's key table: Enter as Tab in the date, the name
    // lists and the code boxes; the number, the figures and the Urdu text
    // boxes LOADING and REMARKS drop it.
    void enterInTheSaleSodaBook_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next");  // empty: Enter does nothing
        const QStringList order = {"mskDate",     "utBrokerName", "mskBrokerCode", "utBuyerName",
                                   "mskBuyerCode", "utItemName",  "mskItemCode",   "txtQuantity"};
        for (qsizetype i = 0; i + 1 < order.size(); ++i)
            QTest::addRow("%s", qPrintable(order[i])) << order[i] << order[i + 1];
        for (const char* stays : {"txtQuantity", "txtRate", "txtPRate", "utLoading", "utRemarks"})
            QTest::addRow("%s", stays) << QString::fromLatin1(stays) << QString();
    }

    void enterInTheSaleSodaBook()
    {
        QFETCH(QString, field);
        QFETCH(QString, next);
        test::AnsweredBoxes answered;
        window().runCommand(QStringLiteral("mnuEnterSaleSodaBook"));
        test::settleEvents();
        QWidget* form = formInFront(window());
        QCOMPARE(nameOf(form), QStringLiteral("frmSaleSodaBook"));
        QWidget* box = visibleChild(form, field);
        QVERIFY(box);
        enter(box, answered);
        QCOMPARE(QApplication::focusWidget(), box);
        const QString before = textOf(box);

        typeKey(Qt::Key_Return);
        QTest::qWait(50);
        test::settleEvents();
        if (next.isEmpty()) {
            QCOMPARE(nameOf(QApplication::focusWidget()), field);
            QCOMPARE(textOf(box), before);
            // The next key lands in the box: a digit in a figure box, a
            // letter of the Urdu keyboard in an Urdu box.
            if (field.startsWith(QLatin1String("ut"))) {
                typeChar('k');
                QCOMPARE(textOf(box), before + QChar(0x06A9));
            } else {
                typeKey(Qt::Key_End);
                typeChar('7');
                QCOMPARE(textOf(box), before + QLatin1Char('7'));
            }
        } else {
            QCOMPARE(nameOf(QApplication::focusWidget()), next);
        }
        QCOMPARE(answered.shown(), QStringList());
    }
};

QTEST_MAIN(TestFormKeys)
#include "tst_formkeys.moc"
