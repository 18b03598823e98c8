/*
 * Converts a dataset field into the text a template prints and, for numeric and date types, the
 * typed value a sheet cell can hold.
 */
#include "printing/fillsource.h"

#include "platform/dataset/field.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"

namespace printing {

FillValue fillValue(const dataset::Field& field) {
    const db::Value value = field.value();
    FillValue out;
    // A null field prints as nothing and carries no number, so it never shows as 0.
    if (value.isNull())
        return out;
    switch (field.dataType()) {
    case dataset::FieldType::Integer:
    case dataset::FieldType::AutoInc:
        out.number = double(value.toInt64());
        out.text = QString::number(value.toInt64());
        break;
    case dataset::FieldType::Float:
    case dataset::FieldType::Money:
        out.number = value.toMoney().toDouble();
        out.text = text::floatToStr(*out.number);
        break;
    case dataset::FieldType::Date:
    case dataset::FieldType::DateTime:
        // The time part of a DateTime is dropped here.
        out.date = value.toDate();
        out.text = text::dateToStr(*out.date);
        break;
    default:
        out.text = value.toString();
    }
    return out;
}

} // namespace printing
