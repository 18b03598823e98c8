// Documents made from a contract, on a copy of a generated database, against the floor (the same
// statements on the bare client library) and isql-fb running the same statements, in the same run:
//   sum_chooser   the rows of the sum chooser of a contract with 1,000 documents made from it (the
//                 derived documents' totals read and added, the rows built; the window not shown)
//   invoice       an invoice made from a contract of 500 lines for its total (the number drawn, the
//                 lines copied, both totals; the editor not shown), against the same lines read
//   bench_based_on --db PATH [--runs R]
// The extra documents go into a copy in a temporary folder; the database given is only read.
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"
#include "floor.h"

#include "data/derivedtotals.h"
#include "documents/basedon.h"
#include "documents/doceditor.h"
#include "documents/doceditorform.h"
#include "documents/sumchooserrows.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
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
constexpr int LinedContract = 950002;
constexpr int ContractLines = 500;
// The contract's lines as the copier reads them.
const QString LinesSql = QStringLiteral("SELECT DT_SNAME, DT_LNAME, DT_UNIT, DT_PRICE, DT_GRP, DT_USER1, DT_USER2, "
                                        "DT_NUMBER, DT_TOTAL_NET, DT_VAT, DT_TOTAL FROM DOG_T WHERE DT_DOG = :KEY "
                                        "ORDER BY DT_SNAME");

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

// A contract of own firm 1 on its first account with 500 lines, its total theirs.
void addLinedContract(db::Attachment& attachment)
{
    bench::exec(attachment, QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_MF_ACC, D_MF_CURR, D_NUMBER, D_DDATE, "
                                           "D_COMP_ID, D_VAT_VAL, D_NR_VAL, D_VAT_RATE, D_TOV_NAME, D_TOV_NUM) "
                                           "SELECT %1, 1, M_1ACCOUNT, M_1CURRENCY, 'LINES-1', '2026-12-01', "
                                           "(SELECT MIN(F_KEY_ID) FROM FIRM), 20, 0, '20', 'Goods', 1 "
                                           "FROM MY_FIRM WHERE M_KEY_ID = 1")
                                .arg(LinedContract));
    bench::exec(attachment,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE P INTEGER; DECLARE Q INTEGER; BEGIN "
                               "WHILE (I <= %1) DO BEGIN P = 10 + MOD(I, 97); Q = 1 + MOD(I, 7); "
                               "INSERT INTO DOG_T (DT_DOG, DT_SNAME, DT_LNAME, DT_UNIT, DT_PRICE, DT_GRP, DT_USER1, "
                               "DT_USER2, DT_NUMBER, DT_TOTAL_NET, DT_VAT, DT_TOTAL) VALUES (%2, 'Item ' || "
                               "LPAD(:I, 4, '0'), 'Goods item number ' || :I || ' of the catalogue', 'pcs', :P, "
                               "'Group ' || MOD(:I, 10), 'note one', 'note two', :Q, :P * :Q, :P * :Q * 0.2, "
                               ":P * :Q * 1.2); I = I + 1; END END")
                    .arg(ContractLines)
                    .arg(LinedContract));
    bench::exec(attachment, QStringLiteral("UPDATE DOG SET D_TOTAL = (SELECT SUM(DT_TOTAL) FROM DOG_T WHERE DT_DOG = %1), "
                                           "D_SUM1 = 1000, D_SUM2 = 2000 WHERE D_KEY_ID = %1")
                                .arg(LinedContract));
}

// The statement derivedDocumentsTotal runs for the kind, with its key parameter.
QString totalsSql(data::DocKind kind)
{
    const data::DocKindInfo& info = data::docKind(kind);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :MASTER_KEY")
        .arg(info.column("TOTAL"), QLatin1String(info.table),
             QLatin1String(info.masterLink(data::DocKind::Dog)->linkColumn));
}

