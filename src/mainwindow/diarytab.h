#pragma once

#include <QObject>

#include <functional>

class QComboBox;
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

// The diary tab's controls and their work: the rebuild from the database ("Сформувати"), the
// date and type filters, the double click that opens an event's journal row, the export. The
// module's events list keeps every event (and is saved between runs); the grid shows the
// filtered copy, which the export writes.
class DiaryTab : public QObject {
public:
    // ShowTab makes a journal tab the active page.
    DiaryTab(QWidget* sheet, ui::DataGrid* grid, TDBDataModule& module, std::function<void(int tab)> showTab);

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
    ui::DataGrid* m_grid;
    TDBDataModule& m_module;
    std::function<void(int tab)> m_showTab;
    bool m_filtered = false; // no filter after a start until a choice changes
};

} // namespace mainwindow
