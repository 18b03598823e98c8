/*
 * Checks that a tab's grid is made only when it is needed, by showing the tab or by asking
 * GridOfTab for it, and that making it late changes nothing the user could notice. The journal
 * lists live in the data module and keep their rows and cursor without a grid, so a new grid must
 * take over the state it finds there. Where a test needs to know whether a grid exists, it looks
 * it up by object name, because GridOfTab would make it. The last test compares the toolbar's
 * buttons at start-up with those after a tab change.
 */
#include "mainwindowfixture.h"

#include "mainwindow/columnautosize.h"
#include "mainwindow/diarytab.h"
#include "mainwindow/journalcolumns.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/ui/actionbutton.h"
#include "platform/ui/datagrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QTabWidget>

using namespace mainwindow;

namespace {

// Lists the grids that exist now without making one. findChildren searches the whole tree below
// the form, so a grid inside a tab sheet is found too.
QStringList gridsMade(const TKVXMainForm& form)
{
    QStringList names;
    for (const ui::DataGrid* grid : form.findChildren<ui::DataGrid*>())
        names << grid->objectName();
    return names;
}

// The diary is not a journal, so its columns come from a table of its own and only the other tab
// numbers are turned into a JournalTab.
std::vector<dataset::GridColumn> columnsGiven(int tab)
{
    return tab == EventsTab ? diaryColumns() : journalColumns(JournalTab(tab));
}

} // namespace

