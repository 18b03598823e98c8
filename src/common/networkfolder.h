#pragma once

#include <QString>

namespace common {

// An own firm's template or documents folder as a workstation uses it. When the shared data
// folder lies on another computer ("\\server\share\..."), a folder that is no network path
// itself names a folder of that computer: "C:\Docs\" becomes "//server/C/Docs/" (the server's
// drive as its share). Otherwise, and for folders that are network paths already, the folder
// stays as stored. Either kind of separator is read; the result is in the program's form.
QString networkFolder(const QString& dataDir, const QString& folder);

} // namespace common
