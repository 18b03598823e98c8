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
