/*
 * Answers each clock as a base reading plus an offset, all held in one process-wide state. The
 * base is the system clock, or the reading Freeze stored. Advance adds to both offsets and Shift
 * to the wall one only, so they work the same whether the clocks are frozen or running.
 */
#include "platform/engine/DeviceClock.h"

#include <time.h>

#include <fstream>
#include <optional>

namespace mi {
namespace {

using std::chrono::milliseconds;
using Nanos = std::chrono::nanoseconds;

struct Clocks {
    bool frozen = false;
    DeviceClock::TimePoint frozenWall{};
    Nanos frozenUptime{};
    std::chrono::system_clock::duration wallOffset{};
    Nanos uptimeOffset{};
    // Unset means not read yet, which differs from a read that gave an empty id.
    std::optional<std::string> bootId;
};

Clocks& State() {
    static Clocks clocks;
    return clocks;
}

Nanos SystemUptime() {
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + Nanos(ts.tv_nsec);
}

std::string SystemBootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

std::chrono::system_clock::duration WallSeconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

DeviceClock::TimePoint DeviceClock::UtcNow() {
    const Clocks& c = State();
    return (c.frozen ? c.frozenWall : std::chrono::system_clock::now()) + c.wallOffset;
}

int64_t DeviceClock::UnixMillis() {
    // Floor keeps times before 1970 in order: -0.5 ms gives -1, not 0.
    return std::chrono::floor<milliseconds>(UtcNow().time_since_epoch()).count();
}

milliseconds DeviceClock::Uptime() {
    const Clocks& c = State();
    // Rounded after the sum, so fractions count together: 0.6 ms and 0.6 ms give 1.
    return std::chrono::floor<milliseconds>((c.frozen ? c.frozenUptime : SystemUptime()) + c.uptimeOffset);
}

const std::string& DeviceClock::BootId() {
    Clocks& c = State();
    // Read once, then kept until SetBootId or Reset; copy the string to hold it past either.
    if (!c.bootId) c.bootId = SystemBootId();
    return *c.bootId;
}

void DeviceClock::Freeze() {
    Clocks& c = State();
    // On whole milliseconds, as the stores keep times, so moving both clocks by the same
    // amount moves their millisecond readings by the same amount too.
    c.frozenWall = std::chrono::floor<milliseconds>(std::chrono::system_clock::now());
    c.frozenUptime = std::chrono::floor<milliseconds>(SystemUptime());
    c.frozen = true;
}

bool DeviceClock::Advance(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0)) return false;
    Clocks& c = State();
    c.wallOffset += WallSeconds(seconds);
    c.uptimeOffset += std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(seconds));
    return true;
}

void DeviceClock::Shift(double seconds) { State().wallOffset += WallSeconds(seconds); }

void DeviceClock::Reset() { State() = Clocks{}; }

void DeviceClock::SetBootId(std::string id) { State().bootId = std::move(id); }

}  // namespace mi
