#pragma once
// Laying a report out on pages, one page at a time, as the rows arrive.
//
// A page is a list of drawing items in points on an A4 sheet (portrait or
// landscape); painting it on a screen, a printer or a PDF is Render's job.
// Lines have a fixed height, so nothing is measured to lay out a page, and
// the page N needs only the rows of pages 1 to N.

#include "platform/report/ReportJob.h"
#include "platform/report/RowSource.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <deque>
#include <memory>
#include <vector>

namespace corvans::report {

enum class FontRole { Normal, Bold, Small, Heading, Title, Urdu, UrduHeading };

struct TextItem {
    QRectF rect;
    QString text;
    FontRole font = FontRole::Normal;
    QColor colour = Qt::black;
    Align align = Align::Left;
    bool rightToLeft = false;
    QString object;  // the named object it prints, when it is one
};

struct BoxItem {
    QRectF rect;
    QColor fill;      // invalid: no fill
    QColor line;      // invalid: no outline
    QString object;
};

struct Page {
    int number = 0;  // from 1
    QSizeF size;     // points
    std::vector<BoxItem> boxes;
    std::vector<TextItem> texts;
    std::optional<QRectF> logo;  // where the logo goes on this page

    // Every text on the page, in order (tests, search).
    QStringList allText() const;
};

// Formatting of values as columns show them.
QString formatAmount(const Decimal& value);  // 1,234,567.50
QString formatDrCr(const Decimal& balance);  // "1,500.00 DR" / "200.00 CR"
QString formatValue(const QVariant& value, const Column& column);

class Paginator {
public:
    Paginator(const ReportJob& job, std::unique_ptr<RowSource> rows);

    // Lays out pages until page `index` (from 0) exists or the report ends.
    // Throws db::DbError when the rows fail to come.
    void ensurePage(int index);
    // Lays out one more page; false once the report is complete.
    bool layoutNextPage();
    void layoutAll();

    bool finished() const { return m_finished; }
    int pagesLaidOut() const { return int(m_pages.size()); }
    const Page& page(int index) const { return m_pages.at(size_t(index)); }
    const ReportJob& job() const { return m_job; }
    // Rows printed so far.
    long long rowCount() const { return m_rowCount; }

    static QSizeF pageSize(bool landscape);

private:
    struct Line {
        enum Kind { Detail, GroupHeading, GroupTotal, GrandTotal } kind;
        QStringList cells;  // per column (Detail, totals)
        QString text;       // group heading
    };
    bool fillPending();
    void startPage(Page& page) const;
    double headerBottom(Page& page) const;
    void placeLine(Page& page, const Line& line, double y) const;
    void placeColumnHeadings(Page& page, double y) const;
    void placeFooter(Page& page) const;
    QStringList totalCells(const std::vector<Decimal>& totals) const;
    std::vector<double> columnEdges(double left, double width) const;

    ReportJob m_job;
    std::unique_ptr<RowSource> m_rows;
    std::vector<Page> m_pages;
    std::deque<Line> m_pending;
    bool m_rowsDone = false;
    bool m_finished = false;
    long long m_rowCount = 0;
    int m_groupFieldIndex = -1;
    std::optional<QVariant> m_currentGroup;
    std::vector<int> m_columnFieldIndex;
    std::vector<Decimal> m_groupTotals;
    std::vector<Decimal> m_reportTotals;
    bool m_hasTotals = false;
};

}  // namespace corvans::report
