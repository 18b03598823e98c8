/*
 * Collects the start-up facts from Qt and the system; the process search is stored as a function,
 * so it runs only when called.
 */
#include "mainwindow/startupenvironment.h"

#include "mainwindow/localserver.h"
#include "platform/text/storedpath.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace mainwindow {

StartupEnvironment StartupEnvironment::current()
{
    StartupEnvironment env;
    env.programDir = text::withTrailingSeparator(QCoreApplication::applicationDirPath());
    // Drops the program's own name.
    env.arguments = QCoreApplication::arguments().mid(1);
    env.computerName = QSysInfo::machineHostName();
    env.processList = &runningServerPrograms;
    return env;
}

} // namespace mainwindow
