#include "platform/db/statement.h"
#include "refbooks/bankstore.h"
#include "refbooks/firmaccountstore.h"
#include "refbooks/firmhisstore.h"
#include "refbooks/firmstore.h"
#include "support/testdatabase.h"

namespace {

using testing_support::DatabaseTest;

class RefbookStores : public DatabaseTest {
protected:
    // Runs a statement with its parameters in the write transaction and commits it.
    db::Statement& run(const QString& sql, const refbooks::StatementParams& params)
    {
        statement.prepare(sql);
        for (const auto& [name, value] : params)
            statement.setParameter(name, value);
        statement.execute();
        return statement;
    }
    void commit() { writing.commit(); }

    db::Statement statement{attachment, writing};
};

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

TEST_F(RefbookStores, FirmInsertGivesItsKeyAndUpdateWritesOnlyThatFirm)
{
    refbooks::StatementParams params;
    for (const QString& column : refbooks::firmstore::SavedColumns)
        params.emplace_back(column, column == u"F_COMP_DOCS" ? db::Value(0)
                                    : column == u"F_CALL_DATE" ? db::Value(QDate(2026, 12, 24))
                                                                : db::Value(column.toLower()));
    const int first = run(refbooks::firmstore::insertSql(), params).value(0).toInt();
    const int second = run(refbooks::firmstore::insertSql(), params).value(0).toInt();
    EXPECT_GT(second, first);
    params[0].second = QStringLiteral("Нова назва");
    params.emplace_back(QStringLiteral("F_KEY_ID"), first);
    EXPECT_EQ(run(refbooks::firmstore::updateSql(), params).rowsAffected(), 1);
    commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SNAME FROM firm WHERE F_KEY_ID=%1").arg(first)).toString(),
              QStringLiteral("Нова назва"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SNAME FROM firm WHERE F_KEY_ID=%1").arg(second)).toString(),
              QStringLiteral("f_sname"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CALL_DATE FROM firm WHERE F_KEY_ID=%1").arg(first)).toDate(),
              QDate(2026, 12, 24));
}

TEST_F(RefbookStores, AccountTakenPerFirmAndTheUpdateGoesByKey)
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

    const int changed = run(refbooks::firmaccountstore::updateSql(),
                            {{QStringLiteral("FB_ACCOUNT"), QStringLiteral("26002")},
                             {QStringLiteral("FB_SNAME"), QStringLiteral("основний")},
                             {QStringLiteral("FB_BANK"), QStringLiteral("Банк")},
                             {QStringLiteral("FB_MFO"), QStringLiteral("300465")},
                             {QStringLiteral("FB_CURRENCY"), QStringLiteral("UAH")},
                             {QStringLiteral("FB_USERNAME"), QStringLiteral("user")},
                             {QStringLiteral("FB_KEY_ID"), 103}})
                            .rowsAffected();
    commit();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT FB_KEY_ID FROM firm_bnk WHERE FB_SNAME='основний'")).size(), 1u);

    const int key = run(refbooks::firmaccountstore::insertSql(),
                        {{QStringLiteral("FB_COMP_ID"), 11},
                         {QStringLiteral("FB_ACCOUNT"), QStringLiteral("26001")},
                         {QStringLiteral("FB_SNAME"), QString()},
                         {QStringLiteral("FB_BANK"), QStringLiteral("Банк")},
                         {QStringLiteral("FB_MFO"), QStringLiteral("300465")},
                         {QStringLiteral("FB_CURRENCY"), QStringLiteral("UAH")},
                         {QStringLiteral("FB_USERNAME"), QStringLiteral("user")}})
                        .value(0)
                        .toInt();
    commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FB_COMP_ID FROM firm_bnk WHERE FB_KEY_ID=%1").arg(key)).toInt(), 11);
}

TEST_F(RefbookStores, EventInsertGivesItsKeyAndUpdateKeepsItsFirm)
{
    const refbooks::StatementParams event = {{QStringLiteral("FH_DDATE"), QDate(2026, 12, 22)},
                                             {QStringLiteral("FH_SHORT"), QStringLiteral("Дзвінок")},
                                             {QStringLiteral("FH_LONG"), QStringLiteral("Домовились")},
                                             {QStringLiteral("FH_COMP_ID"), 7},
                                             {QStringLiteral("FH_USERNAME"), QStringLiteral("user")}};
    const int key = run(refbooks::firmhisstore::insertSql(), event).value(0).toInt();
    auto changed = event;
    changed[1].second = QStringLiteral("Зустріч");
    changed.emplace_back(QStringLiteral("FH_KEY_ID"), key);
    EXPECT_EQ(run(refbooks::firmhisstore::updateSql(), changed).rowsAffected(), 1);
    commit();
    const auto row = rows(QStringLiteral("SELECT FH_SHORT, FH_COMP_ID, FH_DDATE FROM firm_his WHERE FH_KEY_ID=%1").arg(key));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("Зустріч"));
    EXPECT_EQ(row[0][1].toInt(), 7);
    EXPECT_EQ(row[0][2].toDate(), QDate(2026, 12, 22));
}

TEST_F(RefbookStores, BankCodeChangeAndAMissingBankChangesNoRow)
{
    exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('300465', 'Ощадбанк')"));
    EXPECT_TRUE(refbooks::bankstore::codeExists(attachment, writing, QStringLiteral("300465")));
    EXPECT_FALSE(refbooks::bankstore::codeExists(attachment, writing, QStringLiteral("300466")));
    const auto update = [&](const char* from, const char* to) {
        return run(refbooks::bankstore::updateSql(), {{QStringLiteral("newB_MFO"), QString::fromLatin1(to)},
                                                      {QStringLiteral("B_NAME"), QStringLiteral("Ощадбанк")},
                                                      {QStringLiteral("oldB_MFO"), QString::fromLatin1(from)}})
            .rowsAffected();
    };
    EXPECT_EQ(update("300465", "300499"), 1);
    EXPECT_EQ(update("300465", "300400"), 0);
    commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT B_NAME FROM banks WHERE B_MFO='300499'")).toString(),
              QStringLiteral("Ощадбанк"));
}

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
    EXPECT_TRUE(refbooks::bankstore::deleteStatements({}).empty());
}

} // namespace
