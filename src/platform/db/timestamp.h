#pragma once

#include <QDate>
#include <QDateTime>
#include <compare>
#include <cstdint>

namespace db {

// A database date-time as the server keeps it: a day and the time of day in 1/10000 s.
// Kept exactly, so that change times read back compare equal to the stored ones.
class Timestamp {
public:
    static constexpr std::int64_t TicksPerSecond = 10000;
    static constexpr std::int64_t TicksPerDay = 86400 * TicksPerSecond;

    Timestamp() = default;
    Timestamp(QDate date, std::int64_t ticksOfDay = 0) : m_date(date), m_ticks(ticksOfDay) {}
    static Timestamp fromDateTime(const QDateTime& dateTime);

    QDate date() const { return m_date; }
    std::int64_t ticksOfDay() const { return m_ticks; }
    bool isValid() const { return m_date.isValid(); }
    // The time of day to the millisecond.
    QTime time() const;
    // The date and time as stored, which are this computer's local time already. Given in UTC
    // terms, so that no time-zone rule looks them up or moves them: an hour skipped or repeated
    // by a summer-time change reads as it was written. Milliseconds are the finest a QDateTime
    // holds; use the Timestamp itself to compare.
    QDateTime toDateTime() const;

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
    friend std::strong_ordering operator<=>(const Timestamp& a, const Timestamp& b);

private:
    QDate m_date;
    std::int64_t m_ticks = 0;
};

} // namespace db
