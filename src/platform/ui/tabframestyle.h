#pragma once

#include "platform/ui/sharedstyle.h"

#include <QProxyStyle>

namespace ui {

// A page control's own style: the application's, but with the pane's frame drawn one painted
// rectangle at a time. A window paints a page control with its pages' opaque widgets cut out,
// and the painter then fills the frame's rectangle through a clip of many rectangles, which costs
// as much as filling the whole pane (a millisecond for a window's pane); clipped to one rectangle
// the fill costs only what it covers. The pixels are the same: each rectangle gets what the
// whole drawing puts there. A painter turned or scaled, or with a clip of its own, is drawn on
// as before.
class TabFrameStyle : public QProxyStyle {
public:
    // One for the application, which owns it.
    static TabFrameStyle& shared() { return sharedStyle<TabFrameStyle>(); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    friend TabFrameStyle& sharedStyle<TabFrameStyle>();
    TabFrameStyle();
};

} // namespace ui
