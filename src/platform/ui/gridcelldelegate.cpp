/*
 * Paints a grid cell in layers: the background, the display text, and then the grid's painting
 * hook on top. What is shown comes from one shownCell lookup in the data set model. The hook
 * receives a GridCell filled from that lookup and from the style option.
 */
#include "platform/ui/gridcelldelegate.h"

#include "platform/dataset/datasetmodel.h"
#include "platform/ui/celltext.h"
#include "platform/ui/datagrid.h"

#include <QPainter>

namespace ui {

namespace {

// Room between the text and the cell's edges, as the style leaves it.
constexpr int TextMargin = 3;

} // namespace

GridCellDelegate::GridCellDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The index must belong to the data set model itself; with a proxy model in between the cast
    // gives null and nothing is painted.
    const auto* model = qobject_cast<const dataset::DataSetModel*>(index.model());
    if (!model)
        return;
    const dataset::DataSetModel::ShownCell shown = model->shownCell(index.row(), index.column());
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // Disabled wins over active and inactive. GridViewStyle picks its highlight by the same rule,
    // so the two must change together.
    const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Enabled)
        ? (option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
        : QPalette::Disabled;
    // The selection replaces the field's own background; with neither, nothing is filled and what
    // lies beneath shows.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (shown.background.isValid())
        painter->fillRect(option.rect, shown.background);

    if (!shown.text.isEmpty()) {
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        drawCellText(*painter, option.rect.adjusted(TextMargin, 0, -TextMargin, 0), shown.alignment, shown.text);
    }

    // The hook is asked only for the columns it may paint.
    if (!shown.field || !model->hasDataSet() || !m_grid.paintsColumn(index.column()))
        return;
    GridCell cell;
    cell.rect = option.rect;
    cell.selected = selected;
    cell.text = shown.text;
    cell.field = shown.field;
    cell.dataSet = &model->dataSet();
    cell.row = index.row();
    // The cell borrows the option's palette by pointer, so a hook must not keep the cell after the
    // call.
    cell.palette = &option.palette;
    cell.font = option.font;
    // Keeps pens, clips or transforms set by the hook from reaching the cells painted next.
    painter->save();
    m_grid.cellPainter()(*painter, cell);
    painter->restore();
}

} // namespace ui
