// The random board events in the running scene: the roll and the gift walk, the four
// countdowns with their guards, the first thief at 1000 money, the placing operations, the
// pickup's life and what a saved board brings back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BoardScene.h"
#include "board/Element.h"
#include "board/ElementController.h"
#include "board/QaCheats.h"
#include "events/BossFight.h"
#include "events/PiggyUI.h"
#include "events/SpecialElement.h"
#include "events/ThiefElement.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

using EventRoll = BoardScene;

// The seed is fixed, so these counts are the same on every run; the bounds are wide enough
// that any sound uniform source passes them, and tight enough to tell 1 in 100 from 0 or 2.
TEST_F(EventRoll, AChanceOfPFiresFloorPPlusOneRollsInAHundred) {
    // The chance is floor(p) + 1 in 100, so 98.9 gives 99 in 100: 19800 of 20000 expected, inside
    // 19700 to 19900. For -0.01 the floor is -1 and the chance 0 in 100, so that row must not fire
    // once.
    const struct {
        float probability;
        int atLeast, atMost;  // of 20000 rolls
    } cases[] = {
        {-1, 0, 0},         // only a negative chance never fires
        {-0.01f, 0, 0},     //
        {0, 130, 270},      // 1 in 100: 200 expected
        {0.5f, 130, 270},   // the fraction does not count
        {49, 9700, 10300},  // 50 in 100
        {98.9f, 19700, 19900},
        {99, 20000, 20000},  // 99 and more always
        {100, 20000, 20000},
        {250, 20000, 20000},
    };
    Random::InitState(7);
    for (const auto& c : cases) {
        int fired = 0;
        for (int i = 0; i < 20000; ++i) fired += EventSchedule::RollFires(c.probability) ? 1 : 0;
        EXPECT_GE(fired, c.atLeast) << "chance " << c.probability;
        EXPECT_LE(fired, c.atMost) << "chance " << c.probability;
    }
}

TEST_F(EventRoll, TheGiftWalkTriesEachKindInTurn) {
    Random::InitState(11);
    // Kind 0 fires on 1 roll in 100 and kind 1 on every roll. Trying kind 0 first therefore gives
    // about 200 zeros in 20000 walks and ones for the rest; a walk that began with kind 1 would
    // never return 0.
    schedule().surpriceProbability = {0, 100};
    int kinds[2] = {0, 0};
    for (int i = 0; i < 20000; ++i) {
        const int kind = schedule().SurpriseKindRoll();
        ASSERT_TRUE(kind == 0 || kind == 1) << "a sure second kind leaves no roll empty";
        ++kinds[kind];
    }
    EXPECT_GE(kinds[0], 130);
    EXPECT_LE(kinds[0], 270);

    schedule().surpriceProbability = {-1, -1};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(schedule().SurpriseKindRoll(), -1);
    schedule().surpriceProbability = {};
    EXPECT_EQ(schedule().SurpriseKindRoll(), -1);
}

// Every countdown fires on each period, so what happens is the guards' doing.
class EventCountdowns : public BoardScene {
protected:
    // Chance 99 makes each roll sure, and the different periods keep the first events apart:
    // pickup at 6 seconds, piggy at 7, thief at 8, gift at 10. The pickup's life of 100 outlasts
    // the steps of these tests, so none leaves while they count.
    json SceneOverrides() const override {
        return {{"gameController",
                 {{"maxTimerSurprise", 10},
                  {"minTimerSurprise", 5},
                  {"surpriceProbability", {99, 99}},
                  {"happyTimeDelay", 6},
                  {"happyTimeProbability", 99},
                  {"happyObjectTimeLife", 100},
                  {"piggyDelay", 7},
                  {"piggyProbability", 99},
                  {"bossDelay", 8},
                  {"bossProbability", 99}}}};
    }
    // A gift has no marker of its own: its position is locked with kNoElement. For gifts the count
    // also asks for a live object there, so a locked position with nothing on it is left out.
    int Count(int32_t marker, bool gift = false) {
        return static_cast<int>(std::count_if(board().elementsPositions.begin(), board().elementsPositions.end(),
                                              [&](const ElementProperty& p) {
                                                  return p.isLock && p.typeElement == marker &&
                                                         (!gift || p.instanceObject.Get() != nullptr);
                                              }));
    }
    bool PiggyFlying() { return schedule().piggyUI && schedule().piggyUI->gameObject()->activeSelf(); }
    // Steps as a player who catches every thief the moment it lands, before its first frame,
    // and leaves its fight at once, so no thief holds the countdowns. Returns the thieves
    // caught.
    int StepCatchingThieves(double seconds) {
        int caught = 0;
        // Adding 0.5 before the cast rounds to the nearest frame, so 7 seconds make 420 steps even
        // when the division comes out slightly below 420.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Step(1);
            for (ThiefElement* thief : FindObjectsOfType<ThiefElement>()) {
                thief->Action();
                game().CloseBossWindow();
                ++caught;
            }
        }
        return caught;
    }
};

