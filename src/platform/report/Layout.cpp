/*
 * Lays out table reports page by page as their rows arrive, and formats values as cells. Paginator
 * pulls rows through nextRow. fillPending turns them into queued Lines: addDetail makes detail
 * rows, group and section headings and their totals, and finishRows makes the closing totals, net
 * and grand total once the rows end. layoutNextPage takes lines off the front of that queue until
 * the page is full, then adds the header and footer and stores the page. Totals, section sums and
 * the running balance are Decimal state built up in row order, so pages can only be made in
 * sequence.
 */
#include "platform/report/Layout.h"

#include "platform/report/LayoutMetrics.h"

#include <algorithm>

namespace corvans::report {

using namespace metrics;

namespace {

// The grey behind the title band when the job gives bxTitle no valid fill colour.
const QColor kBandDefault(0xdd, 0xdd, 0xdd);

// dd/MM/yyyy, as QDate::toString writes it; by hand for the four-digit
// years, since a ledger prints a date on every row.
QString dayMonthYear(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Outside four-digit years the fixed-width digits below would be wrong, so QDate formats
    // those.
    if (year < 1000 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Each part is split into zero-padded digits; e.g. day 7 gives '0' + 0 and '0' + 7, so 07.
    const char16_t text[10] = {char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),         u'/',
                               char16_t(u'0' + month / 10),  char16_t(u'0' + month % 10),       u'/',
                               char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    // The ten UTF-16 units are read as QChars to build the string in one step.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

}  // namespace

// Collects the string of every placed text in placement order; boxes and the logo are left out.
QStringList Page::allText() const
{
    QStringList out;
    for (const TextItem& t : texts)
        out << t.text;
    return out;
}

QString formatAmount(const Decimal& value)
{
    // Built in one pass: a ledger prints two amounts on every row.
    const QString fixed = value.abs().toFixed(2);
    // toFixed works on the absolute value, so the sign is added separately; with no point, the
    // whole string counts as the integer part.
    const qsizetype point = fixed.indexOf(u'.');
    const qsizetype whole = point < 0 ? fixed.size() : point;
    // The minus depends on the value rounded to two places, so -0.004 prints 0.00 rather than
    // -0.00.
    const bool minus = value.isNegative() && !value.roundHalfEven(2).isZero();
    QString out;
    out.reserve(fixed.size() + whole / 3 + 5);  // room for " DR" too
    if (minus)
        out += u'-';
    for (qsizetype i = 0; i < whole; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it; for
        // 1234567.50 whole is 7, so commas go before i = 1 and 4, giving 1,234,567.50.
        if (i > 0 && (whole - i) % 3 == 0)
            out += u',';
        out += fixed[i];
    }
    // Appends the point and the two decimals unchanged.
    out += QStringView(fixed).mid(whole);
    return out;
}

QString formatDrCr(const Decimal& balance)
{
    // Zero or positive is a debit; a credit is shown made positive.
    if (balance.isNegative())
        return formatAmount(-balance) += QLatin1String(" CR");
    // Both branches append to formatAmount's own result, whose reserve already allows for the
    // suffix; e.g. -200 gives 200.00 CR and 0 gives 0.00 DR.
    return formatAmount(balance) += QLatin1String(" DR");
}

QString formatNumber(const Decimal& value, const Column& column)
{
    // A column's numberText overrides its format for every figure in it, totals and balances
    // included.
    if (column.numberText)
        return column.numberText(value);
    switch (column.format) {
    case Format::Amount: return formatAmount(value);
    case Format::DrCr: return formatDrCr(value);
    default: return value.toString();
    }
}

QString formatValue(const QVariant& value, const Column& column)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == qMetaTypeId<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        // blankZero is applied here only to Decimal values; formatNumber itself never blanks a
        // zero.
        if (column.blankZero && d.isZero())
            return {};
        return formatNumber(d, column);
    }
    // Dates print dd/MM/yyyy; every other type uses QVariant's own string conversion.
    if (value.typeId() == QMetaType::QDate)
        return dayMonthYear(value.toDate());
    return value.toString();
}

Paginator::Paginator(const ReportJob& job, std::unique_ptr<RowSource> rows)
    : m_job(job), m_rows(std::move(rows))
{
    const Design& design = m_job.design();
    // -1 means no grouping; addDetail tests it before reading any group key.
    m_groupFieldIndex = design.groupField.isEmpty() ? -1 : design.fieldIndex(design.groupField);
    double minWidth = 0;
    for (const Column& c : design.columns) {
        // Only Field columns read a row value directly; the others get -1 and take their number
        // from cellNumber or the running balance.
        m_columnFieldIndex.push_back(c.value == ColumnValue::Field ? design.fieldIndex(c.field) : -1);
        std::vector<int> sumOf;
        for (const QString& f : c.sumOf)
            if (design.fieldIndex(f) >= 0)
                sumOf.push_back(design.fieldIndex(f));
        m_columnSumOf.push_back(std::move(sumOf));
        // Any total column or running-balance column turns on the group and grand total lines.
        m_hasTotals = m_hasTotals || c.total || c.value == ColumnValue::RunningBalance;
        minWidth += c.minWidth;
    }
    // Landscape when the design asks for it, or when it allows switching and the columns' minimum
    // widths exceed the portrait printable width, 595.28 - 56 = 539.28 points.
    m_landscape = design.landscape
        || (design.landscapeWhenWide && minWidth > pageSize(false).width() - 2 * kMargin);
    m_groupTotals.assign(design.columns.size(), Decimal());
    m_reportTotals.assign(design.columns.size(), Decimal());
    if (design.runningBalance) {
        m_amountIndex = design.fieldIndex(design.runningBalance->amountField);
        m_debitIndex = design.fieldIndex(design.runningBalance->debitField);
        m_creditIndex = design.fieldIndex(design.runningBalance->creditField);
        // With an opening, m_openingDone starts false, so emitOpening runs before the first
        // printed row, or at the end if none prints.
        if (design.opening) {
            m_openingDone = false;
            m_openingDateIndex = design.fieldIndex(design.opening->dateField);
        }
    }
    m_sectionFieldIndex = design.sectionField.isEmpty() ? -1 : design.fieldIndex(design.sectionField);
    m_sectionTotals.assign(design.columns.size(), Decimal());
    // One row of column sums per section, kept for the whole report so the net line can combine
    // them.
    m_sectionSums.assign(design.sections.size(), std::vector<Decimal>(design.columns.size(), Decimal()));
}

QSizeF Paginator::pageSize(bool landscape)
{
    const QSizeF a4(595.28, 841.89);
    // A4 in points; landscape swaps width and height.
    return landscape ? a4.transposed() : a4;
}

void Paginator::ensurePage(int index)
{
    // Stops once the page exists or when layoutNextPage reports the end, so asking past the last
    // page just stops there.
    while (pagesLaidOut() <= index && layoutNextPage()) {
    }
}

void Paginator::layoutAll()
{
    while (layoutNextPage()) {
    }
}

QStringList Paginator::totalCells(const std::vector<Decimal>& totals, bool balance) const
{
    const Design& design = m_job.design();
    QStringList cells;
    // One cell per column: a running-balance column shows the current balance when balance is
    // true, a total column its sum, and the others stay blank.
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const Column& c = design.columns[i];
        // A total of 0 still prints.
        if (c.value == ColumnValue::RunningBalance)
            cells << (balance ? formatNumber(m_balance, c) : QString());
        else
            cells << (c.total ? formatNumber(totals[i], c) : QString());
    }
    return cells;
}

