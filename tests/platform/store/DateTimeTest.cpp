/*
 * Checks the text form of time points: UTC, written with exactly three fraction digits and a
 * closing Z. Times built from millisecond counts are formatted and parsed back, then parsing alone
 * is tried on other fraction lengths and on texts it must refuse. The last test goes through the
 * JSON conversion, which has to give the same text and throw where the parser would return false.
 */
#include "platform/store/DateTime.h"

#include <gtest/gtest.h>

namespace mi {
namespace {

using namespace std::chrono;

// The cast converts to the clock's own tick, whose length differs between standard libraries.
DateTime FromMs(long long ms) { return DateTime{duration_cast<system_clock::duration>(milliseconds{ms})}; }

TEST(DateTimeTest, FormatsUtcWithMillisecondsAndReadsItBack) {
    struct Case {
        long long msSinceEpoch;
        const char* text;
    };
    // The values before 1970 check rounding and calendar steps on negative counts: -1 is the last
    // millisecond of 1969. The last one is about 9.2146e18 ns, just under the 9.2234e18 a signed
    // 64-bit count can hold.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1798020900123, "2026-12-23T10:15:00.123Z"},
        {1709251199999, "2024-02-29T23:59:59.999Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {-2203891200000, "1900-03-01T00:00:00.000Z"},
        {9214646400000, "2262-01-01T00:00:00.000Z"},  // near the far end of the clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDateTime(FromMs(c.msSinceEpoch)), c.text);
        DateTime back;
        ASSERT_TRUE(ParseDateTime(c.text, back));
        EXPECT_EQ(back, FromMs(c.msSinceEpoch));
    }
}

// Rounding goes down, not toward zero. One nanosecond before the epoch would otherwise become 0
// and print as 1970, later than the time it stands for.
TEST(DateTimeTest, DropsWhatIsFinerThanAMillisecondTowardThePast) {
    EXPECT_EQ(FormatDateTime(FromMs(1500) + microseconds{999}), "1970-01-01T00:00:01.500Z");
    EXPECT_EQ(FormatDateTime(DateTime{} - nanoseconds{1}), "1969-12-31T23:59:59.999Z");
}

TEST(DateTimeTest, ReadsOtherFractionLengths) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Digits are read as a decimal fraction, so .5 is 500 ms and not 5. Nine digits reach
    // nanoseconds: 123 ms plus 456789 ns, with the cast dropping what a coarser clock cannot hold.
    const Case cases[] = {
        {"2026-12-23T10:15:00Z", FromMs(1798020900000)},
        {"2026-12-23T10:15:00.5Z", FromMs(1798020900500)},
        {"2026-12-23T10:15:00.123456789Z",
         FromMs(1798020900123) + duration_cast<system_clock::duration>(nanoseconds{456789})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime t;
        ASSERT_TRUE(ParseDateTime(c.text, t));
        EXPECT_EQ(t, c.expected);
    }
}

TEST(DateTimeTest, RefusesAnythingElse) {
    // Each text breaks one rule. The fraction may be left out, but a dot needs one to nine digits
    // after it. The clock's range in nanoseconds runs from September 1677 to April 2262, so the
    // years 1677 and 2263 here fall just outside it.
    const char* cases[] = {
        "",
        "2026-12-23",
        "2026-12-23T10:15:00.123",        // no zone
        "2026-12-23T10:15:00.123+01:00",  // another zone
        "2026-12-23 10:15:00.123Z",
        "2026-12-23T10:15:00.123Z ",
        "2026-12-23T10:15:00.Z",
        "2026-12-23T10:15:00.1234567890Z",
        "2026-13-01T00:00:00.000Z",
        "2026-00-01T00:00:00.000Z",
        "2026-02-29T00:00:00.000Z",  // not a leap year
        "2026-04-31T00:00:00.000Z",
        "2026-12-23T24:00:00.000Z",
        "2026-12-23T10:60:00.000Z",
        "2026-12-23T10:15:60.000Z",
        "2026-1-23T10:15:00.000Z",
        "20x6-12-23T10:15:00.000Z",
        // Dates the clock cannot hold: read, they would wrap to another date.
        "9999-12-31T23:59:59.999Z",
        "0001-01-01T00:00:00.000Z",
        "2263-01-01T00:00:00.000Z",
        "1677-01-01T00:00:00.000Z",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        DateTime t;
        EXPECT_FALSE(ParseDateTime(text, t));
    }
}

TEST(DateTimeTest, JsonHookUsesTheSameText) {
    const nlohmann::json j = FromMs(1798020900123);
    EXPECT_EQ(j, "2026-12-23T10:15:00.123Z");
    EXPECT_EQ(j.get<DateTime>(), FromMs(1798020900123));
    // A string that is no date throws, so a damaged value cannot pass as a default time.
    EXPECT_THROW((void)nlohmann::json("soon").get<DateTime>(), store::ShapeError);
}

}  // namespace
}  // namespace mi
