#pragma once
// Painting laid-out pages on the screen, a printer or a PDF file. Urdu text
// is set right to left in the Naskh face; every other text in a sans face.

#include "platform/report/Layout.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace corvans::report {

inline const QString kUrduFontFamily = QStringLiteral("Nafees Web Naskh");

// Paints `page` scaled to fill `target` (device coordinates of the painter).
// The logo is read from `logoPath` now; a missing or broken file leaves its
// place empty.
void paintPage(QPainter& painter, const Page& page, const QRectF& target, const QString& logoPath);

// Lays out the rest of the report and paints every page on the device
// (a QPrinter or a QPdfWriter), one sheet per page.
void paintAll(Paginator& report, QPagedPaintDevice& device);

// Writes the whole report to a PDF file (replaced only once complete).
// Returns an empty text, or what went wrong.
QString exportPdf(Paginator& report, const QString& filePath);

}  // namespace corvans::report
