// Closing the form in front brings back the form the clerk came from, at
// any depth: four forms opened in turn, three closes bring back the third,
// the second and the first, each with the box it had, and the next key
// lands there. Every road of closing counts (the close image, a CANCEL that
// unloads, a CANCEL that only hides, a close that asks first, and one
// answered No changes nothing); a minimised form is passed over. A
// minimised form comes back by its own menu command or left-panel label:
// restored to the full child area, in front, with the box it had.
//
// Runs on a real X server with a window manager: a desktop activates
// windows in its own time, which the offscreen platform hides.

#include "AdminSession.h"
#include "FormDriving.h"
#include "app/Commands.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/PictureButton.h"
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

namespace {

const QString kCloseVoucher = QStringLiteral("Are you sure you want to close this voucher");

// One form of a sequence: how the clerk opens it, the box clicked in it,
// the key typed there once it is back in front, and how it is closed when
// it is in front.
struct Opened {
    QString open;      // a menu command "mnu...", or a left-panel label "lbl..."
    QString form;      // the form that comes to the front
    QString box;       // the box the clerk clicks into
    Qt::Key key;       // typed when the form is back; it shows as `typed`
    QChar typed;
    QString closeBy;   // "" the close image, else a button of the form
    bool minimised = false;  // minimised by its minimise image once its box is clicked
    bool emptied = false;    // the box (a date with its default) emptied first
    QString asks;            // the question its close asks, answered Yes
};

Opened saleInvoice(const QString& closeBy = {})
{
    return {"lblInvoice", "frmSaleInvoice", "txtVehicleNo", Qt::Key_K, u'K', closeBy};
}
Opened purchaseInvoice(const QString& closeBy = {})
{
    return {"mnuEnterPurchaseInvoice", "frmPurchaseInvoice", "txtVehicleNo", Qt::Key_J, u'J', closeBy};
}
Opened chanaInvoice(const QString& closeBy = {})
{
    return {"mnuEnterPurchaseChana", "frmPurchaseChana", "txtVehicleNo", Qt::Key_H, u'H', closeBy};
}
Opened ledger(const QString& open, const QString& closeBy = {})
{
    return {open, "frmPartySearch", "mskPartyCode", Qt::Key_7, u'7', closeBy};
}
Opened cashPaid(const QString& closeBy = {})
{
    return {"lblCashPaid", "frmJournalVoucher", "txtDesc", Qt::Key_G, u'G', closeBy, false, false,
            closeBy.isEmpty() ? kCloseVoucher : QString()};
}
Opened cashBook(const QString& closeBy = {})
{
    return {"lblCashBook", "frmCashBook", "mskDateTo", Qt::Key_7, u'7', closeBy, false, true};
}
Opened profitAndLoss(const QString& closeBy = {})
{
    return {"mnuProfitAndLoss", "frmProfitAndLoss", "mskDateFrom", Qt::Key_7, u'7', closeBy, false, true};
}
Opened comparisonReports(const QString& closeBy = {})
{
    return {"mnuComparisonReports", "frmComparisonReports", "mskDate", Qt::Key_7, u'7', closeBy, false, true};
}
Opened itemCoding(const QString& closeBy = {})
{
    return {"lblItemCoding", "frmItemCoding", "txtItemName", Qt::Key_F, u'F', closeBy};
}
Opened purchaseRegister(const QString& closeBy = {})
{
    return {"mnuViewPurchaseRegister", "frmPurchaseRegister", "mskDateTo", Qt::Key_7, u'7', closeBy, false, true};
}
Opened minimised(Opened o)
{
    o.minimised = true;
    return o;
}

const QString kCancel = QStringLiteral("cmdCancel");

}  // namespace

Q_DECLARE_METATYPE(Opened)
Q_DECLARE_METATYPE(QList<Opened>)

