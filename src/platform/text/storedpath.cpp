/*
 * Brings stored paths, written with Windows or local separators, into one form with "/".
 */
#include "platform/text/storedpath.h"

namespace text {

namespace {

bool startsWithDriveLetter(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

} // namespace

QString programPath(const QString& stored)
{
    QString path = stored;
    path.replace(u'\\', u'/');
    // Must be noted before the loop below merges the two leading separators; one is put back at
    // the end.
    const bool network = path.startsWith(QStringLiteral("//"));
    if (startsWithDriveLetter(path)) {
        // "C:Docs" becomes "/Docs" and a bare "C:" becomes "/".
        path.remove(0, 2);
        if (!path.startsWith(u'/'))
            path.prepend(u'/');
    }
    // Doubled separators mean nothing but at the start of a network path.
    QString result;
    result.reserve(path.size());
    for (QChar c : path) {
        if (c == u'/' && result.endsWith(u'/'))
            continue;
        result.append(c);
    }
    if (network)
        result.prepend(u'/');
    return result;
}

QString localPath(const QString& stored, const QString& baseDir)
{
    const QString path = programPath(stored);
    // Drive and network paths already start with "/" here, so baseDir is used only for relative
    // ones.
    if (path.isEmpty() || path.startsWith(u'/'))
        return path;
    return withTrailingSeparator(baseDir) + path;
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

} // namespace text
