// Field behaviour as a user meets it: typing, Enter, Shift, focus colours,
// and a lost-focus computation that fails.
#include "platform/core/Failure.h"
#include "platform/forms/Colors.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "support/RecordingMessages.h"

#include <QComboBox>
#include <optional>
#include <stdexcept>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace corvans::forms;

namespace {

// A form with four fields in tab order.
struct Form {
    // The owning parent of all four fields. It is declared first, so it is built before the
    // members that pass &window as their parent, and destroying it deletes them.
    QWidget window;
    QLineEdit* txtFirst = new QLineEdit(&window);
    // The mask has ten positions. Untouched, it shows "__/__/____" with the slashes kept, and
    // maskedBoxEnteredByTabIsFullySelected expects all ten characters to be selected.
    MaskEdit* mskDate = new MaskEdit(QStringLiteral("##/##/####"), &window);
    QComboBox* cmbName = new QComboBox(&window);
    QLineEdit* txtLast = new QLineEdit(&window);

    // shown defaults to true, so most tests get a visible, active window where setFocus takes
    // effect. firstFieldOfAShownFormIsEntered passes false so it can attach handlers and set text
    // before the window appears.
    explicit Form(bool shown = true)
    {
        auto* layout = new QVBoxLayout(&window);
        // The casts give the initializer list the single element type QWidget* that the range-for
        // needs. Tests rely on the tab order txtFirst, mskDate, cmbName, txtLast, which follows
        // the order the members create the widgets.
        for (QWidget* w : {static_cast<QWidget*>(txtFirst), static_cast<QWidget*>(mskDate),
                           static_cast<QWidget*>(cmbName), static_cast<QWidget*>(txtLast)})
            layout->addWidget(w);
        // Making the combo editable gives it the inner line edit that the colour and filter tests
        // use. NoInsert keeps Return from adding the typed text as an item, so the count stays at
        // the two items added below.
        cmbName->setEditable(true);
        cmbName->setInsertPolicy(QComboBox::NoInsert);
        cmbName->addItems({QStringLiteral("ALPHA"), QStringLiteral("BETA")});
        if (shown)
            show();
    }
    void show()
    {
        window.show();
        // Activating the window and flushing events lets later setFocus calls succeed; in an
        // inactive window hasFocus would stay false.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
};

// Focuses w with OtherFocusReason and fails the running test, naming w's class, if w did not take
// the focus.
void focus(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QVERIFY2(w->hasFocus(), qPrintable(w->metaObject()->className()));
}

void settle()
{
    // Enter as Tab and auto-advance move the focus once the key is handled.
    QApplication::processEvents();
    // A second pass delivers events posted during the first, such as a deferred focus move, before
    // the test checks hasFocus.
    QApplication::processEvents();
}

// The Base and Text roles are the background and text colours that the highlight tests compare:
// (128, 64, 0) and white while focused, white and black after leaving.
QColor back(QWidget* w) { return w->palette().color(QPalette::Base); }
QColor fore(QWidget* w) { return w->palette().color(QPalette::Text); }

// Stands in for the Urdu keyboard: maps two letters, drops Enter.
int fakeUrdu(int key, const QString&)
{
    // Only 'a' and 'b' get other codes, which mappingFilterTypesItsOwnCharacter expects to see
    // typed. Enter (13) becomes 0, which the filter chain treats as dropping the key, and every
    // other key passes unchanged.
    switch (key) {
    case 'a': return 0x0627;
    case 'b': return 0x0628;
    case 13: return 0;
    default: return key;
    }
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class TestFieldBehaviour : public QObject {
    Q_OBJECT
private slots:
    void focusColoursAndSelection_data();
    void focusColoursAndSelection();
    void maskedBoxEnteredByTabIsFullySelected();
    void typedDigitsFillMaskFromFirstPosition();
    void masksTypedAndErased_data();
    void masksTypedAndErased();
    void enterMovesOnOnlyWhereAttached();
    void enterStillMovesWhenTheFilterDropsIt();
    void filtersDropAndUpperCaseAsTyped_data();
    void filtersDropAndUpperCaseAsTyped();
    void mappingFilterTypesItsOwnCharacter();
    void amountBoxTypedAfterFocus();
    void escReachesTheFilterAndZeroStopsTheChain();
    void editingKeysReachTheBoxWhenPassed();
    void shiftStepsBack_data();
    void shiftStepsBack();
    void shiftTabStepsBackOneField();
    void autoAdvanceWhenTypedFull();
    void formHandlersRunAfterTheColours();
    void firstFieldOfAShownFormIsEntered();
    void valueChangedSinceEntered_data();
    void valueChangedSinceEntered();
    void valueChangeSeenAfterAWindowSwitch();
    void failingComputationStopsAtTheBox_data();
    void failingComputationStopsAtTheBox();
};

// Each row indexes the boxes array in the test: a line edit, the masked box, the editable combo,
// and a non-editable combo built in the test itself.
void TestFieldBehaviour::focusColoursAndSelection_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("text box") << 0;
    QTest::newRow("masked box") << 1;
    QTest::newRow("editable combo") << 2;
    QTest::newRow("drop-down list") << 3;
}

void TestFieldBehaviour::focusColoursAndSelection()
{
    QFETCH(int, which);
    Form f;
    // A non-editable combo has no line edit, so for this row only the box's own palette is
    // checked.
    QComboBox* list = new QComboBox(&f.window);
    list->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    list->show();
    f.txtFirst->setText(QStringLiteral("CASH IN HAND"));
    f.mskDate->setMaskedText(QStringLiteral("01/07/2024"));
    f.cmbName->setEditText(QStringLiteral("ALPHA"));
    QWidget* boxes[] = {f.txtFirst, f.mskDate, f.cmbName, list};
    QWidget* box = boxes[which];
    // Only the chosen box gets the highlight; the other fields serve as places for the focus to
    // move to and from.
    attachHighlight(box);

    // Showing the Form may leave txtFirst focused. Moving to txtLast first makes the next focus a
    // real entry even for the text-box row.
    focus(f.txtLast);
    focus(box);
    settle();
    QCOMPARE(back(box), QColor(128, 64, 0));
    QCOMPARE(fore(box), QColor(Qt::white));
    // For the text box the cast gives the box itself, and for the editable combo its inner line
    // edit. The drop-down list has neither, so edit stays null and the line-edit checks are
    // skipped.
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    if (edit) {
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(128, 64, 0));
        QCOMPARE(edit->selectionStart(), 0);
        // The selection covers the whole displayed text. For the masked box that is "01/07/2024",
        // ten characters including the slashes.
        QCOMPARE(edit->selectionLength(), edit->displayText().size());
    }