TEST_F(MainWindowTest, StartUpMakesOnlyTheShownTabsGridAndATabsFirstShowingMakesItsOwn)
{
    addFirm(1, QStringLiteral("Альфа"));
    for (int n = 0; n < 4; ++n) {
        addDocument(QStringLiteral("DOG"));
        addDocument(QStringLiteral("SCHET"));
    }
    for (const Attach attach : {Attach::BeforeOpening, Attach::AfterOpening, Attach::AsTheProgram}) {
        SCOPED_TRACE(int(attach));
        // The module was built on a reference to the form, so it goes first, as in TearDown. From
        // the second round on, replacing the form first would leave the old module pointing at a
        // destroyed window.
        module.reset();
        form.reset();
        open(SchetTab, attach);
        if (attach == Attach::AsTheProgram)
            EXPECT_EQ(gridsMade(*form), QStringList{"DBGridSchet"}) << "the remembered tab's, made while attaching";
        else
            EXPECT_TRUE(gridsMade(*form).isEmpty()) << "nothing before the window is shown";
        form->show();
        EXPECT_EQ(gridsMade(*form), QStringList{"DBGridSchet"});
        auto* shown = form->findChild<ui::DataGrid*>("DBGridSchet");
        EXPECT_EQ(form->focusWidget(), shown);
        EXPECT_EQ(shown->dataSet(), module->SchetQuery);
        EXPECT_EQ(shown->dataModel()->rowCount(), 4);

        // The cursor moves while the DOG list still has no grid. The grid made by the tab change
        // must start on row 2, not on row 0, and have that row selected.
        module->DogQuery->setCurrentRow(2);
        form->SetActivePage(DogTab);
        auto* grid = form->findChild<ui::DataGrid*>("DBGridDog");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(gridsMade(*form).size(), 2);
        EXPECT_EQ(grid->parentWidget(), form->DogTabSheet);
        EXPECT_EQ(form->DogTabSheet->layout()->indexOf(grid), 0) << "above the help row";
        EXPECT_TRUE(grid->isVisible());
        EXPECT_GT(grid->height(), 100) << "laid out in its sheet";
        EXPECT_EQ(form->focusWidget(), grid);
        EXPECT_EQ(grid->dataSet(), module->DogQuery);
        EXPECT_EQ(grid->dataModel()->rowCount(), 4);
        EXPECT_EQ(grid->currentIndex().row(), 2);
        EXPECT_EQ(grid->selectedRowCount(), 1);
        // Stops on a different count, since the loop below indexes both tables with the same c.
        ASSERT_EQ(grid->columns().size(), journalColumns(DogTab).size());
        for (size_t c = 0; c < grid->columns().size(); ++c) {
            EXPECT_EQ(grid->columns()[c].fieldName, journalColumns(DogTab)[c].fieldName);
            EXPECT_EQ(grid->columns()[c].width, journalColumns(DogTab)[c].width);
        }
        EXPECT_TRUE(grid->isMultiSelect());
        EXPECT_EQ(grid->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_TRUE(grid->cellPainter());
        // The column is looked up by its field, so the check holds if the columns are reordered.
        // Emitting the signal takes the place of a mouse click on the title.
        const int numberColumn = grid->dataModel()->columnOfField("D_NUMBER");
        emit grid->titleClicked(numberColumn);
        EXPECT_EQ(grid->boldTitle(), numberColumn) << "the title click is bound";

        form->SetActivePage(EventsTab);
        auto* diary = form->findChild<ui::DataGrid*>("DBGridEvents");
        ASSERT_NE(diary, nullptr);
        EXPECT_EQ(diary->dataSet(), form->findChild<dataset::DataSet*>("ShownEventsDataSet"));
        EXPECT_EQ(diary->columns().size(), diaryColumns().size());
        EXPECT_EQ(diary->toolTip(), "Двічі клацніть мишкою, щоб відкрити подію");
        // One each for SCHET, DOG and the diary: the tabs not visited in this round still have
        // none.
        EXPECT_EQ(gridsMade(*form).size(), 3);
    }
}

TEST_F(MainWindowTest, ATabWithoutItsGridReportsWhatItsGridWouldOnceMade)
{
    addFirm(1, QStringLiteral("Альфа"));
    for (int n = 0; n < 3; ++n)
        addDocument(QStringLiteral("DOG"));
    addDocument(QStringLiteral("RASHOD"));
    open(FirmsTab);
    module->DogQuery->setCurrentRow(1);
    // The RASHOD row stays in the table, so the false and 0 expected for this tab come from the
    // list being closed, not from a lack of rows.
    module->RashodQuery->close();
    struct Case {
        JournalTab tab;
        const char* list;
        bool notEmpty;
        int selectedRows;
    };
    const Case cases[] = {
        {DogTab, "with rows, the cursor on the second", true, 1},
        {SchetTab, "empty", false, 0},
        {RashodTab, "closed", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // findChild does not make the grid. If it existed already, both readings would come from
        // it and comparing them would prove nothing.
        ASSERT_EQ(form->findChild<ui::DataGrid*>(QLatin1String(journalTab(c.tab).gridName)), nullptr);
        const CommandState::Journal before = form->CommandState().journals[size_t(c.tab)];
        form->GridOfTab(c.tab);
        const CommandState::Journal after = form->CommandState().journals[size_t(c.tab)];
        EXPECT_EQ(before.notEmpty, after.notEmpty);
        EXPECT_EQ(before.selectedRows, after.selectedRows);
        // Two equal readings could both be wrong, so the second is also held against the expected
        // values.
        EXPECT_EQ(after.notEmpty, c.notEmpty);
        EXPECT_EQ(after.selectedRows, c.selectedRows);
    }
}

TEST_F(MainWindowTest, AutoSizedColumnsAreTheSameWhetherTheGridWasMadeBeforeOrAfter)
{
    open();
    const int startWidth = form->SavedClientWidth();
    // Even tabs made now, odd ones after both auto-sizes.
    for (int tab = 0; tab < TabCount; tab += 2)
        form->GridOfTab(tab);
    form->resize(startWidth * 3 / 2, form->height());
    form->AutoSizeColumnsActionExecute();
    // Read back rather than calculated, because a window need not take exactly the size asked for
    // and the second scaling starts from the real width.
    const int middleWidth = form->width();
    form->resize(startWidth * 2, form->height());
    form->AutoSizeColumnsActionExecute();
    for (int tab = 0; tab < TabCount; ++tab) {
        const std::vector<dataset::GridColumn> given = columnsGiven(tab);
        const std::vector<dataset::GridColumn>& shown = form->GridOfTab(tab)->columns();
        ASSERT_EQ(shown.size(), given.size()) << journalTab(tab).gridName;
        for (size_t c = 0; c < given.size(); ++c) {
            // Scaled in two steps because widths are whole numbers after each. With window widths
            // of 1000, 1500 and 2000, a column of 75 comes to 112.5 in the first step, so the
            // second starts from 112 or 113 and may miss the 150 that a single doubling gives.
            const int once = rescaledColumnWidth(given[c].width, middleWidth, startWidth);
            EXPECT_EQ(shown[c].width, rescaledColumnWidth(once, form->width(), middleWidth))
                << journalTab(tab).gridName << " " << c;
        }
    }
}

TEST_F(MainWindowTest, AGridMadeForAHiddenTabLeavesItsListsFirstChunkAsItWas)
{
    open(FirmsTab);
    form->show();
    dataset::QueryDataSet& list = *module->SchetQuery;
    // Read before the grid exists. It is also the upper limit later on: showing the grid may lower
    // the chunk but not raise it.
    const int chunk = list.firstChunkRows();
    form->GridOfTab(SchetTab);
    EXPECT_EQ(list.firstChunkRows(), chunk) << "a grid off the screen shows no rows";
    form->SetActivePage(SchetTab);
    const ui::DataGrid& grid = *form->GridOfTab(SchetTab);
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    // The division rounds up, so a partly visible row counts. With a viewport 305 high and rows of
    // 20 it gives (305 + 19) / 20 = 16, and two more make 18; a chunk already smaller than that
    // stays.
    EXPECT_EQ(list.firstChunkRows(), std::min(chunk, (grid.viewport()->height() + rowHeight - 1) / rowHeight + 2))
        << "once on the screen, the rows it shows and two more";
}

TEST_F(MainWindowTest, TheToolBarOfTheTabStartUpOpensOnIsTheOneATabChangeGives)
{
    const auto popupModes = [this] {
        QStringList modes;
        for (const ui::ActionButton* button : form->findChildren<ui::ActionButton*>())
            if (button->action())
                modes << button->action()->objectName() + u' ' + QString::number(button->popupMode());
        // Sorted so that only the modes are compared, not the order in which findChildren meets
        // the buttons.
        modes.sort();
        return modes.join(u", ").toStdString();
    };
    // The commands are bound before the remembered tab is shown: its buttons with a menu are split
    // where their command has work of its own, as they are after going to another tab and back.
    for (const Attach attach : {Attach::BeforeOpening, Attach::AsTheProgram}) {
        SCOPED_TRACE(int(attach));
        module.reset();
        form.reset();
        open(SchetTab, attach);
        const std::string atStartUp = popupModes();
        form->SetActivePage(DogTab);
        form->SetActivePage(SchetTab);
        EXPECT_EQ(popupModes(), atStartUp);
    }
}
