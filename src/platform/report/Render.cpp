#include "platform/report/Render.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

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

    // The width of `text` set from its characters' glyphs side by side, or
    // nullopt when its characters or their neighbours do not allow that.
    std::optional<qreal> width(const QString& text) const
    {
        if (!m_usable || text.isEmpty())
            return std::nullopt;
        qreal x = 0;
        int previous = -1;
        for (const QChar ch : text) {
            const int c = indexOf(ch);
            if (c < 0 || (previous >= 0 && !m_plainPair[size_t(previous)][size_t(c)]))
                return std::nullopt;
            x += m_advance[size_t(c)];
            previous = c;
        }
        return x;
    }

    // Calls `glyph(index, x)` for each character of a text width() took,
    // x from the start of its baseline.
    template <typename GlyphAt>
    void forEachGlyph(const QString& text, GlyphAt&& glyph) const
    {
        qreal x = 0;
        for (const QChar ch : text) {
            const size_t c = size_t(indexOf(ch));
            glyph(m_glyph[c], x);
            x += m_advance[c];
        }
    }

    const QRawFont& font() const { return m_font; }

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
        m_index.fill(-1);
        for (size_t c = 0; c < kAlphabet.size(); ++c)
            if (m_single[c])
                m_index[kAlphabet[c]] = qint8(c);
        m_usable = m_font.isValid();
    }

private:
    static constexpr std::u16string_view kAlphabet = u"0123456789,.-/: CDR";
    static constexpr size_t kSize = kAlphabet.size();

    int indexOf(QChar c) const { return c.unicode() < m_index.size() ? m_index[c.unicode()] : -1; }

    bool m_checked = false;
    bool m_usable = false;
    QRawFont m_font;
    std::array<bool, kSize> m_single{};
    std::array<std::array<bool, kSize>, kSize> m_plainPair{};
    std::array<quint32, kSize> m_glyph{};
    std::array<qreal, kSize> m_advance{};
    std::array<qint8, 128> m_index{};  // by character: its place in the alphabet, or -1
};

// Glyph places go to the PDF writer in this fraction of a point (GlyphBatch).
constexpr int kUnitsPerPoint = 64;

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
        qreal ascent = 0;
        qreal descent = 0;
        QHash<QString, ShapedText> shaped;
        GlyphAlphabet alphabet;
        int shapedCount = 0;
    };

    Entry& get(FontRole role)
    {
        std::optional<Entry>& entry = m_entries[size_t(role)];
        if (!entry) {
            const QFont font = fontFor(role, m_device);
            const QFontMetricsF metrics(font, m_device);
            entry.emplace(Entry{font, metrics, metrics.ascent(), metrics.descent(), {}, {}, 0});
        }
        return *entry;
    }

    // `font` at 64 times its size (see GlyphBatch); invalid when the font
    // cannot be had at that size.
    const QRawFont& wholeUnitFont(const QRawFont& font)
    {
        for (const auto& [original, scaled] : m_wholeUnitFonts)
            if (original == font)
                return scaled;
        QRawFont scaled = font;
        scaled.setPixelSize(font.pixelSize() * kUnitsPerPoint);
        if (!scaled.isValid() || scaled.pixelSize() != font.pixelSize() * kUnitsPerPoint)
            scaled = QRawFont();
        m_wholeUnitFonts.emplace_back(font, scaled);
        return m_wholeUnitFonts.back().second;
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
        return *entry.shaped.insert(text, shapeLine(text, entry.font, m_device, direction));
    }

private:
    QPaintDevice* m_device;
    std::array<std::optional<Entry>, 7> m_entries;
    std::deque<std::pair<QRawFont, QRawFont>> m_wholeUnitFonts;
};

