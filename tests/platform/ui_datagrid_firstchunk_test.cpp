/*
 * Checks how many rows a query dataset has buffered once a grid over it has settled. The fixture
 * fills FIRM with 500 rows and links the query to the grid; each step then sizes the grid, reopens
 * the query and compares the buffer with the number of rows that fit the viewport.
 */
#include "platform/dataset/querydataset.h"
#include "platform/ui/datagrid.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

using dataset::QueryDataSet;

namespace {

class GridFirstChunk : public testing_support::DatabaseTest {
protected:
    GridFirstChunk()
    {
        db::TransactionGuard guard(writing);
        db::Statement insert(attachment, writing);
        insert.prepare(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"));
        for (int key = 1; key <= 500; ++key) {
            insert.setParameter(QStringLiteral("K"), key);
            insert.setParameter(QStringLiteral("N"), QStringLiteral("Фірма %1").arg(key));
            insert.execute();
        }
        guard.commit();
        firms.setSql(QStringLiteral("SELECT F_KEY_ID, F_SNAME FROM FIRM ORDER BY F_KEY_ID"));
        grid.setColumns({{QStringLiteral("F_SNAME"), QStringLiteral("Фірма"), 190}});
        grid.setDataSet(&firms);
    }

    // Opens the list again and lets the view ask for what it needs.
    int rowsHeldAfterOpening()
    {
        // Closed first, so that opening fetches afresh for the grid as it is now.
        firms.close();
        firms.open();
        QCoreApplication::processEvents();
        return firms.bufferedRowCount();
    }

    int rowsShown() const
    {
        const int rowHeight = grid.verticalHeader()->defaultSectionSize();
        // Rounded up, since a row cut off by the lower edge is shown too: 95 pixels at 30 a row
        // give (95 + 29) / 30 = 4.
        return (grid.viewport()->height() + rowHeight - 1) / rowHeight;
    }

    QueryDataSet firms{attachment, reading};
    ui::DataGrid grid;
};

TEST_F(GridFirstChunk, AGridOnTheScreenFetchesFirstTheRowsItShowsAndTwoMore)
{
    grid.resize(400, 300);
    EXPECT_EQ(rowsHeldAfterOpening(), QueryDataSet::DefaultFirstChunkSize) << "not on the screen yet";

    grid.show();
    QCoreApplication::processEvents();
    // Rules out a collapsed viewport, where the next check would prove little.
    ASSERT_GT(rowsShown(), 5);
    EXPECT_EQ(rowsHeldAfterOpening(), rowsShown() + 2) << "the view is full and asks for no more";

    grid.resize(400, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsHeldAfterOpening(), rowsShown() + 2);

    // A grid taller than the first chunk gets the first chunk, and the view asks for the next,
    // which brings the other 450.
    grid.resize(400, 2000);
    QCoreApplication::processEvents();
    ASSERT_GT(rowsShown() + 2, QueryDataSet::DefaultFirstChunkSize);
    EXPECT_EQ(rowsHeldAfterOpening(), 500);
}

} // namespace
