/*
 * Reads the /proc folder to list running processes or to look for one program of one account, and
 * sends a process the request to quit. The list tries three sources for a program's name, from the
 * most exact to the least. The account check reads the kernel's short names directly and stops at
 * the first match.
 */
#include "platform/os/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace os {

namespace {

QString firstWordOfCommandLine(const QString& procDir)
{
    QFile file(procDir + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    // The words of a command line are separated by zero bytes, so the first word ends at the first
    // of them.
    return QString::fromLocal8Bit(line.left(line.indexOf('\0')));
}

QString shortName(const QString& procDir)
{
    QFile file(procDir + QStringLiteral("/comm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

QString executableOf(const QString& procDir)
{
    QString path = QFileInfo(procDir + QStringLiteral("/exe")).symLinkTarget();
    // A program replaced on disk while it runs (an update) is still the same program.
    path.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
    // The link target is empty when the link cannot be read; kernel threads also have an empty
    // command line, which leaves the short name.
    if (path.isEmpty())
        path = firstWordOfCommandLine(procDir);
    if (path.isEmpty())
        path = shortName(procDir);
    return path;
}

} // namespace

QList<ProcessEntry> runningProcesses()
{
    QList<ProcessEntry> result;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool isNumber = false;
        // /proc also holds folders that are not processes, such as "sys"; a name that is not a
        // number is skipped.
        const qint64 pid = name.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        // A process may end while it is read: it is then left out.
        const QString executable = executableOf(QStringLiteral("/proc/") + name);
        if (!executable.isEmpty())
            result.append({pid, executable});
    }
    return result;
}

bool accountRunsProgram(unsigned accountId, const QString& shortName)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (!found) {
        const dirent* entry = readdir(proc);
        if (!entry)
            break;
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        // The owner of a process's folder is its account: other accounts' processes are not opened.
        struct stat info {};
        if (fstatat(dirfd(proc), entry->d_name, &info, 0) != 0 || info.st_uid != accountId)
            continue;
        const QByteArray comm = QByteArray(entry->d_name) + "/comm";
        const int file = openat(dirfd(proc), comm.constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        char name[64];
        const ssize_t length = read(file, name, sizeof name);
        close(file);
        // The kernel cuts the name to 15 characters and the file ends with a newline. So
        // "abcdefghijklmnopqr" is looked for as "abcdefghijklmno", against the trimmed content.
        if (length > 0)
            found = QString::fromLocal8Bit(name, int(length)).trimmed().compare(shortName.left(15), Qt::CaseInsensitive) == 0;
    }
    closedir(proc);
    return found;
}

bool terminateProcess(qint64 pid)
{
    // kill() takes 0 and negative numbers as groups of processes: 0 would signal this program's
    // own group, and -1 every process it may signal.
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

} // namespace os
