#pragma once
// When a time tracker last saw the game running: a moment on the tracker's own clock (the
// device's UTC clock, or the time service's), held together with the device's uptime at that
// moment. Time away measured from it is never longer than the uptime says passed, so a clock
// set forward, or a time service that runs ahead, pays no more than the time that truly
// passed, however often the player leaves and comes back. A clock set back is not believed
// and never moves the moment back: the next span is measured from the true time, not from
// the earlier one that clock showed.
//
// The uptime counts within one start of the device only, so the first span after the device
// restarted rests on the tracker's clock alone (and an absurd one is not believed).
//
//   LastSeen seen = LastSeen::Load(keys::kSavedData, keys::kSavedDataUptime);
//   LastSeen::Away away = seen.MeasureTo(DeviceClock::UnixMillis());  // and moves it to now
//   seen.Save(keys::kSavedData, keys::kSavedDataUptime);

#include <cstdint>
#include <optional>
#include <string_view>

#include "save/SavedRecords.h"

namespace mi {

namespace offline {
// A span longer than ten years is a clock gone wrong, not a player away.
inline constexpr double kLongestSeconds = 10.0 * 365.25 * 24 * 3600;

// The clock set back, a saved time in the future or an absurd span with no uptime to hold it
// against: measured, but neither paid nor used to end a cooldown (LastSeen keeps the moment
// where it was rather than taking that time).
bool IsBelievable(double spanSeconds);
}  // namespace offline

class LastSeen {
public:
    struct Away {
        // Seconds the tracker's clock says passed (negative when it was set back).
        double claimed = 0;
        // Seconds believed away: the claim, never more than the uptime passed; 0 when not
        // believed.
        double seconds = 0;
        // False when the clock reads earlier than the moment, or claims an absurd span with no
        // uptime to hold it against: nothing is paid and no cooldown ends.
        bool believed = true;
    };

    // The moment as a save keeps it (none: never seen, a first run), with the uptime saved
    // beside it, which counts only when it was read in this start of the device.
    void Restore(std::optional<int64_t> millis, const std::optional<SavedUptime>& uptime);
    // A date-time key (as "savedData") and the uptime key beside it.
    static LastSeen Load(std::string_view dateTimeKey, std::string_view uptimeKey);
    void Save(std::string_view dateTimeKey, std::string_view uptimeKey) const;

    bool known() const { return millis_.has_value(); }
    // The moment on the tracker's clock; only when known().
    int64_t millis() const { return *millis_; }
    // What to save beside millis().
    SavedUptime Uptime() const;

    // The time away from the moment to `nowMillis` on the tracker's clock; the moment then
    // moves to now. The first measurement of all only sets the moment.
    Away MeasureTo(int64_t nowMillis);
    // The moment moves to now with no reading of the tracker's clock: on by the uptime that
    // passed (a quit, a focus loss, an offer taken). A moment with no uptime of this start of
    // the device behind it stays where it is, but no later span is longer than the time since.
    // Unknown, it stays unknown.
    void MoveToNow();

private:
    // The uptime passed since uptime_, when there is one to go by.
    std::optional<int64_t> UptimePassed(int64_t uptimeNow) const;

    std::optional<int64_t> millis_;
    // The device's uptime in milliseconds at the moment, in this start of the device.
    std::optional<int64_t> uptime_;
    // Whether millis_ was the tracker's time at uptime_; otherwise uptime_ only bounds the
    // spans, and the moment may lie further back (a tracker that had no time of its own yet
    // when it was moved).
    bool exact_ = false;
};

}  // namespace mi
