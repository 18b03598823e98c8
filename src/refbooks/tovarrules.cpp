#include "refbooks/tovarrules.h"

#include <limits>

namespace refbooks {

std::optional<types::Money> tovarPrice(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return types::Money();
    return types::Money::parse(trimmed);
}

std::optional<int> tovarFactor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 1;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value < 1 ? 1 : int(value);
}

QString duplicateName(const QString& name, int maxLength)
{
    return (name + u'_').left(maxLength - 1);
}

} // namespace refbooks
