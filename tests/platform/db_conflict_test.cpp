/*
 * Checks which server errors count as concurrency conflicts and how retryOnConflict repeats a
 * write. The fixture makes a one-row COUNTER table, and the tests advance its row while a
 * ConcurrentChange works on it over the same connection parameters, so the conflicts come from a
 * real server. A conflict caught that way is later thrown again by a plain callable, which counts
 * the tries without touching the database.
 */
#include "platform/db/conflictretry.h"
#include "platform/db/statement.h"
#include "support/concurrentchange.h"
#include "support/testdatabase.h"

#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using testing_support::ConcurrentChange;

namespace {

class DbConflicts : public testing_support::DatabaseTest {
protected:
    DbConflicts()
    {
        exec(QStringLiteral("CREATE TABLE COUNTER (K INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
        exec(QStringLiteral("INSERT INTO COUNTER (K, N) VALUES (1, 0)"));
        ConcurrentChange::gateUpdatesOf(database.params(), QStringLiteral("COUNTER"));
    }

    // Without waiting, a row locked by another transaction is an error at once; a waiting update
    // would block until that transaction ends.
    static db::TransactionOptions notWaiting()
    {
        auto options = db::TransactionOptions::writing();
        options.wait = false;
        return options;
    }

    // The value the statement returns, in a transaction of the given kind.
    int run(const QString& sql, db::TransactionOptions options = db::TransactionOptions::writing())
    {
        // The transaction is local to the call, so a retry that calls run again works in a new
        // one. The RETURNING row is there after execute without a fetch, and its value is read
        // before the commit.
        db::Transaction transaction(attachment, options);
        db::TransactionGuard guard(transaction);
        db::Statement statement(attachment, transaction);
        statement.prepare(sql);
        statement.execute();
        const int value = statement.value(0).toInt();
        guard.commit();
        return value;
    }

    // Hands out a copy of the error, which outlives the failed transaction. An empty result means
    // the statement succeeded and its change is committed.
    std::optional<db::DatabaseError> errorOf(const QString& sql,
                                             db::TransactionOptions options = db::TransactionOptions::writing())
    {
        try {
            run(sql, options);
        } catch (const db::DatabaseError& e) {
            return e;
        }
        return std::nullopt;
    }

    static const QString Advance;
};

const QString DbConflicts::Advance = QStringLiteral("UPDATE COUNTER SET N = N + 1 WHERE K = 1 RETURNING N");

TEST_F(DbConflicts, TheErrorsOfAConcurrentWriterAreConflictsAndNoOthers)
{
    {
        ConcurrentChange other(database.params());
        // The update below waits for the other writer and fails when that one commits, because the
        // row is no longer the one it set out to change.
        other.commitAfter(200ms, QStringLiteral("UPDATE COUNTER SET N = N + 10"));
        const auto changedMeanwhile = errorOf(Advance);
        ASSERT_TRUE(changedMeanwhile);
        EXPECT_TRUE(db::isConcurrencyConflict(*changedMeanwhile)) << changedMeanwhile->message().toStdString();
    }
    {
        ConcurrentChange other(database.params());
        // No commit is scheduled here: the row is still held by the other change when the
        // non-waiting update meets it.
        const auto locked = errorOf(Advance, notWaiting());
        ASSERT_TRUE(locked);
        EXPECT_TRUE(db::isConcurrencyConflict(*locked)) << locked->message().toStdString();
    }
    // Key 1 is taken since the fixture, so this breaks the primary key. Trying again could not
    // help, and the error must not pass for a conflict.
    const auto duplicate = errorOf(QStringLiteral("INSERT INTO COUNTER (K, N) VALUES (1, 0) RETURNING N"));
    ASSERT_TRUE(duplicate);
    EXPECT_FALSE(db::isConcurrencyConflict(*duplicate)) << duplicate->message().toStdString();
    // 0 + 10 from the committed change; the two failed updates added nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT N FROM COUNTER")).toInt(), 10);
}

TEST_F(DbConflicts, AConflictingWriteIsTriedAgainInAFreshTransactionABoundedNumberOfTimes)
{
    // Kept outside the block because the last part of the test throws this real conflict again.
    std::optional<db::DatabaseError> conflict;
    {
        // The second try advances what the other workstation committed.
        ConcurrentChange other(database.params());
        other.commitAfter(200ms, QStringLiteral("UPDATE COUNTER SET N = N + 10"));
        int tries = 0;
        // The first try runs into the pending +10 and fails; the second finds N = 10 and returns
        // 11.
        const int value = db::retryOnConflict([&] {
            ++tries;
            try {
                return run(Advance);
            } catch (const db::DatabaseError& e) {
                conflict = e;
                // Without the rethrow retryOnConflict would not learn of the failure and could not
                // try again.
                throw;
            }
        });
        EXPECT_EQ(tries, 2);
        EXPECT_EQ(value, 11);
    }
    ASSERT_TRUE(conflict);

    // A conflict that never ends passes on after the last try; any other error at once.
    const auto duplicate = errorOf(QStringLiteral("INSERT INTO COUNTER (K, N) VALUES (1, 0) RETURNING N"));
    ASSERT_TRUE(duplicate);
    const struct {
        db::DatabaseError error;
        int tries;
    } cases[] = {{*conflict, db::ConflictAttempts}, {*duplicate, 1}};
    // The callable fails on each call, so the number of calls is the number of tries granted:
    // ConflictAttempts for the conflict, one for the duplicate key.
    for (const auto& c : cases) {
        int tries = 0;
        EXPECT_THROW(db::retryOnConflict([&] {
            ++tries;
            throw c.error;
        }),
                     db::DatabaseError);
        EXPECT_EQ(tries, c.tries) << c.error.message().toStdString();
    }
}

} // namespace
