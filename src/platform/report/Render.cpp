#include "platform/report/Render.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <optional>
#include <string_view>

namespace corvans::report {

namespace {

struct FontStyle {
    bool urdu;
    double size;  // points on the page
    bool bold;
};

FontStyle styleOf(FontRole role)
{
    switch (role) {
    case FontRole::Normal: return {false, 8.5, false};
    case FontRole::Bold: return {false, 8.5, true};
    case FontRole::Small: return {false, 7, false};
    case FontRole::Heading: return {false, 15, true};
    case FontRole::Title: return {false, 11, true};
    case FontRole::Urdu: return {true, 11, false};
    case FontRole::UrduHeading: return {true, 15, false};
    }
    return {false, 8.5, false};
}

// A font whose size is in page points once the painter's scale applies.
QFont fontFor(FontRole role, const QPaintDevice* device)
{
    const FontStyle style = styleOf(role);
    QFont font(style.urdu ? kUrduFontFamily : QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(style.size * 72.0 / device->logicalDpiY());
    font.setBold(style.bold);
    return font;
}

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A text as one line of glyphs: the runs (one per face, when the font's own
// face lacks a character) placed from the start of the baseline.
struct ShapedText {
    QList<QGlyphRun> runs;
    qreal width = 0;
};

// One line of text shaped as QPainter::drawText(QPointF, ...) shapes it, with
// the painter's `direction`.
ShapedText shapeLine(const QString& text, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    shaped.width = line.horizontalAdvance();
    shaped.runs = line.glyphRuns();
    // The line lies at the origin: its baseline is at its ascent.
    const QPointF baseline(line.x(), line.ascent());
    for (QGlyphRun& run : shaped.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p -= baseline;
        run.setPositions(positions);
    }
    return shaped;
}

// Figures, dates and balances are mostly texts printed once (every amount
// and running balance differs), and HarfBuzz costs more per text than the
// PDF writer does. For a small alphabet of such characters the font's
// glyphs are taken one by one, and every pair of them is shaped to see
// whether the font sets that pair side by side, unchanged (no kerning, no
// ligature). A text of those characters whose neighbours are all such pairs
// is its characters' glyphs side by side, exactly what shaping it gives;
// every other text is shaped. The pairs are checked only once a font has
// shaped many texts, so a short report never pays for it.
class GlyphAlphabet {
public:
    static constexpr int kShapedFirst = 400;

    // Glyphs of `text` when its characters and their neighbours allow.
    std::optional<ShapedText> compose(const QString& text) const
    {
        if (!m_usable || text.isEmpty())
            return std::nullopt;
        QList<quint32> glyphs(text.size());
        QList<QPointF> positions(text.size());
        qreal x = 0;
        int previous = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int c = indexOf(text[i]);
            if (c < 0 || (previous >= 0 && !m_plainPair[size_t(previous)][size_t(c)]))
                return std::nullopt;
            glyphs[i] = m_glyph[size_t(c)];
            positions[i] = QPointF(x, 0);
            x += m_advance[size_t(c)];
            previous = c;
        }
        ShapedText shaped;
        shaped.width = x;
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        shaped.runs << run;
        return shaped;
    }

    bool checked() const { return m_checked; }

    void check(const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction)
    {
        m_checked = true;
        if (direction == Qt::RightToLeft)
            return;
        for (size_t c = 0; c < kAlphabet.size(); ++c) {
            const ShapedText s = shapeLine(QString(QChar(kAlphabet[c])), font, device, direction);
            if (s.runs.size() != 1 || s.runs[0].glyphIndexes().size() != 1
                || s.runs[0].positions().at(0) != QPointF(0, 0))
                continue;
            if (!m_font.isValid())
                m_font = s.runs[0].rawFont();
            if (!(s.runs[0].rawFont() == m_font))
                continue;
            m_single[c] = true;
            m_glyph[c] = s.runs[0].glyphIndexes().at(0);
            m_advance[c] = s.width;
        }
        for (size_t a = 0; a < kAlphabet.size(); ++a)
            for (size_t b = 0; b < kAlphabet.size(); ++b) {
                if (!m_single[a] || !m_single[b])
                    continue;
                const ShapedText s =
                    shapeLine(QString(QChar(kAlphabet[a])) + QChar(kAlphabet[b]), font, device, direction);
                m_plainPair[a][b] = s.runs.size() == 1 && s.runs[0].rawFont() == m_font
                    && s.runs[0].glyphIndexes() == QList<quint32>{m_glyph[a], m_glyph[b]}
                    && s.runs[0].positions() == QList<QPointF>{QPointF(0, 0), QPointF(m_advance[a], 0)}
                    && s.width == m_advance[a] + m_advance[b];
            }
        m_usable = m_font.isValid();
    }

private:
    static constexpr std::u16string_view kAlphabet = u"0123456789,.-/: CDR";
    static constexpr size_t kSize = kAlphabet.size();

    int indexOf(QChar c) const
    {
        const size_t at = kAlphabet.find(c.unicode());
        return at == std::u16string_view::npos || !m_single[at] ? -1 : int(at);
    }

    bool m_checked = false;
    bool m_usable = false;
    QRawFont m_font;
    std::array<bool, kSize> m_single{};
    std::array<std::array<bool, kSize>, kSize> m_plainPair{};
    std::array<quint32, kSize> m_glyph{};
    std::array<qreal, kSize> m_advance{};
};

// The fonts of one device, made once for all the pages painted on it, with
// the texts already shaped: a report repeats its dates, names and
// descriptions on every page. A text is shaped once, for its width and its
// glyphs both, and drawn from its glyphs.
class FontCache {
public:
    explicit FontCache(QPaintDevice* device) : m_device(device) {}

    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, ShapedText> shaped;
        GlyphAlphabet alphabet;
        int shapedCount = 0;
    };

    Entry& get(FontRole role)
    {
        std::optional<Entry>& entry = m_entries[size_t(role)];
        if (!entry) {
            const QFont font = fontFor(role, m_device);
            entry.emplace(Entry{font, QFontMetricsF(font, m_device), {}, {}, 0});
        }
        return *entry;
    }

    // `direction` is the painter's.
    const ShapedText& shape(Entry& entry, const QString& text, Qt::LayoutDirection direction)
    {
        const auto found = entry.shaped.constFind(text);
        if (found != entry.shaped.constEnd())
            return *found;
        if (entry.shaped.size() > 50000)
            entry.shaped.clear();
        if (!entry.alphabet.checked() && ++entry.shapedCount > GlyphAlphabet::kShapedFirst)
            entry.alphabet.check(entry.font, m_device, direction);
        if (std::optional<ShapedText> composed = entry.alphabet.compose(text)) {
            // Printed once, mostly: not kept.
            m_composed = std::move(*composed);
            return m_composed;
        }
        return *entry.shaped.insert(text, shapeLine(text, entry.font, m_device, direction));
    }

private:
    QPaintDevice* m_device;
    std::array<std::optional<Entry>, 7> m_entries;
    ShapedText m_composed;
};

// Consecutive texts of one face and colour go to the painter as one run of
// glyphs: the PDF writer then sets the font and the colour once for all of
// them instead of once per text. Each glyph keeps its place.
class GlyphBatch {
public:
    explicit GlyphBatch(QPainter& painter) : m_painter(painter) {}
    ~GlyphBatch() { flush(); }
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    void add(const QGlyphRun& run, const QPointF& origin)
    {
        if (!m_glyphs.isEmpty() && !(run.rawFont() == m_font))
            flush();
        if (m_glyphs.isEmpty())
            m_font = run.rawFont();
        m_glyphs += run.glyphIndexes();
        for (const QPointF& p : run.positions())
            m_positions << origin + p;
    }

