// The bank-client export of N payment orders: the selection read, every value formatted and the
// file written (text or dBase, code page 1251 or 866), against isql-fb writing the same SELECT to
// a file, on the same data in the same run:
//   bench_pdraft_export --orders N --format text|dbf --codepage 0|1 --out DIR [--runs R]
// Writes DIR/<export file> and prints `export`, `isql` (seconds, medians of R runs, 3 unless told)
// and `ratio`. The counters' update is left out of both.
#include "benchdata.h"
#include "benchrun.h"
#include "pdraftorders.h"

#include "data/pdraftexport.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

// Every order the database is filled with has P_MY_COMP 1 and P_IS_EXPORTED 0, so this picks all N
// of them. The loop only reads, which means each run sees the same rows. The same text goes to
// isql, so both sides do the same query.
const QString Selection = QStringLiteral("SELECT P.* FROM pdraft P WHERE (P_IS_EXPORTED=0) AND (P_MY_COMP=1)");

// Gives the argument after the first occurrence of the name. The fallback is returned both when
// the name is absent and when it stands last with no value after it.
QString option(const QStringList& args, const char* name, const QString& fallback = {})
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Text that is not a number becomes 0 here and is turned away by the check for fewer than 1
    // below.
    const int orders = option(args, "--orders", QStringLiteral("10000")).toInt();
    const bool dbf = option(args, "--format", QStringLiteral("text")) == u"dbf";
    const bool dos = option(args, "--codepage", QStringLiteral("0")) == u"1";
    // At least one run, so the medians have a value to work on.
    const int runs = std::max(1, option(args, "--runs", QStringLiteral("3")).toInt());
    // Made absolute because the path is also written into the isql script, where it must not
    // depend on a working directory.
    const QString out = QFileInfo(option(args, "--out", QStringLiteral("."))).absoluteFilePath();
    if (orders < 1) {
        std::fprintf(stderr, "usage: bench_pdraft_export --orders N --format text|dbf --codepage 0|1 --out DIR\n");
        return 2;
    }
    QDir().mkpath(out);
    // Built before any timer starts, so creating and filling the database is in neither figure.
    bench::PaymentOrdersDatabase database(orders);

    data::ExportValueRules rules;
    rules.decimalSeparator = u',';
    rules.dosCodePage = dos;
    // One line with ten placeholders. The dBase layout below names the same ten in the same order,
    // so the two formats export the same values.
    const QStringList templateLines{
        QStringLiteral("_ДорученняНомер_;_ДорученняДата(D)_;_ДорученняСума(#)_;_НашаФірмаРахунок_;_НашаФірмаМФО_;"
                       "_ФірмаПовнаНазва_;_ФірмаЄДРПОУ_;_ФірмаРахунок_;_ФірмаМФО_;_ДорученняПризначенняПовністю_")};
    const std::vector<data::DbfExportField> layout{
        {"NUMBER", "C", 10, "_ДорученняНомер_"},        {"DDATE", "D", 8, "_ДорученняДата(D)_"},
        {"SUMMA", "N", 2, "_ДорученняСума(#)_"},        {"ACCOUNT_A", "C", 29, "_НашаФірмаРахунок_"},
        {"MFO_A", "C", 6, "_НашаФірмаМФО_"},            {"NAME_B", "C", 60, "_ФірмаПовнаНазва_"},
        {"OKPO_B", "C", 10, "_ФірмаЄДРПОУ_"},           {"ACCOUNT_B", "C", 29, "_ФірмаРахунок_"},
        {"MFO_B", "C", 6, "_ФірмаМФО_"},                {"PURPOSE", "C", 160, "_ДорученняПризначенняПовністю_"},
    };

    std::vector<double> ours, isqls;
    QString written;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            // The timer covers the whole path from attaching to the written file. This block ends
            // before the time is read, so the selection, the transaction and the attachment are
            // destroyed, in that order, inside the measured time and before isql opens the same
            // database.
            db::Attachment attachment;
            attachment.attach(database.params);
            db::Transaction reading(attachment, db::TransactionOptions::reading());
            reading.start();
            dataset::QueryDataSet selection(attachment, reading);
            selection.setSql(Selection);
            selection.open();
            // All orders are held at once, because the export functions take the complete list;
            // memory therefore grows with N.
            std::vector<data::ExportOrder> rows;
            for (selection.first(); !selection.eof(); selection.next()) {
                data::ExportOrder row;
                for (int i = 0; i < selection.fieldCount(); ++i)
                    row.insert(selection.field(i).fieldName(), selection.field(i).value());
                rows.push_back(std::move(row));
            }
            // The dBase export gets a fixed date instead of today's, so this argument is the same
            // whatever day the benchmark runs.
            const QByteArray bytes = dbf ? data::exportDbfFile(layout, rows, rules, QDate(2026, 12, 22))
                                         : data::exportTextFile(templateLines, rows, rules);
            // From the second run on this removes the file of the run before, at the path
            // writeExportFile returned. The removal is part of the measured time.
            QFile::remove(written);
            written = data::writeExportFile(out, dbf ? QStringLiteral("pdraft.txt.dbf") : QStringLiteral("pdraft.txt"),
                                            bytes, [] {});
        }
        ours.push_back(bench::seconds(timer.nsecsElapsed()));
        const QString isqlFile = QDir(out).filePath(QStringLiteral("isql.txt"));
        // Each isql run starts without the output of the previous one.
        QFile::remove(isqlFile);
        // The first OUTPUT sends the rows to the file and the bare one at the end switches back to
        // standard output. Both markers are filled by one arg call, so a percent sign in the path
        // is not taken for a marker.
        isqls.push_back(bench::runIsql(database.params.database,
                                       QStringLiteral("OUTPUT %1;\n%2;\nOUTPUT;\n").arg(isqlFile, Selection))
                            .seconds);
    }
    const double exportTime = bench::median(ours), isql = bench::median(isqls);
    std::printf("file %s\nexport %.3f\nisql %.3f\nratio %.2f\n", qPrintable(written), exportTime, isql, exportTime / isql);
    return 0;
}
