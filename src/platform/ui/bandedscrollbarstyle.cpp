#include "platform/ui/bandedscrollbarstyle.h"

#include "platform/ui/scrollbarstretches.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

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

// Bars whose pictures are kept: the two of each grid of a window and some to spare.
constexpr size_t KeptBars = 32;

// Copies a rectangle of pixels of one 32-bit image into another.
void copyPixels(const QImage& from, const QRect& rect, QImage& to, const QPoint& at)
{
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(to.scanLine(at.y() + y) + at.x() * 4, from.constScanLine(rect.top() + y) + rect.left() * 4,
                    size_t(rect.width()) * 4);
}

// Fills a stretch of a bar's image with the line just before it along the bar.
void repeatLineBefore(QImage& image, const QRect& stretch, Qt::Orientation orientation)
{
    for (int y = stretch.top(); y <= stretch.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (orientation == Qt::Vertical)
            std::memcpy(line + stretch.left(), image.constScanLine(stretch.top() - 1) + stretch.left() * 4,
                        size_t(stretch.width()) * 4);
        else
            std::fill(line + stretch.left(), line + stretch.right() + 1, line[stretch.left() - 1]);
    }
}

} // namespace

// Everything the style's picture of a bar is drawn from: the option, what the band painter takes
// from the window's painter, and the colour of the scroll area around the bar, which the style
// reads from the widget.
struct BandedScrollBarStyle::BarPicture {
    const QWidget* widget = nullptr;
    QSize size;
    qreal ratio = 1.0;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QStyle::SubControls subControls, activeSubControls;
    Qt::Orientation orientation = Qt::Vertical;
    int minimum = 0, maximum = 0, sliderPosition = 0, sliderValue = 0, singleStep = 0, pageStep = 0;
    bool upsideDown = false;
    qint64 palette = 0;
    QRgb areaBase = 0;
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
    QPainter::RenderHints renderHints;
    QFont font;
    QPen pen;
    QBrush brush;
    QImage image;

    static BarPicture of(const QStyleOptionSlider& bar, const QPainter& painter, const QWidget* widget, qreal ratio)
    {
        BarPicture picture;
        picture.widget = widget;
        picture.size = bar.rect.size();
        picture.ratio = ratio;
        picture.state = bar.state;
        picture.direction = bar.direction;
        picture.subControls = bar.subControls;
        picture.activeSubControls = bar.activeSubControls;
        picture.orientation = bar.orientation;
        picture.minimum = bar.minimum;
        picture.maximum = bar.maximum;
        picture.sliderPosition = bar.sliderPosition;
        picture.sliderValue = bar.sliderValue;
        picture.singleStep = bar.singleStep;
        picture.pageStep = bar.pageStep;
        picture.upsideDown = bar.upsideDown;
        picture.palette = bar.palette.cacheKey();
        const QWidget* scrollArea = widget && widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
        picture.areaBase = scrollArea ? scrollArea->palette().color(QPalette::Base).rgba() : 0;
        picture.layoutDirection = painter.layoutDirection();
        picture.renderHints = painter.renderHints();
        picture.font = painter.font();
        picture.pen = painter.pen();
        picture.brush = painter.brush();
        return picture;
    }

    bool sameAs(const BarPicture& o) const
    {
        return widget == o.widget && size == o.size && ratio == o.ratio && state == o.state && direction == o.direction
            && subControls == o.subControls && activeSubControls == o.activeSubControls
            && orientation == o.orientation && minimum == o.minimum && maximum == o.maximum
            && sliderPosition == o.sliderPosition && sliderValue == o.sliderValue && singleStep == o.singleStep
            && pageStep == o.pageStep && upsideDown == o.upsideDown && palette == o.palette
            && areaBase == o.areaBase && layoutDirection == o.layoutDirection && renderHints == o.renderHints && font == o.font && pen == o.pen
            && brush == o.brush;
    }
};

struct BandedScrollBarStyle::Pictures {
    std::deque<BarPicture> kept; // the last painted first
};

BandedScrollBarStyle::BandedScrollBarStyle()
    : QProxyStyle(QApplication::style()->name()), m_pictures(std::make_unique<Pictures>())
{
}

