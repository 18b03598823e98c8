/*
 * Checks how the data module writes: a single statement through ExecUpdateQuery, one statement
 * over many keys through ExecUpdateForKeys, and saves of several statements through RunUpdate or
 * an UpdateScope. All of them work in UpdateTransaction, and most use the shared MainUpdateQuery,
 * which must be given its SQL and parameters before it is run. The tests then look at the database
 * through the fixture, at the recorded dialogs, and at whether a transaction was left open. The
 * two one-call methods show their errors themselves, while a save leaves that to its caller.
 */
#include "datamodule_fixture.h"
#include "data/updatescope.h"
#include "platform/db/conflictretry.h"
#include "platform/db/databaseerror.h"
#include "support/concurrentchange.h"

#include <chrono>
#include "platform/ui/errorhandler.h"

namespace {

class DataModuleWrites : public DataModule {
protected:
    // Counts from outside the module's write transaction, so rows that a save has not committed
    // are not seen.
    int firmCount(const QString& where = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM FIRM WHERE ") + where).toInt();
    }

    // Only loads the statement. The caller decides how it runs: by ExecUpdateQuery as a write of
    // its own, or by execute() as a part of a save.
    static void prepareFirmInsert(TDBDataModule& module, int key)
    {
        module.MainUpdateQuery.setSql(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"));
        module.MainUpdateQuery.setParam(QStringLiteral("K"), key);
        module.MainUpdateQuery.setParam(QStringLiteral("N"), QStringLiteral("Фірма"));
    }

    // One statement of a save.
    static void insertFirm(TDBDataModule& module, int key)
    {
        // Needs an open write around it, either RunUpdate or an UpdateScope; outside of one,
        // execute() throws UsageError.
        prepareFirmInsert(module, key);
        module.MainUpdateQuery.execute();
    }

    // The server's own words for a statement that fails, from a transaction of the test's own.
    QString serverMessageOf(const QString& sql)
    {
        // Meant for statements that must fail. One that succeeds marks the test as failed, and the
        // empty result is only there to let it go on.
        try {
            exec(sql);
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        ADD_FAILURE() << "the statement did not fail: " << sql.toStdString();
        return {};
    }
};

TEST_F(DataModuleWrites, AFailedWriteIsRolledBackShownOnceAndStopsTheCaller)
{
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Є')"));
    auto module = create();
    // Key 1 is already taken by the row above. The same statement is also run directly by the
    // fixture, so the expected message contains the server's text without writing it out here.
    const QString duplicate = QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Двійник')");
    const struct {
        QString sql;
        QString message;
        bool whole; // else the message begins so and goes on with the layer's own words
    } cases[] = {
        {duplicate, QStringLiteral("Помилка запису до бази даних. \r\n") + serverMessageOf(duplicate), true},
        // A text the database's code page cannot hold is refused before it reaches the server.
        {QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (2, '日本')"),
         QStringLiteral("Невідома помилка. \r\n"), false},
    };
    for (const auto& c : cases) {
        messages.clear();
        // One answer for each case, because exactly one dialog is expected.
        messages.answer(ui::mrOk);
        bool wentOn = false;
        // As a command handler runs it: what escapes goes to the application's error handler.
        const bool completed = ui::guarded([&] {
            module->MainUpdateQuery.setSql(c.sql);
            module->ExecUpdateQuery(module->MainUpdateQuery);
            // Reached only if ExecUpdateQuery returns normally. After a failure it must throw, or
            // the caller would go on as if the data were written.
            wentOn = true;
        });
        EXPECT_FALSE(completed);
        EXPECT_FALSE(wentOn) << "the caller's next steps must not run";
        // ExecUpdateQuery has already shown the error when the exception reaches the guard, so the
        // guard must stop the command without a second dialog.
        ASSERT_EQ(messages.messages().size(), 1) << "shown once, not again by the error handler";
        if (c.whole)
            EXPECT_EQ(messages.last().text, c.message);
        else
            EXPECT_TRUE(messages.last().text.startsWith(c.message)) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().type, ui::mtError);
        // A transaction left open here would carry the failed write into the next one.
        EXPECT_FALSE(module->UpdateTransaction.inTransaction());
    }
    EXPECT_EQ(firmCount(), 1);

    // The next write is clean and committed at once.
    prepareFirmInsert(*module, 3);
    module->ExecUpdateQuery(module->MainUpdateQuery);
    EXPECT_EQ(firmCount(QStringLiteral("F_KEY_ID = 3")), 1);
}

TEST_F(DataModuleWrites, ASaveOfSeveralStatementsIsWhollyWrittenOrNotAtAll)
{
    auto module = create();

    // The third insert repeats key 10 and throws. Rows 10 and 11 must be rolled back with it, row
    // 12 is never tried, and the exception reaches the caller unchanged.
    EXPECT_THROW(module->RunUpdate([&] {
        insertFirm(*module, 10);
        insertFirm(*module, 11);
        insertFirm(*module, 10); // fails in the middle of the save
        insertFirm(*module, 12);
    }),
                 db::DatabaseError);
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());

