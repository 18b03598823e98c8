#pragma once

#include "data/doctotals.h"
#include "platform/text/locale.h"

#include <QString>

// The texts the editors and the document templates take from the tax arithmetic.
namespace data {

// The part of a gross amount in the general number text ("83.33333", "100"), rounded to `digits`.
QString totalPartText(types::Money total, int digits, const TaxRates& rates, TotalPart part,
                      const text::Locale& locale = text::Locale::current());

// A percent in the general number text: 20 gives "20", 7.5 gives "7,5" with a comma as separator.
QString percentText(types::Money percent, const text::Locale& locale = text::Locale::current());

// An amount with currency words, "1234 грн. 50 коп.": dollars, roubles and euros by their codes,
// hryvnias for any other code.
QString formatMoney(const QString& currencyCode, types::Money value,
                    const text::Locale& locale = text::Locale::current());

} // namespace data
