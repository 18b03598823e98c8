#pragma once

#include "platform/types/money.h"

#include <QString>
#include <optional>

namespace dataset {

// A maintained sum over the records of an in-memory dataset, kept in fixed point: of a field
// ("SUM(ST_VAT)") or of the product of two ("SUM(DZUL2_PRICE * DZUL2_NUMBER)"), each product rounded
// once to 1/10000, half to even. A record with a NULL operand does not count; with none to count
// the sum is empty. A sum beyond what an amount holds is empty and out of range.
class Aggregate {
public:
    // Throws DataSetError for an expression other than SUM(<field>) or SUM(<field> * <field>).
    Aggregate(const QString& name, const QString& expression);

    const QString& name() const { return m_name; }
    const QString& expression() const { return m_expression; }
    const QString& fieldName() const { return m_fieldName; }
    // The second factor of a product; empty for the sum of one field.
    const QString& factorName() const { return m_factorName; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& pattern) { m_displayFormat = pattern; }

    std::optional<types::Money> value() const { return m_value; }
    // 0 when empty.
    types::Money asMoney() const { return m_value.value_or(types::Money()); }
    // The display pattern applied; empty when the sum is.
    QString displayText() const;
    void setValue(std::optional<types::Money> value) { m_value = value; m_outOfRange = false; }
    void setOutOfRange() { m_value.reset(); m_outOfRange = true; }
    bool outOfRange() const { return m_outOfRange; }

private:
    QString m_name;
    QString m_expression;
    QString m_fieldName;
    QString m_factorName;
    QString m_displayFormat;
    std::optional<types::Money> m_value;
    bool m_outOfRange = false;
};

} // namespace dataset