// The checks sit close to the due times: no pickup at 5.9 seconds, one at 6.1, the piggy by 7.1,
// the thief by 8.1 and the gift by 10.1. The thief must be caught as it lands, because its flag
// would stop the gift's countdown 2 seconds short.
TEST_F(EventCountdowns, EachCountdownRollsOnceAPeriodAndTheSurePlacesItsEvent) {
    EXPECT_FLOAT_EQ(schedule().timerSurprise, 10 - 1.0f / 60);
    StepSeconds(5.9);
    EXPECT_EQ(Count(kPickupElement), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Count(kPickupElement), 1);
    EXPECT_GT(schedule().happyTimerLife, 99) << "the pickup's life started";
    StepSeconds(1);
    EXPECT_TRUE(PiggyFlying());
    // While a thief is about nothing else rolls: it is caught as it lands, and its fight left.
    EXPECT_EQ(StepCatchingThieves(1), 1);
    StepSeconds(2);
    EXPECT_EQ(Count(kNoElement, true), 1) << "a gift";
    EXPECT_NEAR(schedule().timerSurprise, 10, 0.2);
}

TEST_F(EventCountdowns, DoubleMoneyHoldsBackPickupAndPiggyButTheirCountdownsRefill) {
    wallet().BonusMoney(true);
    int thieves = 0;
    // Each pass is 7 seconds, so the 6 second and the 7 second countdown both come due about once
    // in it. A countdown that was held instead of refilled would end a pass at or below 0; staying
    // above 0 shows that the roll is dropped and the next period begins.
    for (int period = 0; period < 5; ++period) {
        thieves += StepCatchingThieves(7);
        EXPECT_EQ(Count(kPickupElement), 0);
        EXPECT_FALSE(PiggyFlying());
        EXPECT_GT(schedule().happyTimerDelay, 0);
        EXPECT_LE(schedule().happyTimerDelay, 6);
        EXPECT_GT(schedule().piggyTimerDelay, 0);
        EXPECT_LE(schedule().piggyTimerDelay, 7);
    }
    EXPECT_GE(thieves, 1) << "thieves still come";
    EXPECT_GE(Count(kNoElement, true), 1) << "gifts still come";

    wallet().BonusMoney(false);
    StepCatchingThieves(7);
    EXPECT_GE(Count(kPickupElement), 1);
    EXPECT_TRUE(PiggyFlying());
}

TEST_F(EventCountdowns, NothingMovesWhileAThiefIsAboutOrTheTutorialRuns) {
    StepSeconds(2);
    const float before[] = {schedule().timerSurprise, schedule().happyTimerDelay, schedule().piggyTimerDelay,
                            schedule().bossTimerDelay};
    // Each pass sets one flag and clears the other, so each has to stop the countdowns alone.
    // Thirty seconds cover three gift periods, and the values are compared exactly because not
    // even one frame may be taken off.
    for (const bool tutorial : {false, true}) {
        board().flags.thief = tutorial ? 0 : 1;
        board().flags.isTutorial = tutorial;
        StepSeconds(30);
        EXPECT_EQ(schedule().timerSurprise, before[0]);
        EXPECT_EQ(schedule().happyTimerDelay, before[1]);
        EXPECT_EQ(schedule().piggyTimerDelay, before[2]);
        EXPECT_EQ(schedule().bossTimerDelay, before[3]);
    }
    EXPECT_EQ(Count(kPickupElement) + Count(kThiefElement) + Count(kNoElement, true), 0);
    EXPECT_FALSE(PiggyFlying());

    // They go on from where they stood.
    board().flags.isTutorial = false;
    // The last pass left the thief flag at 0 and the tutorial on, so clearing the tutorial is
    // enough to let the countdowns go; one frame then takes 1/60 off.
    Step(1);
    EXPECT_FLOAT_EQ(schedule().timerSurprise, before[0] - 1.0f / 60);
}

