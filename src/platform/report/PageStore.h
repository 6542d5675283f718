#pragma once
// The pages a report keeps once they are laid out (the viewer goes back to
// any of them, printing and the PDF paint them all), held compactly.
//
// A ledger of a busy account runs to thousands of pages of a few hundred
// texts each, and as Page items every text costs its rectangle, colour,
// object name and string object besides its characters. Here a page keeps,
// per text, only where its characters end in the page's one character
// buffer (Latin-1 when the text allows, else UTF-16) and the number of its
// placement: the rectangle and the style (font, colour, alignment,
// direction, object), each kept once for the whole report, since a report
// repeats the same columns at the same heights on page after page. Boxes
// are kept once each the same way. page() gives the page back exactly as it
// was added: the same rectangles to the bit, the same texts, colours and
// objects.

#include "platform/report/Page.h"

#include <QByteArray>
#include <QHash>
#include <vector>

namespace corvans::report {

class PageStore {
public:
    void add(const Page& page);
    // The page `index` (from 0) as it was added.
    Page page(int index) const;
    int size() const { return int(m_pages.size()); }
    bool empty() const { return m_pages.empty(); }

private:
    struct Style {
        FontRole font = FontRole::Normal;
        QColor colour;
        Align align = Align::Left;
        bool rightToLeft = false;
        bool mayCut = false;
        QString object;
        bool operator==(const Style& other) const;
    };
    struct Placement {
        QRectF rect;
        quint32 style = 0;
        bool operator==(const Placement& other) const;
    };
    struct Box {
        BoxItem item;
        bool operator==(const Box& other) const;
    };
    friend size_t qHash(const Style& style, size_t seed);
    friend size_t qHash(const Placement& placement, size_t seed);
    friend size_t qHash(const Box& box, size_t seed);

    // A text: its placement's number, the top bit set when its characters
    // are UTF-16, and the byte where they end (they begin where the text
    // before ends).
    struct StoredText {
        quint32 placement;
        quint32 end;
    };
    struct StoredPage {
        int number = 0;
        QSizeF size;
        std::optional<QRectF> logo;
        std::vector<quint32> boxes;
        std::vector<StoredText> texts;
        QByteArray chars;
    };

    template <typename T>
    struct Interned {
        std::vector<T> values;
        QHash<T, quint32> numbers;
        quint32 numberOf(const T& value);
    };

    Interned<Style> m_styles;
    Interned<Placement> m_placements;
    Interned<Box> m_boxes;
    std::vector<StoredPage> m_pages;
};

}  // namespace corvans::report
