#pragma once

#include "mainwindow/startupenvironment.h"

#include <QString>
#include <QStringList>

namespace bench {

// The program started from a folder of its own on the database: install.ini and a settings file
// naming the database on this computer, so the embedded engine opens it whatever Firebird servers
// run here. programDir ends with "/".
mainwindow::StartupEnvironment programFolder(const QString& programDir, const QString& database);

// Every message from here on is printed, counted in `messages` and answered OK: a benchmark's work
// shows none when it runs as planned.
void countMessages(int& messages);

// The number after "--name" among the arguments, at least 1; the fallback when it is missing.
int countOption(const QStringList& args, const QString& name, int fallback);

} // namespace bench
