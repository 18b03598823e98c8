#pragma once

#include "platform/text/locale.h"
#include "platform/types/money.h"

#include <QString>

namespace text {

// Number text in the toolkit's patterns: '0' a digit always shown, '#' a digit shown when there is
// one, the first '.' the decimal separator, any ',' groups thousands with the locale's separator,
// text in "..." or '...' and any other character literal (so the spaces of "# ### ##0.00" stand
// where the pattern puts them). Up to three sections "positive;negative;zero"; the negative section
// prints no sign of its own. Otherwise the minus stands right before the number, after the text and
// blanks the pattern puts in front of it ("-1 833,00" in "# ##0.00"). Digits are rounded half away
// from zero. An empty pattern gives floatToStr.
QString formatFloat(QStringView pattern, double value, const Locale& locale = Locale::current());
QString formatFloat(QStringView pattern, types::Money value, const Locale& locale = Locale::current());

// The toolkit's general number text: at most 15 significant digits, no trailing zeros, scientific
// ("1,5E20") only when fixed notation would need more digits or the value is below 0.00001.
QString floatToStr(double value, const Locale& locale = Locale::current());

} // namespace text
