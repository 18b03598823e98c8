#pragma once

#include "platform/types/money.h"

#include <string>

namespace text {

// A number as its decimal digits, the form in which the toolkit's number patterns round and
// place digits: value = 0.d1d2d3... × 10^exponent, so exponent counts the integer digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // significant digits without leading or trailing zeros; empty for zero
    int exponent = 0;

    static DecimalDigits fromMoney(types::Money value);
    // The value as the toolkit sees a double: 15 significant digits.
    static DecimalDigits fromDouble(double value);

    bool isZero() const { return digits.empty(); }
    // Half away from zero, as the toolkit's number patterns round.
    DecimalDigits roundedToDecimals(int decimals) const;
    // The digits before the decimal point ("" when the value is below 1).
    std::string integerDigits() const;
    // Digits after the decimal point that are not trailing zeros.
    int fractionLength() const;
    // The k-th digit after the decimal point, k from 1.
    char fractionDigit(int k) const;
};

} // namespace text
