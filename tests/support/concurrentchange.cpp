/*
 * Produces an update conflict on demand. gateUpdatesOf() makes each update of a table also update
 * the row of KVX_GATE; the constructor updates that row and leaves its transaction open, so gated
 * updates must wait; commitAfter() makes the change from a thread and commits. gateUpdatesOf() has
 * to run first, because the constructor needs the table.
 */
#include "support/concurrentchange.h"

#include "platform/db/statement.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

void run(db::Attachment& attachment, db::Transaction& transaction, const QString& sql)
{
    db::Statement statement(attachment, transaction);
    statement.prepare(sql);
    statement.execute();
}

void runCommitted(db::Attachment& attachment, const QString& sql)
{
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    run(attachment, transaction, sql);
    transaction.commit();
}

} // namespace

void ConcurrentChange::gateUpdatesOf(const db::ConnectionParams& params, const QString& table)
{
    db::Attachment attachment;
    attachment.attach(params);
    db::Transaction reading(attachment, db::TransactionOptions::reading());
    db::Statement exists(attachment, reading);
    exists.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KVX_GATE'"));
    exists.execute();
    const bool haveGate = exists.fetch() && exists.value(0).toInt() > 0;
    reading.commit();
    if (!haveGate) {
        // Each statement commits by itself, since Firebird lets a new table be used only after the
        // transaction that created it has committed.
        runCommitted(attachment, QStringLiteral("CREATE TABLE KVX_GATE (G INTEGER)"));
        runCommitted(attachment, QStringLiteral("INSERT INTO KVX_GATE (G) VALUES (0)"));
    }
    // The trigger is named after its table, MY_FIRM_KVX_GATE for MY_FIRM, so several tables can
    // share one gate. A second call for the same table fails on the duplicate name.
    runCommitted(attachment, QStringLiteral("CREATE TRIGGER %1_KVX_GATE FOR %1 BEFORE UPDATE AS "
                                            "BEGIN UPDATE KVX_GATE SET G = G + 1; END")
                                 .arg(table));
}

ConcurrentChange::ConcurrentChange(const db::ConnectionParams& params)
{
    // m_transaction was already constructed on this attachment, before it was connected; its first
    // use must come after this line.
    m_attachment.attach(params);
    run(m_attachment, m_transaction, QStringLiteral("UPDATE KVX_GATE SET G = G + 1"));
}

ConcurrentChange::~ConcurrentChange()
{
    // The thread uses the attachment and the transaction, so it must end before they are
    // destroyed.
    if (m_committer.joinable())
        m_committer.join();
}

void ConcurrentChange::commitAfter(std::chrono::milliseconds pause, const QString& sql)
{
    // The pause and the SQL are captured by value because the thread runs on after this call
    // returns.
    m_committer = std::thread([this, pause, sql] {
        std::this_thread::sleep_for(pause);
        try {
            run(m_attachment, m_transaction, sql);
            m_transaction.commit();
        } catch (const std::exception& e) {
            // An exception leaving the thread would end the whole test program, so it is turned
            // into a test failure.
            ADD_FAILURE() << "the concurrent change failed: " << e.what();
        }
    });
}

} // namespace testing_support
