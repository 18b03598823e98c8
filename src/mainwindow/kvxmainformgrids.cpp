// The journals' grids. A tab's grid is made at its first use: when the tab is first shown, or when
// a command, the window or a test asks for it; start-up so makes only the grid of the tab it
// opens on. Until then the tab keeps what the grid would be given (columns, multi-select) and
// reports what a freshly made grid over its list would.
#include "mainwindow/diarytab.h"
#include "mainwindow/kvxmainform.h"

#include "data/dbdatamodule.h"
#include "mainwindow/columnautosize.h"
#include "mainwindow/journalcolumns.h"
#include "mainwindow/journalpainting.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/menus.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace mainwindow;

namespace {

QString gridToolTip(int tab)
{
    switch (tab) {
    case VypiskaTab:
        return QStringLiteral("Вводяться лише на основі договору або рахунку");
    case EventsTab:
        return QStringLiteral("Двічі клацніть мишкою, щоб відкрити подію");
    default:
        return {};
    }
}

} // namespace

ui::DataGrid* TKVXMainForm::GridOfTab(int tab) const
{
    ui::DataGrid* grid = m_grids.at(size_t(tab));
    if (grid)
        return grid;
    // Making the grid changes nothing a caller sees but the grid's existence.
    const_cast<TKVXMainForm*>(this)->buildGrid(tab);
    return m_grids[size_t(tab)];
}

void TKVXMainForm::buildGrid(int tab)
{
    QWidget* sheet = PageControl1->widget(tab);
    auto* grid = new ui::DataGrid(sheet);
    grid->setObjectName(QString::fromLatin1(journalTab(tab).gridName));
    m_grids[size_t(tab)] = grid;
    if (const QString hint = gridToolTip(tab); !hint.isEmpty())
        grid->setToolTip(hint);
    if (tab != EventsTab)
        bindGridHandlers(tab);
    if (QMenu* menu = m_gridMenus[size_t(tab)])
        ui::setContextMenu(grid, menu);
    const GridPlan& plan = m_gridPlans[size_t(tab)];
    grid->setColumns(plan.columns);
    grid->setMultiSelect(plan.multiSelect);
    if (tab == EventsTab) {
        if (m_diary)
            m_diary->showIn(*grid);
    } else if (m_dataModule) {
        grid->setDataSet(ListQueryOfTab(tab));
    }

    auto* column = static_cast<QVBoxLayout*>(sheet->layout());
    column->insertWidget(0, grid, 1);
    grid->show();
    // A sheet on the screen places its grid before it is painted again.
    if (sheet->isVisible())
        column->activate();
    // The tab was given the focus while it had no grid to take it.
    if (focusWidget() == sheet)
        grid->setFocus();
}

void TKVXMainForm::PrepareFirstShow()
{
    // The grid of the tab start-up opens on: it takes its rows when its list opens.
    if (m_dataModule)
        GridOfTab(pageIndex(m_dataModule->RememberedActivePage()));
    ensurePolished();
    layout()->activate();
}

void TKVXMainForm::setVisible(bool visible)
{
    if (visible && PageControl1->currentIndex() >= 0)
        GridOfTab(PageControl1->currentIndex());
    QMainWindow::setVisible(visible);
}

void TKVXMainForm::SetupGridColumns()
{
    // Every journal takes a selection of several rows: the commands on several documents work on
    // all of it, those that open one document wait until one row is selected.
    for (int tab = 0; tab < EventsTab; ++tab) {
        GridPlan& plan = m_gridPlans[size_t(tab)];
        plan.columns = journalColumns(JournalTab(tab));
        plan.multiSelect = true;
        if (ui::DataGrid* grid = m_grids[size_t(tab)]) {
            grid->setColumns(plan.columns);
            grid->setMultiSelect(true);
        }
    }
}

void TKVXMainForm::bindGridHandlers(int tab)
{
    ui::DataGrid* grid = m_grids[size_t(tab)];
    connect(grid, &ui::DataGrid::titleClicked, this, ui::guard([this, tab](int column) { DBGridTitleClick(tab, column); }));
    connect(grid, &ui::DataGrid::enterPressed, this, ui::guard([this, tab] { DBGridDblClick(tab); }));
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, tab] { ui::guarded([&] { DBGridDblClick(tab); }); });
    grid->setCellPainter(journalPaintedFields(JournalTab(tab)), [this, tab](QPainter& painter, const ui::GridCell& cell) {
        static const QImage none;
        paintJournalCell(JournalTab(tab), painter, cell, m_dataModule ? m_dataModule->CheckBitmap : none);
    });
}

int TKVXMainForm::selectedRowsOfTab(int tab) const
{
    if (const ui::DataGrid* grid = m_grids[size_t(tab)])
        return grid->selectedRowCount();
    // A grid bound to its list selects the row the list's cursor stands on, if any.
    const dataset::QueryDataSet* list = ListQueryOfTab(tab);
    const bool onRow = list && list->isActive() && list->currentRow() >= 0
        && list->currentRow() < list->bufferedRowCount();
    return m_gridPlans[size_t(tab)].multiSelect && onRow ? 1 : 0;
}

void TKVXMainForm::AutoSizeColumnsActionExecute()
{
    const int clientWidth = width();
    const auto rescaled = [&](const std::vector<dataset::GridColumn>& columns) {
        std::vector<int> widths;
        for (const dataset::GridColumn& column : columns)
            widths.push_back(rescaledColumnWidth(column.width, clientWidth, m_savedClientWidth));
        return widths;
    };
    for (int tab = 0; tab < TabCount; ++tab) {
        if (ui::DataGrid* grid = m_grids[size_t(tab)]) {
            grid->setColumnWidths(rescaled(grid->columns()));
            continue;
        }
        std::vector<dataset::GridColumn>& columns = m_gridPlans[size_t(tab)].columns;
        const std::vector<int> widths = rescaled(columns);
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i].width = widths[i];
    }
    m_savedClientWidth = clientWidth;
}
