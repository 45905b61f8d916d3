// How long the game was away, measured from the moment a tracker last saw it: the tracker's
// clock is believed no further than the device's uptime, a clock set back is not believed
// and never moves the moment back, and a moment saved in another start of the device rests
// on the clock alone.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/DeviceClock.h"
#include "save/LastSeen.h"

namespace mi::test {
namespace {

constexpr double kDay = 86400;
constexpr double kYear = 365.25 * kDay;

struct Move {
    double advance = 0;  // time passes for the device
    double shift = 0;    // the player changes the clock
};

class LastSeenTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // Clocks standing still, nothing moved yet; the start is now.
    void Fresh() {
        DeviceClock::Reset();
        DeviceClock::Freeze();
        start = DeviceClock::UnixMillis();
    }
    void TearDown() override { DeviceClock::Reset(); }

    static void Apply(Move m) {
        DeviceClock::Advance(m.advance);
        DeviceClock::Shift(m.shift);
    }
    // Seen right now, as a tracker saved it a moment ago in this start of the device.
    LastSeen SeenNow() const {
        LastSeen seen;
        seen.Restore(start, SavedUptime{DeviceClock::BootId(), DeviceClock::Uptime().count()});
        return seen;
    }
    // Seconds from the start to the moment.
    double MomentSeconds(const LastSeen& seen) const { return static_cast<double>(seen.millis() - start) / 1000; }

