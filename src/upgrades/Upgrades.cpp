// The five purchases of the upgrade shop, and what upgrades 3 and 4 do for the board.

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/Generation.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "save/SaveSchedule.h"
#include "services/Sound.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

// What each upgrade is called in the analytics report of a purchase; the new level follows.
const char* PurchaseText(int kind) {
    switch (kind) {
        case BonusController::kSpawnTimeUpgrade:
            return "[Геймплей] [УИ] Прокачка: Время спавна - получен уровень ";
        case BonusController::kReputationUpgrade:
            return "[Геймплей] [УИ] Прокачка: Мультипликатор популярности - получен уровень ";
        case BonusController::kSpawnRankUpgrade:
            return "[Геймплей] [УИ] Прокачка: Уровень спавна - получен уровень ";
        case BonusController::kGiftUpgrade:
            return "[Геймплей] [УИ] Прокачка: Вероятность подарка - получен уровень ";
        default:
            return "[Геймплей] [УИ] Прокачка: Время спавна макс уровня - получен уровень ";
    }
}

}  // namespace

void BonusController::BonusTimeSpawn(int32_t id) { Buy(id, kSpawnTimeUpgrade); }
void BonusController::BonusReputation(int32_t id) { Buy(id, kReputationUpgrade); }
void BonusController::BonusRang(int32_t id) { Buy(id, kSpawnRankUpgrade); }
void BonusController::BonusMaxOpenElement(int32_t id) { Buy(id, kGiftUpgrade); }
void BonusController::BonusSurprise(int32_t id) { Buy(id, kTopRankSpawnUpgrade); }

// The order matters: the price is paid before the level rises and the effects see the new
// level.
void BonusController::Buy(int32_t id, int kind) {
    Board* game = Board::Instance();
    const auto i = static_cast<size_t>(id);
    if (game == nullptr || id < 0 || i >= bonusLevels.size() || i >= bonusPrices.size()) {
        Log::ErrorF("BonusController: no upgrade ", id, " to buy");
        return;
    }
    // 1. Refused without a word at the top level or short of money. The spawn rank the
    //    tutorial waits for is free: no money test, and nothing is taken.
    const int32_t top = i < maxBonusLevels.size() ? maxBonusLevels[i] : 0;
    const bool tutorialGift = kind == kSpawnRankUpgrade && game->TutorialWaitsFor(TutorialCue::SpawnRankBought);
    if (bonusLevels[i] >= top) return;
    if (!tutorialGift && !(game->wallet.moneyScores >= bonusPrices[i])) return;

    // 2. The tutorial moves on from its purchase step only.
    if (kind == kSpawnRankUpgrade) {
        isWasFirstUp = true;
        if (tutorialGift) spawnRankBought.Emit();
    }
    // 3. AddMoney keeps the money at zero or above, refreshes the labels and saves.
    if (!tutorialGift) game->wallet.AddMoney(-bonusPrices[i], 1);
    // 4. With the level before the purchase: the first one adds nothing.
    if (kind == kReputationUpgrade) game->wallet.BonusReputation(static_cast<float>(bonusLevels[i]));
    // 5.
    const int32_t level = ++bonusLevels[i];
    // 6.
    if (Generation* gen = Generation::Instance()) {
        if (kind == kSpawnTimeUpgrade) gen->UpgradeGeneration(level);
        if (kind == kSpawnRankUpgrade) gen->BonusCurrentRang(level);
    }
    levelRaised.Emit(kind, level);
    // Upgrade 4 needs nothing here: the generation asks RankForNextElement for every element.
    // 7. to 12.
    bonusPrices[i] = Price(id);
    // The level and the spawn rank it may have raised reach the save together, at the end
    // of this frame: the rank a step behind the level lost the purchase at the next launch.
    MarkForSave();
    SaveSchedule::MarkDirty(SavePart::Game);
    UpdateElements();
    // The other buy buttons were off for the free purchase; they follow the money again.
    if (tutorialGift) UpdateBtns();
    ActivateBonusEffect(id);
    Sound::Play(SoundCue::Buy);
    Analytics::ReportEvent(PurchaseText(kind) + std::to_string(level));
}

void BonusController::ActivateBonusEffect(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= bonusEffects.size()) return;
    if (ParticleEffect* effect = bonusEffects[static_cast<size_t>(id)].Get()) effect->Play();
}

int32_t BonusController::RankForNextElement(int32_t spawnRank, int32_t rankCount) const {
    const int32_t level = Level(kTopRankSpawnUpgrade);
    // No roll at level 0, so a game without this upgrade draws the same random numbers as
    // before it existed.
    if (level <= 0 || spawnRank + 1 >= rankCount) return spawnRank;
    const float chance = std::min(100.0f, topRankSpawnChancePerLevel * static_cast<float>(level));
    return Random::Range(0.0f, 100.0f) < chance ? spawnRank + 1 : spawnRank;
}

}  // namespace mi
