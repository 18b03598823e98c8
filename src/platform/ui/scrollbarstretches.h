#pragma once

#include <QRect>
#include <QStyle>
#include <vector>

class QStyleOptionSlider;
class QWidget;

namespace ui {

// A stretch of a scroll bar along its length: one drawn with the parts of the bar that reach it,
// or one along which the bar's picture does not change, the same as the line just before it.
struct ScrollBarStretch {
    QRect rect;
    QStyle::SubControls parts;
    bool repeated = false;
};

// The stretches of a bar of the fusion style, in order along the bar, none of those drawn longer
// than a band. That style draws each part of a bar within its rectangle and a few pixels around
// it, the groove across the whole bar, and a button's arrow within the button; the groove, the
// pages and the slider do not change along the bar away from their ends. The line at the end of a
// stretch drawn is out of reach of every change.
std::vector<ScrollBarStretch> scrollBarStretches(const QStyle& style, const QStyleOptionSlider& bar,
                                                 const QWidget* widget, int band);

} // namespace ui
