#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <vector>

// Worker processes standing for workstations, each with an attachment of its own, released at the
// same moment: each gets the barrier file as its last argument, prints "ready" and waits there
// (tests/workers/worker.h) until release().
class Workstations {
public:
    Workstations();
    ~Workstations();

    // Starts the program; false (with the reason in error()) when it did not start.
    bool start(const QString& program, QStringList arguments);
    // Waits until every worker is ready; false when one ended or said something else first.
    bool waitUntilReady();
    void release();
    // Waits for every worker to end; false when one did not end within the time.
    bool waitForAll(int milliseconds = 300000);

    QProcess& operator[](size_t i) { return *m_processes[i]; }
    size_t size() const { return m_processes.size(); }
    QString error() const { return m_error; }

private:
    QTemporaryFile m_barrier;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    bool m_held = false;
    QString m_error;
};
