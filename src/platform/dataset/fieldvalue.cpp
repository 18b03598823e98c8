/*
 * Converts incoming values to the form a field keeps and orders two values of one field type.
 * toFieldValue picks a helper by the field's type, and the helpers end in refuse when the value
 * does not fit, so the caller gets either a usable value or a FieldValueError. compareFieldValues
 * expects values of the kind its type calls for.
 */
#include "platform/dataset/fieldvalue.h"

#include "platform/dataset/dataseterror.h"
#include "platform/text/parsetext.h"

#include <cmath>

namespace dataset {

namespace {

[[noreturn]] void refuse(const FieldDef& def, const db::Value& value, const char* kind)
{
    throw FieldValueError(def.name, value.toString(), QString::fromUtf8(kind));
}

std::int64_t toInteger(const FieldDef& def, const db::Value& value)
{
    if (value.isInteger())
        return value.toInt64();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The bound lies just inside the 64-bit range (about 9.22e18), so the cast below cannot
        // overflow. NaN and infinities are refused too.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            refuse(def, value, "цілим числом");
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4.
        return std::int64_t(std::nearbyint(d));
    }
    if (value.isText()) {
        bool ok = false;
        // Text must be a whole number as it stands: a fraction is refused here, while a double
        // with a fraction is rounded.
        const std::int64_t n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            refuse(def, value, "цілим числом");
        return n;
    }
    refuse(def, value, "цілим числом");
}

double toDouble(const FieldDef& def, const db::Value& value)
{
    if (value.isInteger() || value.isDouble())
        return value.toDouble();
    if (value.isText()) {
        try {
            return text::strToFloat(value.toString());
        } catch (const text::ConvertError&) {
            refuse(def, value, "числом");
        }
    }
    refuse(def, value, "числом");
}

db::Timestamp toTimestamp(const FieldDef& def, const db::Value& value)
{
    if (value.isTimestamp())
        return value.toTimestamp();
    if (value.isText()) {
        const QString s = value.toString();
        if (def.type == FieldType::Date) {
            if (auto date = text::tryStrToDate(s))
                return db::Timestamp(*date);
        } else if (auto dateTime = text::tryStrToDateTime(s)) {
            return db::Timestamp::fromDateTime(*dateTime);
        }
    }
    refuse(def, value, "датою");
}

template <typename T>
int order(const T& a, const T& b)
{
    // Needs only operator<. A double that is NaN is neither less nor greater, so it comes out as
    // equal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

db::Value toFieldValue(const FieldDef& def, const db::Value& value)
{
    if (value.isNull())
        return {};
    // Text of spaces alone counts as empty here, but a text field keeps it.
    if (value.isText() && !isText(def.type) && value.toString().trimmed().isEmpty())
        return {};
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return db::Value(toInteger(def, value));
    case FieldType::Float:
        return db::Value(toDouble(def, value));
    case FieldType::Money:
        // Whole numbers go straight to an amount, so large ones lose no digits in a double.
        return db::Value(value.isInteger() ? types::Money::fromUnits(value.toInt64())
                                           : types::Money::fromDouble(toDouble(def, value)));
    case FieldType::String: {
        if (value.isTimestamp())
            refuse(def, value, "текстом");
        const QString s = value.toString();
        // Longer text is cut, not refused: with size 3, "abcd" is kept as "abc". Size 0 sets no
        // limit.
        return db::Value(def.size > 0 && s.size() > def.size ? s.left(def.size) : s);
    }
    case FieldType::Memo:
        if (value.isTimestamp())
            refuse(def, value, "текстом");
        return db::Value(value.toString());
    case FieldType::Date:
        return db::Value(db::Timestamp(toTimestamp(def, value).date()));
    case FieldType::DateTime:
        return db::Value(toTimestamp(def, value));
    }
    return value;
}

int compareFieldValues(FieldType type, const db::Value& a, const db::Value& b)
{
    // false sorts before true, so NULL against 5 gives -1, 5 against NULL gives 1, and two NULLs
    // are equal.
    if (a.isNull() || b.isNull())
        return order(!a.isNull(), !b.isNull());
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        // Two integers are compared as such, because above 2^53 different ones can become the same
        // double.
        if (a.isInteger() && b.isInteger())
            return order(a.toInt64(), b.toInt64());
        return order(a.toDouble(), b.toDouble());
    case FieldType::Float:
        return order(a.toDouble(), b.toDouble());
    case FieldType::Money:
        return order(a.toMoney(), b.toMoney());
    case FieldType::String:
    case FieldType::Memo:
        return order(QString::compare(a.toString(), b.toString()), 0);
    case FieldType::Date:
        return order(a.toDate(), b.toDate());
    case FieldType::DateTime:
        return order(a.toTimestamp(), b.toTimestamp());
    }
    return 0;
}

} // namespace dataset
