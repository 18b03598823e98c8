/*
 * Works out a picked price in 128-bit integers and gives nothing back when the result cannot be
 * held.
 */
#include "refbooks/selecttovarrules.h"

#include <limits>

namespace refbooks {

std::optional<types::Money> pickedPrice(types::Money price, types::Money rate, std::int64_t factor)
{
    if (factor == 0)
        return std::nullopt;
    // Price and rate are in 1/10000 each, so their product is in 1/10^8.
    __int128 numerator = __int128(price.raw()) * rate.raw();
    __int128 divisor = __int128(factor) * types::Money::Scale;
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    const __int128 whole = numerator / divisor;
    // Both limits are refused as well, since rounding can still move the truncated quotient one
    // unit away from zero.
    if (whole >= std::numeric_limits<std::int64_t>::max() ||
        whole <= std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return types::Money::fromRaw(types::divideHalfEven(numerator, divisor));
}

} // namespace refbooks
