#pragma once
// What both time trackers do with a measured time away: whether it pays, how much, and
// which booster cooldowns it ends in the store.

#include "numbers/EndlessFloat.h"

namespace mi::offline {

// Away for longer than this (strictly) pays.
inline constexpr double kPayingSeconds = 100;
// A span longer than ten years is a clock gone wrong, not a player away.
inline constexpr double kLongestSeconds = 10.0 * 365.25 * 24 * 3600;

// The clock set back, a saved time in the future or an absurd span with no uptime to hold it
// against: measured, but neither paid nor used to end a cooldown (LastSeen keeps the moment
// where it was rather than taking that time).
bool IsBelievable(double spanSeconds);

// The device-clock tracker pays one unit of money per second away.
EndlessFloat DeviceClockAmount(double spanSeconds);
// The network tracker pays `cup` below `cup` seconds, else half a money tick per second.
EndlessFloat TrustedTimeAmount(double spanSeconds, double cup, float moneyTimer);

// During the first game the three cooldown timers are stored as 0, the flags left alone.
void ZeroCooldownTimers();
// For money, reputation and max spawn, in that order: a cooldown whose saved time left is
// shorter than the span is ended in the store (flag false, timer 0); one with at least the
// span left keeps both. One log line per booster.
void EndExpiredCooldowns(double spanSeconds);

}  // namespace mi::offline
