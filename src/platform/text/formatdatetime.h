#pragma once

#include "platform/text/locale.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace text {

// Date and time text in the toolkit's patterns (letters in any case):
//   d dd ddd dddd   day, two-digit day, short and long day name; ddddd short date, dddddd long date
//   m mm mmm mmmm   month, two-digit month, short and long month name (m/mm right after an hour: minutes)
//   yy yyyy         two- and four-digit year
//   h hh n nn s ss  hour, minutes, seconds; z zzz milliseconds
//   t tt            short and long time; c short date, then long time unless it is midnight
//   am/pm a/p ampm  12-hour clock with the marker
//   /  :            the locale's date and time separators; "..." and '...' literal text
// Any other character is copied. An invalid date gives an empty text.
QString formatDateTime(QStringView pattern, QDate date, QTime time = QTime(0, 0),
                       const Locale& locale = Locale::current());
QString formatDateTime(QStringView pattern, const QDateTime& dateTime,
                       const Locale& locale = Locale::current());

// The date in the locale's short date format.
QString dateToStr(QDate date, const Locale& locale = Locale::current());
// Short date and long time; the time is left out at midnight, as the toolkit does.
QString dateTimeToStr(const QDateTime& dateTime, const Locale& locale = Locale::current());

} // namespace text