QString sumsScript()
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
        addLinedContract(attachment);
    }
    // The embedded engine holds its database for itself: isql-fb reads a copy.
    const QString twin = folder.filePath(QStringLiteral("TWIN.gdb"));
    QFile::copy(database, twin);

    bench::StartedProgram program(bench::programFolder(folder.path() + u'/', database));
    TDBDataModule& module = program.module;
    floorbench::Session floor(bench::utf8(database));

    // The contract with 1,000 documents made from it.
    const documents::SumChooserMaster busy{documents::BasedOnMasterKind::Dog, BusyContract,
                                           types::Money::fromUnits(1000000), types::Money::fromUnits(400000),
                                           types::Money::fromUnits(600000)};
    std::vector<std::string> sumsFloorSql;
    for (data::DocKind kind : DerivedKinds)
        sumsFloorSql.push_back(bench::utf8(totalsSql(kind)));
    const floorbench::Params busyKey = {{"MASTER_KEY", floorbench::Param::of(BusyContract)}};
    const QString sumsIsql = sumsScript();
    std::vector<documents::SumChooserRow> rows;
    long derived = 0;
    const auto sumsOurs = [&] { rows = documents::sumChooserRows(module, busy); };
    const auto sumsFloor = [&] {
        derived = 0;
        for (const std::string& sql : sumsFloorSql)
            derived += floor.run(sql, busyKey).rows;
    };

    // The contract of 500 lines, as its journal's current row holds it when the command starts.
    if (!module.DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(LinedContract))) {
        std::fprintf(stderr, "bench_based_on: the contract journal holds no contract %d\n", LinedContract);
        return 1;
    }
    const documents::BasedOnMaster lined = documents::TakeMasterSnapshot(module, data::DocKind::Dog);
    const documents::BasedOnMember& invoiceOfContract = *documents::findBasedOnMember("NewDogSchetAction");
    const std::string linesFloorSql = bench::utf8(LinesSql);
    const floorbench::Params linedKey = {{"KEY", floorbench::Param::of(LinedContract)}};
    const QString linesIsql = QString(LinesSql).replace(QStringLiteral(":KEY"), QString::number(LinedContract)) +
                              QStringLiteral(";\n");
    std::unique_ptr<documents::DocEditorForm> invoice;
    long copied = 0, floorLines = 0;
    const auto invoiceOurs = [&] {
        invoice = documents::CreateBasedOn(program.mainForm, module, invoiceOfContract, lined, *lined.total);
    };
    const auto invoiceFloor = [&] { floorLines = floor.run(linesFloorSql, linedKey).rows; };
    const auto dropInvoice = [&] {
        copied = invoice ? invoice->Lines().recordCount() : -1;
        invoice.reset();
    };

    // The page cache warmed for every side.
    sumsOurs();
    sumsFloor();
    bench::runIsql(twin, sumsIsql);
    invoiceOurs();
    dropInvoice();
    invoiceFloor();
    bench::runIsql(twin, linesIsql);

    std::vector<double> sumsOursTimes, sumsFloorTimes, sumsIsqlTimes, invoiceTimes, linesFloorTimes, linesIsqlTimes;
    for (int run = 0; run < options.runs; ++run) {
        sumsOursTimes.push_back(secondsOf(sumsOurs));
        sumsFloorTimes.push_back(secondsOf(sumsFloor));
        sumsIsqlTimes.push_back(bench::runIsql(twin, sumsIsql).seconds);
        invoiceTimes.push_back(secondsOf(invoiceOurs));
        dropInvoice();
        linesFloorTimes.push_back(secondsOf(invoiceFloor));
        linesIsqlTimes.push_back(bench::runIsql(twin, linesIsql).seconds);
    }
    std::printf("contract %d: %ld documents made from it; \"%s\" %s\n", BusyContract, derived,
                qPrintable(rows.at(3).description), qPrintable(rows.at(3).chosenAmount().toString()));
    std::printf("contract %d: %ld lines, %ld copied into the invoice\n", LinedContract, floorLines, copied);
    report("sum_chooser", sumsOursTimes, sumsFloorTimes, sumsIsqlTimes);
    report("invoice", invoiceTimes, linesFloorTimes, linesIsqlTimes);
    return messages == 0 ? 0 : 1;
}
