/*
 * Compares the journal grid's painting, pixel by pixel, with a plain reference that looks up every
 * value through the model and calls the painting hook for every cell. A small in-memory journal is
 * shown by two grids with the same columns, size and hook, one painting as the program does and
 * one through the reference delegate. The test then takes both through a chain of states (current
 * row, focus, selection, disabled, scrolled, mirrored) and compares whole and partial repaints
 * after each. The states build on one another, and a change to one grid has to be made to the
 * other as well.
 */
#include "mainwindow/journalcolumns.h"
#include "mainwindow/journalpainting.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/celltext.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// How a grid's cells were painted before: every look-up through the model's roles, and the
// painting hook asked for every cell.
class PaintedAsBefore : public QStyledItemDelegate {
public:
    // The grid becomes the delegate's parent and deletes it, so the reference kept here stays
    // valid for the delegate's whole life.
    explicit PaintedAsBefore(ui::DataGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    // Three layers in a fixed order: background, text, then the hook, which can thus draw over the
    // text. Changing the order changes the expected pixels.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // Highlight and text colours differ between an active window, an inactive one and a
        // disabled grid; the disabled state outweighs the other two.
        const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Enabled)
            ? (option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
            : QPalette::Disabled;
        // The highlight replaces a background given by the model. A cell with neither is not
        // filled, so what lies beneath shows through.
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        else if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QColor>())
            painter->fillRect(option.rect, background.value<QColor>());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const QVariant alignment = index.data(Qt::TextAlignmentRole);
            painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(option.font);
            // Three pixels stay free at the left and right of the text. Without an alignment from
            // the model the text stands left and is centred vertically.
            ui::drawCellText(*painter, option.rect.adjusted(3, 0, -3, 0),
                             alignment.isValid() ? alignment.value<Qt::Alignment>() : Qt::AlignLeft | Qt::AlignVCenter,
                             text);
        }
        dataset::DataSetModel* model = m_grid.dataModel();
        // Without a hook or a dataset there is nothing to hand over, and the cell is finished with
        // its text.
        if (!m_grid.cellPainter() || !model || !model->hasDataSet())
            return;
        ui::GridCell cell;
        cell.rect = option.rect;
        cell.selected = selected;
        cell.text = text;
        cell.field = model->fieldAt(index.column());
        cell.dataSet = &model->dataSet();
        cell.row = index.row();
        cell.palette = &option.palette;
        cell.font = option.font;
        // The hook may change the pen, font or clipping. Restoring the painter keeps that from
        // reaching the next cell.
        painter->save();
        m_grid.cellPainter()(*painter, cell);
        painter->restore();
    }

private:
    ui::DataGrid& m_grid;
};

struct Column {
    const char* name;
    dataset::FieldType type;
};

// A journal's rows: the fields, then one row of values a line ("" is NULL).
struct Journal {
    // Selects the columns and the painting rules that go with the rows, and in fill() also the
    // name of the total field.
    JournalTab tab;
    std::vector<Column> fields;
    std::vector<std::vector<QString>> rows;
};

void fill(dataset::MemoryDataSet& data, const Journal& journal)
{
    // Only String fields get a length, 200 characters; the other types are declared with 0.
    for (const Column& column : journal.fields)
        data.addFieldDef(QLatin1String(column.name), column.type, column.type == dataset::FieldType::String ? 200 : 0);
    data.createDataSet();
    for (const std::vector<QString>& row : journal.rows) {
        data.append();
        // Skipping an empty text leaves the field NULL. "0" is set as a value, so the rows can
        // hold both a zero and a missing number.
        for (size_t i = 0; i < row.size(); ++i)
            if (!row[i].isEmpty())
                data.field(int(i)).setAsString(row[i]);
        data.post();
    }
    // Payment orders have no F_SNAME, so the null check matters and only the tax invoices show a
    // column aligned to the right by its field.
    if (dataset::Field* firm = data.findField(QStringLiteral("F_SNAME")))
        firm->setAlignment(Qt::AlignRight);
    // With a display format the painted text differs from the stored number, so a grid that drew
    // the raw value would be found out.
    if (dataset::Field* total = data.findField(QLatin1String(journal.tab == NalogTab ? "N_TOTAL" : "P_TOTAL")))
        total->setDisplayFormat(QStringLiteral("# ##0.00"));
}

