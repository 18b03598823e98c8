/*
 * Answers with the most recently made ScopedClock, or the system time without one; nested clocks
 * must end in reverse order.
 */
#include "platform/os/clock.h"

namespace os {

namespace {

const ScopedClock* g_clock = nullptr;

} // namespace

QDateTime now()
{
    return g_clock ? g_clock->time() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

ScopedClock::ScopedClock(QDateTime now) : m_now(std::move(now)), m_previous(g_clock)
{
    g_clock = this;
}

ScopedClock::~ScopedClock()
{
    g_clock = m_previous;
}

} // namespace os
