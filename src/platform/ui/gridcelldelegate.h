#pragma once

#include <QStyledItemDelegate>

namespace ui {

class DataGrid;

// Paints a data grid's cells: the field's display text drawn straight into the cell, aligned as
// the field says and shortened with "…" only when it does not fit, the selection's colours, and
// then the grid's painting hook, for the columns it may paint. Drawing the text directly spares the style's per-cell layout,
// which a screen of a journal would otherwise spend most of its paint on. Editing is the
// standard delegate's.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(DataGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DataGrid& m_grid;
};

} // namespace ui
