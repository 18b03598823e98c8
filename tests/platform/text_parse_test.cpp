/*
 * Checks how text is read as numbers, dates and date-times, mostly through tables of input and
 * expected result. The try functions answer bad text with an empty optional, while strToFloat and
 * strToDate throw a ConvertError, so both ways of failing are covered. The locale is passed in by
 * the tests, which keeps the machine's settings out of the results. The current year does matter,
 * since dates with a short or absent year are completed from it.
 */
#include "platform/text/formatfloat.h"
#include "platform/text/parsetext.h"

#include <gtest/gtest.h>

using text::Locale;

namespace {

// Format and separator are separate fields of the locale and have to agree, so both are set here.
// The other fields stay Ukrainian.
Locale withDateFormat(const char* format, QChar separator)
{
    Locale l = Locale::ukrainian();
    l.shortDateFormat = QString::fromLatin1(format);
    l.dateSeparator = separator;
    return l;
}

TEST(StrToFloat, ReadsTheToolkitsNumberText)
{
    // With the comma as decimal separator, "1.5" is refused rather than read as fifteen or one and
    // a half. Spaces are allowed around the number but not inside it, and 1e999 is refused because
    // it exceeds the range of a double.
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"1,5", 1.5},
        {" -2,25 ", -2.25},
        {"+3", 3},
        {",5", 0.5},
        {"1,5E3", 1500},
        {"2e-2", 0.02},
        {"1.5", std::nullopt},
        {"1 000", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"1E", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::tryStrToFloat(QString::fromLatin1(c.text), u','), c.expected) << c.text;
}

TEST(StrToFloat, ThrowsAConvertErrorNamingTheText)
{
    const Locale uk = Locale::ukrainian();
    EXPECT_DOUBLE_EQ(text::strToFloat(u"12,5", uk), 12.5);
    try {
        text::strToFloat(u"12x", uk);
        FAIL() << "no error";
    } catch (const text::ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'12x' не є правильним числом."));
    }
}

TEST(StrToFloat, ReadsBackWhatFloatToStrWrites)
{
    const Locale uk = Locale::ukrainian();
    // Values of at most 15 significant digits, which is what the text keeps.
    for (const double value : {0.0, 1.0, -0.1, 1234.5678, 0.001, 1.5e20, -2.5e-7, 123456789012345.0})
        EXPECT_DOUBLE_EQ(text::strToFloat(text::floatToStr(value, uk), uk), value) << value;
}

TEST(StrToDate, FollowsTheShortDateFormat)
{
    const int thisYear = QDate::currentDate().year();
    const Locale dmy = withDateFormat("dd.MM.yyyy", u'.');
    const Locale mdy = withDateFormat("M/d/yyyy", u'/');
    const Locale ymd = withDateFormat("yyyy-MM-dd", u'-');
    // An expected QDate() means refusal, because value_or turns an empty optional into that same
    // invalid date. The rows hold references to the locales, which therefore have to outlive the
    // table.
    const struct {
        const Locale& locale;
        const char* text;
        QDate expected;
    } cases[] = {
        {dmy, "05.03.2024", QDate(2024, 3, 5)},
        {dmy, " 5.3.2024 ", QDate(2024, 3, 5)},
        {dmy, "5.3.24", QDate(2024, 3, 5)},
        {dmy, "5.3", QDate(thisYear, 3, 5)},
        {dmy, "29.02.2024", QDate(2024, 2, 29)},
        {dmy, "29.02.2023", QDate()},
        {dmy, "05.13.2024", QDate()},
        {dmy, "05.03.2024 10:00", QDate()},
        {dmy, "2024-03-05", QDate()},
        {dmy, "05.03.20245", QDate()},
        {dmy, "", QDate()},
        {dmy, "сьогодні", QDate()},
        {mdy, "3/5/2024", QDate(2024, 3, 5)},
        {ymd, "2024-03-05", QDate(2024, 3, 5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::tryStrToDate(QString::fromUtf8(c.text), c.locale).value_or(QDate()), c.expected) << c.text;
}

TEST(StrToDate, TwoDigitYearsFallWithinFiftyYearsOfNow)
{
    const Locale dmy = Locale::ukrainian();
    const int thisYear = QDate::currentDate().year();
    // In 2024 this gives 34, read as 2034.
    const int soon = (thisYear + 10) % 100;
    // Sixty years back and forty years ahead share their last two digits. In 2024 the past year is
    // 1964, so 64 is written and must come back as 2064, the one of the two within fifty years.
    const int past = (thisYear - 60) % 100;
    EXPECT_EQ(text::tryStrToDate(QStringLiteral("1.1.%1").arg(soon), dmy)->year(), thisYear + 10);
    EXPECT_EQ(text::tryStrToDate(QStringLiteral("1.1.%1").arg(past), dmy)->year(), thisYear + 40);
}

TEST(StrToDate, ThrowsAConvertErrorNamingTheText)
{
    EXPECT_THROW(text::strToDate(u"31.02.2024", Locale::ukrainian()), text::ConvertError);
    EXPECT_EQ(text::strToDate(u"01.02.2024", Locale::ukrainian()), QDate(2024, 2, 1));
}

TEST(StrToDateTime, ReadsADateWithAnOptionalTime)
{
    const Locale uk = Locale::ukrainian();
    const QDate day(2024, 3, 5);
    // Seconds and milliseconds may be left out, but an hour alone is no time. 12:00 AM is midnight
    // and 2:07 pm is 14:07. As with dates, an invalid QDateTime() stands for refusal.
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"05.03.2024", QDateTime(day, QTime(0, 0))},
        {"05.03.2024 14:07", QDateTime(day, QTime(14, 7))},
        {"05.03.2024 9:05:00", QDateTime(day, QTime(9, 5))},
        {"05.03.2024 14:07:09,045", QDateTime(day, QTime(14, 7, 9, 45))},
        {"05.03.2024 2:07 pm", QDateTime(day, QTime(14, 7))},
        {"05.03.2024 12:00 AM", QDateTime(day, QTime(0, 0))},
        {"05.03.2024 25:00", QDateTime()},
        {"05.03.2024 14", QDateTime()},
        {"05.03.2024 14:07 x", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::tryStrToDateTime(QString::fromLatin1(c.text), uk).value_or(QDateTime()), c.expected) << c.text;
}

} // namespace