    {
        // The scope writes only on an explicit commit. Going out of the block without one rolls
        // row 20 back.
        data::UpdateScope write(*module);
        insertFirm(*module, 20);
        // Left without commit: by an early return or an exception of any kind.
    }
    EXPECT_THROW(
        {
            data::UpdateScope write(*module);
            insertFirm(*module, 21);
            throw std::runtime_error("the caller gave up");
        },
        std::runtime_error);

    // A single-statement write in the middle of a save would commit the save's first half.
    EXPECT_THROW(module->RunUpdate([&] {
        // Row 30 is written inside the save when ExecUpdateQuery refuses to run. The exception
        // then ends the save, so row 30 is rolled back too.
        insertFirm(*module, 30);
        module->MainUpdateQuery.setSql(QStringLiteral("INSERT INTO FIRM (F_KEY_ID) VALUES (31)"));
        module->ExecUpdateQuery(module->MainUpdateQuery);
    }),
                 db::UsageError);
    // Nor may the write query run outside a write, leaving a transaction for the next one to commit.
    EXPECT_THROW(insertFirm(*module, 32), db::UsageError);
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());
    // Covers all the attempts above at once: of the keys 10 to 32 none may be in the table.
    EXPECT_EQ(firmCount(), 0) << "nothing of the failed saves";

    // A save whose body returns normally is committed by RunUpdate itself, with both rows
    // together.
    module->RunUpdate([&] {
        insertFirm(*module, 40);
        insertFirm(*module, 41);
    });
    EXPECT_EQ(firmCount(), 2);
    EXPECT_EQ(firmCount(QStringLiteral("F_KEY_ID IN (40, 41)")), 2);
    EXPECT_TRUE(messages.messages().isEmpty()) << "the caller of a save reports its errors";
}

TEST_F(DataModuleWrites, AOneStatementWriteOutlastsAnotherWorkstationsChangeAndASaveReportsItRolledBack)
{
    using namespace std::chrono_literals;
    using testing_support::ConcurrentChange;
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'x')"));
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_PAID) VALUES (1, 1, 0)"));
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_PAID) VALUES (2, 1, 0)"));
    for (const char* table : {"FIRM", "SCHET"})
        ConcurrentChange::gateUpdatesOf(database.params(), QString::fromLatin1(table));
    auto module = create();
    {
        ConcurrentChange other(database.params());
        // The other connection changes the same row and commits 200 ms later, so the module's
        // update meets a conflict. The expected xab means that the write was repeated on the
        // committed value: x became xa, then xab. A lost change would give xb.
        other.commitAfter(200ms, QStringLiteral("UPDATE FIRM SET F_SNAME = F_SNAME || 'a'"));
        module->MainUpdateQuery.setSql(QStringLiteral("UPDATE FIRM SET F_SNAME = F_SNAME || 'b' WHERE F_KEY_ID = 1"));
        module->ExecUpdateQuery(module->MainUpdateQuery);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SNAME FROM FIRM")).toString(), QStringLiteral("xab"));
    {
        // A flag set over a selection while another workstation changes one of its rows.
        ConcurrentChange other(database.params());
        other.commitAfter(200ms, QStringLiteral("UPDATE SCHET SET S_NOTES = 'інша' WHERE S_KEY_ID = 2"));
        // The SQL stops after the opening bracket; the method adds the keys. Row 2 must end with
        // both changes, the flag from here and the note from the other connection.
        module->ExecUpdateForKeys(QStringLiteral("UPDATE SCHET SET S_PAID = 1 WHERE S_KEY_ID IN ("), {1, 2});
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SCHET WHERE S_PAID = 1")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_NOTES FROM SCHET WHERE S_KEY_ID = 2")).toString(), QStringLiteral("інша"));
    EXPECT_TRUE(messages.messages().isEmpty());

    // A save of several statements is never repeated behind its caller's back: the conflict
    // reaches the caller once, and the save's first statement is gone with it.
    {
        ConcurrentChange other(database.params());
        other.commitAfter(200ms, QStringLiteral("UPDATE FIRM SET F_SNAME = 'c' WHERE F_KEY_ID = 1"));
        // Counts how often the body runs. A value of 2 would mean that RunUpdate had repeated the
        // save by itself.
        int runs = 0;
        try {
            module->RunUpdate([&] {
                ++runs;
                insertFirm(*module, 5);
                module->MainUpdateQuery.setSql(QStringLiteral("UPDATE FIRM SET F_SNAME = 'd' WHERE F_KEY_ID = 1"));
                module->MainUpdateQuery.execute();
            });
            ADD_FAILURE() << "the save went through";
        } catch (const db::DatabaseError& e) {
            // The caller receives the conflict in a form it can tell from other database errors,
            // and so can decide for itself whether to repeat the save.
            EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.message().toStdString();
        }
        EXPECT_EQ(runs, 1);
    }
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());
    EXPECT_EQ(firmCount(QStringLiteral("F_KEY_ID = 5")), 0);
    // The other connection's value stands: the save's own update to d was not written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SNAME FROM FIRM WHERE F_KEY_ID = 1")).toString(), QStringLiteral("c"));
    EXPECT_TRUE(messages.messages().isEmpty()) << "the caller of a save reports its errors";
}

