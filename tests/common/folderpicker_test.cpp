/*
 * Checks how SelectFolder stores the folder chosen in a dialog, with a scoped picker answering in
 * place of the dialog and keeping the requests it received.
 */
#include "common/folderpicker.h"
#include "support/modalhandler.h"

#include <gtest/gtest.h>

using testsupport::ScopedFilePicker;

TEST(SelectFolder, TheFolderChosenEndsWithOneSeparator)
{
    // A separator is added only where it is missing, so the root stays "/" and does not become
    // "//".
    const std::pair<QString, QString> cases[] = {
        {"/home/buh/archive", "/home/buh/archive/"},
        {"/home/buh/archive/", "/home/buh/archive/"},
        {"/", "/"},
    };
    for (const auto& [chosen, folder] : cases) {
        // Starts on a different folder, so a result that was never written would fail.
        QString result = "/old/";
        ScopedFilePicker picker([&](const ui::FileRequest&) { return chosen; });
        SelectFolder("Виберіть директорію для архівації", "/home/buh", result);
        EXPECT_EQ(result, folder);
        ASSERT_EQ(picker.requests().size(), 1);
        const ui::FileRequest& request = picker.requests().first();
        EXPECT_EQ(request.mode, ui::FileRequest::Directory);
        EXPECT_EQ(request.caption, "Виберіть директорію для архівації");
        EXPECT_EQ(request.start, "/home/buh");
    }
}

TEST(SelectFolder, CancelLeavesTheFolderAsItWas)
{
    QString folder = "/home/buh/backup/";
    // An empty answer stands for Cancel and must not be turned into "/".
    ScopedFilePicker picker([](const ui::FileRequest&) { return QString(); });
    SelectFolder("Виберіть директорію", "/tmp", folder);
    EXPECT_EQ(folder, "/home/buh/backup/");
}
