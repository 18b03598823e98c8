#pragma once

#include <QObject>
#include <QPointer>

class QModelIndex;
class QTableView;

namespace dataset {

class DataSetModel;

// Keeps a table view's current row and its dataset's cursor together: a click or a key in the
// view moves the cursor (running AfterScroll), a move of the cursor selects the row in the view.
// Sets the model on the view and the configured column widths. Owned by the view.
class TableViewLink : public QObject {
    Q_OBJECT
public:
    TableViewLink(QTableView& view, DataSetModel& model);

    // Applies the widths of the model's configured columns (those above 0).
    void applyColumnWidths();

private:
    void viewRowChanged(const QModelIndex& current);
    void showCursor();

    QPointer<QTableView> m_view;
    QPointer<DataSetModel> m_model;
    // Set while one side follows the other, so the echo of the move is not taken for a new one,
    // and while the model changes shape, when the view moves its current row by itself.
    bool m_following = false;
};

} // namespace dataset
