// The program's start-up and shutdown, run on a database and settings of the test's own and ended
// by a signal, as a logout or a "kill" ends the program.
#include "support/testdatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {

// The program folder, with the settings, install.ini and the data folders, is the test's own.
class RunningProgram {
public:
    // The folder, settings and environment are put in place before the start, because a running
    // process does not pick up a changed environment.
    explicit RunningProgram(const QString& databasePath)
    {
        QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), m_dir.filePath(QStringLiteral("install.ini")));
        QFile settings(settingsPath());
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Options]\r\nInterbase Database path=" + QFile::encodeName(databasePath) + "\r\n");
        const QString runtime = m_dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), m_dir.path());
        m_process.setProcessEnvironment(env);
        // Only the error output is passed on to the test's own; standard output stays readable
        // here for the "ready" line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(KVX_PROGRAM_HARNESS), {m_dir.path()});
        // The links under /proc name resolved paths, so this path is resolved too.
        // canonicalFilePath() gives an empty string for a missing file, so the database must exist
        // already.
        m_databasePath = QFileInfo(databasePath).canonicalFilePath();
    }

    // A failed ASSERT leaves the test early with the program still running; it is killed and
    // waited for here, before m_dir removes its folder.
    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("kvx_pro.ini")); }
    QString diaryPath() const { return m_dir.filePath(QStringLiteral("LocalData/events.cds")); }
    QProcess& process() { return m_process; }

    // Start-up is over when the program says so: it waits in its event loop with its window shown.
    bool waitUntilReady(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        // Buffered lines are read out before each wait, and lines other than "ready" are dropped.
        // The loop also ends when the process does, so a failed start does not use up the whole
        // timeout.
        while (m_process.state() == QProcess::Running && timer.elapsed() < timeoutMs) {
            while (m_process.canReadLine())
                if (m_process.readLine().trimmed() == "ready")
                    return true;
            // A timeout of -1 would wait without end: with 60000 ms allowed and 60001 elapsed by
            // now, the difference is -1, so at least 1 is passed.
            m_process.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - timer.elapsed())));
        }
        return false;
    }

    // Looks through the process's open descriptors, which Linux shows as links under /proc. The
    // result is also false once the process has ended, as there is nothing left to list.
    bool hasDatabaseOpen() const
    {
        const QDir fds(procPath(QStringLiteral("fd")));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (QFile::symLinkTarget(fds.filePath(fd)) == m_databasePath)
                return true;
        return false;
    }

private:
    QString procPath(const QString& name) const
    {
        return QStringLiteral("/proc/%1/%2").arg(m_process.processId()).arg(name);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_databasePath;
};

TEST(ShutdownSignals, TermAndInterruptEndTheProgramAsClosingItsWindowDoes)
{
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        // Declared before the program, so the program is stopped before the database goes. Each
        // signal gets a fresh pair.
        const testing_support::TestDatabase database;
        RunningProgram program(database.path());
        ASSERT_TRUE(program.process().waitForStarted());
        ASSERT_TRUE(program.waitUntilReady(60000)) << "the program did not come up";
        ASSERT_TRUE(program.hasDatabaseOpen());
        // There is no diary yet, so one found after the exit was written later than this point.
        ASSERT_FALSE(QFile::exists(program.diaryPath()));

        ::kill(pid_t(program.process().processId()), signalNumber);
        ASSERT_TRUE(program.process().waitForFinished(30000)) << "signal " << signalNumber << " was ignored";
        // A signal left to its default action would give CrashExit; NormalExit shows that the
        // program ended by itself.
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(program.process().exitCode(), 0);

        QFile settings(program.settingsPath());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        // The settings written by the constructor have no [Last values] section, so this text
        // comes from the program saving its state.
        EXPECT_TRUE(text.contains("[Last values]\r\nLast OUR COMPANY=1\r\nActive Page=0\r\nLast Kurs=1\r\n")) << text.constData();
        EXPECT_TRUE(QFile::exists(program.diaryPath())) << "the diary is saved";
    }
}

} // namespace