// Consecutive texts of one face and colour go to the painter as one run of
// glyphs: the PDF writer then sets the font and the colour once for all of
// them instead of once per text. Each glyph keeps its place.
//
// The PDF writer rounds every glyph's place down to 1/64 of the painter's
// unit and writes it as the distance from the glyph before, with up to nine
// digits ("6.25000000"), then compresses the page: that text is most of what
// a page of figures costs it. So on a PDF the glyphs are given in 1/64 of a
// point, already rounded as the writer would, with the font at 64 times its
// size and the painter scaled down as much: every distance is then a whole
// number ("400"), and each glyph lands exactly where it did.
class GlyphBatch {
public:
    GlyphBatch(QPainter& painter, FontCache& fonts)
        : m_painter(painter),
          m_fonts(fonts),
          m_wholeUnits(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
    {
        // A page of figures holds a few thousand glyphs.
        m_glyphs.reserve(4096);
        m_positions.reserve(4096);
    }
    ~GlyphBatch() { flush(); }
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    // The glyphs that follow are in `font`.
    void setFont(const QRawFont& font)
    {
        if (!m_glyphs.empty() && !(font == m_font))
            flush();
        if (m_glyphs.empty() && !(font == m_font)) {
            m_font = font;
            m_scaledFont = m_wholeUnits ? m_fonts.wholeUnitFont(m_font) : QRawFont();
            m_scaled = m_scaledFont.isValid();
        }
    }

    // A glyph of the font set last, its origin at `at`.
    void addGlyph(quint32 glyph, const QPointF& at)
    {
        m_glyphs.push_back(glyph);
        if (m_scaled) {
            // The writer's own rounding: toward zero, in 1/64 of the unit.
            m_positions.emplace_back(qreal(int(at.x() * kUnitsPerPoint)), qreal(int(at.y() * kUnitsPerPoint)));
        } else {
            m_positions.push_back(at);
        }
    }

    void add(const QGlyphRun& run, const QPointF& origin)
    {
        setFont(run.rawFont());
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            addGlyph(glyphs[i], origin + positions[i]);
    }

    void flush()
    {
        if (m_glyphs.empty())
            return;
        QGlyphRun run;
        run.setGlyphIndexes(QList<quint32>(m_glyphs.begin(), m_glyphs.end()));
        run.setPositions(QList<QPointF>(m_positions.begin(), m_positions.end()));
        if (m_scaled) {
            run.setRawFont(m_scaledFont);
            m_painter.save();
            m_painter.scale(1.0 / kUnitsPerPoint, 1.0 / kUnitsPerPoint);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
            m_painter.restore();
        } else {
            run.setRawFont(m_font);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
        }
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    QPainter& m_painter;
    FontCache& m_fonts;
    const bool m_wholeUnits;
    QRawFont m_font;
    QRawFont m_scaledFont;  // m_font in whole units, when used
    bool m_scaled = false;
    std::vector<quint32> m_glyphs;
    std::vector<QPointF> m_positions;
};

void paintPageWith(QPainter& painter, FontCache& fonts, const Page& page, const QRectF& target,
                   const QString& logoPath, std::vector<PaintedText>* painted = nullptr);

}  // namespace

void paintPage(QPainter& painter, const Page& page, const QRectF& target, const QString& logoPath,
               std::vector<PaintedText>* painted)
{
    FontCache fonts(painter.device());
    paintPageWith(painter, fonts, page, target, logoPath, painted);
}

namespace {

// How a text fits its rectangle: the size it is drawn at, and whether it is
// cut as well.
struct Fit {
    qreal scale = 1;
    bool cut = false;
};

// A text that may be cut shrinks no further than this before it is cut.
constexpr qreal kSmallestBeforeCut = 0.75;

Fit fitText(const TextItem& item, qreal width)
{
    if (width <= item.rect.width() || width <= 0 || item.rect.width() <= 0)
        return {};
    const qreal scale = item.rect.width() / width;
    if (item.mayCut && scale < kSmallestBeforeCut)
        return {kSmallestBeforeCut, true};
    return {scale, false};
}

// Where a text `width` wide (already scaled) stands in its rectangle.
QRectF placedRect(const TextItem& item, qreal width, const FontCache::Entry& f, qreal scale)
{
    const qreal w = width;
    qreal x = item.rect.left();
    if (item.align == Align::Right)
        x = item.rect.right() - w;
    else if (item.align == Align::Center)
        x = item.rect.left() + (item.rect.width() - w) / 2;
    const qreal h = (f.ascent + f.descent) * scale;
    return QRectF(x, item.rect.top() + (item.rect.height() - h) / 2, w, h);
}

void paintPageWith(QPainter& painter, FontCache& fonts, const Page& page, const QRectF& target,
                   const QString& logoPath, std::vector<PaintedText>* painted)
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

