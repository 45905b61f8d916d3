// What a measured time away pays, and which spans are not believed.

#include <gtest/gtest.h>

#include <cmath>

#include "time/OfflineEarnings.h"

namespace mi::test {
namespace {

double Amount(const EndlessFloat& money) { return static_cast<double>(money.value) * std::pow(10.0, money.log); }

TEST(OfflineAmounts, TheTrustedTimePaysTheCupThenHalfATickASecond) {
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(101, 1800, 5, EndlessFloat()).value * 1000, 1800);
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(1799, 1800, 5, EndlessFloat()).value * 1000, 1800);
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(1800, 1800, 5, EndlessFloat()).value * 1000, 4500);
    EXPECT_FALSE(offline::IsBelievable(-1));
    EXPECT_FALSE(offline::IsBelievable(11.0 * 365 * 24 * 3600));
    EXPECT_FALSE(offline::IsBelievable(std::nan("")));
    EXPECT_TRUE(offline::IsBelievable(0));
}

// A board that earns pays a quarter of its income for every second away, up to twelve hours,
// whenever that is more than the flat amount; a board that earns nothing (a thief on it) gets
// the flat amount.
TEST(OfflineAmounts, TheTrustedTimePaysAQuarterOfTheBoardsIncomeForAtMostTwelveHours) {
    struct Case {
        const char* what;
        double seconds;
        float incomePerSecond;
        double paid;
    };
    const Case cases[] = {
        {"eight hours of 1000 a second", 8 * 3600, 1000, 0.25 * 1000 * 8 * 3600},
        {"twelve hours", 12 * 3600, 1000, 0.25 * 1000 * 12 * 3600},
        {"a week pays twelve hours", 7 * 24 * 3600, 1000, 0.25 * 1000 * 12 * 3600},
        {"below the cup the board's share still wins", 600, 1000, 0.25 * 1000 * 600},
        {"a share below the flat half tick a second", 8 * 3600, 4, 2.5 * 8 * 3600},
        {"nothing earned", 8 * 3600, 0, 2.5 * 8 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double paid = Amount(offline::TrustedTimeAmount(c.seconds, 1800, 5, EndlessFloat(c.incomePerSecond)));
        EXPECT_NEAR(paid, c.paid, c.paid * 1e-5);
    }
}

}  // namespace
}  // namespace mi::test
