// A payment-order layout prepared over N generated orders and written as a PDF:
//   bench_report --layout FILE --orders N --pdf OUT.pdf
// Prints `prepare` and `pdf` (seconds) and the page count.
#include "benchdata.h"
#include "pdraftorders.h"

#include "platform/dataset/querydataset.h"
#include "platform/db/transaction.h"
#include "platform/report/layoutfile.h"
#include "platform/report/report.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

// Times two stages of one report separately: preparing a layout over the rows of pdraft, then
// writing the prepared pages as a PDF. The database is generated first, and the attachment,
// transaction and dataset are opened on it before the timer starts, so neither figure includes
// that work. Bad arguments end the run with code 2 before any database is made.
int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The value is the argument after the name; a name that is missing or comes last gives an
    // empty string, which toInt() makes 0, so the check below refuses it.
    auto option = [&](const char* name) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const QString layout = option("--layout"), pdf = option("--pdf");
    const int orders = option("--orders").toInt();
    if (layout.isEmpty() || pdf.isEmpty() || orders < 1 || !QFileInfo(layout).isFile()) {
        std::fprintf(stderr, "usage: bench_report --layout FILE --orders N --pdf OUT.pdf\n");
        return 2;
    }
    bench::PaymentOrdersDatabase database(orders);
    db::Attachment attachment;
    attachment.attach(database.params);
    db::Transaction reading(attachment, db::TransactionOptions::reading());
    reading.start();
    dataset::QueryDataSet selection(attachment, reading);
    selection.setSql(QStringLiteral("SELECT P.* FROM pdraft P ORDER BY P_KEY_ID"));
    selection.open();

    QElapsedTimer timer;
    timer.start();
    report::Report paymentOrders(report::loadLayout(layout));
    paymentOrders.setDataSet(&selection);
    const report::PreparedReport prepared = paymentOrders.prepare();
    const double prepare = bench::seconds(timer.nsecsElapsed());
    // Restarting here keeps the preparation out of the second figure.
    timer.restart();
    prepared.writePdf(QFileInfo(pdf).absoluteFilePath());
    const double written = bench::seconds(timer.nsecsElapsed());
    std::printf("prepare %.3f\npdf %.3f\npages %d\n", prepare, written, prepared.pageCount());
    return 0;
}
