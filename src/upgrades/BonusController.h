#pragma once
// The upgrade levels and their prices: the permanent upgrades the shop sells. Entry 2 of
// bonusLevels is the game's spawn rank (GameController::CurrentElementsRang). This is the
// part of the upgrades the board needs from its first frame: the levels as saved, the
// prices they imply, the labels and the buy buttons kept in step with the money. The
// purchases themselves and the timed boosters arrive with the shop window.

#include <cstdint>
#include <vector>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Button.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Text.h"

namespace mi {

class GameUI;
class SoundManager;

class BonusController : public SceneSingleton<BonusController> {
public:
    // Upgrade indices other parts of the game rely on.
    static constexpr int kSpawnTimeUpgrade = 0;
    static constexpr int kSpawnRankUpgrade = 2;

    std::vector<Ref<TextLabel>> bonusPriceTexts;
    std::vector<Ref<TextLabel>> bonusLevelTexts;
    std::vector<Ref<Button>> bonusBtns;
    // One entry per upgrade; its length bounds Init and UpdateElements.
    std::vector<EndlessFloat> bonusPrices;
    // Its length bounds Save and Load.
    std::vector<int32_t> bonusLevels;
    std::vector<int32_t> maxBonusLevels;
    std::vector<Ref<ParticleEffect>> bonusEffects;
    Ref<SoundManager> soundManager;
    Ref<GameUI> gameUI;

    // Levels from the save, each defaulting to the level the scene gave it.
    void Load();
    // Prices from the levels, then the labels.
    void Init();
    // Nothing while the tutorial runs; otherwise every level under "bonusLevel<i>".
    void Save();
    // Price and level labels: the price and "LVL<n>", or "MAX" and "LVLMAX" at the top.
    void UpdateElements();
    // A buy button can be tapped exactly when the money covers its price.
    void UpdateBtns();

    // busterStartPrice[i] x busterCoaf[i]^bonusLevels[i], from the game controller's balance.
    EndlessFloat Price(int index) const;
    int32_t Level(int index) const;
};

}  // namespace mi
