/*
 * Sorts field types into numbers, texts and dates, the groups by which other code picks
 * conversion, alignment and comparison.
 */
#include "platform/dataset/fielddef.h"

namespace dataset {

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::AutoInc || type == FieldType::Float
        || type == FieldType::Money;
}

bool isText(FieldType type) { return type == FieldType::String || type == FieldType::Memo; }

bool isDateKind(FieldType type) { return type == FieldType::Date || type == FieldType::DateTime; }

} // namespace dataset
