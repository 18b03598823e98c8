/*
 * Runs the upgrader as separate processes on a fresh database and checks that a script's
 * statements take effect exactly once, whether two starts compete or one is killed halfway. The
 * script only inserts numbered rows into RUNS, so a statement run twice or skipped shows up in the
 * row counts. Tests write the script first, then start the upgraders, wait until they are ready
 * and release them; expectRanOnce() judges the final state.
 */
#include "data/databasecreation.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/testdatabase.h"
#include "testserver.h"
#include "workstations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

namespace {

// Starts on the server computer upgrading one database, each a process with its own attachment.
// Runs only under tests/server/with_server.sh.
class UpgradeWorkstations : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVER();
        folder = std::make_unique<QTemporaryDir>(testserver::path(QStringLiteral("upgrade-XXXXXX")));
        ASSERT_TRUE(folder->isValid());
        QDir().mkpath(folder->filePath(QStringLiteral("upd")));
        // The same database under two names: the plain path, beside which the upgrader finds the
        // upd folder, and the connection parameters for the server.
        file = folder->filePath(QStringLiteral("KVX.gdb"));
        params = testserver::params(QFileInfo(folder->path()).fileName() + QStringLiteral("/KVX.gdb"));
        ASSERT_TRUE(data::createDatabaseFromScript(params, testing_support::TestDatabase::schemaScriptPath()).empty());
        attachment.attach(params);
        exec(QStringLiteral("CREATE TABLE RUNS (N INTEGER)"));
    }

    // Script 1: one row per statement, numbered.
    void writeScript(int statements)
    {
        // Each statement stands between a "###" line and a "---" line. Its number becomes the
        // value of N, so rows can be traced back to statements.
        QFile script(QFileInfo(file).path() + QStringLiteral("/upd/1.sql"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        for (int i = 1; i <= statements; ++i)
            script.write(QStringLiteral("###\nINSERT INTO RUNS (N) VALUES (%1)\n---\n").arg(i).toLatin1());
    }

    bool startUpgrade(Workstations& workstations)
    {
        return workstations.start(QStringLiteral(KVX_UPGRADER), {params.database, file});
    }

    void exec(const QString& sql) { testserver::exec(attachment, sql); }
    int scalar(const QString& sql) { return testserver::scalar(attachment, sql); }

    // Every statement's row once, and the script recorded once.
    void expectRanOnce(int statements)
    {
        // The two counts work together: a repeated statement raises the first above the second, a
        // skipped one lowers both.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RUNS")), statements);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT N) FROM RUNS")), statements);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DB_VER WHERE DB_VER = 1")), 1);
        // A finished script is moved from upd to upd_ok, so a later start doesn't find it again.
        EXPECT_FALSE(QFile::exists(QFileInfo(file).path() + QStringLiteral("/upd/1.sql")));
        EXPECT_TRUE(QFile::exists(QFileInfo(file).path() + QStringLiteral("/upd_ok/1.sql")));
    }

    // Members are destroyed in reverse order, so the attachment is gone before the directory
    // holding the database is removed.
    std::unique_ptr<QTemporaryDir> folder;
    QString file;
    db::ConnectionParams params;
    db::Attachment attachment;
};

TEST_F(UpgradeWorkstations, TwoStartsAtOnceRunTheScriptOnce)
{
    constexpr int Statements = 400;
    writeScript(Statements);
    Workstations starts;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(startUpgrade(starts)) << starts.error().toStdString();
    ASSERT_TRUE(starts.waitUntilReady()) << starts.error().toStdString();
    starts.release();
    ASSERT_TRUE(starts.waitForAll());

    int ran = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        // The start that didn't run the script must end normally too, not with an error.
        EXPECT_EQ(starts[i].exitCode(), 0) << starts[i].readAllStandardError().toStdString();
        const QByteArray output = starts[i].readAllStandardOutput();
        if (output.contains("ran 1\n")) {
            ++ran;
            // The running start reports its progress up to the last statement, here 400 of 400.
            EXPECT_TRUE(output.contains(QStringLiteral("Оновлення бази даних: %1 з %1\n").arg(Statements).toUtf8()));
        }
    }
    EXPECT_EQ(ran, 1);
    expectRanOnce(Statements);
}

TEST_F(UpgradeWorkstations, AStartKilledInTheMiddleOfAScriptResumesAfterItsLastCommittedStatement)
{
    // Far more statements than the 300 waited for, so the kill lands while the script is still
    // running.
    constexpr int Statements = 2000;
    writeScript(Statements);
    {
        Workstations killed;
        ASSERT_TRUE(startUpgrade(killed)) << killed.error().toStdString();
        ASSERT_TRUE(killed.waitUntilReady()) << killed.error().toStdString();
        killed.release();
        // Killed while it is well into the script, at whatever statement it has reached.
        const QByteArray mark = QStringLiteral("Оновлення бази даних: 300 з %1").arg(Statements).toUtf8();
        QProcess& start = killed[0];
        bool reached = false;
        while (!reached && start.state() == QProcess::Running) {
            if (!start.canReadLine() && !start.waitForReadyRead(10000))
                continue;
            while (start.canReadLine())
                reached = reached || start.readLine().trimmed() == mark;
        }
        ASSERT_TRUE(reached) << start.readAllStandardError().toStdString();
        ::kill(pid_t(start.processId()), SIGKILL);
        ASSERT_TRUE(killed.waitForAll());
    }
    // Rows seen from this attachment were committed, so they survived the kill. There may be more
    // than 300, as the upgrader ran on between printing that line and dying.
    const int committed = scalar(QStringLiteral("SELECT COUNT(*) FROM RUNS"));
    EXPECT_GE(committed, 300);
    // Fatal, since a finished script would leave nothing to resume and the rest would prove
    // nothing.
    ASSERT_LT(committed, Statements) << "the start ended before it was killed";
    // The version is recorded only for a completed script, so a partly run one leaves DB_VER
    // empty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DB_VER")), 0);

    Workstations restarted;
    ASSERT_TRUE(startUpgrade(restarted)) << restarted.error().toStdString();
    ASSERT_TRUE(restarted.waitUntilReady());
    restarted.release();
    ASSERT_TRUE(restarted.waitForAll());
    EXPECT_EQ(restarted[0].exitCode(), 0) << restarted[0].readAllStandardError().toStdString();
    const QByteArray output = restarted[0].readAllStandardOutput();
    // The progress goes on from where the killed start was.
    EXPECT_FALSE(output.contains(QStringLiteral("Оновлення бази даних: 1 з %1\n").arg(Statements).toUtf8()));
    // The total still counts the whole script, not just the statements left over.
    EXPECT_TRUE(output.contains(QStringLiteral("Оновлення бази даних: %1 з %1\n").arg(Statements).toUtf8()));
    // Had the restart repeated the committed statements, RUNS would hold more than 2000 rows.
    expectRanOnce(Statements);
}

} // namespace
