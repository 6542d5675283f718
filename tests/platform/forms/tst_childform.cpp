// Child forms in the main window: their place and size, the outer frame, the
// title, minimising, restoring and closing.
#include "platform/forms/ChildForm.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

using namespace corvans::forms;

namespace {

// The MDI area becomes the window's central widget. Showing the window and processing events gives
// the viewport its real size before any form is fitted.
struct MainWindow {
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    MainWindow()
    {
        window.setCentralWidget(area);
        // The comment's figures imply 15 twips per pixel, the ratio used by the worked numbers in
        // this file.
        window.resize(800, 600);  // 12000 x 9000 twips
        window.show();
        QApplication::processEvents();
    }
    // What the child forms measure against: the part of the window that
    // shows the child windows.
    QSize outer() const { return area->viewport()->size(); }
};

// A child form as the forms build it: outer frame, title frame, two images.
struct ChildForm {
    // The QPointer turns null when the form is deleted, which closeImageUnloadsTheForm waits for.
    // The frames, label and images are all children of the form.
    QPointer<QWidget> form = new QWidget;
    QWidget* frOuter = new QWidget(form);
    QWidget* frTitle = new QWidget(frOuter);
    QLabel* lblTitle = new QLabel(QStringLiteral("SALE INVOICE"), frTitle);
    // The images belong to the form itself, not to the title frame.
    TitleImage* imgMinimize = new TitleImage(TitleImage::Minimize, form);
    TitleImage* imgCancel = new TitleImage(TitleImage::Close, form);
    ChildForm()
    {
        frOuter->resize(540, 330);  // 8100 x 4950 twips
        frTitle->setGeometry(0, 0, 600, 60);  // 9000 x 900 twips
        imgMinimize->move(500, 10);
        imgCancel->move(540, 10);
    }
};

}  // namespace

class TestChildForm : public QObject {
    Q_OBJECT
private slots:
    void layoutRulesInTwips_data();
    void layoutRulesInTwips();
    void formFillsThePartThatShowsChildWindows();
    void sidePanelKeepsTheCloseImageInView();
    void outerFrameAndTitle();
    void minimiseThenRestoreRefitsTheForm();
    void closeImageUnloadsTheForm();
    void firstShowStepsRunOnceInOrder();
};

// The left offset is half of (main − frame), clamped at 0. For example, (12000 − 8000) / 2 = 2000,
// a 15000-wide frame gives 0, and (12001 − 8000) / 2 = 2000.5 keeps its half twip.
void TestChildForm::layoutRulesInTwips_data()
{
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<int>("mainHeight");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeight");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::newRow("frame inside") << 12000 << 9000 << 8000 << 5000 << 2000.0 << 2000.0;
    QTest::newRow("frame wider than the window") << 12000 << 9000 << 15000 << 5000 << 0.0 << 2000.0;
    QTest::newRow("frame higher than the window") << 12000 << 9000 << 8000 << 9600 << 2000.0 << 0.0;
    QTest::newRow("frame as large as the window") << 12000 << 9000 << 12000 << 9000 << 0.0 << 0.0;
    QTest::newRow("odd difference") << 12001 << 9001 << 8000 << 5000 << 2000.5 << 2000.5;
}

void TestChildForm::layoutRulesInTwips()
{
    QFETCH(int, mainWidth);
    QFETCH(int, mainHeight);
    QFETCH(int, frameWidth);
    QFETCH(int, frameHeight);
    QFETCH(double, left);
    QFETCH(double, top);
    QCOMPARE(layout::outerFrameLeft(mainWidth, frameWidth), left);
    QCOMPARE(layout::outerFrameTop(mainHeight, frameHeight), top);

    // For a 9000-twip title frame the label is 9000 − 2 × 50 = 8900 wide, starting 50 in.
    const layout::Rect title = layout::titleLabel(9000);
    QCOMPARE(title.width, 8900.0);
    QCOMPARE(title.left, 50.0);
    QCOMPARE(title.top, 120.0);
    QCOMPARE(title.height, 570.0);
    // The close image sits at 8545 across in a 9000-wide bar and 445 down in a 900-high one.
    QCOMPARE(layout::titleBarCloseLeft(9000), 8545);
    QCOMPARE(layout::titleBarCloseTop(900), 445);
}

// With the shortcut panel beside the child windows, the form and its close
// image are measured against the part that holds them.
void TestChildForm::sidePanelKeepsTheCloseImageInView()
{
    QMainWindow window;
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    // The panel's fixed 150 pixels take width from the area. The form must therefore measure
    // against the area, not the window.
    panel->setFixedWidth(150);
    auto* area = new QMdiArea;
    row->addWidget(panel);
    row->addWidget(area, 1);
    window.setCentralWidget(central);
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    ChildForm child;
    FitFormToMainWindowWithClose(child.form, child.imgCancel, area);
    QMdiSubWindow* sub = subWindowOf(child.form);
    QVERIFY(sub);
    QCOMPARE(sub->width(), area->width());
    // The close image's right edge must stay within the area's width.
    QVERIFY(child.imgCancel->x() + child.imgCancel->width() <= area->width());
}

