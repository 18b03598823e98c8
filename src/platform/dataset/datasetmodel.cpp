/*
 * Presents the held rows of a DataSet as a Qt table and writes edited cells back into it. The row
 * count given to views is the model's own m_rowCount, which after construction changes only
 * between Qt's begin and end calls, as the dataset's signals arrive. rebuild() turns the
 * configured columns, or else the visible fields, into m_shown, on which the cell, title and edit
 * look-ups rest. An edit makes its row the dataset's current record and puts that record into edit
 * mode.
 */
#include "platform/dataset/datasetmodel.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/memorydataset.h"

#include <QSize>

namespace dataset {

DataSetModel::DataSetModel(DataSet& dataSet, QObject* parent) : QAbstractTableModel(parent), m_dataSet(&dataSet)
{
    connect(&dataSet, &DataSet::dataReset, this, &DataSetModel::onReset);
    connect(&dataSet, &DataSet::rowsAboutToBeInserted, this, &DataSetModel::onRowsAboutToBeInserted);
    // The first row already went to beginInsertRows(), so only the count is passed on.
    connect(&dataSet, &DataSet::rowsInserted, this, [this](int, int count) { onRowsInserted(count); });
    connect(&dataSet, &DataSet::rowsAboutToBeRemoved, this, &DataSetModel::onRowsAboutToBeRemoved);
    connect(&dataSet, &DataSet::rowsRemoved, this, [this](int, int count) { onRowsRemoved(count); });
    connect(&dataSet, &DataSet::rowChanged, this, &DataSetModel::onRowChanged);
    // Qt clears QPointers before it emits destroyed(), so rebuild() finds no dataset and empties
    // the model, dropping the Field pointers in m_shown.
    connect(&dataSet, &QObject::destroyed, this, &DataSetModel::onReset);
    rebuild();
}

void DataSetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    rebuild();
    endResetModel();
}

void DataSetModel::rebuild()
{
    m_shown.clear();
    // Counts the held rows only; recordCount() would fetch all the rest of a query.
    m_rowCount = m_dataSet ? m_dataSet->bufferedRowCount() : 0;
    if (!m_dataSet)
        return;
    if (m_columns.empty()) {
        // Hidden fields are skipped, so a column number is not a field index: with A, a hidden B
        // and C, column 1 shows C, whose index is 2. Values are therefore read through
        // field->index().
        for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
            Field& field = m_dataSet->field(i);
            if (field.isVisible())
                m_shown.push_back({&field, field.displayLabel(), 0});
        }
        return;
    }
    // A column whose field is not found stays in the list with a null field, so positions keep
    // matching m_columns.
    for (const GridColumn& column : m_columns)
        m_shown.push_back({m_dataSet->findField(column.fieldName), column.title, column.width, column.readOnly,
                           column.background});
}

// Null stands both for a column out of range and for one without a field, so a single test lets
// callers index m_shown.
Field* DataSetModel::fieldAt(int column) const
{
    return column >= 0 && size_t(column) < m_shown.size() ? m_shown[size_t(column)].field : nullptr;
}

int DataSetModel::columnOfField(const QString& fieldName) const
{
    // When several columns show the same field, the leftmost is returned.
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i].field && m_shown[i].field->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Cells of a table have no children, so a valid parent has no rows or columns.
int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

DataSetModel::ShownCell DataSetModel::shownCell(int row, int column) const
{
    Field* field = fieldAt(column);
    if (!field || row < 0 || row >= m_rowCount)
        return {};
    return {field, field->displayTextOf(m_dataSet->value(row, field->index())), alignmentOf(*field),
            m_shown[size_t(column)].background};
}

Qt::Alignment DataSetModel::alignmentOf(const Field& field) { return field.alignment() | Qt::AlignVCenter; }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    const Field* field = index.isValid() ? fieldAt(index.column()) : nullptr;
    if (!field || index.row() >= m_rowCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return field->displayTextOf(m_dataSet->value(index.row(), field->index()));
    case Qt::EditRole:
        return field->editTextOf(m_dataSet->value(index.row(), field->index()));
    case ValueRole:
        return m_dataSet->value(index.row(), field->index()).toVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(*field));
    case Qt::BackgroundRole: {
        const QColor& background = m_shown[size_t(index.column())].background;
        // An empty QVariant leaves the view's own background in place.
        return background.isValid() ? QVariant(background) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range get Qt's default, which numbers sections from 1.
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return titleOf(section);
    return {};
}

QString DataSetModel::titleOf(int column) const
{
    const Column& shown = m_shown[size_t(column)];
    return !shown.title.isEmpty() ? shown.title : shown.field ? shown.field->displayLabel() : QString();
}

// Only a MemoryDataSet takes edits, which is what permits the static_cast in setData(). The
// qobject_cast also gives null for a dataset that is gone, so isActive() is not reached then.
bool DataSetModel::isCellEditable(const QModelIndex& index) const
{
    const Field* field = index.isValid() ? fieldAt(index.column()) : nullptr;
    return m_editable && field && !field->isReadOnly() && !m_shown[size_t(index.column())].readOnly
           && qobject_cast<MemoryDataSet*>(m_dataSet.data())
           && m_dataSet->isActive() && index.row() < m_rowCount;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (isCellEditable(index))
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isCellEditable(index))
        return false;
    auto& memory = static_cast<MemoryDataSet&>(*m_dataSet);
    Field& field = *fieldAt(index.column());
    const db::Value text(value.toString());
    // An unchanged cell leaves the record as it is.
    if (field.editTextOf(memory.value(index.row(), field.index())) == text.toString())
        return true;
    // FieldValueError derives from DataSetError, so its handler has to stand first; otherwise the
    // message would keep the field's name instead of the column's title. A refusal does not undo
    // the move or edit().
    try {
        // Moving posts the record being edited, so only another record is moved to.
        if (memory.currentRow() != index.row())
            memory.setCurrentRow(index.row());
        memory.edit();
        field.setValue(text);
    } catch (const FieldValueError& refusal) {
        // Named as the user sees the column.
        emit editRefused(refusal.naming(titleOf(index.column())).message());
        return false;
    } catch (const DataSetError& error) {
        emit editRefused(error.message());
        return false;
    }
    emit cellWritten(index.row(), index.column());
    return true;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    // While controls are disabled the dataset holds its signals back, so rows fetched then would
    // not reach the view until they are enabled again.
    return !parent.isValid() && m_dataSet && !m_dataSet->controlsDisabled() && m_dataSet->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    // Asking again covers a caller that did not ask first, and a dataset that is gone.
    if (canFetchMore(parent))
        m_dataSet->fetchMore();
}

void DataSetModel::onReset()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

// Qt wants the last row inclusive: 3 rows from row 5 are rows 5 to 7.
void DataSetModel::onRowsAboutToBeInserted(int first, int count) { beginInsertRows({}, first, first + count - 1); }

void DataSetModel::onRowsInserted(int count)
{
    // Appended rows may already be in the dataset when they are announced; the old count hides
    // them until this point.
    m_rowCount += count;
    endInsertRows();
}

void DataSetModel::onRowsAboutToBeRemoved(int first, int count) { beginRemoveRows({}, first, first + count - 1); }

void DataSetModel::onRowsRemoved(int count)
{
    m_rowCount -= count;
    endRemoveRows();
}

void DataSetModel::onRowChanged(int row)
{
    // A row the views have not been told of is ignored. The whole row is reported, as the signal
    // does not say which field changed.
    if (row >= 0 && row < m_rowCount)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace dataset
