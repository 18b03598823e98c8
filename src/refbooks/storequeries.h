#pragma once

#include "platform/db/value.h"

#include <QString>
#include <utility>
#include <vector>

namespace db {
class Attachment;
class Transaction;
} // namespace db

namespace refbooks {

using StatementParams = std::vector<std::pair<QString, db::Value>>;

// Whether the query gives any row, read in the caller's transaction (the save's own, so that a
// uniqueness read and the write it guards see the same database).
bool rowExists(db::Attachment& attachment, db::Transaction& transaction, const QString& sql,
               const StatementParams& params);

// Runs a statement with its parameters in the caller's transaction; returns the rows it changed.
int runStatement(db::Attachment& attachment, db::Transaction& transaction, const QString& sql,
                 const StatementParams& params = {});

} // namespace refbooks
