#include "save/LastSeen.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/DeviceClock.h"
#include "platform/store/DateTime.h"
#include "platform/store/SaveStore.h"

namespace mi {

bool offline::IsBelievable(double spanSeconds) {
    return std::isfinite(spanSeconds) && spanSeconds >= 0 && spanSeconds <= kLongestSeconds;
}
namespace {

int64_t UptimeNow() { return DeviceClock::Uptime().count(); }

}  // namespace

void LastSeen::Restore(std::optional<int64_t> millis, const std::optional<SavedUptime>& uptime) {
    millis_ = millis;
    uptime_.reset();
    exact_ = false;
    const std::string& boot = DeviceClock::BootId();
    // An uptime ahead of the device's own cannot be of this start of it.
    if (millis && uptime && !boot.empty() && uptime->boot == boot && uptime->millis <= UptimeNow()) {
        uptime_ = uptime->millis;
        exact_ = true;
    }
}

LastSeen LastSeen::Load(std::string_view dateTimeKey, std::string_view uptimeKey) {
    std::optional<int64_t> millis;
    if (SaveStore::Exists(dateTimeKey)) {
        // A value of another shape reads as now: no time away, rather than a guess.
        const DateTime at = SaveStore::Load(dateTimeKey, DeviceClock::UtcNow());
        millis = std::chrono::floor<std::chrono::milliseconds>(at.time_since_epoch()).count();
    }
    std::optional<SavedUptime> uptime;
    if (SaveStore::Exists(uptimeKey)) uptime = SaveStore::Load(uptimeKey, SavedUptime{});
    LastSeen seen;
    seen.Restore(millis, uptime);
    return seen;
}

void LastSeen::Save(std::string_view dateTimeKey, std::string_view uptimeKey) const {
    if (!known()) return;
    SaveStore::Save(dateTimeKey, DateTime(std::chrono::milliseconds(*millis_)));
    SaveStore::Save(uptimeKey, Uptime());
}

SavedUptime LastSeen::Uptime() const { return {DeviceClock::BootId(), uptime_.value_or(UptimeNow())}; }

std::optional<int64_t> LastSeen::UptimePassed(int64_t uptimeNow) const {
    if (!uptime_ || uptimeNow < *uptime_) return std::nullopt;
    return uptimeNow - *uptime_;
}

LastSeen::Away LastSeen::MeasureTo(int64_t nowMillis) {
    const int64_t uptimeNow = UptimeNow();
    if (!millis_) {
        millis_ = nowMillis;
        uptime_ = uptimeNow;
        exact_ = true;
        return {};
    }
    int64_t claimed = 0;
    // A time at the far end of the range (a service's answer is any 64-bit number of
    // seconds) may not even have a difference.
    const bool representable = !__builtin_sub_overflow(nowMillis, *millis_, &claimed);
    const std::optional<int64_t> passed = UptimePassed(uptimeNow);
    Away away;
    away.claimed = representable ? static_cast<double>(claimed) / 1000.0
                                 : (nowMillis < *millis_ ? -HUGE_VAL : HUGE_VAL);
    away.believed = representable && (passed ? claimed >= 0 : offline::IsBelievable(away.claimed));
    if (away.believed) {
        const int64_t paid = passed ? std::min(claimed, *passed) : claimed;
        away.seconds = static_cast<double>(paid) / 1000.0;
        // On the clock's own reading when it agrees with the uptime, so a clock that was once
        // ahead catches up; on by the uptime when the clock ran further.
        *millis_ += paid;
        exact_ = paid == claimed || exact_;
    } else if (passed && exact_) {
        // A clock set back: the moment moves on by what truly passed, never back to it.
        *millis_ += *passed;
    } else {
        // Neither a clock set back nor an absurd leap forward becomes the moment.
        exact_ = false;
    }
    // From here on the uptime bounds every span.
    uptime_ = uptimeNow;
    return away;
}

void LastSeen::MoveToNow() {
    if (!millis_) return;
    const int64_t uptimeNow = UptimeNow();
    const std::optional<int64_t> passed = UptimePassed(uptimeNow);
    if (passed && exact_) {
        *millis_ += *passed;
    } else {
        exact_ = false;
    }
    uptime_ = uptimeNow;
}

}  // namespace mi
