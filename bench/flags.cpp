// Marks and subordinate documents on a generated database: today's date as the status of 1,000
// selected contracts (the status and 1,000 letters in one transaction), and the subordinate
// documents of a firm with 5,000 documents listed in their window; each against isql-fb running
// the same statements in the same run.
//   bench_flags [--runs R]   (5 runs unless told otherwise)
// Prints `status`, `status_isql`, `status_ratio`, `slave`, `slave_isql`, `slave_ratio` (seconds, the
// median of the runs), one per line.
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"

#include "data/dbdatamodule.h"
#include "data/docflags.h"
#include "data/slavedocs.h"
#include "documents/slavedocsform.h"
#include "mainwindow/kvxmainform.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Contracts = 1000;
// What the contracts leave is split over five other kinds, (5000 - 1000) / 5 = 800 each. The
// difference must stay a multiple of 5, or the listing comes out short of this number.
constexpr int FirmDocuments = 5000;
// Must be a key that no generated firm has: the count of 5,000 holds only if the firm has no other
// documents.
constexpr int BusyFirm = 900001;
// statusScript() spells this date out as '2026-12-15', so the two have to change together.
const QDate Today(2026, 12, 15);

// The 1,000 contracts (keys from 800001) and the firm's 5,000 documents over the six kinds.
void addBenchDocuments(db::Attachment& attachment)
{
    bench::exec(attachment, QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_ADDR1) VALUES (%1, 'Busy', "
                                    "'Busy firm Ltd', 'Kyiv, Main street 1')")
                         .arg(BusyFirm));
    bench::exec(attachment, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                    "INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_TOTAL) "
                                    "VALUES (800000 + :I, 1, 'S-' || :I, '2026-12-01', %2, 100); I = I + 1; END END")
                         .arg(Contracts)
                         .arg(BusyFirm));
    const struct {
        const char* table;
        const char* prefix;
        // Added to I, so the keys start one above it: 810001 to 810800 for SCHET.
        int first;
    } kinds[] = {{"SCHET", "S_", 810000}, {"RASHOD", "R_", 820000}, {"NALOG", "N_", 830000},
                 {"VYPISKA", "V_", 840000}, {"PDRAFT", "P_", 850000}};
    // 1,000 of the contracts are the firm's: 4,000 more documents over the other kinds.
    for (const auto& kind : kinds)
        bench::exec(attachment, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO %2 (%3KEY_ID, %3MY_COMP, %3NUMBER, %3DDATE, %3COMP_ID, %3TOTAL) "
                                        "VALUES (%4 + :I, 1 + MOD(:I, 2), 'N-' || :I, '2026-11-01', %5, 12.5); "
                                        "I = I + 1; END END")
                             .arg((FirmDocuments - Contracts) / 5)
                             .arg(QLatin1String(kind.table), QLatin1String(kind.prefix))
                             .arg(kind.first)
                             .arg(BusyFirm));
}

// Must give the same keys as the insert into DOG above, 800001 to 801000.
data::KeyList contractKeys()
{
    data::KeyList keys;
    for (int i = 1; i <= Contracts; ++i)
        keys.push_back(800000 + i);
    return keys;
}

// The result goes inside IN (...), so the list must not be empty: IN () is not valid SQL.
QString keyText(const data::KeyList& keys)
{
    QStringList texts;
    for (int key : keys)
        texts << QString::number(key);
    return texts.join(u',');
}

