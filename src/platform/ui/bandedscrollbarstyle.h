#pragma once

#include "platform/ui/sharedstyle.h"

#include <QProxyStyle>
#include <functional>
#include <memory>

class QStyleOptionSlider;

namespace ui {

// The application's style with its scroll bars painted band by band, a few dozen pixels along the
// bar at a time, into an image of the whole bar from which each band is copied into place. The
// raster paint engine hands a fill of more than 95 spans (lines, or the pixels of an antialiased
// line) to its thread pool and waits for it; for the few pixels a span of a scroll bar has, those
// wake-ups cost more than the fill itself, the more so on a busy computer, and once the pool's
// threads have expired the next paint starts them anew. Clipped to a band, no fill leaves the
// painting thread; in an image of the whole bar every shape is drawn as on the screen, so the
// pixels are the same (the style paints every pixel of its bar). The pictures of the last bars
// painted are kept, each with everything it was drawn from: a bar painted again as it was (a list
// reopened, the window exposed) is copied from its picture. A bar of the fusion style is drawn
// only where its picture changes along it, each band with the parts that reach it; the stretches
// between repeat the line before them (scrollbarstretches.h).
class BandedScrollBarStyle : public QProxyStyle {
public:
    // One for the application, which owns it.
    static BandedScrollBarStyle& shared() { return sharedStyle<BandedScrollBarStyle>(); }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    ~BandedScrollBarStyle() override;

private:
    friend BandedScrollBarStyle& sharedStyle<BandedScrollBarStyle>();
    struct BarPicture;
    struct Pictures;

    BandedScrollBarStyle();
    // Paints the bar band by band into an image of the whole bar, handing on the image after each band
    // drawn or repeated.
    void paintBands(const QStyleOptionSlider& bar, const QPainter& painter, const QWidget* widget, int band,
                    const std::function<void(const QImage&, const QRect&)>& painted) const;
    static void forEachBand(const QRect& area, Qt::Orientation orientation, int band,
                            const std::function<void(const QRect&)>& each);

    std::unique_ptr<Pictures> m_pictures;
};

} // namespace ui
