/*
 * Turns dataset values into report values and reads a report value as a number, date, truth or
 * text, whatever kind it holds. The conversions test the stored kind and fall back to a neutral
 * result (0, an invalid date, false, an empty text) instead of failing.
 */
#include "platform/report/reportvalue.h"

#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"
#include "platform/text/parsetext.h"

namespace report {

// Null is tested first and stays nothing rather than 0. Integers become doubles, which are exact
// only up to 2^53.
Value Value::fromField(const db::Value& value)
{
    if (value.isNull())
        return {};
    if (value.isInteger() || value.isDouble())
        return value.toDouble();
    if (value.isTimestamp())
        return value.toTimestamp().toDateTime();
    return value.toString();
}

double Value::toNumber() const
{
    if (const double* number = std::get_if<double>(&m_data))
        return *number;
    if (const bool* truth = std::get_if<bool>(&m_data))
        return *truth ? 1 : 0;
    if (const QString* text = std::get_if<QString>(&m_data)) {
        // Accepts either decimal sign: " 12,5 " becomes "12.5" and gives 12.5. Text that does not
        // parse counts as 0.
        const QString plain = QString(*text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
        return text::tryStrToFloat(plain, QLatin1Char('.')).value_or(0);
    }
    return 0;
}

QDateTime Value::toDateTime() const
{
    if (const QDateTime* date = std::get_if<QDateTime>(&m_data))
        return *date;
    return {};
}

bool Value::toBool() const
{
    if (const bool* truth = std::get_if<bool>(&m_data))
        return *truth;
    if (const double* number = std::get_if<double>(&m_data))
        return *number != 0;
    // Any non-empty text is true, even "0"; the number 0 is false.
    if (const QString* text = std::get_if<QString>(&m_data))
        return !text->isEmpty();
    return isDate();
}

// The pattern matters only for numbers and dates; texts and truths ignore it.
QString Value::toText(const QString& pattern) const
{
    if (const double* number = std::get_if<double>(&m_data))
        return pattern.isEmpty() ? text::floatToStr(*number) : text::formatFloat(pattern, *number);
    if (const QDateTime* date = std::get_if<QDateTime>(&m_data)) {
        if (!pattern.isEmpty())
            return text::formatDateTime(pattern, *date);
        // A time of exactly midnight is taken as a date without a time, the form the QDate
        // constructor stores.
        return date->time() == QTime(0, 0) ? text::dateToStr(date->date()) : text::dateTimeToStr(*date);
    }
    if (const QString* text = std::get_if<QString>(&m_data))
        return *text;
    if (const bool* truth = std::get_if<bool>(&m_data))
        return *truth ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

} // namespace report
