#pragma once

#include "platform/db/attachment.h"
#include "platform/db/transaction.h"

#include <QDate>

// What the schema upgrade keeps in the database besides DB_VER, in table DB_VER_RUN, which the
// upgrade creates in a database that lacks it: row 0 is the claim that one upgrade holds while it
// runs, so that a second start waits for it; row N holds how many statements of script N are
// committed, so that an interrupted script resumes after the last of them.
namespace data {

// MAX(DB_VER), 0 for none.
int recordedSchemaVersion(db::Attachment& attachment);

// Holds the claim from construction (waiting while another upgrade holds it) to destruction, on
// a transaction of its own that is never committed: a start that is killed lets go of it too.
class UpgradeClaim {
public:
    explicit UpgradeClaim(db::Attachment& attachment);
    ~UpgradeClaim();
    UpgradeClaim(const UpgradeClaim&) = delete;
    UpgradeClaim& operator=(const UpgradeClaim&) = delete;

private:
    db::Transaction m_transaction;
};

// Statements of the script already committed (0 for a script not started), and a row for it.
int startedStatements(db::Attachment& attachment, int script);
// Within the transaction of the statement that makes `done` statements of the script.
void recordStatements(db::Attachment& attachment, db::Transaction& transaction, int script, int done);
// The script is done: its DB_VER row, and its progress row gone, in one transaction.
void recordScriptDone(db::Attachment& attachment, int script, QDate today);

} // namespace data
