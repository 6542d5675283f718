#pragma once
// Laying a report out on pages, one page at a time, as the rows arrive.
//
// A page is a list of drawing items in points on an A4 sheet (portrait or
// landscape); painting it on a screen, a printer or a PDF is Render's job.
// Lines have a fixed height, so nothing is measured to lay out a page, and
// the page N needs only the rows of pages 1 to N.
//
// Every total, subtotal, net and running balance is summed here, in Decimal,
// from the rows as they are read; no figure comes from the database's sums.
// A design with a DocumentLayout prints documents (DocumentLayout.cpp);
// every other design prints a table.

#include "platform/report/Page.h"
#include "platform/report/PageStore.h"
#include "platform/report/ReportJob.h"
#include "platform/report/RowSource.h"

#include <deque>
#include <memory>
#include <vector>

namespace corvans::report {

// Formatting of values as columns show them.
QString formatAmount(const Decimal& value);  // 1,234,567.50
QString formatDrCr(const Decimal& balance);  // "1,500.00 DR" / "200.00 CR"
QString formatValue(const QVariant& value, const Column& column);
// A Decimal as a column shows it (its numberText, else its format).
QString formatNumber(const Decimal& value, const Column& column);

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
    int pagesLaidOut() const { return m_pages.size(); }
    // The page `index` (from 0) as it was laid out. The pages are kept
    // compactly (PageStore), so this is a copy made now.
    Page page(int index) const { return m_pages.page(index); }
    const ReportJob& job() const { return m_job; }
    // Rows printed so far (rows folded into an opening balance are not).
    long long rowCount() const { return m_rowCount; }
    // The orientation the pages have (the design's, or landscape because
    // the columns are too wide for portrait).
    bool landscape() const { return m_landscape; }

    static QSizeF pageSize(bool landscape);

private:
    struct Line {
        enum Kind {
            Detail, Opening, GroupHeading, GroupTotal, SectionHeading, SectionTotal, Net, GrandTotal
        } kind;
        QStringList cells;  // per column (Detail, Opening, totals)
        QString text;       // a heading, or the label of a total line
    };
    // Reads rows until at least one line is pending; false at the end.
    bool fillPending();
    void finishRows();
    void addDetail(const ReportRow& row);
    void openSection(int index);
    void closeSection();
    void emitOpening();
    std::optional<ReportRow> nextRow();
    Decimal rowAmount(const ReportRow& row) const;
    double headerBottom(Page& page) const;
    void placeLine(Page& page, const Line& line, double y) const;
    void placeColumnHeadings(Page& page, double left, double width, double y) const;
    void placeCells(Page& page, const QStringList& cells, const std::vector<double>& edges, double y,
                    double h, bool bold) const;
    void placeFooter(Page& page) const;
    QStringList totalCells(const std::vector<Decimal>& totals, bool balance = true) const;
    std::vector<double> columnEdges(double left, double width) const;
    double lineHeight() const;
    Decimal cellNumber(const ReportRow& row, size_t column) const;

    // Documents (DocumentLayout.cpp).
    bool layoutDocumentPage();
    void placeBlock(Page& page, const Block& block, double left, double top) const;

    ReportJob m_job;
    std::unique_ptr<RowSource> m_rows;
    std::optional<ReportRow> m_peeked;
    PageStore m_pages;
    std::deque<Line> m_pending;
    bool m_rowsDone = false;
    bool m_finished = false;
    bool m_landscape = false;
    long long m_rowCount = 0;
    int m_groupFieldIndex = -1;
    std::optional<QVariant> m_currentGroup;
    std::vector<int> m_columnFieldIndex;
    std::vector<std::vector<int>> m_columnSumOf;  // RowTotal: field indexes
    std::vector<Decimal> m_groupTotals;
    std::vector<Decimal> m_reportTotals;
    bool m_hasTotals = false;
    // Running balance.
    int m_amountIndex = -1, m_debitIndex = -1, m_creditIndex = -1, m_openingDateIndex = -1;
    Decimal m_balance;
    bool m_openingDone = true;
    // Sections.
    int m_sectionFieldIndex = -1;
    int m_currentSection = -1;
    std::vector<Decimal> m_sectionTotals;              // of the section printing now
    std::vector<std::vector<Decimal>> m_sectionSums;  // per section, for the net line
    // Documents.
    QVariant m_documentKey;
    ReportRow m_documentFirst;
    std::vector<Decimal> m_documentSums;  // per field
    bool m_documentOpen = false;
};

}  // namespace corvans::report
