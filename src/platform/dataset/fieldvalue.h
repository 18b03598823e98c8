#pragma once

#include "platform/dataset/fielddef.h"
#include "platform/db/value.h"

namespace dataset {

// The value as the field keeps it: an integer, a double, an amount rounded to 1/10000, text cut
// to the field's size, a date at midnight or an exact timestamp. Text is read in the current
// locale's number and date formats; empty text clears a field that is not a text field.
// Throws FieldValueError, naming the field by its column, when the value is not one it can hold.
db::Value toFieldValue(const FieldDef& def, const db::Value& value);

// -1, 0 or 1; NULL comes before every value. Amounts compare to 1/10000 and dates by the day,
// so a value compares equal to itself once it has passed through toFieldValue.
int compareFieldValues(FieldType type, const db::Value& a, const db::Value& b);

} // namespace dataset
