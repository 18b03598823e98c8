#pragma once

#include "platform/types/money.h"

#include <QString>
#include <optional>

// Numbers typed into edit boxes, where an empty box means zero.
// A text that is not a number throws text::ConvertError with a message for the user.

// Blanks around the number are allowed; the decimal separator is the locale's.
double StrToFloatOrZero(const QString& text);
// Decimal, or "$hex" / "0xhex".
int StrToIntOrZero(const QString& text);

// An amount typed into an edit box: empty is 0; a text that is no amount of at most four decimals
// (pasted text, a lone separator, "1,2,3") is none.
std::optional<types::Money> MoneyOrZero(const QString& text);
