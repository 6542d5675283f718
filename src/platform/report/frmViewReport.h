#pragma once
// The report viewer: a separate, maximised top-level window per report
// (never a child of the main window), so several reports can be open side by
// side. It shows laid-out pages with zoom and page navigation, prints through
// the system's printer dialog and exports to PDF. The pages after the first
// are laid out while the window is idle.
//
// The printer dialog and the PDF file dialog are hooks, so that tests never
// open a modal dialog.

#include "platform/report/Layout.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace corvans::report {

class PageView;

class frmViewReport : public QWidget {
    Q_OBJECT
public:
    explicit frmViewReport(QWidget* parent = nullptr);
    ~frmViewReport() override;

    // The viewer control and the button the window carries.
    QScrollArea* crViewer = nullptr;
    QPushButton* cmdPrintSetting = nullptr;  // "PRINTER SETTING": does nothing

    void setReport(std::unique_ptr<Paginator> report);
    Paginator* report() const { return m_report.get(); }
    // Lays out and shows the first page, then the rest while idle.
    void viewReport();

    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    // The largest zoom at which a page's whole width shows in the viewer
    // area of a window as wide as the screen's available geometry.
    int fitWidthZoom() const;
    int currentPage() const { return m_current; }  // from 0
    void showPage(int index);
    QString pageText() const;  // "Page 2 of 7" ("of 7+" while still laying out)

    // Prints every page after the printer dialog; false when cancelled.
    bool printReport();
    // Exports to a PDF file chosen by the user; false when cancelled or failed.
    bool exportReport();

    // The dialogs, replaceable by tests. The printer dialog returns whether
    // to print; the file chooser returns a path or "" to cancel.
    static std::function<bool(QPrinter&, QWidget*)>& printerDialog();
    // The zoom at which a page `pageWidth` points wide takes at most
    // `areaWidth` pixels of a screen of `dpi` dots per inch.
    static int zoomToFit(double pageWidth, int areaWidth, double dpi);
    static std::function<QString(QWidget*)>& pdfFileChooser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutMore();
    void lastPage();
    void refresh();

    std::unique_ptr<Paginator> m_report;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QSpinBox* m_zoomBox = nullptr;
    QTimer* m_idleLayout = nullptr;
    int m_zoom = 100;
    int m_current = 0;
};

}  // namespace corvans::report
