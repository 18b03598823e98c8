#pragma once

#include "platform/types/money.h"

#include <optional>

// The goods picker's arithmetic.
namespace refbooks {

// The unit price of a line taken at one of an item's prices: price × rate ÷ factor, formed
// exactly and rounded once to 1/10000, half to even. None for a factor of 0 or a result beyond
// what an amount holds.
std::optional<types::Money> pickedPrice(types::Money price, types::Money rate, std::int64_t factor);

} // namespace refbooks
