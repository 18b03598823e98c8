/*
 * Starts groups of number-drawing processes against one firm's counter and reads their printed
 * output to prove that the numbers form an unbroken run from 1. The same output carries start and
 * end times, which show that the processes really overlapped. Each round clears the counter, waits
 * until its processes are ready, releases them together and checks the results after the last has
 * ended.
 */
#include "data/databasecreation.h"
#include "support/testdatabase.h"
#include "testserver.h"
#include "workstations.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace {

// Several workstations drawing numbers from one counter at the same time, each a process of its
// own with its own attachment to the server, all released at once. Runs only under
// tests/server/with_server.sh.
TEST(NumberingWorkstations, WorkstationsDrawingAtOnceGetEveryNumberOnceAndNoneFails)
{
    SKIP_WITHOUT_TEST_SERVER();
    const db::ConnectionParams params = testserver::params(QStringLiteral("numbering.fdb"));
    ASSERT_TRUE(data::createDatabaseFromScript(params, testing_support::TestDatabase::schemaScriptPath()).empty());
    db::Attachment attachment;
    attachment.attach(params);
    // Runs one UPDATE ... RETURNING in its own transaction. The value is read before the commit,
    // and the commit lets the drawing processes see the change.
    const auto firmCounter = [&](const QString& sql) {
        db::Transaction writing(attachment, db::TransactionOptions::writing());
        db::Statement statement(attachment, writing);
        statement.prepare(sql);
        statement.execute();
        const int value = statement.value(0).toInt();
        writing.commit();
        return value;
    };

    constexpr int NumbersEach = 250;
    for (const int workstationCount : {4, 8}) {
        SCOPED_TRACE(testing::Message() << workstationCount << " workstations");
        // Clearing the counter makes each round begin at 1 again; the returned key tells the
        // processes which firm to draw for.
        const int firm = firmCounter(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = NULL RETURNING M_KEY_ID"));

        Workstations workstations;
        for (int i = 0; i < workstationCount; ++i)
            ASSERT_TRUE(workstations.start(QStringLiteral(KVX_NUMBER_DRAWER),
                                           {params.database, QString::number(firm), QString::number(NumbersEach)}))
                << workstations.error().toStdString();
        ASSERT_TRUE(workstations.waitUntilReady()) << workstations.error().toStdString();
        workstations.release();
        ASSERT_TRUE(workstations.waitForAll());

        QSet<int> drawn;
        int received = 0;
        // Opposite extremes, so the first line read replaces them.
        long long lastStart = 0, firstEnd = LLONG_MAX;
        for (size_t i = 0; i < workstations.size(); ++i) {
            QProcess& process = workstations[i];
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            int previous = 0;
            for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
                if (line.startsWith("start "))
                    lastStart = std::max(lastStart, line.mid(6).toLongLong());
                else if (line.startsWith("end "))
                    firstEnd = std::min(firstEnd, line.mid(4).toLongLong());
                else if (!line.isEmpty()) {
                    // Text that is no number becomes 0, which fails the check below because
                    // previous is never under 0.
                    const int number = line.toInt();
                    EXPECT_GT(number, previous); // one workstation's numbers only grow
                    previous = number;
                    drawn.insert(number);
                    ++received;
                }
            }
        }
        // The latest start lies before the earliest end, so there was a moment when all were
        // drawing.
        EXPECT_LT(lastStart, firstEnd) << "every workstation was drawing while the others were";
        EXPECT_EQ(received, workstationCount * NumbersEach);
        EXPECT_EQ(drawn.size(), workstationCount * NumbersEach); // no number twice
        // With 4 workstations these are 1 to 1000; a number drawn but lost would show as a gap.
        for (int n = 1; n <= workstationCount * NumbersEach; ++n)
            ASSERT_TRUE(drawn.contains(n)) << "gap at " << n;
        // Sets the counter to itself, only to read it through the same helper. It must equal the
        // last number drawn.
        EXPECT_EQ(firmCounter(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = M_ST_SCHET WHERE M_KEY_ID = %1 "
                                             "RETURNING M_ST_SCHET")
                                  .arg(firm)),
                  workstationCount * NumbersEach);
    }
}

} // namespace