std::optional<ReportRow> Paginator::nextRow()
{
    // A peeked row is returned first; after the source ends, nullopt comes back without the source
    // being called again.
    if (m_peeked) {
        std::optional<ReportRow> row = std::move(m_peeked);
        m_peeked.reset();
        return row;
    }
    if (m_rowsDone)
        return std::nullopt;
    std::optional<ReportRow> row = m_rows->next();
    if (!row) {
        m_rowsDone = true;
        // m_rows is null from here on, so nothing may call it once m_rowsDone is set.
        m_rows.reset();  // closes the query at once
    }
    return row;
}

Decimal Paginator::rowAmount(const ReportRow& row) const
{
    // A missing index or a non-Decimal value counts as zero.
    auto number = [&](int index) {
        const QVariant v = index < 0 ? QVariant() : row.value(index);
        return v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>() : Decimal();
    };
    // A single amount field takes precedence; otherwise the amount is debit minus credit, e.g.
    // debit 500 and credit 200 give 300.
    if (m_amountIndex >= 0)
        return number(m_amountIndex);
    return number(m_debitIndex) - number(m_creditIndex);
}

Decimal Paginator::cellNumber(const ReportRow& row, size_t column) const
{
    const Column& c = m_job.design().columns[column];
    // A RowTotal sums its listed fields of this row, skipping non-Decimal values; e.g. values 10,
    // null and 5 give 15.
    if (c.value == ColumnValue::RowTotal) {
        Decimal sum;
        for (int index : m_columnSumOf[column]) {
            const QVariant v = row.value(index);
            if (v.typeId() == qMetaTypeId<Decimal>())
                sum += v.value<Decimal>();
        }
        return sum;
    }
    // Other columns give their field's Decimal, or zero when the column has no field or the value
    // is not a Decimal.
    const QVariant v = m_columnFieldIndex[column] >= 0 ? row.value(m_columnFieldIndex[column]) : QVariant();
    return v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>() : Decimal();
}

