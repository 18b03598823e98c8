/*
 * Checks how stored paths, mostly in Windows notation, turn into paths with forward slashes, and
 * how relative ones are joined to a base folder.
 */
#include "platform/text/storedpath.h"

#include <gtest/gtest.h>

TEST(StoredPath, WindowsPathsReadAsPathsOfThisSystem)
{
    // The drive letter is dropped, even in "C:data", which then starts at the root. Repeated
    // separators shrink to one except for the two that open a server path, and a separator at the
    // end is kept.
    const std::pair<QString, QString> cases[] = {
        {"C:\\", "/"},
        {"C:\\Program Files\\KVX\\data\\", "/Program Files/KVX/data/"},
        {"d:\\KVX\\database\\KVX.GDB", "/KVX/database/KVX.GDB"},
        {"C:data", "/data"},
        {"\\\\server\\share\\data\\", "//server/share/data/"},
        {"\\\\server\\\\share", "//server/share"},
        {"/home/user/kvx//data", "/home/user/kvx/data"},
        {"data\\sub", "data/sub"},
        {"Файли\\Шаблони\\", "Файли/Шаблони/"},
        {"", ""},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(text::programPath(stored), expected) << stored.toStdString();
}

TEST(StoredPath, FoldersEndWithTheirSeparatorAndRelativeOnesLieInTheBaseFolder)
{
    const QString base = "/opt/kvx/";
    // An empty folder stays empty instead of becoming the base folder.
    const std::pair<QString, QString> cases[] = {
        {"LocalData", "/opt/kvx/LocalData/"},
        {"LocalData\\", "/opt/kvx/LocalData/"},
        {"C:\\KVX\\data", "/KVX/data/"},
        {"/srv/kvx/data/", "/srv/kvx/data/"},
        {"\\\\server\\share", "//server/share/"},
        {"", ""},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(text::localFolder(stored, base), expected) << stored.toStdString();
    // A file path gets no separator at its end, and a base without one gets it added.
    EXPECT_EQ(text::localPath("database\\KVX.gdb", "/opt/kvx"), "/opt/kvx/database/KVX.gdb");
}
