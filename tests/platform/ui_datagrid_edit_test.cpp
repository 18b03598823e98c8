/*
 * Works an editable grid from the keyboard and checks both the cells and the state of the dataset
 * below. Typing opens an editor in the cell, leaving the cell writes its text to the field, and
 * moving to another line posts the row. Moving past the end appends a line, which is cancelled if
 * it is left untouched. Keys are sent to whichever widget has the focus, so the window must be
 * active and the grid focused before a test begins.
 */
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorydataset.h"
#include "platform/text/locale.h"
#include "platform/ui/datagrid.h"
#include "support/messagerecorder.h"
#include "support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using dataset::DataSet;
using dataset::FieldType;
using testsupport::MessageRecorder;

namespace {

// The lines of a document in the working copy, in an editable grid beside another control.
class EditableGridTest : public ::testing::Test {
protected:
    // The grid's columns follow the order of the fields, so columns 0, 1 and 2 in the tests are
    // NAME, PRICE and NUMBER. PRICE is left unset in both rows.
    EditableGridTest()
    {
        lines.addFieldDef("NAME", FieldType::String, 10);
        lines.addFieldDef("PRICE", FieldType::Money);
        lines.addFieldDef("NUMBER", FieldType::Integer);
        lines.createDataSet();
        for (const auto& [name, number] : {std::pair{"Болт", 5}, {"Гайка", 7}}) {
            lines.append();
            lines.fieldByName("NAME").setAsString(name);
            lines.fieldByName("NUMBER").setAsInteger(number);
            lines.post();
        }
        lines.first();
        auto* layout = new QVBoxLayout(&window);
        grid = new ui::DataGrid(&window);
        grid->setColumns({{"NAME", "Назва", 80}, {"PRICE", "Ціна", 60}, {"NUMBER", "Кількість", 60}});
        grid->setDataSet(&lines);
        grid->setEditable(true);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.show();
        // An ASSERT macro returns from the function on failure, which C++ does not allow it to do
        // in a constructor, so EXPECT is used.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    void goTo(int row, int column) { grid->setCurrentIndex(grid->model()->index(row, column)); }
    // Keys go to the cell's editor while one is open.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // The focus widget is looked up anew for every character, because opening the editor moves the
    // focus from the grid to it after the first one.
    void type(const QString& text)
    {
        // The first key opens the editor, which takes the rest.
        for (const QChar c : text)
            testsupport::typeText(QApplication::focusWidget(), QString(c));
    }
    std::pair<int, int> cell() const { return {grid->currentIndex().row(), grid->currentIndex().column()}; }
    // Reads a stored value of any row without moving the dataset's cursor, so looking at a row
    // cannot post or cancel an edit.
    db::Value at(int row, const char* field) const { return lines.value(row, lines.fieldByName(field).index()); }

    text::ScopedLocale locale{text::Locale::ukrainian()};
    dataset::MemoryDataSet lines;
    QWidget window;
    ui::DataGrid* grid;
    QLineEdit* other;
};

} // namespace

TEST_F(EditableGridTest, TypingEditsTheCellInPlaceAndTabWritesItAndMovesOn)
{
    goTo(0, 0);
    type("Гвинт М8 оцинкований");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "an editor inside the grid";
    EXPECT_EQ(editor->maxLength(), 10) << "the text field's size";
    EXPECT_EQ(at(0, "NAME"), db::Value("Болт")) << "nothing written while typing";

    press(Qt::Key_Tab);
    // The first ten characters, spaces included, are what the field's size of 10 let into the
    // editor.
    EXPECT_EQ(at(0, "NAME"), db::Value("Гвинт М8 о"));
    EXPECT_EQ(lines.state(), DataSet::State::Edit);
    EXPECT_EQ(cell(), std::pair(0, 1));

    type("12,5");
    press(Qt::Key_Tab);
    // 12.5 is 125000 in ten-thousandths. The row is still being edited at this point, since Tab
    // has only moved between its cells.
    EXPECT_EQ(at(0, "PRICE").toMoney(), types::Money::fromRaw(125000));
    EXPECT_EQ(cell(), std::pair(0, 2));
    press(Qt::Key_Tab);
    EXPECT_EQ(cell(), std::pair(1, 0)) << "from the last column to the next line";
    EXPECT_EQ(lines.state(), DataSet::State::Browse) << "moving to another line posted the edit";
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), lines.fieldByName("PRICE").displayTextOf(at(0, "PRICE")));
}

