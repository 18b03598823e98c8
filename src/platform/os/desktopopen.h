#pragma once

#include <QString>

// Opening a file in the desktop's program for its type, as a separate process: "xdg-open" with
// the path as its one argument, never through a shell.
namespace os {

// True when the opener started; otherwise Error holds why.
bool openWithDesktop(const QString& path, QString& error);

} // namespace os