    void flush()
    {
        if (m_glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    QPainter& m_painter;
    QRawFont m_font;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

void paintPageWith(QPainter& painter, FontCache& fonts, const Page& page, const QRectF& target,
                   const QString& logoPath);

}  // namespace

void paintPage(QPainter& painter, const Page& page, const QRectF& target, const QString& logoPath)
{
    FontCache fonts(painter.device());
    paintPageWith(painter, fonts, page, target, logoPath);
}

namespace {

void paintPageWith(QPainter& painter, FontCache& fonts, const Page& page, const QRectF& target,
                   const QString& logoPath)
{
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.size.width(), target.height() / page.size.height());
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);

    for (const BoxItem& box : page.boxes) {
        if (box.fill.isValid())
            painter.fillRect(box.rect, box.fill);
        if (box.line.isValid()) {
            QPen pen(box.line);
            pen.setWidthF(0.5);
            painter.setPen(pen);
            if (box.rect.height() < 0.1)
                painter.drawLine(box.rect.topLeft(), box.rect.topRight());
            else
                painter.drawRect(box.rect);
        }
    }

    if (page.logo && !logoPath.isEmpty()) {
        // Read anew for every page; a missing or broken file prints nothing.
        QImageReader reader(logoPath);
        const QImage logo = reader.read();
        if (!logo.isNull()) {
            const QSizeF fitted = QSizeF(logo.size()).scaled(page.logo->size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(page.logo->topLeft(), fitted), logo);
        }
    }

    GlyphBatch batch(painter);
    const QFont* currentFont = nullptr;
    QColor currentPen;
    for (const TextItem& item : page.texts) {
        if (item.text.isEmpty())
            continue;
        FontCache::Entry& f = fonts.get(item.font);
        if (currentPen != item.colour || !currentPen.isValid()) {
            batch.flush();
            painter.setPen(item.colour);
            currentPen = item.colour;
        }
        if (item.rightToLeft) {
            batch.flush();
            if (currentFont != &f.font) {
                painter.setFont(f.font);
                currentFont = &f.font;
            }
            const QString shown = f.metrics.elidedText(item.text, Qt::ElideRight, item.rect.width());
            // Absolute: a right-to-left text keeps the side the design gave it.
            QTextOption option(alignmentOf(item.align) | Qt::AlignAbsolute);
            option.setWrapMode(QTextOption::NoWrap);
            option.setTextDirection(Qt::RightToLeft);
            painter.drawText(item.rect, shown, option);
            continue;
        }
        // One line of left-to-right text, placed at its baseline.
        const ShapedText* shaped = &fonts.shape(f, item.text, painter.layoutDirection());
        if (shaped->width > item.rect.width())
            shaped = &fonts.shape(f, f.metrics.elidedText(item.text, Qt::ElideRight, item.rect.width()),
                                  painter.layoutDirection());
        const qreal w = shaped->width;
        qreal x = item.rect.left();
        if (item.align == Align::Right)
            x = item.rect.right() - w;
        else if (item.align == Align::Center)
            x = item.rect.left() + (item.rect.width() - w) / 2;
        const qreal baseline =
            item.rect.top() + (item.rect.height() - f.metrics.ascent() - f.metrics.descent()) / 2 + f.metrics.ascent();
        for (const QGlyphRun& run : shaped->runs)
            batch.add(run, QPointF(x, baseline));
    }
    batch.flush();
    painter.restore();
}

}  // namespace

void paintAll(Paginator& report, QPagedPaintDevice& device)
{
    report.layoutAll();
    QPainter painter(&device);
    FontCache fonts(&device);
    const QRectF target(0, 0, device.width(), device.height());
    for (int i = 0; i < report.pagesLaidOut(); ++i) {
        if (i > 0)
            device.newPage();
        paintPageWith(painter, fonts, report.page(i), target, report.job().logoPath());
    }
}

QString exportPdf(Paginator& report, const QString& filePath)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(report.job().text(report.job().design().titleObject));
        writer.setCreator(QStringLiteral("Corvans"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         report.landscape() ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        paintAll(report, writer);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace corvans::report
