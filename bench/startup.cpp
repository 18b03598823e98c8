// Start-up to an idle main window with every journal open, on generated databases of 2,000
// and 200,000 documents, against the journals' SELECTs in isql-fb in the same run. Opening a
// journal fetches its first chunk only, so the time must not grow with the table.
//   bench_startup [FOLDER]   (databases are generated into FOLDER when missing)
#include "benchdata.h"

#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "mainwindow/kvxmainform.h"
#include "mainwindow/startupenvironment.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The document lists as the program opens them at start, for isql-fb: own firm 1, the start date.
QString isqlScript(QDate startDate)
{
    QString script = QStringLiteral("SET HEADING OFF;\n");
    for (const data::ListQueryDef& def : data::listQueryDefs()) {
        if (!*def.dateParam && QLatin1String(def.name) != QLatin1String("FirmQuery") &&
            QLatin1String(def.name) != QLatin1String("TovarQuery"))
            continue;
        script += bench::literalJournalSql(data::listQuerySql(def, QString::fromLatin1(def.startSort)), 1, startDate)
                  + QStringLiteral(";\n");
    }
    return script;
}

double startUp(const QString& database, const QString& programDir)
{
    {
        ini::IniFile ini(programDir + QStringLiteral("kvx_pro.ini"));
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Database path"), database);
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Server Name"),
                        mainwindow::StartupEnvironment::current().computerName);
    }
    mainwindow::StartupEnvironment environment = mainwindow::StartupEnvironment::current();
    environment.programDir = programDir;
    environment.arguments.clear();
    QElapsedTimer timer;
    timer.start();
    TKVXMainForm mainForm(environment);
    TDBDataModule module(mainForm);
    mainForm.AttachDataModule(module);
    module.DataModuleCreate();
    mainForm.show();
    QCoreApplication::processEvents();
    const double seconds = bench::seconds(timer.nsecsElapsed());
    if (!module.SchetQuery->isActive())
        std::fprintf(stderr, "the journals did not open\n");
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message during the run would wait for a user nobody is: show it here and go on.
    ui::setMessageSink([](const ui::Message& message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return int(ui::mrOk);
    });
    const QString folder = app.arguments().value(1, QDir::tempPath());
    QTemporaryDir programDir;
    QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir.filePath(QStringLiteral("install.ini")));

    for (const int documents : {2000, 200000}) {
        const QString database = QDir(folder).filePath(QStringLiteral("kvx-bench-%1.fdb").arg(documents));
        if (!QFile::exists(database)) {
            bench::DataSize size;
            size.documents = documents;
            bench::generateDatabase(database, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), size);
        }
        const QString script = isqlScript(QDate::currentDate().addDays(-300));
        bench::runIsql(database, script); // warm the cache for both
        double ours = 1e9, isql = 1e9;
        for (int round = 0; round < 3; ++round) {
            ours = std::min(ours, startUp(database, programDir.path() + u'/'));
            isql = std::min(isql, bench::runIsql(database, script).seconds);
        }
        std::printf("start-up with %d documents: ours %.3f s, isql-fb journal SELECTs %.3f s, ratio %.2f; "
                    "peak memory %ld KiB\n",
                    documents, ours, isql, ours / isql, bench::ownPeakKiB());
    }
    return 0;
}
