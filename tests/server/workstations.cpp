/*
 * Holds worker processes at a common starting line by means of a file lock. The constructor locks
 * a temporary file, start() passes its name to each process, waitUntilReady() reads one line from
 * each, and release() drops the lock so that they can go on together. Workers must be started
 * before release(), since start() refuses once the lock is gone.
 */
#include "workstations.h"

#include <sys/file.h>

Workstations::Workstations()
{
    // open() comes first because the temporary file has no handle to lock before it.
    m_held = m_barrier.open() && ::flock(m_barrier.handle(), LOCK_EX) == 0;
}

Workstations::~Workstations()
{
    release();
    for (auto& process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

bool Workstations::start(const QString& program, QStringList arguments)
{
    if (!m_held) {
        m_error = QStringLiteral("the barrier could not be held");
        return false;
    }
    auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
    process->start(program, arguments << m_barrier.fileName());
    if (!process->waitForStarted()) {
        m_error = process->errorString();
        return false;
    }
    return true;
}

bool Workstations::waitUntilReady()
{
    for (auto& process : m_processes) {
        while (!process->canReadLine() && process->state() == QProcess::Running)
            process->waitForReadyRead(1000);
        // A worker that ended without a line gives empty text here, which fails the comparison,
        // and its error output becomes the reason.
        const QByteArray line = process->readLine().trimmed();
        if (line != "ready") {
            m_error = QString::fromLocal8Bit(line + '\n' + process->readAllStandardError());
            return false;
        }
    }
    return true;
}

void Workstations::release()
{
    if (m_held)
        ::flock(m_barrier.handle(), LOCK_UN);
    // Makes a second call harmless, as the destructor calls release() again.
    m_held = false;
}

bool Workstations::waitForAll(int milliseconds)
{
    for (auto& process : m_processes)
        if (!process->waitForFinished(milliseconds))
            return false;
    return true;
}