BandedScrollBarStyle::~BandedScrollBarStyle() = default;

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
    // A bar the style animates on its own, or one drawn at a fractional pixel ratio, is drawn anew
    // every time.
    if (ratio != 1.0 || proxy()->styleHint(SH_ScrollBar_Transient, option, widget)) {
        paintBands(*bar, *painter, widget, band, [&](const QImage& image, const QRect& part) {
            painter->drawImage(part.topLeft(), image, QRectF(QPointF(part.topLeft() - area.topLeft()) * ratio,
                                                             QSizeF(part.size()) * ratio));
        });
        return;
    }
    BarPicture wanted = BarPicture::of(*bar, *painter, widget, ratio);
    std::deque<BarPicture>& kept = m_pictures->kept;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const BarPicture& p) { return p.sameAs(wanted); });
    if (found == kept.end()) {
        // Each band as it was right after it was painted: the style sets clips of its own, so a later
        // band may draw over an earlier one.
        wanted.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        paintBands(*bar, *painter, widget, band, [&](const QImage& image, const QRect& part) {
            const QRect pixels = part.translated(-area.topLeft());
            copyPixels(image, pixels, wanted.image, pixels.topLeft());
        });
        kept.push_front(std::move(wanted));
        if (kept.size() > KeptBars)
            kept.pop_back();
    } else if (found != kept.begin()) {
        BarPicture picture = std::move(*found);
        kept.erase(found);
        kept.push_front(std::move(picture));
    }
    // Copied band by band too: a copy of the whole bar at once would go to the thread pool again.
    const QImage& picture = kept.front().image;
    forEachBand(area, bar->orientation, band, [&](const QRect& part) {
        painter->drawImage(part.topLeft(), picture, QRect(part.topLeft() - area.topLeft(), part.size()));
    });
}

void BandedScrollBarStyle::paintBands(const QStyleOptionSlider& bar, const QPainter& painter,
                                      const QWidget* widget, int band,
                                      const std::function<void(const QImage&, const QRect&)>& painted) const
{
    // One image of the whole bar, so that every shape of the style lies within it as it lies within
    // the bar; each band is painted into it clipped to the band, then handed on.
    const QRect area = bar.rect;
    const qreal ratio = painter.device()->devicePixelRatioF();
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter bandPainter(&image);
    bandPainter.setRenderHints(painter.renderHints());
    bandPainter.setFont(painter.font());
    bandPainter.setPen(painter.pen());
    bandPainter.setBrush(painter.brush());
    bandPainter.setLayoutDirection(painter.layoutDirection());
    bandPainter.translate(-area.topLeft());
    const auto drawBand = [&](const QRect& part, SubControls parts) {
        QStyleOptionSlider bandBar = bar;
        bandBar.subControls = parts;
        bandPainter.save();
        bandPainter.setClipRect(part);
        bandPainter.fillRect(part, bar.palette.window().color());
        QProxyStyle::drawComplexControl(CC_ScrollBar, &bandBar, &bandPainter, widget);
        bandPainter.restore();
        painted(image, part);
    };
    // Where the style is known to keep its parts apart, in whole pixels, only the bands where the
    // picture changes along the bar are drawn, each with the parts that reach it.
    if (ratio != 1.0 || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        forEachBand(area, bar.orientation, band, [&](const QRect& part) { drawBand(part, bar.subControls); });
        return;
    }
    for (const ScrollBarStretch& stretch : scrollBarStretches(*proxy(), bar, widget, band)) {
        if (!stretch.repeated) {
            drawBand(stretch.rect, stretch.parts);
            continue;
        }
        repeatLineBefore(image, stretch.rect.translated(-area.topLeft()), bar.orientation);
        forEachBand(stretch.rect, bar.orientation, band, [&](const QRect& part) { painted(image, part); });
    }
}

void BandedScrollBarStyle::forEachBand(const QRect& area, Qt::Orientation orientation, int band,
                                       const std::function<void(const QRect&)>& each)
{
    const bool vertical = orientation == Qt::Vertical;
    const int length = vertical ? area.height() : area.width();
    for (int at = 0; at < length; at += band) {
        const int span = std::min(band, length - at);
        each(vertical ? QRect(area.left(), area.top() + at, area.width(), span)
                      : QRect(area.left() + at, area.top(), span, area.height()));
    }
}

} // namespace ui
