#pragma once
// The device's clocks, as the time trackers read them. Game logic never reads a clock of the
// system itself; these can be moved (the driver's "clock" command, tests) to play a player
// who comes back hours later, or one who changes the clock.
//
//   UtcNow  the wall clock: what the device says the time is. The player may set it to
//           anything, forward or back, at any moment.
//   Uptime  how long the device has been running since it started, suspend included
//           (CLOCK_BOOTTIME). Nobody sets it, so it bounds what the wall clock, or a time
//           service, may claim has passed. It restarts with the device: an uptime means
//           something only beside the BootId it was read under.
//
// The offsets belong to the device, so they outlive a relaunch of the game in the same
// process, as the driver's restarts do.

#include <chrono>
#include <cstdint>
#include <string>

namespace mi {

class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t UnixMillis();
    // Whole milliseconds since the device started.
    static std::chrono::milliseconds Uptime();
    // Which start of the device Uptime counts from; empty when the system does not say, and
    // then no uptime saved in an earlier run is ever taken for one of this boot.
    static const std::string& BootId();

    // From now on both clocks stand still but for Advance and Shift, as frames do under the
    // driver, so a script's "100 s away" is exactly 100 s.
    static void Freeze();
    // Time passes for the device: both clocks move on by `seconds`. Time never runs
    // backward, so a negative value is refused (false).
    static bool Advance(double seconds);
    // Only the wall clock moves, either way: the player changing the clock.
    static void Shift(double seconds);
    // The system's own clocks again, running, no offsets, the real boot (tests).
    static void Reset();
    // Tests: the device as if it had started again, under this boot id.
    static void SetBootId(std::string id);
};

}  // namespace mi