    // Leaving restores a white background and black text, on the inner line edit as well.
    focus(f.txtLast);
    QCOMPARE(back(box), QColor(Qt::white));
    QCOMPARE(fore(box), QColor(Qt::black));
    if (edit)
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestFieldBehaviour::maskedBoxEnteredByTabIsFullySelected()
{
    Form f;
    attachHighlight(f.mskDate);
    focus(f.txtFirst);
    // Tab moves to mskDate because it is next in the tab order. Unlike focus(), this enters the
    // box the way a user does, with TabFocusReason.
    QTest::keyClick(f.txtFirst, Qt::Key_Tab);
    settle();
    QVERIFY(f.mskDate->hasFocus());
    QCOMPARE(f.mskDate->maskedText(), QStringLiteral("__/__/____"));
    QCOMPARE(f.mskDate->selectionStart(), 0);
    QCOMPARE(f.mskDate->selectionLength(), 10);
}

void TestFieldBehaviour::typedDigitsFillMaskFromFirstPosition()
{
    Form f;
    attachHighlight(f.mskDate);
    attachKeyFilter(f.mskDate, AllowDigitsOnlyInt);
    focus(f.txtFirst);
    QTest::keyClick(f.txtFirst, Qt::Key_Tab);
    settle();
    // AllowDigitsOnlyInt drops 'a' and '-', so only 1, 2 and 0 reach the box. They fill from
    // position 0 and skip the literal slash, giving "12/0_/____", which is incomplete.
    QTest::keyClicks(f.mskDate, QStringLiteral("1a2-0"));
    QCOMPARE(f.mskDate->maskedText(), QStringLiteral("12/0_/____"));
    QVERIFY(!f.mskDate->isComplete());
}

void TestFieldBehaviour::masksTypedAndErased_data()
{
    // Each row types exactly as many digits as the mask holds; for example, "##-##-###" holds
    // seven, so "1910001" shows as "19-10-001".
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterBackspace");
    QTest::newRow("date") << "##/##/####" << "01072024" << "01/07/2024" << "01/07/202_";
    QTest::newRow("account code") << "##-##-###" << "1910001" << "19-10-001" << "19-10-00_";
    QTest::newRow("year") << "####" << "2024" << "2024" << "202_";
    QTest::newRow("sale tax number") << "##-##-####-###-##" << "1234567890123" << "12-34-5678-901-23"
                                     << "12-34-5678-901-2_";
}

void TestFieldBehaviour::masksTypedAndErased()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterBackspace);
    Form f;
    MaskEdit* box = new MaskEdit(mask, &f.window);
    box->show();
    attachHighlight(box);
    // The box starts with at least as many digits as the longest mask holds (13, for the sale tax
    // number), so typing must replace an old value rather than fill an empty one.
    box->setMaskedText(QStringLiteral("9999999999999"));
    focus(box);
    settle();
    // Typing replaces the selected old value from the first position.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->maskedText(), shown);
    QVERIFY(box->isComplete());
    // Backspace at the end clears only the last digit position, for example "2024" becoming
    // "202_", and the box stops being complete.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->maskedText(), afterBackspace);
    QVERIFY(!box->isComplete());

