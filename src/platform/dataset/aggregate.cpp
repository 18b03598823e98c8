/*
 * Parses the expression of a sum into one or two field names and formats its value. The adding up
 * is done elsewhere and arrives through setValue.
 */
#include "platform/dataset/aggregate.h"

#include "platform/dataset/dataseterror.h"
#include "platform/text/formatfloat.h"

#include <QRegularExpression>

namespace dataset {

Aggregate::Aggregate(const QString& name, const QString& expression) : m_name(name), m_expression(expression)
{
    // Anchored at both ends: "sum( A * B )" yields A and B, while "SUM(A) + 1" is refused.
    static const QRegularExpression sum(
        QStringLiteral(R"(^\s*SUM\s*\(\s*([A-Za-z_][A-Za-z0-9_$]*)\s*(?:\*\s*([A-Za-z_][A-Za-z0-9_$]*)\s*)?\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = sum.match(expression);
    if (!match.hasMatch())
        throw DataSetError(
            QStringLiteral("Підсумок %1: вираз «%2» не підтримується, очікується SUM(поле) або SUM(поле * поле).")
                .arg(name, expression));
    m_fieldName = match.captured(1);
    // Empty when the optional second factor did not match.
    m_factorName = match.captured(2);
}

QString Aggregate::displayText() const
{
    if (!m_value)
        return {};
    return m_displayFormat.isEmpty() ? text::floatToStr(m_value->toDouble()) : text::formatFloat(m_displayFormat, *m_value);
}

} // namespace dataset
