#pragma once
// The shop's first controller, from before BonusController took the upgrades over. It shares
// nothing with BonusController and the main scene does not place it: nothing in the game
// sets its isBonusTimeSpawn or calls its Save. It is kept, working as it always did, for a
// scene that still carries it.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Text.h"

namespace mi {

class Board;

class UpgradeController : public Component {
public:
    Ref<Board> gameController;
    double especialTimerFirstValue = 0, globalTimerFirstValue = 0;
    double spawnTimeMultiplicationValue = 0, reputationScoreMultiplicationValue = 0;
    bool isBonusReputation = false, isBonusTimeSpawn = false;
    float bonusReputationTimer = 0, bonusReputationTimerMax = 10;
    float bonusSpawnTimeTimer = 0, bonusSpawnTimeTimerMax = 10;
    std::vector<Ref<TextLabel>> textPrices, textLevels;
    std::vector<int32_t> prices, bonusLevels, maxBonusLevels;

    // Finds the board, fills the timers, loads "bonusLevels" and writes the labels.
    void Start() override;
    // Counts the spawn-time bonus down while it runs.
    void Update() override;
    // Puts the generation period back to its first value.
    void DeactivateDescreaseSpawnTime();
    // Stores "bonusLevels", unless the tutorial runs.
    void Save();
};

}  // namespace mi