    // Backspace on the whole selection empties the box.
    focus(f.txtFirst);
    // Entering the box again selects its whole text, which is what the following Backspace erases.
    focus(box);
    settle();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->maskedText(), box->emptyText());
    QVERIFY(box->isEmpty());
}

void TestFieldBehaviour::enterMovesOnOnlyWhereAttached()
{
    Form f;
    // Enter as Tab is attached only to mskDate and cmbName. txtFirst has nothing attached, so
    // Return leaves the focus where it is.
    attachEnterToTab(f.mskDate);
    attachEnterToTab(f.cmbName);

    focus(f.txtFirst);
    QTest::keyClick(f.txtFirst, Qt::Key_Return);
    settle();
    QVERIFY(f.txtFirst->hasFocus());

    focus(f.mskDate);
    QTest::keyClick(f.mskDate, Qt::Key_Return);
    settle();
    QVERIFY(f.cmbName->hasFocus());

    // Keypad Enter arrives with KeypadModifier, and Enter as Tab treats it like Return, moving
    // from cmbName to txtLast.
    QTest::keyClick(f.cmbName, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    QVERIFY(f.txtLast->hasFocus());
}

void TestFieldBehaviour::enterStillMovesWhenTheFilterDropsIt()
{
    Form f;
    // Masked box: Enter as Tab first, then the digit filter, which drops it.
    attachEnterToTab(f.mskDate);
    // Each box's filter would drop Return, yet the test expects Enter as Tab, attached before it,
    // still to move the focus on.
    attachKeyFilter(f.mskDate, AllowDigitsOnlyInt);
    // Urdu name combo: Enter as Tab, then a keyboard that drops Enter.
    attachEnterToTab(f.cmbName);
    attachKeyFilter(f.cmbName, fakeUrdu);
    // Amount box: only its filter, so Enter goes nowhere.
    attachKeyFilter(f.txtFirst, AllowDecimalNumber);

    // The amount box has only a filter attached, so Return keeps the focus there.
    focus(f.txtFirst);
    QTest::keyClick(f.txtFirst, Qt::Key_Return);
    settle();
    QVERIFY(f.txtFirst->hasFocus());

    focus(f.mskDate);
    QTest::keyClick(f.mskDate, Qt::Key_Return);
    settle();
    QVERIFY(f.cmbName->hasFocus());
    QTest::keyClick(f.cmbName, Qt::Key_Return);
    settle();
    QVERIFY(f.txtLast->hasFocus());
    // The combo still holds the two items from Form, so the Return it received added no item.
    QCOMPARE(f.cmbName->count(), 2);
}

void TestFieldBehaviour::filtersDropAndUpperCaseAsTyped_data()
{
    // Filter indices are 0 UpperCaseNoQuotes, 1 AllowLettersUpperCase, 2 AllowDigitsOnly and 3
    // AllowDecimalNumber. The rows show quotes, semicolons, digits, spaces, a second point and
    // letters being dropped as each filter requires.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("english text") << 0 << QStringLiteral("o'neil; x") << QStringLiteral("ONEIL X");
    QTest::newRow("english keeps punctuation") << 0 << QStringLiteral("a\"b:c-1,2/{}") << QStringLiteral("ABC-1,2/{}");
    QTest::newRow("user name") << 1 << QStringLiteral("abc 12_[") << QStringLiteral("ABC_[");
    QTest::newRow("number") << 2 << QStringLiteral("1a2.3 4") << QStringLiteral("1234");
    QTest::newRow("amount") << 3 << QStringLiteral("1.2.5x") << QStringLiteral("1.25");
}

void TestFieldBehaviour::filtersDropAndUpperCaseAsTyped()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const KeyFilter filters[] = {UpperCaseNoQuotes, AllowLettersUpperCase, AllowDigitsOnly,
                                 AllowDecimalNumber};
    Form f;
    // keyClicks sends one key at a time, so each character meets the filter against the text typed
    // so far.
    attachKeyFilter(f.txtFirst, filters[filter]);
    focus(f.txtFirst);
    QTest::keyClicks(f.txtFirst, typed);
    QCOMPARE(f.txtFirst->text(), shown);
}

