/*
 * Compares two ways of drawing pixel by pixel with the plain ones: cell text against QPainter's
 * own text layout, and the banded scroll bar style against the application's style. Each check
 * paints the same content twice, into images or off-screen windows that start out alike, and asks
 * for equal pictures. The scroll bars are tried first as live widgets, then from options made by
 * hand, then over a run of changes that a kept picture must notice.
 */
#include "platform/ui/bandedscrollbarstyle.h"
#include "platform/ui/celltext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The pixmap format a window paints into here.
QImage blankImage(QSize size)
{
    // QImage leaves its pixels uninitialised, so the fill is what makes two untouched images
    // equal.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// How a cell's text was drawn before: measured, shortened where wider than the rect, then drawn
// by the painter's own text layout.
void drawAsPainterDoes(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    // Text exactly as wide as the rect is kept whole; in a rect one pixel narrower it is shortened
    // with an ellipsis.
    const QString shown = metrics.horizontalAdvance(text) <= rect.width()
        ? text
        : metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
}

struct TextCase {
    QString text;
    Qt::Alignment alignment;
};

// Thirteen texts in five rects and two layout directions give 130 comparisons. Among the texts are
// those where two layouts easily part ways: spaces at either end, line breaks, a tab, an
// ampersand.
TEST(CellText, DrawsTheSamePixelsAsThePainterWithItsShortening)
{
    const QFont font = QWidget().font();
    const QFontMetrics metrics(font);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const std::vector<TextCase> cases = {
        {QStringLiteral("ТОВ «Зоря Техно» 1696"), left},
        {QStringLiteral("58741,896"), right},
        {QStringLiteral("27.12.2026 8:39:42"), left},
        {QStringLiteral("-1 234,50"), Qt::AlignHCenter | Qt::AlignVCenter},
        {QStringLiteral("Сервіс VAT"), left},         // an overhanging last glyph
        {QStringLiteral("Ff"), right},
        {QStringLiteral("з пробілами   "), right},      // trailing spaces
        {QStringLiteral("  з пробілами"), left},
        {QStringLiteral("Рядок\r\nдругий"), left},      // the painter makes one line of it
        {QStringLiteral("Таб\tуляція"), right},
        {QStringLiteral("A&B"), left},
        {QStringLiteral("Знизу"), Qt::AlignLeft | Qt::AlignBottom},
        {QStringLiteral("Зверху"), Qt::AlignRight | Qt::AlignTop},
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::LayoutDirectionAuto}) {
        for (const TextCase& textCase : cases) {
            const int natural = metrics.horizontalAdvance(textCase.text);
            // Roomy, just fitting, a pixel short, far too narrow; and a rect lower than the text.
            for (const QSize size : {QSize(natural + 40, 19), QSize(natural, 19), QSize(natural - 1, 19),
                                     QSize(natural / 3, 19), QSize(natural + 10, metrics.height() - 4)}) {
                // Set off from the corner, so that parts of glyphs spilling out to the left or
                // above still fall inside the image and get compared.
                const QRect rect(QPoint(7, 5), size);
                // The widest rect ends at 7 + natural + 40, which leaves 13 pixels on its right
                // for an overhang; a rect 19 high ends at 5 + 19 = 24 of the 30 rows.
                QImage expected = blankImage({natural + 60, 30});
                QImage drawn = expected;
                for (auto [image, ours] : {std::pair{&expected, false}, std::pair{&drawn, true}}) {
                    // Lives for one turn of the loop, so painting has ended on both images before
                    // they are compared.
                    QPainter painter(image);
                    painter.setLayoutDirection(direction);
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    if (ours)
                        ui::drawCellText(painter, rect, textCase.alignment, textCase.text);
                    else
                        drawAsPainterDoes(painter, rect, textCase.alignment, textCase.text);
                }
                EXPECT_TRUE(drawn == expected) << textCase.text.toStdString() << " in " << size.width() << "x"
                                               << size.height() << " direction " << int(direction);
            }
        }
    }
}

