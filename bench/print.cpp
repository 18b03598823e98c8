// A document printed through its template: the fill and the save of one document of N lines with
// the office, against the office converting the same template to the same format in the same run.
//   bench_print --kind schet|rashod|nalog|dog --lines N --out DIR [--template FILE] [--runs R]
// Makes a fresh database with one document of N lines, fills the template (by default the shipped
// set 10/: schet.xls, rashod.xls, nalog.xls or dog_1sum.doc) into DIR/<the document's file name>,
// and prints `start` (the office's start with its first open), `fill`, `save` and `convert`
// (`soffice --headless --convert-to` of the template, with a profile of its own made beforehand),
// in seconds, medians of R runs (3 unless told), and `ratio` ((fill + save) / convert).
#include "benchdata.h"
#include "benchrun.h"
#include "benchprogram.h"

#include "data/dbdatamodule.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/office/libreoffice.h"
#include "platform/ui/messages.h"
#include "printing/documentfilenames.h"
#include "printing/printrun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Ties a --kind name to the program's document kind, the SQL that makes such a document and the
// template used when none is given.
struct Kind {
    const char* name;
    data::DocKind kind;
    const char* header; // the document's INSERT, %1 its key
    const char* line;   // one line's INSERT, %1 the document's key, %2 the line's number
    const char* shipped;
};

// The sums in a line agree with each other: 2 pieces at 5 make 10 net, and 2 of VAT make 12. The
// header's 1000 net and 200 VAT likewise make 1200. The header's %1 stands twice, in the key and
// in the number, and one arg call fills both.
const Kind kinds[] = {
    {"schet", data::DocKind::Schet,
     "INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_MF_ACC, S_MF_CURR, S_DDATE, S_DATE_EX, S_NUMBER, S_COMP_ID, S_TOTAL, "
     "S_TOTAL_NET, S_VAT, S_NR, S_VAT_RATE, S_DOGOVOR) VALUES (%1, 1, 1, 'UAH', '2026-12-01', '2026-12-04', 'Р-%1', 1, "
     "1200, 1000, 200, 0, '+', 'Договір № 5')",
     "INSERT INTO SCHET_T (ST_SCHET, ST_LNAME, ST_UNIT, ST_NUMBER, ST_PRICE, ST_TOTAL_NET, ST_VAT, ST_TOTAL) VALUES "
     "(%1, 'Товар номер %2 з каталогу', 'шт.', 2, 5, 10, 2, 12)",
     "schet.xls"},
    {"rashod", data::DocKind::Rashod,
     "INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_MF_ACC, R_MF_CURR, R_DDATE, R_NUMBER, R_COMP_ID, R_TOTAL, R_TOTAL_NET, "
     "R_VAT, R_NR, R_VAT_RATE, R_ORDER_TEXT, R_DOV_DATE) VALUES (%1, 1, 1, 'UAH', '2026-12-01', 'В-%1', 1, 1200, 1000, "
     "200, 0, '+', 'Договір № 5', '2026-12-01')",
     "INSERT INTO RASHOD_T (RT_RASHOD, RT_LNAME, RT_UNIT, RT_NUMBER, RT_PRICE, RT_TOTAL_NET, RT_VAT, RT_TOTAL) VALUES "
     "(%1, 'Товар номер %2 з каталогу', 'шт.', 2, 5, 10, 2, 12)",
     "rashod.xls"},
    {"nalog", data::DocKind::Nalog,
     "INSERT INTO NALOG (N_KEY_ID, N_MY_COMP, N_MF_ACC, N_MF_CURR, N_DDATE, N_DDATE_SELL, N_NUMBER, N_COMP_ID, N_TOTAL, "
     "N_TOTAL_NET, N_VAT, N_NR, N_VAT_RATE) VALUES (%1, 1, 1, 'UAH', '2026-12-01', '2026-12-01', 'П-%1', 1, 1200, 1000, "
     "200, 0, '+')",
     "INSERT INTO NALOG_T (NT_NALOG, NT_LNAME, NT_UNIT, NT_NUMBER, NT_PRICE, NT_TOTAL_NET, NT_VAT, NT_TOTAL) VALUES "
     "(%1, 'Товар номер %2 з каталогу', 'шт.', 2, 5, 10, 2, 12)",
     "nalog.xls"},
    {"dog", data::DocKind::Dog,
     "INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_MF_ACC, D_MF_CURR, D_DDATE, D_NUMBER, D_COMP_ID, D_TOTAL, D_TOTAL_NET, "
     "D_VAT, D_NR, D_VAT_RATE, D_SUM1, D_DATE1, D_SUM2, D_DATE2) VALUES (%1, 1, 1, 'UAH', '2026-12-01', 'Д-%1', 1, 1200, "
     "1000, 200, 0, '+', 1200, '2026-12-20', 0, '2026-12-31')",
     "INSERT INTO DOG_T (DT_DOG, DT_LNAME, DT_UNIT, DT_NUMBER, DT_PRICE, DT_TOTAL_NET, DT_VAT, DT_TOTAL) VALUES "
     "(%1, 'Товар номер %2 з каталогу', 'шт.', 2, 5, 10, 2, 12)",
     "dog_1sum.doc"},
};

