// Every account name box that searches: Esc opens its grid over the
// accounts whose Urdu name holds every typed word (every account with an
// Urdu name for an empty box), a double-click or a key on the grid fills
// that box and its code box (no other pair of the form) and hides the grid,
// and the focus goes where the form's pick sends it. Enter in the box moves
// on to the next field, and the other keys still go through the box's own
// keyboard (the Urdu one types Urdu letters).
//
// Runs on a real X server with a window manager: keys reach the box
// through the window, as a user's do.

#include "AdminSession.h"
#include "FormDriving.h"
#include "admin/frmIdentification.h"
#include "platform/forms/SearchGrid.h"
#include "shell/AccountPicker.h"
#include "shell/SharedState.h"
#include "support/AnsweredBoxes.h"
#include "support/TabOrder.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using namespace corvans;
using test::formInFront;
using test::nameOf;
using test::textOf;
using test::visibleChild;

namespace {

// What a name box shows for an account: its Urdu name, or its English name
// (the boxes that list English names show it once the code is known).
enum class Shows { Urdu, English };

struct NameBox {
    const char* command;
    const char* name;
    const char* code;
    // Where the focus is once a row is picked: the name box when empty.
    const char* focusAfterPick;
    Shows shows;
    // Opened behind the password check, as MODIFY BALANCE opens it.
    bool behindPassword = false;
    // A cheque loaded first: the form goes past its number only then.
    bool loadsACheque = false;
};

const QList<NameBox>& nameBoxes()
{
    static const QList<NameBox> rows = {
        // The purchase forms share one grid among their pairs.
        {"mnuEnterPurchaseInvoice", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseInvoice", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseInvoice", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuModifyPurchaseInvoice", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuModifyPurchaseInvoice", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuModifyPurchaseInvoice", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuDeletePurchaseInvoice", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuDeletePurchaseInvoice", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuDeletePurchaseInvoice", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseChana", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseChana", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseChana", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuModifyPurchaseChana", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuDeletePurchaseChana", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseSodaBook", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuEnterPurchaseSodaBook", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuModifyPurchaseSodaBook", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuEnterSaleSodaBook", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuEnterSaleSodaBook", "utBuyerName", "mskBuyerCode", nullptr, Shows::Urdu},
        {"mnuEnterSaleInvoice", "utBuyerName", "mskBuyerCode", nullptr, Shows::Urdu},
        {"mnuEnterSaleInvoice", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuEnterSaleInvoice", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuSaleKara", "utBuyerName", "mskBuyerCode", nullptr, Shows::Urdu},
        {"mnuSaleKara", "utBrokerName", "mskBrokerCode", nullptr, Shows::Urdu},
        {"mnuSaleKara", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnuEnterBrokeryInvoice", "utBuyerName", "mskBuyerCode", nullptr, Shows::Urdu},
        {"mnuEnterBrokeryInvoice", "utSellerName", "mskSellerCode", nullptr, Shows::Urdu},
        {"mnuEnterBrokeryInvoice", "utIncomeName", "mskIncomeCode", nullptr, Shows::Urdu},
        {"mnujournalvoucher", "utPartyName", "txtPartyCode", nullptr, Shows::Urdu},
        {"mnuCashPaidVoucher", "utPartyName", "txtPartyCode", nullptr, Shows::Urdu},
        {"mnuPostDatedCheque", "cmbPartyName", "mskPartyCode", "mskPartyCode", Shows::English},
        {"mnuPostDatedCheque", "cmbBankName", "mskBankCode", "mskBankCode", Shows::English},
        {"mnuModifyPostDatedCheque", "cmbPartyName", "mskPartyCode", "mskPartyCode", Shows::English, false, true},
        {"mnuModifyPostDatedCheque", "cmbBankName", "mskBankCode", "mskBankCode", Shows::English, false, true},
        {"mnuPOpeningBalance", "cmbPartyName", "mskPartyCode", "mskPartyCode", Shows::English},
        {"mnuPModifyBalance", "cmbMPartyName", "mskMPartyCode", "mskMPartyCode", Shows::English, true},
        // The pick loads the account, and the focus goes on to its new code.
        {"mnuModifyAccount", "cmbPartyName", "mskOldPartyCode", "mskPartyCode", Shows::English},
        {"mnuLedgerOfaccount", "utPartyName", "mskPartyCode", nullptr, Shows::Urdu},
        {"mnuViewSaleInvoice", "utPartyName", "mskPartyCode", nullptr, Shows::Urdu},
    };
    return rows;
}

// The account the picks take, the search words and what they find.
const QString kBrokerWord = QStringLiteral("بروکر");
const QString kRashidWord = QStringLiteral("رشید");
const QString kRashidKeys = QStringLiteral("rxyd");  // رشید on the Urdu keyboard
const QString kNoAccountWord = QStringLiteral("ززز");
const QString kRashidUrdu = QStringLiteral("رشید بروکر");
const QString kRashidEnglish = QStringLiteral("RASHID BROKER");
const QString kRashidCode = QStringLiteral("12-10-001");
// The accounts whose Urdu name holds "بروکر", by Urdu name.
const QStringList kBrokerCodes = {"12-10-000", "20-10-018", "12-10-001"};

// The one grid of the form that shows, or null.
forms::SearchGrid* shownGrid(QWidget* form)
{
    forms::SearchGrid* shown = nullptr;
    for (auto* grid : form->findChildren<forms::SearchGrid*>()) {
        const auto columns = grid->columns();
        if (!grid->isVisible() || columns.size() != 3 || columns[0].caption != QLatin1String("A/C CODE")
            || columns[1].caption != QLatin1String("NAME URDU"))
            continue;
        if (shown)
            return nullptr;  // two at once is a fault of its own
        shown = grid;
    }
    return shown;
}

// The focus is on the control or on a part of it (a combo box's line edit).
bool focusIsIn(const QWidget* control)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

QStringList codesOf(const forms::SearchGrid* grid)
{
    QStringList codes;
    for (int row = 0; row < grid->rowCount(); ++row)
        codes << grid->cellText(row, QStringLiteral("A/C CODE"));
    return codes;
}

}  // namespace

class TestAccountSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<frmMDICorvans> m_window;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
        test::settleEvents();
    }
    void type(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(m_window->windowHandle(), c.toLatin1());
        test::settleEvents();
    }

    QWidget* open(const NameBox& r)
    {
        if (r.behindPassword) {
            m_window->runCommand(QString::fromLatin1(r.command));
            test::settleEvents();
            auto& identification = m_window->childForm<frmIdentification>();
            if (!identification.accepted)
                return nullptr;
            identification.accepted(frmIdentification::Command::ModifyBalance);
        } else {
            m_window->runCommand(QString::fromLatin1(r.command));
        }
        test::settleEvents();
        return formInFront(*m_window);
    }

    // The box given the focus as a click gives it, holding `text`.
    void enterBox(QComboBox* box, const QString& text)
    {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        test::settleEvents();
        box->setEditText(text);
        test::settleEvents();
    }

    // The name texts of the form's other searching boxes.
    QStringList otherPairs(QWidget* form, const NameBox& r)
    {
        QStringList texts;
        for (const NameBox& other : nameBoxes())
            if (QLatin1String(other.command) == QLatin1String(r.command)
                && QLatin1String(other.name) != QLatin1String(r.name))
                texts << textOf(visibleChild(form, QString::fromLatin1(other.name)))
                             + QLatin1Char('|') + textOf(visibleChild(form, QString::fromLatin1(other.code)));
        return texts;
    }

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
        // Leaving a date box looks at the closing date.
        m_db->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        test::addPostDatedCheque(*m_db);
        m_window = test::shownMainWindow();
        QVERIFY(m_window);
    }
    void cleanup() { test::closeWindowsAndLogOff(m_window, m_db); }

    void escSearchesAndEnterMovesOn_data()
    {
        QTest::addColumn<int>("row");
        const auto& rows = nameBoxes();
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("%s %s", rows[i].command, rows[i].name) << i;
    }

    void escSearchesAndEnterMovesOn()
    {
        QFETCH(int, row);
        const NameBox& r = nameBoxes()[row];
        test::AnsweredBoxes boxes;
        QWidget* form = open(r);
        QVERIFY(form);
        auto* box = qobject_cast<QComboBox*>(visibleChild(form, QString::fromLatin1(r.name)));
        // A code box may be hidden (the voucher form keeps its code out of sight).
        auto* code = form->findChild<QWidget*>(QString::fromLatin1(r.code));
        QVERIFY2(box && code, r.name);
        QVERIFY2(box->isEnabled(), r.name);
        if (r.loadsACheque)
            test::put(form, QStringLiteral("txtVoucherNo"), QStringLiteral("1"));
        const QString focusAfterPick = QString::fromLatin1(r.focusAfterPick ? r.focusAfterPick : r.name);
        const QString pickedName = r.shows == Shows::Urdu ? kRashidUrdu : kRashidEnglish;
        const int withUrduName =
            m_db->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyNameUrdu <> ''")).toInt();
        QVERIFY(withUrduName > 3);

        // Esc with an empty box: every account with an Urdu name.
        enterBox(box, QString());
        const QStringList others = otherPairs(form, r);
        press(Qt::Key_Escape);
        forms::SearchGrid* grid = shownGrid(form);
        QVERIFY2(grid, "Esc in an empty box shows no grid");
        QCOMPARE(grid->rowCount(), withUrduName);
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(grid->columns().size(), 3);

        // Esc with a word no account has: the grid shows empty, and a key on
        // it only hides it.
        grid->hide();
        enterBox(box, kNoAccountWord);
        press(Qt::Key_Escape);
        QCOMPARE(shownGrid(form), grid);
        QCOMPARE(grid->rowCount(), 0);
        type(QStringLiteral("a"));
        QVERIFY(!grid->isVisible());
        QCOMPARE(textOf(box), kNoAccountWord);

        // Two words, in either order: the accounts that hold both.
        enterBox(box, kBrokerWord + QStringLiteral("  ") + kRashidWord);
        press(Qt::Key_Escape);
        QCOMPARE(shownGrid(form), grid);
        QCOMPARE(codesOf(grid), QStringList{kRashidCode});
        grid->hide();

        // One word, typed on the box's own keyboard where it is an Urdu box;
        // a double-click on the third row picks it.
        if (r.shows == Shows::Urdu) {
            enterBox(box, QString());
            type(kRashidKeys);
            // The box completes the word from its list.
            QVERIFY2(textOf(box).startsWith(kRashidWord), qPrintable(textOf(box)));
        }
        enterBox(box, kBrokerWord);
        press(Qt::Key_Escape);
        QCOMPARE(shownGrid(form), grid);
        QCOMPARE(codesOf(grid), kBrokerCodes);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 2);
        const QRect cell = grid->view()->visualRect(grid->view()->model()->index(2, 1));
        QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
        test::settleEvents();
        QVERIFY(!grid->isVisible());
        QCOMPARE(textOf(box), pickedName);
        QCOMPARE(textOf(code), kRashidCode);
        QCOMPARE(otherPairs(form, r), others);
        QWidget* pickFocus = visibleChild(form, focusAfterPick);
        QVERIFY(pickFocus);
        QTRY_VERIFY2(focusIsIn(pickFocus), qPrintable(nameOf(QApplication::focusWidget())));

        // A key on the grid picks as well.
        enterBox(box, kBrokerWord);
        press(Qt::Key_Escape);
        QCOMPARE(shownGrid(form), grid);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        type(QStringLiteral("k"));
        QVERIFY(!grid->isVisible());
        QCOMPARE(textOf(box), pickedName);
        QCOMPARE(textOf(code), kRashidCode);
        QCOMPARE(otherPairs(form, r), others);

        // Enter moves on to the next field of the tab order.
        enterBox(box, pickedName);
        const QString next = test::tabWalk(box, 2).value(1);
        QVERIFY(!next.isEmpty());
        press(Qt::Key_Return);
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), next);
        QCOMPARE(boxes.shown().join(QLatin1Char('|')), QString());
    }

    // Esc in the item names does not search; Enter moves on there too.
    void itemNameDoesNotSearch_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("purchase invoice") << "mnuEnterPurchaseInvoice";
        QTest::newRow("chana invoice") << "mnuEnterPurchaseChana";
        QTest::newRow("purchase soda book") << "mnuEnterPurchaseSodaBook";
    }
    void itemNameDoesNotSearch()
    {
        QFETCH(QString, command);
        test::AnsweredBoxes boxes;
        m_window->runCommand(command);
        test::settleEvents();
        QWidget* form = formInFront(*m_window);
        QVERIFY(form);
        auto* item = qobject_cast<QComboBox*>(visibleChild(form, QStringLiteral("utItemName")));
        QVERIFY(item);
        enterBox(item, QString());
        type(QStringLiteral("cna"));  // چنا
        QCOMPARE(textOf(item), test::kChanaUrdu);
        press(Qt::Key_Escape);
        QCOMPARE(shownGrid(form), nullptr);
        QVERIFY(focusIsIn(item));
        QCOMPARE(textOf(item), test::kChanaUrdu);
        press(Qt::Key_Return);
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("mskItemCode"));
        QCOMPARE(boxes.shown().join(QLatin1Char('|')), QString());
    }
};

QTEST_MAIN(TestAccountSearch)
#include "tst_accountsearch.moc"
