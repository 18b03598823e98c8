/*
 * Puts dates into Ukrainian and Russian words through one formatter; the two languages differ in
 * the month table and the year word passed to it. Month names are looked up through one
 * range-checked function, which also serves callers that need the name alone.
 */
#include "common/datebywords.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

using MonthNames = std::array<QString, 12>;

const MonthNames& ukrainianMonths()
{
    // Built on the first call, so it does not depend on the order of static initialization.
    static const MonthNames months{u"січня"_s, u"лютого"_s, u"березня"_s, u"квітня"_s,
                                   u"травня"_s, u"червня"_s, u"липня"_s, u"серпня"_s,
                                   u"вересня"_s, u"жовтня"_s, u"листопада"_s, u"грудня"_s};
    return months;
}

const MonthNames& russianMonths()
{
    static const MonthNames months{u"января"_s, u"февраля"_s, u"марта"_s, u"апреля"_s,
                                   u"мая"_s, u"июня"_s, u"июля"_s, u"августа"_s,
                                   u"сентября"_s, u"октября"_s, u"ноября"_s, u"декабря"_s};
    return months;
}

QString monthOf(const MonthNames& months, int month)
{
    // Tested before the array is indexed, since operator[] checks nothing; month 1 reads element
    // 0.
    if (month < 1 || month > 12)
        return {};
    return months[std::size_t(month - 1)];
}

QString dateInWords(const QDate& date, const MonthNames& genitiveMonths, const QString& yearWord)
{
    if (!date.isValid())
        return {};
    return u"%1 %2 %3 %4"_s.arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(monthOf(genitiveMonths, date.month()))
        .arg(date.year())
        .arg(yearWord);
}

} // namespace

QString DateByWordsUkr(const QDate& date)
{
    return dateInWords(date, ukrainianMonths(), u"р."_s);
}

QString DateByWordsRus(const QDate& date)
{
    return dateInWords(date, russianMonths(), u"г."_s);
}

QString genitiveMonthUkr(int month)
{
    return monthOf(ukrainianMonths(), month);
}

QString genitiveMonthRus(int month)
{
    return monthOf(russianMonths(), month);
}

int DayOfWeekMon(const QDate& date)
{
    // QDate counts Monday as 1 and gives 0 for an invalid date, so an invalid date comes out here
    // as -1.
    return date.dayOfWeek() - 1;
}