// The form covers the part of the main window below the menu bar and beside
// the panel, so that nothing of it lies below the window's bottom edge.
void TestChildForm::formFillsThePartThatShowsChildWindows()
{
    MainWindow main;
    ChildForm child;
    FitFormToMainWindowWithClose(child.form, child.imgCancel, main.area);
    QMdiSubWindow* sub = subWindowOf(child.form);
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), main.area);
    // The fitted sub-window has no frame of its own and covers the viewport from its top-left
    // corner.
    QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), main.outer()));
    QCOMPARE(sub->geometry(), main.area->viewport()->rect());
    // 2200 twips left of the main window's right edge, whatever the form's width.
    QCOMPARE(child.imgCancel->x(), twipsToPixels(pixelsToTwips(main.outer().width()) - 2200));
    // y keeps the 10 pixels that ChildForm gave the image; only x is set.
    QCOMPARE(child.imgCancel->y(), 10);

    // The main window is read anew at every call.
    main.window.resize(1000, 700);
    QApplication::processEvents();
    // FitFormToMainWindow takes only the form, yet it fits the new 1000 × 700 viewport, so no size
    // is kept from the first fit.
    FitFormToMainWindow(child.form);
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), main.outer()));
    QCOMPARE(main.outer(), main.area->viewport()->size());
}

void TestChildForm::outerFrameAndTitle()
{
    MainWindow main;
    ChildForm child;
    FitFormToMainWindowWithClose(child.form, child.imgCancel, main.area);
    // Centring runs after fitting, against the viewport measured in twips.
    CenterOuterFrame(child.form, child.frOuter);
    // Centred: (12000 - 8100) / 2 = 1950 twips; (9000 - 4950) / 2 = 2025.
    const QSize outer = main.outer();
    QCOMPARE(child.frOuter->pos(),
             QPoint(twipsToPixels(layout::outerFrameLeft(pixelsToTwips(outer.width()), 8100)),
                    twipsToPixels(layout::outerFrameTop(pixelsToTwips(outer.height()), 4950))));

    FormatTitleLabel(child.lblTitle, child.frTitle);
    QCOMPARE(child.lblTitle->geometry(), QRect(twipsToPixels(50), twipsToPixels(120), twipsToPixels(8900),
                                               twipsToPixels(570)));
    // autoFillBackground is needed for the palette's Window colour to be painted behind the text.
    QVERIFY(child.lblTitle->autoFillBackground());
    QCOMPARE(child.lblTitle->palette().color(QPalette::Window), QColor(128, 64, 0));
    QCOMPARE(child.lblTitle->palette().color(QPalette::WindowText), QColor(Qt::white));

    // The minimise image is hidden, and the close image moves to the title-bar position checked in
    // layoutRulesInTwips.
    FormatTitleBar(child.lblTitle, child.frTitle, child.imgMinimize, child.imgCancel);
    QVERIFY(child.imgMinimize->isHidden());
    QCOMPARE(child.imgCancel->pos(), QPoint(twipsToPixels(8545), twipsToPixels(445)));
}

void TestChildForm::minimiseThenRestoreRefitsTheForm()
{
    MainWindow main;
    ChildForm child;
    // The title given here is what the minimised sub-window shows in place of the frameless look.
    attachChildWindow(child.form, child.imgMinimize, child.imgCancel, QStringLiteral("OTHER SERVICES"));
    FitFormToMainWindowWithClose(child.form, child.imgCancel, main.area);
    QMdiSubWindow* sub = subWindowOf(child.form);
    sub->show();
    QApplication::processEvents();
    QVERIFY(!IsMinimized(child.form));

    QTest::mouseClick(child.imgMinimize, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(sub->isMinimized());
    QVERIFY(IsMinimized(child.form));
    QCOMPARE(sub->windowTitle(), QStringLiteral("OTHER SERVICES"));
    // While minimised, the sub-window gets its frame back so the title can show.
    QVERIFY(!(sub->windowFlags() & Qt::FramelessWindowHint));

    sub->showNormal();
    QApplication::processEvents();
    QApplication::processEvents();
    QVERIFY(!sub->isMinimized());
    QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(sub->windowTitle(), QString());
    // Restoring makes it frameless again, clears the title and refits it to the full viewport.
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), main.outer()));
}

void TestChildForm::closeImageUnloadsTheForm()
{
    MainWindow main;
    ChildForm child;
    attachChildWindow(child.form, child.imgMinimize, child.imgCancel, QStringLiteral("SALE"));
    FitFormToMainWindowWithClose(child.form, child.imgCancel, main.area);
    subWindowOf(child.form)->show();
    QApplication::processEvents();
    QTest::mouseClick(child.imgCancel, Qt::LeftButton);
    // QTRY_VERIFY keeps processing events until the timeout, so a deletion that completes later
    // through the event loop is still seen.
    QTRY_VERIFY(child.form.isNull());
    // The sub-window left the area together with the form.
    QVERIFY(main.area->subWindowList().isEmpty());
}

// A base form's first-show layout runs before its subclass's, each once:
// hiding and showing again runs nothing.
void TestChildForm::firstShowStepsRunOnceInOrder()
{
    QWidget form;
    QStringList ran;
    onFirstShow(&form, [&] { ran << QStringLiteral("base"); });
    onFirstShow(&form, [&] { ran << QStringLiteral("subclass"); });
    // Registering the steps runs neither of them.
    QVERIFY(ran.isEmpty());
    form.show();
    QCOMPARE(ran, (QStringList{QStringLiteral("base"), QStringLiteral("subclass")}));
    form.hide();
    form.show();
    // The second show ran no step, so the list still holds two.
    QCOMPARE(ran.size(), 2);
}

// QTEST_MAIN creates the application object that these widget tests need.
QTEST_MAIN(TestChildForm)
#include "tst_childform.moc"