TEST_F(EventCountdowns, ABossFightHoldsADueCountdownUntilItEnds) {
    // A fight longer than its clock allows, so the test ends it.
    board().flags.isBossFight = true;
    bossFight().bossFightTimer = 100;
    StepSeconds(11);
    // After 11 seconds the countdown is near -1: in a fight it goes on falling, unlike under the
    // thief or tutorial flag, and only the roll waits.
    EXPECT_LT(schedule().timerSurprise, 0);
    EXPECT_EQ(Count(kNoElement, true), 0);
    board().flags.isBossFight = false;
    Step(1);
    EXPECT_EQ(Count(kNoElement, true), 1);
    // The refill sets the full 10 and does not take off the second by which the roll was late.
    EXPECT_FLOAT_EQ(schedule().timerSurprise, 10);
}

using FirstThief = BoardScene;

TEST_F(FirstThief, MoneyReachingAThousandSendsOneThiefOnceAlsoAcrossARestart) {
    const std::string report = "[Геймплей] Накопил 1k золота";
    auto thieves = [this] {
        return std::count_if(board().elementsPositions.begin(), board().elementsPositions.end(),
                             [](const ElementProperty& p) { return p.isLock && p.typeElement == kThiefElement; });
    };
    auto reports = [&] { return std::count(Analytics::Events().begin(), Analytics::Events().end(), report); };
    ASSERT_EQ(qa::SetMoney(board(), EndlessFloat(999.0f)), "");
    EXPECT_EQ(thieves(), 0);
    EXPECT_FALSE(schedule().isNotFirstBossFight);

    game().AddMoney(EndlessFloat(1.0f), 1);
    EXPECT_EQ(thieves(), 1);
    EXPECT_TRUE(schedule().isNotFirstBossFight);
    EXPECT_EQ(reports(), 1);
    game().AddMoney(EndlessFloat(5000.0f), 1);
    EXPECT_EQ(thieves(), 1);
    EXPECT_EQ(reports(), 1);
    Step(1);
    EXPECT_EQ(SavedFile()["isNotFirstBossFight"], true);

    // A thief does not come back with the board, and its position is free again.
    Restart();
    EXPECT_TRUE(schedule().isNotFirstBossFight);
    EXPECT_EQ(thieves(), 0);
    game().AddMoney(EndlessFloat(1.0f), 1);
    EXPECT_EQ(thieves(), 0);
    // The count no longer includes the report from before the restart, so 0 means the saved flag
    // kept a second one from being sent.
    EXPECT_EQ(reports(), 0);
}

// The first game's tutorial, where a gift must keep off the board's last 8 positions.
class GiftInTheTutorial : public BoardScene {
protected:
    json InitialSave() const override { return json::object(); }
    // The position is unlocked by hand so that each draw has the same free positions to choose
    // from. Its typeElement needs no reset, as a gift's position already holds kNoElement.
    void RemoveGift(GameObject* gift) {
        const int place = gift->GetComponent<SpecialElement>()->placeNumber;
        board().elementsPositions[static_cast<size_t>(place)].isLock = false;
        Destroy(gift);
        Step(1);
    }
};

