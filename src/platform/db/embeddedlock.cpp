/*
 * Walks the candidate folders in a fixed order and returns the first that exists or can be created
 * and passes the ownership test. Processes with the same user and environment thus settle on the
 * same folder.
 */
#include "platform/db/embeddedlock.h"

#include "platform/db/databaseerror.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

bool isOwnPrivateFolder(const QString& path)
{
    struct stat info {};
    // lstat reports a link itself, not its target, so a link fails the directory test.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder, created 0700 when missing, when it passes.
bool preparedFolder(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    // The umask can take bits away from mkdir's mode; chmod puts the full 0700 back. A folder that
    // already exists keeps its mode and has to pass the test as it is.
    if (::mkdir(name.constData(), 0700) == 0)
        ::chmod(name.constData(), 0700);
    else if (errno != EEXIST)
        return false;
    return isOwnPrivateFolder(path);
}

} // namespace

QString embeddedLockFolder(const LockFolderSetting& setting)
{
    if (!setting.requested.isEmpty() && preparedFolder(setting.requested))
        return setting.requested;
    // The runtime folder is only tested, never created; when unset, it is not an absolute path and
    // /tmp is taken.
    const QString base = QDir::isAbsolutePath(setting.runtimeFolder) && isOwnPrivateFolder(setting.runtimeFolder)
                             ? setting.runtimeFolder
                             : QStringLiteral("/tmp");
    const QString name = QDir(base).filePath(QStringLiteral("firebird-%1").arg(::getuid()));
    for (int i = 0; i <= 9; ++i) {
        const QString candidate = i == 0 ? name : name + QStringLiteral("-%1").arg(i);
        if (preparedFolder(candidate))
            return candidate;
    }
    throw UsageError(QStringLiteral("Не вдалося підготувати власну теку блокувань бази даних у %1: теки "
                                    "firebird-%2 там належать іншому користувачу або відкриті для запису іншим.")
                         .arg(base)
                         .arg(::getuid()));
}

QString embeddedLockFolder()
{
    return embeddedLockFolder({qEnvironmentVariable("FIREBIRD_LOCK"), qEnvironmentVariable("XDG_RUNTIME_DIR")});
}

} // namespace db
