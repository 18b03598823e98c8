/*
 * Tries the database layer against a running server, reached through the parameters that
 * testserver::params() builds. One test creates shared.fdb from the schema script and passes a row
 * from one attachment to another, one offers a wrong password for that file name, and one creates
 * and reopens a database under a Cyrillic path.
 */
#include "data/databasecreation.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/freshdatabase.h"
#include "support/testdatabase.h"
#include "testserver.h"

#include <QFile>

namespace {

// Runs only under tests/server/with_server.sh, which starts the server on a loopback port.
class ServerAttachment : public ::testing::Test {
protected:
    // The skip has to happen in SetUp(): GoogleTest then leaves out the test body, so no test
    // tries to connect without a server.
    void SetUp() override { SKIP_WITHOUT_TEST_SERVER(); }
};

TEST_F(ServerAttachment, CreatesTheSchemaAndSharesWritesBetweenTwoAttachments)
{
    const auto p = testserver::params(QStringLiteral("shared.fdb"));
    const auto failures =
        data::createDatabaseFromScript(p, testing_support::TestDatabase::schemaScriptPath());
    EXPECT_TRUE(failures.empty());

    db::Attachment first, second;
    first.attach(p);
    second.attach(p);
    // Both attachments are open here, so at least 2 are expected; a larger count also passes.
    EXPECT_GE(first.attachedUsers().size(), 2);

    db::Transaction writing(first, db::TransactionOptions::writing());
    db::Statement insert(first, writing);
    insert.prepare(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME) VALUES (:N) RETURNING M_KEY_ID"));
    insert.setParameter(QStringLiteral("N"), QStringLiteral("Друга фірма"));
    insert.execute();
    // RETURNING hands back the key of the new row, which lets the second attachment look up
    // exactly this row even if the script filled MY_FIRM too.
    const int key = insert.value(0).toInt();
    writing.commit();

    // Started only after the commit above: a snapshot taken earlier would not show the new row.
    db::Transaction reading(second, db::TransactionOptions::reading());
    db::Statement select(second, reading);
    select.prepare(QStringLiteral("SELECT M_SNAME FROM MY_FIRM WHERE M_KEY_ID = :K"));
    select.setParameter(QStringLiteral("K"), key);
    select.execute();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value(0).toString(), QStringLiteral("Друга фірма"));
}

TEST_F(ServerAttachment, AWrongPasswordIsTheServersRefusal)
{
    db::Attachment attachment;
    EXPECT_THROW(attachment.attach(testserver::params(QStringLiteral("shared.fdb"), QStringLiteral("wrong"))),
                 db::DatabaseError);
}

TEST_F(ServerAttachment, ADatabaseInAFolderWithCyrillicLettersIsCreatedAndOpened)
{
    // The server does not make missing folders when it creates a database, so the folder has to
    // exist first. mkpath() also succeeds when it is already there.
    ASSERT_TRUE(QDir().mkpath(testserver::path(QStringLiteral("Документи"))));
    const auto params = testserver::params(QStringLiteral("Документи/Фірма.gdb"));
    testing_support::expectCreatedAndReopened(params);
    EXPECT_TRUE(QFile::exists(testserver::path(QStringLiteral("Документи/Фірма.gdb"))));
}

} // namespace
