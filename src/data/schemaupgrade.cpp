#include "data/schemaupgrade.h"

#include "data/sqlscript.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace data {

namespace {

constexpr int LastScriptNumber = 100;

QString scriptName(int n) { return QStringLiteral("%1.sql").arg(n); }

int recordedVersion(db::Attachment& attachment)
{
    db::Transaction transaction(attachment, db::TransactionOptions::reading());
    db::Statement select(attachment, transaction);
    select.prepare(QStringLiteral("SELECT MAX(DB_VER) AS DBMX FROM DB_VER"));
    select.execute();
    const int version = select.fetch() ? select.value(0).toInt() : 0;
    select.close();
    transaction.commit();
    return version;
}

void recordScript(db::Attachment& attachment, int n, QDate today)
{
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    db::TransactionGuard guard(transaction);
    db::Statement insert(attachment, transaction);
    insert.prepare(QStringLiteral("INSERT INTO DB_VER (DB_VER, DB_DONE, DB_DDATE) VALUES (:N, 1, :D)"));
    insert.setParameter(QStringLiteral("N"), n);
    insert.setParameter(QStringLiteral("D"), today);
    insert.execute();
    guard.commit();
}

class UpgradeLog {
public:
    explicit UpgradeLog(QString path) : m_path(std::move(path)) {}

    void failure(int script, const ScriptFailure& f)
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        QTextStream out(&file);
        out << os::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) << "  "
            << scriptName(script) << "\n"
            << f.statement << "\n"
            << "Error: " << f.message << "\n\n";
    }

private:
    QString m_path;
};

} // namespace

SchemaUpgradeResult upgradeDatabase(const db::ConnectionParams& params, const QString& databasePath, QDate today)
{
    db::Attachment attachment;
    attachment.attach(params);

    QString folder = QFileInfo(databasePath).path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QDir scripts(folder + QStringLiteral("upd"));
    const QDir done(folder + QStringLiteral("upd_ok"));
    QDir().mkpath(scripts.path());
    QDir().mkpath(done.path());

    SchemaUpgradeResult result;
    result.logPath = done.filePath(QStringLiteral("upgrade.log"));
    UpgradeLog log(result.logPath);
    result.versionBefore = recordedVersion(attachment);

    for (int n = result.versionBefore + 1; n <= LastScriptNumber; ++n) {
        const QString path = scripts.filePath(scriptName(n));
        if (!QFileInfo::exists(path))
            continue;
        const SqlScript script = parseSqlScript(readScriptFile(path));
        for (const ScriptFailure& failure : runSqlScript(attachment, script)) {
            log.failure(n, failure);
            ++result.failedStatements;
        }
        // A script of that name already in the done folder keeps this one here; the clean-up
        // below replaces it.
        QFile::rename(path, done.filePath(scriptName(n)));
        recordScript(attachment, n, today);
        result.scriptsRun << n;
    }

    for (int n = 1; n <= LastScriptNumber; ++n) {
        const QString path = scripts.filePath(scriptName(n));
        if (!QFileInfo::exists(path))
            continue;
        QFile::remove(done.filePath(scriptName(n)));
        QFile::rename(path, done.filePath(scriptName(n)));
    }
    attachment.detach();
    return result;
}

} // namespace data