void Paginator::emitOpening()
{
    const Design& design = m_job.design();
    // Set first so that the opening line is only ever queued once.
    m_openingDone = true;
    QStringList cells;
    bool labelPlaced = false;
    for (const Column& c : design.columns) {
        QString cell;
        if (c.value == ColumnValue::RunningBalance) {
            // The balance at this point holds only the rows before the opening date.
            cell = formatNumber(m_balance, c);
        } else if (c.value == ColumnValue::Field && !design.opening->dateField.isEmpty()
                   && c.field.compare(design.opening->dateField, Qt::CaseInsensitive) == 0) {
            if (m_job.openingDate().isValid())
                cell = m_job.openingDate().toString(QStringLiteral("dd/MM/yyyy"));
        } else if (!labelPlaced && c.value == ColumnValue::Field && !c.total
                   && (design.opening->labelField.isEmpty()
                           ? (c.format == Format::Plain && !c.urdu)
                           : c.field.compare(design.opening->labelField, Qt::CaseInsensitive) == 0)) {
            // The label goes into one column only: the one named by labelField, or without one the
            // first plain, non-Urdu, non-total field column.
            cell = design.opening->label;
            labelPlaced = true;
        }
        cells << cell;
    }
    // Queued as an Opening line, which placeLine draws in bold.
    m_pending.push_back({Line::Opening, cells, {}});
}

void Paginator::openSection(int index)
{
    const Design& design = m_job.design();
    m_pending.push_back({Line::SectionHeading, {}, design.sections[size_t(index)].heading});
    m_currentSection = index;
    // Section totals restart here, while m_sectionSums keeps each section's figures for the net.
    m_sectionTotals.assign(design.columns.size(), Decimal());
    // Resetting the group makes the first row of a section start a new group heading even if its
    // key matches the last row's.
    m_currentGroup.reset();
}

void Paginator::closeSection()
{
    // Nothing to close before the first section opens.
    if (m_currentSection < 0)
        return;
    // The open group is totalled before the section total, so a group never runs across sections.
    if (m_currentGroup && m_hasTotals)
        m_pending.push_back({Line::GroupTotal, totalCells(m_groupTotals), {}});
    m_currentGroup.reset();
    m_pending.push_back({Line::SectionTotal, totalCells(m_sectionTotals),
                         m_job.design().sections[size_t(m_currentSection)].totalLabel});
}

