/*
 * Breaks money and doubles into decimal digits with an exponent, then rounds and reads them digit
 * by digit, so that no binary fraction error enters. Both factories and the rounding end in
 * normalize(), which keeps the form the reading methods count on: no outer zeros, and empty digits
 * for zero.
 */
#include "platform/text/decimaldigits.h"

#include <charconv>
#include <cstdlib>

namespace text {

namespace {

// Dropping a leading zero lowers the exponent; dropping a trailing one does not. Digits "00120"
// with exponent 3 become "12" with exponent 1, still 1.2.
void normalize(DecimalDigits& d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    d.digits.erase(0, first);
    d.exponent -= int(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

} // namespace

DecimalDigits DecimalDigits::fromMoney(types::Money value)
{
    DecimalDigits d;
    const std::int64_t raw = value.raw();
    d.negative = raw < 0;
    // Negated as unsigned, because the smallest 64-bit value has no positive signed counterpart.
    const auto magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    d.digits = std::to_string(magnitude);
    // The raw value counts ten-thousandths: 12345 gets exponent 1 and is 1.2345, while 5 gets
    // exponent -3 and is 0.0005.
    d.exponent = int(d.digits.size()) - 4;
    normalize(d);
    return d;
}

DecimalDigits DecimalDigits::fromDouble(double value)
{
    DecimalDigits d;
    char buffer[64];
    // One digit before the point and 14 after: 15 significant digits, correctly rounded.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, 14);
    const std::string text(buffer, ec == std::errc() ? end : buffer);
    const auto e = text.find('e');
    // Infinity and NaN are written without an exponent and come back as zero.
    if (e == std::string::npos)
        return d;
    std::size_t i = 0;
    if (text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    for (; i < e; ++i) {
        if (text[i] != '.')
            d.digits += text[i];
    }
    // Scientific form has its point after the first digit, this form before it, hence the 1 added:
    // 1234.5 prints with e+03 and gets exponent 4.
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    normalize(d);
    return d;
}

DecimalDigits DecimalDigits::roundedToDecimals(int decimals) const
{
    // The number of digits kept, counted from the first significant one. Below 0 the value is
    // under a tenth of the last place and gives zero; at exactly 0 it can still round up, as 0.5
    // to no decimals gives 1. The sign stays set even when the result is zero.
    const int keep = exponent + decimals;
    if (keep >= int(digits.size()))
        return *this;
    DecimalDigits r;
    r.negative = negative;
    if (keep < 0)
        return r;
    r.digits = digits.substr(0, std::size_t(keep));
    r.exponent = exponent;
    if (digits[std::size_t(keep)] >= '5') {
        // The carry runs left through the nines. 9.996 to 2 decimals keeps "999", turns it into
        // "000", puts a 1 in front and raises the exponent to 2, which normalizes to 10.
        int i = keep - 1;
        while (i >= 0 && r.digits[std::size_t(i)] == '9') {
            r.digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[std::size_t(i)];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            ++r.exponent;
        }
    }
    normalize(r);
    return r;
}

std::string DecimalDigits::integerDigits() const
{
    if (exponent <= 0)
        return {};
    std::string result = digits.substr(0, std::size_t(exponent));
    // Puts back the zeros that normalizing dropped: "12" with exponent 4 gives "1200".
    result.resize(std::size_t(exponent), '0');
    return result;
}

int DecimalDigits::fractionLength() const
{
    const int length = int(digits.size()) - exponent;
    return length > 0 ? length : 0;
}

char DecimalDigits::fractionDigit(int k) const
{
    // Positions outside the stored digits read as '0'. For 0.0005 (exponent -3) k = 1 gives index
    // -3 and '0', while k = 4 gives index 0 and '5'.
    const int index = exponent + k - 1;
    if (index < 0 || index >= int(digits.size()))
        return '0';
    return digits[std::size_t(index)];
}

} // namespace text
