/*
 * Turns typed goods figures into values, names copies and moves a list to the first row matching a
 * text, keeping no state between calls.
 */
#include "refbooks/tovarrules.h"

#include "common/editnumbers.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <limits>

namespace refbooks {

std::optional<types::Money> tovarPrice(const QString& text) { return MoneyOrZero(text); }

std::optional<int> tovarFactor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 1;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value > std::numeric_limits<int>::max())
        return std::nullopt;
    // Zero and negatives become 1: "-3" gives 1, while "3000000000" was already refused above as
    // beyond an int.
    return value < 1 ? 1 : int(value);
}

QString duplicateName(const QString& name, int maxLength)
{
    return (name + u'_').left(maxLength - 1);
}

void findTovar(dataset::DataSet& goods, const QString& text)
{
    if (text.isEmpty() || !goods.isActive())
        return;
    for (int i = 0; i < goods.fieldCount(); ++i) {
        const dataset::Field& field = goods.field(i);
        // Columns of other types are passed over; locate itself moves the list to the match.
        if (field.dataType() == dataset::FieldType::String &&
            goods.locate(field.fieldName(), db::Value(text), {.caseInsensitive = true, .partialKey = true}))
            return;
    }
}

} // namespace refbooks
