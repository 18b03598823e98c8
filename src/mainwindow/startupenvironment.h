#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class MainFormAccess;
}

namespace mainwindow {

// What the main window's start-up takes from the computer it runs on. The program passes
// current(); tests pass a program folder of their own, a computer name and a process list.
struct StartupEnvironment {
    QString programDir;    // the program folder, ending with "/"
    QStringList arguments; // the command line after the program's name
    QString computerName;
    // Running programs start-up looks among for the database server (full paths where the
    // system shows them). The program's own lists only the server's, found cheaply.
    std::function<QStringList()> processList;
    // Called once the window has read the connection, before its widgets are built (the
    // program starts the database's attach there).
    std::function<void(const data::MainFormAccess&)> connectionKnown;

    static StartupEnvironment current();
};

} // namespace mainwindow
