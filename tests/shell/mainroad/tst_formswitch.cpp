// Going from one form to another is neither leaving nor entering a box. A
// box left half typed, or holding what its own check refuses, stays as it
// is while the clerk opens or goes to another form, by a menu command, a
// shortcut label, a keyboard shortcut, a click on the other form, or by
// closing the form in front: no message, nothing computed, and the other
// form comes to the front ready to type. Back on the form, the box has the
// focus again, and leaving it for a box of its own form runs its check or
// its computation once.
//
// Runs on a real X server with a window manager: a desktop activates
// windows in its own time, which the offscreen platform hides.

#include "AdminSession.h"
#include "FormDriving.h"
#include "app/Commands.h"
#include "platform/core/MessageTexts.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/AnsweredBoxes.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace corvans;
using test::closeImageOf;
using test::formInFront;
using test::nameOf;
using test::put;
using test::textOf;
using test::visibleChild;
using texts::dates::kDateMissing;
using texts::items::kWeight;

namespace {

using test::kAhmadUrdu;
using test::kBrokerUrdu;
using test::kChanaUrdu;

using Entries = QList<QPair<QString, QString>>;

// A form with one box in a state its check refuses, or half typed.
struct LeftBox {
    const char* name;
    QString command;
    Entries setUp;         // boxes filled first, as picked
    QString box;           // the box the clerk is in when going elsewhere
    QString typed;         // typed over the box's text ("" empties it)
    QString message;       // what leaving the box within its form shows, once
    QString watch;         // a box that leaving it computes, with ...
    QString computed;      // ... the text it then shows
    QString focusAfter;    // where the focus is once the box was left
    QString closeQuestion; // what the form's close image asks first
    QString leaveFor;      // the box of the form clicked to leave it (else Tab)
};

const QString kVoucherNotFound = QStringLiteral("Voucher # not found, please enter another.");
const QString kItemNameMissing = QStringLiteral("Item name is missing, please enter item name.");
const QString kCloseVoucher = QStringLiteral("Are you sure you want to close this voucher");

const Entries kPurchaseFigures = {{"mskDate", "10/07/2026"}, {"utSellerName", kAhmadUrdu},
                                  {"utBrokerName", kBrokerUrdu}, {"utItemName", kChanaUrdu},
                                  {"txtQuantity", "3"}, {"txtWeight", "300"}};

const QList<LeftBox>& leftBoxes()
{
    static const QList<LeftBox> rows = {
        {"cheque VOUCHER # unknown", "mnuModifyPostDatedCheque", {}, "txtVoucherNo", "99", kVoucherNotFound, {},
         {}, "txtVoucherNo"},
        {"cheque VOUCHER # empty", "mnuModifyPostDatedCheque", {}, "txtVoucherNo", "", {}, {}, {},
         "txtVoucherNo"},
        // Leaving a code of no account empties the name box.
        {"post dated cheque A/C CODE", "mnuPostDatedCheque", {{"cmbPartyName", "AHMAD TRADERS"}}, "mskPartyCode",
         "1010", {}, "cmbPartyName", ""},
        {"purchase invoice DATE", "mnuEnterPurchaseInvoice", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate"},
        // Going on to the item's code box is no leaving of the item.
        {"purchase invoice ITEM NAME", "mnuEnterPurchaseInvoice", {}, "utItemName", "", kItemNameMissing, {}, {},
         "utItemName", {}, "txtQuantity"},
        {"purchase invoice RATE", "mnuEnterPurchaseInvoice", kPurchaseFigures, "txtRate", "26", {}, "txtTotal",
         "194"},
        {"chana invoice DATE", "mnuEnterPurchaseChana", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate"},
        {"purchase soda book DATE", "mnuEnterPurchaseSodaBook", {}, "mskDate", "1", kDateMissing, {}, {},
         "mskDate"},
        {"sale soda book DATE", "mnuEnterSaleSodaBook", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate"},
        {"sale invoice DATE", "mnuEnterSaleInvoice", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate"},
        {"kara invoice DATE", "mnuSaleKara", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate"},
        {"brokerage invoice DATE", "mnuEnterBrokeryInvoice", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate"},
        {"journal voucher DATE", "mnujournalvoucher", {}, "mskDate", "1", kDateMissing, {}, {}, "mskDate",
         kCloseVoucher},
        {"item coding WEIGHT", "mnuEnterItemCoding", {}, "txtWeightFormula", "", kWeight, {}, {},
         "txtWeightFormula"},
        // Leaving the name loads the account it names.
        {"modify account PARTY NAME", "mnuModifyAccount", {}, "cmbPartyName", "AHMAD TRADERS", {},
         "mskPartyCode", "10-10-001"},
    };
    return rows;
}

// The roads to another form, and the form and box each leads to.
struct Road {
    const char* name;
    QString form;
    QString focus;
};
const Road kRoads[] = {
    {"menu command", "frmCashBook", "mskDateFrom"},
    {"left-panel label", "frmPartySearch", "mskPartyCode"},
    {"keyboard shortcut", "frmAboutCorvansSoft", {}},
    {"click on the other form", "frmPartySearch", "mskPartyCode"},
    {"closing the form in front", "frmPartySearch", "mskPartyCode"},
};

}  // namespace

class TestFormSwitch : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<frmMDICorvans> m_window;

    frmMDICorvans& window() { return *m_window; }

    QWidget* open(const QString& command)
    {
        window().runCommand(command);
        test::settleEvents();
        return formInFront(window());
    }

    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
        test::settleEvents();
    }

    // Waits, as a user does, until the main window is active again after a
    // message box or another window; a user whom the window manager does not
    // hand the activation back clicks the window.
    void backToTheMainWindow()
    {
        if (!QTest::qWaitForWindowActive(m_window.get(), 2000))
            m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        test::settleEvents();
    }

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
        m_db->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        m_window = test::shownMainWindow();
        QVERIFY(m_window);
    }
    void cleanup() { test::closeWindowsAndLogOff(m_window, m_db); }

    void switchingFormsLeavesTheBoxAsItIs_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("road");
        const auto& rows = leftBoxes();
        for (int i = 0; i < rows.size(); ++i)
            for (int r = 0; r < int(std::size(kRoads)); ++r)
                QTest::addRow("%s, %s", rows[i].name, kRoads[r].name) << i << r;
    }

    void switchingFormsLeavesTheBoxAsItIs()
    {
        QFETCH(int, row);
        QFETCH(int, road);
        const LeftBox& r = leftBoxes()[row];
        const QString way = QString::fromLatin1(kRoads[road].name);
        const bool click = way == QLatin1String("click on the other form");
        const bool closing = way == QLatin1String("closing the form in front");
        test::AnsweredBoxes boxes;

        // The ledger's form stands behind, for the roads that need one.
        QPointer<QWidget> behind;
        if (click || closing) {
            behind = open(QStringLiteral("mnuLedgerOfaccount"));
            QVERIFY(behind);
        }
        QPointer<QWidget> form = open(r.command);
        QVERIFY(form);
        QVERIFY(form != behind);
        for (const auto& [name, text] : r.setUp)
            put(form, name, text);
        QWidget* box = visibleChild(form, r.box);
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        test::settleEvents();
        QCOMPARE(QApplication::focusWidget(), box);
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        if (r.typed.isEmpty())
            typeKey(Qt::Key_Delete);
        for (const QChar c : r.typed)
            QTest::keyClick(m_window->windowHandle(), c.toLatin1());
        test::settleEvents();
        QCOMPARE(boxes.shown(), QStringList());
        QCOMPARE(QApplication::focusWidget(), box);
        const QString left = textOf(box);
        QWidget* watch = r.watch.isEmpty() ? nullptr : visibleChild(form, r.watch);
        QVERIFY(r.watch.isEmpty() || watch);
        const QString before = watch ? textOf(watch) : QString();
        QVERIFY(!watch || before != r.computed);

        // Away to another form.
        QPointer<QWidget> other;
        if (way == QLatin1String("menu command")) {
            window().menuAction(QStringLiteral("mnuCashBookBetweenTwoDates"))->trigger();
        } else if (way == QLatin1String("left-panel label")) {
            QWidget* label = window().picLeft()->findChild<QWidget*>(QStringLiteral("lblLedger"));
            QVERIFY(label);
            QTest::mouseClick(label, Qt::LeftButton);
        } else if (way == QLatin1String("keyboard shortcut")) {
            typeKey(Qt::Key_F1);  // ABOUT, a window of its own
        } else if (click) {
            // The form in front set aside, so that the one behind shows.
            QMdiSubWindow* sub = forms::subWindowOf(form);
            const QSize area = window().mdiArea()->viewport()->size();
            sub->setGeometry(area.width() - 200, area.height() - 120, 200, 120);
            test::settleEvents();
            QWidget* target = visibleChild(behind, kRoads[road].focus);
            QVERIFY(target);
            boxes.click(target);
        } else {
            if (!r.closeQuestion.isEmpty())
                boxes.answerNext(true);
            boxes.click(closeImageOf(form));
        }
        test::settleEvents();
        QStringList expected;
        if (closing && !r.closeQuestion.isEmpty())
            expected << r.closeQuestion;
        if (way == QLatin1String("keyboard shortcut")) {
            QTRY_VERIFY(QApplication::activeWindow()
                        && QApplication::activeWindow()->objectName() == kRoads[road].form);
        } else {
            if (closing && !r.closeQuestion.isEmpty())
                backToTheMainWindow();
            QTRY_COMPARE(nameOf(formInFront(window())), kRoads[road].form);
            // The other form is ready to type, as it would be on its own.
            QTRY_COMPARE(nameOf(QApplication::focusWidget()), kRoads[road].focus);
            other = formInFront(window());
            QVERIFY(other->isAncestorOf(QApplication::focusWidget()));
        }
        QCOMPARE(boxes.shown(), expected);
        if (closing) {
            QTRY_VERIFY(!form);
            return;
        }
        QCOMPARE(textOf(box), left);
        if (watch)
            QCOMPARE(textOf(watch), before);

        // Back: the form in front closed, the box has the focus again ...
        if (other) {
            boxes.click(closeImageOf(other));
        } else {
            QTest::keyClick(QApplication::activeWindow(), Qt::Key_Return);
            backToTheMainWindow();
        }
        QTRY_COMPARE(formInFront(window()), form.data());
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), r.box);
        QCOMPARE(boxes.shown(), QStringList());
        QCOMPARE(textOf(box), left);
        if (watch)
            QCOMPARE(textOf(watch), before);

        // ... and leaving it within its form runs its check once.
        if (r.leaveFor.isEmpty())
            QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
        else
            boxes.click(visibleChild(form, r.leaveFor));
        test::settleEvents();
        if (!r.message.isEmpty()) {
            QTRY_COMPARE(boxes.shown(), QStringList{r.message});
            backToTheMainWindow();
        }
        if (watch)
            QTRY_COMPARE(textOf(watch), r.computed);
        if (!r.focusAfter.isEmpty())
            QTRY_COMPARE(nameOf(QApplication::focusWidget()), r.focusAfter);
        QTest::qWait(50);
        QCOMPARE(boxes.shown(), r.message.isEmpty() ? QStringList() : QStringList{r.message});
    }

