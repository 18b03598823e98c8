#include "common/networkfolder.h"

#include <gtest/gtest.h>

TEST(NetworkFolder, FoldersOfTheServerAreReachedThroughItsShares)
{
    struct Case {
        QString dataDir, folder, expected;
    };
    const Case cases[] = {
        // A local folder of the server: its drive is the share.
        {"\\\\server\\share\\data\\", "C:\\Docs\\", "//server/C/Docs/"},
        {"//server/share/data/", "C:\\Docs\\", "//server/C/Docs/"},
        {"\\\\server\\share\\data\\", "D:\\Templates\\Рахунки\\", "//server/D/Templates/Рахунки/"},
        // Already a network path: as stored.
        {"\\\\server\\share\\data\\", "\\\\other\\docs\\", "//other/docs/"},
        // A folder without a drive letter still goes below the server.
        {"\\\\server\\share\\data\\", "Docs\\", "//server/Docs/"},
        // No network data folder: as stored.
        {"C:\\KVX\\data\\", "C:\\Docs\\", "/Docs/"},
        {"/home/user/kvx/data/", "/home/user/docs/", "/home/user/docs/"},
        {"/home/user/kvx/data/", "\\\\other\\docs\\", "//other/docs/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::networkFolder(c.dataDir, c.folder), c.expected)
            << c.dataDir.toStdString() << " " << c.folder.toStdString();
}
