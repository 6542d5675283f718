// A figure box as a user meets it: what Ctrl+V, Shift+Insert, the context
// menu's Paste, a drop or the X11 selection puts into a box with the digit or
// the decimal key filter is taken whole as one figure the box's keys type, or
// refused with a message naming the box; a name box takes a paste as before; a box left holding no figure is refused naming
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
    // Ctrl+V takes the pasted text as one figure or refuses it whole: the
    // box's keys must type what is left of it against the text the paste
    // makes, which stays within the box's length. Taken, the paste replaces
    // the selection or a lone "0"; refused, the box keeps its text, the
    // message names it and it keeps the focus. The next key is typed as
    // ever, and leaving the box runs its rule, which sees the box changed
    // only when it took the paste.
    void pastedWholeOrRefused_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");     // -1: the whole text selected; -2: its last character
        QTest::addColumn<int>("limit");      // limitTypedLength; 0: none
        QTest::addColumn<int>("maxLength");  // QLineEdit's own; 0: its default
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");  // the box's text after the paste
        QTest::addColumn<bool>("refused");
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // Taken.
        row("weight with a thousands separator") << "decimal" << "" << 0 << 10 << 0 << "1,104.5" << "1104.5" << false;
        row("amount with Rs, over the empty figure")
            << "decimal" << "0" << 1 << 0 << 11 << "Rs 15,000.50" << "15000.50" << false;
        row("PKR over the selection") << "decimal" << "1.5" << -1 << 0 << 0 << "PKR 2,600" << "2600" << false;
        row("blanks, a tab and a line end around") << "digits" << "" << 0 << 0 << 0 << "\t 30\r\n" << "30" << false;
        row("at the cursor") << "digits" << "1234" << 2 << 0 << 0 << "9" << "12934" << false;
        row("a point into a box that holds none") << "decimal" << "12" << 2 << 0 << 0 << ".75" << "12.75" << false;
        // The selected point goes with the selection, so the pasted one is
        // the only one the box holds.
        row("a point over the selected point") << "decimal" << "1.5" << -1 << 0 << 0 << ".25" << ".25" << false;
        row("up to the typed length") << "digits" << "" << 0 << 5 << 0 << "12,345" << "12345" << false;
        row("the typed length, selection replaced") << "digits" << "99999" << -1 << 5 << 0 << "12345" << "12345"
                                                    << false;
        row("up to the box's own length") << "decimal" << "" << 0 << 0 << 11 << "12345678.50" << "12345678.50"
                                          << false;
        // Refused.
        row("a whole-number box, a point") << "digits" << "0" << -1 << 5 << 0 << "1,104.5" << "0" << true;
        row("a letter after") << "digits" << "12" << -1 << 0 << 0 << "22b" << "12" << true;
        row("an exponent") << "decimal" << "0" << -1 << 10 << 0 << "2.5e3" << "0" << true;
        row("two points") << "decimal" << "0" << -1 << 10 << 0 << "1.2.3" << "0" << true;
        row("a sign") << "decimal" << "0" << -1 << 10 << 0 << "-5" << "0" << true;
        row("a tab within") << "digits" << "0" << -1 << 10 << 0 << "11\t04" << "0" << true;
        row("separators out of place") << "digits" << "0" << -1 << 10 << 0 << "1,2,3" << "0" << true;
        row("Urdu digits") << "digits" << "0" << -1 << 10 << 0 << QStringLiteral("۲۲") << "0" << true;
        row("a lone point") << "decimal" << "0" << 1 << 10 << 0 << "." << "0" << true;
        row("a second point at the cursor") << "decimal" << "12.5" << 4 << 0 << 0 << ".75" << "12.5" << true;
        row("a point into the selection, one beside it") << "decimal" << "12.5" << -2 << 0 << 0 << "3.5" << "12.5"
                                                         << true;
        row("40 digits") << "digits" << "" << 0 << 10 << 0 << QString(40, u'7') << "" << true;
        row("past the typed length") << "digits" << "" << 0 << 5 << 0 << "123456" << "" << true;
        row("past the typed length with the text beside") << "digits" << "99" << 2 << 5 << 0 << "1234" << "99" << true;
        row("past the box's own length") << "decimal" << "" << 0 << 0 << 11 << "123456789.50" << "" << true;
    }
    void pastedWholeOrRefused()
    {
        QFETCH(QString, filter);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(int, limit);
        QFETCH(int, maxLength);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        corvans::test::RecordingMessages shown;
        Form f;
        attachKeyFilter(f.txtRate, filterNamed(filter));
        setFigureCaption(f.txtRate, QStringLiteral("RATE"));
        if (limit > 0)
            limitTypedLength(f.txtRate, limit);
        if (maxLength > 0)
            f.txtRate->setMaxLength(maxLength);
        QList<bool> changed;
        onLostFocus(f.txtRate, [&] { changed << changedSinceFocus(f.txtRate); });
        f.txtRate->setText(before);
        f.txtTyped->setFocus();
        QApplication::processEvents();
        f.txtRate->setFocus();
        QApplication::processEvents();
        if (cursor == -1)
            f.txtRate->selectAll();
        else if (cursor == -2)
            f.txtRate->setSelection(int(before.size()) - 1, 1);
        else
            f.txtRate->setCursorPosition(cursor);

        putByRoad(f.txtRate, Road::CtrlV, pasted);
        QTEST(f.txtRate->text(), "kept");
        QCOMPARE(shown.texts().join(u'|'),
                 refused ? QStringLiteral("The pasted text is not a figure RATE takes, please enter a number.")
                         : QString());
        QCOMPARE(QApplication::focusWidget(), f.txtRate);
        QVERIFY(changed.isEmpty());

        // One key after it is typed as ever, up to the box's length.
        const int room = std::min(limit > 0 ? limit : 32767, f.txtRate->maxLength());
        f.txtRate->end(false);
        QTest::keyClick(f.txtRate, Qt::Key_7);
        QCOMPARE(f.txtRate->text(), kept.size() < room ? kept + u'7' : kept);
        QTest::keyClick(f.txtRate, Qt::Key_Backspace);
        if (kept.size() >= room)
            f.txtRate->setText(kept);
        QCOMPARE(f.txtRate->text(), kept);
        QTest::keyClick(f.txtRate, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.txtTyped);
        QCOMPARE(changed, QList<bool>{kept != before});
        QCOMPARE(shown.texts().size(), refused ? 1 : 0);
    }

    // Every road other than a key takes a figure whole into a figure box or
    // refuses it with the box as it was; a name box takes the text as it
    // always did.
    void everyRoad_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("figureBox");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        const QList<QPair<const char*, Road>> roads = {{"Ctrl+V", Road::CtrlV},
                                                       {"Shift+Insert", Road::ShiftInsert},
                                                       {"context menu", Road::ContextMenu},
                                                       {"drop", Road::Drop},
                                                       {"middle button", Road::MiddleButton}};
        for (const auto& [name, road] : roads) {
            QTest::addRow("%s, figure box", name) << road << true << "12" << "1,104.5" << "121104.5" << false;
            QTest::addRow("%s, over the empty figure", name) << road << true << "0" << "12" << "12" << false;
            QTest::addRow("%s, refused", name) << road << true << "0" << "12.5.3" << "0" << true;
            QTest::addRow("%s, name box", name) << road << false << "12" << "1,104.5" << "121,104.5" << false;
        }
    }
    void everyRoad()
    {
        QFETCH(Road, road);
        QFETCH(bool, figureBox);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(bool, refused);
        corvans::test::RecordingMessages shown;
        Form f;
        attachKeyFilter(f.txtRate, AllowDecimalNumber);
        QLineEdit* box = figureBox ? f.txtRate : f.txtName;
        box->setText(before);
        f.txtTyped->setFocus();
        QApplication::processEvents();
        // A drop enters the box; a paste is made in it.
        if (road != Road::Drop)
            box->setFocus();
        box->end(false);
        putByRoad(box, road, pasted);
        QTEST(box->text(), "kept");
        QCOMPARE(shown.texts().join(u'|'),
                 refused ? QStringLiteral("The pasted text is not a figure this box takes, please enter a number.")
                         : QString());
        // A drop gives a figure box the focus: it is entered as for typing.
        if (figureBox || road != Road::Drop)
            QCOMPARE(QApplication::focusWidget(), box);
    }

    // A drop refused is not taken, so a drag that would move the text from
    // another box leaves it there; one taken is.
    void refusedDropIsNotTaken()
    {
        corvans::test::RecordingMessages shown;
        Form f;
        attachKeyFilter(f.txtRate, AllowDigitsOnly);
        for (const auto& [text, taken] : {std::pair{QStringLiteral("1.5"), false}, std::pair{QStringLiteral("15"), true}}) {
            f.txtRate->setText(QStringLiteral("0"));
            QMimeData data;
            data.setText(text);
            QDropEvent drop(QPointF(endOf(f.txtRate)), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            // A drag enters the box before it drops there.
            QDragEnterEvent enter(endOf(f.txtRate), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.txtRate, &enter);
            QCoreApplication::sendEvent(f.txtRate, &drop);
            QApplication::processEvents();
            QCOMPARE(drop.isAccepted(), taken);
            QCOMPARE(f.txtRate->text(), taken ? text : QStringLiteral("0"));
            QCOMPARE(shown.texts().size(), taken ? 0 : 1);
            QCOMPARE(QApplication::focusWidget(), f.txtRate);
            shown.clear();
        }
    }

    // A read-only box takes nothing and says nothing; so does any box given
    // nothing or blanks only.
    void nothingTakenNothingSaid()
    {
        corvans::test::RecordingMessages shown;
        Form f;
        attachKeyFilter(f.txtRate, AllowDecimalNumber);
        f.txtRate->setText(QStringLiteral("12"));
        f.txtRate->setFocus();
        f.txtRate->selectAll();
        for (Road road : {Road::CtrlV, Road::Drop}) {
            for (const QString& text : {QString(), QStringLiteral(" \t\n")}) {
                putByRoad(f.txtRate, road, text);
                QCOMPARE(f.txtRate->text(), QStringLiteral("12"));
            }
        }
        f.txtRate->setReadOnly(true);
        for (Road road : {Road::CtrlV, Road::Drop, Road::MiddleButton}) {
            for (const QString& text : {QStringLiteral("5"), QStringLiteral("abc")}) {
                putByRoad(f.txtRate, road, text);
                QCOMPARE(f.txtRate->text(), QStringLiteral("12"));
            }
        }
        QVERIFY(shown.texts().isEmpty());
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
        // As the program could set it.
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
