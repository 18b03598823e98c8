// The invoice editor on a large invoice: opening it (load, totals, the grid painted) and saving it,
// against isql-fb inserting the same lines in one transaction, in the same run; then the whole save
// of a 100-line invoice against isql-fb inserting its 100 lines.
//   bench_invoice_editor [--lines N] [--runs R]   (1,000 lines and 5 runs unless told otherwise)
// Makes a fresh database in a temporary folder and prints `open`, `save`, `isql` (seconds, the
// median of the runs) and `ratio` ((open + save) / isql), one per line, then the 100-line save.
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"

#include "data/databasecreation.h"
#include "data/dbdatamodule.h"
#include "documents/schetform.h"
#include "mainwindow/kvxmainform.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString LineColumns = QStringLiteral(
    "ST_SCHET, ST_SNAME, ST_LNAME, ST_UNIT, ST_PRICE, ST_GRP, ST_USER1, ST_USER2, ST_NUMBER, ST_TOTAL_NET, ST_VAT, "
    "ST_TOTAL, ST_USERNAME");

// The values of line i of an invoice, as SQL literals (the same for our save and for isql-fb).
QString lineValues(int invoice, int i)
{
    const double price = 10 + i % 97;
    const double quantity = 1 + i % 7;
    const double net = price * quantity;
    return QStringLiteral("%1, 'Item %2', 'Goods item number %2 of the catalogue', 'pcs', %3, 'Group %4', "
                          "'note one', 'note two', %5, %6, %7, %8, 'bench'")
        .arg(invoice)
        .arg(i, 4, 10, QLatin1Char('0'))
        .arg(price)
        .arg(i % 10)
        .arg(quantity)
        .arg(net)
        .arg(net * 0.2)
        .arg(net * 1.2);
}

void addInvoice(db::Attachment& attachment, int key, int lines)
{
    bench::exec(attachment, QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_DATE_EX, S_NUMBER, S_COMP_ID, "
                                    "S_VAT_VAL, S_NR_VAL, S_MF_ACC, S_MF_CURR) VALUES (%1, 1, '2026-12-01', "
                                    "'2026-12-04', 'B-%1', 1, 20, 0, '2600100', 'UAH')")
                         .arg(key));
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    transaction.start();
    for (int i = 1; i <= lines; ++i) {
        db::Statement statement(attachment, transaction);
        statement.prepare(QStringLiteral("INSERT INTO SCHET_T (%1) VALUES (%2)").arg(LineColumns, lineValues(key, i)));
        statement.execute();
    }
    transaction.commit();
}

QString isqlScript(int invoice, int lines)
{
    QString script;
    for (int i = 1; i <= lines; ++i)
        script += QStringLiteral("INSERT INTO SCHET_T (%1) VALUES (%2);\n").arg(LineColumns, lineValues(invoice, i));
    return script + QStringLiteral("COMMIT;\n");
}

struct Timing {
    double open = 0;
    double save = 0;
};

// Opens the editor on the invoice (load, totals on show, the grid painted) and saves it.
Timing openAndSave(TDBDataModule& module, TKVXMainForm& host, int invoice)
{
    module.SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(invoice));
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    TSchetForm form(module, host);
    form.LoadDoc();
    form.FormShow();
    form.show();
    (void)form.DBGrid1->grab();
    QCoreApplication::processEvents();
    timing.open = bench::seconds(timer.nsecsElapsed());
    timer.restart();
    if (!form.SaveDoc())
        std::fprintf(stderr, "the save failed\n");
    timing.save = bench::seconds(timer.nsecsElapsed());
    form.done(ui::mrOk);
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerMessagesWithOk();
    const QStringList args = app.arguments();
    const int lines = bench::countOption(args, QStringLiteral("--lines"), 1000);
    const int runs = bench::countOption(args, QStringLiteral("--runs"), 5);

    bench::FreshProgram program;
    const db::ConnectionParams& params = program.params;
    {
        db::Attachment attachment;
        attachment.attach(params);
        bench::exec(attachment, QStringLiteral("UPDATE MY_FIRM SET M_SNAME = 'Own', M_LNAME = 'Own firm', M_CODE = '1', "
                                               "M_1BANK = 'Bank', M_1ACCOUNT = '2600100', M_1MFO = '300001', "
                                               "M_1CURRENCY = 'UAH', M_VAT_VAL = 20, M_NR_VAL = 0"));
        bench::exec(attachment, QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Buyer')"));
        addInvoice(attachment, 1, lines);
        addInvoice(attachment, 2, 100);
    }
    program.start();
    TDBDataModule& module = program.started->module;
    TKVXMainForm& mainForm = program.started->mainForm;
    QTemporaryDir& folder = program.folder;

    // The embedded engine holds its database for itself: isql-fb writes into a twin made from the
    // same script, and its lines are taken away again between runs.
    db::ConnectionParams twin = params;
    twin.database = folder.filePath(QStringLiteral("TWIN.gdb"));
    data::createDatabaseFromScript(twin, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"));
    const auto isql = [&](int invoice, int count) {
        const double seconds = bench::runIsql(twin.database, isqlScript(invoice, count)).seconds;
        db::Attachment cleaner;
        cleaner.attach(twin);
        bench::exec(cleaner, QStringLiteral("DELETE FROM SCHET_T WHERE ST_SCHET = %1").arg(invoice));
        return seconds;
    };
    isql(999, lines); // warms the cache for both

    std::vector<double> opens, saves, isqls, saves100, isqls100;
    for (int run = 0; run < runs; ++run) {
        const Timing big = openAndSave(module, mainForm, 1);
        opens.push_back(big.open);
        saves.push_back(big.save);
        isqls.push_back(isql(999, lines));
        saves100.push_back(openAndSave(module, mainForm, 2).save);
        isqls100.push_back(isql(998, 100));
    }
    const double open = bench::median(opens), save = bench::median(saves), isqlTime = bench::median(isqls);
    std::printf("open %.4f\nsave %.4f\nisql %.4f\nratio %.2f\n", open, save, isqlTime, (open + save) / isqlTime);
    std::printf("save_ratio %.2f\nsave_100 %.4f\nisql_100 %.4f\nsave_100_ratio %.2f\n", save / isqlTime,
                bench::median(saves100), bench::median(isqls100), bench::median(saves100) / bench::median(isqls100));
    return 0;
}
