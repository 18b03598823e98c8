/*
 * Holds the Ukrainian and Russian vocabulary for writing amounts, and makes two choices from it:
 * which form of a noun follows a count, and which currency's words answer a code. Each language is
 * one constant table, built when its accessor is first called and handed out by reference;
 * afterCount and currency return references into that table, so nothing is copied. The digit
 * tables are indexed directly by a decimal digit, and the scales run upwards from thousands, so a
 * group of three digits at position i, counted from the right, takes scales[i - 1].
 */
#include "common/numberwords.h"

using namespace Qt::Literals::StringLiterals;

namespace common {

// Only the last two digits decide, so the count may be of any size: 21 gives one, 1003 gives few,
// 112 gives many. The result refers to a member of this object and must not outlive it.
const QString& NounForms::afterCount(std::uint64_t count) const
{
    const auto lastTwo = count % 100;
    // The teens are tested before the last digit, since 11 to 14 would otherwise take the forms of
    // 1 to 4: 111 leaves 11 and takes many, while 121 leaves 21 and goes on to take one.
    if (lastTwo >= 11 && lastTwo <= 19)
        return many;
    const auto last = count % 10;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    // Last digits 0 and 5 to 9 end here, so a count of zero takes many, as in "0 копійок".
    return many;
}

// The comparison is exact and case-sensitive, so "usd" ends at hryvnia just as an unknown code
// does.
const CurrencyWords& NumberWords::currency(const QString& code) const
{
    if (code == u"USD")
        return usDollar;
    if (code == u"EUR")
        return euro;
    if (code == u"RUR")
        return rouble;
    return hryvnia;
}

const NumberWords& ukrainianNumberWords()
{
    using enum GrammaticalGender;
    // A local static is initialised once, even if several threads arrive together. Designated
    // initialisers have to follow the order of the members in NumberWords, so a member moved there
    // must be moved in both language tables.
    static const NumberWords words{
        .zero = u"нуль"_s,
        .minus = u"мінус"_s,
        .feminineUnits = {u""_s, u"одна"_s, u"дві"_s, u"три"_s, u"чотири"_s, u"п’ять"_s,
                          u"шість"_s, u"сім"_s, u"вісім"_s, u"дев’ять"_s},
        .masculineUnits = {u""_s, u"один"_s, u"два"_s, u"три"_s, u"чотири"_s, u"п’ять"_s,
                           u"шість"_s, u"сім"_s, u"вісім"_s, u"дев’ять"_s},
        .teens = {u""_s, u"одинадцять"_s, u"дванадцять"_s, u"тринадцять"_s, u"чотирнадцять"_s,
                  u"п’ятнадцять"_s, u"шістнадцять"_s, u"сімнадцять"_s, u"вісімнадцять"_s,
                  u"дев’ятнадцять"_s},
        .tens = {u""_s, u"десять"_s, u"двадцять"_s, u"тридцять"_s, u"сорок"_s, u"п’ятдесят"_s,
                 u"шістдесят"_s, u"сімдесят"_s, u"вісімдесят"_s, u"дев’яносто"_s},
        .hundreds = {u""_s, u"сто"_s, u"двісті"_s, u"триста"_s, u"чотириста"_s, u"п’ятсот"_s,
                     u"шістсот"_s, u"сімсот"_s, u"вісімсот"_s, u"дев’ятсот"_s},
        .scales = {{
            {Feminine, {u"тисяча"_s, u"тисячі"_s, u"тисяч"_s}},
            {Masculine, {u"мільйон"_s, u"мільйони"_s, u"мільйонів"_s}},
            {Masculine, {u"мільярд"_s, u"мільярди"_s, u"мільярдів"_s}},
            {Masculine, {u"трильйон"_s, u"трильйони"_s, u"трильйонів"_s}},
        }},
        .hryvnia = {Feminine, {u"гривня"_s, u"гривні"_s, u"гривень"_s},
                    {u"копійка"_s, u"копійки"_s, u"копійок"_s}, u"грн."_s, u"коп."_s},
        .usDollar = {Masculine, {u"долар США"_s, u"долари США"_s, u"доларів США"_s},
                     {u"цент"_s, u"центи"_s, u"центів"_s}, u"дол.США"_s, u"ц."_s},
        .euro = {Masculine, {u"євро"_s, u"євро"_s, u"євро"_s},
                 {u"цент"_s, u"центи"_s, u"центів"_s}, u"євро."_s, u"ц."_s},
        .rouble = {Masculine, {u"рубль"_s, u"рублі"_s, u"рублів"_s},
                   {u"копійка"_s, u"копійки"_s, u"копійок"_s}, u"р."_s, u"коп."_s},
    };
    return words;
}

// Has the same shape as the Ukrainian table, and the rule in afterCount serves both languages;
// only the words in the slots differ, such as "миллиона" for few where Ukrainian has "мільйони".
const NumberWords& russianNumberWords()
{
    using enum GrammaticalGender;
    // The teens are indexed by their unit digit: teens[1] is "одиннадцать", while ten itself is
    // tens[1]. The two unit tables differ only at 1 and 2, where the gender shows.
    static const NumberWords words{
        .zero = u"нуль"_s,
        .minus = u"минус"_s,
        .feminineUnits = {u""_s, u"одна"_s, u"две"_s, u"три"_s, u"четыре"_s, u"пять"_s,
                          u"шесть"_s, u"семь"_s, u"восемь"_s, u"девять"_s},
        .masculineUnits = {u""_s, u"один"_s, u"два"_s, u"три"_s, u"четыре"_s, u"пять"_s,
                           u"шесть"_s, u"семь"_s, u"восемь"_s, u"девять"_s},
        .teens = {u""_s, u"одиннадцать"_s, u"двенадцать"_s, u"тринадцать"_s, u"четырнадцать"_s,
                  u"пятнадцать"_s, u"шестнадцать"_s, u"семнадцать"_s, u"восемнадцать"_s,
                  u"девятнадцать"_s},
        .tens = {u""_s, u"десять"_s, u"двадцать"_s, u"тридцать"_s, u"сорок"_s, u"пятьдесят"_s,
                 u"шестьдесят"_s, u"семьдесят"_s, u"восемьдесят"_s, u"девяносто"_s},
        .hundreds = {u""_s, u"сто"_s, u"двести"_s, u"триста"_s, u"четыреста"_s, u"пятьсот"_s,
                     u"шестьсот"_s, u"семьсот"_s, u"восемьсот"_s, u"девятьсот"_s},
        .scales = {{
            {Feminine, {u"тысяча"_s, u"тысячи"_s, u"тысяч"_s}},
            {Masculine, {u"миллион"_s, u"миллиона"_s, u"миллионов"_s}},
            {Masculine, {u"миллиард"_s, u"миллиарда"_s, u"миллиардов"_s}},
            {Masculine, {u"триллион"_s, u"триллиона"_s, u"триллионов"_s}},
        }},
        .hryvnia = {Feminine, {u"гривна"_s, u"гривны"_s, u"гривен"_s},
                    {u"копейка"_s, u"копейки"_s, u"копеек"_s}, u"грн."_s, u"коп."_s},
        .usDollar = {Masculine, {u"доллар США"_s, u"доллара США"_s, u"долларов США"_s},
                     {u"цент"_s, u"цента"_s, u"центов"_s}, u"дол.США"_s, u"ц."_s},
        .euro = {Masculine, {u"евро"_s, u"евро"_s, u"евро"_s},
                 {u"цент"_s, u"цента"_s, u"центов"_s}, u"евро."_s, u"ц."_s},
        .rouble = {Masculine, {u"рубль"_s, u"рубля"_s, u"рублей"_s},
                   {u"копейка"_s, u"копейки"_s, u"копеек"_s}, u"р."_s, u"коп."_s},
    };
    return words;
}

} // namespace common
