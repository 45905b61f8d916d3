// The device's two clocks: time passing moves both, a player changing the clock moves only
// the wall clock, and the uptime is the system's own boot clock when nothing moved it.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>

#include "platform/engine/DeviceClock.h"

namespace mi {
namespace {

class DeviceClockTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceClock::Reset(); }

    struct Reading {
        int64_t wall;
        int64_t uptime;
    };
    static Reading Read() { return {DeviceClock::UnixMillis(), DeviceClock::Uptime().count()}; }
};

TEST_F(DeviceClockTest, TimePassingMovesBothClocksAndAChangedClockOnlyTheWall) {
    DeviceClock::Freeze();
    const Reading start = Read();
    struct Step {
        const char* what;
        bool shift;
        double seconds;
        int64_t wall;    // milliseconds from the start, after the step
        int64_t uptime;  // likewise
    };
    const Step steps[] = {
        {"frozen: nothing moves by itself", false, 0, 0, 0},
        {"an hour passes", false, 3600, 3'600'000, 3'600'000},
        {"a fraction of a second passes", false, 0.25, 3'600'250, 3'600'250},
        {"the clock set ten years on", true, 3.156e8, 3'600'250 + 315'600'000'000, 3'600'250},
        {"and back again, a day further", true, -3.156e8 - 86400, 3'600'250 - 86'400'000, 3'600'250},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.shift) {
            DeviceClock::Shift(s.seconds);
        } else {
            EXPECT_TRUE(DeviceClock::Advance(s.seconds));
        }
        const Reading now = Read();
        EXPECT_EQ(now.wall - start.wall, s.wall);
        EXPECT_EQ(now.uptime - start.uptime, s.uptime);
    }
    const Reading before = Read();
    EXPECT_FALSE(DeviceClock::Advance(-1)) << "time never runs backward";
    EXPECT_FALSE(DeviceClock::Advance(std::nan("")));
    EXPECT_EQ(Read().wall, before.wall);
    EXPECT_EQ(Read().uptime, before.uptime);
}

TEST_F(DeviceClockTest, UnmovedItIsTheSystemsBootClockAndBoot) {
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    const int64_t systemBefore = int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
    const int64_t ours = DeviceClock::Uptime().count();
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    const int64_t systemAfter = int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
    EXPECT_GE(ours, systemBefore);
    EXPECT_LE(ours, systemAfter);
    // Linux gives each start of the machine its own id, a UUID.
    EXPECT_EQ(DeviceClock::BootId().size(), 36u) << DeviceClock::BootId();

    DeviceClock::SetBootId("another start");
    EXPECT_EQ(DeviceClock::BootId(), "another start");
    DeviceClock::Advance(60);
    DeviceClock::Reset();
    EXPECT_EQ(DeviceClock::BootId().size(), 36u) << "Reset goes back to the real boot";
    EXPECT_LT(DeviceClock::Uptime().count(), systemAfter + 60'000) << "and drops the offsets";
}

}  // namespace
}  // namespace mi
