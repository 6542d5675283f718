#include "platform/report/Layout.h"

namespace corvans::report {

namespace {

constexpr double kMargin = 28;        // about 10 mm
constexpr double kLine = 14;          // a line of English text
constexpr double kUrduLine = 19;      // the Naskh face needs more height
constexpr double kFooter = 18;
constexpr double kLogo = 62;
const QColor kBandDefault(0xdd, 0xdd, 0xdd);

Align defaultAlign(const Column& column)
{
    if (column.align)
        return *column.align;
    if (column.format == Format::Amount || column.format == Format::DrCr || column.urdu)
        return Align::Right;
    return Align::Left;
}

QString withThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

}  // namespace

QStringList Page::allText() const
{
    QStringList out;
    for (const TextItem& t : texts)
        out << t.text;
    return out;
}

QString formatAmount(const Decimal& value)
{
    const QString fixed = value.abs().toFixed(2);
    const qsizetype point = fixed.indexOf(u'.');
    const QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point);
    return (value.isNegative() && !value.roundHalfEven(2).isZero() ? QStringLiteral("-") : QString())
        + withThousands(whole) + fraction;
}

QString formatDrCr(const Decimal& balance)
{
    // Zero or positive is a debit; a credit is shown made positive.
    if (balance.isNegative())
        return formatAmount(-balance) + QStringLiteral(" CR");
    return formatAmount(balance) + QStringLiteral(" DR");
}

QString formatValue(const QVariant& value, const Column& column)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == qMetaTypeId<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        if (column.blankZero && d.isZero())
            return {};
        switch (column.format) {
        case Format::Amount: return formatAmount(d);
        case Format::DrCr: return formatDrCr(d);
        default: return d.toString();
        }
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

Paginator::Paginator(const ReportJob& job, std::unique_ptr<RowSource> rows)
    : m_job(job), m_rows(std::move(rows))
{
    const Design& design = m_job.design();
    m_groupFieldIndex = design.groupField.isEmpty() ? -1 : design.fieldIndex(design.groupField);
    for (const Column& c : design.columns) {
        m_columnFieldIndex.push_back(design.fieldIndex(c.field));
        m_hasTotals = m_hasTotals || c.total;
    }
    m_groupTotals.assign(design.columns.size(), Decimal());
    m_reportTotals.assign(design.columns.size(), Decimal());
}

QSizeF Paginator::pageSize(bool landscape)
{
    const QSizeF a4(595.28, 841.89);
    return landscape ? a4.transposed() : a4;
}

void Paginator::ensurePage(int index)
{
    while (pagesLaidOut() <= index && layoutNextPage()) {
    }
}

void Paginator::layoutAll()
{
    while (layoutNextPage()) {
    }
}

QStringList Paginator::totalCells(const std::vector<Decimal>& totals) const
{
    const Design& design = m_job.design();
    QStringList cells;
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const Column& c = design.columns[i];
        Column shown = c;
        shown.blankZero = false;  // a total of 0 still prints
        cells << (c.total ? formatValue(QVariant::fromValue(totals[i]), shown) : QString());
    }
    return cells;
}

bool Paginator::fillPending()
{
    if (m_rowsDone)
        return false;
    const Design& design = m_job.design();
    const std::optional<ReportRow> row = m_rows->next();
    if (!row) {
        m_rowsDone = true;
        m_rows.reset();  // closes the query at once
        if (m_currentGroup && m_hasTotals)
            m_pending.push_back({Line::GroupTotal, totalCells(m_groupTotals), {}});
        if (design.reportTotals && m_hasTotals)
            m_pending.push_back({Line::GrandTotal, totalCells(m_reportTotals), {}});
        return !m_pending.empty();
    }
    ++m_rowCount;
    if (m_groupFieldIndex >= 0) {
        const QVariant key = row->value(m_groupFieldIndex);
        if (!m_currentGroup || *m_currentGroup != key) {
            if (m_currentGroup && m_hasTotals)
                m_pending.push_back({Line::GroupTotal, totalCells(m_groupTotals), {}});
            QStringList caption;
            for (const QString& f : design.groupCaptionFields) {
                const int index = design.fieldIndex(f);
                if (index >= 0)
                    caption << formatValue(row->value(index), Column{});
            }
            m_pending.push_back({Line::GroupHeading, {}, caption.join(QStringLiteral("   "))});
            m_currentGroup = key;
            m_groupTotals.assign(design.columns.size(), Decimal());
        }
    }
    QStringList cells;
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const QVariant value = m_columnFieldIndex[i] >= 0 ? row->value(m_columnFieldIndex[i]) : QVariant();
        cells << formatValue(value, design.columns[i]);
        if (design.columns[i].total && value.typeId() == qMetaTypeId<Decimal>()) {
            m_groupTotals[i] += value.value<Decimal>();
            m_reportTotals[i] += value.value<Decimal>();
        }
    }
    m_pending.push_back({Line::Detail, cells, {}});
    return true;
}

