#include "platform/report/Render.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextOption>

#include <array>
#include <optional>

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

// The fonts of one device, made once for all the pages painted on it, with
// the widths of the texts already measured (a report repeats its dates,
// names and descriptions on every page).
class FontCache {
public:
    explicit FontCache(const QPaintDevice* device) : m_device(device) {}

    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, qreal> widths;
    };

    Entry& get(FontRole role)
    {
        std::optional<Entry>& entry = m_entries[size_t(role)];
        if (!entry) {
            const QFont font = fontFor(role, m_device);
            entry.emplace(Entry{font, QFontMetricsF(font, m_device), {}});
        }
        return *entry;
    }

    static qreal width(Entry& entry, const QString& text)
    {
        const auto found = entry.widths.constFind(text);
        if (found != entry.widths.constEnd())
            return *found;
        if (entry.widths.size() > 50000)
            entry.widths.clear();
        const qreal w = entry.metrics.horizontalAdvance(text);
        entry.widths.insert(text, w);
        return w;
    }

private:
    const QPaintDevice* m_device;
    std::array<std::optional<Entry>, 7> m_entries;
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

    const QFont* currentFont = nullptr;
    QColor currentPen;
    for (const TextItem& item : page.texts) {
        if (item.text.isEmpty())
            continue;
        FontCache::Entry& f = fonts.get(item.font);
        if (currentFont != &f.font) {
            painter.setFont(f.font);
            currentFont = &f.font;
        }
        if (currentPen != item.colour || !currentPen.isValid()) {
            painter.setPen(item.colour);
            currentPen = item.colour;
        }
        if (item.rightToLeft) {
            const QString shown = f.metrics.elidedText(item.text, Qt::ElideRight, item.rect.width());
            // Absolute: a right-to-left text keeps the side the design gave it.
            QTextOption option(alignmentOf(item.align) | Qt::AlignAbsolute);
            option.setWrapMode(QTextOption::NoWrap);
            option.setTextDirection(Qt::RightToLeft);
            painter.drawText(item.rect, shown, option);
            continue;
        }
        // One line of left-to-right text: placed at its baseline, which is
        // much cheaper than a text layout per item.
        QString shown = item.text;
        qreal w = FontCache::width(f, shown);
        if (w > item.rect.width()) {
            shown = f.metrics.elidedText(item.text, Qt::ElideRight, item.rect.width());
            w = f.metrics.horizontalAdvance(shown);
        }
        qreal x = item.rect.left();
        if (item.align == Align::Right)
            x = item.rect.right() - w;
        else if (item.align == Align::Center)
            x = item.rect.left() + (item.rect.width() - w) / 2;
        const qreal baseline =
            item.rect.top() + (item.rect.height() - f.metrics.ascent() - f.metrics.descent()) / 2 + f.metrics.ascent();
        painter.drawText(QPointF(x, baseline), shown);
    }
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
