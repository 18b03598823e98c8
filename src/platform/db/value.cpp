/*
 * Reads a database value as the type the caller asks for, by trying the stored alternatives in
 * turn. A stored type with no conversion to the wanted one falls through to the last return and
 * gives the same result as NULL. Callers who must tell a real zero from a missing value have to
 * ask for the stored type first.
 */
#include "platform/db/value.h"

namespace db {

std::int64_t Value::toInt64() const
{
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return *i;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (auto d = std::get_if<double>(&m_data))
        return std::int64_t(std::llround(*d));
    // Only whole numbers are read from text: " 12 " gives 12, but "12.5" gives 0.
    if (auto s = std::get_if<QString>(&m_data))
        return s->trimmed().toLongLong();
    return 0;
}

double Value::toDouble() const
{
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return double(*i);
    if (auto d = std::get_if<double>(&m_data))
        return *d;
    if (auto s = std::get_if<QString>(&m_data))
        return s->trimmed().toDouble();
    return 0.0;
}

types::Money Value::toMoney() const
{
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return types::Money::fromUnits(*i);
    if (auto s = std::get_if<QString>(&m_data))
        return types::Money::parse(*s).value_or(types::Money());
    // A double, a timestamp or NULL gets here; the last two give 0.
    return types::Money::fromDouble(toDouble());
}

QString Value::toString() const
{
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return QString::number(*i);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads as 0.3.
    if (auto d = std::get_if<double>(&m_data))
        return QString::number(*d, 'g', 15);
    if (auto s = std::get_if<QString>(&m_data))
        return *s;
    if (auto t = std::get_if<Timestamp>(&m_data))
        return t->date().toString(Qt::ISODate) + u'T' + t->time().toString(Qt::ISODateWithMs);
    return {};
}

Timestamp Value::toTimestamp() const
{
    if (auto t = std::get_if<Timestamp>(&m_data))
        return *t;
    return {};
}

QVariant Value::toVariant() const
{
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return QVariant::fromValue(qlonglong(*i));
    if (auto d = std::get_if<double>(&m_data))
        return *d;
    if (auto s = std::get_if<QString>(&m_data))
        return *s;
    // Midnight stands for a plain date, so a date-time at exactly 00:00 also comes back without a
    // time.
    if (auto t = std::get_if<Timestamp>(&m_data))
        return t->ticksOfDay() == 0 ? QVariant(t->date()) : QVariant(t->toDateTime());
    return {};
}

} // namespace db
