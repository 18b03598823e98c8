/*
 * Tests a dataset shown in a table view through a model, with a link that keeps the dataset's
 * cursor and the view's current row together. The fixture stores 1000 firms, opens them in chunks
 * of 200 and connects dataset, model and view, so a test starts on the first row with only part of
 * the list held. Moves made on the dataset are checked through the view's selection, and keys,
 * scrolling and selection on the view through the dataset. The last test builds the same chain
 * over an in-memory dataset, where rows are edited, reordered and deleted.
 */
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"
#include "platform/dataset/tableviewlink.h"
#include "platform/text/locale.h"
#include "support/testdatabase.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using dataset::DataSetModel;
using dataset::FieldType;
using dataset::GridColumn;
using dataset::QueryDataSet;
using dataset::TableViewLink;
using db::Value;

namespace {

class DataSetGrid : public testing_support::DatabaseTest {
protected:
    DataSetGrid()
    {
        // The tester's own fetchMore runs while it still counts a reset as under way.
        tester.setUseFetchMore(false);
        // The rows are committed before firms opens, because the list reads through a transaction
        // other than the one that writes.
        db::TransactionGuard guard(writing);
        db::Statement insert(attachment, writing);
        insert.prepare(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"));
        for (int key = 1; key <= 1000; ++key) {
            insert.setParameter(QStringLiteral("K"), key);
            insert.setParameter(QStringLiteral("N"), QStringLiteral("Фірма %1").arg(key, 4, 10, QChar(u'0')));
            insert.execute();
        }
        guard.commit();
        firms.setSql(QStringLiteral("SELECT F_KEY_ID, F_SNAME, F_GRP FROM FIRM ORDER BY F_KEY_ID"));
        // Five chunks make up the list, so the row counts in the tests show how many chunks were
        // fetched: 200 is one, 400 is two.
        firms.setChunkSize(200);
        firms.setAfterScroll([this](dataset::DataSet&) { ++scrolls; });
        firms.open();
        // An empty caption falls back to the field's name, and a column whose field the query
        // lacks still takes its place but has no data.
        model.setColumns({{QStringLiteral("F_SNAME"), QStringLiteral("Фірма"), 190},
                          {QStringLiteral("F_KEY_ID"), QString(), 60},
                          {QStringLiteral("F_NO_SUCH"), QStringLiteral("Немає"), 0}});
        view.resize(500, 300);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.show();
        QCoreApplication::processEvents();
        // Opening the list has already run the handler, so the count starts again here and a test
        // sees its own moves only.
        scrolls = 0;
    }

    // Gives -1 when the view has no current row, which differs from any real row.
    int viewRow() const { return view.selectionModel()->currentIndex().row(); }
    QString firmAt(int row) const { return model.index(row, 0).data().toString(); }

    // Declaration order matters: the model takes the dataset, the tester takes the model and the
    // link takes view and model. Members are destroyed in reverse, so the view goes before the
    // model, and the model before the dataset it reads.
    QueryDataSet firms{attachment, reading};
    DataSetModel model{firms};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTableView view;
    TableViewLink* link = new TableViewLink(view, model);
    int scrolls = 0;
};

TEST_F(DataSetGrid, ShowsTheColumnsAndFetchesRowsAsTheViewNeedsThem)
{
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Фірма"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("F_KEY_ID"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Немає"));
    EXPECT_EQ(view.columnWidth(0), 190);
    EXPECT_EQ(view.columnWidth(1), 60);
    EXPECT_EQ(firmAt(0), QStringLiteral("Фірма 0001"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("1"));
    // The alignment comes from the field's type: numbers to the right, text to the left.
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(model.index(0, 1).data(DataSetModel::ValueRole).toInt(), 1);
    // A column without a field answers with an invalid value, not with an empty string.
    EXPECT_FALSE(model.index(0, 2).data().isValid());

    EXPECT_EQ(model.rowCount(), 200);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 400);
    // The view asks for rows itself once it is scrolled to the end of the 400 held. How many
    // chunks it takes is left open, so the test wants more than 400 and the same number in model
    // and dataset.
    view.scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(model.rowCount(), 400);
    EXPECT_EQ(model.rowCount(), firms.bufferedRowCount());
    EXPECT_EQ(scrolls, 0) << "fetching rows is no move";

