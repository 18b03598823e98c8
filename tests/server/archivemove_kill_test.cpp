#include "data/databasecreation.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/testdatabase.h"
#include "testserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <memory>
#include <random>

namespace {

constexpr int Orders = 10000;
constexpr int LaterOrders = 50;

// The archive move on the test server, killed at chosen moments: whatever the moment, every
// order is once live or archived, and the orders of the range are all live or all archived.
// Runs only under tests/server/with_server.sh.
class ArchiveMoveKilled : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVER();
#ifndef KVX_ARCHIVE_MOVE
        GTEST_SKIP() << "the benchmarks' tools are not built";
#endif
        folder = std::make_unique<QTemporaryDir>(testserver::path(QStringLiteral("archive-XXXXXX")));
        ASSERT_TRUE(folder->isValid());
        params = testserver::params(QFileInfo(folder->path()).fileName() + QStringLiteral("/KVX.gdb"));
        ASSERT_TRUE(data::createDatabaseFromScript(params, testing_support::TestDatabase::schemaScriptPath()).empty());
        attachment.attach(params);
    }

    void exec(const QString& sql) { testserver::exec(attachment, sql); }
    int scalar(const QString& sql) { return testserver::scalar(attachment, sql); }

    // The orders of the range (2025) and some later ones, all live.
    void refill()
    {
        exec(QStringLiteral("DELETE FROM ARC_PDT"));
        exec(QStringLiteral("DELETE FROM PDRAFT"));
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                            "INSERT INTO PDRAFT (P_MY_COMP, P_DDATE, P_NUMBER, P_TOTAL, P_USAGE1, P_MF_CURRENCY) "
                            "VALUES (1, DATEADD(MOD(:I, 365) DAY TO CAST('2025-01-01' AS DATE)), 'R' || :I, :I, "
                            "'Оплата за товар згідно рахунку ' || :I, 'UAH'); I = I + 1; END "
                            "I = 0; WHILE (I < %2) DO BEGIN INSERT INTO PDRAFT (P_MY_COMP, P_DDATE, P_NUMBER) "
                            "VALUES (1, '2026-01-02', 'L' || :I); I = I + 1; END END")
                 .arg(Orders)
                 .arg(LaterOrders));
    }

    // Stepping, the move waits after each "moved N" until it is told to go on.
    void start(QProcess& move, bool stepping = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        environment.insert(QStringLiteral("ISC_PASSWORD"), testserver::password());
        move.setProcessEnvironment(environment);
#ifdef KVX_ARCHIVE_MOVE
        QStringList arguments = {QStringLiteral("--db"), params.database, QStringLiteral("--own-firm"), QStringLiteral("1"),
                                 QStringLiteral("--date"), QStringLiteral("31.12.2025")};
        if (stepping)
            arguments << QStringLiteral("--step");
        move.start(QStringLiteral(KVX_ARCHIVE_MOVE), arguments);
#endif
    }

    // The server undoes a killed move's transaction when it finds its attachment gone; the checks
    // and the next round start once it has, so they never run beside that undoing.
    void waitUntilTheKilledMoveIsGone()
    {
        QElapsedTimer waited;
        waited.start();
        const QString others = QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                              "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        while (scalar(others) > 0 && waited.elapsed() < 120000)
            QThread::msleep(50);
        ASSERT_EQ(scalar(others), 0) << "the server keeps the killed move's attachment";
    }

    // Kills a stepping move once it printed the line, while it waits there, and lets it go on past
    // every other line; false when it ended without printing the line.
    static bool killAtLine(QProcess& move, const QByteArray& line)
    {
        while (move.state() == QProcess::Running || move.canReadLine()) {
            if (!move.canReadLine() && !move.waitForReadyRead(10000))
                continue;
            while (move.canReadLine()) {
                if (move.readLine().trimmed() == line) {
                    ::kill(pid_t(move.processId()), SIGKILL);
                    move.waitForFinished();
                    return true;
                }
                move.write("\n");
            }
        }
        return false;
    }

    // Every order once, live or archived; the range whole on one side; the later orders live.
    // Returns how many orders of the range are archived.
    int expectWhole()
    {
        const int live = scalar(QStringLiteral("SELECT COUNT(*) FROM PDRAFT"));
        const int archived = scalar(QStringLiteral("SELECT COUNT(*) FROM ARC_PDT"));
        EXPECT_EQ(live + archived, Orders + LaterOrders);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT P_NUMBER FROM PDRAFT UNION "
                                        "SELECT A_NUMBER FROM ARC_PDT)")),
                  Orders + LaterOrders)
            << "no number twice";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PDRAFT WHERE P_NUMBER STARTING WITH 'L'")), LaterOrders);
        EXPECT_TRUE(archived == 0 || archived == Orders) << archived;
        return archived;
    }

    std::unique_ptr<QTemporaryDir> folder;
    db::ConnectionParams params;
    db::Attachment attachment;
};

TEST_F(ArchiveMoveKilled, AtAnyMomentTheMoveIsAllOrNothing)
{
    struct Round {
        QByteArray line;  // killed right after it; empty: after a pause
        int archived;     // what the round leaves archived; -1 either
    };
    std::mt19937 random(std::random_device{}());
    std::vector<Round> rounds = {{"moved 0", 0}, {"moved 5000", 0}, {"committed", Orders}};
    for (int i = 0; i < 3; ++i)
        rounds.push_back({QByteArray(), -1});
    for (const Round& round : rounds) {
        refill();
        QProcess move;
        start(move, !round.line.isEmpty());
        ASSERT_TRUE(move.waitForStarted()) << move.errorString().toStdString();
        if (round.line.isEmpty()) {
            const int pause = std::uniform_int_distribution<int>(0, 1500)(random);
            SCOPED_TRACE(pause);
            QThread::msleep(unsigned(pause));
            ::kill(pid_t(move.processId()), SIGKILL);
            move.waitForFinished();
            waitUntilTheKilledMoveIsGone();
            expectWhole();
            continue;
        }
        SCOPED_TRACE(round.line.toStdString());
        ASSERT_TRUE(killAtLine(move, round.line)) << move.readAllStandardError().toStdString();
        waitUntilTheKilledMoveIsGone();
        EXPECT_EQ(expectWhole(), round.archived);
    }

    // A move that is left alone moves the range and says so.
    refill();
    QProcess move;
    start(move);
    ASSERT_TRUE(move.waitForFinished(120000));
    EXPECT_EQ(move.exitCode(), 0) << move.readAllStandardError().toStdString();
    EXPECT_TRUE(move.readAllStandardOutput().endsWith("moved 10000\ncommitted\n"));
    EXPECT_EQ(expectWhole(), Orders);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ARC_PDT WHERE A_MF_CURRENCY = 'UAH'")), Orders);
}

} // namespace
