#pragma once

#include "platform/types/money.h"

#include <QString>
#include <optional>

namespace dataset {

// A maintained sum over the records of an in-memory dataset ("SUM(ST_VAT)"), kept in fixed point.
// NULL values do not count; with none to count the sum is empty.
class Aggregate {
public:
    // Throws DataSetError for an expression other than SUM(<field>).
    Aggregate(const QString& name, const QString& expression);

    const QString& name() const { return m_name; }
    const QString& expression() const { return m_expression; }
    const QString& fieldName() const { return m_fieldName; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& pattern) { m_displayFormat = pattern; }

    std::optional<types::Money> value() const { return m_value; }
    // 0 when empty.
    types::Money asMoney() const { return m_value.value_or(types::Money()); }
    // The display pattern applied; empty when the sum is.
    QString displayText() const;
    void setValue(std::optional<types::Money> value) { m_value = value; }

private:
    QString m_name;
    QString m_expression;
    QString m_fieldName;
    QString m_displayFormat;
    std::optional<types::Money> m_value;
};

} // namespace dataset