    // A form closed by its close image, or by a CANCEL that unloads or only
    // hides it: the form behind comes to the front with the box it had, and
    // the first key typed lands there.
    void theFormBehindTakesTheKeysAfterAClose_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::newRow("close image") << "mnuEnterSaleInvoice" << QString();
        QTest::newRow("CANCEL that unloads") << "mnuEnterCareofPerson" << "cmdCancel";
        QTest::newRow("CANCEL that hides") << "mnuViewPurchaseRegister" << "cmdCancel";
        QTest::newRow("CANCEL of a report form") << "mnuCashBookBetweenTwoDates" << "cmdCancel";
        QTest::newRow("CANCEL of the item form") << "mnuEnterItemCoding" << "cmdCancel";
    }

    void theFormBehindTakesTheKeysAfterAClose()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        test::AnsweredBoxes boxes;
        QPointer<QWidget> behind = open(QStringLiteral("mnuEnterPurchaseInvoice"));
        QVERIFY(behind);
        QWidget* box = visibleChild(behind, QStringLiteral("txtVehicleNo"));
        QVERIFY(box);
        boxes.click(box);
        QCOMPARE(QApplication::focusWidget(), box);
        QWidget* front = open(command);
        QVERIFY(front && front != behind);
        QVERIFY(front->isAncestorOf(QApplication::focusWidget()));

        if (button.isEmpty())
            boxes.click(closeImageOf(front));
        else
            boxes.click(visibleChild(front, button));
        QTRY_COMPARE(formInFront(window()), behind.data());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_K);
        QCOMPARE(textOf(box), QStringLiteral("K"));
        QCOMPARE(boxes.shown(), QStringList());
    }

    // Three forms open, each closed in turn from the front: every close
    // brings back the form that was in front before it, not the first one
    // opened, with the box it had, and the next key lands there.
    void closingBringsBackTheFormsInTurn_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byLeftPanel");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("middleButton");
        QTest::newRow("ledger, close image") << "mnuLedgerOfaccount" << true << QString() << QString();
        QTest::newRow("ledger, CANCEL") << "mnuLedgerOfaccount" << true << "cmdCancel" << "cmdCancel";
        QTest::newRow("CANCEL that unloads") << "mnuEnterCareofPerson" << false << "cmdCancel" << QString();
        QTest::newRow("CANCEL that hides") << "mnuViewPurchaseRegister" << false << "cmdCancel" << "cmdCancel";
        QTest::newRow("document form, close image") << "mnuEnterSaleInvoice" << false << QString() << "cmdCancel";
    }

    void closingBringsBackTheFormsInTurn()
    {
        QFETCH(QString, command);
        QFETCH(bool, byLeftPanel);
        QFETCH(QString, button);
        QFETCH(QString, middleButton);
        test::AnsweredBoxes boxes;
        struct Opened {
            QPointer<QWidget> form;
            QWidget* box;
        };
        const auto openWithBox = [&](const QString& opener, const QString& boxName) -> Opened {
            QWidget* form = open(opener);
            QWidget* box = form ? visibleChild(form, boxName) : nullptr;
            if (box) {
                boxes.click(box);
                test::settleEvents();
            }
            return {form, box};
        };
        const Opened first = openWithBox(QStringLiteral("mnuEnterPurchaseInvoice"), QStringLiteral("txtVehicleNo"));
        const Opened middle = openWithBox(QStringLiteral("mnuEnterPurchaseChana"), QStringLiteral("txtVehicleNo"));
        QVERIFY(first.box && middle.box && first.form != middle.form);
        QCOMPARE(QApplication::focusWidget(), middle.box);

        QPointer<QWidget> front;
        if (byLeftPanel) {
            QWidget* label = window().picLeft()->findChild<QWidget*>(QStringLiteral("lblLedger"));
            QVERIFY(label);
            QTest::mouseClick(label, Qt::LeftButton);
            test::settleEvents();
            front = formInFront(window());
        } else {
            front = open(command);
        }
        QVERIFY(front && front != first.form && front != middle.form);

        const auto close = [&](QWidget* form, const QString& by) {
            if (by.isEmpty())
                boxes.click(closeImageOf(form));
            else
                boxes.click(visibleChild(form, by));
            test::settleEvents();
        };
        close(front, button);
        QTRY_COMPARE(formInFront(window()), middle.form.data());
        QTRY_COMPARE(QApplication::focusWidget(), middle.box);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_K);
        QCOMPARE(textOf(middle.box), QStringLiteral("K"));
        QCOMPARE(textOf(first.box), QString());

        close(middle.form, middleButton);
        QTRY_VERIFY(!middle.form);
        QTRY_COMPARE(formInFront(window()), first.form.data());
        QTRY_COMPARE(QApplication::focusWidget(), first.box);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_J);
        QCOMPARE(textOf(first.box), QStringLiteral("J"));
        QCOMPARE(boxes.shown(), QStringList());
    }
};

QTEST_MAIN(TestFormSwitch)
#include "tst_formswitch.moc"
