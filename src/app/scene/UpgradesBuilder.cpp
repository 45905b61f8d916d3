/*
 * Creates the bonus controller and copies the upgrade levels, their limits, the spawn chance and
 * the bonus timers into it from the config.
 */
#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "upgrades/BonusController.h"

namespace mi {

void BuildUpgrades(Runtime& rt, const UpgradesConfig& config) {
    auto* bonus = rt.CreateObject("BonusController")->AddComponent<BonusController>();
    bonus->bonusLevels = config.bonusLevels;
    bonus->maxBonusLevels = config.maxBonusLevels;
    // Keeps one price per entry of bonusLevels so both lists share an index: five levels give five
    // default prices. The config supplies only the count here, not the amounts.
    bonus->bonusPrices.assign(config.bonusLevels.size(), EndlessFloat());
    bonus->topRankSpawnChancePerLevel = config.topRankSpawnChancePerLevel;
    bonus->bonusMoneyMaxTime = config.bonusMoneyMaxTime;
    bonus->bonusReputationMaxTimer = config.bonusReputationMaxTimer;
    bonus->maxTimeSpawnMaxTimer = config.maxTimeSpawnMaxTimer;
    bonus->maxMagnetMaxTimer = config.maxMagnetMaxTimer;
    bonus->maxTimerMoneyBonus = config.maxTimerMoneyBonus;
    bonus->maxTimerReputationBonus = config.maxTimerReputationBonus;
    bonus->maxTimerMaxSpawnBonus = config.maxTimerMaxSpawnBonus;
    bonus->maxTimerMagnetBonus = config.maxTimerMagnetBonus;
}

}  // namespace mi
