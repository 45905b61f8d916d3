// Start-up, the booster timers of every frame, and the shop's labels and buttons.

#include "upgrades/BonusController.h"

#include <cmath>
#include <cstdio>

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"
#include "upgrades/BoosterTable.h"

namespace mi {
namespace {

// Pads a clock field to two digits: 7 gives "07", while 125 stays "125" because the width is a
// minimum, not a limit.
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

// One row of member pointers per booster, so start-up, counting and redrawing share one loop body
// instead of four copies. The row order matters: Update passes the row number on, and it also
// picks the slot in clocksShown_.
const std::array<BoosterFields, 4>& BoosterTable() {
    using B = BonusController;
    // Built on the first call and shared afterwards. The magnet has no indicator text for its
    // running effect, hence the nullptr in its row; code that uses effectText has to test the
    // pointer itself before applying it to the controller.
    static const std::array<BoosterFields, 4> table = {{
        {"money", &B::isMoneyBonus, &B::bonusMoneyTimer, &B::bonusMoneyMaxTime, &B::isActiveMoneyBonus,
         &B::timerMoneyBonus, &B::maxTimerMoneyBonus, &B::rewardBonusDoubleMoneyText, &B::timerMoneyBonusObject,
         &B::timerMoneyBonusText, &B::advertisingMoney, &B::btnMoneyBonus, &B::MoneyBonus, &B::DeactivateMoneyBonus,
         &B::DisableCooldownMoneyBonus, keys::kIsActiveMoneyBonus, keys::kTimerMoneyBonus,
         keys::kBonusMoneyTimer},
        {"reputation", &B::isReputationBonus, &B::bonusReputationTimer, &B::bonusReputationMaxTimer,
         &B::isActiveReputationBonus, &B::timerReputationBonus, &B::maxTimerReputationBonus,
         &B::rewardBonusTripleReputationText, &B::timerReputationBonusObject, &B::timerReputationBonusText,
         &B::advertisingReputation, &B::btnReputationBonus, &B::ReputationBonus, &B::DeactivateBonusReputation,
         &B::DisableCooldowsReputationBonus, keys::kIsActiveReputationBonus, keys::kTimerReputationBonus,
         keys::kBonusReputationTimer},
        {"spawn", &B::isMaxTimeSpawn, &B::maxTimeSpawnTimer, &B::maxTimeSpawnMaxTimer, &B::isActiveMaxSpawnBonus,
         &B::timerMaxSpawnBonus, &B::maxTimerMaxSpawnBonus, &B::rewardBonusMegaSpawnText,
         &B::timerMaxSpawnBonusObject, &B::timerMaxSpawnBonusText, &B::advertisingMaxSpawn, &B::btnMaxSpawnBonus,
         &B::SpawnBonus, &B::DeactivateBonusMaxTimeSpawn, &B::DisableCooldownTimeBonus, keys::kIsActiveMaxSpawnBonus,
         keys::kTimerMaxSpawnBonus, keys::kMaxTimeSpawnTimer},
        {"magnet", &B::isMagnetSpawn, &B::magnetTimer, &B::maxMagnetMaxTimer, &B::isActiveMagnetBonus,
         &B::timerMagnetBonus, &B::maxTimerMagnetBonus, nullptr, &B::timerMagnetBonusObject,
         &B::timerMagnetBonusText, &B::advertisingMagnet, &B::btnMagnetBonus, &B::Magnet, &B::DeactivateMagnetSpawn,
         &B::DisableMagnet, keys::kIsActiveMagnetBonus, keys::kTimerMagnetBonus,
         keys::kMagnetTimer},
    }};
    return table;
}

void BonusController::Init() {
    // gameUI stays as the builder set it: the window manager is not ours to look for.
    // A cooldown Load resumed keeps the time it has left; the others wait at full length.
    for (const BoosterFields& b : BoosterTable()) {
        if (!(this->*b.cooldown)) this->*b.cooldownTimer = this->*b.cooldownLength;
    }
    // Prices come before UpdateElements, which writes the cached bonusPrices into the labels and
    // does not compute them.
    for (size_t i = 0; i < bonusPrices.size(); ++i) bonusPrices[i] = Price(static_cast<int>(i));
    UpdateElements();
    // The labels hold finished strings, so a change of language has to write them again.
    LanguageManager::Subscribe(this, &BonusController::RedrawTexts);
    // Loaded now: from here on the frame's end may write what this holds.
    SaveSchedule::SetWriter(SavePart::Upgrades, this, [this] { Save(); });
}

// The writer registered in Init captures this, so it must be gone before the controller is.
void BonusController::OnDestroy() { SaveSchedule::ClearWriter(SavePart::Upgrades, this); }

// A running timer changes with each frame without being marked for saving there. One running
// effect or cooldown is enough to stop the search, because the mark covers the whole Upgrades
// part.
void BonusController::SaveRunningClocks() {
    for (const BoosterFields& b : BoosterTable()) {
        if (this->*b.effect || this->*b.cooldown) {
            MarkForSave();
            return;
        }
    }
}

void BonusController::MarkForSave() {
    // Load calls the same switches and ends to set up what it read; that is no change.
    if (!loading_) SaveSchedule::MarkDirty(SavePart::Upgrades);
}

void BonusController::RedrawTexts() {
    UpdateElements();
    // A clock that runs is rewritten by its next frame anyway; one that stands still
    // (an effect's indicator at 00:00) is not.
    for (const BoosterFields& b : BoosterTable()) {
        if (b.effectText != nullptr) {
            // A stopped effect is written as zero whatever its timer still holds. This bypasses
            // ShowClock, which notices the changed label text on its next call.
            if (TextLabel* text = (this->*b.effectText).Get())
                text->SetText(TimeText(this->*b.effect ? this->*b.effectTimer : 0));
        }
        if (this->*b.cooldown) {
            if (TextLabel* text = (this->*b.countdownText).Get())
                text->SetText(TimeText(this->*b.cooldownTimer));
        }
    }
}

// Effects first, then cooldowns, each in the table's order; a timer counts only while its
// flag is set.
void BonusController::Update() {
    for (int i = 0; i < static_cast<int>(BoosterTable().size()); ++i) CountEffect(i);
    // A cooldown whose flag gets set during the effects pass is already counted here, so it loses
    // this frame's deltaTime at once.
    for (int i = 0; i < static_cast<int>(BoosterTable().size()); ++i) CountCooldown(i);
}

// Counts one effect down and calls its end function at zero. The flag is not cleared here, unlike
// in CountCooldown: turning the effect off is left to effectEnd, and while the flag stays set with
// the timer at or below zero, that function is called again each frame.
void BonusController::CountEffect(int booster) {
    const BoosterFields& b = BoosterTable()[static_cast<size_t>(booster)];
    if (!(this->*b.effect)) return;
    // A reference, so the subtraction lands in the controller's own timer field.
    float& timer = this->*b.effectTimer;
    timer -= Time::deltaTime;
    if (b.effectText != nullptr) {
        if (TextLabel* text = (this->*b.effectText).Get()) ShowClock(text, timer, clocksShown_[booster]);
    }
    if (timer <= 0) (this->*b.effectEnd)();
}

void BonusController::CountCooldown(int booster) {
    const BoosterFields& b = BoosterTable()[static_cast<size_t>(booster)];
    if (!(this->*b.cooldown)) return;
    float& timer = this->*b.cooldownTimer;
    timer -= Time::deltaTime;
    // Slots 0 to 3 of clocksShown_ belong to effects and 4 to 7 to cooldowns: the spawn booster,
    // row 2, uses 2 and 6. Sharing a slot would make the two clocks overwrite each other's memory.
    if (TextLabel* text = (this->*b.countdownText).Get()) ShowClock(text, timer, clocksShown_[4 + booster]);
    if (timer <= 0) {
        // Cleared before the end function runs, so that function already sees the cooldown as
        // over.
        this->*b.cooldown = false;
        (this->*b.cooldownEnd)();
    }
}

// Formats and sets the text only when the clock would look different. It compares the label, the
// whole second and the label's present text; the last check catches a text written by someone
// else, such as RedrawTexts in a new language.
void BonusController::ShowClock(TextLabel* label, float seconds, ClockShown& shown) {
    // The second TimeText shows, by its own arithmetic.
    const float t = seconds > 0 ? seconds : 0;
    // 83.7 gives 1 * 60 + 23 = 83, and so does 83.1, so frames within one second share a value.
    // Keep this in step with TimeText, or the clock will skip or repeat updates.
    const int second = static_cast<int>(std::floor(t / 60)) * 60 + static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (shown.label == label && shown.second == second && label->text() == shown.text) return;
    shown.label = label;
    shown.second = second;
    shown.text = TimeText(seconds);
    label->SetText(shown.text);
}

// Both parts round down: 125.4 gives "02" and "05", and the last 0.9 second already reads as zero.
// Minutes do not roll over into hours, so 3700 seconds gives 61 and 40.
std::string BonusController::TimeText(float seconds) {
    // A countdown that overshot zero in its last frame shows 00:00, not a negative time.
    const float t = seconds > 0 ? seconds : 0;
    const auto minutes = static_cast<int>(std::floor(t / 60));
    const auto rest = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return LanguageManager::Format(TextId("TIME_CLOCK"), TwoDigits(minutes), TwoDigits(rest));
}

void BonusController::UpdateElements() {
    const bool freeSpawnRank = TutorialOffersSpawnRank();
    if (GameObject* mark = spawnRankFreeMark.Get()) mark->SetActive(freeSpawnRank);
    if (GameObject* mark = spawnRankPriceMark.Get()) mark->SetActive(!freeSpawnRank);
    for (size_t i = 0; i < bonusPrices.size(); ++i) {
        // An upgrade without an entry in maxBonusLevels has a maximum of 0, so it counts as at the
        // top even at level 0.
        const bool atTop = Level(static_cast<int>(i)) >= (i < maxBonusLevels.size() ? maxBonusLevels[i] : 0);
        if (i < bonusPriceTexts.size() && bonusPriceTexts[i]) {
            bonusPriceTexts[i]->SetText(atTop ? LanguageManager::GetString(TextId("UPGRADE_PRICE_MAX"))
                                              : LargeNumber::ToString(bonusPrices[i]));
        }
        if (i < bonusLevelTexts.size() && bonusLevelTexts[i]) {
            bonusLevelTexts[i]->SetText(
                atTop ? LanguageManager::GetString(TextId("UPGRADE_LEVEL_MAX"))
                      : LanguageManager::Format(TextId("UPGRADE_LEVEL"), Level(static_cast<int>(i))));
        }
    }
    WritePopularityMultiplier();
}

// Without a board or a label the old text stays.
void BonusController::WritePopularityMultiplier() {
    const Board* game = Board::Instance();
    TextLabel* label = popularityMultiplierText.Get();
    if (game == nullptr || label == nullptr) return;
    label->SetText(LanguageManager::Format(TextId("POPULARITY_MULTIPLIER"), game->wallet.PopularityMultiplierText()));
}

void BonusController::UpdateBtns() {
    // While the tutorial waits for its free spawn rank, that is the one purchase on offer.
    const bool freeSpawnRank = TutorialOffersSpawnRank();
    const Board* game = Board::Instance();
    const EndlessFloat money = game != nullptr ? game->wallet.moneyScores : EndlessFloat();
    for (size_t i = 0; i < bonusBtns.size(); ++i) {
        Button* button = bonusBtns[i].Get();
        // A button without a matching price keeps the state it had.
        if (button == nullptr || i >= bonusPrices.size()) continue;
        if (freeSpawnRank) {
            button->SetInteractable(static_cast<int>(i) == kSpawnRankUpgrade);
        } else {
            // Money equal to the price is enough.
            button->SetInteractable(bonusPrices[i] <= money);
        }
    }
}

bool BonusController::TutorialOffersSpawnRank() {
    const Board* game = Board::Instance();
    return game != nullptr && game->TutorialWaitsFor(TutorialCue::SpawnRankBought);
}

// The price of the next level is the growth factor to the power of the current level, times the
// start price: factor 2, level 3 and start 10 give 8 * 10 = 80. bonusPrices caches the result, so
// a level change needs a new call.
EndlessFloat BonusController::Price(int index) const {
    const Board* game = Board::Instance();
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

// Refreshes the cached price and then the labels, in that order, since the labels are drawn from
// the cache.
void BonusController::RepriceSpawnRank() {
    if (static_cast<size_t>(kSpawnRankUpgrade) >= bonusPrices.size()) return;
    bonusPrices[kSpawnRankUpgrade] = Price(kSpawnRankUpgrade);
    UpdateElements();
}

// Writes the level alone, without a range check on the rank. The cached price and the labels keep
// their old values until RepriceSpawnRank runs.
void BonusController::SetSpawnRank(int32_t rank) {
    if (bonusLevels.size() <= static_cast<size_t>(kSpawnRankUpgrade)) {
        Log::Error("Board: the spawn rank has no upgrade level to live in");
        return;
    }
    bonusLevels[kSpawnRankUpgrade] = rank;
}

// An index outside the list reads as level 0, so callers need no bounds check of their own.
int32_t BonusController::Level(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= bonusLevels.size()) return 0;
    return bonusLevels[static_cast<size_t>(index)];
}

}  // namespace mi