    int64_t start = 0;
};

TEST_F(LastSeenTest, TheClockIsBelievedNoFurtherThanTheUptime) {
    struct Case {
        const char* what;
        Move move;
        double claimed, seconds;
        bool believed;
        double moment;  // seconds after the start, once measured
    };
    const Case cases[] = {
        {"an hour passes", {3600, 0}, 3600, 3600, true, 3600},
        {"nothing passes", {0, 0}, 0, 0, true, 0},
        {"the clock set ten years on, a minute passes", {60, 10 * kYear}, 10 * kYear + 60, 60, true, 60},
        {"a time service a month ahead, a minute passes", {60, 30 * kDay}, 30 * kDay + 60, 60, true, 60},
        {"the clock a little behind", {600, -100}, 500, 500, true, 500},
        {"the clock set back an hour, ten minutes pass", {600, -3600}, -3000, 0, false, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        LastSeen seen = SeenNow();
        Apply(c.move);
        const LastSeen::Away away = seen.MeasureTo(DeviceClock::UnixMillis());
        EXPECT_DOUBLE_EQ(away.claimed, c.claimed);
        EXPECT_DOUBLE_EQ(away.seconds, c.seconds);
        EXPECT_EQ(away.believed, c.believed);
        EXPECT_DOUBLE_EQ(MomentSeconds(seen), c.moment);
    }
}

TEST_F(LastSeenTest, AMomentOfAnotherStartOfTheDeviceRestsOnTheClockAlone) {
    struct Case {
        const char* what;
        SavedUptime uptime;  // saved beside the moment ("this" is filled with this boot's id)
        double shift;        // the clock's claim, with no uptime passing
        double seconds;
        bool believed;
        double moment;
    };
    const int64_t ahead = DeviceClock::Uptime().count() + 1000;
    const Case cases[] = {
        {"another start, a day away", {"an earlier start", 0}, kDay, kDay, true, kDay},
        {"another start, eleven years", {"an earlier start", 0}, 11 * kYear, 0, false, 0},
        {"another start, the clock set back", {"an earlier start", 0}, -60, 0, false, 0},
        {"no start named", {"", 0}, kDay, kDay, true, kDay},
        {"an uptime ahead of the device's own", {"this", ahead}, kDay, kDay, true, kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SavedUptime uptime = c.uptime;
        if (uptime.boot == "this") uptime.boot = DeviceClock::BootId();
        LastSeen seen;
        seen.Restore(start, uptime);
        DeviceClock::Shift(c.shift);
        const LastSeen::Away away = seen.MeasureTo(DeviceClock::UnixMillis());
        EXPECT_DOUBLE_EQ(away.seconds, c.seconds);
        EXPECT_EQ(away.believed, c.believed);
        EXPECT_DOUBLE_EQ(MomentSeconds(seen), c.moment);
        // From the first measurement on, the uptime bounds the spans of this run: a clock set
        // far on pays the 30 s that passed.
        Apply({30, 1e6});
        EXPECT_DOUBLE_EQ(seen.MeasureTo(DeviceClock::UnixMillis()).seconds, 30);
    }
}

TEST_F(LastSeenTest, TimesAtTheEndsOfTheRangeAreMeasuredWithoutOverflow) {
    // A time service may answer any 64-bit number of seconds.
    struct Case {
        const char* what;
        bool thisStart;
        int64_t now;
        bool believed;
    };
    const Case cases[] = {
        {"this start, the earliest time there is", true, INT64_MIN, false},
        {"this start, the latest", true, INT64_MAX, true},
        {"another start, the earliest", false, INT64_MIN, false},
        {"another start, the latest", false, INT64_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        LastSeen seen;
        seen.Restore(start, SavedUptime{c.thisStart ? DeviceClock::BootId() : "an earlier start",
                                        DeviceClock::Uptime().count()});
        Apply({7, 0});
        const LastSeen::Away away = seen.MeasureTo(c.now);
        EXPECT_EQ(away.believed, c.believed);
        EXPECT_DOUBLE_EQ(away.seconds, c.believed ? 7 : 0);
        EXPECT_DOUBLE_EQ(MomentSeconds(seen), c.thisStart ? 7 : 0) << "the moment moves by the uptime alone";
    }
}

TEST_F(LastSeenTest, LeavingAndComingBackPaysNoMoreThanTheTimeThatPassed) {
    struct Case {
        const char* what;
        Move away;  // between leaving and coming back
        Move back;  // after coming back, before leaving again
    };
    const Case cases[] = {
        {"a time service thirty days further at every answer", {5, 30 * kDay}, {1, 0}},
        {"the clock ten years on while away, set back after", {5, 10 * kYear - kDay}, {1, -(10 * kYear - kDay)}},
        {"the clock set back while away, forward after", {5, -kDay}, {1, kDay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        LastSeen seen = SeenNow();
        double paid = 0;
        for (int cycle = 0; cycle < 10; ++cycle) {
            seen.MoveToNow();  // the game loses focus
            Apply(c.away);
            const LastSeen::Away away = seen.MeasureTo(DeviceClock::UnixMillis());
            paid += away.seconds;
            Apply(c.back);
        }
        EXPECT_LE(paid, 10 * 5.0 + 9 * 1.0) << "no more than the uptime that passed";
    }
}

TEST_F(LastSeenTest, MovingToNowFollowsTheUptime) {
    // Unknown, a first run: nothing to move; the first measurement only sets the moment.
    LastSeen first;
    first.MoveToNow();
    EXPECT_FALSE(first.known());
    const LastSeen::Away none = first.MeasureTo(start);
    EXPECT_TRUE(none.believed);
    EXPECT_EQ(none.seconds, 0);
    EXPECT_EQ(first.millis(), start);

    // Seen in this start of the device: on by the uptime, whatever the clock says.
    LastSeen seen = SeenNow();
    Apply({100, -5000});
    seen.MoveToNow();
    EXPECT_DOUBLE_EQ(MomentSeconds(seen), 100);
    EXPECT_EQ(seen.Uptime().millis, DeviceClock::Uptime().count());
    EXPECT_EQ(seen.Uptime().boot, DeviceClock::BootId());

    // Of another start, with no time of the tracker's own yet (an offer taken while its
    // answer is on the way): the moment stays, but the answer pays no more than the seconds
    // since.
    LastSeen pending;
    pending.Restore(start, SavedUptime{"an earlier start", 0});
    pending.MoveToNow();
    EXPECT_EQ(pending.millis(), start);
    Apply({5, 0});
    const LastSeen::Away answer = pending.MeasureTo(start + 3'600'000);
    EXPECT_TRUE(answer.believed);
    EXPECT_DOUBLE_EQ(answer.seconds, 5);
}

}  // namespace
}  // namespace mi::test
