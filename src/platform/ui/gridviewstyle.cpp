/*
 * Leaves out the style's row panel under a data grid cell where the cell painter makes it
 * needless, and passes other drawing to the base style. The constructor decides once, by style
 * name, whether this may happen at all; drawPrimitive then tests each cell. The tests depend on
 * how GridCellDelegate fills a cell.
 */
#include "platform/ui/gridviewstyle.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/gridcelldelegate.h"

#include <QApplication>
#include <QStyleOption>

namespace ui {

// Creating the base from its name gives this proxy an instance of its own; passing the
// application's style object would hand over its ownership.
GridViewStyle::GridViewStyle()
    : QProxyStyle(QApplication::style()->name()),
      // The styles whose row panel is the common one: a selected cell's highlight, alternate rows' colour.
      m_panelIsTheHighlight(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
                            || baseStyle()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
{
}

void GridViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == PE_PanelItemViewRow && m_panelIsTheHighlight) {
        const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        const auto* grid = qobject_cast<const DataGrid*>(widget);
        // GridCellDelegate declares no Q_OBJECT, hence dynamic_cast. A grid given another delegate
        // keeps the panel.
        if (cell && grid && !cell->features.testFlag(QStyleOptionViewItem::Alternate)
            && dynamic_cast<const GridCellDelegate*>(grid->itemDelegate())) {
            if (!cell->state.testFlag(State_Selected))
                return;
            // The cell painter's highlight, as it picks it.
            const QPalette::ColorGroup group = cell->state.testFlag(State_Enabled)
                ? (cell->state.testFlag(State_Active) ? QPalette::Active : QPalette::Inactive)
                : QPalette::Disabled;
            // A translucent highlight lets the panel show through, so leaving the panel out would
            // change the colour.
            if (cell->palette.brush(group, QPalette::Highlight).isOpaque())
                return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace ui
