/*
 * Carries a signal from the handler to the event loop through a pipe. The handler writes the
 * signal's number as one byte, the notifier sees the read end become readable, and readPipe()
 * emits received() for each byte. The write end is a global, since a handler gets no object.
 */
#include "platform/os/terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace os {

namespace {

// The write end of the pipe of the object that lives; the handler may only write to it.
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void onTerminationSignal(int signalNumber)
{
    // The handler can interrupt code that is about to read errno, and write() may change it.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0 && ::write(writeEnd, &byte, 1) < 0) {
        // A full pipe already holds a signal to act on.
    }
    errno = savedErrno;
}

void install(int signalNumber, struct sigaction& previous)
{
    struct sigaction action{};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, &previous);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (writeEnd >= 0)
        throw std::logic_error("termination signals are handled once");
    // Non-blocking at both ends: a full pipe cannot hang the handler, and the loop in readPipe()
    // ends once the pipe is empty.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the termination signals");
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    // Set before the handlers are installed, so the first signal already finds the pipe.
    writeEnd = m_pipe[1];
    install(SIGTERM, m_previousTerm);
    install(SIGINT, m_previousInt);
}

// The earlier handlers come back first, so no new signal reaches the pipe while it is taken down.
TerminationSignals::~TerminationSignals()
{
    ::sigaction(SIGTERM, &m_previousTerm, nullptr);
    ::sigaction(SIGINT, &m_previousInt, nullptr);
    writeEnd = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    while (::read(m_pipe[0], &byte, 1) == 1)
        emit received(byte);
}

} // namespace os
