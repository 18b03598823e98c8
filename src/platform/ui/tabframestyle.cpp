/*
 * Splits the drawing of a tab widget's frame into one clipped pass per painted rectangle, and
 * leaves every other element to the base style.
 */
#include "platform/ui/tabframestyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>

namespace ui {

// Passing the name makes a separate base style; QProxyStyle would take ownership of a style object
// given to it.
TabFrameStyle::TabFrameStyle() : QProxyStyle(QApplication::style()->name()) {}

void TabFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    // The mapping below only undoes a shift, and setClipRect() would replace a clip the caller had
    // set.
    if (element != PE_FrameTabWidget || !engine || painter->hasClipping()
        || painter->deviceTransform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The part of the device being painted, in the painter's coordinates.
    const QRegion painted = engine->systemClip().translated(-painter->deviceTransform().map(QPoint(0, 0)));
    // An empty region must also go this way, since the loop below would then draw nothing.
    if (painted.rectCount() <= 1) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    for (const QRect& rect : painted) {
        painter->save();
        painter->setClipRect(rect);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
}

} // namespace ui
