#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program. Everything that dates or numbers a document asks here at
// the moment it needs the date, so a program left open over midnight uses the new day; tests set the
// clock with a ScopedClock.
namespace os {

QDate today();
QDateTime now();

// A fixed clock for its lifetime; restores the previous one when it ends. The time stands still
// until set() moves it.
class ScopedClock {
public:
    explicit ScopedClock(QDateTime now);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    void set(QDateTime now) { m_now = std::move(now); }
    const QDateTime& time() const { return m_now; }

private:
    QDateTime m_now;
    const ScopedClock* m_previous;
};

} // namespace os
