#pragma once

#include <QString>
#include <QStringList>

// The database server of this computer, seen through its processes. Debian's Firebird server
// runs as /usr/sbin/firebird under its guard /usr/sbin/fbguard, started by the system's service
// manager; the program only looks for it.
namespace mainwindow {

// The program of every running process, from /proc.
QStringList runningPrograms();

// The server's programs running here under the system service's account ("firebird"); none
// when that account does not exist. Cheap: only that account's processes are read.
QStringList runningServerPrograms();

// True when one of the programs is the database server (its file name, in any letter case).
bool IsDbServerRunning(const QStringList& processList);

// Whether a process's program answers to a name: its file name or its whole path, in any
// letter case, so both "firebird" and "/usr/sbin/firebird" find /usr/sbin/firebird.
bool processMatchesName(const QString& program, const QString& name);

// Asks every process whose program answers to the name to end. Returns the result of the last
// request, false when none matched (or this user may not end it).
bool KillProcessByName(const QString& name);

// Here the system's service manager starts the server, and without one the program opens its
// database through the embedded engine; so nothing is started, and the result is always false.
bool StartLocalDbServer(const QString& folder);

} // namespace mainwindow
