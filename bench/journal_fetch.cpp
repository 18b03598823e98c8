// Fetches every row of the journals' queries of one own firm through our database layer and, in
// the same run, through isql-fb to /dev/null, and reports the ratio and our peak memory.
//   bench_journal_fetch [DATABASE] [DOCUMENTS]
// A missing database is generated first (200,000 documents unless told otherwise).
#include "benchdata.h"

#include "platform/db/attachment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

struct Journal {
    const char* name;
    const char* sql;
};

// The journals' SELECTs as the program opens them: own firm, start date, the default order.
const Journal Journals[] = {
    {"PDRAFT", "SELECT P.* FROM pdraft P WHERE (P.P_MY_COMP=1) AND (P.P_DDATE>='01.01.2000') ORDER BY P_DDATE, P_KEY_ID"},
    {"DOG", "SELECT D.*, F.F_SNAME FROM dog D, firm F WHERE (D.D_MY_COMP=1) AND (D.D_DDATE>='01.01.2000') AND "
            "(F.F_KEY_ID=D.D_COMP_ID) ORDER BY D_DDATE, D_KEY_ID"},
    {"SCHET", "SELECT S.*, F.F_SNAME FROM schet S, firm F WHERE (S.S_MY_COMP=1) AND (S.S_DDATE>='01.01.2000') AND "
              "(F.F_KEY_ID=S.S_COMP_ID) ORDER BY S_DDATE, S_KEY_ID"},
    {"RASHOD", "SELECT R.*, F.F_SNAME FROM rashod R, firm F WHERE (R.R_MY_COMP=1) AND (R.R_DDATE>='01.01.2000') AND "
               "(F.F_KEY_ID=R.R_COMP_ID) ORDER BY R_DDATE, R_KEY_ID"},
    {"NALOG", "SELECT N.*, F.F_SNAME FROM nalog N, firm F WHERE (N.N_MY_COMP=1) AND (N.N_DDATE>='01.01.2000') AND "
              "(F.F_KEY_ID=N.N_COMP_ID) ORDER BY N_DDATE, N_KEY_ID"},
    {"VYPISKA", "SELECT V.*, F.F_SNAME FROM vypiska V, firm F WHERE (V.V_MY_COMP=1) AND (V.V_DDATE>='01.01.2000') AND "
                "(F.F_KEY_ID=V.V_COMP_ID) ORDER BY V_DDATE, V_KEY_ID"},
    {"NALOGIN", "SELECT N.*, F.F_SNAME FROM nalogin N, firm F WHERE (N.NIN_MY_COMP=1) AND (N.NIN_DDATE>='01.01.2000') "
                "AND (F.F_KEY_ID=N.NIN_COMP_ID) ORDER BY NIN_DDATE, NIN_KEY_ID"},
    {"MAIL_OUT", "SELECT ML.*, F.F_SNAME FROM mail_out ML, firm F WHERE (ML.ML_MY_COMP=1) AND (ML.ML_DDATE>='01.01.2000') "
                 "AND (F.F_KEY_ID=ML.ML_COMP_ID) ORDER BY ML_DDATE, ML_KEY_ID"},
    {"FIRM", "SELECT * FROM firm ORDER BY F_SNAME, F_KEY_ID"},
    {"TOVAR", "SELECT T.* FROM tovar T ORDER BY TV_SNAME"},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString database = args.size() > 1 ? args[1] : QDir::temp().filePath(QStringLiteral("kvx-bench.fdb"));
    if (!QFile::exists(database)) {
        bench::DataSize size;
        if (args.size() > 2)
            size.documents = args[2].toInt();
        std::printf("generating %d documents into %s\n", size.documents, qPrintable(database));
        bench::generateDatabase(database, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), size);
    }

    QString script = QStringLiteral("SET HEADING OFF;\n");
    for (const Journal& j : Journals)
        script += QString::fromUtf8(j.sql) + QStringLiteral(";\n");

    db::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");

    // Warm the page cache once for both sides.
    bench::runIsql(database, script);

    double best = 1e9, bestIsql = 1e9;
    long rows = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        db::Attachment attachment;
        attachment.attach(params);
        db::Transaction transaction(attachment, db::TransactionOptions::reading());
        rows = 0;
        for (const Journal& j : Journals) {
            db::Statement select(attachment, transaction);
            select.prepare(QString::fromUtf8(j.sql));
            select.execute();
            while (select.fetch()) {
                for (int c = 0; c < select.columnCount(); ++c)
                    (void)select.value(c).toVariant();
                ++rows;
            }
        }
        transaction.commit();
        attachment.detach();
        best = std::min(best, bench::seconds(timer.nsecsElapsed()));
        bestIsql = std::min(bestIsql, bench::runIsql(database, script).seconds);
    }
    const auto isql = bench::runIsql(database, script);
    std::printf("journal fetch: %ld rows; ours %.3f s, isql-fb %.3f s, ratio %.2f; peak memory ours %ld KiB, "
                "isql-fb %ld KiB\n",
                rows, best, bestIsql, best / bestIsql, bench::ownPeakKiB(), isql.peakKiB);
    return 0;
}
