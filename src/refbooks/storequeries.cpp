/*
 * Runs parameterised SQL in a transaction the caller passes in, either to learn whether a row
 * exists or to change rows. Neither function commits or rolls back, so that stays with the caller.
 */
#include "refbooks/storequeries.h"

#include "platform/db/statement.h"

namespace refbooks {

bool rowExists(db::Attachment& attachment, db::Transaction& transaction, const QString& sql,
               const StatementParams& params)
{
    db::Statement query(attachment, transaction);
    query.prepare(sql);
    for (const auto& [name, value] : params)
        query.setParameter(name, value);
    query.execute();
    // One fetch is enough, since only the presence of a row matters.
    const bool found = query.fetch();
    query.close();
    return found;
}

int runStatement(db::Attachment& attachment, db::Transaction& transaction, const QString& sql,
                 const StatementParams& params)
{
    db::Statement statement(attachment, transaction);
    statement.prepare(sql);
    for (const auto& [name, value] : params)
        statement.setParameter(name, value);
    statement.execute();
    return statement.rowsAffected();
}

} // namespace refbooks
