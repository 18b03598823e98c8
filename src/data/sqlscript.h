#pragma once

#include "platform/db/attachment.h"

#include <QString>
#include <QStringList>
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

} // namespace data
