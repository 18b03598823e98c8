// Documents made from a contract, on a copy of a generated database, against the floor (the same
// statements on the bare client library) and isql-fb running the same statements, in the same run:
//   sum_chooser   the rows of the sum chooser of a contract with 1,000 documents made from it (the
//                 derived documents' totals read and added, the rows built; the window not shown)
//   bench_based_on --db PATH [--runs R]
// The extra documents go into a copy in a temporary folder; the database given is only read.
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"
#include "floor.h"

#include "data/derivedtotals.h"
#include "documents/sumchooserrows.h"
#include "mainwindow/kvxmainform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* const Usage = "bench_based_on --db PATH [--runs R]";
constexpr int BusyContract = 950001;
constexpr int DerivedPerKind = 250; // invoices, waybills, tax invoices and statements: 1,000

const data::DocKind DerivedKinds[] = {data::DocKind::Schet, data::DocKind::Rashod, data::DocKind::Nalog,
                                      data::DocKind::Vypiska};

// The contract of own firm 1 and the documents made from it, of both own firms 1 and 2.
void addBusyContract(db::Attachment& attachment)
{
    bench::exec(attachment, QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_TOTAL, "
                                           "D_SUM1, D_SUM2) SELECT %1, 1, 'BUSY-1', '2026-12-01', MIN(F_KEY_ID), "
                                           "1000000, 400000, 600000 FROM FIRM")
                                .arg(BusyContract));
    for (data::DocKind kind : DerivedKinds) {
        const data::DocKindInfo& info = data::docKind(kind);
        bench::exec(attachment,
                    QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO %2 (%3MY_COMP, %3NUMBER, %3DDATE, %3COMP_ID, %3TOTAL, %4) "
                                   "VALUES (1 + MOD(:I, 2), 'B-' || :I, '2026-12-02', 1, 123.4567 + :I, %5); "
                                   "I = I + 1; END END")
                        .arg(DerivedPerKind)
                        .arg(QLatin1String(info.table), QLatin1String(info.prefix),
                             QLatin1String(info.masterLink(data::DocKind::Dog)->linkColumn))
                        .arg(BusyContract));
    }
}

// The statement derivedDocumentsTotal runs for the kind, with its key parameter.
QString totalsSql(data::DocKind kind)
{
    const data::DocKindInfo& info = data::docKind(kind);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :MASTER_KEY")
        .arg(info.column("TOTAL"), QLatin1String(info.table),
             QLatin1String(info.masterLink(data::DocKind::Dog)->linkColumn));
}

QString isqlScript()
{
    QString script;
    for (data::DocKind kind : DerivedKinds)
        script += totalsSql(kind).replace(QStringLiteral(":MASTER_KEY"), QString::number(BusyContract)) +
                  QStringLiteral(";\n");
    return script;
}

template <class Work>
double secondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return bench::seconds(timer.nsecsElapsed());
}

// "what  ours X s  floor Y s  ratio Z  isql-fb W s  ratio V": medians, ours over each.
void report(const char* what, const std::vector<double>& ours, const std::vector<double>& floor,
            const std::vector<double>& isql)
{
    const double o = bench::median(ours), f = bench::median(floor), i = bench::median(isql);
    std::printf("%-12s ours %.4f s  floor %.4f s  ratio %.2f  isql-fb %.4f s  ratio %.2f\n", what, o, f, o / f, i,
                o / i);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::readOptions(argc, argv, Usage);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int messages = 0;
    bench::answerMessagesWithOk(&messages);

    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("KVX.gdb"));
    if (!QFile::copy(options.database, database)) {
        std::fprintf(stderr, "bench_based_on: cannot copy %s\n", qPrintable(options.database));
        return 2;
    }
    db::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");
    {
        db::Attachment attachment;
        attachment.attach(params);
        addBusyContract(attachment);
    }
    // The embedded engine holds its database for itself: isql-fb reads a copy.
    const QString twin = folder.filePath(QStringLiteral("TWIN.gdb"));
    QFile::copy(database, twin);

    bench::StartedProgram program(bench::programFolder(folder.path() + u'/', database));
    TDBDataModule& module = program.module;
    floorbench::Session floor(bench::utf8(database));

    const documents::SumChooserMaster master{documents::BasedOnMasterKind::Dog, BusyContract,
                                             types::Money::fromUnits(1000000), types::Money::fromUnits(400000),
                                             types::Money::fromUnits(600000)};
    std::vector<std::string> floorSql;
    for (data::DocKind kind : DerivedKinds)
        floorSql.push_back(bench::utf8(totalsSql(kind)));
    const floorbench::Params floorParams = {{"MASTER_KEY", floorbench::Param::of(BusyContract)}};
    const QString script = isqlScript();

    std::vector<documents::SumChooserRow> rows;
    long floorRows = 0;
    const auto ours = [&] { rows = documents::sumChooserRows(module, master); };
    const auto bare = [&] {
        floorRows = 0;
        for (const std::string& sql : floorSql)
            floorRows += floor.run(sql, floorParams).rows;
    };
    ours(); // the page cache warmed for every side
    bare();
    bench::runIsql(twin, script);

    std::vector<double> oursTimes, floorTimes, isqlTimes;
    for (int run = 0; run < options.runs; ++run) {
        oursTimes.push_back(secondsOf(ours));
        floorTimes.push_back(secondsOf(bare));
        isqlTimes.push_back(bench::runIsql(twin, script).seconds);
    }
    std::printf("contract %d: %ld documents made from it; \"%s\" %s\n", BusyContract, floorRows,
                qPrintable(rows.at(3).description), qPrintable(rows.at(3).chosenAmount().toString()));
    report("sum_chooser", oursTimes, floorTimes, isqlTimes);
    return messages == 0 ? 0 : 1;
}
