#pragma once

#include "platform/text/locale.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

namespace text {

// A text that is not the number or date it should be; the message is for the user.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A number as the toolkit reads one: blanks around it, a sign, digits with the given decimal
// separator, an exponent ("1,5E3"); no thousands separators.
std::optional<double> tryStrToFloat(QStringView text, QChar decimalSeparator);
// The same with the locale's separator; throws ConvertError.
double strToFloat(QStringView text, const Locale& locale = Locale::current());

// An integer as the toolkit reads one: blanks around it, a sign, decimal digits or "$hex" / "0xhex"
// (at most eight hex digits, taken as the bits of a 32-bit integer); within the range of int.
std::optional<int> tryStrToInt(QStringView text);
// Throws ConvertError.
int strToInt(QStringView text);

// A date in the order of the locale's short date format (day, month, year for "dd.MM.yyyy"),
// the parts divided by its date separator. Day and month may have one digit; the year may be
// left out (this year) or have two digits (the year within 50 years of this one).
std::optional<QDate> tryStrToDate(QStringView text, const Locale& locale = Locale::current());
// Throws ConvertError.
QDate strToDate(QStringView text, const Locale& locale = Locale::current());

// A date as above, optionally followed by a time "h:nn[:ss[.zzz]]" with an am/pm marker.
std::optional<QDateTime> tryStrToDateTime(QStringView text, const Locale& locale = Locale::current());
// Throws ConvertError.
QDateTime strToDateTime(QStringView text, const Locale& locale = Locale::current());

} // namespace text