class TestFormsInTurn : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<frmMDICorvans> m_window;

    frmMDICorvans& window() { return *m_window; }

    // Opens a form as the clerk does, by its menu command or its label.
    QWidget* open(const QString& opener)
    {
        if (opener.startsWith(QLatin1String("lbl"))) {
            QWidget* label = window().picLeft()->findChild<QWidget*>(opener);
            if (!label)
                return nullptr;
            QTest::mouseClick(label, Qt::LeftButton);
        } else {
            QAction* action = window().menuAction(opener);
            if (!action)
                return nullptr;
            action->trigger();
        }
        test::settleEvents();
        return formInFront(window());
    }

    void typeKey(Qt::Key key)
    {
        QTest::keyClick(m_window->windowHandle(), key);
        test::settleEvents();
    }

    static forms::TitleImage* minimiseImageOf(QWidget* form)
    {
        for (auto* image : form->findChildren<forms::TitleImage*>())
            if (image->kind() == forms::TitleImage::Minimize && image->isVisible())
                return image;
        return nullptr;
    }

    // The form in front, its box clicked (emptied first where asked).
    QWidget* openWithBox(test::AnsweredBoxes& boxes, const Opened& o)
    {
        QWidget* form = open(o.open);
        if (!form || nameOf(form) != o.form) {
            qWarning("%s brought %s to the front", qPrintable(o.open), qPrintable(nameOf(form)));
            return nullptr;
        }
        QWidget* box = visibleChild(form, o.box);
        if (!box)
            return nullptr;
        if (o.emptied)
            put(form, o.box, QString());
        boxes.click(box);
        // A click past the end of a masked box leaves no place to type.
        typeKey(Qt::Key_Home);
        return QApplication::focusWidget() == box ? form : nullptr;
    }

    // The key typed lands in the box, and only there.
    void keyLandsIn(QWidget* box, const Opened& o)
    {
        const QString before = textOf(box);
        typeKey(o.key);
        QCOMPARE(textOf(box).count(o.typed, Qt::CaseInsensitive), before.count(o.typed, Qt::CaseInsensitive) + 1);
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

    // Forms opened in turn (the first never the one opened just before the
    // last), then closed from the front: each close brings back the last
    // form before it that is open, shown and not minimised.
    void closingBringsBackEachFormInTurn_data()
    {
        QTest::addColumn<QList<Opened>>("forms");
        QTest::newRow("invoices and ledger: close image, CANCEL that unloads, close image")
            << QList<Opened>{saleInvoice(), purchaseInvoice(), chanaInvoice(kCancel), ledger("lblLedger")};
        QTest::newRow("cash paid, ledger, items, cash book: CANCELs that unload")
            << QList<Opened>{cashPaid(), ledger("mnuLedgerOfaccount", kCancel), itemCoding(kCancel),
                             cashBook(kCancel)};
        QTest::newRow("reports: close image, CANCEL that hides, a close that asks")
            << QList<Opened>{saleInvoice(), cashPaid(), profitAndLoss(kCancel), comparisonReports()};
        QTest::newRow("purchase register: CANCEL that hides, then close images")
            << QList<Opened>{ledger("lblLedger"), chanaInvoice(), saleInvoice(), purchaseRegister(kCancel)};
        QTest::newRow("a minimised invoice between")
            << QList<Opened>{saleInvoice(), purchaseInvoice(kCancel), minimised(chanaInvoice()), ledger("lblLedger")};
        QTest::newRow("a minimised report between")
            << QList<Opened>{cashPaid(), purchaseInvoice(), minimised(profitAndLoss()), ledger("lblLedger", kCancel)};
    }

    void closingBringsBackEachFormInTurn()
    {
        QFETCH(QList<Opened>, forms);
        test::AnsweredBoxes boxes;
        struct Open {
            Opened row;
            QPointer<QWidget> form;
            QPointer<QMdiSubWindow> sub;
            QWidget* box;
        };
        QList<Open> live;
        QList<Open> minimisedForms;
        for (const Opened& o : forms) {
            QPointer<QWidget> form = openWithBox(boxes, o);
            QVERIFY2(form, qPrintable(o.open));
            for (const Open& other : live + minimisedForms)
                QVERIFY(other.form != form);
            Open entry{o, form, forms::subWindowOf(form), visibleChild(form, o.box)};
            if (o.minimised) {
                forms::TitleImage* image = minimiseImageOf(form);
                QVERIFY(image);
                boxes.click(image);
                QTRY_VERIFY(entry.sub->isMinimized());
                minimisedForms << entry;
            } else {
                live << entry;
            }
        }
        QStringList questions;

        for (int step = 1; live.size() > 1; ++step) {
            const Open front = live.takeLast();
            const Open& back = live.last();
            QCOMPARE(formInFront(window()), front.form.data());
            // These two forms' CANCEL only hides them; the close image unloads.
            const bool hides = !front.row.closeBy.isEmpty()
                               && (front.row.form == QLatin1String("frmProfitAndLoss")
                                   || front.row.form == QLatin1String("frmPurchaseRegister"));
            if (!front.row.asks.isEmpty()) {
                boxes.answerNext(true);
                questions << front.row.asks;
            }
            if (front.row.closeBy.isEmpty())
                boxes.click(closeImageOf(front.form));
            else
                boxes.click(visibleChild(front.form, front.row.closeBy));
            test::settleEvents();
            if (!front.row.asks.isEmpty() && !QTest::qWaitForWindowActive(m_window.get(), 2000))
                m_window->activateWindow();
            if (hides)
                QTRY_VERIFY(front.sub && !front.sub->isVisible());
            else
                QTRY_VERIFY(!front.form);

            const QString where = QStringLiteral("close %1 (%2)").arg(step).arg(front.row.form);
            QTRY_COMPARE_WITH_TIMEOUT(nameOf(formInFront(window())) + u' ' + where, back.row.form + u' ' + where, 5000);
            QCOMPARE(formInFront(window()), back.form.data());
            QTRY_COMPARE(nameOf(QApplication::focusWidget()) + u' ' + where, back.row.box + u' ' + where);
            QCOMPARE(QApplication::focusWidget(), back.box);
            keyLandsIn(back.box, back.row);
        }
        for (const Open& m : minimisedForms) {
            QVERIFY(m.form);
            QVERIFY(m.sub->isMinimized());
        }
        QCOMPARE(boxes.shown(), questions);
    }

    // A close answered No leaves the form in front with its box, and takes
    // nothing from the order: the close answered Yes after it still brings
    // back the form opened before it, not the first one.
    void aRefusedCloseChangesNothing()
    {
        test::AnsweredBoxes boxes;
        const Opened first = saleInvoice();
        const Opened before = purchaseInvoice();
        const Opened voucher = cashPaid();
        QPointer<QWidget> firstForm = openWithBox(boxes, first);
        QPointer<QWidget> beforeForm = openWithBox(boxes, before);
        QPointer<QWidget> form = openWithBox(boxes, voucher);
        QVERIFY(firstForm && beforeForm && form);
        QWidget* box = QApplication::focusWidget();

        boxes.answerNext(false);
        boxes.click(closeImageOf(form));
        if (!QTest::qWaitForWindowActive(m_window.get(), 2000))
            m_window->activateWindow();
        test::settleEvents();
        QCOMPARE(boxes.shown(), QStringList{kCloseVoucher});
        QTRY_COMPARE(formInFront(window()), form.data());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        keyLandsIn(box, voucher);

        boxes.answerNext(true);
        boxes.click(closeImageOf(form));
        if (!QTest::qWaitForWindowActive(m_window.get(), 2000))
            m_window->activateWindow();
        QTRY_VERIFY(!form);
        QTRY_COMPARE(formInFront(window()), beforeForm.data());
        QWidget* beforeBox = visibleChild(beforeForm, before.box);
        QTRY_COMPARE(QApplication::focusWidget(), beforeBox);
        keyLandsIn(beforeBox, before);
        QCOMPARE(boxes.shown(), (QStringList{kCloseVoucher, kCloseVoucher}));
    }

    // A form minimised by its minimise image, another form brought in front
    // of it, then its own command again: it comes back restored, as big as
    // the child area, borderless, uncaptioned, in front, with its box, and
    // the next key lands there. Closing it then hands the front back to the
    // form that was in front before the command.
    void itsCommandBringsBackAMinimisedForm_data()
    {
        QTest::addColumn<Opened>("row");
        QTest::addColumn<QString>("again");
        QTest::newRow("chana invoice, menu command") << chanaInvoice() << "mnuEnterPurchaseChana";
        QTest::newRow("sale invoice, menu command") << saleInvoice() << "mnuEnterSaleInvoice";
        QTest::newRow("sale invoice, left-panel label") << saleInvoice() << "lblInvoice";
        QTest::newRow("ledger, left-panel label") << ledger("mnuLedgerOfaccount") << "lblLedger";
        QTest::newRow("cash book, left-panel label") << cashBook() << "lblCashBook";
    }

    void itsCommandBringsBackAMinimisedForm()
    {
        QFETCH(Opened, row);
        QFETCH(QString, again);
        test::AnsweredBoxes boxes;
        QPointer<QWidget> behind = openWithBox(boxes, purchaseInvoice());
        QVERIFY(behind);
        QPointer<QWidget> form = openWithBox(boxes, row);
        QVERIFY(form);
        QWidget* box = QApplication::focusWidget();
        QPointer<QMdiSubWindow> sub = forms::subWindowOf(form);
        forms::TitleImage* image = minimiseImageOf(form);
        QVERIFY(image);
        const int closeAt = closeImageOf(form)->x();
        boxes.click(image);
        QTRY_VERIFY(sub->isMinimized());
        QPointer<QWidget> other = open(QStringLiteral("mnuEnterItemCoding"));
        QVERIFY(other && other != form && other != behind);
        QTRY_VERIFY(other->isAncestorOf(QApplication::focusWidget()));
        // The main window grows while the form is minimised: the form
        // comes back fitted to it, its images at the right of its band.
        const int wide = window().width() + 120;
        window().resize(wide, window().height());
        QTRY_COMPARE(window().width(), wide);

        QCOMPARE(open(again), form.data());
        QTRY_VERIFY(!sub->isMinimized());
        const QSize area = window().mdiArea()->viewport()->size();
        QTRY_COMPARE(sub->geometry(), QRect(QPoint(0, 0), area));
        QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(sub->windowTitle(), QString());
        forms::TitleImage* close = closeImageOf(form);
        QVERIFY2(qAbs(close->x() - closeAt - 120) <= 1, qPrintable(QString::number(close->x() - closeAt)));
        QCOMPARE(image->geometry().right() + 4 + 1, close->x());
        QCOMPARE(image->y(), close->y());
        QCOMPARE(formInFront(window()), form.data());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        keyLandsIn(box, row);

        boxes.click(closeImageOf(form));
        QTRY_COMPARE(formInFront(window()), other.data());
        QCOMPARE(boxes.shown(), QStringList());
    }
};

QTEST_MAIN(TestFormsInTurn)
#include "tst_formsinturn.moc"