    // The last record is known only when everything is fetched, so this brings in the remaining
    // chunks.
    firms.last();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(DataSetGrid, CurrentRowFollowsTheCursorAndBack)
{
    EXPECT_EQ(viewRow(), 0);

    // Key 350 is on row 349, inside the second chunk (rows 200 to 399), so fetching stops at 400
    // rows.
    ASSERT_TRUE(firms.locate(QStringLiteral("F_KEY_ID"), Value(350)));
    EXPECT_EQ(model.rowCount(), 400);
    EXPECT_EQ(viewRow(), 349);
    firms.prior();
    EXPECT_EQ(viewRow(), 348);

    scrolls = 0;
    // Row 10 holds key 11. One scroll is expected: the cursor's answer to the view must not come
    // back as a second move. Key Down then goes to row 11, which is key 12.
    view.setCurrentIndex(model.index(10, 0));
    EXPECT_EQ(firms.currentRow(), 10);
    EXPECT_EQ(scrolls, 1);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(firms.fieldByName(QStringLiteral("F_KEY_ID")).asInteger(), 12);
    EXPECT_EQ(scrolls, 2);

    // A reopen shows the first row again.
    firms.reopen();
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(viewRow(), 0);
}

TEST_F(DataSetGrid, TheLastRowIsTheRealLastRowNotTheLastFetched)
{
    // With 200 rows held, the view alone would end on row 199; Ctrl+End has to fetch the rest and
    // stop on row 999.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(firms.fieldByName(QStringLiteral("F_KEY_ID")).asInteger(), 1000);
    EXPECT_EQ(viewRow(), 999);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(firms.currentRow(), 0);
    EXPECT_EQ(viewRow(), 0);

    // The scroll bar taken to its end, by a jump and by a drag.
    for (const auto action : {QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderMove}) {
        // Each way of scrolling starts again from a single chunk, otherwise the second pass would
        // find all rows already there.
        firms.reopen();
        ASSERT_EQ(model.rowCount(), 200);
        QScrollBar* bar = view.verticalScrollBar();
        if (action == QAbstractSlider::SliderMove) {
            // A drag is played as press, move and release, because triggerAction does not go
            // through the pressed state.
            bar->setSliderDown(true);
            bar->setSliderPosition(bar->maximum());
            bar->setSliderDown(false);
        } else
            bar->triggerAction(action);
        QCoreApplication::processEvents();
        EXPECT_EQ(model.rowCount(), 1000) << action;
        // The maximum has grown with the fetched rows, so the bar has to move on from the old end,
        // which stood for 200 rows, to the new one.
        EXPECT_EQ(bar->value(), bar->maximum()) << action;
        EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(model.index(999, 0)).center())) << action;
    }
}

TEST_F(DataSetGrid, AListOpenedFarIntoItsRowsGetsTheRowsBeforeAtTheTop)
{
    // The two statements meet at the key without gap or overlap: 500 belongs to the first, 499 to
    // the second. Both sort upwards, so the second one's rows fit above the first one's as they
    // come.
    const QueryDataSet::Split split{
        QStringLiteral("SELECT F_KEY_ID, F_SNAME, F_GRP FROM FIRM WHERE F_KEY_ID >= :K ORDER BY F_KEY_ID"),
        QStringLiteral("SELECT F_KEY_ID, F_SNAME, F_GRP FROM FIRM WHERE F_KEY_ID < :K ORDER BY F_KEY_ID"),
        {{QStringLiteral("K"), 500}},
        {{QStringLiteral("K"), 500}}};
    const auto keyAt = [this](int row) { return model.index(row, 1).data().toInt(); };

    // A key up from the first row held.
    firms.openSplit(split);
    ASSERT_EQ(keyAt(0), 500);
    view.setFocus();
    // There is no row above row 0 yet. The 499 earlier rows go in at the top, and the cursor ends
    // on key 499, now row 498.
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(firms.fieldByName(QStringLiteral("F_KEY_ID")).asInteger(), 499);
    EXPECT_EQ(keyAt(viewRow()), 499);
    EXPECT_EQ(keyAt(0), 1);

    // The scroll bar a step up from the top: the row before comes into sight, the cursor stays.
    firms.openSplit(split);
    QScrollBar* bar = view.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCoreApplication::processEvents();
    // The view scrolls by whole rows, so the bar's value is the number of the top row. Key 500 has
    // moved from row 0 to row 499, and one step up from it is row 498, key 499.
    EXPECT_EQ(keyAt(bar->value()), 499);
    EXPECT_EQ(firms.fieldByName(QStringLiteral("F_KEY_ID")).asInteger(), 500);
    EXPECT_EQ(keyAt(viewRow()), 500);
}

