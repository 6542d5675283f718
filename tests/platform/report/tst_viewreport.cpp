// The viewer window through QTest: a separate maximised window per report
// with its caption and zoom, page navigation, print and PDF export through
// dialogs that tests replace, and a message (no window) when a report
// cannot be made.

#include "platform/db/Database.h"
#include "platform/report/ShowReport.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QWindow>

using namespace corvans;
using namespace corvans::report;
using corvans::test::RecordingMessages;
using corvans::test::TestDatabase;

namespace {

// Each call builds a fresh Design over tblPartyInfo with three text columns, the third flagged
// urdu, rows ordered by PartyCode, a Title text object and a logo. A test can therefore change its
// copy, as opensWithThePageWidthInView does with landscape, without touching any other test.
Design accountsDesign()
{
    Design d;
    d.name = QStringLiteral("crAccountsTest");
    d.source = QStringLiteral("tblPartyInfo");
    d.fields = {{QStringLiteral("PartyCode"), FieldKind::Text},
                {QStringLiteral("PartyName"), FieldKind::Text},
                {QStringLiteral("PartyNameUrdu"), FieldKind::Text}};
    Column code;
    code.field = QStringLiteral("PartyCode");
    code.caption = QStringLiteral("A/C CODE");
    Column name;
    name.field = QStringLiteral("PartyName");
    name.caption = QStringLiteral("A/C NAME");
    Column urdu;
    urdu.field = QStringLiteral("PartyNameUrdu");
    urdu.caption = QStringLiteral("NAME URDU");
    urdu.urdu = true;
    d.columns = {code, name, urdu};
    d.orderBy = {QStringLiteral("PartyCode")};
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("ACCOUNTS")}};
    d.logo = true;
    return d;
}

// All rows go in under one transaction and one commit. Codes are zero-padded so that text order by
// PartyCode matches insertion order: i = 5 gives "17-10-005", i = 400 gives "17-10-400" and i =
// 1000 gives "17-11-000".
void addAccounts(db::Database& db, int count)
{
    db::Transaction tx(db);
    for (int i = 1; i <= count; ++i)
        db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, "
                               "UserName, EntryDate) VALUES (?, ?, ?, 'ADMINISTRATOR', ?)"),
                {QStringLiteral("17-%1-%2").arg(i / 1000 + 10).arg(i % 1000, 3, 10, QLatin1Char('0')),
                 QStringLiteral("ACCOUNT %1").arg(i), QStringLiteral("کھاتہ %1").arg(i),
                 QDate(2025, 7, 1)});
    tx.commit();
}

// The QPointer turns null once the window deletes itself on close, so the destructor closes only a
// window that is still alive. This keeps one test's viewer from outliving it. The arrow operator
// then yields null, so tests check window before using it.
struct Viewer {
    QPointer<frmViewReport> window;
    ~Viewer()
    {
        if (window)
            window->close();  // deletes itself
    }
    frmViewReport* operator->() const { return window.data(); }
};

}  // namespace

