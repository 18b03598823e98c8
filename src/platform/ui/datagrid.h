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
//
// Editable (the lines of a document in the working copy): cells are edited in place, started by
// typing, F2 or a double click, their editor taking the text field's size as its limit; the text
// reaches the field when the cell is left (the record goes into edit mode and is posted when the
// cursor moves to another record). Tab moves on cell by cell; Tab in the last cell or Down on the
// last line appends a line, but never a second one while the appended line is untouched; Up from
// such a line drops it, and so does leaving the grid for another control. A text the field
// refuses is reported and not written.
//
// Grid lines are solid, in the style's colour.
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

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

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

    // Paints over cells after the grid has drawn them; it is asked only for the cells of the fields
    // named, the others being left as the grid drew them.
    using CellPainter = std::function<void(QPainter&, const GridCell&)>;
    void setCellPainter(const QStringList& fieldNames, CellPainter painter);
    const CellPainter& cellPainter() const { return m_cellPainter; }
    // Whether the painting hook is asked for the cells of a column.
    bool paintsColumn(int column) const;

signals:
    void titleClicked(int column);
    // Enter or Return on the grid.
    void enterPressed();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    class Header;
    void applyColumnWidths();
    // The grid lines between the cells, where the table view draws them, each filled as one
    // rectangle: a line drawn as a line goes to the paint engine's thread pool once it is longer
    // than a few dozen pixels (a span a pixel), which costs more than all the cells' texts.
    void paintGridLines(const QRegion& region);
    // Tells the dataset how many rows the grid shows, once its window is on the screen.
    void tellRowsShown();
    std::vector<dataset::GridColumn> modelColumns() const;
    void rememberWidth(int column, int width);
    void applyEditable();
    // The line appended by the grid, while nothing was written into it; -1 when there is none.
    int untouchedLine() const;
    QModelIndex appendLine(int column);
    void dropUntouchedLine();
    // The editor of the cell being edited; null when none is open.
    QWidget* openEditor() const;

    std::vector<dataset::GridColumn> m_columns;
    QPointer<dataset::DataSet> m_dataSet;
    dataset::DataSetModel* m_model = nullptr;
    int m_boldTitle = -1;
    bool m_applyingWidths = false;
    double m_widthScale = 1.0;
    CellPainter m_cellPainter;
    QStringList m_paintedFields;
    // Per column, whether the hook paints it; worked out again after each reset of the model.
    mutable std::vector<bool> m_paintedColumns;
    mutable bool m_paintedColumnsKnown = false;
    bool m_editable = false;
    bool m_appendedUntouched = false;
};

} // namespace ui
