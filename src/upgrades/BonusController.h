#pragma once
// The upgrade shop and the four timed boosters: one scene object that owns the upgrade levels
// (entry 2 is the game's spawn rank, which the board reads through SpawnRanks) and the
// booster timers. Spread over files by job:
//   BonusController.cpp  start-up, the eight booster timers of each frame, labels, buttons
//   Upgrades.cpp         the five purchases and what upgrades 3 and 4 do for the board
//   Boosters.cpp         advertisement handlers, effect switches, effect and cooldown ends
//   BonusSave.cpp        the saved levels and booster cooldowns
//
// Every scene object here is a handle the window builder fills; any of them may be empty
// (a window not built yet, a test scene), and the logic runs the same without it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/SpawnRanks.h"
#include "numbers/EndlessFloat.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Broadcast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Button.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Text.h"
#include "save/LastSeen.h"

namespace mi {

class GameUI;

class BonusController : public SceneSingleton<BonusController>, public SpawnRanks {
public:
    // Upgrade indices, in the order of the buy operations.
    static constexpr int kSpawnTimeUpgrade = 0;
    static constexpr int kReputationUpgrade = 1;
    static constexpr int kSpawnRankUpgrade = 2;
    static constexpr int kGiftUpgrade = 3;
    static constexpr int kTopRankSpawnUpgrade = 4;
    // A purchase raised upgrade `kind` to `level`, after the board took what it does there.
    Broadcast<int, int32_t> levelRaised;

    // ---- Upgrade shop: labels, buttons and state, one entry per upgrade ----
    std::vector<Ref<TextLabel>> bonusPriceTexts;
    std::vector<Ref<TextLabel>> bonusLevelTexts;
    // The popularity card's "Income ×1.6": what all income is multiplied by now.
    Ref<TextLabel> popularityMultiplierText;
    std::vector<Ref<Button>> bonusBtns;
    // The spawn rank's button: its coin and price, and the word that stands in for them
    // while the tutorial gives the spawn rank away.
    Ref<GameObject> spawnRankPriceMark;
    Ref<GameObject> spawnRankFreeMark;
    // Its length is the number of upgrades and bounds Init and UpdateElements.
    std::vector<EndlessFloat> bonusPrices;
    // Its length bounds Save and Load.
    std::vector<int32_t> bonusLevels;
    std::vector<int32_t> maxBonusLevels;

    // ---- Boosters: effect flag and timer, cooldown flag and timer, and their lengths ----
    bool isMoneyBonus = false;
    float bonusMoneyTimer = 0, bonusMoneyMaxTime = 120;
    bool isActiveMoneyBonus = false;
    float timerMoneyBonus = 0, maxTimerMoneyBonus = 299;

    bool isReputationBonus = false;
    float bonusReputationTimer = 0, bonusReputationMaxTimer = 120;
    bool isActiveReputationBonus = false;
    float timerReputationBonus = 0, maxTimerReputationBonus = 299;

    bool isMaxTimeSpawn = false;
    float maxTimeSpawnTimer = 0, maxTimeSpawnMaxTimer = 120;
    bool isActiveMaxSpawnBonus = false;
    float timerMaxSpawnBonus = 0, maxTimerMaxSpawnBonus = 299;

    bool isMagnetSpawn = false;
    float magnetTimer = 0, maxMagnetMaxTimer = 120;
    bool isActiveMagnetBonus = false;
    float timerMagnetBonus = 0, maxTimerMagnetBonus = 299;

    // ---- Booster scene objects: indicator and its time, activation window, button,
    // cooldown countdown and its time, the marker that an advertisement grants it ----
    Ref<GameObject> rewardBonusDoubleMoney;
    Ref<TextLabel> rewardBonusDoubleMoneyText;
    Ref<GameObject> activateWindowMoney;
    Ref<Button> btnMoneyBonus;
    Ref<GameObject> timerMoneyBonusObject;
    Ref<TextLabel> timerMoneyBonusText;
    Ref<GameObject> advertisingMoney;
    // Stands in for the advertisement mark while the tutorial gives the double income away.
    Ref<GameObject> freeMoneyBonus;

