#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "upgrades/BonusController.h"

namespace mi {

void BuildUpgrades(Runtime& rt, const UpgradesConfig& config) {
    auto* bonus = rt.CreateObject("BonusController")->AddComponent<BonusController>();
    bonus->bonusLevels = config.bonusLevels;
    bonus->maxBonusLevels = config.maxBonusLevels;
    bonus->bonusPrices.assign(config.bonusLevels.size(), EndlessFloat());
}

}  // namespace mi
