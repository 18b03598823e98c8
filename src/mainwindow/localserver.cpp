/*
 * Looks for the database server among the processes of this computer and can ask processes to end
 * by name. The server's two program names are held in one list, which both the search by account
 * and the check of a given process list use.
 */
#include "mainwindow/localserver.h"

#include "platform/os/processes.h"

#include <QFileInfo>

#include <pwd.h>

namespace mainwindow {

namespace {

const QStringList& serverProgramNames()
{
    // Kept in lower case, because IsDbServerRunning lowers the file name before it looks here.
    static const QStringList names = {QStringLiteral("firebird"), QStringLiteral("fbguard")};
    return names;
}

} // namespace

QStringList runningPrograms()
{
    QStringList result;
    for (const os::ProcessEntry& process : os::runningProcesses())
        result.append(process.executable);
    return result;
}

QStringList runningServerPrograms()
{
    const passwd* account = getpwnam("firebird");
    if (!account)
        return {};
    // The first name found is enough, so the result holds one entry at most.
    for (const QString& name : serverProgramNames())
        if (os::accountRunsProgram(account->pw_uid, name))
            return {name};
    return {};
}

bool IsDbServerRunning(const QStringList& processList)
{
    for (const QString& program : processList)
        if (serverProgramNames().contains(QFileInfo(program).fileName().toLower()))
            return true;
    return false;
}

bool processMatchesName(const QString& program, const QString& name)
{
    // For "/usr/sbin/firebird" the first test accepts "Firebird", the second the full path.
    return QFileInfo(program).fileName().compare(name, Qt::CaseInsensitive) == 0
        || program.compare(name, Qt::CaseInsensitive) == 0;
}

bool KillProcessByName(const QString& name)
{
    bool result = false;
    for (const os::ProcessEntry& process : os::runningProcesses())
        if (processMatchesName(process.executable, name))
            result = os::terminateProcess(process.pid);
    return result;
}

bool StartLocalDbServer(const QString& /*folder*/)
{
    return false;
}

} // namespace mainwindow
