#pragma once
// The random board events: four countdowns that each roll for their event (a gift, an offer
// pickup, the piggy bank, a thief), the first thief at 1000 money, the operations that put
// an event object on a free position (EventSchedule.cpp), and what a claimed event does: a
// happy time, the magnet, the piggy's payout (EventEffects.cpp). It sits on the scene's
// controller object and has no Start or Update of its own: the scene's GameController runs
// the countdowns and the two clocks where the main loop always ran them.

#include <cstdint>
#include <functional>
#include <vector>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Broadcast.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Template.h"

namespace mi {

class Board;
class HappyTimeUI;
class PiggyElement;
class PiggyUI;
class SpecialElement;

class EventSchedule : public SceneSingleton<EventSchedule> {
public:
    // The board the events stand on, set by the scene builder.
    Ref<Board> board;

    // ---- Fields, in the order the game declares them ----
    float bossDelay = 0, bossProbability = 0;
    float bossTimerDelay = 0;
    Ref<HappyTimeUI> happyTimeUI;
    float happyTimer = 0;
    float happyTimerDuration = 0;
    float happyTimerLife = 0;
    float happyObjectTimeLife = 0;
    std::vector<Template> happyObject;
    float happyTimeDelay = 0, happyTimeProbability = 0;
    float happyTimerDelay = 0;
    Ref<PiggyUI> piggyUI;
    float piggyDelay = 0, piggyProbability = 0;
    float piggyTimerDelay = 0;
    Ref<PiggyElement> piggyObject;
    float piggyMoneyCount = 0;
    std::vector<Template> specialElements;
    bool isSpecialGenerate = false;
    bool isNotFirstBossFight = false;
    float timerSurprise = 0, maxTimerSurprise = 0;
    // The gift period at gift-probability level 0 (the scene's maxTimerSurprise) and the
    // shortest that upgrade may make it; maxTimerSurprise follows the level (SurprisePeriod).
    float sceneMaxTimerSurprise = 60, minTimerSurprise = 15;
    std::vector<float> surpriceProbability;
    Template tutorialSpecialElement;
    Template thiefElement;
    Ref<GameObject> instantiateSpecialElement;

    // ---- What the gifts tell whoever shows them ----
    // A gift came on the board, or left it (hidden for its windows, taken, or its life over).
    Broadcast<SpecialElement*> giftShown;
    Broadcast<SpecialElement*> giftHidden;
    // The player tapped a gift: its windows open for it.
    Broadcast<SpecialElement*> giftOpened;
    // The tapped gift has left the board for its windows (after giftHidden).
    Broadcast<> giftLeftForWindows;
    // The gift's elements are on their way: its windows close.
    Broadcast<> giftClaimed;
    // The advertisement for the gift was not watched to the end: its contents window again.
    Broadcast<> giftViewNotFinished;
    // The piggy was caught and pays this much (just before the money gets it).
    Broadcast<EndlessFloat> piggyPaid;
    // The highest rank the player discovered, or -1 when nothing says; a gift of rank -1
    // holds it. Set by the scene's wiring.
    std::function<int32_t()> highestDiscoveredRank;

    // ---- The countdowns and the placing (EventSchedule.cpp) ----
    // One roll of an event's chance: a whole number r from 0 to 99 is drawn and the event
    // fires when probability >= r, so 0 still fires one roll in 100, 99 or more always,
    // and only a negative chance never.
    static bool RollFires(float probability);
    // The gift kinds in order, each with its own roll: the first that fires, or -1.
    int32_t SurpriseKindRoll() const;
    // Block 3 of the main loop while no tutorial runs and no thief is about.
    void EventCountdowns();
    // The countdowns start full.
    void FillCountdowns();
    // A gift of that kind on a random free position (while the tutorial runs, never on the
    // last 8). Returns the gift, or nullptr when every try hit an occupied position.
    GameObject* SpecialGenerate(int32_t specialElementsRang);
    // The tutorial's gift on the first free position it may use, in board order; nullptr
    // when none of them is free (the tutorial then waits and asks again).
    GameObject* PlaceTutorialGift();
    // The positions a gift may take: all of them, or all but the last 8 in the tutorial.
    int32_t GiftPositionCount() const;
    // A gift the save had on position `index` comes back, as the first kind with a new life.
    void PlaceSavedGift(int32_t index);
    void SpawnBossOnBoard();
    void SpawnHappyTimeObject();
    // The offer pickup's life, which waits while a window the game opened covers the board.
    void OfferPickupLife();
    // The money changed: the first thief comes once it reaches 1000.
    void SendFirstThief();
    // The gift-probability upgrade: the gift period for the new level, and the running
    // countdown shortened by what the period lost.
    void BonusTimerSurprise(int32_t level);
    // The scene's gift period less 5 s a level, never below minTimerSurprise.
    float SurprisePeriod(int32_t level) const;
    static constexpr float kSurprisePeriodStep = 5;
    // The schedule's keys in the save: the gift period and whether the first thief came.
    void SaveKeys() const;
    void LoadKeys();

    // ---- What a claimed event does (EventEffects.cpp) ----
    void HappyAttack();
    // The happy time's clock, in the main loop after the pickup's life.
    void HappyTimeClock();
    void MagnetAttack();
    void PiggyAttack();

private:
    // Puts a gift from `gift` on position `index`, which must be free.
    GameObject* PlaceGift(int32_t index, const Template& gift);
};

}  // namespace mi
