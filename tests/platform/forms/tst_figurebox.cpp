// A figure box as a user meets it: what Ctrl+V, Shift+Insert, the context
// menu's Paste, a drop or the X11 selection puts into a box with the digit or
// the decimal key filter is what typing the same keys keeps there; a name box
// takes a paste as before; a box left holding no figure is refused naming
// it; figureOf reads a box's figure or refuses it. On the X server: the
// middle-button paste needs a selection clipboard.

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FigureBox.h"
#include "platform/forms/GuardedAction.h"
#include "support/RecordingMessages.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

using namespace corvans::forms;
using corvans::Decimal;

namespace {

const QString kRateNoFigure = QStringLiteral("RATE is not a proper figure, please enter a number.");

enum class Road { CtrlV, ShiftInsert, ContextMenu, Drop, MiddleButton };

// A form with a figure box, a second one to type into for comparison, and
// a name box.
struct Form {
    QWidget window;
    QLineEdit* txtRate = new QLineEdit(&window);
    QLineEdit* txtTyped = new QLineEdit(&window);
    QLineEdit* txtName = new QLineEdit(&window);

    Form()
    {
        txtRate->setObjectName(QStringLiteral("txtRate"));
        txtTyped->setObjectName(QStringLiteral("txtTyped"));
        txtName->setObjectName(QStringLiteral("txtName"));
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* box : {txtRate, txtTyped, txtName})
            layout->addWidget(box);
        attachKeyFilter(txtName, UpperCaseNoQuotes);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

KeyFilter filterNamed(const QString& name)
{
    return name == QLatin1String("digits") ? KeyFilter(&AllowDigitsOnly) : KeyFilter(&AllowDecimalNumber);
}

// A point near the right end of the box: past its text.
QPoint endOf(const QLineEdit* box)
{
    return QPoint(box->width() - 3, box->height() / 2);
}

// Types `text` key by key; a character QTest has no key for (an Urdu
// digit) comes as the text of an unknown key, as a keyboard layout sends it.
void typeKeys(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Puts `text` into `box` by `road`, as a user does.
void putByRoad(QLineEdit* box, Road road, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (road) {
    case Road::CtrlV:
        clipboard->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        clipboard->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::ContextMenu: {
        clipboard->setText(text);
        const QPoint at = endOf(box);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QCoreApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().contains(QLatin1String("Paste")))
                paste = action;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        // The focus goes back to the box the menu came from, as a desktop
        // gives it back (the offscreen platform leaves it nowhere).
        if (!QApplication::focusWidget()) {
            QApplication::setActiveWindow(box->window());
            box->setFocus(Qt::PopupFocusReason);
        }
        break;
    }
    case Road::Drop: {
        QMimeData data;
        data.setText(text);
        // A drag enters the box before it drops there.
        QDragEnterEvent enter(endOf(box), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(endOf(box)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        break;
    }
    case Road::MiddleButton:
        QVERIFY(clipboard->supportsSelection());
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, endOf(box));
        break;
    }
    QApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Road)

class TestFigureBox : public QObject {
    Q_OBJECT
private slots:
    // Ctrl+V keeps what typing the pasted characters keeps, one at a time,
    // against the box's text as it then stands: the first key kept replaces
    // the selection; the typed-length limit holds for each key.
    void pasteKeepsWhatTypingKeeps_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");  // -1: the whole text selected
        QTest::addColumn<int>("limit");   // 0: none
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("typable");  // no control characters: typing it compares
        QTest::newRow("weight with a thousands separator")
            << "decimal" << "" << 0 << 0 << "1,104.5" << "1104.5" << true;
        QTest::newRow("quantity with a letter") << "digits" << "" << 0 << 0 << "22b" << "22" << true;
        QTest::newRow("Urdu digits") << "digits" << "" << 0 << 0 << QStringLiteral("۲۲") << "" << true;
        QTest::newRow("currency before a rate") << "decimal" << "" << 0 << 0 << "Rs250" << "250" << true;
        QTest::newRow("exponent") << "decimal" << "" << 0 << 0 << "2.5e3" << "2.53" << true;
        QTest::newRow("a second point") << "decimal" << "" << 0 << 0 << "1.2.3" << "1.23" << true;
        QTest::newRow("a sign") << "decimal" << "" << 0 << 0 << "-50" << "50" << true;
        QTest::newRow("a point on a box that holds one")
            << "decimal" << "12.5" << 4 << 0 << ".75" << "12.575" << true;
        QTest::newRow("the selection replaced") << "decimal" << "1.5" << -1 << 0 << "2.75" << "2.75" << true;
        // The decimal filter looks at the whole text, the selected part
        // included, as it does for a typed point.
        QTest::newRow("a selected point still counts") << "decimal" << "1.5" << -1 << 0 << ".25" << "25" << true;
        QTest::newRow("nothing kept, the selection stays")
            << "decimal" << "1.5" << -1 << 0 << "abc" << "1.5" << true;
        QTest::newRow("at the cursor") << "digits" << "1234" << 2 << 0 << "x9" << "12934" << true;
        QTest::newRow("the typed length") << "digits" << "" << 0 << 5 << "1234567" << "12345" << true;
        QTest::newRow("the typed length, selection replaced")
            << "digits" << "99999" << -1 << 5 << "123456" << "12345" << true;
        QTest::newRow("line end and tab") << "decimal" << "" << 0 << 0 << "12\t.5\r\n" << "12.5" << false;
    }
    void pasteKeepsWhatTypingKeeps()
    {
        QFETCH(QString, filter);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(int, limit);
        QFETCH(QString, pasted);
        QFETCH(bool, typable);
        Form f;
        // Each box entered with its text, the cursor or selection set.
        const auto enter = [&](QLineEdit* box) {
            box->setFocus();
            QApplication::processEvents();
            if (cursor < 0)
                box->selectAll();
            else
                box->setCursorPosition(cursor);
        };
        for (QLineEdit* box : {f.txtRate, f.txtTyped}) {
            attachKeyFilter(box, filterNamed(filter));
            if (limit > 0)
                limitTypedLength(box, limit);
            box->setText(before);
        }
        enter(f.txtRate);
        putByRoad(f.txtRate, Road::CtrlV, pasted);
        QTEST(f.txtRate->text(), "kept");
        if (!typable)
            return;
        enter(f.txtTyped);
        typeKeys(f.txtTyped, pasted);
        QCOMPARE(f.txtRate->text(), f.txtTyped->text());
    }

    // Every road other than a key goes through the chain into a figure box;
    // a name box takes the text as it always did.
    void everyRoad_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("figureBox");
        QTest::addColumn<QString>("kept");
        const QList<QPair<const char*, Road>> roads = {{"Ctrl+V", Road::CtrlV},
                                                       {"Shift+Insert", Road::ShiftInsert},
                                                       {"context menu", Road::ContextMenu},
                                                       {"drop", Road::Drop},
                                                       {"middle button", Road::MiddleButton}};
        for (const auto& [name, road] : roads) {
            QTest::addRow("%s, figure box", name) << road << true << "121104.5";
            QTest::addRow("%s, name box", name) << road << false << "121,104.5";
        }
    }
    void everyRoad()
    {
        QFETCH(Road, road);
        QFETCH(bool, figureBox);
        Form f;
        attachKeyFilter(f.txtRate, AllowDecimalNumber);
        QLineEdit* box = figureBox ? f.txtRate : f.txtName;
        box->setText(QStringLiteral("12"));
        f.txtTyped->setFocus();
        QApplication::processEvents();
        // A drop enters the box; a paste is made in it.
        if (road != Road::Drop)
            box->setFocus();
        box->end(false);
        putByRoad(box, road, QStringLiteral("1,104.5"));
        QTEST(box->text(), "kept");
        // A drop gives a figure box the focus: it is entered as for typing.
        if (figureBox || road != Road::Drop)
            QCOMPARE(QApplication::focusWidget(), box);
    }

