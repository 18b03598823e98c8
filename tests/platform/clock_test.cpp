/*
 * Checks that a scoped clock replaces the system time until its scope ends, that scopes nest, and
 * that date parsing fills in missing year digits from the same clock.
 */
#include "platform/os/clock.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, AScopedClockStandsInForTheSystemsUntilItEnds)
{
    EXPECT_LE(std::abs(os::now().secsTo(QDateTime::currentDateTime())), 2);
    {
        os::ScopedClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        EXPECT_EQ(os::today(), QDate(2024, 12, 31));
        {
            os::ScopedClock inner(QDateTime(QDate(2030, 6, 1), QTime(8, 0)));
            EXPECT_EQ(os::now(), QDateTime(QDate(2030, 6, 1), QTime(8, 0)));
        }
        // Ending the inner scope brings back the outer clock's time, not the system's.
        EXPECT_EQ(os::now(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        clock.set(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
        EXPECT_EQ(os::today(), QDate(2025, 1, 1));
    }
    EXPECT_EQ(os::today(), QDate::currentDate());
}

TEST(Clock, DatesTypedWithoutAFullYearTakeTheClocksCentury)
{
    os::ScopedClock clock(QDateTime(QDate(2031, 6, 1), QTime(12, 0)));
    const text::Locale uk = text::Locale::ukrainian();
    // With the clock in 2031 a missing year becomes 2031 and the two digits 40 become 2040.
    EXPECT_EQ(text::tryStrToDate(QStringLiteral("5.3"), uk), QDate(2031, 3, 5));
    EXPECT_EQ(text::tryStrToDate(QStringLiteral("5.3.40"), uk), QDate(2040, 3, 5));
}

} // namespace
