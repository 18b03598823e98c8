#pragma once

#include <QProxyStyle>

namespace ui {

// The application's style with its scroll bars painted band by band, a few dozen pixels along the
// bar at a time, into an image of the whole bar from which each band is copied into place. The
// raster paint engine hands a fill of more than 95 spans (lines, or the pixels of an antialiased
// line) to its thread pool and waits for it; for the few pixels a span of a scroll bar has, those
// wake-ups cost more than the fill itself, the more so on a busy computer, and once the pool's
// threads have expired the next paint starts them anew. Clipped to a band, no fill leaves the
// painting thread; in an image of the whole bar every shape is drawn as on the screen, so the
// pixels are the same (the style paints every pixel of its bar).
class BandedScrollBarStyle : public QProxyStyle {
public:
    // One for the application, which owns it.
    static BandedScrollBarStyle& shared();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    BandedScrollBarStyle();
};

} // namespace ui
