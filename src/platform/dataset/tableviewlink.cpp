#include "platform/dataset/tableviewlink.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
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
    view.installEventFilter(this);
    connect(view.verticalScrollBar(), &QScrollBar::actionTriggered, this, &TableViewLink::scrollActionTriggered);
    applyColumnWidths();
    showCursor();
}

bool TableViewLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress || !m_model || !m_model->hasDataSet())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    DataSet& dataSet = m_model->dataSet();
    if (!dataSet.isActive())
        return QObject::eventFilter(watched, event);
    const bool control = key->modifiers() & Qt::ControlModifier;
    if (control && (key->key() == Qt::Key_End || key->key() == Qt::Key_Home)) {
        if (key->key() == Qt::Key_End)
            dataSet.last();
        else
            dataSet.first();
        return true;
    }
    // Up from the first row held: the rows before it come first, then the key moves on them.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp) && dataSet.currentRow() == 0)
        dataSet.fetchBefore();
    return QObject::eventFilter(watched, event);
}

void TableViewLink::scrollActionTriggered(int action)
{
    QScrollBar* bar = m_view ? m_view->verticalScrollBar() : nullptr;
    if (!bar || !m_model || !m_model->hasDataSet() || !m_model->dataSet().isActive())
        return;
    DataSet& dataSet = m_model->dataSet();
    // The bar applies its new position after this signal: the view is placed once it has.
    const QPointer<QTableView> view = m_view;
    const bool dragged = action == QAbstractSlider::SliderMove && bar->isSliderDown();
    if (bar->sliderPosition() >= bar->maximum() && dataSet.canFetchMore()
        && (action == QAbstractSlider::SliderToMaximum || dragged)) {
        // The view fetches one chunk when the bar reaches its end; a jump or drag there means the last row.
        dataSet.fetchAll();
        QTimer::singleShot(0, view, [view] { view->scrollToBottom(); });
    } else if (bar->sliderPosition() <= bar->minimum() && dataSet.canFetchBefore()) {
        const int held = dataSet.bufferedRowCount();
        const int step = action == QAbstractSlider::SliderPageStepSub ? bar->pageStep() : bar->singleStep();
        const int top = bar->value();
        dataSet.fetchBefore();
        const int added = dataSet.bufferedRowCount() - held;
        const bool wholeWay = action == QAbstractSlider::SliderToMinimum || dragged;
        QTimer::singleShot(0, view, [view, wholeWay, row = std::max(0, added + top - step)] {
            // The bar's range takes in the new rows first.
            view->doItemsLayout();
            if (wholeWay)
                view->scrollToTop();
            else
                view->verticalScrollBar()->setValue(row);
        });
    }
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
    // A selection of several rows is the user's: a move of the cursor leaves it alone. One selected
    // row goes with the cursor, so a command on the selection never takes a row the cursor left.
    const bool several = (m_view->selectionMode() == QAbstractItemView::ExtendedSelection
                          || m_view->selectionMode() == QAbstractItemView::MultiSelection)
        && selection->selectedRows().size() > 1;
    selection->setCurrentIndex(index, several ? QItemSelectionModel::NoUpdate
                                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

} // namespace dataset
