// Fetches every row of the journals' queries of one own firm through our database layer and, in
// the same run, through isql-fb to /dev/null, and reports the ratio and our peak memory.
//   bench_journal_fetch [DATABASE] [DOCUMENTS]
// A missing database is generated first (200,000 documents unless told otherwise).
#include "benchdata.h"

#include "data/listqueries.h"
#include "platform/db/attachment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// The journals as the program opens them: one own firm, every date, the default order.
const char* const JournalNames[] = {"PDraftQuery", "DogQuery", "SchetQuery", "RashodQuery", "NalogQuery",
                                    "VypiskaQuery", "NalogInQuery", "MailOutQuery", "FirmQuery", "TovarQuery"};
const QDate StartDate(2000, 1, 1);

QString journalSql(const char* name)
{
    const data::ListQueryDef* def = data::findListQueryDef(QString::fromLatin1(name));
    return data::listQuerySql(*def, QString::fromLatin1(def->startSort));
}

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
    for (const char* name : JournalNames)
        script += bench::literalJournalSql(journalSql(name), 1, StartDate) + QStringLiteral(";\n");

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
        for (const char* name : JournalNames) {
            const data::ListQueryDef* def = data::findListQueryDef(QString::fromLatin1(name));
            db::Statement select(attachment, transaction);
            select.prepare(journalSql(name));
            if (select.hasParameter(QStringLiteral("M_KEY_ID")))
                select.setParameter(QStringLiteral("M_KEY_ID"), 1);
            if (*def->dateParam)
                select.setParameter(QString::fromLatin1(def->dateParam), StartDate);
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
