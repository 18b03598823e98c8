/*
 * Brings a database up to date by running numbered SQL scripts that lie in a folder beside it.
 * Both upgradeDatabase overloads end in upgrade(), which finds the scripts above the recorded
 * version, takes a claim, looks again, runs what is left and records each script as done. Files
 * then move to the second folder, and what remains in the first is swept after them. The two query
 * functions at the end only look at the folder and need no database.
 */
#include "data/schemaupgrade.h"

#include "common/statustext.h"
#include "data/sqlscript.h"
#include "data/upgradefiles.h"
#include "data/upgradeprogress.h"
#include "platform/os/clock.h"
#include "platform/text/cp1251.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace data {

namespace {

// The search, the sweep and the waiting check all stop at this number: a file "101.sql" would be
// neither run nor moved.
constexpr int LastScriptNumber = 100;

QString scriptName(int n) { return QStringLiteral("%1.sql").arg(n); }

QString logEntry(const QString& script, const QString& statement, const QString& message)
{
    return os::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("  ") +
           script + u'\n' + statement + QStringLiteral("\nError: ") + message + QStringLiteral("\n\n");
}

struct PendingScript {
    int number = 0;
    QString path;
};

struct ScriptFiles {
    QList<PendingScript> pending;
    // A link is no script: it is never run and stays where it is.
    QStringList links;
};

// Probes the names by number instead of listing the folder, so the scripts come in numeric order,
// 2 before 10, and gaps do no harm. Version 97 looks for 98, 99 and 100; version 100 or more finds
// nothing.
ScriptFiles scriptsNewerThan(const QDir& scripts, int version)
{
    ScriptFiles files;
    for (int n = version + 1; n <= LastScriptNumber; ++n) {
        const QString path = scripts.filePath(scriptName(n));
        // Tested before exists(), which follows links: a link to a real file would otherwise
        // become a pending script, and a broken one would go unnoticed.
        if (isSymbolicLink(path))
            files.links << scriptName(n);
        else if (QFileInfo::exists(path))
            files.pending.append({n, path});
    }
    return files;
}

// Shows "Оновлення бази даних: N з M" over the statements of every script this start runs.
class UpgradeProgressText {
public:
    explicit UpgradeProgressText(int total) : m_total(total) {}
    void advance(int statements)
    {
        m_done += statements;
        SetStatusText(QStringLiteral("Оновлення бази даних: %1 з %2").arg(m_done).arg(m_total));
    }

private:
    int m_total;
    int m_done = 0;
};

QDir scriptFolder(const QString& databasePath) { return QDir(QFileInfo(databasePath).path() + QStringLiteral("/upd")); }

SchemaUpgradeResult upgrade(const db::ConnectionParams& params, const QString& databasePath,
                            std::optional<int> recordedVersion, QDate today)
{
    db::Attachment attachment;
    // Without a version from the caller the attachment is needed at once to read it; otherwise it
    // waits until a script is found.
    if (!recordedVersion) {
        attachment.attach(params);
        recordedVersion = recordedSchemaVersion(attachment);
    }

    QString folder = QFileInfo(databasePath).path();
    // Only a database in the root folder has a path that already ends with a slash.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QDir scripts(folder + QStringLiteral("upd"));
    const QDir done(folder + QStringLiteral("upd_ok"));
    QDir().mkpath(scripts.path());
    QDir().mkpath(done.path());

    SchemaUpgradeResult result;
    const UpgradeLog log(done.path());
    result.logPath = log.path();
    result.versionBefore = *recordedVersion;

    // This first look is made without the claim and decides only whether to attach and claim at
    // all. What really runs is settled by the second look below.
    const ScriptFiles found = scriptsNewerThan(scripts, result.versionBefore);
    if (!found.pending.isEmpty() && !attachment.isAttached())
        attachment.attach(params);
    // A link stays in the folder, so it is logged again on each upgrade while its number is above
    // the recorded version.
    for (const QString& link : found.links)
        log.append(logEntry(link, QString(), QStringLiteral("Файл є символьним посиланням: сценарій не виконано.")));
    if (!found.pending.isEmpty()) {
        // One upgrade at a time: a second start waits here, then finds the scripts done.
        const UpgradeClaim claim(attachment);
        struct Loaded {
            PendingScript file;
            SqlScript script;
            int started = 0;
        };
        QList<Loaded> toRun;
        int total = 0;
        // The version is read again under the claim, because another start may have raised it
        // since the first look. All scripts are parsed before any runs, so that the progress text
        // knows its total.
        for (const PendingScript& file : scriptsNewerThan(scripts, recordedSchemaVersion(attachment)).pending) {
            const std::optional<QByteArray> text = readUpgradeScript(file.path);
            if (!text)
                continue; // moved by the upgrade that ran meanwhile
            Loaded loaded{file, parseSqlScript(text::decodeCp1251(*text)), startedStatements(attachment, file.number)};
            total += int(loaded.script.statements.size());
            toRun.append(std::move(loaded));
        }
        UpgradeProgressText progress(total);
        for (const Loaded& loaded : toRun) {
            const int n = loaded.file.number;
            // Statements committed by an interrupted start count as done at once: 4 of 10 shows 4
            // before the fifth runs. The minimum keeps the count within the total if the file now
            // holds fewer statements than were recorded.
            progress.advance(std::min(loaded.started, int(loaded.script.statements.size())));
            ScriptRun run;
            run.first = loaded.started;
            // The count is written through the transaction handed in, so it is committed or rolled
            // back together with that transaction's other work.
            run.record = [&](db::Transaction& transaction, int statements) {
                recordStatements(attachment, transaction, n, statements);
            };
            run.committed = [&](int) { progress.advance(1); };
            // A failure is only logged and counted. The script is still recorded as done
            // afterwards, so its failed statements are not tried again at the next start.
            run.failed = [&](const ScriptFailure& failure) {
                log.append(logEntry(scriptName(n), failure.statement, failure.message));
                ++result.failedStatements;
            };
            runSqlScript(attachment, loaded.script, run);
            // Recorded before the move: a start killed in between finds the script done and
            // moves it unrun.
            recordScriptDone(attachment, n, today);
            QFile::rename(loaded.file.path, done.filePath(scriptName(n)));
            result.scriptsRun << n;
        }
    }

    // Sweeps up the older scripts, those an interrupted start had recorded but not moved, and
    // those whose rename above did not succeed. QFile::rename does not overwrite, so a file of the
    // same name is removed from the target first.
    for (int n = 1; n <= LastScriptNumber; ++n) {
        const QString path = scripts.filePath(scriptName(n));
        if (!QFileInfo::exists(path) || isSymbolicLink(path))
            continue;
        QFile::remove(done.filePath(scriptName(n)));
        QFile::rename(path, done.filePath(scriptName(n)));
    }
    if (attachment.isAttached())
        attachment.detach();
    return result;
}

} // namespace

SchemaUpgradeResult upgradeDatabase(const db::ConnectionParams& params, const QString& databasePath, QDate today)
{
    return upgrade(params, databasePath, std::nullopt, today);
}

SchemaUpgradeResult upgradeDatabase(const db::ConnectionParams& params, const QString& databasePath,
                                    int recordedVersion, QDate today)
{
    return upgrade(params, databasePath, recordedVersion, today);
}

bool upgradeScriptsNewerThan(const QString& databasePath, int version)
{
    // Links do not count here, as only pending scripts are looked at.
    return !scriptsNewerThan(scriptFolder(databasePath), version).pending.isEmpty();
}

bool upgradeScriptsWaiting(const QString& databasePath)
{
    for (const QString& name : scriptFolder(databasePath).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        bool numbered = false;
        const int n = name.chopped(4).toInt(&numbered);
        // Comparing with the rebuilt name rejects spellings the upgrade would not look for:
        // "05.sql" reads as 5, but script 5 is "5.sql".
        if (numbered && n >= 1 && n <= LastScriptNumber && name == scriptName(n))
            return true;
    }
    return false;
}

} // namespace data
