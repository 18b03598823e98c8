/*
 * Checks that a navigator's buttons move a dataset and are enabled just where a move is possible.
 * The path runs from a click through the optional hook to the dataset, and back through the data
 * source, whose state decides which buttons are enabled. Both tests start on the first of three
 * rows.
 */
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/dbnavigator.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using ui::DBNavigator;

class Navigator : public testing::Test {
protected:
    Navigator()
    {
        rows.addFieldDef(QStringLiteral("N"), dataset::FieldType::Integer);
        rows.createDataSet();
        for (int n = 1; n <= 3; ++n) {
            rows.append();
            rows.fieldByName(QStringLiteral("N")).setValue(n);
            rows.post();
        }
        // Appending left the cursor on row 3; back on row 1 the test starts with First and Prior
        // disabled.
        rows.first();
        navigator.setDataSource(&source);
    }
    int current() const { return rows.fieldByName(QStringLiteral("N")).asInteger(); }
    std::vector<bool> enabled() const
    {
        std::vector<bool> states;
        for (auto b : {DBNavigator::First, DBNavigator::Prior, DBNavigator::Next, DBNavigator::Last})
            states.push_back(navigator.button(b)->isEnabled());
        return states;
    }

    dataset::MemoryDataSet rows;
    // Declared between the two objects it joins: the rows exist before it, and the navigator that
    // uses it is destroyed before it.
    dataset::DataSource source{&rows};
    DBNavigator navigator;
};

TEST_F(Navigator, MovesAndEnablesOnlyWhereItCanMove)
{
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));
    navigator.click(DBNavigator::Next);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    navigator.click(DBNavigator::Last);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false}));
    // Next is disabled on the last row, so this click does nothing and the row stays 3.
    navigator.click(DBNavigator::Next);
    EXPECT_EQ(current(), 3);
    navigator.click(DBNavigator::Prior);
    EXPECT_EQ(current(), 2);
    navigator.click(DBNavigator::First);
    EXPECT_EQ(current(), 1);
    // Moved from outside (a search), the buttons follow.
    rows.last();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false}));
    source.setEnabled(false);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
    source.setEnabled(true);
    rows.close();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(Navigator, TheHookIsAskedBeforeEveryMoveAndMayCancelIt)
{
    std::vector<DBNavigator::Button> asked;
    bool allow = false;
    navigator.setBeforeMove([&](DBNavigator::Button b) {
        asked.push_back(b);
        return allow;
    });
    navigator.click(DBNavigator::Last);
    EXPECT_EQ(current(), 1);
    allow = true;
    navigator.click(DBNavigator::Next);
    EXPECT_EQ(current(), 2);
    // A disabled button asks nothing.
    navigator.click(DBNavigator::Last);
    // The click before went to row 3, which disabled Next; five clicks would be needed for a
    // fourth question, as four clicks give three.
    navigator.click(DBNavigator::Next);
    EXPECT_EQ(asked, (std::vector<DBNavigator::Button>{DBNavigator::Last, DBNavigator::Next, DBNavigator::Last}));
}

} // namespace
