/*
 * Keeps the progress of a schema upgrade in DB_VER_RUN and its finished scripts in DB_VER. The
 * claim comes first, as its constructor creates the table that the progress functions use. For a
 * script, startedStatements then makes sure of the row, recordStatements updates it and
 * recordScriptDone removes it. The queries and inserts run in short transactions of their own; the
 * claim instead stays uncommitted while its object lives, and recordStatements joins the caller's
 * transaction.
 */
#include "data/upgradeprogress.h"

#include "platform/db/conflictretry.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"

#include <chrono>
#include <optional>
#include <thread>

namespace data {

namespace {

// Script numbers share the DVR_SCRIPT key with this row, so no script may be numbered 0.
constexpr int ClaimRow = 0;

// Statements with a key bind it as :K.
db::Value firstValue(db::Attachment& attachment, const QString& sql, std::optional<int> key = {})
{
    db::Transaction transaction(attachment, db::TransactionOptions::reading());
    db::Statement select(attachment, transaction);
    select.prepare(sql);
    if (key)
        select.setParameter(QStringLiteral("K"), *key);
    select.execute();
    // The value is taken before the statement is closed and the transaction ends. A query without
    // rows gives a default-constructed value.
    db::Value value = select.fetch() ? select.value(0) : db::Value();
    select.close();
    transaction.commit();
    return value;
}

void runCommitted(db::Attachment& attachment, const QString& sql, std::optional<int> key)
{
    // Committed at once, so that what was added is there for other transactions: the table for the
    // insert that follows, the row for the claim.
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    db::TransactionGuard guard(transaction);
    db::Statement statement(attachment, transaction);
    statement.prepare(sql);
    if (key)
        statement.setParameter(QStringLiteral("K"), *key);
    statement.execute();
    guard.commit();
}

bool haveProgressTable(db::Attachment& attachment)
{
    // The server keeps unquoted names in capitals in its catalogue, so the name must be spelled so
    // here.
    return firstValue(attachment,
                      QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DB_VER_RUN'"))
               .toInt() > 0;
}

bool haveRow(db::Attachment& attachment, int script)
{
    return firstValue(attachment, QStringLiteral("SELECT COUNT(*) FROM DB_VER_RUN WHERE DVR_SCRIPT = :K"), script)
               .toInt() > 0;
}

// Two starts may both find something missing and both add it: the one that loses finds it there,
// once the other has committed (a duplicate in the catalogue is refused at once, without waiting
// for the other's transaction to end).
template <class Exists>
void addUnlessThere(db::Attachment& attachment, const QString& sql, std::optional<int> key, Exists exists)
{
    // 40 attempts have 39 pauses of 50 ms between them, about two seconds besides the statements'
    // own time. The last error then goes to the caller.
    constexpr int Attempts = 40;
    for (int attempt = 1;; ++attempt) {
        // Checked before each attempt: a usual start finds everything there and writes nothing,
        // and after a failed attempt this tells a lost race from an error that persists.
        if (exists())
            return;
        try {
            runCommitted(attachment, sql, key);
            return;
        } catch (const db::DatabaseError&) {
            if (attempt == Attempts)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

int recordedSchemaVersion(db::Attachment& attachment)
{
    return firstValue(attachment, QStringLiteral("SELECT MAX(DB_VER) AS DBMX FROM DB_VER")).toInt();
}

UpgradeClaim::UpgradeClaim(db::Attachment& attachment)
    : m_transaction(attachment, db::TransactionOptions::writing())
{
    // The order matters: the row needs the table, and the claim needs the row, because an UPDATE
    // that matches no row raises no error and locks nothing.
    addUnlessThere(attachment,
                   QStringLiteral("CREATE TABLE DB_VER_RUN (DVR_SCRIPT INTEGER NOT NULL PRIMARY KEY, "
                                  "DVR_DONE INTEGER DEFAULT 0 NOT NULL)"),
                   std::nullopt, [&] { return haveProgressTable(attachment); });
    addUnlessThere(attachment, QStringLiteral("INSERT INTO DB_VER_RUN (DVR_SCRIPT) VALUES (:K)"), ClaimRow,
                   [&] { return haveRow(attachment, ClaimRow); });
    // Waits while another upgrade holds the row; that one rolls its claim back, so this one
    // then goes on (a conflict, should the row have changed anyway, only means trying again).
    db::retryOnConflict([&] {
        // An attempt that met a conflict may leave its transaction open; ending it lets the next
        // attempt start a new one.
        if (m_transaction.inTransaction())
            m_transaction.rollback();
        db::Statement claim(attachment, m_transaction);
        // The column keeps its value. The update is there for the row lock, which lasts until the
        // transaction ends.
        claim.prepare(QStringLiteral("UPDATE DB_VER_RUN SET DVR_DONE = DVR_DONE WHERE DVR_SCRIPT = :K"));
        claim.setParameter(QStringLiteral("K"), ClaimRow);
        claim.execute();
    });
}

UpgradeClaim::~UpgradeClaim()
{
    // An exception that left a destructor would end the program.
    try {
        m_transaction.rollback();
    } catch (const std::exception&) {
        // A connection that is gone holds no claim any more.
    }
}

int startedStatements(db::Attachment& attachment, int script)
{
    // A new row takes DVR_DONE from the column's default, so a script not yet started reads as 0
    // below. The row must exist before recordStatements, whose UPDATE would otherwise change
    // nothing.
    addUnlessThere(attachment, QStringLiteral("INSERT INTO DB_VER_RUN (DVR_SCRIPT) VALUES (:K)"), script,
                   [&] { return haveRow(attachment, script); });
    return firstValue(attachment, QStringLiteral("SELECT DVR_DONE FROM DB_VER_RUN WHERE DVR_SCRIPT = :K"), script)
        .toInt();
}

void recordStatements(db::Attachment& attachment, db::Transaction& transaction, int script, int done)
{
    // No commit here: the count stands or falls with the caller's transaction. It is set outright
    // and not added to, so recording the same count twice does no harm.
    db::Statement update(attachment, transaction);
    update.prepare(QStringLiteral("UPDATE DB_VER_RUN SET DVR_DONE = :D WHERE DVR_SCRIPT = :K"));
    update.setParameter(QStringLiteral("D"), done);
    update.setParameter(QStringLiteral("K"), script);
    update.execute();
}

void recordScriptDone(db::Attachment& attachment, int script, QDate today)
{
    // Should the run stop before this commit, the progress row is still there with its count, and
    // a resumed run does not repeat the script's statements.
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    db::TransactionGuard guard(transaction);
    db::Statement insert(attachment, transaction);
    insert.prepare(QStringLiteral("INSERT INTO DB_VER (DB_VER, DB_DONE, DB_DDATE) VALUES (:N, 1, :D)"));
    insert.setParameter(QStringLiteral("N"), script);
    insert.setParameter(QStringLiteral("D"), today);
    insert.execute();
    db::Statement remove(attachment, transaction);
    remove.prepare(QStringLiteral("DELETE FROM DB_VER_RUN WHERE DVR_SCRIPT = :K"));
    remove.setParameter(QStringLiteral("K"), script);
    remove.execute();
    guard.commit();
}

} // namespace data