// A tick on a transparent ground, so the cell's background stays visible around its two strokes.
QImage checkMark()
{
    QImage image(10, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    painter.drawLine(1, 8, 4, 13);
    painter.drawLine(4, 13, 9, 2);
    return image;
}

// A grid painted as before: its cells by the delegate above, its lines by the table view.
class GridAsBefore : public ui::DataGrid {
public:
    GridAsBefore()
    {
        // A view does not take ownership of its delegate; the parent passed to the delegate's
        // constructor does that here.
        setItemDelegate(new PaintedAsBefore(*this));
        setGridStyle(Qt::SolidLine);
    }

protected:
    // Skips the painting of ui::DataGrid and goes straight to Qt's table view, which calls the
    // delegate for each cell and draws the grid lines.
    void paintEvent(QPaintEvent* event) override { QTableView::paintEvent(event); }
};

// Two grids on one dataset, the same in all but the painting.
struct GridPair {
    ui::DataGrid ours;
    GridAsBefore before;

    // Both grids pass through the same steps in the same order. They share one dataset, so moving
    // its current row reaches both at once.
    GridPair(JournalTab tab, dataset::DataSet& data, std::vector<dataset::GridColumn> columns)
    {
        // Static, so it is made once, needs no capture in the lambda below and outlives the grids
        // that use it.
        static const QImage mark = checkMark();
        for (ui::DataGrid* grid : both()) {
            // show() then lays the grid out and makes it count as visible, but no window appears
            // on the screen.
            grid->setAttribute(Qt::WA_DontShowOnScreen);
            grid->resize(1600, 200);
            grid->setColumns(columns);
            grid->setCellPainter(journalPaintedFields(tab), [tab](QPainter& painter, const ui::GridCell& cell) {
                paintJournalCell(tab, painter, cell, mark);
            });
            grid->setDataSet(&data);
            grid->setBoldTitle(2);
            grid->show();
        }
    }

    std::vector<ui::DataGrid*> both() { return {&ours, &before}; }

    // The whole grid, and parts of its cells repainted alone: a row's cells in part, the room right
    // of the last column, the last row's edge.
    void expectSamePixels(const char* what)
    {
        EXPECT_TRUE(ours.grab().toImage() == before.grab().toImage()) << what;
        const int rowHeight = ours.rowHeight(0);
        // Starts three pixels below the top of the second row and ends three pixels into the
        // third, so cells are cut through. With rows of 20 pixels it covers 23 to 42.
        QRegion parts(QRect(30, rowHeight + 3, 200, rowHeight));
        parts += QRect(ours.viewport()->width() - 60, 0, 60, 3 * rowHeight);
        // Five pixels across the lower border of the third row, 58 to 62 with rows of 20. For the
        // payment orders, which have three rows, that is the end of the list.
        parts += QRect(0, 3 * rowHeight - 2, ours.viewport()->width(), 5);
        for (const QRegion& region : {parts, QRegion(ours.viewport()->rect())}) {
            QImage drawn(ours.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            // Both images start in a colour that stands out, so a pixel painted by one grid and
            // left alone by the other shows up as a difference.
            drawn.fill(Qt::magenta);
            QImage expected = drawn;
            ours.viewport()->render(&drawn, QPoint(), region);
            before.viewport()->render(&expected, QPoint(), region);
            EXPECT_TRUE(drawn == expected) << what << ", repainted in part";
        }
    }
};

// The rows combine correction and inactive in all four ways and end with one that is NULL
// throughout. Among them are a name too long for its column, a negative and a zero total, and
// times at midnight and one second before it.
const Journal taxInvoices = {
    NalogTab,
    {{"N_DDATE", dataset::FieldType::Date}, {"N_NUMBER", dataset::FieldType::String},
     {"F_SNAME", dataset::FieldType::String}, {"N_TOTAL", dataset::FieldType::Money},
     {"N_ORDER_TEXT", dataset::FieldType::String}, {"N_VAT_PAYER", dataset::FieldType::Integer},
     {"N_ACTIVE", dataset::FieldType::Integer}, {"N_K_NALOG_KEY", dataset::FieldType::Integer},
     {"N_CHNG_DDATE", dataset::FieldType::DateTime}},
    {
        {"01.02.2024", "1", "Альфа", "1234,5", "Замовлення 1", "1", "1", "", "01.02.2024 10:11:12"},
        {"02.02.2024", "2-К", "Бета", "0", "", "0", "1", "1", "02.02.2024 23:59:59"},   // a correction
        {"03.02.2024", "3", "Гамма з дуже довгою назвою, що не вміщується у стовпчик", "-77,125", "", "2", "0", "",
         ""},                                                                                 // inactive
        {"04.02.2024", "4-К", "Дельта", "", "Ще одне", "", "0", "3", "04.02.2024 0:00:00"}, // inactive correction
        {"", "", "", "", "", "", "", "", ""},
    }};

// The purposes include a line break, a text too long to fit and a missing one. The printed and
// exported numbers differ from row to row, and the last row lacks its recipient and total.
const Journal paymentOrders = {
    PDraftsTab,
    {{"P_DDATE", dataset::FieldType::Date}, {"P_NUMBER", dataset::FieldType::String},
     {"P_F_LNAME", dataset::FieldType::String}, {"P_TOTAL", dataset::FieldType::Money},
     {"P_USAGEALL", dataset::FieldType::Memo}, {"P_IS_PRINTED", dataset::FieldType::Integer},
     {"P_IS_EXPORTED", dataset::FieldType::Integer}, {"P_ACTIVE", dataset::FieldType::Integer}},
    {
        {"05.03.2024", "11", "Одержувач", "100", "За рахунок 5\r\nПДВ 20%", "1", "0", "1"},
        {"06.03.2024", "12", "Інший одержувач", "250,75",
         "Оплата за товари згідно з рахунком-фактурою № 123 від 01.03.2024, у тому числі ПДВ", "2", "1", "0"},
        {"07.03.2024", "13", "", "", "", "0", "3", "1"},
    }};

} // namespace

TEST(JournalPainting, DrawsTheSamePixelsAsWhenTheHookWasAskedForEveryCell)
{
    for (const Journal* journal : {&taxInvoices, &paymentOrders}) {
        // Declared before the grids, so it is destroyed after them and they never point at a dead
        // dataset.
        dataset::MemoryDataSet data;
        fill(data, *journal);
        std::vector<dataset::GridColumn> columns = journalColumns(journal->tab);
        // A column of a background of its own, and one whose field the list lacks.
        columns.push_back({QLatin1String(journal->fields[1].name), QStringLiteral("Тло"), 60, false, QColor(255, 240, 200)});
        columns.push_back({QStringLiteral("NO_SUCH_FIELD"), QStringLiteral("Немає"), 50});
        GridPair grids(journal->tab, data, columns);
        const std::string tab = std::to_string(int(journal->tab));

        data.first();
        grids.expectSamePixels(("first row current, " + tab).c_str());
        data.setCurrentRow(1);
        grids.expectSamePixels(("second row current, " + tab).c_str());
        data.setCurrentRow(2);
        for (ui::DataGrid* grid : grids.both()) {
            QApplication::setActiveWindow(grid);
            grid->setFocus();
        }
        grids.expectSamePixels(("third row current, focused, " + tab).c_str());

        for (ui::DataGrid* grid : grids.both()) {
            grid->setMultiSelect(true);
            // With five rows this selects rows 0 and 3. With three, 3 % 3 gives 0, so the index
            // stays valid and the first row is merely chosen twice.
            for (int row : {0, 3 % int(journal->rows.size())})
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        grids.expectSamePixels(("several rows selected, " + tab).c_str());

        for (ui::DataGrid* grid : grids.both()) {
            // The rows selected above stay selected, so this also compares the highlight in its
            // disabled colours.
            grid->setEnabled(false);
            grid->setBoldTitle(0);
        }
        grids.expectSamePixels(("disabled, another title bold, " + tab).c_str());

        for (ui::DataGrid* grid : grids.both()) {
            grid->setEnabled(true);
            // Too narrow for all the columns, so the sideways scroll can take effect and cut a
            // cell at the left edge.
            grid->resize(500, 120);
            grid->horizontalScrollBar()->setValue(90);
        }
        grids.expectSamePixels(("narrow, scrolled sideways, " + tab).c_str());
        for (ui::DataGrid* grid : grids.both())
            grid->setLayoutDirection(Qt::RightToLeft);
        // Mirrored, the first column stands on the right and the empty room, if any, on the left.
        grids.expectSamePixels(("right to left, " + tab).c_str());
    }
}
