#include "platform/os/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <sys/types.h>

namespace os {

namespace {

QString firstWordOfCommandLine(const QString& procDir)
{
    QFile file(procDir + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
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

bool terminateProcess(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

} // namespace os
