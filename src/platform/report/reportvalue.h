#pragma once

#include "platform/db/value.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace report {

// A value of a report expression: nothing, a number, a text, a date (with its time) or a truth.
class Value {
public:
    Value() = default;
    Value(double number) : m_data(number) {}
    Value(int number) : m_data(double(number)) {}
    Value(const QString& text) : m_data(text) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    Value(const QDateTime& dateTime) : m_data(dateTime) {}
    Value(QDate date) : m_data(QDateTime(date, QTime(0, 0))) {}
    Value(bool truth) : m_data(truth) {}
    // A dataset's value: integers and amounts become numbers, timestamps dates.
    static Value fromField(const db::Value& value);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isNumber() const { return std::holds_alternative<double>(m_data); }
    bool isText() const { return std::holds_alternative<QString>(m_data); }
    bool isDate() const { return std::holds_alternative<QDateTime>(m_data); }
    bool isBool() const { return std::holds_alternative<bool>(m_data); }

    // Nothing is 0, a text its number when it reads as one, a truth 1 or 0.
    double toNumber() const;
    QDateTime toDateTime() const;
    bool toBool() const;
    // The plain text; a number or a date in the pattern when one is given.
    QString toText(const QString& pattern = {}) const;

private:
    std::variant<std::monostate, double, QString, QDateTime, bool> m_data;
};

} // namespace report