std::vector<double> Paginator::columnEdges(double left, double width) const
{
    const Design& design = m_job.design();
    double sum = 0;
    for (const Column& c : design.columns)
        sum += c.width;
    std::vector<double> edges{left};
    for (const Column& c : design.columns)
        edges.push_back(edges.back() + (sum > 0 ? width * c.width / sum : 0));
    return edges;
}

double Paginator::headerBottom(Page& page) const
{
    const Design& design = m_job.design();
    const double left = kMargin;
    const double width = page.size.width() - 2 * kMargin;
    double y = kMargin;
    auto text = [&](const QString& object, double h, FontRole font) {
        page.texts.push_back({QRectF(left + kLogo, y, width - 2 * kLogo, h), m_job.text(object), font,
                              m_job.textColour(object), Align::Center,
                              font == FontRole::Urdu || font == FontRole::UrduHeading, object});
        y += h;
    };
    if (design.logo)
        page.logo = QRectF(left, y, kLogo - 6, kLogo - 6);
    if (design.headerObjects) {
        text(QStringLiteral("CVClientName"), 22, FontRole::Heading);
        text(QStringLiteral("CVClientNameUrdu"), 24, FontRole::UrduHeading);
        text(QStringLiteral("CVClientAddress"), kLine, FontRole::Normal);
        text(QStringLiteral("CVClientAddressUrdu"), kUrduLine, FontRole::Urdu);
        const QStringList contact = {QStringLiteral("CVClientPhone"), QStringLiteral("CVClientEmail"),
                                     QStringLiteral("CVClientSaleTaxNo")};
        for (int i = 0; i < 3; ++i)
            page.texts.push_back({QRectF(left + i * width / 3, y, width / 3, kLine),
                                  m_job.text(contact[i]), FontRole::Small,
                                  m_job.textColour(contact[i]), Align::Center, false, contact[i]});
        y += kLine + 4;
    }
    y = std::max(y, design.logo ? kMargin + kLogo : y);
    // The title band: the box bxTitle behind the title object's text.
    const QString title = m_job.text(design.titleObject);
    if (design.headerObjects || !title.isEmpty()) {
        const QColor fill = m_job.fillColour(QStringLiteral("bxTitle")).isValid()
            ? m_job.fillColour(QStringLiteral("bxTitle"))
            : kBandDefault;
        page.boxes.push_back({QRectF(left, y, width, 22), fill, {}, QStringLiteral("bxTitle")});
        page.texts.push_back({QRectF(left, y, width, 22), title, FontRole::Title,
                              m_job.textColour(QStringLiteral("Title")), Align::Center, false,
                              design.titleObject});
        y += 26;
    }
    if (!design.subtitle.empty()) {
        const double w = width / double(design.subtitle.size());
        double x = left;
        for (const auto& [label, object] : design.subtitle) {
            const QString value = m_job.text(object);
            page.texts.push_back({QRectF(x, y, w, kLine),
                                  label.isEmpty() ? value : label + u' ' + value, FontRole::Bold,
                                  m_job.textColour(object), Align::Center, false, object});
            x += w;
        }
        y += kLine + 4;
    }
    return y;
}

void Paginator::placeColumnHeadings(Page& page, double y) const
{
    const Design& design = m_job.design();
    const double width = page.size.width() - 2 * kMargin;
    const std::vector<double> edges = columnEdges(kMargin, width);
    page.boxes.push_back({QRectF(kMargin, y, width, kLine + 2), QColor(0xf0, 0xf0, 0xf0),
                          QColor(Qt::black), {}});
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const Column& c = design.columns[i];
        page.texts.push_back({QRectF(edges[i] + 2, y + 1, edges[i + 1] - edges[i] - 4, kLine),
                              c.caption, FontRole::Bold, Qt::black, defaultAlign(c), false, {}});
    }
}

