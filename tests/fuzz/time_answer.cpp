// The time service's answer: whatever the body, it is a whole number of seconds (surrounding
// white space allowed) whose milliseconds fit, or nothing at all. Checked against a plain
// reading of the digits, so a sign, a fraction, a hex or an exponent never slips through. An
// answer read is then measured as time away: never longer than the device's uptime passed,
// never a moment moved back, at either end of the range.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/DeviceClock.h"
#include "save/LastSeen.h"
#include "time/OfflineEarnings.h"
#include "time/TimeGetter.h"

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Optional '-', then digits only, and the milliseconds of it fit in 64 bits.
bool PlainSeconds(std::string_view body, int64_t& out) {
    while (!body.empty() && Space(body.front())) body.remove_prefix(1);
    while (!body.empty() && Space(body.back())) body.remove_suffix(1);
    const bool negative = !body.empty() && body.front() == '-';
    if (negative) body.remove_prefix(1);
    if (body.empty()) return false;
    const int64_t limit = std::numeric_limits<int64_t>::max() / 1000;
    int64_t value = 0;
    for (char c : body) {
        if (c < '0' || c > '9') return false;
        if (value > (limit - (c - '0')) / 10) return false;
        value = value * 10 + (c - '0');
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    // No uptime passes between a moment and its measurement.
    mi::DeviceClock::Freeze();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = mi::fuzz::Bytes(data, size);
    int64_t seconds = 12345, expected = 0;
    const bool read = mi::TimeGetter::ParseUnixSeconds(body, seconds);
    const bool plain = PlainSeconds(body, expected);
    mi::fuzz::Require(read == plain, "an answer is read exactly when it is whole decimal seconds that fit");
    if (read) {
        mi::fuzz::Require(seconds == expected, "the seconds read are the digits sent");
        constexpr int64_t kMoment = 1'700'000'000'000;
        for (const bool thisStart : {true, false}) {
            mi::LastSeen seen;
            seen.Restore(kMoment, mi::SavedUptime{thisStart ? mi::DeviceClock::BootId() : "another start",
                                                  mi::DeviceClock::Uptime().count()});
            const mi::LastSeen::Away away = seen.MeasureTo(seconds * 1000);
            mi::fuzz::Require(std::isfinite(away.seconds) && away.seconds >= 0, "time away is a span");
            mi::fuzz::Require(away.believed || away.seconds == 0, "what is not believed pays nothing");
            mi::fuzz::Require(away.seconds <= (thisStart ? 0 : mi::offline::kLongestSeconds),
                              "no longer than the uptime passed, or than is believable");
            mi::fuzz::Require(seen.millis() >= kMoment, "the moment never moves back");
        }
    } else {
        mi::fuzz::Require(seconds == 12345, "an answer not read leaves the seconds alone");
    }
    mi::Log::ClearErrors();
    return 0;
}