    // Read anew for every page; a missing or broken file prints nothing (a
    // missing one is seen at once, without the image reader's search).
    if (page.logo && !logoPath.isEmpty() && QFileInfo::exists(logoPath)) {
        QImageReader reader(logoPath);
        const QImage logo = reader.read();
        if (!logo.isNull()) {
            const QSizeF fitted = QSizeF(logo.size()).scaled(page.logo->size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(page.logo->topLeft(), fitted), logo);
        }
    }

    GlyphBatch batch(painter, fonts);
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
            qreal advance = f.metrics.horizontalAdvance(item.text);
            Fit fit = fitText(item, advance);
            QString shown = item.text;
            if (fit.cut) {
                shown = f.metrics.elidedText(item.text, Qt::ElideRight, item.rect.width() / fit.scale);
                advance = f.metrics.horizontalAdvance(shown);
                if (advance > 0)
                    fit.scale = std::min(fit.scale, item.rect.width() / advance);
            }
            const qreal w = advance * fit.scale;
            // Absolute: a right-to-left text keeps the side the design gave it.
            QTextOption option(alignmentOf(item.align) | Qt::AlignAbsolute);
            option.setWrapMode(QTextOption::NoWrap);
            option.setTextDirection(Qt::RightToLeft);
            if (fit.scale < 1) {
                // Drawn in a rectangle as much wider as the text is smaller.
                const QPointF centre = item.rect.center();
                painter.save();
                painter.translate(centre);
                painter.scale(fit.scale, fit.scale);
                painter.translate(-centre);
                const QRectF wide(centre.x() - item.rect.width() / fit.scale / 2, item.rect.top(),
                                  item.rect.width() / fit.scale, item.rect.height());
                painter.drawText(wide, shown, option);
                painter.restore();
            } else {
                painter.drawText(item.rect, shown, option);
            }
            if (painted)
                painted->push_back({item.text, shown, item.rect, placedRect(item, w, f, fit.scale), fit.scale});
            continue;
        }
        // One line of left-to-right text, placed at its baseline: set from
        // the alphabet's glyphs when it can be, else shaped.
        std::optional<qreal> composedWidth = f.alphabet.width(item.text);
        if (composedWidth && *composedWidth > item.rect.width())
            composedWidth.reset();
        const ShapedText* shaped = nullptr;
        Fit fit;
        QString shown = item.text;
        if (!composedWidth) {
            shaped = &fonts.shape(f, item.text, painter.layoutDirection());
            fit = fitText(item, shaped->width);
            if (fit.cut) {
                shown = f.metrics.elidedText(item.text, Qt::ElideRight, item.rect.width() / fit.scale);
                shaped = &fonts.shape(f, shown, painter.layoutDirection());
                if (shaped->width > 0)
                    fit.scale = std::min(fit.scale, item.rect.width() / shaped->width);
            }
        }
        const qreal w = (composedWidth ? *composedWidth : shaped->width) * fit.scale;
        const QRectF inked = placedRect(item, w, f, fit.scale);
        if (painted)
            painted->push_back({item.text, shown, item.rect, inked, fit.scale});
        const qreal baseline = inked.top() + f.ascent * fit.scale;
        const QPointF origin(inked.left(), baseline);
        if (composedWidth) {
            batch.setFont(f.alphabet.font());
            f.alphabet.forEachGlyph(item.text, [&](quint32 glyph, qreal at) {
                batch.addGlyph(glyph, origin + QPointF(at, 0));
            });
            continue;
        }
        if (fit.scale < 1) {
            // A smaller text: its glyphs drawn under a scale of their own.
            batch.flush();
            painter.save();
            painter.translate(origin);
            painter.scale(fit.scale, fit.scale);
            for (const QGlyphRun& run : shaped->runs)
                painter.drawGlyphRun(QPointF(0, 0), run);
            painter.restore();
            continue;
        }
        for (const QGlyphRun& run : shaped->runs)
            batch.add(run, origin);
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