void TestFieldBehaviour::mappingFilterTypesItsOwnCharacter()
{
    Form f;
    attachKeyFilter(f.cmbName, fakeUrdu);
    attachKeyFilter(f.txtFirst, fakeUrdu);
    focus(f.cmbName);
    // Clearing the edit text makes "ab1" the whole current text instead of appending it to an
    // item.
    f.cmbName->clearEditText();
    QTest::keyClicks(f.cmbName, QStringLiteral("ab1"));
    QCOMPARE(f.cmbName->currentText(), QString::fromUtf8("اب1"));

    focus(f.txtFirst);
    QTest::keyClicks(f.txtFirst, QStringLiteral("ba"));
    QCOMPARE(f.txtFirst->text(), QString::fromUtf8("با"));
}

void TestFieldBehaviour::amountBoxTypedAfterFocus()
{
    Form f;
    attachHighlight(f.txtFirst);
    attachKeyFilter(f.txtFirst, AllowDecimalNumber);
    f.txtFirst->setText(QStringLiteral("12.5"));
    focus(f.txtLast);
    focus(f.txtFirst);
    settle();
    // Entering the box selects its whole text "12.5", so the next keys act on the selection.
    QCOMPARE(f.txtFirst->selectedText(), QStringLiteral("12.5"));

    // The whole text is selected, yet its point refuses another.
    QTest::keyClick(f.txtFirst, '.');
    QCOMPARE(f.txtFirst->text(), QStringLiteral("12.5"));
    // A digit replaces the selection.
    QTest::keyClick(f.txtFirst, '7');
    QCOMPARE(f.txtFirst->text(), QStringLiteral("7"));
    // The second '.' in ".." is refused because the text "7." already holds a point.
    QTest::keyClicks(f.txtFirst, QStringLiteral(".."));
    QCOMPARE(f.txtFirst->text(), QStringLiteral("7."));
    // Backspace removes the point, so the next '.' is accepted again. The refusal depends on the
    // current text, not on how many points were typed.
    QTest::keyClick(f.txtFirst, Qt::Key_Backspace);
    QTest::keyClick(f.txtFirst, '.');
    QCOMPARE(f.txtFirst->text(), QStringLiteral("7."));
}

void TestFieldBehaviour::escReachesTheFilterAndZeroStopsTheChain()
{
    Form f;
    QList<int> seen;
    int searches = 0;
    // The account search opens on Esc; the keyboard after it drops the key.
    attachKeyFilter(f.cmbName, [&](int key, const QString& text) {
        seen << key;
        if (key == 27 && text == QStringLiteral("BETA"))
            ++searches;
        return key;
    });
    // Returning 0 for Esc ends the chain: the third filter never runs, and the combo keeps "BETA".
    attachKeyFilter(f.cmbName, [](int key, const QString&) { return key == 27 ? 0 : key; });
    int afterZero = 0;
    attachKeyFilter(f.cmbName, [&](int key, const QString&) {
        ++afterZero;
        return key;
    });

    focus(f.cmbName);
    f.cmbName->setEditText(QStringLiteral("BETA"));
    QTest::keyClick(f.cmbName, Qt::Key_Escape);
    QCOMPARE(seen, QList<int>{27});
    QCOMPARE(searches, 1);
    QCOMPARE(afterZero, 0);
    QCOMPARE(f.cmbName->currentText(), QStringLiteral("BETA"));

    // Arrows and shortcuts are not keys the chain sees.
    QTest::keyClick(f.cmbName, Qt::Key_Left);
    QTest::keyClick(f.cmbName, Qt::Key_A, Qt::ControlModifier);
    // seen still holds only Esc, so Left and Ctrl+A went past the filters to the box.
    QCOMPARE(seen, QList<int>{27});
}