TEST_F(DataModuleWrites, ReadsLeaveTheWriteBeingPreparedAlone)
{
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_GRP) VALUES (1, 'Клієнти')"));
    auto module = create();
    // The write query is loaded but not yet run. The reads that follow must use neither this query
    // nor its transaction, or the statement and its parameters would be lost.
    module->MainUpdateQuery.setSql(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_GRP) VALUES (:K, :G)"));
    module->MainUpdateQuery.setParam(QStringLiteral("K"), 2);
    module->MainUpdateQuery.setParam(QStringLiteral("G"), QStringLiteral("Постачальники"));

    // Counts only the row already committed; the prepared one is not there yet.
    EXPECT_EQ(module->CountRows(QStringLiteral("FIRM"), QStringLiteral("F_KEY_ID")), 1);
    EXPECT_EQ(module->DistinctValues(QStringLiteral("FIRM"), QStringLiteral("F_GRP")), QStringLiteral("Клієнти"));
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());
    // Runs with the SQL and parameters set before the reads. The new group in the next check shows
    // that they were still intact.
    module->ExecUpdateQuery(module->MainUpdateQuery);

    // The different values come as one string, separated by line breaks.
    EXPECT_EQ(module->DistinctValues(QStringLiteral("FIRM"), QStringLiteral("F_GRP")),
              QStringLiteral("Клієнти\r\nПостачальники"));
    EXPECT_THROW(module->CountRows(QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("X")), db::DatabaseError);
}

TEST_F(DataModuleWrites, TwoThousandKeysInOneCallAllOrNothing)
{
    {
        // All 2000 rows go in within one transaction and through one prepared statement, where
        // only the key changes. Without the commit the guard would take them all back.
        db::TransactionGuard guard(writing);
        db::Statement insert(attachment, writing);
        insert.prepare(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP) VALUES (:K, 1)"));
        for (int key = 1; key <= 2000; ++key) {
            insert.setParameter(QStringLiteral("K"), key);
            insert.execute();
        }
        guard.commit();
    }
    auto module = create();
    data::KeyList keys;
    for (int key = 1; key <= 2000; ++key)
        keys.push_back(key);

    // The second thousand fails at key 1500: the first thousand must not stay written.
    messages.answer(ui::mrOk);
    // Only key 1500 makes the divisor zero. For the other keys the division succeeds, so a row
    // that was written has a value in S_TOTAL, however small.
    EXPECT_THROW(module->ExecUpdateForKeys(QStringLiteral("UPDATE SCHET SET S_TOTAL = 1 / (S_KEY_ID - 1500) "
                                                          "WHERE S_KEY_ID IN ("),
                                           keys),
                 db::DatabaseError);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    // Looks for NULL and not for zero, because the quotient of a written row may itself be zero.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SCHET WHERE S_TOTAL IS NOT NULL")).toInt(), 0);

    // Here the caller supplies the end of the statement, so it has to close the bracket itself.
    // The named parameters must hold for every portion of the keys; otherwise fewer than 2000 rows
    // would be marked.
    module->ExecUpdateForKeys(QStringLiteral("UPDATE SCHET SET S_NOTES = :NOTE WHERE S_KEY_ID IN ("), keys,
                              QStringLiteral(") AND S_MY_COMP = :OWN"),
                              {{QStringLiteral("NOTE"), QStringLiteral("позначено")}, {QStringLiteral("OWN"), 1}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SCHET WHERE S_NOTES = 'позначено'")).toInt(), 2000);
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());
}

} // namespace
