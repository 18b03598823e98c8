#pragma once

#include "platform/db/timestamp.h"
#include "platform/types/money.h"

#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <variant>

namespace db {

// One database value: NULL, an integer, a double, text or a timestamp. Money travels as a
// double rounded to 1/10000, as dialect 1 stores NUMERIC(15,4).
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_data(std::int64_t(v)) {}
    Value(std::int64_t v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(types::Money v) : m_data(v.toDouble()) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(Timestamp v) : m_data(v) {}
    // A date is written at midnight.
    Value(QDate v) : m_data(Timestamp(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_data); }
    bool isDouble() const { return std::holds_alternative<double>(m_data); }
    bool isText() const { return std::holds_alternative<QString>(m_data); }
    bool isTimestamp() const { return std::holds_alternative<Timestamp>(m_data); }

    // Conversions of a NULL give 0, the empty text or an invalid date.
    std::int64_t toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    types::Money toMoney() const;
    QString toString() const;
    Timestamp toTimestamp() const;
    QDate toDate() const { return toTimestamp().date(); }
    QVariant toVariant() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString, Timestamp> m_data;
};

} // namespace db
