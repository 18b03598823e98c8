#pragma once

#include "data/keylist.h"
#include "refbooks/storequeries.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Attachment;
class Transaction;
} // namespace db

// The bank registry's statements on table BANKS, keyed by the bank code (MFO), a text.
namespace refbooks::bankstore {

// Parameters B_MFO, B_NAME.
QString insertSql();
// The code may change: parameters newB_MFO, B_NAME and oldB_MFO. No row changed means the bank
// was deleted meanwhile.
QString updateSql();

// Empties the registry.
QString clearSql();

bool codeExists(db::Attachment& attachment, db::Transaction& transaction, const QString& code);

struct Statement {
    QString sql;
    StatementParams params;
};
// One DELETE per chunk of codes, each code a parameter of its own (codes are typed text and never
// stand in the statement), chunked like the integer key lists.
std::vector<Statement> deleteStatements(const QStringList& codes, int perChunk = data::KeysPerStatement);

} // namespace refbooks::bankstore
