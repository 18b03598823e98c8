#pragma once

#include <QDate>
#include <QString>

// Dates with the month's name in the genitive, as contracts and payment orders print them:
// "05 січня 2007 р.", "05 января 2007 г.". An invalid date gives an empty text.
QString DateByWordsUkr(const QDate& date);
QString DateByWordsRus(const QDate& date);

// The month's name in the genitive, "січня" / "января" for 1; empty outside 1 to 12.
QString genitiveMonthUkr(int month);
QString genitiveMonthRus(int month);

// The day of the week counted from Monday: 0 for Monday to 6 for Sunday.
int DayOfWeekMon(const QDate& date);
