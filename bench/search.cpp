// The advanced search over the invoices' notes, all users, the whole period ("Всі"), on the generated
// database: the statement the search window builds, opened and fetched to its last row through the
// program's dataset, against isql-fb running the same statement (its values written in) in the same run.
//   bench_search --db PATH [--runs R] [--server NAME]   (make PATH with bench_generate; medians of R runs)
#include "benchdata.h"
#include "benchrun.h"

#include "platform/dataset/querydataset.h"
#include "platform/db/attachment.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "refbooks/searchkinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>

namespace {

const char* const Usage = "bench_search --db PATH [--runs R] [--server NAME]";
const QString SearchText = QStringLiteral("ґрунт");

refbooks::SearchRequest notesSearch()
{
    refbooks::SearchRequest request;
    request.text = SearchText;
    request.fields[0] = 2; // "Примітки"
    request.from = QDate(1990, 1, 1);
    request.to = os::today();
    request.ownFirm = db::Value(1);
    return request;
}

// The statement with its values written in, for isql-fb, which takes no parameters.
QString literalSql(const refbooks::SearchStatement& statement)
{
    QString sql = statement.sql;
    for (const auto& [name, value] : statement.params) {
        QString literal;
        if (name.endsWith(QLatin1String("DDATE1")) || name.endsWith(QLatin1String("DDATE2")))
            literal = QStringLiteral("'") +
                      value.toTimestamp().date().toString(QStringLiteral("yyyy-MM-dd")) +
                      (name.endsWith(QLatin1String("2")) ? QStringLiteral(" 23:59:59.9999'") : QStringLiteral("'"));
        else if (name == QLatin1String("SEARCH_TEXT"))
            literal = QStringLiteral("'") + value.toString() + QStringLiteral("'");
        else
            literal = value.toString();
        sql.replace(QStringLiteral(":") + name + QStringLiteral(")"), literal + QStringLiteral(")"));
        sql.replace(QStringLiteral(":") + name + QStringLiteral(" "), literal + QStringLiteral(" "));
    }
    return sql;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::readOptions(argc, argv, Usage);
    const refbooks::SearchStatement statement =
        refbooks::buildSearchStatement(*refbooks::searchKindOf(QStringLiteral("SchetQuery")), notesSearch());
    const QString script = QStringLiteral("SET HEADING OFF;\n") + literalSql(statement) + QStringLiteral(";\n");

    db::ConnectionParams params;
    params.database = options.connection();
    params.user = QStringLiteral("SYSDBA");

    std::vector<double> ours, floor;
    int rows = 0, floorRows = 0;
    for (int run = 0; run < options.runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            db::Attachment attachment;
            attachment.attach(params);
            db::Transaction transaction(attachment, db::TransactionOptions::reading());
            dataset::QueryDataSet results(attachment, transaction);
            results.setSql(statement.sql);
            for (const auto& [name, value] : statement.params)
                results.setParam(name, value);
            results.open();
            rows = results.recordCount();
        }
        ours.push_back(bench::seconds(timer.nsecsElapsed()));
        floor.push_back(bench::runIsql(options.connection(), script).seconds);
    }
    // The same statement counted by isql-fb, so both read the same rows.
    QString counting = literalSql(statement);
    counting.replace(QRegularExpression(QStringLiteral("^SELECT .*? FROM ")), QStringLiteral("SELECT COUNT(*) FROM "));
    counting.truncate(counting.indexOf(QStringLiteral(" ORDER BY")));
    floorRows = bench::runIsql(options.connection(), QStringLiteral("SET HEADING OFF;\n") + counting + QStringLiteral(";\n"),
                               bench::IsqlOutput::Kept)
                    .output.trimmed()
                    .toInt();
    std::printf("rows found %d, isql-fb counts %d\n", rows, floorRows);
    bench::printRatio("notes_search", bench::median(ours), bench::median(floor));
    return 0;
}
