/*
 * Checks how the main window decides where its database is and whether a server process serves it.
 * The decision is fed from a table of plain facts, so no real computer name, file or server takes
 * part. The process checks use fixed program lists first, then a copy of /bin/sleep started under
 * a random name, which is found, killed and looked up by account as a live process.
 */
#include "mainwindow/localserver.h"
#include "mainwindow/serverdecision.h"
#include "platform/os/processes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <unistd.h>
#include <gtest/gtest.h>

using mainwindow::ServerDecision;
using mainwindow::ServerFacts;

TEST(ServerDecision, ThisComputerOrAnotherAndHowTheDatabaseIsReached)
{
    struct Case {
        const char* what;
        QString serverName;
        bool fileExists, serverRunning;
        bool isLocal, clientInstallation;
        QString connection;
    };
    // The file and the server count only when the two computer names are equal, and a running
    // server changes the connection only if the file is there too. The name comparison heeds
    // letter case: "ws1" against "WS1" is another computer, so the result is "ws1:" followed by
    // databasePath, not the local path.
    const Case cases[] = {
        {"this computer, no server: embedded", "WS1", true, false, true, false, "/opt/kvx/KVX.gdb"},
        {"this computer, server running: through it", "WS1", true, true, true, false, "localhost:/opt/kvx/KVX.gdb"},
        {"this computer, no file: a client", "WS1", false, false, false, true, "/opt/kvx/KVX.gdb"},
        {"this computer, no file, server running", "WS1", false, true, false, true, "/opt/kvx/KVX.gdb"},
        {"another computer", "office", false, false, false, false, "office:C:\\KVX\\KVX.gdb"},
        {"another computer whatever this one has", "office", true, true, false, false, "office:C:\\KVX\\KVX.gdb"},
        {"names differing in case", "ws1", true, false, false, false, "ws1:C:\\KVX\\KVX.gdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerFacts facts;
        facts.serverName = c.serverName;
        facts.computerName = "WS1";
        facts.databasePath = "C:\\KVX\\KVX.gdb";
        facts.localDatabasePath = "/opt/kvx/KVX.gdb";
        facts.databaseFileExists = c.fileExists;
        facts.serverRunning = c.serverRunning;
        const ServerDecision d = mainwindow::decideServer(facts);
        EXPECT_EQ(d.isLocalServer, c.isLocal);
        EXPECT_EQ(d.clientInstallation, c.clientInstallation);
        EXPECT_EQ(d.connection, c.connection);
    }
}

TEST(LocalServer, ServerProcessesAreKnownByTheirProgramsName)
{
    EXPECT_TRUE(mainwindow::IsDbServerRunning({"/usr/bin/bash", "/usr/sbin/firebird"}));
    EXPECT_TRUE(mainwindow::IsDbServerRunning({"/usr/sbin/fbguard"}));
    EXPECT_TRUE(mainwindow::IsDbServerRunning({"/opt/firebird/bin/FIREBIRD"}));
    // A known name must be the whole last part of the path, so a folder called firebird-notes does
    // not make vim a server.
    EXPECT_FALSE(mainwindow::IsDbServerRunning({"/usr/bin/isql-fb", "/home/u/firebird-notes/vim", "kvx_pro"}));
    EXPECT_FALSE(mainwindow::IsDbServerRunning({}));

    EXPECT_TRUE(mainwindow::processMatchesName("/usr/sbin/firebird", "firebird"));
    // A name given with a path is compared as a whole path, letter case aside; a bare name is
    // compared with the last part.
    EXPECT_TRUE(mainwindow::processMatchesName("/usr/sbin/firebird", "/USR/SBIN/FIREBIRD"));
    EXPECT_FALSE(mainwindow::processMatchesName("/usr/sbin/firebird", "/opt/firebird"));
    EXPECT_FALSE(mainwindow::processMatchesName("/usr/sbin/fbguard", "firebird"));
}

TEST(LocalServer, KillProcessByNameEndsTheProcessesOfThatProgram)
{
    // A program of a name no other process has, so nothing else can be hit.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name has 9 + 12 = 21 characters, more than the 15 Linux keeps as a process's short name,
    // so a lookup by that short name alone would miss it.
    const QString name = "kvx_test_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString program = dir.filePath(name);
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess process;
    process.start(program, {"60"});
    ASSERT_TRUE(process.waitForStarted());

    EXPECT_TRUE(mainwindow::runningPrograms().contains(program));
    EXPECT_TRUE(mainwindow::KillProcessByName(name.toUpper()));
    EXPECT_TRUE(process.waitForFinished(10000));
    // Left alone, sleep would end with NormalExit, so CrashExit shows that the kill ended it.
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by a signal";
    EXPECT_FALSE(mainwindow::KillProcessByName(name)) << "nothing left to end";
    EXPECT_FALSE(mainwindow::StartLocalDbServer("/opt/kvx/"));
}

TEST(LocalServer, AnAccountsProgramIsFoundByItsShortName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Here 3 + 9 = 12 characters fit within the 15 of the short name.
    const QString name = "kvx" + QUuid::createUuid().toString(QUuid::Id128).left(9);
    ASSERT_TRUE(QFile::copy("/bin/sleep", dir.filePath(name)));
    QProcess process;
    process.start(dir.filePath(name), {"60"});
    ASSERT_TRUE(process.waitForStarted());

    EXPECT_TRUE(os::accountRunsProgram(getuid(), name.toUpper()));
    EXPECT_FALSE(os::accountRunsProgram(getuid() + 4242, name)) << "another account's";
    process.kill();
    // The wait also reaps the child; until then a killed process can still be listed.
    process.waitForFinished(10000);
    EXPECT_FALSE(os::accountRunsProgram(getuid(), name)) << "ended";
}
