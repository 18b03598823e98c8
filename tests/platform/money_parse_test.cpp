/*
 * Pins parse to the 64-bit raw count of ten-thousandths: values up to that limit read back
 * exactly, and larger ones come back empty.
 */
#include "platform/types/money.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr std::int64_t maxRaw = std::numeric_limits<std::int64_t>::max();

TEST(MoneyParse, ReadsBackTheWholeRangeOfTheType)
{
    EXPECT_EQ(types::Money::parse("922337203685477.5807")->raw(), maxRaw);
    EXPECT_EQ(types::Money::parse("-922337203685477,5807")->raw(), -maxRaw);
    // Missing decimals count as zeros: .58 is .5800, seven raw units short of .5807.
    EXPECT_EQ(types::Money::parse("922337203685477.58")->raw(), maxRaw - 7);
    EXPECT_EQ(types::Money::parse("900000000000001")->wholeUnits(), 900000000000001);
}

TEST(MoneyParse, RefusesAmountsBeyondTheType)
{
    EXPECT_FALSE(types::Money::parse("922337203685477.5808"));
    EXPECT_FALSE(types::Money::parse("-922337203685477.5808"));
    EXPECT_FALSE(types::Money::parse("922337203685478"));
    EXPECT_FALSE(types::Money::parse("99999999999999999999999"));
}

} // namespace