TEST_F(EditableGridTest, TabInTheLastCellAppendsOneLineAndUpDropsItWhileUntouched)
{
    goTo(1, 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(), std::pair(2, 0));
    EXPECT_EQ(lines.state(), DataSet::State::Insert);

    // From column 0 of the new line, two Tabs reach columns 1 and 2, and the third tries to go on
    // from the last cell. That would append again if the line had been filled in.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab);
    press(Qt::Key_Down);
    EXPECT_EQ(grid->model()->rowCount(), 3) << "no second line while the first is untouched";

    press(Qt::Key_Up);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(cell().first, 1);
}

// The counterpart of the untouched line: a value typed before Up is written and the line is kept.
// Down and Up stay in the same column, here 1.
TEST_F(EditableGridTest, DownOnTheLastLineAppendsAndALineTypedIntoStays)
{
    goTo(1, 1);
    press(Qt::Key_Down);
    EXPECT_EQ(cell(), std::pair(2, 1));
    type("3");
    press(Qt::Key_Up);
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(at(2, "PRICE").toMoney(), types::Money::fromUnits(3));
    EXPECT_EQ(cell(), std::pair(1, 1));
}

TEST_F(EditableGridTest, LeavingTheGridDropsAnUntouchedLineAndKeepsWhatWasTyped)
{
    goTo(1, 0);
    press(Qt::Key_Down);
    ASSERT_EQ(lines.recordCount(), 3);
    // Moving the focus out of the grid ends the line in two different ways. Here nothing was
    // typed, so the insert is cancelled; below, the open editor's text is written but the line
    // stays unposted.
    other->setFocus();
    EXPECT_EQ(lines.recordCount(), 2) << "the empty line is cancelled";
    EXPECT_EQ(lines.state(), DataSet::State::Browse);

    grid->setFocus();
    goTo(1, 0);
    press(Qt::Key_Down);
    type("Шайба");
    other->setFocus();
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_EQ(at(2, "NAME"), db::Value("Шайба")) << "the cell being edited is written on leaving";
    EXPECT_EQ(lines.state(), DataSet::State::Insert) << "posting is the editor's business";
}

TEST_F(EditableGridTest, ATextTheFieldRefusesIsReportedAndNotWritten)
{
    goTo(0, 2);
    type("багато");
    MessageRecorder recorder;
    // The answer has to be ready before Tab, because the message appears while that key is being
    // handled.
    recorder.answer(ui::mrOk);
    press(Qt::Key_Tab);
    ASSERT_EQ(recorder.messages().size(), 1);
    EXPECT_TRUE(recorder.last().text.contains("багато")) << recorder.last().text.toStdString();
    EXPECT_EQ(at(0, "NUMBER"), db::Value(5));
}

TEST_F(EditableGridTest, AGridNotEditableTakesNoTypingAndSelectsRows)
{
    grid->setEditable(false);
    goTo(0, 1);
    type("9");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    // The first Down reaches the last row. The second would append a line in an editable grid, so
    // the count of 2 shows that appending is switched off too.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(lines.recordCount(), 2);

    // Read-only is decided column by column: NUMBER is locked while PRICE beside it can still be
    // edited in the same grid.
    lines.fieldByName("NUMBER").setReadOnly(true);
    grid->setEditable(true);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)).testFlag(Qt::ItemIsEditable)) << "a read-only field";
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
}