    Ref<GameObject> rewardBonusTripleReputation;
    Ref<TextLabel> rewardBonusTripleReputationText;
    Ref<GameObject> activateWindowReputation;
    Ref<Button> btnReputationBonus;
    Ref<GameObject> timerReputationBonusObject;
    Ref<TextLabel> timerReputationBonusText;
    Ref<GameObject> advertisingReputation;

    Ref<GameObject> rewardBonusMegaSpawn;
    Ref<TextLabel> rewardBonusMegaSpawnText;
    Ref<GameObject> activateWindowMaxSpawn;
    Ref<Button> btnMaxSpawnBonus;
    Ref<GameObject> timerMaxSpawnBonusObject;
    Ref<TextLabel> timerMaxSpawnBonusText;
    Ref<GameObject> advertisingMaxSpawn;

    // Carries the magnet's merging routine: shown, it runs; hidden, it stops.
    Ref<GameObject> magnetUI;
    Ref<GameObject> activateWindowMagnet;
    Ref<Button> btnMagnetBonus;
    Ref<GameObject> timerMagnetBonusObject;
    Ref<TextLabel> timerMagnetBonusText;
    Ref<GameObject> advertisingMagnet;

    // ---- Shared ----
    std::vector<Ref<ParticleEffect>> bonusEffects;  // one per upgrade, played on purchase
    Ref<GameUI> gameUI;
    // The window manager's attention marker on the booster-window button; the builder
    // points this at it, and opening the booster window hides it again.
    Ref<GameObject> bonusTimeAttantion;

    // A spawn rank has been bought in this run (the tutorial's free one counts).
    bool isWasFirstUp = false;
    // The tutorial's two moments in here: the free spawn rank bought, the free double
    // income taken. Each is emitted at the step the tutorial waits for, before the rest of
    // the purchase or the booster goes on.
    Broadcast<> spawnRankBought;
    Broadcast<> freeBoosterTaken;

    // Upgrade 4, "spawn time at the highest rank": the chance in 100, per level, that a
    // generated element arrives one rank above the spawn rank (scene value).
    float topRankSpawnChancePerLevel = 1;

    // A booster was granted by its advertisement (the profile counts them).
    Broadcast<> boosterUsed;

    // ---- Start-up and every frame (BonusController.cpp) ----
    // Prices from the levels, the idle boosters' cooldown timers at their full lengths, then
    // the labels; from then on the frame's end may write this part of the save.
    void Init();
    // The eight booster timers: the four effects, then the four cooldowns.
    void Update() override;
    void OnDestroy() override;
    // The money tick's call: while a booster runs, its clocks are written with the tick's
    // write, so a kill costs a running booster at most one tick of its time.
    void SaveRunningClocks();
    // Price and level labels: the price and "LVL<n>", or "MAX" and "LVLMAX" at the top
    // (in English; each language has its own words). The spawn rank the tutorial gives
    // away says "Free" in place of its price.
    void UpdateElements();
    // The popularity card's multiplier, written again whenever a purchase or the triple
    // popularity booster changes it.
    void WritePopularityMultiplier();
    // After a language switch: the shop's labels and the booster clocks.
    void RedrawTexts();
    // A buy button can be tapped exactly when the money covers its price; while the
    // tutorial waits for its free spawn rank, only that one can.
    void UpdateBtns();
    static bool TutorialOffersSpawnRank();
    // While the tutorial waits for its free double income, that is the booster on offer:
    // its button says Free in place of the advertisement mark and the other three take no
    // press. Called when the booster window opens and when the double income starts.
    void ShowTutorialBoosterOffer();
    // busterStartPrice[i] x busterCoaf[i]^bonusLevels[i], from the board's balance.
    EndlessFloat Price(int index) const;
    // The spawn rank's price and labels again, after the game's load has set its level.
    void RepriceSpawnRank() override;
    int32_t Level(int index) const;
    // The spawn rank is upgrade 2's level; the gift period follows upgrade 3's.
    int32_t SpawnRank() const override { return Level(kSpawnRankUpgrade); }
    void SetSpawnRank(int32_t rank) override;
    int32_t GiftLevel() const override { return Level(kGiftUpgrade); }
    // "{minutes}:{seconds}", two digits each: 119.7 s shows as 01:59. Never below 00:00.
    // The layout is the language's ("TIME_CLOCK"), the same in every one offered today.
    static std::string TimeText(float seconds);

