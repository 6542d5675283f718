/*
 * Shows a Paginator's pages one at a time in a scroll area, drawing the current page through a
 * PageView sized to the zoom, and lays out further pages from a zero-interval timer a batch at a
 * time. Buttons, keys and the zoom spin box all go through showPage and setZoom, which clamp their
 * argument and then call refresh. refresh copies the current page into the view and rewrites the
 * page label. A database error while laying out is shown as a message and leaves the viewer on the
 * pages already laid out. Printing and PDF export run through replaceable static hooks and refresh
 * the view afterwards.
 */
#include "platform/report/frmViewReport.h"

#include "platform/db/Database.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SuggestedFile.h"
#include "platform/report/Render.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvans::report {

// One page at the viewer's zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    // The fixed size is the page size in points times zoom times dots per inch over 72 points per
    // inch; e.g. a 595-point-wide page at 100% and 96 dpi is about 793 pixels wide. With no page,
    // the portrait page size keeps the area page-shaped.
    void show(std::optional<Page> page, const QString& logoPath, int zoom)
    {
        m_page = std::move(page);
        m_logoPath = logoPath;
        const QSizeF size = m_page ? m_page->size : Paginator::pageSize(false);
        const double scale = zoom / 100.0 * logicalDpiX() / 72.0;
        setFixedSize((size * scale).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // With no page laid out the whole widget is painted white.
        if (!m_page) {
            painter.fillRect(rect(), Qt::white);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // paintPage gets the widget's full rectangle, so the drawing is scaled to whatever size
        // show() fixed.
        paintPage(painter, *m_page, QRectF(rect()), m_logoPath);
    }

private:
    std::optional<Page> m_page;  // a copy: the report keeps its pages compactly
    QString m_logoPath;
};

namespace {
// Pages laid out per timer tick before control goes back to the event loop.
constexpr int kPagesPerIdleStep = 10;
// The zoom range in percent, shared by the spin box, setZoom and zoomToFit.
constexpr int kMinZoom = 25;
constexpr int kMaxZoom = 400;
}

frmViewReport::frmViewReport(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmViewReport"));
    // Each viewer deletes itself when closed, so a viewer returned by showReport needs no delete
    // from its caller.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("REPORT"));

    auto* buttons = new QHBoxLayout;
    // Buttons take the focus only by Tab, so a click leaves the keyboard on the pages.
    auto addButton = [&](const QString& name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    addButton(QStringLiteral("cmdFirstPage"), QStringLiteral("|<"), [this] { showPage(0); });
    // showPage lays out the page if needed and clamps the index, so Previous on the first page
    // keeps it shown.
    addButton(QStringLiteral("cmdPreviousPage"), QStringLiteral("<"), [this] { showPage(m_current - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    buttons->addWidget(m_pageLabel);
    addButton(QStringLiteral("cmdNextPage"), QStringLiteral(">"), [this] { showPage(m_current + 1); });
    addButton(QStringLiteral("cmdLastPage"), QStringLiteral(">|"), [this] { lastPage(); });
    buttons->addSpacing(20);
    m_zoomBox = new QSpinBox(this);
    m_zoomBox->setObjectName(QStringLiteral("spnZoom"));
    m_zoomBox->setRange(kMinZoom, kMaxZoom);
    m_zoomBox->setSingleStep(10);
    m_zoomBox->setSuffix(QStringLiteral(" %"));
    // The value is set before the connection below, so the initial value does not call setZoom.
    m_zoomBox->setValue(m_zoom);
    // setZoom writes the box back only when its value differs, so this connection does not loop.
    connect(m_zoomBox, &QSpinBox::valueChanged, this, [this](int value) { setZoom(value); });
    buttons->addWidget(m_zoomBox);
    buttons->addSpacing(20);
    addButton(QStringLiteral("cmdPrint"), QStringLiteral("PRINT"), [this] { printReport(); });
    addButton(QStringLiteral("cmdExport"), QStringLiteral("EXPORT PDF"), [this] { exportReport(); });
    buttons->addStretch();

    crViewer = new QScrollArea(this);
    crViewer->setObjectName(QStringLiteral("crViewer"));
    crViewer->setAlignment(Qt::AlignHCenter);
    crViewer->setBackgroundRole(QPalette::Dark);
    // The scroll area owns the PageView and centres it horizontally when it is narrower than the
    // viewport.
    m_view = new PageView(crViewer);
    crViewer->setWidget(m_view);

    cmdPrintSetting = new QPushButton(QStringLiteral("PRINTER SETTING"), this);
    cmdPrintSetting->setObjectName(QStringLiteral("cmdPrintSetting"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(crViewer, 1);
    layout->addWidget(cmdPrintSetting);  // as wide as the viewer

    // The keyboard is on the pages from the start: arrows scroll the page,
    // Page Up and Page Down turn it, Home and End go to the top of the first
    // and the foot of the last page (Page Down on the last page and Page Up
    // on the first scroll to its foot and its top); Esc closes the window as
    // its close button does.
    crViewer->setFocusPolicy(Qt::StrongFocus);
    // eventFilter sees the keys before the scroll area acts on them.
    crViewer->installEventFilter(this);
    // Focus given to the window passes on to the scroll area.
    setFocusProxy(crViewer);
    crViewer->setFocus();
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    m_idleLayout = new QTimer(this);
    // A zero-interval timer fires whenever the event loop is free, so layout runs between user
    // events; viewReport starts it and layoutMore stops it once the report is finished or fails.
    m_idleLayout->setInterval(0);
    connect(m_idleLayout, &QTimer::timeout, this, [this] { layoutMore(); });
    // With no report yet this shows a blank portrait page and an empty page label.
    refresh();
}

frmViewReport::~frmViewReport() = default;

bool frmViewReport::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the scroll area are taken here; everything else goes to the default
    // filter.
    if (watched != crViewer || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys held with Ctrl, Alt or Meta are left to the scroll area and the window's shortcuts.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QScrollBar* down = crViewer->verticalScrollBar();
    switch (key->key()) {
    case Qt::Key_PageDown: {
        // Past the last page the keys still reach its foot, where the
        // report's grand totals stand.
        const int shown = m_current;
        showPage(m_current + 1);
        if (m_current == shown)
            down->setValue(down->maximum());
        return true;
    }
    case Qt::Key_PageUp: {
        const int shown = m_current;
        showPage(m_current - 1);
        if (m_current == shown)
            down->setValue(down->minimum());
        return true;
    }
    case Qt::Key_Home:
        showPage(0);
        // showPage resets the scroll only when the page changes, so Home sets the top itself for
        // the case where the first page is already shown.
        down->setValue(down->minimum());
        return true;
    case Qt::Key_End:
        // The report's end: the last page, scrolled to its foot.
        lastPage();
        // lastPage lays out every remaining page before showing the last one, so End on a long
        // report waits for the whole layout.
        down->setValue(down->maximum());
        return true;
    default:
        return false;  // the arrows scroll the page
    }
}

void frmViewReport::lastPage()
{
    // layoutAll runs to the end in one call; on a database error the viewer still goes to the last
    // page laid out so far, and showPage clamps an index of -1 to 0.
    if (!m_report)
        return;
    try {
        m_report->layoutAll();
    } catch (const db::DbError& e) {
        messages().critical(QStringLiteral("The report could not be read: %1").arg(e.message()));
    }
    showPage(m_report->pagesLaidOut() - 1);
}

void frmViewReport::setReport(std::unique_ptr<Paginator> report)
{
    // The timer stops before the old report is released, so no tick lays out a report that is
    // being replaced.
    m_idleLayout->stop();
    m_report = std::move(report);
    m_current = 0;
    refresh();
}

void frmViewReport::viewReport()
{
    if (!m_report)
        return;
    try {
        // Lays out the first page if it is not yet; on failure the message is shown and the idle
        // timer is not started.
        m_report->ensurePage(0);
    } catch (const db::DbError& e) {
        messages().critical(QStringLiteral("The report could not be read: %1").arg(e.message()));
        return;
    }
    showPage(0);
    // The idle timer runs only while pages remain to be laid out.
    if (!m_report->finished())
        m_idleLayout->start();
}

void frmViewReport::layoutMore()
{
    if (!m_report || m_report->finished()) {
        m_idleLayout->stop();
        return;
    }
    try {
        // The empty loop stops after ten pages or as soon as layoutNextPage returns false; e.g.
        // with three pages left, one tick lays out three and the report is finished.
        for (int i = 0; i < kPagesPerIdleStep && m_report->layoutNextPage(); ++i) {
        }
    } catch (const db::DbError& e) {
        m_idleLayout->stop();
        messages().critical(QStringLiteral("The report could not be read: %1").arg(e.message()));
    }
    if (m_report->finished())
        m_idleLayout->stop();
    // The shown page stays the same; refresh updates the page count in the label and drops its "+"
    // once the report is finished.
    refresh();
}

void frmViewReport::setZoom(int percent)
{
    // Values outside 25..400 are clamped; e.g. setZoom(500) shows 400%.
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    // Setting the box emits valueChanged, which calls setZoom again with the same value; this
    // check makes that second call skip the write.
    if (m_zoomBox->value() != m_zoom)
        m_zoomBox->setValue(m_zoom);
    refresh();
}

int frmViewReport::zoomToFit(double pageWidth, int areaWidth, double dpi)
{
    // Non-positive inputs give the smallest zoom rather than dividing by zero or by a negative
    // width.
    if (pageWidth <= 0 || dpi <= 0 || areaWidth <= 0)
        return kMinZoom;
    // The area width over the page's width in pixels at 100%; e.g. an 842-point page at 96 dpi is
    // 1122.67 pixels, so an area of 1000 pixels gives floor(89.07) = 89%.
    const int percent = int(std::floor(areaWidth * 100.0 / (pageWidth * dpi / 72.0)));
    return std::clamp(percent, kMinZoom, kMaxZoom);
}

int frmViewReport::fitWidthZoom() const
{
    // Uses the screen the window is on, else the primary screen, else the window's own width when
    // no screen is known.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int available = shown ? shown->availableGeometry().width() : width();
    // The window's own frame, the viewer's frame and its vertical scroll bar
    // take their share of the width.
    const int frame = std::max(0, frameGeometry().width() - geometry().width());
    const int area = available - frame - 2 * crViewer->frameWidth()
        - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, crViewer) - 4;
    // Without a report the portrait page width is used.
    const bool landscape = m_report && m_report->landscape();
    return zoomToFit(Paginator::pageSize(landscape).width(), area, m_view->logicalDpiX());
}

void frmViewReport::showPage(int index)
{
    if (!m_report)
        return;
    try {
        m_report->ensurePage(index);
    } catch (const db::DbError& e) {
        messages().critical(QStringLiteral("The report could not be read: %1").arg(e.message()));
    }
    const int shown = m_current;
    // The index is clamped to the pages laid out; e.g. with 7 laid out, index 9 becomes 6, and
    // with none laid out it becomes 0.
    m_current = std::clamp(index, 0, std::max(0, m_report->pagesLaidOut() - 1));
    refresh();
    if (m_current != shown)  // another page is read from its top
        crViewer->verticalScrollBar()->setValue(0);
}

QString frmViewReport::pageText() const
{
    // The label stays empty while no page is laid out.
    if (!m_report || m_report->pagesLaidOut() == 0)
        return {};
    return QStringLiteral("Page %1 of %2%3")
        .arg(m_current + 1)
        .arg(m_report->pagesLaidOut())
        .arg(m_report->finished() ? QString() : QStringLiteral("+"));
}

void frmViewReport::refresh()
{
    std::optional<Page> page;
    // When the current page is not laid out, for example when there is none yet, the view shows a
    // blank page.
    if (m_report && m_current < m_report->pagesLaidOut())
        page = m_report->page(m_current);
    m_view->show(std::move(page), m_report ? m_report->job().logoPath() : QString(), m_zoom);
    m_pageLabel->setText(pageText());
}

bool frmViewReport::printReport()
{
    if (!m_report)
        return false;
    // The printer starts in the report's orientation; the dialog may change it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_report->landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The hook gets the printer and this window as parent; tests assign another function to the
    // returned reference.
    if (!printerDialog()(printer, this))
        return false;
    try {
        paintAll(*m_report, printer);
    } catch (const db::DbError& e) {
        messages().critical(QStringLiteral("The report could not be read: %1").arg(e.message()));
        return false;
    }
    refresh();
    return true;
}

bool frmViewReport::exportReport()
{
    if (!m_report)
        return false;
    const QString path = pdfFileChooser()(this);
    // An empty path means the chooser was cancelled; nothing is written.
    if (path.isEmpty())
        return false;
    QString error;
    try {
        // exportPdf returns an error text, empty on success; a database error becomes the same
        // kind of text, so both reach the one message below.
        error = exportPdf(*m_report, path);
    } catch (const db::DbError& e) {
        error = e.message();
    }
    refresh();
    if (!error.isEmpty()) {
        messages().critical(QStringLiteral("The report could not be exported: %1").arg(error));
        return false;
    }
    return true;
}

std::function<bool(QPrinter&, QWidget*)>& frmViewReport::printerDialog()
{
    // The static lives for the whole process, so a replacement assigned through the returned
    // reference stays until it is replaced again.
    static std::function<bool(QPrinter&, QWidget*)> dialog = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog box(&printer, parent);
        return box.exec() == QDialog::Accepted;
    };
    return dialog;
}

// The name the export suggests: the report's title, else its design's name.
static QString exportBaseName(const QWidget* parent)
{
    // The chooser receives only a QWidget; for any widget other than a viewer with a report the
    // suggested name is empty.
    const auto* viewer = qobject_cast<const frmViewReport*>(parent);
    if (!viewer || !viewer->report())
        return QString();
    const ReportJob& job = viewer->report()->job();
    // A blank title, after trimming, falls back to the design's name.
    const QString title = job.text(job.design().titleObject).trimmed();
    return title.isEmpty() ? job.design().name : title;
}

std::function<QString(QWidget*)>& frmViewReport::pdfFileChooser()
{
    static std::function<QString(QWidget*)> chooser = [](QWidget* parent) {
        // The suggested start path is built from that name, today's date and the pdf extension.
        const QString start = forms::suggestedFilePath(exportBaseName(parent), QDate::currentDate(),
                                                       QStringLiteral("pdf"));
        const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("EXPORT PDF"), start,
                                                          QStringLiteral("PDF (*.pdf)"));
        return forms::withExtension(path, QStringLiteral("pdf"));
    };
    return chooser;
}

}  // namespace corvans::report
