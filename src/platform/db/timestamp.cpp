/*
 * Converts between a date with ticks of the day and Qt's date and time types, and orders
 * timestamps by day, then by ticks.
 */
#include "platform/db/timestamp.h"

namespace db {

Timestamp Timestamp::fromDateTime(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    return Timestamp(dateTime.date(), std::int64_t(t.msecsSinceStartOfDay()) * (TicksPerSecond / 1000));
}

// Whole-number division drops any part finer than a millisecond.
QTime Timestamp::time() const { return QTime::fromMSecsSinceStartOfDay(int(m_ticks / (TicksPerSecond / 1000))); }

QDateTime Timestamp::toDateTime() const { return QDateTime(m_date, time(), Qt::UTC); }

std::strong_ordering operator<=>(const Timestamp& a, const Timestamp& b)
{
    const auto ja = a.m_date.toJulianDay(), jb = b.m_date.toJulianDay();
    if (ja != jb)
        return ja <=> jb;
    return a.m_ticks <=> b.m_ticks;
}

} // namespace db