void TestFieldBehaviour::editingKeysReachTheBoxWhenPassed()
{
    Form f;
    attachKeyFilter(f.txtFirst, UpperCaseNoQuotes);
    int returns = 0;
    connect(f.txtFirst, &QLineEdit::returnPressed, this, [&] { ++returns; });
    focus(f.txtFirst);
    QTest::keyClicks(f.txtFirst, QStringLiteral("abc"));
    QTest::keyClick(f.txtFirst, Qt::Key_Backspace);
    // UpperCaseNoQuotes upper-cases "abc" and passes Backspace through to the line edit, leaving
    // "AB". Return likewise reaches the box and fires returnPressed once.
    QCOMPARE(f.txtFirst->text(), QStringLiteral("AB"));
    QTest::keyClick(f.txtFirst, Qt::Key_Return);
    QCOMPARE(returns, 1);
}

void TestFieldBehaviour::shiftStepsBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("movesBack");
    // Shift moves back when pressed alone or as the modifier of a letter. It does not when Ctrl or
    // Alt is already held, and a key with no Shift never moves back.
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::NoModifier) << true;
    QTest::newRow("shift with a letter") << int(Qt::Key_D) << int(Qt::ShiftModifier) << true;
    QTest::newRow("ctrl then shift") << int(Qt::Key_Shift) << int(Qt::ControlModifier) << false;
    QTest::newRow("alt then shift") << int(Qt::Key_Shift) << int(Qt::AltModifier) << false;
    QTest::newRow("ctrl alone") << int(Qt::Key_Control) << int(Qt::NoModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_D) << int(Qt::NoModifier) << false;
}

void TestFieldBehaviour::shiftStepsBack()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, movesBack);
    Form f;
    // The debit/credit list steps back to the balance box.
    QComboBox* cmbDBCR = new QComboBox(&f.window);
    cmbDBCR->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    cmbDBCR->show();
    // The target txtFirst is named explicitly rather than taken from the tab order.
    attachShiftBackTo(cmbDBCR, f.txtFirst);
    focus(cmbDBCR);
    // Only a press is sent, with no release, so the step back must happen on the press itself.
    QTest::keyPress(cmbDBCR, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QApplication::processEvents();
    QCOMPARE(f.txtFirst->hasFocus(), movesBack);
    QCOMPARE(cmbDBCR->hasFocus(), !movesBack);
}

