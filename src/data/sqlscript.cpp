/*
 * Cuts a text into SQL statements by its markers and runs them one after another on one
 * attachment. Parsing touches no database. The runner gives each statement a guarded transaction
 * and turns an exception into a failure report, so one bad statement does not stop the rest. The
 * overload that returns a list is the resumable runner with only its failure callback set.
 */
#include "data/sqlscript.h"

#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1251.h"

#include <QFile>
#include <algorithm>

namespace data {

namespace {
const QString Open = QStringLiteral("###");
const QString Close = QStringLiteral("---");
} // namespace

SqlScript parseSqlScript(const QString& text)
{
    SqlScript script;
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = text.indexOf(Open, at);
        if (open < 0)
            break;
        const qsizetype start = open + Open.size();
        // A further "###" before the "---" belongs to the statement: "### a ### b ---" gives the
        // single statement "a ### b".
        const qsizetype close = text.indexOf(Close, start);
        if (close < 0) {
            script.unterminated << text.mid(start).trimmed();
            break;
        }
        const QString statement = text.mid(start, close - start).trimmed();
        if (!statement.isEmpty())
            script.statements << statement;
        // The search goes on behind the closing marker: "###A---x###B---" gives A and B, and x is
        // dropped.
        at = close + Close.size();
    }
    return script;
}

QString readScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::UsageError(QStringLiteral("Не вдалося прочитати файл %1.").arg(path));
    return text::decodeCp1251(file.readAll());
}

std::vector<ScriptFailure> runSqlScript(db::Attachment& attachment, const SqlScript& script)
{
    std::vector<ScriptFailure> failures;
    ScriptRun run;
    run.failed = [&](const ScriptFailure& f) { failures.push_back(f); };
    runSqlScript(attachment, script, run);
    return failures;
}

void runSqlScript(db::Attachment& attachment, const SqlScript& script, const ScriptRun& run)
{
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    // A count passed to record() is also the index to resume at: after done = 3, first = 3 goes on
    // with the fourth statement. A negative first starts at the beginning.
    for (int i = std::max(run.first, 0); i < script.statements.size(); ++i) {
        const QString& sql = script.statements[i];
        try {
            db::TransactionGuard guard(transaction);
            db::Statement statement(attachment, transaction);
            statement.prepare(sql, db::ParameterMode::Raw);
            statement.execute();
            if (run.record)
                run.record(transaction, i + 1);
            guard.commit();
        } catch (const std::exception& e) {
            if (run.failed)
                run.failed({sql, db::errorMessage(e)});
            // A failed statement counts as done too, so a resumed run does not try it again. An
            // exception from this block ends the whole run.
            if (run.record) {
                db::TransactionGuard guard(transaction);
                run.record(transaction, i + 1);
                guard.commit();
            }
        }
        if (run.committed)
            run.committed(i + 1);
    }
    if (run.failed)
        for (const QString& sql : script.unterminated)
            run.failed({sql, QStringLiteral("Оператор без завершального маркера \"---\" не виконано.")});
}

} // namespace data
