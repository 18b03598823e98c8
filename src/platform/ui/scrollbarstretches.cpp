#include "platform/ui/scrollbarstretches.h"

#include <QStyleOptionSlider>
#include <algorithm>

namespace ui {

namespace {

// Pixels along the bar that a part's drawing reaches beyond its rectangle: the slider's outline
// lies a pixel outside it, the groove's inner line ends three pixels before the buttons.
constexpr int ReachPixels = 8;

constexpr QStyle::SubControl BarParts[] = {
    QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage,
    QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,
    QStyle::SC_ScrollBarSlider,  QStyle::SC_ScrollBarGroove,
};

// A span along the bar, from its first pixel to the one past its last.
struct Span {
    int from, to;
};

// Parts whose picture does not change along the bar away from their ends.
constexpr QStyle::SubControls AlongTheBar = QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage
    | QStyle::SC_ScrollBarSubPage | QStyle::SC_ScrollBarSlider;

// The span a part's drawing may reach.
Span reachOf(Span span)
{
    return {span.from - ReachPixels, span.to + ReachPixels};
}

struct Reach {
    QStyle::SubControl part;
    Span span;
};

} // namespace

std::vector<ScrollBarStretch> scrollBarStretches(const QStyle& style, const QStyleOptionSlider& bar,
                                                 const QWidget* widget, int band)
{
    const bool vertical = bar.orientation == Qt::Vertical;
    const QRect area = bar.rect;
    const auto spanOf = [&](const QRect& rect) {
        return vertical ? Span{rect.top(), rect.bottom() + 1} : Span{rect.left(), rect.right() + 1};
    };
    const auto rectOf = [&](Span span) {
        return vertical ? QRect(area.left(), span.from, area.width(), span.to - span.from)
                        : QRect(span.from, area.top(), span.to - span.from, area.height());
    };
    const Span whole = spanOf(area);

    // Where each part's drawing reaches, and where the picture may change along the bar: within
    // reach of either end of the bar, of the groove, a page or the slider, and anywhere within
    // reach of a button, which bears an arrow.
    QStyle::SubControls others = bar.subControls;
    std::vector<Reach> reaches;
    std::vector<Span> changing = {reachOf({whole.from, whole.from}), reachOf({whole.to, whole.to})};
    for (const QStyle::SubControl part : BarParts) {
        others &= ~part;
        if (!(bar.subControls & part))
            continue;
        const QRect rect = style.subControlRect(QStyle::CC_ScrollBar, &bar, part, widget);
        const Span span = spanOf(rect);
        if (part == QStyle::SC_ScrollBarGroove)
            reaches.push_back({part, whole});
        else if (!rect.isEmpty())
            reaches.push_back({part, reachOf(span)});
        if (rect.isNull())
            continue;
        if (part & AlongTheBar)
            changing.insert(changing.end(), {reachOf({span.from, span.from}), reachOf({span.to, span.to})});
        else
            changing.push_back(reachOf(span));
    }
    const auto partsReaching = [&](Span span) {
        QStyle::SubControls parts = others;
        for (const Reach& reach : reaches)
            if (reach.span.from < span.to && span.from < reach.span.to)
                parts |= reach.part;
        return parts;
    };

    // Drawn: where the picture may change, and a line more on either side, which the stretch
    // after it repeats.
    std::sort(changing.begin(), changing.end(), [](Span a, Span b) { return a.from < b.from; });
    std::vector<Span> drawn;
    for (const Span span : changing) {
        const Span near{std::max(whole.from, span.from - 1), std::min(whole.to, span.to + 1)};
        if (near.from >= near.to)
            continue;
        if (!drawn.empty() && near.from <= drawn.back().to)
            drawn.back().to = std::max(drawn.back().to, near.to);
        else
            drawn.push_back(near);
    }
    std::vector<ScrollBarStretch> stretches;
    int at = whole.from;
    for (const Span span : drawn) {
        if (at < span.from)
            stretches.push_back({rectOf({at, span.from}), {}, true});
        for (at = span.from; at < span.to; at += band) {
            const Span piece{at, std::min(span.to, at + band)};
            stretches.push_back({rectOf(piece), partsReaching(piece), false});
        }
        at = span.to;
    }
    return stretches;
}

} // namespace ui
