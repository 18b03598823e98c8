#pragma once

#include <QList>
#include <QString>

namespace os {

struct ProcessEntry {
    qint64 pid = 0;
    // The full path of the process's program where the system shows it; for another user's
    // process, whose program link is not readable, the first word of its command line, or
    // its short name when even that is empty.
    QString executable;
};

// Every process of this computer, from /proc.
QList<ProcessEntry> runningProcesses();

// Whether a process of the account runs a program of that short name (the kernel's, at most 15
// characters, compared in any letter case). Only the account's processes are read, and the look
// stops at the first one found.
bool accountRunsProgram(unsigned accountId, const QString& shortName);

// Ends the process as a normal request to quit (SIGTERM). False when it was not allowed or
// no longer runs.
bool terminateProcess(qint64 pid);

} // namespace os
