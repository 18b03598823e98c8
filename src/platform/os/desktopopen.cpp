/*
 * Starts the opener detached, so it can outlive this program, with the file's own folder as its
 * working directory.
 */
#include "platform/os/desktopopen.h"

#include <QFileInfo>
#include <QProcess>

namespace os {

bool openWithDesktop(const QString& path, QString& error)
{
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({path});
    opener.setWorkingDirectory(QFileInfo(path).absolutePath());
    if (opener.startDetached())
        return true;
    error = opener.errorString();
    return false;
}

} // namespace os
