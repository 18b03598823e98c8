/*
 * Checks which folder db::embeddedLockFolder picks for the current user's lock files. The tests
 * prepare candidate folders with wrong permissions, a link or a foreign owner inside a temporary
 * runtime folder and see which name is chosen. Permissions and owners are real file system state,
 * so the foreign-owner test needs root.
 */
#include "platform/db/databaseerror.h"
#include "platform/db/embeddedlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DbLockFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    // For user 1000, own() ends in firebird-1000 and own(2) in firebird-1000-2, the names in the
    // order they are tried.
    QString own(int i = 0) const
    {
        const QString name = runtime.filePath(QStringLiteral("firebird-%1").arg(::getuid()));
        return i == 0 ? name : name + QStringLiteral("-%1").arg(i);
    }

    // lstat describes a link itself and not its target. The mask drops the file type bits, and a
    // missing path gives 0, which differs from the expected 0700.
    static mode_t modeOf(const QString& path)
    {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    QString decide(const QString& requested = {}) const { return db::embeddedLockFolder({requested, runtime.path()}); }

    QTemporaryDir runtime;
};

TEST_F(DbLockFolder, AFolderOfTheUsersOwnCreatedPrivateAndKept)
{
    EXPECT_EQ(decide(), own());
    EXPECT_EQ(modeOf(own()), mode_t(0700));
    EXPECT_EQ(decide(), own()) << "the next start comes to the same folder";

    // A runtime folder that others may write is no place for it: /tmp is.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::WriteOther | QFile::ExeOther | QFile::ReadOther));
    // This folder lies outside the fixture's temporary one, so it is not cleaned up and the check
    // depends on what the machine already has under that name.
    EXPECT_EQ(decide(), QStringLiteral("/tmp/firebird-%1").arg(::getuid()));
}

TEST_F(DbLockFolder, AFolderOthersCanWriteOrThatIsALinkIsRefusedAndReplaced)
{
    // The plain name is made writable to everyone by a separate chmod, as the umask would cut the
    // mode given at creation. The -1 name is a link, so -2 is the first name left to create.
    ASSERT_TRUE(QDir().mkdir(own()));
    ::chmod(QFile::encodeName(own()).constData(), 0777);
    ASSERT_TRUE(QFile::link(runtime.path(), own(1)));
    EXPECT_EQ(decide(), own(2));
    EXPECT_EQ(modeOf(own(2)), mode_t(0700));

    // A lock folder asked for in the environment passes the same test, or the rule's is taken.
    QTemporaryDir asked;
    ASSERT_TRUE(asked.isValid());
    // QTemporaryDir creates its folder for the owner alone, so this request is accepted.
    EXPECT_EQ(decide(asked.path()), asked.path());
    // own() still has mode 0777; the request falls back to the rule, which reuses the -2 folder
    // made above.
    EXPECT_EQ(decide(own()), own(2));
}

TEST_F(DbLockFolder, AFolderOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "making a folder of another user takes root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_TRUE(QDir().mkdir(own()));
    ::chmod(QFile::encodeName(own()).constData(), 0700);
    // The mode is already 0700, so the owner is the one thing wrong with the folder.
    ASSERT_EQ(::chown(QFile::encodeName(own()).constData(), nobody->pw_uid, nobody->pw_gid), 0);

    EXPECT_EQ(decide(), own(1));
    EXPECT_EQ(decide(own()), own(1)) << "nor when the environment names it";

    // With every name taken by another user, no folder is used at all.
    for (int i = 1; i <= 9; ++i) {
        // The -1 folder exists from the calls above and would make mkdir fail. The plain name
        // already belongs to the other user, so the loop starts at 1.
        QDir(own(i)).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(own(i)));
        ASSERT_EQ(::chown(QFile::encodeName(own(i)).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    try {
        // decide() runs while the message is being built, so when it throws, no failure is
        // recorded.
        ADD_FAILURE() << "a folder was used: " << decide().toStdString();
    } catch (const db::UsageError& e) {
        EXPECT_TRUE(e.message().contains(runtime.path())) << e.message().toStdString();
    }
}

} // namespace
