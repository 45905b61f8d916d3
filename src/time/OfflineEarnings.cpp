/*
 * Turns a span of seconds away into an amount of money, and applies that span to the booster
 * cooldowns kept in the save store. The amount functions are pure arithmetic, while the cooldown
 * functions walk one shared table of flag and timer keys.
 */
#include "time/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"

namespace mi::offline {
namespace {

struct Cooldown {
    std::string_view name;
    std::string_view flag;
    std::string_view timer;
};

constexpr Cooldown kCooldowns[] = {
    {"money", keys::kIsActiveMoneyBonus, keys::kTimerMoneyBonus},
    {"reputation", keys::kIsActiveReputationBonus, keys::kTimerReputationBonus},
    {"max spawn", keys::kIsActiveMaxSpawnBonus, keys::kTimerMaxSpawnBonus},
};

}  // namespace

EndlessFloat DeviceClockAmount(double spanSeconds) { return EndlessFloat(static_cast<float>(spanSeconds)); }

// With cup 1800 and moneyTimer 5, 600 s gives a flat 1800 and 3600 s gives 5 * 3600 * 0.5 = 9000.
// An income of 20 a second makes the share 3600 * 0.25 * 20 = 18000, which then wins.
EndlessFloat TrustedTimeAmount(double spanSeconds, double cup, float moneyTimer, const EndlessFloat& incomePerSecond) {
    const EndlessFloat share = IncomeShareAmount(spanSeconds, incomePerSecond);
    // Single precision, as the money tick itself counts.
    const EndlessFloat flat = spanSeconds < cup ? EndlessFloat(static_cast<float>(cup))
                                                : EndlessFloat(moneyTimer * static_cast<float>(spanSeconds) * 0.5f);
    return share > flat ? share : flat;
}

EndlessFloat IncomeShareAmount(double spanSeconds, const EndlessFloat& incomePerSecond) {
    // Written as a negation so that NaN also pays nothing.
    if (!(spanSeconds > 0)) return EndlessFloat();
    const double paid = std::min(spanSeconds, kMostPaidSeconds) * kIncomeShare;
    return incomePerSecond * static_cast<float>(paid);
}

void ZeroCooldownTimers() {
    for (const Cooldown& c : kCooldowns) SaveStore::Save(c.timer, 0.0f);
}

void EndExpiredCooldowns(double spanSeconds) {
    for (const Cooldown& c : kCooldowns) {
        const float left = SaveStore::Load(c.timer, 0.0f);
        // A timer that outlasts the span is not shortened here.
        if (SaveStore::Load(c.flag, false) && spanSeconds > left) {
            SaveStore::Save(c.timer, 0.0f);
            SaveStore::Save(c.flag, false);
        }
    }
    // Logged in a second pass, so ended cooldowns show 0.
    for (const Cooldown& c : kCooldowns) {
        Log::InfoF("time away ", spanSeconds, " s, ", c.name, " booster cooldown left ", SaveStore::Load(c.timer, 0.0f),
                   " s");
    }
}

}  // namespace mi::offline