    void readOnlyBoxTakesNothing()
    {
        Form f;
        attachKeyFilter(f.txtRate, AllowDecimalNumber);
        f.txtRate->setText(QStringLiteral("12"));
        f.txtRate->setReadOnly(true);
        f.txtRate->setFocus();
        for (Road road : {Road::CtrlV, Road::Drop, Road::MiddleButton}) {
            putByRoad(f.txtRate, road, QStringLiteral("5"));
            QCOMPARE(f.txtRate->text(), QStringLiteral("12"));
        }
    }

    // Leaving a figure box that holds no figure is refused naming the box:
    // the focus goes back and the form's own handler does not run; put
    // right, the box is left.
    void leavingWithoutAFigure_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a lone point, typed") << "RATE" << "." << true << kRateNoFigure;
        // As a copy of some of the box's text dragged onto itself leaves it.
        QTest::newRow("two points") << "RATE" << "1.2.2" << false << kRateNoFigure;
        QTest::newRow("no caption") << "" << "." << true
                                    << "A box does not hold a proper figure, please enter a number.";
    }
    void leavingWithoutAFigure()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, typed);
        corvans::test::RecordingMessages shown;
        Form f;
        attachKeyFilter(f.txtRate, AllowDecimalNumber);
        setFigureCaption(f.txtRate, caption);
        int computed = 0;
        onLostFocus(f.txtRate, [&] {
            figureOf(f.txtRate);
            ++computed;
        });
        // Entered from another box: the window gave it the focus before
        // its field behaviour was attached.
        f.txtName->setFocus();
        QApplication::processEvents();
        f.txtRate->setFocus();
        QApplication::processEvents();
        if (typed)
            QTest::keyClicks(f.txtRate, text);
        else
            f.txtRate->setText(text);
        QCOMPARE(f.txtRate->text(), text);
        QTest::keyClick(f.txtRate, Qt::Key_Tab);
        QApplication::processEvents();
        QTEST(shown.texts().join(u'|'), "message");
        QCOMPARE(QApplication::focusWidget(), f.txtRate);
        QCOMPARE(computed, 0);

        shown.clear();
        f.txtRate->selectAll();
        QTest::keyClicks(f.txtRate, QStringLiteral("5."));
        QTest::keyClick(f.txtRate, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(shown.texts().isEmpty());
        QCOMPARE(computed, 1);
        QVERIFY(QApplication::focusWidget() != f.txtRate);
    }

    // figureOf: empty is 0; a figure is read exactly; no figure and a
    // figure too long fail, and a guarded step that reads them says so,
    // naming the box, which gets the focus.
    void figureOfReadsOrRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");    // empty: refused
        QTest::addColumn<QString>("message");  // the guarded step's
        QTest::newRow("empty") << "" << "0" << "";
        QTest::newRow("trailing point") << "12." << "12" << "";
        QTest::newRow("leading point") << ".5" << "0.5" << "";
        QTest::newRow("lone point") << "." << "" << kRateNoFigure;
        QTest::newRow("a separator the program set") << "1,104" << "" << kRateNoFigure;
        QTest::newRow("45 digits") << QString(45, u'9') << ""
                                   << "A figure is too long, the program keeps at most 15 significant digits.";
    }
    void figureOfReadsOrRefuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, message);
        corvans::test::RecordingMessages shown;
        Form f;
        attachKeyFilter(f.txtRate, AllowDecimalNumber);
        setFigureCaption(f.txtRate, QStringLiteral("RATE"));
        f.txtRate->setText(text);
        f.txtName->setFocus();
        QApplication::processEvents();
        Decimal read;
        const bool passed = runGuarded([&] { read = figureOf(f.txtRate); });
        QCOMPARE(passed, !value.isEmpty());
        QCOMPARE(shown.texts().join(u'|'), message);
        if (passed) {
            QCOMPARE(read.toString(), value);
            QCOMPARE(QApplication::focusWidget(), f.txtName);
            return;
        }
        if (message == kRateNoFigure) {
            QVERIFY_THROWS_EXCEPTION(NotAFigure, figureOf(f.txtRate));
            QCOMPARE(QApplication::focusWidget(), f.txtRate);
        } else {
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, figureOf(f.txtRate));
        }
    }

    // Only the two figure filters make a figure box.
    void figureFilters()
    {
        QVERIFY(isFigureKeyFilter(&AllowDigitsOnly));
        QVERIFY(isFigureKeyFilter(&AllowDecimalNumber));
        QVERIFY(!isFigureKeyFilter(&AllowDigitsOnlyInt));
        QVERIFY(!isFigureKeyFilter(&UpperCaseNoQuotes));
        QVERIFY(!isFigureKeyFilter([](int key, const QString&) { return key; }));
    }
};

QTEST_MAIN(TestFigureBox)
#include "tst_figurebox.moc"
