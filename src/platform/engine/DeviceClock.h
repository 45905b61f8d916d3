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

    static TimePoint UtcNow() {
        return std::chrono::time_point_cast<TimePoint::duration>(std::chrono::system_clock::now() + Offset());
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
    static std::chrono::system_clock::duration& Offset() {
        static std::chrono::system_clock::duration offset{};
        return offset;
    }
};

}  // namespace mi
