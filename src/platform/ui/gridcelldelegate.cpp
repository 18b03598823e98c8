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
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Enabled)
        ? (option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
        : QPalette::Disabled;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QColor>())
        painter->fillRect(option.rect, background.value<QColor>());

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        drawCellText(*painter, option.rect.adjusted(TextMargin, 0, -TextMargin, 0),
                     alignment.isValid() ? alignment.value<Qt::Alignment>() : Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    const DataGrid::CellPainter& hook = m_grid.cellPainter();
    dataset::DataSetModel* model = m_grid.dataModel();
    if (!hook || !model || !model->hasDataSet())
        return;
    GridCell cell;
    cell.rect = option.rect;
    cell.selected = selected;
    cell.text = text;
    cell.field = model->fieldAt(index.column());
    cell.dataSet = &model->dataSet();
    cell.row = index.row();
    cell.palette = &option.palette;
    cell.font = option.font;
    painter->save();
    hook(*painter, cell);
    painter->restore();
}

} // namespace ui
