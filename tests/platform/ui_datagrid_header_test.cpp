#include "platform/dataset/memorydataset.h"
#include "platform/ui/datagrid.h"

#include <QHeaderView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The grid's title row keeps its size over reopenings of the list: after each change that alters
// what the size is measured from, it is the size a plain header over the same titles gives.
TEST(DataGridTitles, SizeAsAPlainHeaderGivesAfterEveryChange)
{
    dataset::MemoryDataSet data;
    data.addFieldDef(QStringLiteral("A_NAME"), dataset::FieldType::String, 40);
    data.addFieldDef(QStringLiteral("A_SUM"), dataset::FieldType::Money);
    data.createDataSet();
    ui::DataGrid grid;
    grid.setColumns({{QStringLiteral("A_NAME"), QStringLiteral("Назва"), 100}, {QStringLiteral("A_SUM"), {}, 80}});
    grid.setDataSet(&data);
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(grid.model());

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"as it was", [] {}},
        {"reopened", [&] {
             data.close();
             data.open();
         }},
        {"larger font", [&] {
             QFont font = grid.horizontalHeader()->font();
             font.setPointSize(font.pointSize() * 2);
             grid.horizontalHeader()->setFont(font);
             plain.setFont(font);
         }},
        {"title in two lines", [&] {
             grid.setColumns({{QStringLiteral("A_NAME"), QStringLiteral("Назва\nфірми"), 100},
                              {QStringLiteral("A_SUM"), {}, 80}});
         }},
        {"a section hidden", [&] {
             grid.horizontalHeader()->hideSection(0);
             plain.hideSection(0);
         }},
        {"sort indicator", [&] {
             grid.horizontalHeader()->setSortIndicatorShown(true);
             plain.setSortIndicatorShown(true);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(grid.horizontalHeader()->sizeHint(), plain.sizeHint()) << what;
    }
}

} // namespace
