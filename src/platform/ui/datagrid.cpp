/*
 * Binds a table view to a dataset through a model that setDataSet() creates, and keeps the two in
 * step as the user scrolls, edits and moves. Column widths live unscaled in m_columns and are put
 * back on the view after each model reset. In an editable grid m_appendedUntouched joins the
 * steps: appendLine() raises it, a written cell lowers it, and moveCursor() and the exit watcher
 * rely on it to drop a line left empty. The grid lines are painted here once the base class has
 * drawn the cells.
 */
#include "platform/ui/datagrid.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/tableviewlink.h"
#include "platform/ui/bandedscrollbarstyle.h"
#include "platform/ui/gridcelldelegate.h"
#include "platform/ui/gridviewstyle.h"
#include "platform/ui/controltext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

// A missing dataset and an unknown field name both give an invalid QVariant, so a painting hook
// can ask without testing first.
QVariant GridCell::value(const QString& fieldName) const
{
    dataset::Field* other = dataSet ? dataSet->findField(fieldName) : nullptr;
    return other ? dataSet->value(row, other->index()).toVariant() : QVariant();
}

// The grid's column titles, with a cached size and one title in bold. The bold column is read from
// the grid at each paint, so setBoldTitle() has nothing to do but repaint the header.
class DataGrid::Header : public QHeaderView {
public:
    explicit Header(DataGrid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    // The table view asks for it after every reset of the model, that is each reopening of the list,
    // and the header then measures every title again: the size is kept while what it is measured
    // from stays the same (the model gives the titles only).
    QSize sizeHint() const override
    {
        // The cached size is good only as long as this key covers all it depends on: a new
        // influence on the size, such as an icon in a title, must be added to SizeKey, or the
        // header keeps a stale height.
        SizeKey key{style(), font(), isSortIndicatorShown(), {}, {}};
        for (int section = 0; model() && section < count(); ++section) {
            key.hidden.push_back(isSectionHidden(section));
            key.titles << model()->headerData(section, orientation()).toString();
        }
        // A default QSize is invalid, so the first call measures whatever the key holds.
        if (!m_sizeHint.isValid() || !(key == m_sizeKey)) {
            m_sizeHint = QHeaderView::sizeHint();
            m_sizeKey = key;
        }
        return m_sizeHint;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (logicalIndex == m_grid.m_boldTitle) {
            QFont bold = painter->font();
            bold.setBold(true);
            painter->setFont(bold);
        }
        QHeaderView::paintSection(painter, rect, logicalIndex);
    }

private:
    struct SizeKey {
        const QStyle* style = nullptr;
        QFont font;
        bool sortIndicator = false;
        std::vector<bool> hidden;
        QStringList titles;
        bool operator==(const SizeKey& other) const
        {
            return style == other.style && font == other.font && sortIndicator == other.sortIndicator
                && hidden == other.hidden && titles == other.titles;
        }
    };

    DataGrid& m_grid;
    mutable SizeKey m_sizeKey;
    mutable QSize m_sizeHint;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setStyle(&GridViewStyle::shared());
    setHorizontalHeader(new Header(*this));
    verticalScrollBar()->setStyle(&BandedScrollBarStyle::shared());
    horizontalScrollBar()->setStyle(&BandedScrollBarStyle::shared());
    setItemDelegate(new GridCellDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The grid's own lines replace the table view's (paintGridLines).
    setGridStyle(Qt::NoPen);
    // Rows share one height, the font's plus 4: a font 13 pixels high gives rows of 17.
    // tellRowsShown() counts rows by this size and relies on the Fixed mode set below.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Column widths are given for the toolkit's 8-point font, whose digits are 6 pixels wide:
    // with a larger font they grow alike, so that a date still fits its column.
    m_widthScale = std::max(1.0, fontMetrics().horizontalAdvance(u'0') / 6.0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    // Made after setHorizontalHeader(), since connections to the header it replaced would be lost
    // with that header.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { rememberWidth(column, width); });
    // The toolkit's cancel-on-exit: a line appended and left empty does not stay behind.
    new ExitWatcher(*this, [this] { dropUntouchedLine(); });
}

DataGrid::~DataGrid() = default;

// May be called before a dataset is bound: the columns are then just stored, and setDataSet()
// hands them to its new model.
void DataGrid::setColumns(std::vector<dataset::GridColumn> columns)
{
    m_columns = std::move(columns);
    if (m_model) {
        m_model->setColumns(modelColumns());
        applyColumnWidths();
    }
}

std::vector<dataset::GridColumn> DataGrid::modelColumns() const
{
    // The grid keeps the widths itself, so that a reset of the model does not undo a drag.
    std::vector<dataset::GridColumn> result = m_columns;
    // Width 0 stands for "none given" here, as in applyColumnWidths(), which skips it.
    for (dataset::GridColumn& column : result)
        column.width = 0;
    return result;
}

void DataGrid::setColumnWidths(const std::vector<int>& widths)
{
    // The lists may differ in length: surplus widths are ignored, and columns without one keep
    // theirs.
    for (size_t i = 0; i < widths.size() && i < m_columns.size(); ++i)
        m_columns[i].width = widths[i];
    applyColumnWidths();
}

// Replaces the model as well as the dataset; null unbinds the grid. The columns go into the model
// before the view sees it, so that its header is built from the right titles, and the editable
// state is applied anew because each model starts without it.
void DataGrid::setDataSet(dataset::DataSet* dataSet)
{
    m_dataSet = dataSet;
    QAbstractItemModel* old = model();
    m_model = dataSet ? new dataset::DataSetModel(*dataSet, this) : nullptr;
    if (m_model)
        m_model->setColumns(modelColumns());
    setModel(m_model);
    // Only a model created here, with the grid as its parent, is deleted, and only after the view
    // has let go of it. deleteLater() leaves it alive for calls still running in it.
    if (old && old->parent() == this)
        old->deleteLater();
    if (!m_model)
        return;
    new dataset::TableViewLink(*this, *m_model);
    connect(m_model, &dataset::DataSetModel::cellWritten, this, [this] { m_appendedUntouched = false; });
    connect(m_model, &dataset::DataSetModel::editRefused, this,
            [](const QString& message) { reportException(dataset::DataSetError(message)); });
    applyEditable();
    tellRowsShown();
    // A reopened dataset resets the model; the widths stay those the grid has now.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_applyingWidths = true; });
    // Connected after setModel(), so that the header has rebuilt its sections by the time the
    // widths are applied. applyColumnWidths() also clears the flag raised before the reset;
    // without that flag the header's default widths would be remembered as if the user had dragged
    // them.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnWidths);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_paintedColumnsKnown = false; });
    m_paintedColumnsKnown = false;
    applyColumnWidths();
}

void DataGrid::setCellPainter(const QStringList& fieldNames, CellPainter painter)
{
    m_paintedFields = fieldNames;
    m_cellPainter = std::move(painter);
    m_paintedColumnsKnown = false;
}

// Whether the hook paints a column, answered from a cache: names are compared once per reset
// rather than for each cell painted. Case does not matter in the names, and a column without a
// field is not painted.
bool DataGrid::paintsColumn(int column) const
{
    if (!m_cellPainter || !m_model)
        return false;
    if (!m_paintedColumnsKnown) {
        m_paintedColumns.assign(size_t(m_model->columnCount()), false);
        for (int i = 0; i < m_model->columnCount(); ++i)
            if (const dataset::Field* field = m_model->fieldAt(i))
                m_paintedColumns[size_t(i)] = m_paintedFields.contains(field->fieldName(), Qt::CaseInsensitive);
        m_paintedColumnsKnown = true;
    }
    return column >= 0 && size_t(column) < m_paintedColumns.size() && m_paintedColumns[size_t(column)];
}

void DataGrid::tellRowsShown()
{
    // A grid off the screen (its window not shown yet, or in a hidden tab) has no size of its own
    // yet: the dataset keeps its chunk.
    if (!m_dataSet || !isVisible())
        return;
    // At least 1, as the next line divides by it.
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    // Rounded up, so that a row cut off at the bottom counts: a viewport of 305 pixels with rows
    // of 20 gives 324 / 20 = 16.
    m_dataSet->setRowsShown((viewport()->height() + rowHeight - 1) / rowHeight);
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    tellRowsShown();
}

void DataGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    tellRowsShown();
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The pen is off but showGrid() still holds the user's choice, so it decides here too.
    if (showGrid())
        paintGridLines(event->region());
}

void DataGrid::paintGridLines(const QRegion& region)
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (columns->count() == 0 || rows->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style gives the colour as a plain int; the QRgb cast keeps its alpha, which chooses the
    // way of drawing below.
    const QColor colour = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPainter painter(viewport());
    // A line of a translucent colour is drawn as the table view draws it, blending where lines cross.
    const auto line = [&](int x1, int y1, int x2, int y2) {
        if (colour.alpha() == 255) {
            painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                             colour);
        } else {
            painter.setPen(QPen(colour, 1));
            painter.drawLine(QLineF(x1, y1, x2, y2).translated(0.5, 0.5));
        }
    };
    const bool rightToLeft = isRightToLeft();
    // The last pixel that columns cover. With 300 pixels of columns scrolled by 40, left to right,
    // it is 300 - 40 - 1 = 259. Right to left it is the covered width, 260, which is taken from
    // the viewport's width: in one of 400 pixels the columns start at 140.
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), lastY));
        if (rightToLeft)
            area.setLeft(std::max(area.left(), viewport()->width() - lastX));
        else
            area.setRight(std::min(area.right(), lastX));
        // Nothing where the area lies wholly beyond the last row or column.
        if (!area.isValid())
            continue;
        // Right to left, the area's left edge lies over the higher visual index, hence the swap:
        // the loop below needs left <= right. An index of -1 means no section at that point and
        // falls back to the first or last column.
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        // Headers are walked by visual index, the order on screen, and turned into logical indexes
        // for the position and size calls.
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            // The line takes the row's own last pixel: a row at 34 with height 17 has it at y =
            // 50.
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            line(area.left(), y, area.right(), y);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            // The line lies on the column's trailing edge, which is its left pixel when the layout
            // runs right to left.
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            line(x, area.top(), x, area.bottom());
        }
        // The first row's top line and the first column's left one where their headers are hidden.
        if (!style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this))
            continue;
        if (columns->isHidden() && !rows->isSectionHidden(rows->logicalIndex(top))) {
            const int y = rowViewportPosition(rows->logicalIndex(top));
            if (y == area.top())
                line(area.left(), y, area.right(), y);
        }
        if (rows->isHidden() && !columns->isSectionHidden(columns->logicalIndex(left))) {
            const int column = columns->logicalIndex(left);
            const int x = columnViewportPosition(column) + (rightToLeft ? columnWidth(left) - 1 : 0);
            if (x == (rightToLeft ? area.right() : area.left()))
                line(x, area.top(), x, area.bottom());
        }
    }
}