void Paginator::placeLine(Page& page, const Line& line, double y) const
{
    const Design& design = m_job.design();
    const double width = page.size.width() - 2 * kMargin;
    bool urdu = false;
    for (const Column& c : design.columns)
        urdu = urdu || c.urdu;
    const double h = urdu ? kUrduLine : kLine;
    if (line.kind == Line::GroupHeading) {
        page.texts.push_back({QRectF(kMargin + 2, y, width - 4, h), line.text, FontRole::Bold,
                              Qt::black, Align::Left, false, {}});
        return;
    }
    const std::vector<double> edges = columnEdges(kMargin, width);
    const bool total = line.kind != Line::Detail;
    if (total) {
        page.boxes.push_back({QRectF(kMargin, y, width, 0.01), {}, QColor(Qt::black), {}});
        // The label spans the columns before the first total.
        size_t firstTotal = 0;
        while (firstTotal < design.columns.size() && !design.columns[firstTotal].total)
            ++firstTotal;
        if (firstTotal > 0)
            page.texts.push_back({QRectF(edges[0] + 2, y, edges[firstTotal] - edges[0] - 4, h),
                                  line.kind == Line::GrandTotal ? QStringLiteral("GRAND TOTAL")
                                                                : QStringLiteral("TOTAL"),
                                  FontRole::Bold, Qt::black, Align::Left, false, {}});
    }
    for (size_t i = 0; i < design.columns.size() && i < size_t(line.cells.size()); ++i) {
        if (line.cells[int(i)].isEmpty())
            continue;
        const Column& c = design.columns[i];
        page.texts.push_back({QRectF(edges[i] + 2, y, edges[i + 1] - edges[i] - 4, h),
                              line.cells[int(i)],
                              total ? FontRole::Bold : (c.urdu ? FontRole::Urdu : FontRole::Normal),
                              Qt::black, defaultAlign(c), c.urdu, {}});
    }
}

void Paginator::placeFooter(Page& page) const
{
    const double width = page.size.width() - 2 * kMargin;
    const double y = page.size.height() - kMargin - kFooter + 4;
    page.boxes.push_back({QRectF(kMargin, y - 2, width, 0.01), {}, QColor(Qt::gray), {}});
    if (m_job.design().headerObjects) {
        for (const auto& [object, align] : {std::pair{QStringLiteral("CVCompanyName"), Align::Left},
                                            std::pair{QStringLiteral("CVContact"), Align::Center}})
            page.texts.push_back({QRectF(kMargin, y, width, kLine), m_job.text(object), FontRole::Small,
                                  m_job.textColour(object), align, false, object});
    }
    page.texts.push_back({QRectF(kMargin, y, width, kLine), QStringLiteral("Page %1").arg(page.number),
                          FontRole::Small, Qt::black, Align::Right, false, {}});
}

bool Paginator::layoutNextPage()
{
    if (m_finished)
        return false;
    if (m_pending.empty())
        fillPending();
    if (m_pending.empty() && m_rowsDone && !m_pages.empty()) {
        m_finished = true;
        return false;
    }
    const Design& design = m_job.design();
    Page page;
    page.number = int(m_pages.size()) + 1;
    page.size = pageSize(design.landscape);
    double y = headerBottom(page);
    placeColumnHeadings(page, y);
    y += kLine + 4;
    bool urdu = false;
    for (const Column& c : design.columns)
        urdu = urdu || c.urdu;
    const double h = urdu ? kUrduLine : kLine;
    const double limit = page.size.height() - kMargin - kFooter;
    int placed = 0;
    for (;;) {
        if (m_pending.empty() && !fillPending())
            break;
        const Line& line = m_pending.front();
        // A heading never ends a page alone.
        const double need = line.kind == Line::GroupHeading ? 2 * h : h;
        if (placed > 0 && y + need > limit)
            break;
        placeLine(page, line, y);
        y += h + (line.kind == Line::Detail ? 0 : 2);
        m_pending.pop_front();
        ++placed;
    }
    if (m_pending.empty() && m_rowsDone)
        m_finished = true;
    placeFooter(page);
    m_pages.push_back(std::move(page));
    return true;
}

}  // namespace corvans::report
