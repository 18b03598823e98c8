/*
 * Checks number and date formatting by pattern, the general number format and the locale both
 * depend on. Tables of pattern, value and expected text feed most cases, and uk() passes the
 * Ukrainian locale in directly, so those do not depend on the current one. The scoped locale test
 * leaves the locale out of its formatFloat() calls instead and follows which one is current. The
 * last test builds locales from system settings.
 */
#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"
#include "platform/text/locale.h"

#include <gtest/gtest.h>

using text::Locale;
using types::Money;

namespace {

// Ukrainian separators: decimal comma, no-break space between thousands.
const Locale& uk()
{
    // Built once on first use, so the returned reference stays valid for the whole run.
    static const Locale l = Locale::ukrainian();
    return l;
}

Money money(const char* text)
{
    // The input takes a decimal point, whatever separator the output locale has.
    return Money::parse(QString::fromLatin1(text)).value();
}

struct MoneyCase {
    const char* pattern;
    const char* value;
    const char* expected;
};

class FormatFloatMoney : public testing::TestWithParam<MoneyCase> {};

TEST_P(FormatFloatMoney, FollowsThePattern)
{
    const MoneyCase& c = GetParam();
    // The patterns and expected texts hold Cyrillic and no-break spaces, so they are read as
    // UTF-8; the values are plain ASCII.
    EXPECT_EQ(text::formatFloat(QString::fromUtf8(c.pattern), money(c.value), uk()), QString::fromUtf8(c.expected))
        << c.pattern << " / " << c.value;
}

// Rounding comes before everything else. So -999.995 becomes -1000.00 and fills the thousands
// place, -0.004 becomes zero and loses its minus, and -0.001 picks the zero section. An unused #
// prints nothing, but the literal space after it stays: 1234.5 in "# ### ##0.00" begins with a
// space. A negative section left empty falls back to the first one with a minus, as "0.00;;нуль"
// shows, while a section of empty quotes prints nothing.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloatMoney, testing::Values(
    // The spaces of "# ### ##0.00" are literal: they stand where the pattern has them,
    // also before the first digit; a minus goes right before the number.
    MoneyCase{"# ### ##0.00", "1234.5", " 1 234,50"},
    MoneyCase{"# ### ##0.00", "5", "  5,00"},
    MoneyCase{"# ### ##0.00", "1234567.891", "1 234 567,89"},
    MoneyCase{"# ### ##0.00", "123456789.5", "123 456 789,50"},
    MoneyCase{"# ### ##0.00", "-1234.5", " -1 234,50"},
    MoneyCase{"# ### ##0.00", "0", "  0,00"},
    MoneyCase{"# ### ##0.00", "0.005", "  0,01"},
    MoneyCase{"# ### ##0.00", "-0.004", "  0,00"},
    MoneyCase{"# ##0.00", "1234.5", "1 234,50"},
    MoneyCase{"# ##0.00", "123.4", " 123,40"},
    // Negative sums: the minus next to the first digit, whatever fills the places before it.
    MoneyCase{"# ##0.00", "-1833", "-1 833,00"},
    MoneyCase{"# ##0.00", "-833", " -833,00"},
    MoneyCase{"# ##0.00", "-5.5", " -5,50"},
    MoneyCase{"# ##0.00", "-999.995", "-1 000,00"},
    MoneyCase{"# ##0.00", "-0.005", " -0,01"},
    MoneyCase{"# ##0.00", "-0.004", " 0,00"},
    MoneyCase{"# ##0.00", "0", " 0,00"},
    MoneyCase{"# ### ##0.00", "-1234567.891", "-1 234 567,89"},
    MoneyCase{"#,##0.00", "-1833", "-1\u00A0833,00"},
    MoneyCase{"#0.00", "-0.5", "-0,50"},
    MoneyCase{"0.00", "-1833", "-1833,00"},
    MoneyCase{"#.##", "-0.5", "-,5"},
    MoneyCase{"'Сума: '0.00' грн'", "-3", "Сума: -3,00 грн"},
    MoneyCase{"\"мінус\"", "-3", "-мінус"},
    // Half away from zero, not to even.
    MoneyCase{"#0.00", "1234.565", "1234,57"},
    MoneyCase{"#0.00", "-2.345", "-2,35"},
    MoneyCase{"#0.00", "0.4", "0,40"},
    MoneyCase{"0.00", "0.125", "0,13"},
    MoneyCase{"0", "2.5", "3"},
    MoneyCase{"0", "-2.5", "-3"},
    MoneyCase{"0", "-0.4", "0"},
    MoneyCase{"000", "5", "005"},
    // ',' groups with the locale's separator wherever it stands.
    MoneyCase{"#,##0.00", "1234567.5", "1\u00A0234\u00A0567,50"},
    MoneyCase{"#,##0.00", "999.999", "1\u00A0000,00"},
    MoneyCase{"#,##0.00", "-12.3", "-12,30"},
    MoneyCase{"#,###,##0.00", "12345.6", "12\u00A0345,60"},
    // Optional decimals.
    MoneyCase{"#.##", "0.5", ",5"},
    MoneyCase{"#.##", "5", "5"},
    MoneyCase{"0.0#", "1.5", "1,5"},
    MoneyCase{"0.0#", "1.25", "1,25"},
    MoneyCase{"0.0#", "1", "1,0"},
    // Sections positive;negative;zero with quoted text; the negative section has no sign of its own.
    MoneyCase{"\"+\";\"\";\"\"", "1", "+"},
    MoneyCase{"\"+\";\"\";\"\"", "2", "+"},
    MoneyCase{"\"+\";\"\";\"\"", "0", ""},
    MoneyCase{"\"+\";\"\";\"\"", "-1", ""},
    MoneyCase{"0.00;(0.00);нуль", "-5", "(5,00)"},
    MoneyCase{"0.00;(0.00);нуль", "0", "нуль"},
    MoneyCase{"0.00;(0.00);нуль", "-0.001", "нуль"},
    MoneyCase{"0.00;(0.00);нуль", "5", "5,00"},
    MoneyCase{"0.00;;нуль", "-5", "-5,00"},
    MoneyCase{"'Сума: '0.00' грн'", "3", "Сума: 3,00 грн"},
    MoneyCase{"\"a;b\"0", "3", "a;b3"}));

