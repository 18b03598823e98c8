#pragma once

#include <QString>

namespace mainwindow {

// What start-up knows when it decides where the database server is.
struct ServerFacts {
    QString serverName;        // as the settings hold it
    QString computerName;      // this computer's; the two are compared exactly
    QString databasePath;      // as the settings hold it: the path in the server's own form
    QString localDatabasePath; // the same read as a path of this computer
    // Of this computer; they matter only when it is the server.
    bool databaseFileExists = false; // at localDatabasePath
    bool serverRunning = false;
};

// Where the database is and how it is reached.
struct ServerDecision {
    // The server is this computer and its database file exists: the schema is upgraded here.
    bool isLocalServer = false;
    // The server is this computer but the file is not there: these are a client's settings.
    bool clientInstallation = false;
    // What the database layer attaches to: "host:path" through a server, the path alone for
    // the embedded engine.
    QString connection;
};

// Another computer is reached as "server:path". This computer opens the file through the
// embedded engine, unless a server process runs here: that one holds the file for the other
// workstations, and the program joins them through it as "localhost".
ServerDecision decideServer(const ServerFacts& facts);

} // namespace mainwindow