// The side and care-of boxes step back on Shift to the box before them:
// Shift+Tab, pressed on the window as a keyboard sends it (Shift first),
// still goes back one field at a time, whether Shift is pressed anew for
// each Tab or held down over several; Tab goes on as before.
void TestFieldBehaviour::shiftTabStepsBackOneField()
{
    Form f;
    auto* cmbDBCR = new QComboBox(&f.window);
    auto* cmbCareOf = new QComboBox(&f.window);
    f.window.layout()->addWidget(cmbDBCR);
    f.window.layout()->addWidget(cmbCareOf);
    // These calls make Tab go from txtLast to cmbDBCR and then to cmbCareOf.
    QWidget::setTabOrder(f.txtLast, cmbDBCR);
    QWidget::setTabOrder(cmbDBCR, cmbCareOf);
    attachShiftBackTo(cmbDBCR, f.txtLast);
    attachShiftBackTo(cmbCareOf, cmbDBCR);
    // Keys sent to the QWindow pass through Qt's normal window delivery to the focused widget, as
    // they do from a real keyboard.
    QWindow* keys = f.window.windowHandle();

    focus(cmbCareOf);
    // Each Shift+Backtab moves back exactly one field, even though Shift also has a step back
    // attached: cmbCareOf goes to cmbDBCR, then cmbDBCR to txtLast.
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(cmbDBCR->hasFocus());
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.txtLast->hasFocus());
    QTest::keyClick(keys, Qt::Key_Tab);
    QVERIFY(cmbDBCR->hasFocus());
    QTest::keyClick(keys, Qt::Key_Tab);
    QVERIFY(cmbCareOf->hasFocus());

    // Shift held down over three Tabs: one Shift press, then each Tab
    // comes to the box in front with Shift among its modifiers.
    const auto tabWithShiftHeld = [] {
        // The release goes to whichever widget has the focus after the press, since the press may
        // already have moved it.
        QWidget* box = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    };
    // The Shift press itself steps back from cmbCareOf to cmbDBCR. The first Tab with Shift held
    // must then not move again, and each later Tab moves back one field.
    QTest::keyPress(keys, Qt::Key_Shift);
    QVERIFY(cmbDBCR->hasFocus());
    tabWithShiftHeld();
    QVERIFY(cmbDBCR->hasFocus());
    tabWithShiftHeld();
    QVERIFY(f.txtLast->hasFocus());
    tabWithShiftHeld();
    // txtLast has no step back attached, so Shift+Tab there follows the ordinary back tab order to
    // cmbName.
    QVERIFY(f.cmbName->hasFocus());
    QTest::keyRelease(keys, Qt::Key_Shift);

    // A Shift let go without a Tab leaves the next Tab alone.
    focus(cmbCareOf);
    // A Shift click steps back to cmbDBCR, and the plain Tab after it moves forward to cmbCareOf
    // as usual.
    QTest::keyClick(keys, Qt::Key_Shift);
    QVERIFY(cmbDBCR->hasFocus());
    QTest::keyClick(keys, Qt::Key_Tab);
    QVERIFY(cmbCareOf->hasFocus());
}

void TestFieldBehaviour::autoAdvanceWhenTypedFull()
{
    Form f;
    // With a maximum length of 5, txtFirst is full at five characters. txtLast keeps QLineEdit's
    // default length and never fills.
    f.txtFirst->setMaxLength(5);
    attachAutoAdvance(f.txtFirst);
    MaskEdit* mskYear = new MaskEdit(QStringLiteral("####"), &f.window);
    f.window.layout()->addWidget(mskYear);
    // Placing mskYear after txtLast in the tab order gives the full year box a field to advance
    // to.
    QWidget::setTabOrder(f.txtLast, mskYear);
    attachAutoAdvance(mskYear);
    attachAutoAdvance(f.txtLast);

    focus(f.txtFirst);
    QTest::keyClicks(f.txtFirst, QStringLiteral("1234"));
    settle();
    QVERIFY(f.txtFirst->hasFocus());
    // The fifth character fills txtFirst, and the focus moves to mskDate, next in the tab order.
    QTest::keyClick(f.txtFirst, '5');
    settle();
    QVERIFY(f.mskDate->hasFocus());

    // Without a length of its own a box never fills.
    focus(f.txtLast);
    QTest::keyClicks(f.txtLast, QStringLiteral("123456789"));
    settle();
    QVERIFY(f.txtLast->hasFocus());

    focus(mskYear);
    // Starting at position 0, "202" fills three of the four positions. The fourth digit completes
    // the mask and moves the focus away.
    mskYear->setCursorPosition(0);
    QTest::keyClicks(mskYear, QStringLiteral("202"));
    settle();
    QVERIFY(mskYear->hasFocus());
    QTest::keyClick(mskYear, '4');
    settle();
    QVERIFY(!mskYear->hasFocus());
    QCOMPARE(mskYear->maskedText(), QStringLiteral("2024"));
}

