/*
 * Checks the guard that lets one copy of the program run per name and folder. A first guard
 * acquires the name; a second one on the same name is refused, and its knock makes the first bring
 * the window forward. The guards' lifetimes stand for program runs, so the order in which they are
 * made and destroyed matters in each test.
 */
#include "app/programinstance.h"
#include "platform/os/singleinstance.h"
#include "support/messagerecorder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Two guards of one per-user name in one test process stand for two starts of the program;
// the folder is the test's own, so a program running on this desktop is never disturbed.
class ProgramInstanceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

// A socket file whose listener is gone, as a crash leaves it.
bool leaveSocketBehind(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The address starts zeroed and the copy stops one byte short of the array, so the path stays
    // null-terminated. A longer path would be cut, and the exists check below would then return
    // false.
    std::memcpy(address.sun_path, name.constData(), std::min(name.size(), qsizetype(sizeof address.sun_path - 1)));
    // Binding creates the file and closing the descriptor does not remove it, so the path stays
    // with nobody listening.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

} // namespace

TEST_F(ProgramInstanceTest, SecondStartIsToldAndBringsTheRunningWindowForward)
{
    os::SingleInstance running(app::InstanceKey, folder());
    ASSERT_TRUE(running.acquire());
    QWidget window;
    window.showMinimized();
    app::bringForwardOnKnock(running, &window);
    QSignalSpy knocked(&running, &os::SingleInstance::activationRequested);

    os::SingleInstance second(app::InstanceKey, folder());
    EXPECT_FALSE(second.acquire()) << "already running";
    EXPECT_FALSE(second.isFirst());
    {
        testsupport::MessageRecorder recorder;
        recorder.answer(ui::mrOk);
        app::reportAlreadyRunning(second);
        const ui::Message m = recorder.last();
        EXPECT_EQ(m.text, QStringLiteral("Программа вже працює!"));
        EXPECT_EQ(m.caption, QStringLiteral("Інформація"));
        EXPECT_EQ(m.type, ui::mtInformation);
        EXPECT_EQ(m.buttons, ui::MsgDlgButtons(ui::mbOK));
        EXPECT_TRUE(m.topMost) << "system-modal";
    }
    // wait() counts only a signal that comes while it runs, so nothing before this line may let
    // the knock be delivered.
    ASSERT_TRUE(knocked.wait(5000)) << "the running copy hears the second start";
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(ProgramInstanceTest, OtherNamesAndEndedCopiesDoNotCount)
{
    {
        os::SingleInstance first(app::InstanceKey, folder());
        ASSERT_TRUE(first.acquire());
        os::SingleInstance otherProgram(QStringLiteral("another_program"), folder());
        EXPECT_TRUE(otherProgram.acquire());
    }
    // Both guards above ended with their block, so the name is free again.
    os::SingleInstance afterTheFirstEnded(app::InstanceKey, folder());
    EXPECT_TRUE(afterTheFirstEnded.acquire());
}

TEST_F(ProgramInstanceTest, CopyThatDiedLeavesNothingThatBlocksTheNextStart)
{
    // What a crashed copy leaves: its lock naming a process that is gone, and its socket.
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(gone.waitForStarted());
    // Read while the process runs, since processId() gives 0 once it has ended. Waiting for the
    // end below also reaps the process, so its number does not linger as a zombie.
    const qint64 deadPid = gone.processId();
    gone.kill();
    ASSERT_TRUE(gone.waitForFinished());
    QFile lock(QDir(folder()).filePath(app::InstanceKey + ".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\nkvx_pro\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing flushes the buffered text, so the guard below finds the full lock file.
    lock.close();
    ASSERT_TRUE(leaveSocketBehind(QDir(folder()).filePath(app::InstanceKey + ".socket")));

    os::SingleInstance next(app::InstanceKey, folder());
    EXPECT_TRUE(next.acquire());
    os::SingleInstance second(app::InstanceKey, folder());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.knock()) << "the new copy listens where the dead one did";
}
