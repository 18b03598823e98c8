// The diary tab of the main window: the rebuild, the filters, the double click and the export.
#include "mainwindow/mainwindowfixture.h"

#include "data/excelexport.h"
#include "mainwindow/journaltabs.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/datagrid.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// A spreadsheet in memory: what an export wrote.
struct RecordedSheet : office::FormattedSheet {
    // Borrowed from the test. The sheet itself lives in a unique_ptr handed to the export, so the
    // cells have to be kept outside it to be read after the export is over.
    office::CellBlock* cells;
    explicit RecordedSheet(office::CellBlock* target) : cells(target) {}
    office::CellRange usedRange() override { return {}; }
    office::CellBlock read(const office::CellRange&) override { return {}; }
    void write(int firstRow, int, const office::CellBlock& block) override
    {
        // The block grows to the last row written and never shrinks, so an export may write in
        // several pieces: one row at 0 and then one at 1 leave two rows. A row is replaced whole
        // and the column offset is ignored, so the checks count columns from the start of the
        // written block.
        if (cells->size() < firstRow + block.size())
            cells->resize(firstRow + block.size());
        for (int r = 0; r < block.size(); ++r)
            (*cells)[firstRow + r] = block[r];
    }
    void insertRowCopies(int, int) override {}
    void deleteRow(int) override {}
    // Leaves an empty file at the path, so that it exists for whatever follows the saving; the
    // cells are looked at in memory.
    void saveAs(const QString& path) override { QFile(path).open(QIODevice::WriteOnly); }
    void print() override {}
    void close() override {}
    QString sheetName() override { return {}; }
    void setSheetName(const QString&) override {}
    void setFont(const office::CellRange&, bool, quint32) override {}
    void setBorders(const office::CellRange&, std::optional<office::Line>, std::optional<office::Line>,
                    std::optional<office::Line>) override {}
    void setNumberFormat(const office::CellRange&, const QString&) override {}
    void fitColumns(int, int) override {}
    int columnWidth(int) override { return 0; }
    void setPageSetup(const office::PageSetup&) override {}
    office::PageSetup pageSetup() override { return {}; }
    office::CellLook look(int, int) override { return {}; }
};

// Hands out a new sheet for each request, but all of them write into the same block.
struct RecordingOffice : office::SheetOffice {
    office::CellBlock* cells;
    explicit RecordingOffice(office::CellBlock* target) : cells(target) {}
    std::unique_ptr<office::FormattedSheet> newSheet() override { return std::make_unique<RecordedSheet>(cells); }
    std::unique_ptr<office::FormattedSheet> openSheet(const QString&) override { return nullptr; }
    void shutdown() override {}
};

class DiaryTab : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The two calls lie on either side of the pretended today: the filter checks below hold
        // only for a today from 15 to 19 March 2024.
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_CALL_DATE, F_CALL_TXT) VALUES (10, 'Світ', '2024-03-14', 'Дзвінок')");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_CALL_DATE, F_CALL_TXT) VALUES (11, 'Мир', '2024-03-20', 'Пізніше')");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE, S_DATE_EX, S_PAID) VALUES "
             "(50, 'Р-1', 11, 1, '2024-02-01', '2024-03-15', 0)");
        // Differs from the invoice above in its date a year earlier, which keeps it out of the
        // invoice journal while the diary still lists it.
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE, S_DATE_EX, S_PAID) VALUES "
             "(51, 'Р-2', 11, 1, '2023-02-01', '2024-03-15', 0)");
        open();
        grid = form->DBGridEvents();
        // A fatal check leaves SetUp at once, so a missing grid is not dereferenced on the next
        // line.
        ASSERT_NE(grid, nullptr);
        shown = grid->dataSet();
    }

    QComboBox* combo(const char* name) { return form->findChild<QComboBox*>(name); }
    void click(const char* name) { form->findChild<QPushButton*>(name)->click(); }
    // Walks the grid's own dataset, so it sees the rows that the current filters let through. The
    // cursor ends behind the last row: a test that needs a current row must call first()
    // afterwards.
    QStringList shownDetails()
    {
        QStringList details;
        for (shown->first(); !shown->eof(); shown->next())
            details << shown->fieldByName("DETAILS").asString();
        return details;
    }

    ui::DataGrid* grid = nullptr;
    dataset::DataSet* shown = nullptr;
};

