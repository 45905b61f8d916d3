// What a measured time away pays, and which spans are not believed.

#include <gtest/gtest.h>

#include <cmath>

#include "time/OfflineEarnings.h"

namespace mi::test {
namespace {

TEST(OfflineAmounts, TheTrustedTimePaysTheCupThenHalfATickASecond) {
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(101, 1800, 5).value * 1000, 1800);
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(1799, 1800, 5).value * 1000, 1800);
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(1800, 1800, 5).value * 1000, 4500);
    EXPECT_FALSE(offline::IsBelievable(-1));
    EXPECT_FALSE(offline::IsBelievable(11.0 * 365 * 24 * 3600));
    EXPECT_FALSE(offline::IsBelievable(std::nan("")));
    EXPECT_TRUE(offline::IsBelievable(0));
}

}  // namespace
}  // namespace mi::test
