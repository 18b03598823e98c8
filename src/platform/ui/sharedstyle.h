#pragma once

#include <QApplication>
#include <QPointer>

namespace ui {

// The one style of its kind for the application, made when first asked for and owned by the
// application (made again for an application made again, as tests do). A style kept this way
// names this function its friend and keeps its constructor private.
template <class Style>
Style& sharedStyle()
{
    static QPointer<Style> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return *style;
}

} // namespace ui