// Puts the stored widths on the view, scaled to its font: with a scale of 1.5 a width of 80
// becomes 120 pixels. A column without a width keeps what the view gives it. The flag keeps
// rememberWidth() from storing these changes, as rounding there and back could shift the widths.
void DataGrid::applyColumnWidths()
{
    m_applyingWidths = true;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].width > 0)
            setColumnWidth(int(i), qRound(m_columns[i].width * m_widthScale));
    m_applyingWidths = false;
}

// The reverse of applyColumnWidths(), for a drag by the user: 150 pixels on screen at a scale of
// 1.5 are stored as 100.
void DataGrid::rememberWidth(int column, int width)
{
    if (!m_applyingWidths && m_model && column >= 0 && size_t(column) < m_columns.size())
        m_columns[size_t(column)].width = qRound(width / m_widthScale);
}

dataset::Field* DataGrid::fieldAt(int column) const
{
    return m_model ? m_model->fieldAt(column) : nullptr;
}

void DataGrid::setEditable(bool editable)
{
    m_editable = editable;
    applyEditable();
}

// Brings model, triggers, selection and Tab into line with m_editable. An editable grid selects
// single cells and lets Tab walk through them; a read-only one selects rows and lets Tab go on to
// the next control.
void DataGrid::applyEditable()
{
    m_appendedUntouched = false;
    if (m_model)
        m_model->setEditable(m_editable);
    setEditTriggers(m_editable ? AnyKeyPressed | EditKeyPressed | DoubleClicked | SelectedClicked : NoEditTriggers);
    setSelectionBehavior(m_editable ? SelectItems : SelectRows);
    setTabKeyNavigation(m_editable);
}

