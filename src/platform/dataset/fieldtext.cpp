/*
 * Turns a field value into text by the field's type, with a pattern or in the plain form when the
 * pattern is empty.
 */
#include "platform/dataset/fieldtext.h"

#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"

namespace dataset {

QString formatFieldValue(FieldType type, const db::Value& value, QStringView pattern)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        // Without a pattern the integer is printed directly; with one it passes through a double,
        // which is exact up to 2^53.
        return pattern.isEmpty() ? QString::number(value.toInt64())
                                 : text::formatFloat(pattern, double(value.toInt64()));
    case FieldType::Float:
        return pattern.isEmpty() ? text::floatToStr(value.toDouble()) : text::formatFloat(pattern, value.toDouble());
    case FieldType::Money:
        return pattern.isEmpty() ? text::floatToStr(value.toMoney().toDouble())
                                 : text::formatFloat(pattern, value.toMoney());
    case FieldType::String:
    case FieldType::Memo:
        // The pattern is ignored for text, so a display format set on such a field has no effect.
        return value.toString();
    case FieldType::Date:
        return pattern.isEmpty() ? text::dateToStr(value.toDate()) : text::formatDateTime(pattern, value.toDate());
    case FieldType::DateTime: {
        const db::Timestamp t = value.toTimestamp();
        return text::formatDateTime(pattern.isEmpty() ? QStringView(u"c") : pattern, t.date(), t.time());
    }
    }
    // Reached only by a type outside the enumeration, since each listed one returns above.
    return value.toString();
}

} // namespace dataset
