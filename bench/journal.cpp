// The invoice journal of one own firm, every date, as the main window shows it, against the
// floor (the same statements on the bare client library) in the same run:
//   first_screen  open the journal and paint a screen of it, against the floor's first 25 rows
//                 and a direct paint of the same cells' texts; also the median of each run's ratio
//   title_click   reopen it ordered by number and paint, against the same on the floor
//   full_fetch    every row through the program's dataset, held, against the floor reading them
//   peak_mib      the peak memory of a process that holds every row, against the floor's
//   row_bytes     the heap a held row takes, against the bytes of its values
//   bench_journal --db PATH [--runs R] [--server NAME]
#include "benchrun.h"
#include "floor.h"

#include "data/listqueries.h"
#include "mainwindow/journalcolumns.h"
#include "mainwindow/journalpainting.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/attachment.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace {

const char* const Usage = "bench_journal --db PATH [--runs R] [--server NAME]";
constexpr int OwnFirm = 1;
const QDate StartDate(2000, 1, 1);
constexpr int FloorScreenRows = 25;

const data::ListQueryDef& invoices() { return *data::findListQueryDef(QStringLiteral("SchetQuery")); }

QString journalSql(const QString& orderBy) { return data::listQuerySql(invoices(), orderBy); }

floorbench::Params floorParams()
{
    return {{"M_KEY_ID", floorbench::Param::of(OwnFirm)},
            {"S_DDATE", floorbench::Param::of(floorbench::Date{StartDate.year(), StartDate.month(), StartDate.day()})}};
}

db::ConnectionParams connectionParams(const bench::Options& options)
{
    db::ConnectionParams params;
    params.database = options.connection();
    params.user = QStringLiteral("SYSDBA");
    return params;
}

void openJournal(dataset::QueryDataSet& list, const QString& orderBy)
{
    list.close();
    list.setSql(journalSql(orderBy));
    list.setParam(QStringLiteral("M_KEY_ID"), OwnFirm);
    list.setParam(QStringLiteral("S_DDATE"), StartDate);
    list.open();
}

// A cell as the grid showed it: where, how aligned, what text.
struct Cell {
    QRect rect;
    int alignment;
    QString text;
};

std::vector<Cell> shownCells(const ui::DataGrid& grid)
{
    std::vector<Cell> cells;
    const QAbstractItemModel* model = grid.model();
    const QPoint offset = grid.viewport()->pos();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (grid.visualRect(model->index(row, 0)).top() > grid.viewport()->height())
            break;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QVariant alignment = index.data(Qt::TextAlignmentRole);
            cells.push_back({grid.visualRect(index).translated(offset),
                             alignment.isValid() ? int(alignment.value<Qt::Alignment>()) : int(Qt::AlignLeft),
                             index.data().toString()});
        }
    }
    return cells;
}

// What the window does: the grid rendered into the pixmap format a window paints into.
void paintGrid(ui::DataGrid& grid)
{
    const QPixmap shot = grid.grab();
    (void)shot;
}

// The floor's paint: the same texts drawn straight into the same kind of pixmap.
void paintDirectly(const std::vector<Cell>& cells, QSize size, const QFont& font)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setFont(font);
    for (const Cell& cell : cells)
        painter.drawText(cell.rect.adjusted(3, 0, -3, 0), cell.alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                         cell.text);
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::readOptions(argc, argv, Usage);
    const std::string floorDatabase = bench::utf8(options.connection());
    const std::string byDate = bench::utf8(journalSql(QString::fromLatin1(invoices().startSort)));
    const std::string byNumber = bench::utf8(journalSql(QStringLiteral("S_NUMBER")));

    // Memory first, each side in a process of its own, before any thread runs here.
    double heapPerRow = 0;
    const bench::ChildResult oursHeld = bench::runInChild([&] {
        db::Attachment attachment;
        attachment.attach(connectionParams(options));
        db::Transaction transaction(attachment, db::TransactionOptions::reading());
        dataset::QueryDataSet list(attachment, transaction);
        const double before = bench::heapBytesInUse();
        openJournal(list, QString::fromLatin1(invoices().startSort));
        list.fetchAll();
        return (bench::heapBytesInUse() - before) / std::max(1, list.bufferedRowCount());
    });
    heapPerRow = oursHeld.value;
    const bench::ChildResult floorRead = bench::runInChild([&] {
        floorbench::Session session(floorDatabase);
        const floorbench::Fetched fetched = session.run(byDate, floorParams());
        std::printf("journal        %ld rows of own firm %d\n", fetched.rows, OwnFirm);
        return double(fetched.dataBytes) / double(std::max(1L, fetched.rows));
    });

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    db::Attachment attachment;
    attachment.attach(connectionParams(options));
    db::Transaction transaction(attachment, db::TransactionOptions::reading());
    dataset::QueryDataSet list(attachment, transaction);
    list.setObjectName(QStringLiteral("SchetQuery"));
    ui::DataGrid grid;
    grid.resize(900, 520);
    grid.setColumns(mainwindow::journalColumns(mainwindow::SchetTab));
    grid.setCellPainter(mainwindow::journalPaintedFields(mainwindow::SchetTab), [](QPainter& p, const ui::GridCell& cell) {
        static const QImage check(10, 15, QImage::Format_ARGB32);
        mainwindow::paintJournalCell(mainwindow::SchetTab, p, cell, check);
    });
    grid.setDataSet(&list);
    grid.show();
    floorbench::Session session(floorDatabase);

    const auto fresh = [&] {
        list.close();
        list.unprepare();
        if (transaction.inTransaction())
            transaction.commit();
        session.commit();
    };
    // The cells each screen shows, for the floor's paint; the page cache warmed for both.
    openJournal(list, QString::fromLatin1(invoices().startSort));
    paintGrid(grid);
    const std::vector<Cell> firstCells = shownCells(grid);
    openJournal(list, QStringLiteral("S_NUMBER"));
    paintGrid(grid);
    const std::vector<Cell> numberCells = shownCells(grid);
    session.run(byDate, floorParams());

    std::vector<double> oursFirst, floorFirst, oursClick, floorClick, oursFull, floorFull;
    for (int run = 0; run < options.runs; ++run) {
        fresh();
        oursFirst.push_back(secondsOf([&] {
            openJournal(list, QString::fromLatin1(invoices().startSort));
            paintGrid(grid);
        }));
        floorFirst.push_back(secondsOf([&] {
            session.run(byDate, floorParams(), FloorScreenRows);
            paintDirectly(firstCells, grid.size(), grid.font());
        }));
        oursClick.push_back(secondsOf([&] {
            openJournal(list, QStringLiteral("S_NUMBER"));
            paintGrid(grid);
        }));
        floorClick.push_back(secondsOf([&] {
            session.run(byNumber, floorParams(), FloorScreenRows);
            paintDirectly(numberCells, grid.size(), grid.font());
        }));
        fresh();
        oursFull.push_back(secondsOf([&] {
            openJournal(list, QString::fromLatin1(invoices().startSort));
            list.fetchAll();
        }));
        floorFull.push_back(secondsOf([&] { session.run(byDate, floorParams()); }));
    }
    bench::printRatio("first_screen", bench::median(oursFirst), bench::median(floorFirst));
    bench::printRunByRunRatio(oursFirst, floorFirst);
    bench::printRatio("title_click", bench::median(oursClick), bench::median(floorClick));
    bench::printRatio("full_fetch", bench::median(oursFull), bench::median(floorFull));
    bench::printRatio("peak_mib", oursHeld.peakKiB / 1024.0, floorRead.peakKiB / 1024.0, "MiB");
    bench::printRatio("row_bytes", heapPerRow, floorRead.value, "B");
    return 0;
}