void Paginator::finishRows()
{
    const Design& design = m_job.design();
    // A report whose rows all fell before the opening date, or that had none, still prints its
    // opening line.
    if (!m_openingDone)
        emitOpening();
    if (!design.sections.empty()) {
        // Every section prints, those without rows with a zero subtotal.
        if (m_currentSection < 0)
            openSection(0);
        // Closes the section in use, or the one just opened for an empty report.
        closeSection();
        for (int i = m_currentSection + 1; i < int(design.sections.size()); ++i) {
            openSection(i);
            closeSection();
        }
        if (design.net) {
            std::vector<Decimal> net(design.columns.size(), Decimal());
            for (size_t s = 0; s < design.sections.size(); ++s)
                for (size_t i = 0; i < net.size(); ++i)
                    net[i] += m_sectionSums[s][i] * Decimal(design.sections[s].netSign);
            // The net's sign picks its label; below zero with a label of
            // its own, the figure prints made positive.
            Decimal first;
            for (size_t i = 0; i < net.size(); ++i)
                if (design.columns[i].total) {
                    first = net[i];
                    break;
                }
            QString label = design.net->label;
            if (first.isNegative() && !design.net->negativeLabel.isEmpty()) {
                label = design.net->negativeLabel;
                for (Decimal& d : net)
                    d = -d;
            }
            // balance is false, so a running-balance column stays blank on the net line.
            m_pending.push_back({Line::Net, totalCells(net, false), label});
        }
    } else if (m_currentGroup && m_hasTotals) {
        // Without sections, the last group's total is still owed.
        m_pending.push_back({Line::GroupTotal, totalCells(m_groupTotals), {}});
    }
    // The grand total comes last, after any net line.
    if (design.reportTotals && m_hasTotals)
        m_pending.push_back({Line::GrandTotal, totalCells(m_reportTotals), {}});
}

void Paginator::addDetail(const ReportRow& row)
{
    const Design& design = m_job.design();
    if (!m_openingDone)
        emitOpening();
    ++m_rowCount;
    if (!design.sections.empty()) {
        int index = -1;
        // Sections are matched by a prefix of the row's key text, first match in design order;
        // e.g. with keys 4 and 41 listed in that order, a row keyed 410 goes to 4.
        const QString key = m_sectionFieldIndex >= 0 ? row.value(m_sectionFieldIndex).toString() : QString();
        for (size_t i = 0; i < design.sections.size(); ++i)
            if (key.startsWith(design.sections[i].key)) {
                index = int(i);
                break;
            }
        // A row of no section stays with the section before it.
        if (index < 0 && m_currentSection < 0)
            index = 0;
        // Moving to another section closes the current one and prints each skipped section empty;
        // a key earlier in the list opens that section again with a new heading.
        if (index >= 0 && index != m_currentSection) {
            closeSection();
            // Sections skipped over print empty.
            for (int i = m_currentSection + 1; i < index; ++i) {
                openSection(i);
                closeSection();
            }
            openSection(index);
        }
    }
    if (m_groupFieldIndex >= 0) {
        const QVariant key = row.value(m_groupFieldIndex);
        // A new group starts whenever the key differs from the last row's, so rows not sorted by
        // the group field print the same group more than once.
        if (!m_currentGroup || *m_currentGroup != key) {
            if (m_currentGroup && m_hasTotals)
                m_pending.push_back({Line::GroupTotal, totalCells(m_groupTotals), {}});
            QStringList caption;
            for (const QString& f : design.groupCaptionFields) {
                const int index = design.fieldIndex(f);
                if (index >= 0)
                    caption << formatValue(row.value(index), Column{});
            }
            m_pending.push_back({Line::GroupHeading, {}, caption.join(QStringLiteral("   "))});
            m_currentGroup = key;
            m_groupTotals.assign(design.columns.size(), Decimal());
        }
    }
    // The balance moves before the cells are built, so each row shows the balance including
    // itself.
    if (design.runningBalance)
        m_balance += rowAmount(row);
    QStringList cells;
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const Column& c = design.columns[i];
        switch (c.value) {
        case ColumnValue::Field:
            cells << formatValue(m_columnFieldIndex[i] >= 0 ? row.value(m_columnFieldIndex[i]) : QVariant(), c);
            break;
        case ColumnValue::RowTotal: {
            const Decimal sum = cellNumber(row, i);
            // A RowTotal blanks its own zero, because it does not go through formatValue.
            cells << (c.blankZero && sum.isZero() ? QString() : formatNumber(sum, c));
            break;
        }
        case ColumnValue::RunningBalance:
            cells << formatNumber(m_balance, c);
            break;
        }
        // Running-balance columns are never summed; their total lines show the balance instead.
        if (c.total && c.value != ColumnValue::RunningBalance) {
            const Decimal amount = cellNumber(row, i);
            m_groupTotals[i] += amount;
            m_reportTotals[i] += amount;
            m_sectionTotals[i] += amount;
            // With no sections in the design m_currentSection stays -1, and nothing is kept per
            // section.
            if (m_currentSection >= 0)
                m_sectionSums[size_t(m_currentSection)][i] += amount;
        }
    }
    m_pending.push_back({Line::Detail, cells, {}});
}

