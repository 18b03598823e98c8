#pragma once

#include "platform/dataset/gridcolumn.h"

#include <QObject>

#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TDBDataModule;

namespace dataset {
class MemoryDataSet;
}
namespace ui {
class DataGrid;
}

namespace mainwindow {

// The columns of the diary's grid.
std::vector<dataset::GridColumn> diaryColumns();

// The diary tab's controls and their work: the rebuild from the database ("Сформувати"), the
// date and type filters, the double click that opens an event's journal row, the export. The
// module's events list keeps every event (and is saved between runs); the grid shows the
// filtered copy, which the export writes.
class DiaryTab : public QObject {
public:
    // The buttons and filters go into the sheet's bottom row. ShowTab makes a journal tab the
    // active page.
    DiaryTab(QWidget* sheet, QHBoxLayout& bottomRow, TDBDataModule& module, std::function<void(int tab)> showTab);

    // The grid shows the filtered events and opens an event's row on a double click or Enter;
    // its columns are the main window's to set (diaryColumns).
    void showIn(ui::DataGrid& grid);

    void QueryEventsBtnClick();
    void FilterChange();
    void DBGridEventsDblClick();
    void ExportEventsBtnClick();

    QPushButton* QueryEventsBtn;
    QComboBox* FilterDaysCallComboBox;
    QComboBox* FilterEventsTypeComboBox;
    QPushButton* ExportEventsBtn;
    dataset::MemoryDataSet* ShownEvents;

private:
    TDBDataModule& m_module;
    std::function<void(int tab)> m_showTab;
    bool m_filtered = false; // no filter after a start until a choice changes
};

} // namespace mainwindow
