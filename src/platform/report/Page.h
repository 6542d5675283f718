#pragma once
// A laid-out page: drawing items in points on an A4 sheet (portrait or
// landscape). Layout makes pages, Render paints them, PageText reads them.

#include "platform/report/Design.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvans::report {

enum class FontRole { Normal, Bold, Small, Heading, Title, Urdu, UrduHeading };

struct TextItem {
    QRectF rect;
    QString text;
    FontRole font = FontRole::Normal;
    QColor colour = Qt::black;
    Align align = Align::Left;
    bool rightToLeft = false;
    QString object;  // the named object it prints, when it is one
    // A text wider than its rectangle prints smaller until it fits; only a
    // text the design lets be cut (Column::cut) ends in an ellipsis, once it
    // has shrunk as far as it may.
    bool mayCut = false;
};

struct BoxItem {
    QRectF rect;
    QColor fill;      // invalid: no fill
    QColor line;      // invalid: no outline
    QString object;
};

struct Page {
    int number = 0;  // from 1
    QSizeF size;     // points
    std::vector<BoxItem> boxes;
    std::vector<TextItem> texts;
    std::optional<QRectF> logo;  // where the logo goes on this page

    // Every text on the page, in order (tests, search).
    QStringList allText() const;
};

}  // namespace corvans::report
