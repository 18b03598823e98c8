#include "platform/ui/bandedscrollbarstyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Device pixels a band spans along the bar: below the engine's threshold for handing a fill to
// its threads, also for an antialiased line, which takes two pixels a line.
constexpr int BandPixels = 40;

// Bands are copied pixel for pixel: only where the painter moves by whole pixels and draws as is.
bool copiesPixels(const QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy()) && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.device();
}

} // namespace

BandedScrollBarStyle::BandedScrollBarStyle() : QProxyStyle(QApplication::style()->name()) {}

BandedScrollBarStyle& BandedScrollBarStyle::shared()
{
    static QPointer<BandedScrollBarStyle> style;
    if (!style) {
        style = new BandedScrollBarStyle;
        style->setParent(qApp);
    }
    return *style;
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const
{
    const QRect area = option->rect;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int band = std::max(1, int(BandPixels / ratio));
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const bool vertical = bar && bar->orientation == Qt::Vertical;
    if (control != CC_ScrollBar || !bar || (vertical ? area.height() : area.width()) <= band
        || !copiesPixels(*painter)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // One image of the whole bar, so that every shape of the style lies within it as it lies within
    // the bar; each band is painted into it clipped to the band, then copied into place.
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter bandPainter(&image);
    bandPainter.setRenderHints(painter->renderHints());
    bandPainter.setFont(painter->font());
    bandPainter.setPen(painter->pen());
    bandPainter.setBrush(painter->brush());
    bandPainter.setLayoutDirection(painter->layoutDirection());
    bandPainter.translate(-area.topLeft());
    const int length = vertical ? area.height() : area.width();
    for (int at = 0; at < length; at += band) {
        const int span = std::min(band, length - at);
        const QRect part = vertical ? QRect(area.left(), area.top() + at, area.width(), span)
                                    : QRect(area.left() + at, area.top(), span, area.height());
        bandPainter.save();
        bandPainter.setClipRect(part);
        bandPainter.fillRect(part, option->palette.window().color());
        QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        bandPainter.restore();
        painter->drawImage(part.topLeft(), image, QRectF(QPointF(part.topLeft() - area.topLeft()) * ratio,
                                                         QSizeF(part.size()) * ratio));
    }
}

} // namespace ui