TEST(FormatFloat, SeparatorsComeFromTheLocale)
{
    Locale english = Locale::ukrainian();
    english.decimalSeparator = u'.';
    english.thousandSeparator = u',';
    // The ',' of the pattern stands for the locale's separator, here also a comma. In the next
    // check the spaces are literal, so only the decimal separator follows the locale.
    EXPECT_EQ(text::formatFloat(u"#,##0.00", money("1234.5"), english), QStringLiteral("1,234.50"));
    EXPECT_EQ(text::formatFloat(u"# ### ##0.00", money("1234.5"), english), QStringLiteral(" 1 234.50"));
}

TEST(FormatFloat, DoublesRoundTheirFifteenDigitValue)
{
    // 1.005 and 2.675 lie just below the half as doubles; as the toolkit sees them they are halves.
    EXPECT_EQ(text::formatFloat(u"#0.00", 1.005, uk()), QStringLiteral("1,01"));
    // At fifteen digits the value reads 2.67500000000000, and the half then goes away from zero to
    // 2,68.
    EXPECT_EQ(text::formatFloat(u"#0.00", 2.675, uk()), QStringLiteral("2,68"));
    EXPECT_EQ(text::formatFloat(u"# ### ##0.00", -1234.5, uk()), QStringLiteral(" -1 234,50"));
    // The value must be rounded in one step; going through fewer digits first would make it 0.5
    // and then 1.
    EXPECT_EQ(text::formatFloat(u"0", 0.49999999, uk()), QStringLiteral("0"));
    // An empty pattern falls back to the general format.
    EXPECT_EQ(text::formatFloat(u"", 1.5, uk()), QStringLiteral("1,5"));
}

TEST(FloatToStr, GeneralFormat)
{
    // At most 15 significant digits are printed, so a third has fifteen threes. 999999999999999 is
    // still written out, while 1e15 needs a sixteenth digit and takes an exponent. On the small
    // side 0.00001 is still plain and 0.000001 becomes 1E-6.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {0.1, "0,1"},
        {-1234.5, "-1234,5"},
        {1.0 / 3, "0,333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-2.5e-7, "-2,5E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::floatToStr(c.value, uk()), QString::fromUtf8(c.expected)) << c.value;
}

struct DateCase {
    const char* pattern;
    const char* expected;
};

class FormatDateTimePatterns : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTimePatterns, FollowsThePattern)
{
    const DateCase& c = GetParam();
    const QDate date(2024, 3, 5); // a Tuesday
    // The hour is past noon to tell 12-hour patterns apart, and the other values are small enough
    // to show missing zeros: 45 milliseconds must print as 045.
    const QTime time(14, 7, 9, 45);
    EXPECT_EQ(text::formatDateTime(QString::fromUtf8(c.pattern), date, time, uk()), QString::fromUtf8(c.expected))
        << c.pattern;
}

