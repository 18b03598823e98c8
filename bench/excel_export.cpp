// A diary-like dataset of N rows exported to a new workbook through the office, against the office
// converting a CSV of the same rows to .xls on its own, in the same run. Both include starting the
// office, as a user's export does.
//   bench_excel_export [--rows N] [--out FILE.xls]   (defaults 10,000 and a temporary file)
// Prints "export X s", "convert Y s" and "ratio Z".
#include "data/excelexport.h"
#include "data/localdatasets.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/office/libreoffice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

const char* const kinds[] = {"Телефонний дзвінок", "Рахунок до сплати", "Договір перша сума", "Статус договору"};

void fill(dataset::MemoryDataSet& events, int rows)
{
    events.createDataSet();
    events.disableControls();
    for (int i = 0; i < rows; ++i) {
        events.append();
        events.fieldByName("DDATE").setAsDate(QDate(2026, 1, 1).addDays(i % 365));
        events.fieldByName("EVENT").setAsString(QString::fromUtf8(kinds[i % 4]));
        events.fieldByName("COMPANY").setAsString(QStringLiteral("ТОВ Фірма %1").arg(i % 2000));
        events.fieldByName("COMP_TEL").setAsString(QStringLiteral("044 %1").arg(1000000 + i));
        events.fieldByName("COMP_CONTACT").setAsString(QStringLiteral("Іван Петренко"));
        events.fieldByName("COMP_EMAIL").setAsString(QStringLiteral("office%1@firm.com.ua").arg(i % 2000));
        events.fieldByName("DETAILS").setAsString(QStringLiteral("Р-%1").arg(i));
        events.fieldByName("KEY_OUT").setAsInteger(i + 1);
        events.post();
    }
    events.enableControls();
}

QString csvOf(dataset::MemoryDataSet& events)
{
    QString csv;
    QStringList header;
    for (int f = 0; f < events.fieldCount(); ++f)
        header << events.field(f).fieldName();
    csv += header.join(',') + '\n';
    for (events.first(); !events.eof(); events.next()) {
        QStringList cells;
        for (int f = 0; f < events.fieldCount(); ++f)
            cells << '"' + events.field(f).asString().replace('"', "\"\"") + '"';
        csv += cells.join(',') + '\n';
    }
    return csv;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = std::max(0, option(args, "--rows", "10000").toInt());
    QTemporaryDir work;
    const QString out = QDir::current().absoluteFilePath(option(args, "--out", work.filePath("export.xls")));

    dataset::MemoryDataSet* events = data::createEventsClientDataSet(&app);
    fill(*events, rows);

    QElapsedTimer timer;
    timer.start();
    {
        office::LibreOffice office;
        data::writeExportWorkbook(office, *events, QStringLiteral("Щоденник"), {}, {}, out);
        office.shutdown();
    }
    const double exportSeconds = timer.nsecsElapsed() / 1e9;

    const QString csv = work.filePath("rows.csv");
    {
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        file.write(csvOf(*events).toUtf8());
    }
    QDir(work.path()).mkpath("converted");
    // Twice: the first run sets up the office's new profile, which the export's office already has.
    double convertSeconds = 0;
    for (int run = 0; run < 2; ++run) {
        QFile::remove(work.filePath("converted/rows.xls"));
        timer.restart();
        QProcess convert;
        convert.setProgram("soffice");
        convert.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                              "--headless", "--convert-to", "xls", "--outdir", work.filePath("converted"), csv});
        convert.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        convert.start();
        convert.waitForFinished(-1);
        convertSeconds = timer.nsecsElapsed() / 1e9;
        if (convert.exitCode() != 0 || !QFile::exists(work.filePath("converted/rows.xls"))) {
            std::fprintf(stderr, "soffice --convert-to failed\n");
            return 1;
        }
    }
    std::printf("rows %d\nexport %.2f s\nconvert %.2f s\nratio %.2f\n", rows, exportSeconds, convertSeconds,
                exportSeconds / convertSeconds);
    return 0;
}
