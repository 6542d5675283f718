#pragma once
// Painting laid-out pages on the screen, a printer or a PDF file. Urdu text
// is set right to left in the Naskh face; every other text in a sans face.

#include "platform/report/Layout.h"

#include <QString>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace corvans::report {

inline const QString kUrduFontFamily = QStringLiteral("Nafees Web Naskh");

// A text as it was painted: what the page asked for, what was drawn (the
// same text, or cut with an ellipsis where the design lets it be cut), the
// rectangle it was given and the one its glyphs took, both in page points,
// and the size it was drawn at (1: its font's own; below 1: shrunk to fit).
struct PaintedText {
    QString text;
    QString drawn;
    QRectF rect;
    QRectF inked;
    double scale = 1;
};

// Paints `page` scaled to fill `target` (device coordinates of the painter).
// The logo is read from `logoPath` now; a missing or broken file leaves its
// place empty. A text wider than its rectangle is drawn smaller until it
// fits (TextItem::mayCut). With `painted`, every text drawn is told there.
void paintPage(QPainter& painter, const Page& page, const QRectF& target, const QString& logoPath,
               std::vector<PaintedText>* painted = nullptr);

// Lays out the rest of the report and paints every page on the device
// (a QPrinter or a QPdfWriter), one sheet per page.
void paintAll(Paginator& report, QPagedPaintDevice& device);

// Writes the whole report to a PDF file (replaced only once complete).
// Returns an empty text, or what went wrong.
QString exportPdf(Paginator& report, const QString& filePath);

}  // namespace corvans::report
