#pragma once
// Reading laid-out pages back: the texts a user sees and where they stand,
// so that a test checks that a value prints in its place (beside its label,
// in its column on its row), not only that the rows were read.

#include "platform/report/Layout.h"

#include <QStringList>
#include <vector>

namespace corvans::report {

// The page's texts as lines, top to bottom: texts whose vertical centres lie
// within 3 points of each other make one line, joined left to right by " | ".
QStringList pageLines(const Page& page);
// pageLines joined by newlines: the whole page, for a failure message.
QString pageDump(const Page& page);

// Every text item with exactly this text, top to bottom.
std::vector<const TextItem*> findTexts(const Page& page, const QString& text);

// The nearest text right of the (first) item `label` on its line; empty when
// there is none.
QString textRightOf(const Page& page, const QString& label);

// The text on the (first) line holding `rowText` that stands in the column
// headed `caption` (its horizontal centre within the heading's span); empty
// when there is none.
QString cellAt(const Page& page, const QString& rowText, const QString& caption);

// The texts whose rectangles lie inside `area`, top to bottom, left to right.
QStringList textsIn(const Page& page, const QRectF& area);

}  // namespace corvans::report