// The flag alone is not enough: once the dataset has left its Insert state, by a post or a cancel
// elsewhere, the line no longer counts as untouched. The -1 matches no valid row, so callers can
// compare it with a row directly.
int DataGrid::untouchedLine() const
{
    if (!m_editable || !m_appendedUntouched || !m_dataSet || m_dataSet->state() != dataset::DataSet::State::Insert)
        return -1;
    return m_dataSet->currentRow();
}

// Returns the cell that moveCursor() should go to. Where no line can be added (another kind of
// dataset, an untouched line already there, a refused append) that is the current cell, so the
// cursor stays put.
QModelIndex DataGrid::appendLine(int column)
{
    auto* lines = qobject_cast<dataset::MemoryDataSet*>(m_dataSet.data());
    if (!lines || untouchedLine() >= 0)
        return currentIndex();
    // A line that its record cannot be posted stays current, with its message.
    if (!guarded([&] { lines->append(); }))
        return currentIndex();
    // Set after append() has succeeded, so that a refused one leaves no line marked as droppable.
    m_appendedUntouched = true;
    return m_model->index(lines->currentRow(), column);
}

void DataGrid::dropUntouchedLine()
{
    // The cast holds because the flag is raised only in appendLine(), after its check for a
    // MemoryDataSet, and binding another dataset clears it.
    if (untouchedLine() >= 0)
        static_cast<dataset::MemoryDataSet&>(*m_dataSet).cancel();
    m_appendedUntouched = false;
}