TEST_F(DiaryTab, TheRebuildFiltersAndTheDoubleClick)
{
    EXPECT_EQ(combo("FilterEventsTypeComboBox")->count(), 7);
    click("QueryEventsBtn");
    EXPECT_EQ(shownDetails(), QStringList({"Дзвінок", "Пізніше", "Р-1", "Р-2"})) << "no filter after a start";
    combo("FilterDaysCallComboBox")->setCurrentIndex(0);
    EXPECT_EQ(shownDetails(), QStringList({"Дзвінок", "Р-1", "Р-2"})) << "today and before";
    // The type filter works on top of the days filter set above: the call of 14 March goes as
    // well, and the two invoices stay.
    combo("FilterEventsTypeComboBox")->setCurrentText("Рахунок до сплати");
    EXPECT_EQ(shownDetails(), QStringList({"Р-1", "Р-2"}));
    EXPECT_EQ(module->EventsClientDataSet->recordCount(), 4) << "the list itself keeps every event";

    // The walk in shownDetails() left the cursor at the end. It is put on the first row so that
    // the dataset and the clicked index name the same event, invoice 50.
    shown->first();
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(form->ActivePage(), mainwindow::SchetTab);
    EXPECT_EQ(module->SchetQuery->fieldByName("S_KEY_ID").value().toInt(), 50);

    form->SetActivePage(mainwindow::EventsTab);
    // Moves to invoice 51, again in step with the index of row 1 below. The page must stay where
    // it is, since the journal has no such row to go to.
    shown->next();
    emit grid->doubleClicked(grid->model()->index(1, 0));
    EXPECT_EQ(form->ActivePage(), mainwindow::EventsTab) << "an invoice before the journal's start date is not there";
}

TEST_F(DiaryTab, TheExportHoldsOnlyTheShownEvents)
{
    click("QueryEventsBtn");
    combo("FilterDaysCallComboBox")->setCurrentIndex(0);
    combo("FilterEventsTypeComboBox")->setCurrentText("Телефонний дзвінок");
    office::CellBlock cells;
    // The factory refers to the local cells, so the former one is put back before the checks: a
    // failing ASSERT would otherwise leave the test with a dangling reference installed.
    const auto previous = data::setSheetOfficeFactory([&] { return std::make_unique<RecordingOffice>(&cells); });
    messages.allowUnanswered(); // the desktop opener may be missing here
    QTemporaryDir cache;
    // Qt takes the user's cache folder from this variable on Linux, so a file put there lands in
    // the temporary folder and goes away with it.
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    click("ExportEventsBtn");
    qunsetenv("XDG_CACHE_HOME");
    data::setSheetOfficeFactory(previous);
    // A heading row with the field names and one event. Of the four events the days filter drops
    // the call of 20 March and the type filter drops both invoices.
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0][0].text, "DDATE");
    EXPECT_EQ(cells[1][0].date, QDate(2024, 3, 14));
    EXPECT_EQ(cells[1][7].text, "Дзвінок");
}

TEST_F(DiaryTab, AFailedRebuildKeepsWhatWasShown)
{
    click("QueryEventsBtn");
    // The rebuild fails without this column, after a first rebuild has filled the grid with four
    // events.
    exec("ALTER TABLE DOG DROP D_DATE2");
    messages.allowUnanswered();
    click("QueryEventsBtn");
    // Only the start of the message is compared; what follows the colon is printed if the check
    // fails.
    EXPECT_TRUE(messages.last().text.startsWith("Щоденник не сформовано: ")) << messages.last().text.toStdString();
    EXPECT_EQ(shownDetails().size(), 4);
}

} // namespace
