// The invoice journal as the main window shows it, on a database of 200,000 documents of one own
// firm (50,000 invoices in the journal): the time to open it and paint one screen of rows into an
// image, to paint that screen again, and to re-sort it by a title click (reopen ordered by the
// number, first rows, paint), against isql-fb running the same ORDER BY in the same run.
//   bench_journal_paint [DATABASE]
#include "benchdata.h"

#include "data/listqueries.h"
#include "mainwindow/journalcolumns.h"
#include "mainwindow/journalpainting.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/attachment.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

const QDate StartDate(2000, 1, 1);

double paint(ui::DataGrid& grid)
{
    QElapsedTimer timer;
    timer.start();
    QImage image(grid.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    grid.render(&painter);
    return bench::seconds(timer.nsecsElapsed());
}

QString sql(const QString& orderBy)
{
    return data::listQuerySql(*data::findListQueryDef(QStringLiteral("SchetQuery")), orderBy);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString database = args.size() > 1 ? args[1] : QDir::temp().filePath(QStringLiteral("kvx-bench-paint.fdb"));
    if (!QFile::exists(database)) {
        bench::DataSize size;
        size.ownFirms = 1;
        size.firmsPerOwnFirm = 3000;
        std::printf("generating %d documents of one own firm into %s\n", size.documents, qPrintable(database));
        bench::generateDatabase(database, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), size);
    }
    db::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");
    // isql-fb opens the file with an engine of its own, so ours lets go of it in between.
    db::Attachment attachment;
    db::Transaction transaction(attachment, db::TransactionOptions::reading());

    dataset::QueryDataSet list(attachment, transaction);
    list.setObjectName(QStringLiteral("SchetQuery"));
    ui::DataGrid grid;
    grid.resize(900, 520);
    grid.setColumns(mainwindow::journalColumns(mainwindow::SchetTab));
    grid.setCellPainter([](QPainter& p, const ui::GridCell& cell) {
        static const QImage check(10, 15, QImage::Format_ARGB32);
        mainwindow::paintJournalCell(mainwindow::SchetTab, p, cell, check);
    });
    grid.setDataSet(&list);

    const auto openOrdered = [&](const QString& orderBy) {
        list.setSql(sql(orderBy));
        list.setParam(QStringLiteral("M_KEY_ID"), 1);
        list.setParam(QStringLiteral("S_DDATE"), StartDate);
        list.open();
    };
    const QString literal = QStringLiteral("SET HEADING OFF;\n")
                            + bench::literalJournalSql(sql(QStringLiteral("S_NUMBER")), 1, StartDate)
                            + QStringLiteral(";\n");
    bench::runIsql(database, literal); // warm the cache for both sides
    const auto letGo = [&] {
        list.close();
        list.unprepare();
        if (transaction.inTransaction())
            transaction.commit();
        attachment.detach();
    };

    double firstScreen = 1e9, repaint = 1e9, resort = 1e9, resortAll = 1e9, isql = 1e9;
    int rows = 0;
    for (int round = 0; round < 3; ++round) {
        attachment.attach(params);
        QElapsedTimer timer;
        timer.start();
        openOrdered(QStringLiteral("S_DDATE"));
        paint(grid);
        firstScreen = std::min(firstScreen, bench::seconds(timer.nsecsElapsed()));
        repaint = std::min(repaint, paint(grid));

        timer.restart();
        list.close();
        openOrdered(QStringLiteral("S_NUMBER"));
        paint(grid);
        resort = std::min(resort, bench::seconds(timer.nsecsElapsed()));
        rows = list.recordCount();
        resortAll = std::min(resortAll, bench::seconds(timer.nsecsElapsed()));
        letGo();
        isql = std::min(isql, bench::runIsql(database, literal).seconds);
    }
    std::printf("invoice journal of %d rows, one screen %dx%d:\n", rows, grid.width(), grid.height());
    std::printf("  open and paint the first screen  %.3f s\n", firstScreen);
    std::printf("  paint the screen again           %.4f s\n", repaint);
    std::printf("  title click: reopen by number and paint %.3f s; with every row fetched %.3f s\n", resort,
                resortAll);
    std::printf("  isql-fb, same ORDER BY, every row      %.3f s; ratio (every row) %.2f\n", isql, resortAll / isql);
    return 0;
}