QWidget* DataGrid::openEditor() const
{
    if (state() != EditingState)
        return nullptr;
    // Visibility matters: an editor just closed stays a hidden child of the viewport until it is
    // deleted.
    for (QWidget* child : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            return child;
    return nullptr;
}

// Adds the appending and dropping of lines to the cursor keys and leaves other moves to the table
// view. The order matters: the editor is committed first, since a written cell clears
// m_appendedUntouched through cellWritten, and both tests below depend on that flag.
QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!m_editable || !m_model || !current.isValid() || !m_dataSet || !m_dataSet->isActive())
        return QTableView::moveCursor(action, modifiers);
    // What the open editor holds counts before the move: a line typed into is no longer empty.
    if (QWidget* editor = openEditor())
        commitData(editor);
    const int lastRow = m_model->rowCount() - 1;
    const int lastColumn = m_model->columnCount() - 1;
    // The last row loaded is not the last line while the dataset can still fetch more; the table
    // view then handles the move.
    const bool onLastRow = current.row() == lastRow && !m_dataSet->canFetchMore();
    if (onLastRow && (action == MoveDown || (action == MoveNext && current.column() == lastColumn)))
        return appendLine(action == MoveNext ? 0 : current.column());
    // Row 0 is left out, as there is no line above it to go to.
    if (current.row() == untouchedLine() && current.row() > 0
        && (action == MoveUp || (action == MovePrevious && current.column() == 0))) {
        const int column = action == MoveUp ? current.column() : lastColumn;
        dropUntouchedLine();
        return m_model->index(current.row() - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}

// The limit is set after the base call, because that call creates the editor. Other types than
// String pass 0, which means no limit. A successful edit need not leave an editor open, hence the
// test.
bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    const dataset::Field* field = fieldAt(index.column());
    if (QWidget* editor = openEditor())
        setControlMaxLength(editor, field && field->dataType() == dataset::FieldType::String ? field->size() : 0);
    return true;
}

void DataGrid::setMultiSelect(bool multiSelect)
{
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool DataGrid::isMultiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

std::vector<dataset::Bookmark> DataGrid::selectedBookmarks() const
{
    std::vector<dataset::Bookmark> result;
    if (!isMultiSelect() || !m_dataSet || !selectionModel())
        return result;
    // The selection model lists rows in the order they were selected; sorting gives callers the
    // order on screen.
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows)
        result.push_back(m_dataSet->bookmarkAt(index.row()));
    return result;
}

int DataGrid::selectedRowCount() const
{
    return int(selectedBookmarks().size());
}

void DataGrid::setBoldTitle(int column)
{
    m_boldTitle = column;
    horizontalHeader()->viewport()->update();
}

void DataGrid::wheelEvent(QWheelEvent* event)
{
    // One record per wheel message, whatever its size; the grid itself does not scroll.
    event->accept();
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    // Just the sign counts: 120 and 15 both move one record back, and a purely sideways wheel,
    // with 0 here, moves none.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        m_dataSet->prior();
    else if (delta < 0)
        m_dataSet->next();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // An editable grid keeps Tab: at its last cell it stays, as on a line left empty.
    if (m_editable && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        QTableView::keyPressEvent(event);
        event->accept();
        return;
    }
    // Enter goes out as a signal and not to the table view; an open editor has the focus and gets
    // its own keys first.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui
