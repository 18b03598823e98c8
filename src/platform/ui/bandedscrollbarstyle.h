#pragma once

#include <QProxyStyle>

namespace ui {

// The application's style with its vertical scroll bars painted in bands of a few dozen lines,
// each into an image of its own that is then copied into place. The raster paint engine hands a
// fill of more than 95 spans (lines, or the pixels of an antialiased line) to its thread pool and
// waits for it; for the few pixels a line of a scroll bar has, those wake-ups cost more than the
// fill itself, the more so on a busy computer, and once the pool's threads have expired the next
// paint starts them anew. A band's fills stay below that, so none leaves the painting thread;
// the pixels are the same, since the style paints every pixel of its bar. (Horizontal bars are
// left as they are: cut across their slider's rounded ends, a few pixels came out otherwise.)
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
