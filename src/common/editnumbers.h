#pragma once

#include <QString>

// Numbers typed into edit boxes, where an empty box means zero.
// A text that is not a number throws text::ConvertError with a message for the user.

// Blanks around the number are allowed; the decimal separator is the locale's.
double StrToFloatOrZero(const QString& text);
// Decimal, or "$hex" / "0xhex".
int StrToIntOrZero(const QString& text);