bool Paginator::fillPending()
{
    while (m_pending.empty()) {
        // Once the source has ended and nothing is peeked, finishRows has already run, so no more
        // lines can come.
        if (m_rowsDone && !m_peeked)
            return false;
        const std::optional<ReportRow> row = nextRow();
        if (!row) {
            // The first empty read is the only time finishRows runs.
            finishRows();
            return !m_pending.empty();
        }
        // Rows before the opening date only make the opening balance.
        if (!m_openingDone && m_openingDateIndex >= 0 && m_job.openingDate().isValid()) {
            const QVariant date = row->value(m_openingDateIndex);
            // Only a QDate value can fall before the opening date; a null or non-date value prints
            // the row.
            if (date.typeId() == QMetaType::QDate && date.toDate() < m_job.openingDate()) {
                m_balance += rowAmount(*row);
                continue;
            }
        }
        addDetail(*row);
    }
    return true;
}

double Paginator::lineHeight() const
{
    // One Urdu column gives every line the taller Urdu height, since all lines share a single
    // fixed height.
    for (const Column& c : m_job.design().columns)
        if (c.urdu)
            return kUrduLine;
    return kLine;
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
    // Each header text is centred between logo-wide gaps on both sides and moves y down by its
    // height.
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
        // Phone, email and tax number share one line, a third of the width each.
        for (int i = 0; i < 3; ++i)
            page.texts.push_back({QRectF(left + i * width / 3, y, width / 3, kLine),
                                  m_job.text(contact[i]), FontRole::Small,
                                  m_job.textColour(contact[i]), Align::Center, false, contact[i]});
        y += kLine + 4;
    }
    // With a logo, whatever follows starts no higher than the logo's bottom, kMargin + kLogo = 90.
    y = std::max(y, design.logo ? kMargin + kLogo : y);
    // The title band: the box bxTitle behind the title object's text.
    const QString title = m_job.text(design.titleObject);
    // The band appears whenever header objects print, even when the title is empty.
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
        // Subtitle parts share the width equally, each label followed by its object's text.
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

void Paginator::placeColumnHeadings(Page& page, double left, double width, double y) const
{
    const Design& design = m_job.design();
    const std::vector<double> edges = columnEdges(left, width);
    // A shaded, outlined band behind the captions; each caption is inset 2 points on each side.
    page.boxes.push_back({QRectF(left, y, width, kLine + 2), QColor(0xf0, 0xf0, 0xf0),
                          QColor(Qt::black), {}});
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const Column& c = design.columns[i];
        page.texts.push_back({QRectF(edges[i] + 2, y + 1, edges[i + 1] - edges[i] - 4, kLine),
                              c.caption, FontRole::Bold, Qt::black, defaultAlign(c), false, {}});
    }
}

void Paginator::placeCells(Page& page, const QStringList& cells, const std::vector<double>& edges,
                           double y, double h, bool bold) const
{
    const Design& design = m_job.design();
    // Stops at whichever runs out first, columns or cells; an empty cell adds no item.
    for (size_t i = 0; i < design.columns.size() && i < size_t(cells.size()); ++i) {
        if (cells[int(i)].isEmpty())
            continue;
        const Column& c = design.columns[i];
        // Bold lines use the bold face even in Urdu columns, though the column's Urdu flag still
        // travels with the text.
        page.texts.push_back({QRectF(edges[i] + 2, y, edges[i + 1] - edges[i] - 4, h), cells[int(i)],
                              bold ? FontRole::Bold : (c.urdu ? FontRole::Urdu : FontRole::Normal),
                              Qt::black, defaultAlign(c), c.urdu, {}, c.cut && c.format == Format::Plain});
    }
}

