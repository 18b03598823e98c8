#pragma once

#include "platform/ui/sharedstyle.h"

#include <QProxyStyle>

namespace ui {

// A data grid's own style: the application's, but without the row panel the table view asks the
// style for under every cell, where the grid's cell painter covers it. The application's style
// draws that panel only as the highlight of a selected cell (or the alternate rows' colour, which
// a data grid does not use), and the cell painter fills a selected cell with the same highlight,
// so with an opaque highlight the panel is never seen; yet the Fusion style works out the colours
// of its frames on every call, once a cell. Styles whose panel may draw more (a hover effect, a
// rounded selection) keep it.
class GridViewStyle : public QProxyStyle {
public:
    // One for the application, which owns it.
    static GridViewStyle& shared() { return sharedStyle<GridViewStyle>(); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    friend GridViewStyle& sharedStyle<GridViewStyle>();
    GridViewStyle();
    bool m_panelIsTheHighlight = false;
};

} // namespace ui
