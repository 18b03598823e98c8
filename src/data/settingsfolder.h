#pragma once

#include <QString>

namespace data {

// A folder named in the settings file, as a folder of this system ending with "/". The file
// may come from the Windows build: backslashes become slashes, and a drive letter stands for
// the user's home folder ("C:\" is the home folder, "D:\Bank\" the folder Bank in it).
// An empty setting stays empty.
QString folderFromSetting(const QString& stored);

// The file in the folder, whether or not the folder ends with its separator.
QString fileInFolder(const QString& folder, const QString& fileName);

} // namespace data
