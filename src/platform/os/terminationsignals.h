#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace os {

// SIGTERM and SIGINT (a logout, kill, Ctrl+C) turned into an event of the event loop, so the
// program ends as it does when its window is closed. The database client library installs
// handlers of its own at its first attach; these replace them, so the object is made after it.
// One at a time; the handlers before it come back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previousTerm{};
    struct sigaction m_previousInt{};
};

} // namespace os