TEST_F(GiftInTheTutorial, NeverLandsOnTheLastEightPositions) {
    ASSERT_TRUE(board().flags.isTutorial);
    const int count = static_cast<int>(board().elementsPositions.size());
    ASSERT_GT(count, 8);
    // Indexed by board position, so the allowed positions must stay below 64.
    bool seen[64] = {};
    // Gifts left standing would leave fewer free positions for each new one; removing each gift
    // gives all the allowed positions 400 chances to be picked.
    for (int i = 0; i < 400; ++i) {
        GameObject* gift = schedule().SpecialGenerate(0);
        ASSERT_NE(gift, nullptr);
        const int place = gift->GetComponent<SpecialElement>()->placeNumber;
        EXPECT_LT(place, count - 8);
        seen[place] = true;
        RemoveGift(gift);
    }
    // Every free allowed position takes one; the tutorial's two coins keep theirs.
    for (int p = 0; p < count - 8; ++p) {
        const bool free = !board().elementsPositions[static_cast<size_t>(p)].isLock;
        EXPECT_EQ(seen[p], free) << "position " << p;
    }
}

TEST_F(GiftInTheTutorial, TakesTheFirstFreeAllowedPositionOrReportsThatThereIsNone) {
    const int allowed = static_cast<int>(board().elementsPositions.size()) - 8;
    for (int p = 0; p < allowed; ++p) {
        if (p != 5) Place(p, 0);
    }
    GameObject* gift = schedule().PlaceTutorialGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->GetComponent<SpecialElement>()->placeNumber, 5);
    EXPECT_EQ(schedule().instantiateSpecialElement.Get(), gift);
    EXPECT_EQ(gift->name, "TutorialGift");

    // Only the last 8 are free now: no gift, and the one placed before stays the last.
    EXPECT_EQ(schedule().PlaceTutorialGift(), nullptr);
    EXPECT_EQ(schedule().SpecialGenerate(0), nullptr);
    EXPECT_EQ(schedule().instantiateSpecialElement.Get(), gift);
}

class EventPlacing : public BoardScene {};

TEST_F(EventPlacing, PickupsAndThievesTakeTheOneFreePositionOrNone) {
    const int count = static_cast<int>(board().elementsPositions.size());
    for (int p = 0; p < count; ++p) {
        if (p != 7) Place(p, p % 3);
    }
    generation().isStopGenerate = true;
    schedule().SpawnHappyTimeObject();
    const ElementProperty& seven = board().elementsPositions[7];
    ASSERT_TRUE(seven.isLock);
    EXPECT_EQ(seven.typeElement, kPickupElement);
    EXPECT_FLOAT_EQ(schedule().happyTimerLife, schedule().happyObjectTimeLife);
    const Element* pickup = seven.instanceObject->GetComponent<Element>();
    ASSERT_NE(pickup, nullptr);
    // The addresses are compared: the pickup holds a pointer to the board's own entry, not to a
    // copy, so the list must not be rebuilt while the pickup is alive.
    EXPECT_EQ(pickup->pos, &seven) << "the pickup knows its position";

    // A full board: nothing placed, and the life is not restarted.
    StepSeconds(2);
    // Two seconds have run off the life first, so a wrong restart by the second call would show as
    // a jump back to the full value.
    const float life = schedule().happyTimerLife;
    schedule().SpawnHappyTimeObject();
    EXPECT_FLOAT_EQ(schedule().happyTimerLife, life);
    // The flag is set by hand, as for a thief on its way. With no position free the call must
    // clear it, because a flag left at 1 would stop the four countdowns with no thief there to
    // catch.
    board().flags.thief = 1;
    schedule().SpawnBossOnBoard();
    EXPECT_EQ(board().flags.thief, 0) << "with nowhere to stand the thief escapes";
}

TEST_F(EventPlacing, APickupLeavesWhenItsLifeEndsAndFreesItsPosition) {
    schedule().SpawnHappyTimeObject();
    const int pos = static_cast<int>(std::find_if(board().elementsPositions.begin(), board().elementsPositions.end(),
                                                  [](const ElementProperty& p) { return p.typeElement == kPickupElement; }) -
                                     board().elementsPositions.begin());
    Ref<GameObject> pickup = board().elementsPositions[static_cast<size_t>(pos)].instanceObject;
    StepSeconds(schedule().happyObjectTimeLife - 0.1);
    EXPECT_TRUE(pickup);
    StepSeconds(0.2);
    EXPECT_FALSE(pickup);
    EXPECT_FALSE(board().elementsPositions[static_cast<size_t>(pos)].isLock);
    EXPECT_EQ(board().elementsPositions[static_cast<size_t>(pos)].typeElement, kNoElement);
}

