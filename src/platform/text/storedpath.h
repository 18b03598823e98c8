#pragma once

#include <QString>

namespace text {

// A path as a settings file or a table may hold it, written on Windows or here, in the
// program's form: "/" between its parts; a drive letter stands for the root of this file
// system ("C:\Docs\" reads as "/Docs/"); a network path ("\\server\share\") keeps its two
// leading separators ("//server/share/"). Anything else is kept, an empty text stays empty.
QString programPath(const QString& stored);

// The folder with "/" at its end, so that a file name can be appended directly; an empty text
// stays empty.
QString withTrailingSeparator(const QString& folder);

// A path of this computer: programPath, and a relative path taken from baseDir (which ends
// with "/"), not from wherever the program was started.
QString localPath(const QString& stored, const QString& baseDir);

// How a folder setting is read: localPath with "/" at its end.
inline QString localFolder(const QString& stored, const QString& baseDir)
{
    return withTrailingSeparator(localPath(stored, baseDir));
}

} // namespace text
