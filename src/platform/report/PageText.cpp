/*
 * Reads a page's texts back by where they stand. ordered() drops empty texts and sorts the rest
 * top to bottom, and left to right among those within kSameLine points of each other vertically.
 * pageLines, findTexts and textsIn build on that order. textRightOf and cellAt use findTexts only
 * to locate their anchor, then scan page.texts directly.
 */
#include "platform/report/PageText.h"

#include <algorithm>

namespace corvans::report {

namespace {

constexpr double kSameLine = 3;

bool sameLine(const TextItem& a, const TextItem& b)
{
    return std::abs(a.rect.center().y() - b.rect.center().y()) <= kSameLine;
}

// The non-empty texts in reading order.
std::vector<const TextItem*> ordered(const Page& page)
{
    std::vector<const TextItem*> items;
    for (const TextItem& t : page.texts)
        if (!t.text.isEmpty())
            items.push_back(&t);
    // A stable sort keeps texts that share a line and a left edge in the order the page added
    // them.
    std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) {
        if (!sameLine(*a, *b))
            return a->rect.center().y() < b->rect.center().y();
        return a->rect.left() < b->rect.left();
    });
    return items;
}

}  // namespace

QStringList pageLines(const Page& page)
{
    QStringList lines;
    const std::vector<const TextItem*> items = ordered(page);
    const TextItem* lineStart = nullptr;
    QStringList current;
    for (const TextItem* item : items) {
        // Each text is compared with the first text of its line, not the previous one. With
        // centres at 10, 12.5 and 14, the third starts a new line: it lies 4 points from 10, even
        // though it is only 1.5 from 12.5.
        if (lineStart && !sameLine(*lineStart, *item)) {
            lines << current.join(QStringLiteral(" | "));
            current.clear();
            lineStart = nullptr;
        }
        if (!lineStart)
            lineStart = item;
        current << item->text;
    }
    if (!current.isEmpty())
        lines << current.join(QStringLiteral(" | "));
    return lines;
}

QString pageDump(const Page& page)
{
    return pageLines(page).join(u'\n');
}

std::vector<const TextItem*> findTexts(const Page& page, const QString& text)
{
    std::vector<const TextItem*> found;
    for (const TextItem* item : ordered(page))
        if (item->text == text)
            found.push_back(item);
    return found;
}

QString textRightOf(const Page& page, const QString& label)
{
    const std::vector<const TextItem*> labels = findTexts(page, label);
    if (labels.empty())
        return {};
    const TextItem& at = *labels.front();
    const TextItem* best = nullptr;
    for (const TextItem& t : page.texts) {
        // A candidate may start up to 0.5 points left of the label's right edge. Among the
        // candidates, the one with the smallest left edge wins.
        if (&t == &at || t.text.isEmpty() || !sameLine(at, t) || t.rect.left() < at.rect.right() - 0.5)
            continue;
        if (!best || t.rect.left() < best->rect.left())
            best = &t;
    }
    return best ? best->text : QString();
}

QString cellAt(const Page& page, const QString& rowText, const QString& caption)
{
    const std::vector<const TextItem*> rows = findTexts(page, rowText);
    const std::vector<const TextItem*> headings = findTexts(page, caption);
    if (rows.empty() || headings.empty())
        return {};
    const TextItem& row = *rows.front();
    const TextItem& heading = *headings.front();
    // The first text in page order whose centre falls under the heading is returned, and that can
    // be the row text itself.
    for (const TextItem& t : page.texts) {
        if (t.text.isEmpty() || !sameLine(row, t))
            continue;
        const double x = t.rect.center().x();
        // For example, with a heading spanning 100 to 160, a cell spanning 120 to 150 has its
        // centre at 135 and is chosen.
        if (x >= heading.rect.left() && x <= heading.rect.right())
            return t.text;
    }
    return {};
}

QStringList textsIn(const Page& page, const QRectF& area)
{
    QStringList out;
    for (const TextItem* item : ordered(page))
        if (area.contains(item->rect))
            out << item->text;
    return out;
}

}  // namespace corvans::report