TEST_F(DataSetGrid, AWalkWithControlsDisabledIsSeenOnceAtTheEnd)
{
    firms.locate(QStringLiteral("F_KEY_ID"), Value(5));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy current(view.selectionModel(), &QItemSelectionModel::currentRowChanged);
    int count = 0;
    {
        // The order of the two guards counts: the scroll handler is given back first, silently,
        // and the views are told of the changes last.
        dataset::ScopedControlsDisabled disabled(firms);
        dataset::ScopedAfterScrollSuspension quiet(firms, dataset::ScopedAfterScrollSuspension::AtEnd::Silent);
        // The walk leaves the cursor at the end of the list; without this bookmark the view would
        // jump there when the controls are enabled.
        const dataset::Bookmark kept = firms.getBookmark();
        for (firms.first(); !firms.eof(); firms.next())
            ++count;
        firms.gotoBookmark(kept);
        EXPECT_EQ(model.rowCount(), 200) << "the views were not told yet";
        EXPECT_EQ(inserted.count(), 0);
    }
    EXPECT_EQ(count, 1000);
    // The 800 rows fetched in four chunks arrive as one insertion. A reset would have made the
    // view lose its current row, so none may come, and the current row stays on key 5.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(current.count(), 0);
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(viewRow(), 4);
}

TEST_F(DataSetGrid, NewFieldsReachTheViewEvenWithControlsDisabled)
{
    // The second column names a field the open query does not have, so it stays without one until
    // the new statement is opened.
    model.setColumns({{QStringLiteral("F_SNAME"), QString(), 0}, {QStringLiteral("DOUBLED"), QString(), 0}});
    EXPECT_EQ(model.fieldAt(1), nullptr);
    {
        dataset::ScopedControlsDisabled disabled(firms);
        firms.setSql(QStringLiteral("SELECT F_SNAME, F_KEY_ID * 2 AS DOUBLED FROM FIRM ORDER BY F_KEY_ID"));
        firms.open();
        // The view keeps no pointer to the fields that are gone; the rows come at the end.
        ASSERT_NE(model.fieldAt(1), nullptr);
        EXPECT_EQ(model.fieldAt(0), firms.findField(QStringLiteral("F_SNAME")));
    }
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("2"));
}

TEST(DataSetModelOverMemory, RowsFollowEditsAndTheIndexOrder)
{
    // The decimal comma in the amounts, both typed and shown, depends on this locale.
    text::ScopedLocale locale(text::Locale::ukrainian());
    dataset::MemoryDataSet layout;
    layout.addFieldDef(QStringLiteral("N"), FieldType::Integer);
    layout.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    layout.addFieldDef(QStringLiteral("SUM"), FieldType::Money);
    layout.addFieldDef(QStringLiteral("HIDDEN"), FieldType::String, 5);
    layout.setIndex(QStringLiteral("ByN"), QStringLiteral("N"));
    layout.createDataSet();
    // Fields can be reached after the dataset is created, and this one is hidden before the model
    // is built, since the model is given no columns and takes the visible fields.
    layout.fieldByName(QStringLiteral("HIDDEN")).setVisible(false);
    layout.fieldByName(QStringLiteral("SUM")).setDisplayFormat(QStringLiteral("# ### ##0.00"));

    DataSetModel model(layout);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView view;
    new TableViewLink(view, model);
    view.show();
    EXPECT_EQ(model.columnCount(), 3) << "a hidden field has no column";
    EXPECT_EQ(model.rowCount(), 0);

    // Posting puts the record at its place in the index order, so the row it lands on depends on n
    // and not on the order of the calls.
    const auto add = [&](int n, const char* name) {
        layout.append();
        layout.fieldByName(QStringLiteral("N")).setAsInteger(n);
        layout.fieldByName(QStringLiteral("NAME")).setAsString(QString::fromUtf8(name));
        layout.fieldByName(QStringLiteral("SUM")).setAsString(QStringLiteral("1234,5"));
        layout.post();
    };
    add(3, "Третій");
    add(1, "Перший");
    add(2, "Другий");
    ASSERT_EQ(model.rowCount(), 3);
    // Added as 3, 1, 2 and shown as 1, 2, 3; the record posted last, 2, is therefore on row 1.
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Перший"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Третій"));
    // The leading space belongs to the display format: it stands after the place for millions,
    // which is empty here.
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral(" 1 234,50"));
    EXPECT_EQ(view.selectionModel()->currentIndex().row(), 1) << "on the record posted last";

    // An edit not yet posted shows in the grid.
    layout.first();
    layout.edit();
    layout.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Змінений"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Змінений"));
    layout.cancel();
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Перший"));

    // The cursor is on the record with 1. Changed to 9, it sorts behind 2 and 3, and the cursor
    // goes with it from row 0 to row 2.
    layout.edit();
    layout.fieldByName(QStringLiteral("N")).setAsInteger(9);
    layout.post();
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Перший"));
    EXPECT_EQ(view.selectionModel()->currentIndex().row(), 2);

    // Deleting the last row leaves no row after it, so the cursor falls back to the new last row.
    layout.deleteRecord();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(view.selectionModel()->currentIndex().row(), 1);
    layout.close();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