TEST_F(EventPlacing, AGiftComesBackAfterARestartAndOtherEventsLeaveTheirPositionsFree) {
    ASSERT_NE(schedule().SpecialGenerate(1), nullptr);
    schedule().SpawnHappyTimeObject();
    schedule().SpawnBossOnBoard();
    Step(1);
    int gift = -1, pickup = -1, thief = -1;
    for (int i = 0; i < static_cast<int>(board().elementsPositions.size()); ++i) {
        const ElementProperty& p = board().elementsPositions[static_cast<size_t>(i)];
        // Any locked position that is neither a gift nor a pickup is taken for the thief, so the
        // board must hold nothing else here.
        if (!p.isLock) continue;
        (p.typeElement == kNoElement ? gift : p.typeElement == kPickupElement ? pickup : thief) = i;
    }
    ASSERT_GE(gift, 0);
    ASSERT_GE(pickup, 0);
    ASSERT_GE(thief, 0);
    // Time passes before the save so that a life carried over from it would show: the check after
    // the restart allows at most 0.1 seconds off specialTimer.
    StepSeconds(4);
    board().SavePositions();

    Restart();
    const ElementProperty& g = board().elementsPositions[static_cast<size_t>(gift)];
    ASSERT_TRUE(g.isLock);
    ASSERT_TRUE(g.instanceObject);
    const SpecialElement* back = g.instanceObject->GetComponent<SpecialElement>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->placeNumber, gift);
    EXPECT_GT(back->liveTime, back->specialTimer - 0.1f) << "a fresh life";
    for (const int p : {pickup, thief}) {
        EXPECT_FALSE(board().elementsPositions[static_cast<size_t>(p)].isLock) << p;
        EXPECT_EQ(board().elementsPositions[static_cast<size_t>(p)].typeElement, kNoElement) << p;
    }
    // The gift brought back lives its life out like any other.
    StepSeconds(10);
    EXPECT_FALSE(board().elementsPositions[static_cast<size_t>(gift)].isLock);
}

TEST_F(EventPlacing, AGiftWhereAnElementWasMergedAwayIsSavedAsAGift) {
    Place(0, 1);
    Place(1, 1);
    Drag(0, 1);
    ASSERT_FALSE(board().elementsPositions[0].isLock);
    // Position 0 held element 1 until the merge and is now the only one left free, so the gift has
    // to land where an old typeElement could remain. Left at 1, it would make the save record an
    // element in place of the gift.
    for (int p = 2; p < static_cast<int>(board().elementsPositions.size()); ++p) Place(p, 0);
    GameObject* gift = nullptr;
    for (int roll = 0; roll < 20 && gift == nullptr; ++roll) gift = schedule().SpecialGenerate(0);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(board().elementsPositions[0].typeElement, kNoElement);
    board().SavePositions();
    Step(1);
    // A gift's position is written with isFree true, although it is taken, and typeElement -1.
    EXPECT_EQ(SavedFile()["elementPositions"][0], (json{{"isFree", true}, {"typeElement", -1}}));
}

class EventPeriods : public BoardScene {
protected:
    json SceneOverrides() const override {
        return {{"gameController", {{"happyTimeDelay", 0}, {"piggyDelay", -5}, {"bossDelay", 0}, {"happyObjectTimeLife", 0}}}};
    }
};

TEST_F(EventPeriods, APeriodOfZeroOrLessIsReportedWithItsPathAndTheDefaultKept) {
    for (const char* key : {"happyTimeDelay", "piggyDelay", "bossDelay", "happyObjectTimeLife"}) {
        EXPECT_EQ(CountErrorsContaining(std::string("gameController.") + key), 1) << key;
    }
    // The defaults need only be above 0: a countdown refilled from a period of 0 would be due
    // again on the next frame.
    EXPECT_GT(schedule().happyTimeDelay, 0);
    EXPECT_GT(schedule().piggyDelay, 0);
    EXPECT_GT(schedule().bossDelay, 0);
    EXPECT_GT(schedule().happyObjectTimeLife, 0);
}

}  // namespace
}  // namespace mi::test
