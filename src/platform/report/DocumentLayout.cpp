// Documents: an invoice or a voucher laid out as placed blocks of labels and
// values under the business header, with its lines as a table in a placed
// area. One document is the run of rows with one key; it takes one page, or
// more when its lines do not fit, and the blocks marked lastPageOnly (the
// totals) print on its last page only. Rows are read as the pages are laid
// out, one row ahead.

#include "platform/report/Layout.h"

#include "platform/report/LayoutMetrics.h"

namespace corvans::report {

using namespace metrics;

bool Paginator::layoutDocumentPage()
{
    const Design& design = m_job.design();
    const DocumentLayout& document = *design.document;
    // This is -1 when no key is named or the named field is absent; then sameDocument accepts
    // every row and the whole report is one document.
    const int keyIndex = document.keyField.isEmpty() ? -1 : design.fieldIndex(document.keyField);
    if (!m_documentOpen) {
        std::optional<ReportRow> first = nextRow();
        // Stopping needs at least one page already made, so a later call that finds no rows ends
        // the run without adding an empty page.
        if (!first && !m_pages.empty()) {
            m_finished = true;
            return false;
        }
        // An empty report still prints its one blank document.
        m_documentOpen = true;
        // The sums, the key and the first row belong to the document, not the page: they are set
        // only when a document opens and carry over to its later pages.
        m_documentSums.assign(design.fields.size(), Decimal());
        m_documentFirst = first ? *first : ReportRow();
        m_documentKey = first && keyIndex >= 0 ? first->value(keyIndex) : QVariant();
        // The first row is not counted here but put back in m_peeked, so take() counts and sums it
        // along with the others.
        m_peeked = std::move(first);
    }
    auto sameDocument = [&](const ReportRow& row) {
        return keyIndex < 0 || row.value(keyIndex) == m_documentKey;
    };
    auto take = [&](const ReportRow& row) {
        ++m_rowCount;
        for (size_t i = 0; i < design.fields.size(); ++i) {
            const QVariant v = row.value(int(i));
            // Only Decimal values add up; text, dates and nulls leave the sum as it is. These sums
            // feed the blocks' sumOf items.
            if (v.typeId() == qMetaTypeId<Decimal>())
                m_documentSums[i] += v.value<Decimal>();
        }
    };

    Page page;
    page.number = m_pages.size() + 1;
    page.size = pageSize(m_landscape);
    const double top = headerBottom(page);
    const double left = kMargin;
    bool more = false;  // lines of this document left for its next page
    if (!document.lines.isEmpty()) {
        const QRectF area = document.lines.translated(left, top);
        placeColumnHeadings(page, area.left(), area.width(), area.top());
        const std::vector<double> edges = columnEdges(area.left(), area.width());
        const double h = lineHeight();
        // The first line starts one heading line plus 4 points below the area's top, under the
        // column headings.
        double y = area.top() + kLine + 4;
        int placed = 0;
        while (std::optional<ReportRow> row = nextRow()) {
            if (!sameDocument(*row)) {
                m_peeked = std::move(row);
                break;
            }
            // The placed > 0 test lets a page take one line even when the area is too short for
            // it, so a document always advances. If the area's bottom is at 300, a line at y 290
            // with height 14 ends at 304, which is past 300.01, so it moves to the next page.
            if (placed > 0 && y + h > area.bottom() + 0.01) {
                m_peeked = std::move(row);
                more = true;
                break;
            }
            take(*row);
            QStringList cells;
            for (size_t i = 0; i < design.columns.size(); ++i) {
                const Column& c = design.columns[i];
                if (c.value == ColumnValue::RowTotal) {
                    const Decimal sum = cellNumber(*row, i);
                    cells << (c.blankZero && sum.isZero() ? QString() : formatNumber(sum, c));
                } else if (c.value == ColumnValue::Field && m_columnFieldIndex[i] >= 0) {
                    cells << formatValue(row->value(m_columnFieldIndex[i]), c);
                } else {
                    // RunningBalance columns, and Field columns whose field is absent, print blank
                    // on document lines.
                    cells << QString();
                }
            }
            placeCells(page, cells, edges, y, h, false);
            y += h;
            ++placed;
        }
    } else {
        // Without a lines area, every row of the document is read in for its sums on this one
        // page.
        while (std::optional<ReportRow> row = nextRow()) {
            if (!sameDocument(*row)) {
                m_peeked = std::move(row);
                break;
            }
            take(*row);
        }
    }
    // While more lines follow, lastPageOnly blocks wait; on earlier pages, blocks with sumOf items
    // show the sums of only the rows taken so far.
    for (const Block& block : document.blocks)
        if (!block.lastPageOnly || !more)
            placeBlock(page, block, left, top);
    if (!more) {
        m_documentOpen = false;
        // The run is finished only once all rows are read and none waits in m_peeked; otherwise
        // the next call opens the next document.
        if (m_rowsDone && !m_peeked)
            m_finished = true;
    }
    placeFooter(page);
    m_pages.add(page);
    return true;
}

void Paginator::placeBlock(Page& page, const Block& block, double left, double top) const
{
    const Design& design = m_job.design();
    const QRectF area = block.rect.translated(left, top);
    if (block.frame)
        page.boxes.push_back({area, {}, QColor(Qt::black), block.name});
    if (!block.caption.isEmpty()) {
        // The caption band is a grey strip one line plus 2 points high across the block's top
        // edge, and its text is inset by 4 points.
        page.boxes.push_back({QRectF(area.left(), area.top(), area.width(), kLine + 2),
                              QColor(0xe8, 0xe8, 0xe8), {}, {}});
        page.texts.push_back({QRectF(area.left() + 4, area.top() + 1, area.width() - 8, kLine),
                              block.caption, FontRole::Bold, Qt::black, Align::Left, false, block.name});
    }
    for (const Placed& item : block.items) {
        const QRectF r = item.rect.translated(area.topLeft());
        Column shown;
        shown.format = item.format;
        shown.numberText = item.numberText;
        shown.urdu = item.urdu;
        shown.align = item.align;
        QString value;
        QString object;
        bool hasValue = true;
        // A field outranks sumOf, which outranks a job text object; an item with none of them
        // prints only its text.
        if (!item.field.isEmpty()) {
            const int index = design.fieldIndex(item.field);
            // Values come from the document's first row, so they stay the same on every page of
            // the document.
            value = index < 0 ? QString() : formatValue(m_documentFirst.value(index), shown);
            object = item.field;
        } else if (!item.sumOf.isEmpty()) {
            const int index = design.fieldIndex(item.sumOf);
            value = index < 0 || size_t(index) >= m_documentSums.size()
                ? QString()
                : formatNumber(m_documentSums[size_t(index)], shown);
            object = item.sumOf;
        } else if (!item.object.isEmpty()) {
            value = m_job.text(item.object);
            object = item.object;
        } else {
            hasValue = false;
        }
        const FontRole valueFont = item.urdu ? FontRole::Urdu : (item.bold ? FontRole::Bold : FontRole::Normal);
        if (!hasValue) {
            page.texts.push_back({r, item.text, valueFont, Qt::black, item.align.value_or(Align::Left),
                                  item.urdu, {}});
            continue;
        }
        QRectF valueRect = r;
        if (!item.text.isEmpty()) {
            // Without a labelWidth the label takes 40% of the width: in a 200-point rectangle, 80
            // points go to the label and 120 to the value.
            const double labelWidth = item.labelWidth > 0 ? item.labelWidth : r.width() * 0.4;
            page.texts.push_back({QRectF(r.left(), r.top(), labelWidth, r.height()), item.text,
                                  FontRole::Bold, Qt::black, Align::Left, false, {}});
            valueRect.setLeft(r.left() + labelWidth);
        }
        page.texts.push_back({valueRect, value, valueFont, m_job.textColour(object),
                              defaultAlign(item.align, item.format, item.urdu), item.urdu, object});
    }
}

}  // namespace corvans::report
