/*
 * Turns amounts and percents into display text: the split arithmetic comes from splitTotal, the
 * digits and separators from the text functions and the given locale.
 */
#include "data/doctotaltexts.h"

#include "platform/text/formatfloat.h"

#include <cmath>

namespace data {

// splitTotal returns a whole count of 10^-digits, so dividing by 10^digits restores the amount:
// 8333333 at five digits becomes 83.33333.
QString totalPartText(types::Money total, int digits, const TaxRates& rates, TotalPart part,
                      const text::Locale& locale)
{
    // At most 15 significant digits, which every split of an amount the program holds fits into.
    return text::floatToStr(double(splitTotal(total, digits, rates, part)) / std::pow(10.0, digits), locale);
}

QString percentText(types::Money percent, const text::Locale& locale)
{
    return text::floatToStr(percent.toDouble(), locale);
}

QString formatMoney(const QString& currencyCode, types::Money value, const text::Locale& locale)
{
    QString unit = QStringLiteral("грн.");
    QString subUnit = QStringLiteral("коп.");
    if (currencyCode == u"USD") {
        unit = QStringLiteral("долл.");
        subUnit = QStringLiteral("цт.");
    } else if (currencyCode == u"RUR") {
        unit = QStringLiteral("руб.");
    } else if (currencyCode == u"EUR") {
        unit = QStringLiteral("евро");
        subUnit = QStringLiteral("цт.");
    }
    const QString fixed = text::formatFloat(u"0.00", value, locale);
    // The text is cut at its last decimal separator: 1234.50 puts 1234 before the unit and 50
    // before the subunit.
    const qsizetype separator = fixed.lastIndexOf(locale.decimalSeparator);
    return fixed.left(separator) + u' ' + unit + u' ' + fixed.mid(separator + 1) + u' ' + subUnit;
}

} // namespace data