QString sqlText(const QString& text)
{
    // replace() changes the string it is called on, hence the copy. O'Neil becomes 'O''Neil'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The statements of the status write as literals: the update, the read by key, a letter a document.
QString statusScript(const QString& status)
{
    const QString keys = keyText(contractKeys());
    QString script = QStringLiteral("UPDATE DOG SET D_STATUS = '%1' WHERE D_KEY_ID IN (%2);\n").arg(status, keys);
    script += QStringLiteral("SELECT D_KEY_ID, D_NUMBER, D_DDATE, F_KEY_ID, F_LNAME, F_ADDR1 FROM DOG LEFT JOIN FIRM ON "
                             "D_COMP_ID = F_KEY_ID WHERE D_KEY_ID IN (%1);\n")
                  .arg(keys);
    // The literals repeat what main() passes to SetStatusRows(): own firm 1, the same day, a sum
    // of 1 and the user bench, by which the letters are deleted later. The note is filled in last,
    // so a percent sign in it cannot be taken for a place marker.
    for (int i = 1; i <= Contracts; ++i)
        script += QStringLiteral("INSERT INTO MAIL_OUT (ML_MY_COMP, ML_DDATE, ML_COMP_ID, ML_COMP_NAME, ML_COMP_ADDR, "
                                 "ML_TOTAL, ML_NOTES, ML_ACTIVE, ML_USERNAME) VALUES (1, '2026-12-15', %1, "
                                 "'Busy firm Ltd', 'Kyiv, Main street 1', 1, %2, 1, 'bench');\n")
                      .arg(BusyFirm)
                      .arg(sqlText(data::postingNote(data::DocKind::Dog, QStringLiteral("S-%1").arg(i),
                                                     QDate(2026, 12, 1), QStringLiteral("Busy firm Ltd"))));
    // Puts the commit into the measured script and makes the letters visible to the attachment
    // that deletes them.
    return script + QStringLiteral("COMMIT;\n");
}

// The six reads of the firm's subordinate documents.
QString slaveScript()
{
    QString script;
    for (data::DocKind kind : {data::DocKind::Dog, data::DocKind::Schet, data::DocKind::Rashod, data::DocKind::Nalog,
                               data::DocKind::Vypiska, data::DocKind::PDraft}) {
        const data::DocKindInfo& info = data::docKind(kind);
        // Table and column names come from data::docKind(), so one template serves six tables. The
        // first arg() fills %1 to %7 in one pass and leaves %8 for the firm's key.
        script += QStringLiteral("SELECT %1, %2, %3, %4, M_SNAME FROM %5 JOIN MY_FIRM ON %6 = M_KEY_ID WHERE %7 IN "
                                 "(%8);\n")
                      .arg(QLatin1String(info.keyColumn), QLatin1String(info.numberColumn), info.column("DDATE"),
                           info.column("TOTAL"), QLatin1String(info.table), QLatin1String(info.ownFirmColumn),
                           QLatin1String(info.firmColumn))
                      .arg(BusyFirm);
    }
    return script;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerMessagesWithOk();
    const int runs = bench::countOption(app.arguments(), QStringLiteral("--runs"), 5);

    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("KVX.gdb"));
    // Two own firms, because the added documents alternate between own firms 1 and 2 and the
    // listing script joins MY_FIRM.
    bench::generateDatabase(database, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), {2, 300, 200, 20000});
    db::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");
    {
        // The block ends the attachment's life before the file is copied.
        db::Attachment attachment;
        attachment.attach(params);
        addBenchDocuments(attachment);
    }
    // The embedded engine holds its database for itself: isql-fb works on a copy.
    db::ConnectionParams twin = params;
    // Copied after the extra documents are added and before the program starts, so both sides
    // begin with the same rows.
    twin.database = folder.filePath(QStringLiteral("TWIN.gdb"));
    QFile::copy(database, twin.database);

    bench::StartedProgram program(bench::programFolder(folder.path() + u'/', database));
    TKVXMainForm& mainForm = program.mainForm;
    TDBDataModule& module = program.module;

    const QString status = text::dateToStr(Today);
    const data::KeyList keys = contractKeys();
    const auto clearLetters = [](db::Attachment& attachment) {
        bench::exec(attachment, QStringLiteral("DELETE FROM MAIL_OUT WHERE ML_USERNAME = 'bench'"));
    };
    const auto ours = [&] {
        QElapsedTimer timer;
        timer.start();
        data::SetStatusRows(module, data::DocKind::Dog, keys, status,
                            data::PostingLetters{1, Today, types::Money::fromUnits(1), QStringLiteral("bench")});
        // Taken before the letters are deleted, so the clean-up is not counted and the next call
        // finds none of them left. The status is not reset: from the second call on, the update
        // writes the value already there, in the program's database as in the copy.
        const double seconds = bench::seconds(timer.nsecsElapsed());
        module.RunUpdate([&] {
            module.MainUpdateQuery.setSql(QStringLiteral("DELETE FROM MAIL_OUT WHERE ML_USERNAME = 'bench'"));
            module.MainUpdateQuery.execute();
        });
        return seconds;
    };
    const auto isql = [&](const QString& script, bool letters) {
        const double seconds = bench::runIsql(twin.database, script).seconds;
        if (letters) {
            // Scoped so that this attachment is gone before the next isql-fb run opens the copy.
            db::Attachment cleaner;
            cleaner.attach(twin);
            clearLetters(cleaner);
        }
        return seconds;
    };
    const auto slaves = [&] {
        QElapsedTimer timer;
        timer.start();
        // The time covers building the form, filling its list of kinds and listing the rows. A
        // count other than 5,000 is reported on stderr, but the time is still returned.
        TSlaveDocsForm form(module, mainForm, nullptr);
        form.SlaveDocsCB->addItems(data::slaveKindWords(data::SlaveMaster::Firm));
        form.MasterDataSet = module.FirmQuery;
        form.MasterKeys = {BusyFirm};
        form.ShowSlaveDocs(QStringLiteral("всі"));
        if (form.SlaveRows().size() != size_t(FirmDocuments))
            std::fprintf(stderr, "listed %zu documents\n", form.SlaveRows().size());
        return bench::seconds(timer.nsecsElapsed());
    };
    const QString statusSql = statusScript(status);
    const QString slaveSql = slaveScript();
    // One round with its times thrown away warms up both sides and leaves the status written, so
    // the measured runs repeat the same work.
    ours();
    isql(statusSql, true);
    slaves();
    isql(slaveSql, false);

    std::vector<double> statusOurs, statusIsql, slaveOurs, slaveIsql;
    // The program and isql-fb take turns within a run, so a slow spell of the computer tends to
    // fall on both rather than on one side.
    for (int run = 0; run < runs; ++run) {
        statusOurs.push_back(ours());
        statusIsql.push_back(isql(statusSql, true));
        slaveOurs.push_back(slaves());
        slaveIsql.push_back(isql(slaveSql, false));
    }
    // The ratio is between the two medians, not a median of each run's ratio; below 1 means the
    // program took less time than isql-fb.
    std::printf("status %.4f\nstatus_isql %.4f\nstatus_ratio %.2f\n", bench::median(statusOurs), bench::median(statusIsql),
                bench::median(statusOurs) / bench::median(statusIsql));
    std::printf("slave %.4f\nslave_isql %.4f\nslave_ratio %.2f\n", bench::median(slaveOurs), bench::median(slaveIsql),
                bench::median(slaveOurs) / bench::median(slaveIsql));
    return 0;
}
