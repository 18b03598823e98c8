/*
 * Checks how a stored folder setting becomes a folder path of this system, and how a file name is
 * joined to a folder. A drive letter gives way to the home folder, backslashes turn into slashes,
 * outer blanks go and a closing slash is added.
 */
#include "data/settingsfolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(SettingsFolder, WindowsFoldersBecomeFoldersOfThisSystem)
{
    // Expected paths are built from the real home folder, so the test holds for whoever runs it.
    // An empty setting stays empty: a lone closing slash would turn it into the root.
    const QString home = QDir::homePath();
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {
        {"C:\\", home + u'/'},
        {"c:", home + u'/'},
        {"D:\\Bank\\Out", home + QStringLiteral("/Bank/Out/")},
        {"D:/Bank/Out/", home + QStringLiteral("/Bank/Out/")},
        {"/srv/bank", QStringLiteral("/srv/bank/")},
        {"/srv/bank/", QStringLiteral("/srv/bank/")},
        {"export\\today", QStringLiteral("export/today/")},
        {"  /srv/x  ", QStringLiteral("/srv/x/")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(data::folderFromSetting(QString::fromUtf8(c.stored)), c.expected);
    }
}

TEST(SettingsFolder, FileInFolderAddsTheSeparatorOnlyWhenMissing)
{
    EXPECT_EQ(data::fileInFolder("/home/u/LocalData", "events.cds"), QStringLiteral("/home/u/LocalData/events.cds"));
    EXPECT_EQ(data::fileInFolder("/home/u/data/", "exp_fmt.txt"), QStringLiteral("/home/u/data/exp_fmt.txt"));
    EXPECT_EQ(data::fileInFolder("", "events.cds"), QStringLiteral("events.cds"));
}

} // namespace
