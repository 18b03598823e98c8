#pragma once

#include "platform/db/attachment.h"
#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace data {

// A statement script: each statement stands between a "###" marker and the next "---";
// whatever lies outside such pairs is commentary.
struct SqlScript {
    QStringList statements;
    // Statements that start with "###" but have no closing "---": reported, never run.
    QStringList unterminated;
};

SqlScript parseSqlScript(const QString& text);
// Script files are plain text in the database's character set.
QString readScriptFile(const QString& path);

struct ScriptFailure {
    QString statement;
    QString message;
};

// Runs each statement in a transaction of its own, exactly as written (colons are no
// parameters); a failing one is rolled back and reported, and the next one follows.
std::vector<ScriptFailure> runSqlScript(db::Attachment& attachment, const SqlScript& script);

// A run that can be interrupted and resumed: it starts at statement `first`, and record(transaction,
// done) runs in each statement's transaction just before its commit (for a statement that failed,
// in a transaction of its own after the rollback), so what the run has done is committed together
// with the progress that says so. failed() hears of each failure as it happens, and committed()
// of each statement done, after its commit.
struct ScriptRun {
    int first = 0;
    std::function<void(db::Transaction& transaction, int done)> record;
    std::function<void(const ScriptFailure& failure)> failed;
    std::function<void(int done)> committed;
};
void runSqlScript(db::Attachment& attachment, const SqlScript& script, const ScriptRun& run);

} // namespace data
