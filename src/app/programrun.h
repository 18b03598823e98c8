#pragma once

#include "mainwindow/startupenvironment.h"

namespace app {

// The program block from the single-instance check to the end of the shutdown: the splash
// window while the main window and the data module are created, the message loop, then the
// shutdown in the other order. Returns the program's exit code.
int runProgram(const mainwindow::StartupEnvironment& environment);

} // namespace app
