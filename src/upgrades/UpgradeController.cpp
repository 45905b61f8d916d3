/*
 * Fills the upgrade labels from the saved levels at start, then counts down a spawn-time timer
 * that resets the generator's especialTimerMax when it reaches zero.
 */
#include "upgrades/UpgradeController.h"

#include <string>

#include "board/Board.h"
#include "board/Generation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"

namespace mi {

void UpgradeController::Start() {
    gameController = Ref<Board>(FindObjectOfType<Board>());
    bonusReputationTimer = bonusReputationTimerMax;
    bonusSpawnTimeTimer = bonusSpawnTimeTimerMax;
    // The current levels are passed as the fallback for a save that lacks this key.
    bonusLevels = SaveStore::Load(keys::kBonusLevels, bonusLevels);
    for (size_t i = 0; i < textPrices.size(); ++i) {
        TextLabel* label = textPrices[i].Get();
        // A label with no matching price keeps its text.
        if (label != nullptr && i < prices.size()) label->SetText(std::to_string(prices[i]));
    }
    for (size_t i = 0; i < bonusLevels.size(); ++i) {
        TextLabel* label = i < textLevels.size() ? textLevels[i].Get() : nullptr;
        // Levels count from 0 but show from 1: a stored 0 reads "1".
        if (label != nullptr) label->SetText(std::to_string(bonusLevels[i] + 1));
    }
}

void UpgradeController::Update() {
    if (!isBonusTimeSpawn) return;
    bonusSpawnTimeTimer -= Time::deltaTime;
    if (bonusSpawnTimeTimer <= 0) DeactivateDescreaseSpawnTime();
}

void UpgradeController::DeactivateDescreaseSpawnTime() {
    // With no generator in the scene only the timer is refilled.
    if (Generation* gen = Generation::Instance()) gen->especialTimerMax = especialTimerFirstValue;
    bonusSpawnTimeTimer = bonusSpawnTimeTimerMax;
    Log::Debug("DeactivateBonusSpawnTime");
}

void UpgradeController::Save() {
    const Board* game = gameController.Get();
    // An empty board handle counts as no tutorial, so the levels are written;
    // BonusController::Save writes nothing in that case.
    if (game != nullptr && game->flags.isTutorial) return;
    SaveStore::Save(keys::kBonusLevels, bonusLevels);
}

}  // namespace mi
