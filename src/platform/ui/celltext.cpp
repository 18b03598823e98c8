#include "platform/ui/celltext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace ui {

namespace {

constexpr qreal UnboundedLineWidth = 0x01000000;

// Texts the painter's own line handling changes (line breaks and tabs become spaces, a length
// variant mark chooses a variant), and lines laid out right to left, take its own path.
bool drawnAsIs(const QPainter& painter, const QString& text)
{
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft()))
        return false;
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c))
            return false;
    return true;
}

void drawShortened(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    const QString shown = metrics.horizontalAdvance(text) <= rect.width()
        ? text
        : metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
}

} // namespace

void drawCellText(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!drawnAsIs(painter, text)) {
        drawShortened(painter, rect, alignment, text);
        return;
    }
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(UnboundedLineWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    const qreal advance = line.horizontalAdvance();
    if (qRound(advance) > rect.width()) {
        drawShortened(painter, rect, alignment, text);
        return;
    }
    // Placed as the painter places a single line: centred on its ascent and descent, right-aligned
    // by its advance, clipped to the rect when its ink would leave it.
    const Qt::Alignment visual = QStyle::visualAlignment(Qt::LeftToRight, alignment);
    const QRectF r(rect);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();
    qreal top = 0;
    if (visual & Qt::AlignBottom)
        top = r.height() - height;
    else if (visual & Qt::AlignVCenter)
        top = (r.height() - height) / 2;
    qreal inkLeft = 0;
    qreal left = 0;
    if (visual & Qt::AlignRight) {
        inkLeft = r.width() - width;
        left = r.width() - advance;
    } else if (visual & Qt::AlignHCenter) {
        inkLeft = (r.width() - width) / 2;
        left = (r.width() - advance) / 2;
    }
    const bool clipped = !r.contains(QRectF(r.x() + inkLeft, r.y() + top, width, height));
    if (clipped) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(r.x() + left, r.y() + top));
    if (clipped)
        painter.restore();
}

} // namespace ui
