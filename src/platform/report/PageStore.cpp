/*
 * Keeps laid-out pages compactly by giving each distinct style, placement (a rectangle plus a
 * style number) and box a number in a table shared by the whole store. A stored page then holds
 * only those numbers and one byte buffer with all its texts' characters. add() numbers each text's
 * style before its placement, appends the characters, and records where they end, flagging UTF-16
 * text in the placement number's top bit. page() walks the texts in the same order, starting each
 * text where the one before ended. Equality and hashing compare colours and rectangles by their
 * bits, so a lookup never merges values that would not come back exactly.
 */
#include "platform/report/PageStore.h"

#include <cstring>
#include <stdexcept>

namespace corvans::report {

namespace {

// numberOf() stops before any number reaches this bit, and add() keeps a page's buffer below it,
// so the flag never collides with a real number.
constexpr quint32 kWide = 0x80000000u;  // StoredText::placement: UTF-16 characters

// Two colours are kept as one only when Qt calls them equal (which takes
// their colour model into account) and their 16-bit components agree too,
// so that Qt's loose comparison of extended colours never merges two.
bool sameColour(const QColor& a, const QColor& b)
{
    return a == b && a.rgba64() == b.rgba64();
}

size_t hashColour(const QColor& colour, size_t seed)
{
    // Equal colours also have equal 64-bit components, so hashing those components alone agrees
    // with sameColour.
    return qHashMulti(seed, colour.rgba64().operator quint64());
}

// Rectangles the same to the bit, so that a page comes back exactly.
bool sameRect(const QRectF& a, const QRectF& b)
{
    // Comparing the doubles' bytes, not their values, keeps 0.0 and -0.0 apart, so each rectangle
    // comes back with its own sign.
    const double x[4] = {a.x(), a.y(), a.width(), a.height()};
    const double y[4] = {b.x(), b.y(), b.width(), b.height()};
    return std::memcmp(x, y, sizeof x) == 0;
}

size_t hashRect(const QRectF& rect, size_t seed)
{
    quint64 bits[4];
    const double values[4] = {rect.x(), rect.y(), rect.width(), rect.height()};
    // The hash is taken over the same bits that sameRect compares, so rectangles it treats as
    // equal always hash alike.
    std::memcpy(bits, values, sizeof bits);
    return qHashMulti(seed, bits[0], bits[1], bits[2], bits[3]);
}

// True for an empty text, so such a text is stored as Latin-1 with no bytes.
bool isLatin1(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

}  // namespace

bool PageStore::Style::operator==(const Style& other) const
{
    return font == other.font && align == other.align && rightToLeft == other.rightToLeft
        && mayCut == other.mayCut && sameColour(colour, other.colour) && object == other.object;
}

bool PageStore::Placement::operator==(const Placement& other) const
{
    return style == other.style && sameRect(rect, other.rect);
}

bool PageStore::Box::operator==(const Box& other) const
{
    return sameRect(item.rect, other.item.rect) && sameColour(item.fill, other.item.fill)
        && sameColour(item.line, other.item.line) && item.object == other.item.object;
}

size_t qHash(const PageStore::Style& style, size_t seed)
{
    return qHashMulti(hashColour(style.colour, seed), int(style.font), int(style.align), style.rightToLeft,
                      style.mayCut, style.object);
}

size_t qHash(const PageStore::Placement& placement, size_t seed)
{
    return hashRect(placement.rect, qHashMulti(seed, placement.style));
}

size_t qHash(const PageStore::Box& box, size_t seed)
{
    return qHashMulti(hashColour(box.item.line, hashColour(box.item.fill, hashRect(box.item.rect, seed))),
                      box.item.object);
}

// Numbers are given from 0 in the order values are first seen, so each number is also the value's
// index in `values`.
template <typename T>
quint32 PageStore::Interned<T>::numberOf(const T& value)
{
    const auto found = numbers.constFind(value);
    if (found != numbers.constEnd())
        return *found;
    // At 2^31 distinct values, the next number would set kWide and be read back as a UTF-16 flag.
    if (values.size() >= kWide)
        throw std::length_error("report: too many different items on the pages");
    const quint32 number = quint32(values.size());
    values.push_back(value);
    numbers.insert(value, number);
    return number;
}

void PageStore::add(const Page& page)
{
    StoredPage stored;
    stored.number = page.number;
    stored.size = page.size;
    stored.logo = page.logo;
    stored.boxes.reserve(page.boxes.size());
    for (const BoxItem& box : page.boxes)
        stored.boxes.push_back(m_boxes.numberOf(Box{box}));
    // The buffer size is counted first so it can be checked and reserved once. For example,
    // "Total" takes 5 bytes, and a two-character Urdu text takes 4.
    qsizetype bytes = 0;
    for (const TextItem& text : page.texts)
        bytes += text.text.size() * (isLatin1(text.text) ? 1 : 2);
    if (bytes >= qsizetype(kWide))
        throw std::length_error("report: a page too long to keep");
    stored.chars.reserve(bytes);
    stored.texts.reserve(page.texts.size());
    for (const TextItem& text : page.texts) {
        // The style is numbered first because the placement refers to it by its number.
        const quint32 style = m_styles.numberOf(
            Style{text.font, text.colour, text.align, text.rightToLeft, text.mayCut, text.object});
        quint32 placement = m_placements.numberOf(Placement{text.rect, style});
        if (isLatin1(text.text)) {
            for (const QChar c : text.text)
                stored.chars.append(char(c.unicode()));
        } else {
            // The UTF-16 code units are copied as raw bytes in the machine's own byte order, and
            // page() copies them back the same way.
            stored.chars.append(reinterpret_cast<const char*>(text.text.utf16()), text.text.size() * 2);
            placement |= kWide;
        }
        // For example, the texts "Date" and then a two-character Urdu word give ends of 4 and 8.
        stored.texts.push_back({placement, quint32(stored.chars.size())});
    }
    m_pages.push_back(std::move(stored));
}

Page PageStore::page(int index) const
{
    // at() throws std::out_of_range for an index past the end, including a negative one, which
    // turns huge when cast to size_t.
    const StoredPage& stored = m_pages.at(size_t(index));
    Page page;
    page.number = stored.number;
    page.size = stored.size;
    page.logo = stored.logo;
    page.boxes.reserve(stored.boxes.size());
    for (const quint32 box : stored.boxes)
        page.boxes.push_back(m_boxes.values[box].item);
    page.texts.reserve(stored.texts.size());
    quint32 begin = 0;
    for (const StoredText& text : stored.texts) {
        // The UTF-16 flag is masked off to recover the placement's number.
        const Placement& placement = m_placements.values[text.placement & ~kWide];
        const Style& style = m_styles.values[placement.style];
        const char* chars = stored.chars.constData() + begin;
        const qsizetype bytes = qsizetype(text.end - begin);
        QString characters;
        if (bytes > 0 && (text.placement & kWide)) {
            // Two bytes per character: 8 bytes become a 4-character string, which is then filled
            // by memcpy.
            characters = QString(bytes / 2, Qt::Uninitialized);
            std::memcpy(characters.data(), chars, size_t(bytes));
        } else if (bytes > 0) {
            characters = QString::fromLatin1(chars, bytes);
        }
        // The values follow TextItem's field order: rect, text, font, colour, align, rightToLeft,
        // object, and then mayCut.
        page.texts.push_back({placement.rect, std::move(characters), style.font, style.colour, style.align,
                              style.rightToLeft, style.object, style.mayCut});
        begin = text.end;
    }
    return page;
}

}  // namespace corvans::report
