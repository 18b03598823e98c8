#include "data/sqlscript.h"

#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1251.h"

#include <QFile>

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
        const qsizetype close = text.indexOf(Close, start);
        if (close < 0) {
            script.unterminated << text.mid(start).trimmed();
            break;
        }
        const QString statement = text.mid(start, close - start).trimmed();
        if (!statement.isEmpty())
            script.statements << statement;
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
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    for (const QString& sql : script.statements) {
        try {
            db::TransactionGuard guard(transaction);
            db::Statement statement(attachment, transaction);
            statement.prepare(sql, db::ParameterMode::Raw);
            statement.execute();
            guard.commit();
        } catch (const std::exception& e) {
            failures.push_back({sql, db::errorMessage(e)});
        }
    }
    for (const QString& sql : script.unterminated)
        failures.push_back({sql, QStringLiteral("Оператор без завершального маркера \"---\" не виконано.")});
    return failures;
}

} // namespace data
