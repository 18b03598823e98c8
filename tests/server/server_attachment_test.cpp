#include "data/databasecreation.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/testdatabase.h"

#include <QDir>

namespace {

// Runs only under tests/server/with_server.sh, which starts the server on a loopback port.
class ServerAttachment : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KVX_TEST_SERVER"))
            GTEST_SKIP() << "no test server";
    }

    db::ConnectionParams params(const QString& file, const QString& password) const
    {
        db::ConnectionParams p;
        p.database = qEnvironmentVariable("KVX_TEST_SERVER") + u':' +
                     QDir(qEnvironmentVariable("KVX_TEST_SERVER_DIR")).filePath(file);
        p.user = QStringLiteral("SYSDBA");
        p.password = password;
        return p;
    }
    QString password() const { return qEnvironmentVariable("KVX_TEST_SERVER_PASSWORD"); }
};

TEST_F(ServerAttachment, CreatesTheSchemaAndSharesWritesBetweenTwoAttachments)
{
    const auto p = params(QStringLiteral("shared.fdb"), password());
    const auto failures =
        data::createDatabaseFromScript(p, testing_support::TestDatabase::schemaScriptPath());
    EXPECT_TRUE(failures.empty());

    db::Attachment first, second;
    first.attach(p);
    second.attach(p);
    EXPECT_GE(first.attachedUsers().size(), 2);

    db::Transaction writing(first, db::TransactionOptions::writing());
    db::Statement insert(first, writing);
    insert.prepare(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME) VALUES (:N) RETURNING M_KEY_ID"));
    insert.setParameter(QStringLiteral("N"), QStringLiteral("Друга фірма"));
    insert.execute();
    const int key = insert.value(0).toInt();
    writing.commit();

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
    EXPECT_THROW(attachment.attach(params(QStringLiteral("shared.fdb"), QStringLiteral("wrong"))),
                 db::DatabaseError);
}

} // namespace
