/*
 * Puts a generated shell script first on PATH and talks to it through two files in the temporary
 * folder: the script appends the arguments it gets to "calls" and takes its exit code from
 * "status". No call is held in memory; calls() parses the file anew each time, so calls from
 * detached processes show up too.
 */
#include "support/recordingtool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace testsupport {

RecordingTool::RecordingTool(const QString& name) : m_savedPath(qgetenv("PATH"))
{
    QFile script(m_bin.filePath(name));
    script.open(QIODevice::WriteOnly);
    // Arguments end with a unit separator, calls with a record separator.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\037' \"$a\"; done >> '%1'\n"
                                "printf '\\036' >> '%1'\n"
                                "[ -f '%2' ] && exit \"$(cat '%2')\"\n"
                                "exit 0\n")
                     .arg(file("calls"), file("status"))
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Child processes inherit PATH, so the script is found by those started after this. The old
    // folders stay behind it because the script itself needs cat.
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_savedPath);
}

RecordingTool::~RecordingTool() { qputenv("PATH", m_savedPath); }

QString RecordingTool::file(const char* name) const { return m_bin.filePath(QLatin1String(name)); }

void RecordingTool::setExitStatus(int status)
{
    // Until this file exists the script exits with 0; opening it for writing truncates it, so the
    // latest status replaces the one before.
    QFile file(this->file("status"));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::number(status));
}

QList<QStringList> RecordingTool::calls() const
{
    QFile file(this->file("calls"));
    QList<QStringList> calls;
    // The script creates the file on its first call, so a missing file means no calls yet.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& call : text.split(QChar(0x1e), Qt::SkipEmptyParts)) {
        // Arguments "a" and "b" are stored as a, 0x1f, b, 0x1f and split into "a", "b" and an
        // empty tail. Empty parts are kept here so that an empty argument survives.
        QStringList arguments = call.split(QChar(0x1f));
        arguments.removeLast(); // after the last separator
        calls << arguments;
    }
    return calls;
}

QList<QStringList> RecordingTool::waitForCalls(int count) const
{
    QElapsedTimer waited;
    waited.start();
    while (calls().size() < count && waited.elapsed() < 5000)
        QThread::msleep(20);
    // After a timeout this may hold fewer calls than asked for, so the caller has to check the
    // size.
    return calls();
}

} // namespace testsupport
