// The upgrade levels and the booster cooldowns in the save.

#include <algorithm>

#include "board/GameController.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "upgrades/BonusController.h"
#include "upgrades/BoosterTable.h"

namespace mi {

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

    // Init sets every cooldown timer to its full length right after this, so a cooldown
    // that ran when the game closed starts over.
    const auto& boosters = BoosterTable();
    for (const BoosterFields& b : boosters) {
        this->*b.cooldownTimer = SaveStore::Load(b.cooldownTimerKey, this->*b.cooldownLength);
    }
    // Every flag is read before any switch runs: the switches of one booster must not
    // overwrite the stored flag of the next before it is read.
    for (const BoosterFields& b : boosters) this->*b.cooldown = SaveStore::Load(b.cooldownFlagKey, false);
    // A booster whose cooldown was running gets its effect again at full length.
    if (isActiveMoneyBonus) MoneyBonus(); else DeactivateMoneyBonus();
    if (isActiveReputationBonus) ReputationBonus(); else DeactivateBonusReputation();
    if (isActiveMaxSpawnBonus) SpawnBonus(); else DeactivateBonusMaxTimeSpawn();
    if (isActiveMagnetBonus) Magnet(); else DeactivateMagnetSpawn();
    loading_ = false;
}

void BonusController::Save() {
    // The effect ends that Load calls would only write back what it is reading, and before
    // the game controller knows whether the tutorial runs.
    if (loading_) return;
    GameController* game = GameController::Instance();
    // No progress is kept while the first game's tutorial runs.
    if (game == nullptr || game->isTutorial) return;
    for (size_t i = 0; i < bonusLevels.size(); ++i) {
        SaveStore::Save(keys::BonusLevelKey(static_cast<int>(i)), bonusLevels[i]);
    }
    for (const BoosterFields& b : BoosterTable()) SaveStore::Save(b.cooldownFlagKey, this->*b.cooldown);
    for (const BoosterFields& b : BoosterTable()) SaveStore::Save(b.cooldownTimerKey, this->*b.cooldownTimer);
}

}  // namespace mi
