#pragma once

#include "platform/dataset/fielddef.h"
#include "platform/db/value.h"

#include <QString>

namespace dataset {

// A field value as text in a toolkit pattern: a number pattern ("# ### ##0.00", "\"+\";\"\";\"\"")
// for numbers, a date pattern ("dd.mm.yyyy") for dates; text is shown as it is. An empty pattern
// gives the plain text: general number format, the short date, date and time (the time left out
// at midnight). NULL is the empty text.
QString formatFieldValue(FieldType type, const db::Value& value, QStringView pattern = {});

} // namespace dataset
