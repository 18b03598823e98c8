#include "platform/dataset/tableviewlink.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

namespace dataset {

TableViewLink::TableViewLink(QTableView& view, DataSetModel& model) : QObject(&view), m_view(&view), m_model(&model)
{
    if (view.model() != &model)
        view.setModel(&model);
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { viewRowChanged(current); });
    DataSet& dataSet = model.dataSet();
    connect(&dataSet, &DataSet::currentRowChanged, this, &TableViewLink::showCursor);

    const auto hold = [this] { m_following = true; };
    const auto release = [this] {
        m_following = false;
        showCursor();
    };
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, hold);
    connect(&model, &QAbstractItemModel::rowsInserted, this, release);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, release);
    connect(&model, &QAbstractItemModel::modelReset, this, [this, release] {
        release();
        applyColumnWidths();
    });
    applyColumnWidths();
    showCursor();
}

void TableViewLink::applyColumnWidths()
{
    if (!m_view || !m_model)
        return;
    const auto& columns = m_model->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            m_view->setColumnWidth(int(i), columns[i].width);
}

void TableViewLink::viewRowChanged(const QModelIndex& current)
{
    if (m_following || !m_model || !m_model->hasDataSet() || !current.isValid())
        return;
    DataSet& dataSet = m_model->dataSet();
    if (!dataSet.isActive() || current.row() == dataSet.currentRow())
        return;
    try {
        QScopedValueRollback following(m_following, true);
        dataSet.setCurrentRow(current.row());
    } catch (...) {
        // The cursor could not leave its record (a pending edit refused): the view goes back.
        showCursor();
        throw;
    }
}

void TableViewLink::showCursor()
{
    if (m_following || !m_view || !m_model || !m_model->hasDataSet())
        return;
    const int row = m_model->dataSet().currentRow();
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row < 0 || row >= m_model->rowCount() || selection->currentIndex().row() == row)
        return;
    QScopedValueRollback following(m_following, true);
    const int column = std::max(selection->currentIndex().column(), 0);
    const QModelIndex index = m_model->index(row, column);
    // A selection of several rows is the user's: a move of the cursor leaves it alone.
    const bool several = m_view->selectionMode() == QAbstractItemView::ExtendedSelection
        || m_view->selectionMode() == QAbstractItemView::MultiSelection;
    selection->setCurrentIndex(index, several ? QItemSelectionModel::NoUpdate
                                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

} // namespace dataset
