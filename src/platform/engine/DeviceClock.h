#pragma once
// The device's UTC clock, as the offline earnings read it. Game logic never reads the wall
// clock itself; this one can be moved (the driver's "clock" command, tests) to play a
// player who comes back hours later, or who set the clock back. The offset belongs to the
// device, so it outlives a relaunch of the game in the same process.

#include <chrono>
#include <cstdint>

namespace mi {

class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow() { return (Frozen() ? FrozenAt() : std::chrono::system_clock::now()) + Offset(); }
    // From now on the clock stands still but for Advance, as frames do under the driver, so
    // a script's "100 s away" is exactly 100 s.
    static void Freeze() {
        // On a whole millisecond, as the stores keep date-times.
        FrozenAt() = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
        Frozen() = true;
    }
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t UnixMillis() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
    }
    static void Advance(double seconds) {
        Offset() += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    static void Reset() { Offset() = {}; }

private:
    static bool& Frozen() {
        static bool frozen = false;
        return frozen;
    }
    static TimePoint& FrozenAt() {
        static TimePoint at{};
        return at;
    }
    static std::chrono::system_clock::duration& Offset() {
        static std::chrono::system_clock::duration offset{};
        return offset;
    }
};

}  // namespace mi
