/*
 * Builds a new database in a fixed order: the script is parsed before the file is created, and the
 * first firm is inserted after the script has run.
 */
#include "data/databasecreation.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace data {

void insertFirstOwnFirm(db::Attachment& attachment)
{
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    db::TransactionGuard guard(transaction);
    db::Statement insert(attachment, transaction);
    insert.prepare(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME) VALUES ('COMPANY')"));
    insert.execute();
    guard.commit();
}

std::vector<ScriptFailure> createDatabaseFromScript(const db::ConnectionParams& params, const QString& scriptPath)
{
    const SqlScript script = parseSqlScript(readScriptFile(scriptPath));
    db::Attachment attachment;
    attachment.create(params);
    auto failures = runSqlScript(attachment, script);
    // Reached even when script statements failed, as those are collected and returned; the insert
    // itself needs the MY_FIRM table to exist by now.
    insertFirstOwnFirm(attachment);
    attachment.detach();
    return failures;
}

} // namespace data
