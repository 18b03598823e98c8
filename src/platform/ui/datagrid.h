#pragma once

#include "platform/dataset/bookmark.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/gridcolumn.h"

#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

namespace dataset {
class DataSetModel;
} // namespace dataset

namespace ui {

// One cell as a grid's painting hook sees it, after the grid has drawn it in the usual way.
struct GridCell {
    QRect rect;
    bool selected = false;
    QString text;                     // the field's display text
    dataset::Field* field = nullptr;  // null for a column whose field the dataset lacks
    dataset::DataSet* dataSet = nullptr;
    int row = -1;
    const QPalette* palette = nullptr;
    QFont font;

    // Another field of the same row, by name; NULL when there is none.
    QVariant value(const QString& fieldName) const;
};

// The data-aware grid: a read-only, row-select table view over a dataset. The current row
// follows the dataset's cursor and back, display formats come from the fields, one wheel step
// moves one record. Columns (field, title, width) may be set before the dataset is bound.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setColumns(std::vector<dataset::GridColumn> columns);
    // The columns with the widths they have now (a user's drag included), in the pixels of the
    // toolkit's 8-point font; on screen they are scaled to the grid's font.
    const std::vector<dataset::GridColumn>& columns() const { return m_columns; }
    void setColumnWidths(const std::vector<int>& widths);
    int gridColumnCount() const { return int(m_columns.size()); }

    void setDataSet(dataset::DataSet* dataSet);
    dataset::DataSet* dataSet() const { return m_dataSet; }
    dataset::DataSetModel* dataModel() const { return m_model; }
    // The field of a column; null when there is none.
    dataset::Field* fieldAt(int column) const;

    // Ctrl and Shift select several rows.
    void setMultiSelect(bool multiSelect);
    bool isMultiSelect() const;
    // The selected rows in row order (none unless multi-select is on); bookmarks of the
    // dataset's current opening.
    std::vector<dataset::Bookmark> selectedBookmarks() const;
    int selectedRowCount() const;

    // The column whose title is drawn bold; -1 for none.
    void setBoldTitle(int column);
    int boldTitle() const { return m_boldTitle; }

    // Paints over cells after the grid has drawn them.
    using CellPainter = std::function<void(QPainter&, const GridCell&)>;
    void setCellPainter(CellPainter painter) { m_cellPainter = std::move(painter); }
    const CellPainter& cellPainter() const { return m_cellPainter; }

signals:
    void titleClicked(int column);
    // Enter or Return on the grid.
    void enterPressed();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Delegate;
    class Header;
    void applyColumnWidths();
    std::vector<dataset::GridColumn> modelColumns() const;
    void rememberWidth(int column, int width);

    std::vector<dataset::GridColumn> m_columns;
    QPointer<dataset::DataSet> m_dataSet;
    dataset::DataSetModel* m_model = nullptr;
    int m_boldTitle = -1;
    bool m_applyingWidths = false;
    double m_widthScale = 1.0;
    CellPainter m_cellPainter;
};

} // namespace ui
