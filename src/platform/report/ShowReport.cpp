/*
 * Builds a report's paginator and lays out its first page under a wait cursor. If that fails, it
 * shows the error as a message and returns null. Otherwise it hands the paginator to a new viewer
 * window, shows it maximised in front and sets its zoom.
 */
#include "platform/report/ShowReport.h"

#include "platform/db/Database.h"
#include "platform/forms/Messages.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

namespace corvans::report {

namespace {

// Holds the wait cursor for exactly its own lifetime, so every way out of the scope, thrown
// exceptions included, restores the cursor; copying is deleted so the restore runs once.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

std::unique_ptr<Paginator> makeReport(db::Database& db, const ReportJob& job)
{
    return std::make_unique<Paginator>(job, openRows(job, db));
}

frmViewReport* showReport(db::Database& db, const ReportJob& job, const QString& caption, int zoom)
{
    std::unique_ptr<Paginator> report;
    QString error;
    {
        // The cursor's scope ends before any message box is shown, so an error message never
        // appears under the hourglass.
        Hourglass hourglass;
        try {
            report = makeReport(db, job);
            report->ensurePage(0);
        } catch (const FormulaError& e) {
            error = e.message();
        } catch (const db::DbError& e) {
            error = QStringLiteral("The report could not be read: %1").arg(e.message());
        }
    }
    if (!error.isEmpty()) {
        report.reset();
        messages().critical(error);
        return nullptr;
    }
    // The viewer has no parent and deletes itself when closed, so the returned pointer is not the
    // caller's to delete.
    auto* viewer = new frmViewReport;
    if (!caption.isEmpty())
        viewer->setWindowTitle(caption);
    viewer->setReport(std::move(report));
    viewer->viewReport();
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    // The caller's zoom, but never so large that a page's right-hand
    // columns are off the screen.
    viewer->setZoom(std::min(zoom, viewer->fitWidthZoom()));
    return viewer;
}

}  // namespace corvans::report
