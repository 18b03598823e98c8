#pragma once

#include <QString>
#include <Qt>

class QPainter;
class QRect;

namespace ui {

// Draws a cell's text on one line, as QPainter::drawText(rect, alignment | Qt::TextSingleLine)
// draws it, shortened with "…" only where it is wider than the rect. The text is shaped once for
// both the measuring and the drawing: shaping is most of what a cell's text costs.
void drawCellText(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text);

} // namespace ui
