/*
 * Turns edit-box text into numbers, testing for an empty or blank box before the parser sees the
 * text, so that such a box gives zero.
 */
#include "common/editnumbers.h"

#include "platform/text/parsetext.h"

double StrToFloatOrZero(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return text::strToFloat(text);
}

int StrToIntOrZero(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return text::strToInt(text);
}

std::optional<types::Money> MoneyOrZero(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return types::Money();
    return types::Money::parse(trimmed);
}
