#include "data/databasecreation.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <memory>
#include <vector>

namespace {

// Several workstations drawing numbers from one counter at the same time, each a process of its
// own with its own attachment to the server. Runs only under tests/server/with_server.sh.
TEST(NumberingWorkstations, FourWorkstationsDrawingAtOnceNeverShareANumber)
{
    if (qEnvironmentVariableIsEmpty("KVX_TEST_SERVER"))
        GTEST_SKIP() << "no test server";
    db::ConnectionParams params;
    params.database = qEnvironmentVariable("KVX_TEST_SERVER") + u':' +
                      QDir(qEnvironmentVariable("KVX_TEST_SERVER_DIR")).filePath(QStringLiteral("numbering.fdb"));
    params.user = QStringLiteral("SYSDBA");
    params.password = qEnvironmentVariable("KVX_TEST_SERVER_PASSWORD");
    ASSERT_TRUE(data::createDatabaseFromScript(params, testing_support::TestDatabase::schemaScriptPath()).empty());

    db::Attachment attachment;
    attachment.attach(params);
    int firm = 0;
    {
        db::Transaction writing(attachment, db::TransactionOptions::writing());
        db::Statement update(attachment, writing);
        update.prepare(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = NULL RETURNING M_KEY_ID"));
        update.execute();
        firm = update.value(0).toInt();
        writing.commit();
    }

    constexpr int Workstations = 4;
    constexpr int NumbersEach = 250;
    std::vector<std::unique_ptr<QProcess>> workstations;
    for (int i = 0; i < Workstations; ++i) {
        auto& process = workstations.emplace_back(std::make_unique<QProcess>());
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(KVX_NUMBER_DRAWER),
                       {params.database, QString::number(firm), QString::number(NumbersEach)});
        ASSERT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
    }
    // Every workstation is attached before any draws.
    for (auto& process : workstations) {
        while (!process->canReadLine() && process->state() == QProcess::Running)
            process->waitForReadyRead(1000);
        ASSERT_EQ(process->readLine().trimmed(), QByteArray("ready")) << process->readAllStandardError().toStdString();
    }
    for (auto& process : workstations)
        process->write("go\n");

    QSet<int> drawn;
    int received = 0;
    for (auto& process : workstations) {
        ASSERT_TRUE(process->waitForFinished(300000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        int previous = 0;
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            const int number = line.toInt();
            EXPECT_GT(number, previous); // one workstation's numbers only grow
            previous = number;
            drawn.insert(number);
            ++received;
        }
    }
    EXPECT_EQ(received, Workstations * NumbersEach);
    EXPECT_EQ(drawn.size(), Workstations * NumbersEach); // no number twice
    for (int n = 1; n <= Workstations * NumbersEach; ++n)
        ASSERT_TRUE(drawn.contains(n)) << "gap at " << n;

    db::Transaction reading(attachment, db::TransactionOptions::reading());
    db::Statement select(attachment, reading);
    select.prepare(QStringLiteral("SELECT M_ST_SCHET FROM MY_FIRM WHERE M_KEY_ID = :K"));
    select.setParameter(QStringLiteral("K"), firm);
    select.execute();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value(0).toInt(), Workstations * NumbersEach);
}

} // namespace
