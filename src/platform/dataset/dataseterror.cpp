/*
 * Builds the texts of refused dataset operations and keeps the parts of a field refusal apart, so
 * that it can be worded again under another field name.
 */
#include "platform/dataset/dataseterror.h"

namespace dataset {

// Stored as UTF-8, which message() decodes again.
DataSetError::DataSetError(const QString& message) : std::runtime_error(message.toStdString()) {}

FieldValueError::FieldValueError(const QString& fieldName, const QString& value, const QString& expected)
    : DataSetError(QStringLiteral("Поле «%1»: «%2» не є %3.").arg(fieldName, value, expected)),
      m_fieldName(fieldName), m_value(value), m_expected(expected)
{
}

FieldValueError FieldValueError::naming(const QString& shownName) const
{
    return FieldValueError(shownName.isEmpty() ? m_fieldName : shownName, m_value, m_expected);
}

} // namespace dataset
