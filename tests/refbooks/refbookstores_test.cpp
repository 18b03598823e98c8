/*
 * Checks the queries and statements behind the reference books directly on a test database,
 * without windows or the data module. Lookups take the attachment and the write transaction, while
 * the bank store hands out SQL text and parameters that the fixture runs itself. Statements run in
 * the one open transaction until commit() ends it, after which the tests read the result back.
 */
#include "platform/db/statement.h"
#include "refbooks/bankstore.h"
#include "refbooks/firmaccountstore.h"
#include "refbooks/firmstore.h"
#include "support/testdatabase.h"

namespace {

using testing_support::DatabaseTest;

class RefbookStores : public DatabaseTest {
protected:
    // Runs a statement with its parameters in the write transaction and commits it.
    db::Statement& run(const QString& sql, const refbooks::StatementParams& params)
    {
        // The same statement object is prepared anew for each call, so the returned reference
        // tells about the last run only; read rowsAffected() before running another.
        statement.prepare(sql);
        for (const auto& [name, value] : params)
            statement.setParameter(name, value);
        statement.execute();
        return statement;
    }
    // Kept apart from run, so that several statements can go into one transaction.
    void commit() { writing.commit(); }

    db::Statement statement{attachment, writing};
};

// Two firms are stored with an empty code, yet asking for an empty code answers "not taken": firms
// without a code may be added in any number. Names are compared whole, so Альфа-2 is free while
// Альфа is not.
TEST_F(RefbookStores, FirmNameAndCodeTakenAndAnEmptyCodeNeverIs)
{
    exec(QStringLiteral("INSERT INTO firm (F_SNAME, F_B_CODE) VALUES ('Альфа', '30000001')"));
    exec(QStringLiteral("INSERT INTO firm (F_SNAME, F_B_CODE) VALUES ('Бета', '')"));
    exec(QStringLiteral("INSERT INTO firm (F_SNAME, F_B_CODE) VALUES ('Гама', '')"));
    using namespace refbooks::firmstore;
    EXPECT_TRUE(nameTaken(attachment, writing, QStringLiteral("Альфа")));
    EXPECT_FALSE(nameTaken(attachment, writing, QStringLiteral("Альфа-2")));
    EXPECT_TRUE(codeTaken(attachment, writing, QStringLiteral("30000001")));
    EXPECT_FALSE(codeTaken(attachment, writing, QStringLiteral("30000002")));
    EXPECT_FALSE(codeTaken(attachment, writing, QString()));
}

// The last argument is the key of the account being edited, whose own row is left out of the
// search; 0 leaves out none. Number 26002 is stored under both 102 and 103, so the query must also
// cope with two matching rows.
TEST_F(RefbookStores, AccountTakenPerFirmWhateverItsOwnKeyHolds)
{
    exec(QStringLiteral("INSERT INTO firm_bnk (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (101, 10, '26001')"));
    exec(QStringLiteral("INSERT INTO firm_bnk (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (102, 10, '26002')"));
    // Older data: the same number twice for one firm.
    exec(QStringLiteral("INSERT INTO firm_bnk (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (103, 10, '26002')"));
    using refbooks::firmaccountstore::accountTaken;
    EXPECT_TRUE(accountTaken(attachment, writing, 10, QStringLiteral("26002"), 101)) << "a sibling's number";
    EXPECT_TRUE(accountTaken(attachment, writing, 10, QStringLiteral("26001"), 0)) << "a new account";
    EXPECT_FALSE(accountTaken(attachment, writing, 10, QStringLiteral("26001"), 101)) << "its own number";
    EXPECT_FALSE(accountTaken(attachment, writing, 11, QStringLiteral("26001"), 0)) << "another firm's number";
}

TEST_F(RefbookStores, BankCodeChangeAndAMissingBankChangesNoRow)
{
    exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('300465', 'Ощадбанк')"));
    EXPECT_TRUE(refbooks::bankstore::codeExists(attachment, writing, QStringLiteral("300465")));
    EXPECT_FALSE(refbooks::bankstore::codeExists(attachment, writing, QStringLiteral("300466")));
    // Changes the code itself, so the old and the new one are separate parameters: the old finds
    // the row, the new is written.
    const auto update = [&](const char* from, const char* to) {
        return run(refbooks::bankstore::updateSql(), {{QStringLiteral("newB_MFO"), QString::fromLatin1(to)},
                                                      {QStringLiteral("B_NAME"), QStringLiteral("Ощадбанк")},
                                                      {QStringLiteral("oldB_MFO"), QString::fromLatin1(from)}})
            .rowsAffected();
    };
    EXPECT_EQ(update("300465", "300499"), 1);
    // The first update has already moved the bank to 300499 in this transaction, so no row matches
    // 300465. This gives 0 rows and no error, and the caller has to look at the count to notice
    // that the bank is gone.
    EXPECT_EQ(update("300465", "300400"), 0);
    commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT B_NAME FROM banks WHERE B_MFO='300499'")).toString(),
              QStringLiteral("Ощадбанк"));
}

// Five codes in chunks of two make three statements of 2, 2 and 1 codes, and the parameter numbers
// start again at MFO0 in each. The code with quotes and OR in it is bound as a value, so it
// matches its own row only; bank 399999 and the firm must survive.
TEST_F(RefbookStores, BankDeleteHasAParameterPerCodeInChunks)
{
    const QStringList codes = {QStringLiteral("300001"), QStringLiteral("300002"), QStringLiteral("300003"),
                               QStringLiteral("1' OR ''='"), QStringLiteral("300005")};
    for (const QString& code : codes)
        exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES (:C, 'Банк')"), {{"C", code}});
    exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('399999', 'Лишається')"));
    exec(QStringLiteral("INSERT INTO firm (F_SNAME) VALUES ('Фірма')"));

    const auto statements = refbooks::bankstore::deleteStatements(codes, 2);
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[0].sql, QStringLiteral("DELETE FROM banks WHERE B_MFO IN (:MFO0, :MFO1)"));
    EXPECT_EQ(statements[2].sql, QStringLiteral("DELETE FROM banks WHERE B_MFO IN (:MFO0)"));
    for (const auto& s : statements)
        run(s.sql, s.params);
    commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT B_MFO FROM banks")).size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM firm")).toInt(), 1);
    // An empty list gives no statements at all, since an IN with empty brackets is not valid SQL.
    EXPECT_TRUE(refbooks::bankstore::deleteStatements({}).empty());
}

} // namespace
