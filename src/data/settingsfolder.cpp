/*
 * Turns a folder setting, possibly written on Windows, into a local path and joins file names to
 * folders.
 */
#include "data/settingsfolder.h"

#include <QDir>

namespace data {

namespace {

bool startsWithDriveLetter(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80;
}

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

} // namespace

QString folderFromSetting(const QString& stored)
{
    QString folder = stored.trimmed();
    if (folder.isEmpty())
        return folder;
    folder.replace(u'\\', u'/');
    if (startsWithDriveLetter(folder)) {
        // "D:\Bank" arrives here as "D:/Bank" and leaves "Bank"; without dropping the slashes the
        // joined path would have a double one.
        QString rest = folder.mid(2);
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
        folder = QDir::homePath() + u'/' + rest;
    }
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString fileInFolder(const QString& folder, const QString& fileName)
{
    // An empty folder gives the bare file name; adding a slash would point to the root folder.
    if (folder.isEmpty() || endsWithSeparator(folder))
        return folder + fileName;
    return folder + u'/' + fileName;
}

} // namespace data
