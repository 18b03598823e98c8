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
// Ctrl+End and the scroll bar taken to its end reach the real last record, fetching the rest;
// Ctrl+Home reaches the real first one, and a view at its top fetches the rows before it
// (a dataset opened on a record far into its rows).
class TableViewLink : public QObject {
    Q_OBJECT
public:
    TableViewLink(QTableView& view, DataSetModel& model);

    // Applies the widths of the model's configured columns (those above 0).
    void applyColumnWidths();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollActionTriggered(int action);
    void viewRowChanged(const QModelIndex& current);
    void showCursor();

    QPointer<QTableView> m_view;
    QPointer<DataSetModel> m_model;
    // Set while one side follows the other, so the echo of the move is not taken for a new one,
    // and while the model changes shape, when the view moves its current row by itself.
    bool m_following = false;
};

} // namespace dataset
