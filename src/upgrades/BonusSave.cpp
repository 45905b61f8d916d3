// The upgrade levels and the booster clocks in the save.

#include <algorithm>
#include <array>
#include <cmath>

#include "board/Board.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"
#include "upgrades/BonusController.h"
#include "upgrades/BoosterTable.h"

namespace mi {
namespace {

// A stored time of a booster: finite and within 0 and its length, else the nearest of them.
float Within(float seconds, float length) {
    if (!std::isfinite(seconds)) return 0;
    return std::clamp(seconds, 0.0f, std::max(length, 0.0f));
}

struct StoredBooster {
    bool cooldown = false;  // its cooldown ran when the game went
    float cooldownLeft = 0;
    float effectLeft = 0;
    // The magnet event restarts a magnet late in its cooldown, so an effect can outlive it.
    bool Running() const { return cooldown || effectLeft > 0; }
};

}  // namespace

void BonusController::Load() {
    loading_ = true;
    for (size_t i = 0; i < bonusLevels.size(); ++i) {
        const int32_t saved = SaveStore::Load(keys::BonusLevelKey(static_cast<int>(i)), bonusLevels[i]);
        // Levels only grow from 0 to their maximum; anything else is a damaged save. A
        // negative spawn time made the period no number at all, and one past the top (248)
        // made it negative, placing an element every frame.
        const int32_t top = std::max(i < maxBonusLevels.size() ? maxBonusLevels[i] : 0, int32_t{0});
        const int32_t level = std::clamp(saved, int32_t{0}, top);
        if (level != saved) {
            Log::ErrorF("BonusController: saved level ", saved, " of upgrade ", i, " is outside 0 to ", top,
                        "; using ", level);
        }
        bonusLevels[i] = level;
    }

    // Every booster is read before any switch runs: the switches of one booster must not
    // overwrite the stored state of the next before it is read.
    const auto& boosters = BoosterTable();
    std::array<StoredBooster, 4> stored{};
    bool anyRunning = false;
    for (size_t i = 0; i < boosters.size(); ++i) {
        const BoosterFields& b = boosters[i];
        const float cooldownLength = this->*b.cooldownLength;
        const float effectLength = this->*b.effectLength;
        StoredBooster& s = stored[i];
        s.cooldown = SaveStore::Load(b.cooldownFlagKey, false);
        s.cooldownLeft = Within(SaveStore::Load(b.cooldownTimerKey, cooldownLength), cooldownLength);
        if (SaveStore::Exists(b.effectTimerKey)) {
            s.effectLeft = Within(SaveStore::Load(b.effectTimerKey, 0.0f), effectLength);
        } else if (s.cooldown) {
            // The effect and its cooldown start together, so a save that kept only the
            // cooldown still tells what the effect had left.
            s.effectLeft = Within(s.cooldownLeft - (cooldownLength - effectLength), effectLength);
        }
        anyRunning = anyRunning || s.Running();
    }

    // A booster runs on where it was, less the time away, which counts against its effect
    // and its cooldown alike; relaunching every two minutes once gave the full effect again
    // each time. The time away is measured as the time trackers measure theirs, from when
    // the clocks were saved: never longer than the device's uptime says passed, nothing for
    // a clock set back. A save from before that moment was kept takes the device-clock
    // tracker's, read before that tracker's own start moves it on (the scene builds the
    // time trackers after this controller's owner).
    clocksSeen_ = SaveStore::Exists(keys::kBoostersSeen)
                      ? LastSeen::Load(keys::kBoostersSeen, keys::kBoostersSeenUptime)
                      : LastSeen::Load(keys::kSavedData, keys::kSavedDataUptime);
    const double away = anyRunning ? clocksSeen_.MeasureTo(DeviceClock::UnixMillis()).seconds : 0;
    for (size_t i = 0; i < boosters.size(); ++i) {
        const BoosterFields& b = boosters[i];
        const StoredBooster& s = stored[i];
        this->*b.cooldown = s.cooldown;
        if (!s.Running()) {
            (this->*b.effectEnd)();
            continue;
        }
        const double cooldownLeft = s.cooldownLeft - away;
        const double effectLeft = s.effectLeft - away;
        Log::InfoF("BonusController: the ", b.name, " booster resumes after ", away, " s away: effect ",
                   std::max(effectLeft, 0.0), " s, cooldown ", std::max(cooldownLeft, 0.0), " s left");
        if (effectLeft > 0) {
            (this->*b.effectStart)();
            this->*b.effectTimer = static_cast<float>(effectLeft);
        } else {
            (this->*b.effectEnd)();
        }
        if (s.cooldown && cooldownLeft > 0) {
            StartCooldown(static_cast<int>(i));
            this->*b.cooldownTimer = static_cast<float>(cooldownLeft);
        } else {
            // Over while the game was away (or before it went, under a magnet that ran on):
            // available again, and the marker says so.
            this->*b.cooldown = false;
            (this->*b.cooldownEnd)();
        }
    }
    // What the time away left is what a kill right after this launch must find.
    if (anyRunning) SaveSchedule::MarkDirty(SavePart::Upgrades);
    loading_ = false;
}

void BonusController::Save() {
    // The effect ends that Load calls would only write back what it is reading, and before
    // the board knows whether the tutorial runs.
    if (loading_) return;
    Board* game = Board::Instance();
    // No progress is kept while the first game's tutorial runs.
    if (game == nullptr || game->flags.isTutorial) return;
    for (size_t i = 0; i < bonusLevels.size(); ++i) {
        SaveStore::Save(keys::BonusLevelKey(static_cast<int>(i)), bonusLevels[i]);
    }
    for (const BoosterFields& b : BoosterTable()) SaveStore::Save(b.cooldownFlagKey, this->*b.cooldown);
    for (const BoosterFields& b : BoosterTable()) SaveStore::Save(b.cooldownTimerKey, this->*b.cooldownTimer);
    // An effect that ended holds its full length for the next start; the save says 0.
    bool running = false;
    for (const BoosterFields& b : BoosterTable()) {
        SaveStore::Save(b.effectTimerKey, this->*b.effect ? this->*b.effectTimer : 0.0f);
        running = running || this->*b.effect || this->*b.cooldown;
    }
    // The moment the clocks stand for; only a running booster needs one.
    if (!running) return;
    if (clocksSeen_.known()) {
        clocksSeen_.MoveToNow();
    } else {
        clocksSeen_.MeasureTo(DeviceClock::UnixMillis());
    }
    clocksSeen_.Save(keys::kBoostersSeen, keys::kBoostersSeenUptime);
}

}  // namespace mi
