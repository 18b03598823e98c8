// Saving a new counterparty from its card, unseen, on a database of N firms: the insert, the
// firm list reopened and positioned on the new firm, which sorts last, so every row is fetched.
// Compared with isql-fb fetching the whole firm list in the same order in the same run.
//   bench_firm_card [--firms N] [--runs R]   (defaults 20,000 and 5; times are medians)
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"

#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "mainwindow/startupenvironment.h"
#include "platform/dataset/querydataset.h"
#include "refbooks/firmsform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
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
    const int firms = bench::countOption(args, QStringLiteral("--firms"), 20000);
    const int runs = bench::countOption(args, QStringLiteral("--runs"), 5);

    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("firms.fdb"));
    // One own firm, the firms, a few goods, no documents.
    bench::generateDatabase(database, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), {1, firms, 10, 0});

    const mainwindow::StartupEnvironment environment = bench::programFolder(folder.path() + u'/', database);
    // The embedded engine keeps the file to one process at a time: isql-fb reads it before and after.
    const QString script = QStringLiteral("SELECT * FROM firm ORDER BY F_SNAME;\n");
    bench::runIsql(database, script); // warms the cache for both
    std::vector<double> saves, isqls;
    {
        bench::StartedProgram program(environment);
        TKVXMainForm& mainForm = program.mainForm;
        TDBDataModule& module = program.module;
        for (int run = 0; run < runs; ++run) {
            TFirmsForm card(module, mainForm);
            card.IsNew = 1;
            card.ClearFirmCard();
            module.FirmBankQuery->close();
            // Lower-case letters of the code page sort after every generated name.
            card.SNameEdit->setText(QStringLiteral("яяя остання %1").arg(run));
            card.LNameEdit->setText(QStringLiteral("ТОВ «Остання %1»").arg(run));
            QElapsedTimer timer;
            timer.start();
            card.SaveBtn->click();
            saves.push_back(bench::seconds(timer.nsecsElapsed()));
            if (module.FirmQuery->fieldByName(QStringLiteral("F_SNAME")).asString() != card.SNameEdit->text())
                std::fprintf(stderr, "the list does not stand on the new firm\n");
        }
    }
    for (int run = 0; run < runs; ++run)
        isqls.push_back(bench::runIsql(database, script).seconds);
    const double save = bench::median(saves);
    const double isql = bench::median(isqls);
    std::printf("firms %d, runs %d\nsave %.3f\nisql %.3f\nratio %.2f\n", firms, runs, save, isql, save / isql);
    return messages == 0 ? 0 : 1;
}