void Paginator::placeLine(Page& page, const Line& line, double y) const
{
    const Design& design = m_job.design();
    const double width = page.size.width() - 2 * kMargin;
    const double h = lineHeight();
    // Headings span the full width and have no cells.
    if (line.kind == Line::GroupHeading || line.kind == Line::SectionHeading) {
        if (line.kind == Line::SectionHeading)
            page.boxes.push_back({QRectF(kMargin, y, width, h), QColor(0xe8, 0xe8, 0xe8), {}, {}});
        page.texts.push_back({QRectF(kMargin + 2, y, width - 4, h), line.text,
                              line.kind == Line::SectionHeading ? FontRole::Title : FontRole::Bold,
                              Qt::black, Align::Left, false, {}});
        return;
    }
    const std::vector<double> edges = columnEdges(kMargin, width);
    if (line.kind == Line::Detail || line.kind == Line::Opening) {
        placeCells(page, line.cells, edges, y, h, line.kind == Line::Opening);
        return;
    }
    // Total lines get a hairline rule above them.
    page.boxes.push_back({QRectF(kMargin, y, width, 0.01), {}, QColor(Qt::black), {}});
    // The label spans the columns before the first figure.
    size_t firstTotal = 0;
    // e.g. with two text columns followed by a total column, firstTotal is 2, so the label spans
    // the first two columns.
    while (firstTotal < design.columns.size() && !design.columns[firstTotal].total
           && design.columns[firstTotal].value != ColumnValue::RunningBalance)
        ++firstTotal;
    QString label = line.text;
    // Grand and group totals use fixed labels; section totals and the net use the label carried on
    // the line.
    if (line.kind == Line::GrandTotal)
        label = QStringLiteral("GRAND TOTAL");
    else if (line.kind == Line::GroupTotal)
        label = QStringLiteral("TOTAL");
    // When the first column already holds a figure there is no room, so the label is dropped.
    if (firstTotal > 0)
        page.texts.push_back({QRectF(edges[0] + 2, y, edges[firstTotal] - edges[0] - 4, h), label,
                              FontRole::Bold, Qt::black, Align::Left, false, {}});
    placeCells(page, line.cells, edges, y, h, true);
}

void Paginator::placeFooter(Page& page) const
{
    const double width = page.size.width() - 2 * kMargin;
    // The footer sits in the kFooter strip just above the bottom margin.
    const double y = page.size.height() - kMargin - kFooter + 4;
    page.boxes.push_back({QRectF(kMargin, y - 2, width, 0.01), {}, QColor(Qt::gray), {}});
    if (m_job.design().headerObjects) {
        // Company name and contact both span the full width, left-aligned and centred; the page
        // number below is placed over the same strip, right-aligned.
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
    // Document designs are laid out by layoutDocumentPage instead.
    if (m_job.design().document)
        return layoutDocumentPage();
    if (m_pending.empty())
        fillPending();
    // A report with no rows still gets one page, because this end test needs at least one stored
    // page.
    if (m_pending.empty() && m_rowsDone && !m_pages.empty()) {
        m_finished = true;
        return false;
    }
    Page page;
    page.number = m_pages.size() + 1;
    page.size = pageSize(m_landscape);
    double y = headerBottom(page);
    placeColumnHeadings(page, kMargin, page.size.width() - 2 * kMargin, y);
    y += kLine + 4;
    const double h = lineHeight();
    const double limit = page.size.height() - kMargin - kFooter;
    // Room for a full page of cells and the footer at once: a page of a
    // ledger holds hundreds of texts.
    page.texts.reserve(page.texts.size() + size_t(std::max(0.0, (limit - y) / h) + 1) * m_job.design().columns.size() + 4);
    int placed = 0;
    for (;;) {
        if (m_pending.empty() && !fillPending())
            break;
        const Line& line = m_pending.front();
        // A heading never ends a page alone.
        const bool heading = line.kind == Line::GroupHeading || line.kind == Line::SectionHeading;
        const double need = heading ? 2 * h : h;
        // The first line always goes on, so every page makes progress; a heading needs 2 * 14 = 28
        // points, so a heading with no room left moves to the next page along with its first row.
        if (placed > 0 && y + need > limit)
            break;
        placeLine(page, line, y);
        // Every line except a detail row gets 2 extra points of space below it.
        y += h + (line.kind == Line::Detail ? 0 : 2);
        m_pending.pop_front();
        ++placed;
    }
    // Marked finished as soon as the last line is placed, so the next call returns false instead
    // of making an empty page.
    if (m_pending.empty() && m_rowsDone && !m_peeked)
        m_finished = true;
    placeFooter(page);
    m_pages.add(page);
    return true;
}

}  // namespace corvans::report