void TestFieldBehaviour::formHandlersRunAfterTheColours()
{
    Form f;
    QStringList events;
    // Attached before the highlight, the form's handlers still come second.
    onGotFocus(f.mskDate, [&] { events << "got " + back(f.mskDate).name(); });
    onLostFocus(f.mskDate, [&] { events << "lost " + back(f.mskDate).name(); });
    attachHighlight(f.mskDate);
    focus(f.mskDate);
    focus(f.txtFirst);
    // "#804000" is (128, 64, 0). The got handler already sees the highlight and the lost handler
    // sees the restored white, so both ran after the colour change.
    QCOMPARE(events, QStringList({"got #804000", "lost #ffffff"}));

    // Another window (a message box, another program) taking the keyboard
    // and giving it back is neither leaving nor entering the field.
    QWidget other;
    other.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(&f.window);
    QApplication::processEvents();
    focus(f.mskDate);
    events.clear();
    // The field loses focus to the other window, yet neither handler runs, and when the window
    // returns the highlight is still set.
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    QVERIFY(!f.mskDate->hasFocus());
    QApplication::setActiveWindow(&f.window);
    QApplication::processEvents();
    QVERIFY(f.mskDate->hasFocus());
    QCOMPARE(events, QStringList());
    QCOMPARE(back(f.mskDate).name(), QStringLiteral("#804000"));
}

void TestFieldBehaviour::firstFieldOfAShownFormIsEntered()
{
    // The form is built hidden so the text and handlers are in place before showing. Showing gives
    // txtFirst the focus as the first field, and that counts as one entry with the highlight and a
    // full selection.
    Form f(false);
    int entered = 0;
    attachHighlight(f.txtFirst);
    onGotFocus(f.txtFirst, [&] { ++entered; });
    f.txtFirst->setText(QStringLiteral("ACCOUNTS"));
    f.show();
    QVERIFY(f.txtFirst->hasFocus());
    QCOMPARE(entered, 1);
    QCOMPARE(back(f.txtFirst), QColor(128, 64, 0));
    QCOMPARE(f.txtFirst->selectedText(), QStringLiteral("ACCOUNTS"));
}


void TestFieldBehaviour::valueChangedSinceEntered_data()
{
    // The rows show numbers compared by value, so "2.50" against "2.5" and " 10 " against "10" are
    // unchanged. Texts such as "LES-1" are compared as written, and "0" against "" counts as
    // changed.
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("changed");
    QTest::newRow("left as it was") << "7.5" << "7.5" << false;
    QTest::newRow("the same number written otherwise") << "2.50" << "2.5" << false;
    QTest::newRow("spaces around it") << "10" << " 10 " << false;
    QTest::newRow("another number") << "50" << "60" << true;
    QTest::newRow("a digit more") << "0.3" << "0.33" << true;
    QTest::newRow("emptied") << "0" << "" << true;
    QTest::newRow("a text") << "LES-1" << "LES-2" << true;
    QTest::newRow("a text as it was") << "LES-1" << "LES-1" << false;
}

void TestFieldBehaviour::valueChangedSinceEntered()
{
    QFETCH(QString, entered);
    QFETCH(QString, left);
    Form f;
    std::optional<bool> changed;
    // changedSinceFocus is read inside the lost-focus handler and compares the text with what the
    // box held when it was entered.
    onLostFocus(f.txtFirst, [&] { changed = changedSinceFocus(f.txtFirst); });
    // A box never entered counts as changed.
    focus(f.txtLast);
    QVERIFY(changedSinceFocus(f.txtFirst));
    // Text set before entering becomes the baseline; the text set after entering is what leaving
    // compares against it.
    f.txtFirst->setText(entered);
    focus(f.txtFirst);
    f.txtFirst->setText(left);
    focus(f.txtLast);
    QVERIFY(changed.has_value());
    QTEST(*changed, "changed");

    // The next entry starts from what the box holds then.
    changed.reset();
    focus(f.txtFirst);
    focus(f.txtLast);
    // Entering again takes the current text as the new baseline, so leaving without an edit gives
    // false for every row.
    QCOMPARE(changed, std::optional<bool>(false));
}