TEST(BandedScrollBarStyle, PaintsTheSamePixelsAsTheApplicationsStyle)
{
    struct BarCase {
        Qt::Orientation orientation;
        QSize size;
        int maximum, value, pageStep;
    };
    std::vector<BarCase> bars = {BarCase{Qt::Vertical, {16, 500}, 5000, 0, 25}, BarCase{Qt::Vertical, {16, 500}, 30, 12, 25},
                               BarCase{Qt::Vertical, {16, 517}, 100000, 99999, 25}, BarCase{Qt::Vertical, {16, 40}, 10, 3, 5},
                               BarCase{Qt::Horizontal, {898, 16}, 400, 0, 800}, BarCase{Qt::Horizontal, {898, 16}, 400, 400, 800},
                               BarCase{Qt::Horizontal, {131, 16}, 3, 1, 2}};
    // Adds 34 bars, each three pixels longer than the last: value 0 gives 300 pixels with a page
    // of 10, value 99 gives 399 pixels with a page of 109. Slider length and position thus land on
    // many different pixels.
    for (int value = 0; value <= 100; value += 3)
        bars.push_back({Qt::Vertical, {16, 300 + value}, 100, value, 10 + value});
    for (const BarCase& bar : bars) {

        QWidget plainWindow, bandedWindow;
        auto* plain = new QScrollBar(bar.orientation, &plainWindow);
        auto* banded = new QScrollBar(bar.orientation, &bandedWindow);
        // QWidget::setStyle takes no ownership, so the one shared style can serve bar after bar.
        banded->setStyle(&ui::BandedScrollBarStyle::shared());
        for (QScrollBar* scrollBar : {plain, banded}) {
            // The range comes before the value, since a value is clamped to the range in force:
            // 99999 set on a new bar, whose maximum is 99, would end as 99.
            scrollBar->setRange(0, bar.maximum);
            scrollBar->setPageStep(bar.pageStep);
            scrollBar->setValue(bar.value);
            scrollBar->setGeometry(QRect(QPoint(3, 2), bar.size));
            scrollBar->parentWidget()->resize(bar.size + QSize(6, 4));
        }
        for (QWidget* window : {&plainWindow, &bandedWindow}) {
            // Visible as far as Qt is concerned, so layout and polishing happen as for a real
            // window, yet nothing appears on the screen.
            window->setAttribute(Qt::WA_DontShowOnScreen);
            window->show();
        }
        EXPECT_TRUE(bandedWindow.grab().toImage() == plainWindow.grab().toImage())
            << (bar.orientation == Qt::Vertical ? "vertical " : "horizontal ") << bar.size.width() << "x"
            << bar.size.height() << " at " << bar.value;
    }
}

// A bar whose option can be made by hand: hovered and pressed parts come from the mouse otherwise.
class OptionBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    // Goes through initStyleOption, which is protected in QScrollBar, so the option holds the
    // bar's own range, position and palette before a test alters it.
    QStyleOptionSlider option() const
    {
        QStyleOptionSlider bar;
        initStyleOption(&bar);
        bar.subControls = QStyle::SC_All;
        return bar;
    }
};

// The first pixel where two pictures of a bar differ, or nothing.
std::string firstDifference(const QImage& drawn, const QImage& expected)
{
    // Goes row by row from the top, so the pixel reported is the topmost that differs, and the
    // leftmost in its row. Both images must have the same size.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                return "differs at " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

// Every part of a bar in every state it is drawn in, against the application's style drawing the
// same option: the bar at both ends and between, its parts hovered and pressed, disabled, turned
// about, with ranges from none to a million, from barely longer than a band to a full screen.
TEST(BandedScrollBarStyle, PaintsEveryStateOfABarAsTheApplicationsStyle)
{
    struct Range {
        int maximum, pageStep;
    };
    // The flags in state are added to the bar's own and those in without are then removed;
    // disabled is thus the ordinary option less State_Enabled.
    struct Look {
        const char* name;
        QStyle::SubControl active;
        QStyle::State state;
        QStyle::State without;
    };
    // A maximum of 0 leaves nothing to scroll, while a million steps with a page of 40 push the
    // slider down to its least length.
    const std::vector<Range> ranges = {{0, 10}, {3, 2}, {100, 100}, {5000, 25}, {1000000, 40}};
    const std::vector<Look> looks = {
        {"idle", QStyle::SC_None, {}, {}},
        {"disabled", QStyle::SC_None, {}, QStyle::State_Enabled},
        {"hover on slider", QStyle::SC_ScrollBarSlider, QStyle::State_MouseOver, {}},
        {"hover on add line", QStyle::SC_ScrollBarAddLine, QStyle::State_MouseOver, {}},
        {"hover on sub page", QStyle::SC_ScrollBarSubPage, QStyle::State_MouseOver, {}},
        {"slider pressed", QStyle::SC_ScrollBarSlider, QStyle::State_Sunken | QStyle::State_MouseOver, {}},
        {"add line pressed", QStyle::SC_ScrollBarAddLine, QStyle::State_Sunken | QStyle::State_MouseOver, {}},
        {"sub line pressed", QStyle::SC_ScrollBarSubLine, QStyle::State_Sunken, {}},
        {"add page pressed", QStyle::SC_ScrollBarAddPage, QStyle::State_Sunken, {}},
        {"sub page pressed", QStyle::SC_ScrollBarSubPage, QStyle::State_Sunken, {}},
    };
    QStyle& plainStyle = *QApplication::style();
    // Two orientations, 4 lengths, 5 ranges, 3 values, 10 looks and 2 directions make 2400 bars,
    // so the failure message has to name them all.
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        for (const int length : {41, 97, 500, 803}) {
            for (const Range& range : ranges) {
                // A maximum of 3 gives the values 0, 1 and 3; a maximum of 0 gives 0 three times.
                for (const int value : {0, range.maximum / 2, range.maximum}) {
                    for (const Look& look : looks) {
                        for (const bool turned : {false, true}) {
                            QWidget window;
                            auto* bar = new OptionBar(orientation, &window);
                            bar->setRange(0, range.maximum);
                            bar->setPageStep(range.pageStep);
                            bar->setValue(value);
                            bar->resize(orientation == Qt::Vertical ? QSize(16, length) : QSize(length, 16));
                            bar->setInvertedAppearance(turned);
                            bar->setLayoutDirection(turned ? Qt::RightToLeft : Qt::LeftToRight);
                            // A snapshot, so it is taken after range, page, value, size and
                            // direction are set.
                            QStyleOptionSlider option = bar->option();
                            option.activeSubControls = look.active;
                            option.state = (option.state | look.state) & ~look.without;
                            // The image is 7 wider and 5 higher than the bar. With the shift by 4
                            // and 2 below, 3 pixels stay free on the right and 3 at the bottom, so
                            // paint in the margin would show up as a difference.
                            QImage expected(bar->size() + QSize(7, 5), QImage::Format_ARGB32_Premultiplied);
                            expected.fill(option.palette.window().color());
                            QImage drawn = expected;
                            for (auto [image, style] : {std::pair<QImage*, QStyle*>{&expected, &plainStyle},
                                                        {&drawn, &ui::BandedScrollBarStyle::shared()}}) {
                                QPainter painter(image);
                                painter.translate(4, 2);
                                painter.setClipRect(option.rect); // as the bar's own paint event is
                                style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
                            }
                            EXPECT_TRUE(drawn == expected)
                                << (orientation == Qt::Vertical ? "vertical " : "horizontal ") << length << " long, "
                                << value << " of " << range.maximum << " by " << range.pageStep << ", " << look.name
                                << (turned ? ", turned" : "") << ": " << firstDifference(drawn, expected);
                        }
                    }
                }
            }
        }
    }
}

