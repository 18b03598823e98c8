/*
 * Creates a database under a folder whose path holds Cyrillic letters, a space and quotation
 * marks, opens it again and checks that the file on disk has exactly the requested name. It then
 * attaches to a file that does not exist in the same folder and expects a DatabaseError that still
 * spells the Cyrillic file name.
 */
#include "platform/db/databaseerror.h"
#include "support/freshdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DbAttachment, ADatabaseInAFolderWithCyrillicLettersIsCreatedAndOpened)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("Документи/ТОВ «Ґрунт»"));
    ASSERT_TRUE(QDir().mkpath(folder));
    db::ConnectionParams params;
    params.database = folder + QStringLiteral("/KVX.gdb");
    params.user = QStringLiteral("SYSDBA");

    testing_support::expectCreatedAndReopened(params);
    EXPECT_TRUE(QFile::exists(params.database)) << "the file has the name it was given";

    // A file that is not there is named readably in the error.
    db::Attachment attachment;
    // Folder and user stay as they were, so the missing file is what the attach has to fail on.
    params.database = folder + QStringLiteral("/Немає.gdb");
    try {
        attachment.attach(params);
        FAIL() << "a missing file was opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Немає.gdb"))) << e.message().toStdString();
    }
}

} // namespace