void TestFieldBehaviour::valueChangeSeenAfterAWindowSwitch()
{
    // Another window taking the keyboard mid-entry is not a new entry: the
    // value compared is still the one the box held when the user came in.
    Form f;
    std::optional<bool> changed;
    onLostFocus(f.txtFirst, [&] { changed = changedSinceFocus(f.txtFirst); });
    // Starting in txtLast makes focus(txtFirst) a real entry, with "50" as the baseline.
    focus(f.txtLast);
    f.txtFirst->setText(QStringLiteral("50"));
    focus(f.txtFirst);
    f.txtFirst->setText(QStringLiteral("60"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    QApplication::setActiveWindow(&f.window);
    QApplication::processEvents();
    QVERIFY(f.txtFirst->hasFocus());
    // The window switch ran no lost-focus handler and kept the baseline, so leaving compares "60"
    // with "50".
    QVERIFY(!changed.has_value());
    focus(f.txtLast);
    QCOMPARE(changed, std::optional<bool>(true));
}

void TestFieldBehaviour::failingComputationStopsAtTheBox_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusBack");
    // Overflow names the box by its caption, or "A figure" when there is none, and sends the focus
    // back. Other failures show a fixed text or the Failure's own message, and the focus moves on.
    const QString tooLong = QStringLiteral(" is too long, the program keeps at most 15 significant digits.");
    QTest::newRow("overflow, named box") << "overflow" << "DISCOUNT" << "DISCOUNT" + tooLong << true;
    QTest::newRow("overflow, no caption") << "overflow" << "" << "A figure" + tooLong << true;
    // The decimal type's and the standard library's own texts are not shown.
    QTest::newRow("division by zero")
        << "domain" << "DISCOUNT" << "The program could not finish this step, please try again." << false;
    QTest::newRow("a failure says its own message")
        << "failure" << "DISCOUNT" << "Another user is saving; nothing was saved. Please try again." << false;
}

void TestFieldBehaviour::failingComputationStopsAtTheBox()
{
    QFETCH(QString, failure);
    QFETCH(QString, caption);
    QFETCH(bool, focusBack);
    // shown collects the message texts, which the test checks through texts() and empties with
    // clear().
    corvans::test::RecordingMessages shown;
    Form f;
    int runs = 0;
    bool laterRan = false;
    bool fails = true;
    std::optional<bool> changed;
    // The handler records changed before it throws, so each run's result can be checked. It throws
    // only while fails is true.
    onLostFocus(f.txtFirst, [&] {
        ++runs;
        changed = changedSinceFocus(f.txtFirst);
        if (!fails)
            return;
        if (failure == "overflow")
            throw std::overflow_error("decimal value out of range");
        if (failure == "domain")
            throw std::domain_error("division by zero");
        throw corvans::Failure(QStringLiteral("Another user is saving; nothing was saved. Please try again."));
    });
    // A second lost-focus handler: laterRan staying false shows that a throwing handler stops the
    // handlers after it.
    onLostFocus(f.txtFirst, [&] { laterRan = true; });
    setFigureCaption(f.txtFirst, caption);

    focus(f.txtLast);
    f.txtFirst->setText(QStringLiteral("10"));
    focus(f.txtFirst);
    // The text now differs from the baseline "10", so the box counts as changed when it is left.
    f.txtFirst->setText(QString(35, u'9'));
    // The test calls setFocus directly because the focus() helper would fail the test when the
    // focus is sent back.
    f.txtLast->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(runs, 1);
    QTEST(shown.texts().join(u'|'), "message");
    QVERIFY(!laterRan);
    // Only the overflow rows return the focus to txtFirst; for the other rows the focus stays on
    // txtLast and the test ends here.
    QCOMPARE(f.txtFirst->hasFocus(), focusBack);
    if (!focusBack)
        return;

    // Left again as it is, the box still counts as changed since the user
    // came in with 10: its computation runs, and refuses, again.
    shown.clear();
    f.txtLast->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(runs, 2);
    QCOMPARE(changed, std::optional<bool>(true));
    QTEST(shown.texts().join(u'|'), "message");
    QVERIFY(f.txtFirst->hasFocus());

    // Put right, it is left for good, and the next entry starts afresh.
    fails = false;
    shown.clear();
    // With fails false and the text "5", the handler returns normally, the later handler runs, and
    // no message is shown.
    f.txtFirst->setText(QStringLiteral("5"));
    focus(f.txtLast);
    QCOMPARE(runs, 3);
    QVERIFY(laterRan);
    QVERIFY(shown.texts().isEmpty());
    focus(f.txtFirst);
    focus(f.txtLast);
    // The last entry's baseline is "5", so leaving without an edit reports no change.
    QCOMPARE(changed, std::optional<bool>(false));
}

QTEST_MAIN(TestFieldBehaviour)
#include "tst_fieldbehaviour.moc"
