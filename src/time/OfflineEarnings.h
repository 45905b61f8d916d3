#pragma once
// What both time trackers do with a measured time away: whether it pays, how much, and
// which booster cooldowns it ends in the store.

#include "numbers/EndlessFloat.h"
#include "save/LastSeen.h"

namespace mi::offline {

// Away for longer than this (strictly) pays.
inline constexpr double kPayingSeconds = 100;
// kLongestSeconds and IsBelievable, the spans a clock alone is believed for, are LastSeen's
// (save/LastSeen.h), which measures every span away.

// Time away pays a quarter of what the board earned a second when the player left: enough
// that an evening away is worth coming back to (eight hours pay two hours of play, four with
// the advertisement's doubling), never as much as keeping the game open or playing.
inline constexpr double kIncomeShare = 0.25;
// Only the first twelve hours away earn that share: a week away must not outweigh play.
inline constexpr double kMostPaidSeconds = 12 * 3600;

// The device-clock tracker pays one unit of money per second away.
EndlessFloat DeviceClockAmount(double spanSeconds);
// The network tracker pays `cup` below `cup` seconds, else half a money tick per second, or
// the board's share (IncomeShareAmount) when that is more.
EndlessFloat TrustedTimeAmount(double spanSeconds, double cup, float moneyTimer, const EndlessFloat& incomePerSecond);
// kIncomeShare of `incomePerSecond` for every second away, up to kMostPaidSeconds.
EndlessFloat IncomeShareAmount(double spanSeconds, const EndlessFloat& incomePerSecond);

// During the first game the three cooldown timers are stored as 0, the flags left alone.
void ZeroCooldownTimers();
// For money, reputation and max spawn, in that order: a cooldown whose saved time left is
// shorter than the span is ended in the store (flag false, timer 0); one with at least the
// span left keeps both. One log line per booster.
void EndExpiredCooldowns(double spanSeconds);

}  // namespace mi::offline