    // ---- Purchases (Upgrades.cpp); each buy button passes its own index ----
    void BonusTimeSpawn(int32_t id);
    void BonusReputation(int32_t id);
    void BonusRang(int32_t id);
    void BonusMaxOpenElement(int32_t id);
    void BonusSurprise(int32_t id);
    void ActivateBonusEffect(int32_t id);
    // The rank of the next generated element: the spawn rank, or one above it by the
    // chance that upgrade 4 buys.
    int32_t RankForNextElement(int32_t spawnRank, int32_t rankCount) const override;

    // ---- Boosters (Boosters.cpp) ----
    void ActivateMoneyBonus();
    void ActivateBonusReputation();
    void ActivateBonusMaxTimeSpawn();
    void ActivateMagnetTimeSpawn();
    void ShowRewardedAdMoney();
    void ShowRewardedAdReputation();
    void ShowRewardedAdMaxTimeSpawn();
    void ShowRewardedAdMagnetSpawn();
    void HandleShowResultMoney(ShowResult result);
    void HandleShowResultReputation(ShowResult result);
    void HandleShowResultTimeSpawn(ShowResult result);
    void HandleShowResultMagnet(ShowResult result);
    void MoneyBonus();
    void ReputationBonus();
    void SpawnBonus();
    void Magnet();
    // The magnet event on the board grants the magnet booster without an advertisement.
    void ResultMagnet();
    void DeactivateMoneyBonus();
    void DeactivateBonusReputation();
    void DeactivateBonusMaxTimeSpawn();
    void DeactivateMagnetSpawn();
    void EnableCooldownMoneyBonus();
    void EnableCooldownReputationBonus();
    void EnableCooldownTimeBonus();
    void EnableCooldownMagnet();
    void DisableCooldownMoneyBonus();
    void DisableCooldowsReputationBonus();
    void DisableCooldownTimeBonus();
    void DisableMagnet();
    void EnableBonusTimeAttention();

    // ---- Saving (BonusSave.cpp) ----
    // Levels from the save (each clamped to 0..its maximum), then the boosters: one that ran
    // when the game went runs on with the time its effect and its cooldown had left, less
    // the time away.
    void Load();
    // The writer of the save's upgrade part (SaveSchedule.h). Nothing while the tutorial
    // runs; otherwise every level under "bonusLevel<i>", then the four cooldown flags, their
    // timers and the time each effect has left.
    void Save();

private:
    // The parts every booster shares, by its row in the booster table (BoosterTable.h).
    void CountEffect(int booster);
    void CountCooldown(int booster);
    // A running clock's label changes once a second, not every frame: the text is made again
    // only when the second it shows moves on, or when the label no longer holds what this
    // clock last wrote (another writer, a new language).
    struct ClockShown {
        const TextLabel* label = nullptr;
        int second = -1;
        std::string text;
    };
    void ShowClock(TextLabel* label, float seconds, ClockShown& shown);
    std::array<ClockShown, 8> clocksShown_;  // the four effects, then the four cooldowns
    void StartCooldown(int booster);
    void EndCooldown(int booster);
    void ShowRewardedAd(void (BonusController::*handler)(ShowResult));
    void ReportBooster(const char* text);
    // Steps shared by the five purchases; `kind` is the upgrade the operation sells.
    void Buy(int32_t id, int kind);
    void ShowStartNote(const Ref<GameObject>& note) const;

    // This part of the save changed: the frame's end writes it (SaveSchedule.h).
    void MarkForSave();

    // When the booster clocks were last saved: a relaunch counts the time away from it.
    LastSeen clocksSeen_;
    bool loading_ = false;  // Load runs: the switches and ends it calls change nothing
};

}  // namespace mi