class TestViewReport : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function. The hooks are static and outlive a test, and printAndExport
    // installs lambdas capturing its locals by reference. Resetting them here drops those dangling
    // captures. Any test that reaches a dialog without installing its own hook then stops at once
    // instead of blocking on a modal dialog. The unreachable returns only give each lambda its
    // signature's type.
    void init()
    {
        frmViewReport::printerDialog() = [](QPrinter&, QWidget*) {
            qFatal("the real printer dialog would block the test");
            return false;
        };
        frmViewReport::pdfFileChooser() = [](QWidget*) {
            qFatal("the real file dialog would block the test");
            return QString();
        };
    }

    // showReport hands back the new window, which Viewer holds. The expected zoom is the smaller
    // of the asked 150 and the fit-to-width zoom, so a fit of 119 would make both the zoom and
    // spnZoom read 119.
    void opensMaximisedWithCaptionAndZoom()
    {
        TestDatabase t;
        addAccounts(t.db(), 5);
        Viewer v{showReport(t.db(), ReportJob(accountsDesign()), QStringLiteral("CHART OF ACCOUNT BY CODE"), 150)};
        QVERIFY(v.window);
        QVERIFY(v->isWindow());
        QVERIFY(v->parentWidget() == nullptr);
        QVERIFY(v->isVisible());
        QVERIFY(v->windowState() & Qt::WindowMaximized);
        QCOMPARE(v->windowTitle(), QStringLiteral("CHART OF ACCOUNT BY CODE"));
        // The caller's zoom, unless a page's width would not show at it.
        const int zoom = std::min(150, v->fitWidthZoom());
        QCOMPARE(v->zoom(), zoom);
        QCOMPARE(v->findChild<QSpinBox*>(QStringLiteral("spnZoom"))->value(), zoom);
        QCOMPARE(v->crViewer->objectName(), QStringLiteral("crViewer"));
        QCOMPARE(v->cmdPrintSetting->text(), QStringLiteral("PRINTER SETTING"));
        QCOMPARE(v->cmdPrintSetting->objectName(), QStringLiteral("cmdPrintSetting"));
        // Layout settles only after the maximised window is shown, so the width match is retried
        // rather than read at once.
        QTRY_COMPARE(v->cmdPrintSetting->width(), v->crViewer->width());
        // Pages are laid out after the window opens, so the page count is read only once layout
        // has finished; five rows fit on one page.
        QTRY_VERIFY(v->report()->finished());
        QCOMPARE(v->pageText(), QStringLiteral("Page 1 of 1"));
        QVERIFY(v->report()->page(0).allText().contains(QStringLiteral("کھاتہ 3")));
    }

    // Two calls must give two separate top-level windows. An empty caption falls back to "REPORT".
    void defaultCaptionAndIndependentWindows()
    {
        TestDatabase t;
        addAccounts(t.db(), 3);
        Viewer first{showReport(t.db(), ReportJob(accountsDesign()), QString(), 100)};
        Viewer second{showReport(t.db(), ReportJob(accountsDesign()), QString(), 120)};
        QVERIFY(first.window && second.window);
        QVERIFY(first.window != second.window);
        QCOMPARE(first->windowTitle(), QStringLiteral("REPORT"));
        QCOMPARE(second->windowTitle(), QStringLiteral("REPORT"));
        // Closing one window deletes only that one; the other keeps its own zoom.
        first->close();
        QTRY_VERIFY(!first.window);  // deleted on close
        QVERIFY(second->isVisible());
        QCOMPARE(second->zoom(), std::min(120, second->fitWidthZoom()));
    }

    // The zoom a page opens at shows its whole width in the window: a
    // landscape page at the zoom of a wide screen (ReportZoom of a 1366
    // pixel screen: 158) opens smaller, its right-hand columns in view.
    void opensWithThePageWidthInView_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("asked");
        QTest::newRow("portrait") << false << 158;
        QTest::newRow("landscape") << true << 158;
        QTest::newRow("landscape, small zoom kept") << true << 30;
    }
    // Whatever was asked, the opening zoom never exceeds it. It equals it whenever the page's
    // width fits at that zoom, as in the row asking 30. The page must then lie within the viewport
    // with no horizontal scroll range; the check is retried until the maximised layout settles.
    void opensWithThePageWidthInView()
    {
        QFETCH(bool, landscape);
        QFETCH(int, asked);
        TestDatabase t;
        addAccounts(t.db(), 5);
        Design d = accountsDesign();
        d.landscape = landscape;
        Viewer v{showReport(t.db(), ReportJob(d), QStringLiteral("ACCOUNTS"), asked)};
        QVERIFY(v.window);
        QVERIFY(v->zoom() <= asked);
        if (asked <= v->fitWidthZoom())
            QCOMPARE(v->zoom(), asked);
        QWidget* page = v->crViewer->widget();
        QTRY_VERIFY2(page->width() <= v->crViewer->viewport()->width(),
                     qPrintable(QStringLiteral("page %1 wide, viewer %2, zoom %3")
                                    .arg(page->width()).arg(v->crViewer->viewport()->width()).arg(v->zoom())));
        QCOMPARE(v->crViewer->horizontalScrollBar()->maximum(), 0);
    }

    // Fit to width as a sum: the page's width in pixels at 100 % against
    // the width of the area.
    void zoomToFitWidth_data()
    {
        // The rows fit pageWidth as points at 96 pixels per inch. For A4 landscape, 841.89 × 96 /
        // 72 ≈ 1122.5 pixels, and 1340 / 1122.5 ≈ 1.194 gives 119. For portrait, 1340 / 793.7 ≈
        // 1.688 gives 168, not 169, so the result rounds down. The area of 0 gives 25 and the
        // ratio 1260 gives 400, showing the limits of the range.
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("zoom");
        QTest::newRow("A4 landscape, 1366 screen") << 841.89 << 1340 << 119;
        QTest::newRow("A4 portrait, 1366 screen") << 595.28 << 1340 << 168;
        QTest::newRow("A4 portrait, 800 screen") << 595.28 << 780 << 98;
        QTest::newRow("no room") << 595.28 << 0 << 25;
        QTest::newRow("huge screen") << 595.28 << 10000 << 400;
    }
    void zoomToFitWidth()
    {
        QFETCH(double, pageWidth);
        QFETCH(int, area);
        QFETCH(int, zoom);
        // A static function, so no window or database is needed.
        QCOMPARE(frmViewReport::zoomToFit(pageWidth, area, 96), zoom);
    }

    // The zoom scales the page; the pages after the first come while idle,
    // and navigation stays within them.
    void zoomAndNavigation()
    {
        // Four hundred rows are enough for at least five pages, which the navigation steps below
        // rely on.
        TestDatabase t;
        addAccounts(t.db(), 400);
        Viewer v{showReport(t.db(), ReportJob(accountsDesign()), QStringLiteral("ACCOUNTS"), 100)};
        QVERIFY(v.window);
        QWidget* page = v->crViewer->widget();
        v->setZoom(100);  // it may open smaller, to show the page's width
        const QSize atHundred = page->size();
        // Doubling the zoom doubles both sides of the page widget, within two pixels of rounding.
        v->setZoom(200);
        QVERIFY(qAbs(page->width() - 2 * atHundred.width()) <= 2);
        QVERIFY(qAbs(page->height() - 2 * atHundred.height()) <= 2);
        QTRY_VERIFY(v->report()->finished());
        // The count is taken after layout finishes, so "Page 2 of N" uses the final N.
        const int pages = v->report()->pagesLaidOut();
        QVERIFY(pages >= 5);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdNextPage")), Qt::LeftButton);
        QCOMPARE(v->currentPage(), 1);
        QCOMPARE(v->pageText(), QStringLiteral("Page 2 of %1").arg(pages));
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdLastPage")), Qt::LeftButton);
        QCOMPARE(v->currentPage(), pages - 1);
        // Next on the last page stays there, and Previous on the first stays at 0: navigation
        // clamps at both ends.
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdNextPage")), Qt::LeftButton);
        QCOMPARE(v->currentPage(), pages - 1);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdFirstPage")), Qt::LeftButton);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdPreviousPage")), Qt::LeftButton);
        QCOMPARE(v->currentPage(), 0);
        // PRINTER SETTING does nothing.
        QTest::mouseClick(v->cmdPrintSetting, Qt::LeftButton);
        QVERIFY(v->isVisible());
    }

    // The keyboard is on the pages as the viewer opens: keys typed into its
    // window scroll and turn them with no click first, and Esc closes it.
    void keysReachThePagesAtOnce()
    {
        // The window must be active before keys are sent, or they would not reach it. Focus must
        // already be on crViewer, since no click is made.
        TestDatabase t;
        addAccounts(t.db(), 400);
        Viewer v{showReport(t.db(), ReportJob(accountsDesign()), QStringLiteral("ACCOUNTS"), 100)};
        QVERIFY(v.window);
        QVERIFY(QTest::qWaitForWindowActive(v.window));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->crViewer));
        // At 200 % a page is taller than the window, giving the vertical scroll bar a range; the
        // checks below depend on that.
        v->setZoom(200);  // taller than the window: the page scrolls
        QTRY_VERIFY(v->report()->finished());
        const int pages = v->report()->pagesLaidOut();
        QScrollBar* down = v->crViewer->verticalScrollBar();
        QVERIFY(down->maximum() > 0);
        // Keys go to the QWindow, as typed into the window, and Qt delivers them to the focus
        // widget.
        QWindow* window = v->windowHandle();

        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(down->value() > 0);
        QCOMPARE(v->currentPage(), 0);
        QTest::keyClick(window, Qt::Key_PageDown);
        QCOMPARE(v->currentPage(), 1);
        QCOMPARE(down->value(), 0);  // a new page is read from its top
        // The end of the report is the foot of its last page, where the
        // grand totals stand; Page Down there reaches it too.
        QTest::keyClick(window, Qt::Key_End);
        QCOMPARE(v->currentPage(), pages - 1);
        QCOMPARE(down->value(), down->maximum());
        // On the last page, Page Down scrolls to its foot instead of turning. Page Up turns back
        // to the previous page's top.
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(down->value() < down->maximum());
        QTest::keyClick(window, Qt::Key_PageDown);
        QCOMPARE(v->currentPage(), pages - 1);
        QCOMPARE(down->value(), down->maximum());
        QTest::keyClick(window, Qt::Key_PageUp);
        QCOMPARE(v->currentPage(), pages - 2);
        QCOMPARE(down->value(), 0);
        // Arriving on the last page from the one before lands at its top; only a Page Down already
        // on the last page goes to its foot.
        QTest::keyClick(window, Qt::Key_PageDown);
        QCOMPARE(v->currentPage(), pages - 1);
        QCOMPARE(down->value(), 0);  // from the top, as any page turned to
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Home);
        QCOMPARE(v->currentPage(), 0);
        QCOMPARE(down->value(), 0);
        // On the first page, Page Up with the page scrolled returns to its top instead of doing
        // nothing.
        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(down->value() > 0);
        QTest::keyClick(window, Qt::Key_PageUp);
        QCOMPARE(v->currentPage(), 0);
        QCOMPARE(down->value(), 0);

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!v.window);  // closed, and so deleted
    }

    // A hundred and twenty rows give a multi-page PDF. A size over 5000 bytes is taken as a sign
    // that the output holds the report and is not an empty file.
    void printAndExport()
    {
        TestDatabase t;
        addAccounts(t.db(), 120);
        RecordingMessages shown;
        Viewer v{showReport(t.db(), ReportJob(accountsDesign()), QStringLiteral("ACCOUNTS"), 100)};
        QVERIFY(v.window);
        QTemporaryDir dir;

        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        // The hook succeeds only when the viewer itself is the dialog's parent, so a true result
        // from printReport also shows the dialog was parented to it. The printer is redirected to
        // a PDF file in the temporary directory.
        frmViewReport::printerDialog() = [&](QPrinter& printer, QWidget* parent) {
            if (parent != v.window.data())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        };
        QVERIFY(v->printReport());
        QVERIFY(QFile(printed).size() > 5000);

        // A dialog that returns false cancels printing, and printReport reports false.
        frmViewReport::printerDialog() = [](QPrinter&, QWidget*) { return false; };
        QVERIFY(!v->printReport());

        const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
        frmViewReport::pdfFileChooser() = [&](QWidget*) { return exported; };
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdExport")), Qt::LeftButton);
        QVERIFY(QFile(exported).size() > 5000);

        // An empty path stands for a cancelled chooser: export fails, but no message is shown.
        frmViewReport::pdfFileChooser() = [](QWidget*) { return QString(); };
        QVERIFY(!v->exportReport());
        QVERIFY(shown.shown().isEmpty());

        // A path inside a missing subdirectory makes writing fail. This produces exactly one
        // message.
        frmViewReport::pdfFileChooser() = [&](QWidget*) { return dir.filePath(QStringLiteral("no/dir/x.pdf")); };
        QVERIFY(!v->exportReport());
        QCOMPARE(shown.shown().size(), 1);
        QVERIFY(shown.last().startsWith(QStringLiteral("The report could not be exported")));
    }

    // A report that cannot be made says why and opens no window.
    void failuresShowAMessage_data()
    {
        // The message column is matched with startsWith or contains, because the second row's text
        // is only a middle fragment of the full message.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("formula does not parse") << "tblPartyInfo" << "{tblPartyInfo.PartyCode} >="
                                                << "The report's selection formula is not valid";
        QTest::newRow("formula names another table") << "tblPartyInfo" << "{Ledger.UserName} = 'X'"
                                                     << "but the report reads tblPartyInfo";
        QTest::newRow("source missing") << "NoSuchView" << ""
                                        << "The report could not be read";
    }

    // No rows are added; each failure comes from the source or formula alone. For the
    // source-missing row, the formula is set empty.
    void failuresShowAMessage()
    {
        QFETCH(QString, source);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        TestDatabase t;
        RecordingMessages shown;
        ReportJob job(accountsDesign());
        job.setSource(source);
        job.setSelectionFormula(formula);
        // Counting top-level widgets before and after shows no window was left behind, even one
        // that was hidden.
        const int windows = QApplication::topLevelWidgets().size();
        QVERIFY(showReport(t.db(), job, QStringLiteral("X"), 100) == nullptr);
        QCOMPARE(shown.shown().size(), 1);
        QCOMPARE(shown.shown().first().kind, corvans::test::ShownMessage::Critical);
        QVERIFY2(shown.last().startsWith(message) || shown.last().contains(message), qPrintable(shown.last()));
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        // No override cursor may remain, so any busy cursor set while building the report is
        // restored on the failure path too.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot, with init
// before each. The moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestViewReport)
#include "tst_viewreport.moc"
