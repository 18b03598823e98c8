// The goods book's quick find of a text no item holds, on a catalogue of N goods: the list opened
// afresh as the book opens it, then every text column walked over every row (so every row is
// fetched) without a move. Compared with isql-fb fetching the whole goods list in the book's order
// in the same run.
//   bench_goods_find [--goods N] [--runs R]   (defaults 50,000 and 5; times are medians)
// Peak memory: this process after the finds (the program's window, module and every goods row
// held) and before the first find (the same with the first chunk only), against isql-fb's peak.
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"

#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "mainwindow/startupenvironment.h"
#include "platform/dataset/querydataset.h"
#include "refbooks/tovarform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int messages = 0;
    bench::answerMessagesWithOk(&messages);
    const QStringList args = app.arguments();
    const int goods = bench::countOption(args, QStringLiteral("--goods"), 50000);
    const int runs = bench::countOption(args, QStringLiteral("--runs"), 5);

    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("goods.fdb"));
    // One own firm, a few firms, the goods, no documents.
    bench::generateDatabase(database, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), {1, 10, goods, 0});

    const mainwindow::StartupEnvironment environment = bench::programFolder(folder.path() + u'/', database);
    // The embedded engine keeps the file to one process at a time: isql-fb reads it before and after.
    const QString script = QStringLiteral("SELECT T.* FROM tovar T ORDER BY TV_SNAME;\n");
    bench::runIsql(database, script); // warms the cache for both
    std::vector<double> finds;
    long peakBefore = 0;
    {
        bench::StartedProgram program(environment);
        TKVXMainForm& mainForm = program.mainForm;
        TDBDataModule& module = program.module;
        TTovarForm book(module, mainForm);
        book.LoadTovarRecord();
        peakBefore = bench::ownPeakKiB();
        // No name, unit, group or note of the generated goods holds a digit after "№".
        book.FindEdit->setText(QStringLiteral("№0"));
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            module.ReopenDataSet(true, module.TovarQuery);
            book.FindTovar();
            finds.push_back(bench::seconds(timer.nsecsElapsed()));
            if (module.TovarQuery->recNo() != 1 || TDBDataModule::CountRecords(module.TovarQuery) != goods)
                std::fprintf(stderr, "the list moved or does not hold every item\n");
        }
    }
    const long peakAfter = bench::ownPeakKiB();
    std::vector<double> isqls;
    long isqlPeak = 0;
    for (int run = 0; run < runs; ++run) {
        const bench::ChildRun isql = bench::runIsql(database, script);
        isqls.push_back(isql.seconds);
        isqlPeak = std::max(isqlPeak, isql.peakKiB);
    }
    const double find = bench::median(finds);
    const double isql = bench::median(isqls);
    std::printf("goods %d, runs %d\nfind %.3f\nisql %.3f\nratio %.2f\n", goods, runs, find, isql, find / isql);
    std::printf("peak_mib %.1f (before the first find %.1f)\nisql_peak_mib %.1f\n", peakAfter / 1024.0,
                peakBefore / 1024.0, isqlPeak / 1024.0);
    return messages == 0 ? 0 : 1;
}