// Being noreturn, it lets main use the kind and the paths after the checks without an else branch.
// The exit status is 2.
[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr, "bench_print: %s\nusage: bench_print --kind schet|rashod|nalog|dog --lines N --out DIR "
                         "[--template FILE] [--runs R]\n", why);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, since the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody can answer a message box on the offscreen platform, so a waiting one would hang the
    // run.
    bench::answerMessagesWithOk();
    const Kind* kind = nullptr;
    int lines = 0, runs = 3;
    QString out, templatePath;
    const QStringList args = app.arguments();
    // Arguments are read as pairs of name and value. An unknown name is skipped together with its
    // value, and a last name without a value is not read: after "--kind schet --lines" the line
    // count stays 0 and the usage text follows.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--kind") {
            for (const Kind& k : kinds)
                if (args[i + 1] == QLatin1String(k.name))
                    kind = &k;
        } else if (args[i] == u"--lines") {
            lines = args[i + 1].toInt();
        } else if (args[i] == u"--out") {
            out = QFileInfo(args[i + 1]).absoluteFilePath();
        } else if (args[i] == u"--template") {
            templatePath = QFileInfo(args[i + 1]).absoluteFilePath();
        } else if (args[i] == u"--runs") {
            runs = std::max(1, args[i + 1].toInt());
        }
    }
    if (!kind)
        usage("--kind is one of schet, rashod, nalog, dog");
    if (lines < 1 || out.isEmpty())
        usage("--lines N (at least 1) and --out DIR are needed");
    // The default depends on the kind, so this must come after the check that a kind was found.
    if (templatePath.isEmpty())
        templatePath = QStringLiteral(KVX_SHIPPED_TEMPLATES_DIR "/10/") + QString::fromLatin1(kind->shipped);
    if (!QFileInfo(templatePath).isFile())
        usage("the template file is not there");
    QDir().mkpath(out);

    bench::FreshProgram program;
    {
        // The block closes this attachment before the program is started on the same database.
        db::Attachment attachment;
        attachment.attach(program.params);
        // M_DOC_DIR is set to the output folder, with a slash at its end, so that the document's
        // file goes to DIR.
        bench::exec(attachment, QStringLiteral("UPDATE MY_FIRM SET M_SNAME = 'Наша', M_LNAME = 'ТОВ «Наша фірма»', "
                                               "M_CODE = '32855961', M_1BANK = 'АТ «Банк»', M_1ACCOUNT = "
                                               "'UA213052990000026007233566001', M_1MFO = '305299', M_1CURRENCY = "
                                               "'UAH', M_NALOG = '328559626555', M_VAT_VAL = 20, M_NR_VAL = 0, "
                                               "M_DOC_DIR = '%1'")
                                    .arg(out + u'/'));
        // This is the firm with key 1 that the document's header refers to as its buyer, so it
        // goes in first.
        bench::exec(attachment, QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_B_NALOG) VALUES "
                                               "(1, 'Покупець', 'ПП «Покупець»', '245678916001')"));
        bench::exec(attachment, QString::fromUtf8(kind->header).arg(1));
        // All lines share one transaction, so there is a single commit however many lines are
        // asked for.
        db::Transaction transaction(attachment, db::TransactionOptions::writing());
        transaction.start();
        for (int i = 1; i <= lines; ++i) {
            db::Statement statement(attachment, transaction);
            // The first arg fills the lowest marker, %1, with the document's key, and the second
            // fills %2 with the line's number. For i = 7 the item is named 'Товар номер 7 з
            // каталогу'.
            statement.prepare(QString::fromUtf8(kind->line).arg(1).arg(i));
            statement.execute();
        }
        transaction.commit();
    }
    program.start();
    // Refers into the started program, so it is valid only after start() and while program lives.
    TDBDataModule& module = program.started->module;

    // The template's extension decides, not the kind: a contract with an .xls template opens in
    // Calc. The same flag chooses the format of the conversion further down.
    const bool word = templatePath.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive);
    office::LibreOffice office;
    QElapsedTimer timer;
    timer.start();
    // Opening and closing the template once here keeps the office's start out of the fill times,
    // where it would weigh on the first run.
    if (word)
        office.openWriter(templatePath)->close();
    else
        office.openCalc(templatePath)->close();
    const double start = bench::seconds(timer.nsecsElapsed());

    printing::PrintRequest request;
    request.kind = kind->kind;
    request.key = 1;
    request.templatePath = templatePath;
    // Worked out once, outside the timed part; every run uses the same output base.
    request.outputBase = printing::documentFileName(module, kind->kind, 1);
    request.print = false;
    // The 20 and the zero repeat M_VAT_VAL and M_NR_VAL set above, and the "+" below repeats the
    // rate mark in the document's header.
    request.rates = {types::Money::fromUnits(20), types::Money()};
    request.vatRate = QStringLiteral("+");
    std::vector<double> fills, saves;
    QString saved;
    for (int run = 0; run < runs; ++run) {
        // Times within one run, both counted from the restart below. With opened at 0.4 s, filled
        // at 1.9 s and the end at 2.3 s, the fill is 1.5 s and the save 0.4 s; the 0.4 s before
        // the first mark belongs to neither.
        qint64 opened = 0, filled = 0;
        printing::PrintRunHooks hooks;
        // The phases are recognised by how the log lines begin, so these texts must match what
        // runPrint logs. If they stopped matching, both marks would stay 0, the fill would come
        // out as 0 and the save as the whole run.
        hooks.log = [&](const QString& line) {
            if (line.startsWith(QStringLiteral("- Початок обробки")))
                opened = timer.nsecsElapsed();
            else if (line.startsWith(QStringLiteral("- Запис файлу")))
                filled = timer.nsecsElapsed();
        };
        hooks.error = [](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); };
        hooks.show = [&](const QString& path) { saved = path; };
        // Resets the zero point that the hooks and the final reading share, so it must come right
        // before runPrint.
        timer.restart();
        printing::runPrint(module, office, request, hooks);
        const qint64 done = timer.nsecsElapsed();
        fills.push_back(bench::seconds(filled - opened));
        saves.push_back(bench::seconds(done - filled));
    }
    // Ended before the conversions, so that this office does not run beside the one being timed.
    office.shutdown();

    // The office's own conversion of the same template, with a profile made by a first run.
    QTemporaryDir convertDir;
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + convertDir.filePath(QStringLiteral("profile"));
    const QStringList convertArgs{profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                  word ? QStringLiteral("doc") : QStringLiteral("xls"), QStringLiteral("--outdir"),
                                  convertDir.filePath(QStringLiteral("out")), templatePath};
    std::vector<double> converts;
    // Runs once more than asked: run 0 creates the profile and is not recorded. Three runs mean
    // four conversions, of which three count.
    for (int run = 0; run <= runs; ++run) {
        timer.restart();
        QProcess soffice;
        soffice.start(QStringLiteral("soffice"), convertArgs);
        // Waits at most 300000 ms, five minutes, for one conversion. The time taken includes the
        // start and the exit of the process.
        soffice.waitForFinished(300000);
        if (run > 0)
            converts.push_back(bench::seconds(timer.nsecsElapsed()));
    }
    const double fill = bench::median(fills), save = bench::median(saves), convert = bench::median(converts);
    // With a fill of 1.5 s, a save of 0.5 s and a conversion of 4 s the ratio is 0.50; below 1 the
    // program is quicker than the conversion. The start is printed but left out of the ratio,
    // while each conversion includes the start of its own soffice.
    std::printf("file %s\nstart %.3f\nfill %.3f\nsave %.3f\nconvert %.3f\nratio %.2f\n", qPrintable(saved), start, fill,
                save, convert, (fill + save) / convert);
    return 0;
}
