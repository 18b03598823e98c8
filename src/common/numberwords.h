#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace common {

enum class GrammaticalGender { Feminine, Masculine };

// A noun's three forms after a number: 1, 21, 101 ...; 2-4, 22-24 ...; 0, 5-20, 25-30 ...
struct NounForms {
    QString one;
    QString few;
    QString many;

    const QString& afterCount(std::uint64_t count) const;
};

// The noun that counts a group of three digits (тисяча, мільйон ...) agrees with its number.
struct ScaleWord {
    GrammaticalGender gender;
    NounForms forms;
};

struct CurrencyWords {
    GrammaticalGender gender;
    NounForms unit;
    NounForms subUnit;
    QString unitAbbreviation;
    QString subUnitAbbreviation;
};

// One language's words for writing amounts; index 0 of the digit tables is the empty word.
struct NumberWords {
    QString zero;
    QString minus;
    std::array<QString, 10> feminineUnits;
    std::array<QString, 10> masculineUnits;
    std::array<QString, 10> teens;
    std::array<QString, 10> tens;
    std::array<QString, 10> hundreds;
    // Thousands, millions, billions, trillions: enough for every amount types::Money holds.
    static constexpr std::size_t scaleCount = 4;
    std::array<ScaleWord, scaleCount> scales;
    CurrencyWords hryvnia;
    CurrencyWords usDollar;
    CurrencyWords euro;
    CurrencyWords rouble;

    // "USD", "EUR" and "RUR" name their currencies; any other code, the empty one too, is hryvnia.
    const CurrencyWords& currency(const QString& code) const;
};

const NumberWords& ukrainianNumberWords();
const NumberWords& russianNumberWords();

} // namespace common