// A bar painted again from its kept picture, and the same bar after each change that alters its
// picture, against the plain style painting the same bar in the same state.
TEST(BandedScrollBarStyle, RepaintsAKeptBarOnlyWhileNothingItIsDrawnFromChanged)
{
    QWidget plainWindow, bandedWindow;
    auto* plain = new QScrollBar(Qt::Vertical, &plainWindow);
    auto* banded = new QScrollBar(Qt::Vertical, &bandedWindow);
    banded->setStyle(&ui::BandedScrollBarStyle::shared());
    // Applies a change to both bars, so a difference in the pictures can't come from a difference
    // in their settings.
    const auto both = [&](const std::function<void(QScrollBar&)>& change) {
        change(*plain);
        change(*banded);
    };
    both([](QScrollBar& bar) {
        bar.setRange(0, 500);
        bar.setPageStep(25);
        bar.setGeometry(QRect(2, 3, 16, 400));
        bar.parentWidget()->resize(24, 410);
    });
    for (QWidget* window : {&plainWindow, &bandedWindow}) {
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
    }
    // The changes add up: each is applied on top of those before it, so the bar is still
    // recoloured when it is turned upside down. The order matters where one undoes another, as
    // enabled does disabled.
    const std::vector<std::pair<const char*, std::function<void(QScrollBar&)>>> changes = {
        {"as it was", [](QScrollBar&) {}},
        {"moved", [](QScrollBar& bar) { bar.setValue(250); }},
        {"moved back", [](QScrollBar& bar) { bar.setValue(0); }},
        {"longer range", [](QScrollBar& bar) { bar.setMaximum(5000); }},
        {"larger page", [](QScrollBar& bar) { bar.setPageStep(400); }},
        {"taller", [](QScrollBar& bar) { bar.resize(16, 405); }},
        {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }},
        {"enabled", [](QScrollBar& bar) { bar.setEnabled(true); }},
        {"recoloured", [](QScrollBar& bar) {
             QPalette palette = bar.palette();
             palette.setColor(QPalette::Button, QColor(200, 120, 40));
             bar.setPalette(palette);
         }},
        {"window recoloured", [](QScrollBar& bar) {
             // A change made outside the bar: the palette altered is the parent's, and the bar's
             // picture has to follow it all the same.
             QPalette palette = bar.parentWidget()->palette();
             palette.setColor(QPalette::Window, QColor(20, 90, 160));
             bar.parentWidget()->setPalette(palette);
         }},
        {"right to left", [](QScrollBar& bar) { bar.setLayoutDirection(Qt::RightToLeft); }},
        {"upside down", [](QScrollBar& bar) { bar.setInvertedAppearance(true); }},
    };
    for (const auto& [what, change] : changes) {
        both(change);
        // The first paint must notice the change; before the second nothing has changed, so a kept
        // picture may serve. Both must equal the plain bar.
        for (int paint = 0; paint < 2; ++paint)
            EXPECT_TRUE(bandedWindow.grab().toImage() == plainWindow.grab().toImage()) << what << ", paint " << paint;
    }
}

} // namespace
