/*
 * Writes an amount as words by parsing and rounding the text, splitting it into whole units and
 * hundredths, and collecting the words in a list that is joined with spaces at the end. The whole
 * part is cut into groups of three digits, each worded on its own and followed by its scale noun.
 * The two public functions differ only in the language table they pass.
 */
#include "common/sumbywords.h"

#include "common/numberwords.h"
#include "platform/types/money.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace {

using common::GrammaticalGender;
using common::NumberWords;

// A number below 1000 counting a noun of the given gender: "двадцять одна", "сто дванадцять".
void appendTriple(QStringList& words, const NumberWords& language, int triple, GrammaticalGender gender)
{
    const int hundreds = triple / 100;
    const int tens = triple / 10 % 10;
    const int units = triple % 10;
    if (hundreds != 0)
        words << language.hundreds[hundreds];
    // Ten is no teen here: with units 0 it goes on to tens[1], "десять". 12 takes teens[2] and
    // returns, since that word already covers both digits.
    if (tens == 1 && units != 0) {
        words << language.teens[units];
        return;
    }
    if (tens != 0)
        words << language.tens[tens];
    if (units != 0)
        words << (gender == GrammaticalGender::Feminine ? language.feminineUnits : language.masculineUnits)[units];
}

// A positive whole number whose last group of three agrees with unitGender.
void appendWholeNumber(QStringList& words, const NumberWords& language, std::uint64_t number,
                       GrammaticalGender unitGender)
{
    constexpr std::size_t groupCount = NumberWords::scaleCount + 1;
    std::array<int, groupCount> groups{};
    for (auto& group : groups) {
        // The lowest group comes first: 1234567 fills the array with 567, 234, 1, 0, 0.
        group = int(number % 1000);
        number /= 1000;
    }
    Q_ASSERT(number == 0);
    for (std::size_t i = groupCount; i-- > 0;) {
        // An empty group drops its scale noun too: 1000005 becomes "один мільйон п’ять" with no
        // word for thousands.
        if (groups[i] == 0)
            continue;
        if (i == 0) {
            appendTriple(words, language, groups[i], unitGender);
            continue;
        }
        const common::ScaleWord& scale = language.scales[i - 1];
        // The scale noun sets the gender here, not the currency: 2000 dollars begins "дві тисячі",
        // though the dollar is masculine.
        appendTriple(words, language, groups[i], scale.gender);
        words << scale.forms.afterCount(std::uint64_t(groups[i]));
    }
}

QString amountInWords(const NumberWords& language, const QString& amountText, const QString& currencyCode,
                      bool full)
{
    const std::optional<types::Money> parsed = types::Money::parse(amountText);
    if (!parsed)
        return {};
    // Rounding comes before the split so that a carry reaches the whole units: 1.999 becomes 2.00,
    // not 1 and 100 hundredths.
    const types::Money amount = parsed->roundedHalfEven(2);
    const auto whole = std::uint64_t(amount.wholeUnits());
    const int subUnits = amount.fractionTenThousandths() / 100;
    const common::CurrencyWords& currency = language.currency(currencyCode);

    QStringList words;
    if (amount.isNegative())
        words << language.minus;
    // Zero needs its own word because appendWholeNumber skips every empty group and would add
    // nothing: 0.05 gives "Нуль гривень 05 копійок".
    if (whole == 0)
        words << language.zero;
    else
        appendWholeNumber(words, language, whole, currency.gender);
    words << (full ? currency.unit.afterCount(whole) : currency.unitAbbreviation);
    words << QString::number(subUnits).rightJustified(2, u'0');
    words << (full ? currency.subUnit.afterCount(std::uint64_t(subUnits)) : currency.subUnitAbbreviation);

    QString text = words.join(u' ');
    // The list holds at least the whole part, the currency and the hundredths by now, so there is
    // a first character to raise.
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString SumByWordsUkr(const QString& amountText, const QString& currencyCode, bool full)
{
    return amountInWords(common::ukrainianNumberWords(), amountText, currencyCode, full);
}

QString SumByWordsRus(const QString& amountText, const QString& currencyCode, bool full)
{
    return amountInWords(common::russianNumberWords(), amountText, currencyCode, full);
}
