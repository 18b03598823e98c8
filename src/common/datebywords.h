#pragma once

#include <QDate>
#include <QString>

// Dates with the month's name in the genitive, as contracts and payment orders print them:
// "05 січня 2007 р.", "05 января 2007 г.". An invalid date gives an empty text.
QString DateByWordsUkr(const QDate& date);
QString DateByWordsRus(const QDate& date);
