#include "upgrades/BonusController.h"

#include <string>

#include "board/GameController.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"

namespace mi {

void BonusController::Load() {
    for (size_t i = 0; i < bonusLevels.size(); ++i) {
        const int32_t saved = SaveStore::Load(keys::BonusLevelKey(static_cast<int>(i)), bonusLevels[i]);
        // Levels only grow from 0. A negative one is a damaged save, and for the spawn time
        // it would make the generation period no number at all, so no element ever came.
        if (saved < 0) {
            Log::ErrorF("BonusController: saved level ", saved, " of upgrade ", i,
                        " is below 0; keeping level ", bonusLevels[i]);
            continue;
        }
        bonusLevels[i] = saved;
    }
}

void BonusController::Init() {
    for (size_t i = 0; i < bonusPrices.size(); ++i) bonusPrices[i] = Price(static_cast<int>(i));
    UpdateElements();
}

void BonusController::Save() {
    GameController* game = GameController::Instance();
    // No progress is kept while the first game's tutorial runs.
    if (game == nullptr || game->isTutorial) return;
    for (size_t i = 0; i < bonusLevels.size(); ++i) {
        SaveStore::Save(keys::BonusLevelKey(static_cast<int>(i)), bonusLevels[i]);
    }
}

void BonusController::UpdateElements() {
    for (size_t i = 0; i < bonusPrices.size(); ++i) {
        const bool atTop = Level(static_cast<int>(i)) >= (i < maxBonusLevels.size() ? maxBonusLevels[i] : 0);
        if (i < bonusPriceTexts.size() && bonusPriceTexts[i]) {
            bonusPriceTexts[i]->SetText(atTop ? std::string("MAX") : LargeNumber::ToString(bonusPrices[i]));
        }
        if (i < bonusLevelTexts.size() && bonusLevelTexts[i]) {
            bonusLevelTexts[i]->SetText(atTop ? std::string("LVLMAX")
                                              : "LVL" + std::to_string(Level(static_cast<int>(i))));
        }
    }
}

void BonusController::UpdateBtns() {
    for (size_t i = 0; i < bonusBtns.size(); ++i) {
        Button* button = bonusBtns[i].Get();
        if (button == nullptr || i >= bonusPrices.size()) continue;
        button->SetInteractable(bonusPrices[i] <= GameController::moneyScores);
    }
}

EndlessFloat BonusController::Price(int index) const {
    const GameController* game = GameController::Instance();
    if (game == nullptr) return EndlessFloat();
    const auto& start = game->balance.busterStartPrice;
    const auto& coaf = game->balance.busterCoaf;
    const auto i = static_cast<size_t>(index);
    if (index < 0 || i >= start.size() || i >= coaf.size()) {
        Log::ErrorF("BonusController: no start price or growth factor for upgrade ", index);
        return EndlessFloat();
    }
    return EndlessFloat::Pow(coaf[i], Level(index)) * start[i];
}

int32_t BonusController::Level(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= bonusLevels.size()) return 0;
    return bonusLevels[static_cast<size_t>(index)];
}

}  // namespace mi
