#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A desktop tool ("xdg-email", "xdg-open") replaced, while this lives, by a script first on PATH
// that records the arguments of every call and ends with the exit status the test set.
class RecordingTool {
public:
    explicit RecordingTool(const QString& name);
    ~RecordingTool();
    RecordingTool(const RecordingTool&) = delete;
    RecordingTool& operator=(const RecordingTool&) = delete;

    void setExitStatus(int status);
    // The argument vectors of the calls so far, in order.
    QList<QStringList> calls() const;
    // Waits up to five seconds for a call of a tool started detached; the calls then.
    QList<QStringList> waitForCalls(int count = 1) const;

private:
    QString file(const char* name) const;

    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};

} // namespace testsupport
