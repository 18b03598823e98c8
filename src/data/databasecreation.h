#pragma once

#include "data/sqlscript.h"
#include "platform/db/attachment.h"

namespace data {

// A new database: the empty file, its structure from the script, and its first own firm.
// Returns the statements of the script that failed.
std::vector<ScriptFailure> createDatabaseFromScript(const db::ConnectionParams& params, const QString& scriptPath);

// The first own firm every new database starts with.
void insertFirstOwnFirm(db::Attachment& attachment);

} // namespace data
