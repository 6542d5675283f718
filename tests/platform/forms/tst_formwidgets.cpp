// The search grid, the XP-style button and the picture buttons.
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace corvans::forms;

namespace {

// Captions with widths in twips. gridColumnsAreFixedAndReadOnly expects the first width, 2000, to
// show as a 133-pixel section.
const QList<SearchGrid::Column> accountColumns = {
    {QStringLiteral("A/C CODE"), 2000},
    {QStringLiteral("NAME URDU"), 4000},
    {QStringLiteral("A/C NAME"), 5050},
};

// Each row holds one text per caption, in column order. Row 1 is the one doubleClickRow(1) hits,
// so its code "20-10-011" is what the double-click test reads back.
const QList<QStringList> accounts = {
    {QStringLiteral("19-10-001"), QString::fromUtf8("نقد"), QStringLiteral("CASH IN HAND")},
    {QStringLiteral("20-10-011"), QString::fromUtf8("منشیانہ"), QStringLiteral("MUNSHIANA")},
    {QStringLiteral("20-10-013"), QString::fromUtf8("ٹیکس"), QStringLiteral("TAX")},
};

// The fixture owns a top-level window with the grid as its child, so the grid goes away with the
// fixture and no test deletes it.
struct GridForm {
    QWidget window;
    SearchGrid* dgSearch = new SearchGrid(&window);
    // The window is shown, made active and its events flushed before any test runs, so focus,
    // geometry and key checks see a live window. The grid itself stays hidden until popUp.
    GridForm()
    {
        window.resize(900, 400);
        dgSearch->setGeometry(10, 10, 850, 300);
        dgSearch->setColumns(accountColumns);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    // Clicks and then double-clicks a cell in column 1 of the given row. A negative row aims at a
    // point near the viewport's bottom-left instead, which lies below every row when the grid is
    // empty.
    void doubleClickRow(int row)
    {
        QTableView* view = dgSearch->view();
        const QPoint at = row < 0 ? QPoint(5, view->viewport()->height() - 5)
                                  : view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

// Counts how many of the button's eleven colour fields equal c. The theme test can then check how
// the colours are spread without naming each field.
int count(const XpButton& b, const QColor& c)
{
    const QColor all[] = {b.borderColor,    b.borderHoverColor,   b.borderPressedColor,
                          b.backColor,      b.backHoverColor,     b.backPressedColor,
                          b.iconBackColor,  b.iconBackHoverColor, b.iconBackPressedColor,
                          b.textColor,      b.textHoverColor};
    return int(std::count(std::begin(all), std::end(all), c));
}

}  // namespace

// QtTest runs these private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without the suffix.
class TestFormWidgets : public QObject {
    Q_OBJECT
private slots:
    void gridColumnsAreFixedAndReadOnly();
    void gridIsHiddenUntilPoppedUp();
    void doubleClickGivesTheRowAndItsCells();
    void doubleClickOnAnEmptyGridGivesNoRow();
    void gridKeepsEveryRow_data();
    void gridKeepsEveryRow();
    void keysPickAsTheFormChose_data();
    void keysPickAsTheFormChose();
    void xpButtonColoursFollowTheTheme();
    void xpButtonOwnEnabledSetting();
    void xpButtonKeys();
    void pictureButtonActsThroughClickAndKeys();
};

void TestFormWidgets::gridColumnsAreFixedAndReadOnly()
{
    GridForm f;
    QHeaderView* header = f.dgSearch->view()->horizontalHeader();
    // 2000 twips at 15 to the pixel is 133.33, which comes out as 133.
    QCOMPARE(header->sectionSize(0), twipsToPixels(2000));
    QCOMPARE(header->sectionSize(2), twipsToPixels(5050));
    QCOMPARE(twipsToPixels(2000), 133);  // 15 twips to the pixel at 96 DPI
    for (int c = 0; c < 3; ++c)
        QCOMPARE(header->sectionResizeMode(c), QHeaderView::Fixed);
    QCOMPARE(f.dgSearch->view()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A zero width hides the column; its values are still read.
    f.dgSearch->setColumns({{QStringLiteral("SR #"), 0}, {QStringLiteral("DATE"), 1200}});
    f.dgSearch->setRows({{QStringLiteral("7"), QStringLiteral("01/07/2024")}});
    QVERIFY(f.dgSearch->view()->isColumnHidden(0));
    QCOMPARE(f.dgSearch->cellText(0, QStringLiteral("SR #")), QStringLiteral("7"));
    // A one-row fill makes that row current.
    QCOMPARE(f.dgSearch->currentRow(), 0);
}

void TestFormWidgets::gridIsHiddenUntilPoppedUp()
{
    GridForm f;
    // A focusable sibling takes focus first, so focus on the view afterwards can only come from
    // popUp.
    QWidget* other = new QWidget(&f.window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    // The window was shown in the fixture, yet the grid stays hidden until popUp.
    QVERIFY(!f.dgSearch->isVisible());
    f.dgSearch->setRows(accounts);
    f.dgSearch->popUp();
    QApplication::processEvents();
    QVERIFY(f.dgSearch->isVisible());
    QVERIFY(f.dgSearch->view()->hasFocus());
}

void TestFormWidgets::doubleClickGivesTheRowAndItsCells()
{
    GridForm f;
    f.dgSearch->setRows(accounts);
    f.dgSearch->popUp();
    // The spy starts after popUp, so only the double click can add to it. The first signal
    // argument is the row index.
    QSignalSpy spy(f.dgSearch, &SearchGrid::rowActivated);
    f.doubleClickRow(1);
    QCOMPARE(spy.count(), 1);
    const int row = spy.at(0).at(0).toInt();
    QCOMPARE(row, 1);
    QCOMPARE(f.dgSearch->cellText(row, QStringLiteral("A/C CODE")), QStringLiteral("20-10-011"));
    // The caption lookup ignores case: "name urdu" finds the "NAME URDU" column.
    QCOMPARE(f.dgSearch->cellText(row, QStringLiteral("name urdu")), QString::fromUtf8("منشیانہ"));
    // An unknown caption and an out-of-range row both give a null QString rather than failing.
    QCOMPARE(f.dgSearch->cellText(row, QStringLiteral("NO SUCH")), QString());
    QCOMPARE(f.dgSearch->cellText(9, QStringLiteral("A/C CODE")), QString());
}

void TestFormWidgets::doubleClickOnAnEmptyGridGivesNoRow()
{
    GridForm f;
    f.dgSearch->setRows(accounts);
    // Emptying a filled grid leaves no current row, so currentRow must fall back to -1.
    f.dgSearch->setRows({});
    f.dgSearch->popUp();
    QCOMPARE(f.dgSearch->rowCount(), 0);
    QCOMPARE(f.dgSearch->currentRow(), -1);
    QSignalSpy spy(f.dgSearch, &SearchGrid::rowActivated);
    // Even a double click below every row emits rowActivated once, with -1 as the row.
    f.doubleClickRow(-1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), -1);
}

void TestFormWidgets::gridKeepsEveryRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    // A large fill checks that no row is dropped or truncated.
    QTest::newRow("fifty thousand") << 50000;
}

// Every row given is listed, with its texts under their captions (a text a
// row lacks reads as empty) and in the column's alignment; the first row is
// the current one; a refill keeps the columns as they were set.
void TestFormWidgets::gridKeepsEveryRow()
{
    QFETCH(int, rows);
    GridForm f;
    // Column 0 is hidden by its zero width. Column 1 asks for centred text, and column 2 has no
    // alignment of its own.
    f.dgSearch->setColumns({{QStringLiteral("SR #"), 0},
                            {QStringLiteral("A/C CODE"), 2000, Qt::AlignCenter},
                            {QStringLiteral("A/C NAME"), 5050}});
    QList<QStringList> list;
    for (int r = 0; r < rows; ++r)
        list << QStringList{QString::number(r), QStringLiteral("10-%1").arg(r, 5, 10, QLatin1Char('0'))};
    f.dgSearch->setRows(list);
    f.dgSearch->popUp();
    QApplication::processEvents();
    QTableView* view = f.dgSearch->view();
    QCOMPARE(f.dgSearch->rowCount(), rows);
    QCOMPARE(view->model()->rowCount(), rows);
    QCOMPARE(f.dgSearch->currentRow(), rows > 0 ? 0 : -1);
    if (rows > 0) {
        const int last = rows - 1;
        QCOMPARE(f.dgSearch->cellText(last, QStringLiteral("a/c code")), QStringLiteral("10-%1").arg(last, 5, 10, QLatin1Char('0')));
        QCOMPARE(f.dgSearch->cellText(last, QStringLiteral("SR #")), QString::number(last));
        QCOMPARE(f.dgSearch->cellText(last, QStringLiteral("A/C NAME")), QString());
        QVERIFY(view->selectionModel()->isRowSelected(0, {}));
        const QModelIndex code = view->model()->index(last, 1);
        QCOMPARE(code.data().toString(), QStringLiteral("10-%1").arg(last, 5, 10, QLatin1Char('0')));
        // The alignment given with the column comes back through TextAlignmentRole. Column 2,
        // given none, defaults to AlignLeft | AlignVCenter.
        QCOMPARE(code.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(view->model()->index(last, 2).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        QVERIFY(!(view->model()->flags(code) & Qt::ItemIsEditable));
    }

    // With zero rows this passes -1. In every case the refill below must still reset the current
    // row to 0.
    f.dgSearch->setCurrentRow(rows - 1);
    // The refill carries three texts per row but calls no setColumns. The hidden column, the
    // widths and the captions must all survive it.
    f.dgSearch->setRows({{QStringLiteral("7"), QStringLiteral("19-10-001"), QStringLiteral("CASH IN HAND")},
                         {QStringLiteral("8"), QStringLiteral("20-10-011"), QStringLiteral("MUNSHIANA")}});
    QCOMPARE(f.dgSearch->rowCount(), 2);
    QCOMPARE(f.dgSearch->currentRow(), 0);
    QCOMPARE(f.dgSearch->cellText(1, QStringLiteral("A/C NAME")), QStringLiteral("MUNSHIANA"));
    QVERIFY(view->isColumnHidden(0));
    QCOMPARE(view->horizontalHeader()->sectionSize(1), twipsToPixels(2000));
    QCOMPARE(view->horizontalHeader()->sectionSize(2), twipsToPixels(5050));
    QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("A/C NAME"));
}

void TestFormWidgets::keysPickAsTheFormChose_data()
{
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("picks");
    using P = SearchGrid::KeyPick;
    QTest::newRow("enter: Enter") << int(P::Enter) << int(Qt::Key_Return) << true;
    QTest::newRow("enter: letter") << int(P::Enter) << int(Qt::Key_K) << false;
    QTest::newRow("any: letter") << int(P::AnyCharacter) << int(Qt::Key_K) << true;
    QTest::newRow("any: space") << int(P::AnyCharacter) << int(Qt::Key_Space) << true;
    // Under AnyCharacter, Escape counts as a pick although it carries no text, while an arrow key
    // does not.
    QTest::newRow("any: Esc") << int(P::AnyCharacter) << int(Qt::Key_Escape) << true;
    QTest::newRow("any: arrow") << int(P::AnyCharacter) << int(Qt::Key_Down) << false;
    QTest::newRow("none: Enter") << int(P::None) << int(Qt::Key_Return) << false;
}

void TestFormWidgets::keysPickAsTheFormChose()
{
    QFETCH(int, pick);
    QFETCH(int, key);
    QFETCH(bool, picks);
    GridForm f;
    f.dgSearch->setKeyPick(SearchGrid::KeyPick(pick));
    f.dgSearch->setRows(accounts);
    f.dgSearch->popUp();
    // Moving to row 1 first shows that the signal reports the current row, not the first one.
    QTest::keyClick(f.dgSearch->view(), Qt::Key_Down);
    QCOMPARE(f.dgSearch->currentRow(), 1);
    QSignalSpy spy(f.dgSearch, &SearchGrid::rowActivated);
    // Only K and Space carry text. Return, Escape and Down are sent with an empty text.
    const QString text = key == Qt::Key_K ? QStringLiteral("k") : key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers the key to the view synchronously, so the spy can be checked straight
    // after.
    QApplication::sendEvent(f.dgSearch->view(), &press);
    QCOMPARE(spy.count(), picks ? 1 : 0);
    if (picks)
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
}

void TestFormWidgets::xpButtonColoursFollowTheTheme()
{
    XpButton cmdSave(QStringLiteral("SAVE"));
    SetButtonColors(&cmdSave);
    const QColor a(192, 64, 0), b(255, 128, 0);
    // 5 + 4 + 2 = 11, so every colour field takes one of these three theme colours.
    QCOMPARE(count(cmdSave, a), 5);
    QCOMPARE(count(cmdSave, b), 4);
    QCOMPARE(count(cmdSave, Qt::white), 2);
    QCOMPARE(cmdSave.backColor, a);
    QCOMPARE(cmdSave.backPressedColor, b);
    QCOMPARE(cmdSave.textColor, QColor(Qt::white));
}

void TestFormWidgets::xpButtonOwnEnabledSetting()
{
    QWidget form;
    XpButton* cmdEndYearProcessing = new XpButton(QStringLiteral("END YEAR"), &form);
    cmdEndYearProcessing->resize(120, 30);
    form.show();
    QSignalSpy clicks(cmdEndYearProcessing, &QAbstractButton::clicked);

    // setXpEnabled(false) swallows mouse clicks while the widget stays enabled and visible, and it
    // takes the button out of keyboard focus.
    cmdEndYearProcessing->setXpEnabled(false);
    QTest::mouseClick(cmdEndYearProcessing, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(cmdEndYearProcessing->isEnabled());
    QVERIFY(cmdEndYearProcessing->isVisible());
    QCOMPARE(cmdEndYearProcessing->focusPolicy(), Qt::NoFocus);

    cmdEndYearProcessing->setXpEnabled(true);
    // Re-enabling gives the button back a focus policy and lets clicks through again.
    QVERIFY(cmdEndYearProcessing->focusPolicy() != Qt::NoFocus);
    QTest::mouseClick(cmdEndYearProcessing, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestFormWidgets::xpButtonKeys()
{
    QWidget form;
    XpButton* cmdSave = new XpButton(QStringLiteral("SAVE"), &form);
    form.show();
    QApplication::setActiveWindow(&form);
    cmdSave->setFocus();
    QSignalSpy clicks(cmdSave, &QAbstractButton::clicked);
    // keyPressed carries the key code as its first argument and fires for every key, including
    // those that also press the button.
    QSignalSpy keys(cmdSave, &XpButton::keyPressed);
    // Enter presses the button, as Space does, on the main keyboard and
    // the keypad alike; other keys only raise keyPressed.
    QTest::keyClick(cmdSave, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    QTest::keyClick(cmdSave, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    QTest::keyClick(cmdSave, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 3);
    QTest::keyClick(cmdSave, Qt::Key_A);
    QCOMPARE(clicks.count(), 3);
    // Four key clicks give four keyPressed signals: Return reports 13 and Space 32.
    QCOMPARE(keys.count(), 4);
    QCOMPARE(keys.at(0).at(0).toInt(), 13);
    QCOMPARE(keys.at(1).at(0).toInt(), 32);

    // A button whose form answers Enter with a Tab is not pressed by it;
    // Space still presses it.
    cmdSave->setEnterMovesOn(true);
    QTest::keyClick(cmdSave, Qt::Key_Return);
    QCOMPARE(clicks.count(), 3);
    QTest::keyClick(cmdSave, Qt::Key_Space);
    QCOMPARE(clicks.count(), 4);

    // Switched off, it is pressed by nothing.
    cmdSave->setEnterMovesOn(false);
    // Enter-moves-on is turned off first, so only the XP disabled setting can be what blocks
    // Return.
    cmdSave->setXpEnabled(false);
    QTest::keyClick(cmdSave, Qt::Key_Return);
    QCOMPARE(clicks.count(), 4);
}

void TestFormWidgets::pictureButtonActsThroughClickAndKeys()
{
    QWidget form;
    PictureButton* cmdLogOn = new PictureButton(QStringLiteral("LOG ON"), &form);
    cmdLogOn->resize(100, 40);
    // A TitleImage of kind Close takes the object name "imgCancel", as checked at the end of this
    // test.
    TitleImage* imgCancel = new TitleImage(TitleImage::Close, &form);
    form.show();
    QApplication::setActiveWindow(&form);
    cmdLogOn->setFocus();
    QSignalSpy clicks(cmdLogOn, &PictureButton::clicked);
    QSignalSpy keys(cmdLogOn, &PictureButton::keyPressed);
    QTest::mouseClick(cmdLogOn, Qt::LeftButton);
    QTest::keyClick(cmdLogOn, Qt::Key_Return);
    QTest::keyClick(cmdLogOn, Qt::Key_Space);
    QTest::keyClick(cmdLogOn, Qt::Key_Tab);
    // Only the mouse click counts as a click. Return and Space raise keyPressed instead, and Tab
    // adds to neither count.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(keys.count(), 2);
    QCOMPARE(keys.at(0).at(0).toInt(), 13);
    QCOMPARE(keys.at(1).at(0).toInt(), 32);

    QSignalSpy closes(imgCancel, &TitleImage::clicked);
    QTest::mouseClick(imgCancel, Qt::LeftButton);
    QCOMPARE(closes.count(), 1);
    QCOMPARE(imgCancel->objectName(), QStringLiteral("imgCancel"));
}

// QTEST_MAIN builds a QApplication, which the widgets here need.
QTEST_MAIN(TestFormWidgets)
#include "tst_formwidgets.moc"