// An am/pm mark anywhere in the pattern turns the hours to the 12-hour clock, so hh gives 02 for
// 14. Letters inside quotes are copied and not read as codes, such as the d in "pdraft_". In
// "mm/dd hh:nn:ss.zzz" the first mm follows no hour and is the month, and the slash prints as the
// locale's dot.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatDateTimePatterns, testing::Values(
    DateCase{"dd.mm.yy", "05.03.24"},
    DateCase{"dd.mm.yyyy", "05.03.2024"},
    DateCase{"dd-mm-yy", "05-03-24"},
    DateCase{"dd\"-\"mm\"-\"yy", "05-03-24"},
    DateCase{"DD.MM.YYYY", "05.03.2024"},
    DateCase{"d.m.yy", "5.3.24"},
    DateCase{"yyyy", "2024"},
    DateCase{"mmmm", "березень"},
    DateCase{"mmm", "бер"},
    DateCase{"dddd, d mmmm", "вівторок, 5 березень"},
    DateCase{"ddd", "вт"},
    // m right after an hour means minutes, even across separators and quoted text.
    DateCase{"hh:mm", "14:07"},
    DateCase{"hh'h'mm", "14h07"},
    DateCase{"mm/dd hh:nn:ss.zzz", "03.05 14:07:09.045"},
    DateCase{"h:nn am/pm", "2:07 pm"},
    DateCase{"hh AMPM", "02 PM"},
    DateCase{"h a/p", "2 p"},
    DateCase{"\"pdraft_\"dd\"-\"mm\"-\"yy\"_\"hh\"-\"nn\".txt\"", "pdraft_05-03-24_14-07.txt"},
    DateCase{"'year' yyyy", "year 2024"},
    DateCase{"ddddd", "05.03.2024"},
    DateCase{"c", "05.03.2024 14:07:09"},
    DateCase{"t", "14:07"}));

TEST(FormatDateTime, SlashIsTheLocaleDateSeparator)
{
    Locale l = Locale::ukrainian();
    // A separator other than the dot shows that the slash is replaced from the locale that is
    // passed in.
    l.dateSeparator = u'-';
    EXPECT_EQ(text::formatDateTime(u"dd/mm/yyyy", QDate(2024, 3, 5), QTime(0, 0), l), QStringLiteral("05-03-2024"));
}

TEST(FormatDateTime, DateTimeTextLeavesOutMidnight)
{
    EXPECT_EQ(text::dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), uk()), QStringLiteral("05.03.2024"));
    // The hour has no leading zero here, but minutes and seconds do.
    EXPECT_EQ(text::dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0)), uk()), QStringLiteral("05.03.2024 9:05:00"));
    EXPECT_EQ(text::dateToStr(QDate(2024, 12, 31), uk()), QStringLiteral("31.12.2024"));
    // An invalid date gives an empty text, not an error.
    EXPECT_EQ(text::dateToStr(QDate(), uk()), QString());
}

TEST(Locale, ScopedLocaleReplacesTheCurrentOneAndRestoresIt)
{
    // Read from the current locale and not assumed, so the test holds whatever was set before it.
    const QChar before = Locale::current().decimalSeparator;
    {
        Locale dot = Locale::ukrainian();
        dot.decimalSeparator = u'.';
        text::ScopedLocale outer(dot);
        // Without a locale argument formatFloat() uses the current one.
        EXPECT_EQ(text::formatFloat(u"0.0", 1.5), QStringLiteral("1.5"));
        {
            Locale comma = Locale::ukrainian();
            text::ScopedLocale inner(comma);
            EXPECT_EQ(text::formatFloat(u"0.0", 1.5), QStringLiteral("1,5"));
        }
        // The inner scope must bring back the outer locale, not the one from before both. This
        // works only because the scopes end in reverse order.
        EXPECT_EQ(Locale::current().decimalSeparator, u'.');
    }
    EXPECT_EQ(Locale::current().decimalSeparator, before);
}

TEST(Locale, FromSystemTakesSeparatorsAndAFourDigitYear)
{
    // The C locale itself has a decimal point, so the comma shows that its settings are not taken
    // over and the Ukrainian ones are used.
    const Locale c = Locale::fromSystem(QLocale::c());
    EXPECT_EQ(c.shortDateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(c.decimalSeparator, u',');

    const Locale ukrainian = Locale::fromSystem(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    EXPECT_EQ(ukrainian.shortDateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(ukrainian.dateSeparator, u'.');
    EXPECT_EQ(ukrainian.decimalSeparator, u',');

    const Locale us = Locale::fromSystem(QLocale(QLocale::English, QLocale::UnitedStates));
    // The system's short format for this locale has a two-digit year; the order and the separators
    // are kept and only the year is widened to four digits.
    EXPECT_EQ(us.shortDateFormat, QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(us.dateSeparator, u'/');
    EXPECT_EQ(us.decimalSeparator, u'.');
    EXPECT_EQ(us.thousandSeparator, u',');
}

} // namespace
