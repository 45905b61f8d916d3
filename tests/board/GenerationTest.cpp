// New elements: the generation countdown and its bar, the queue, the gift drop and raising
// ranks.

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "events/BossFight.h"
#include "platform/engine/Random.h"
#include "platform/render/Button.h"
#include "platform/render/ParticleEffect.h"

namespace mi::test {
namespace {

using GenerationTest = BoardScene;

size_t Count(Board& g) { return g.stackElements.size(); }

TEST_F(GenerationTest, ARankZeroElementArrivesEveryTwentySeconds) {
    StepSeconds(19.9);
    EXPECT_EQ(Count(board()), 0u);
    EXPECT_NEAR(spawnBar().elementSpawnBar->fillAmount(), 0.1f / 20, 0.002f);
    StepSeconds(0.2);
    ASSERT_EQ(Count(board()), 1u);
    EXPECT_EQ(board().stackElements[0]->currentTypeElement, 0);
    EXPECT_NEAR(spawnBar().elementSpawnBar->fillAmount(), 1 - 0.1f / 20, 0.002f);
    StepSeconds(20);
    EXPECT_EQ(Count(board()), 2u);
    StepSeconds(60);
    EXPECT_EQ(Count(board()), 5u);
    for (const auto& e : board().stackElements) EXPECT_EQ(e->currentTypeElement, 0);
}

TEST_F(GenerationTest, TheSpawnBarShowsWhatIsLeftOfThePeriod) {
    StepSeconds(5);
    EXPECT_NEAR(spawnBar().elementSpawnBar->fillAmount(), 0.75f, 0.002f);
    StepSeconds(5);
    EXPECT_NEAR(spawnBar().elementSpawnBar->fillAmount(), 0.5f, 0.002f);
}

TEST_F(GenerationTest, SixteenElementsStopTheBarAndOneMergeLetsItRunAgain) {
    FillBoard(14, 1);
    Place(14, 0);
    Place(15, 0);
    ASSERT_EQ(Count(board()), 16u);
    StepSeconds(1);
    const double held = generation().especialTimer;
    const float bar = spawnBar().elementSpawnBar->fillAmount();
    StepSeconds(45);
    EXPECT_EQ(generation().especialTimer, held);
    EXPECT_EQ(spawnBar().elementSpawnBar->fillAmount(), bar);
    EXPECT_EQ(Count(board()), 16u);

    Drag(14, 15);
    ASSERT_EQ(Count(board()), 15u);
    StepSeconds(1);
    EXPECT_LT(generation().especialTimer, held);
}

TEST_F(GenerationTest, EachTapOnTheTapButtonTakesHalfASecondOffUntilSixteenElementsStandThere) {
    auto tap = [] {
        Button* button = Button::FindClickable("GameController.SpawnElementTimeReduction");
        ASSERT_NE(button, nullptr) << "the HUD has a tap button a player can press";
        button->Click();
    };
    StepSeconds(1);
    const double before = generation().especialTimer;
    tap();
    EXPECT_DOUBLE_EQ(generation().especialTimer, before - 0.5);
    EXPECT_TRUE(spawnBar().particleSystemSpawnBar->isPlaying());

    // Enough taps take the countdown below zero; the element comes on the next frame.
    for (int i = 0; i < 40; ++i) tap();
    EXPECT_LT(generation().especialTimer, 0);
    EXPECT_EQ(Count(board()), 0u);
    Step(1);
    EXPECT_EQ(Count(board()), 1u);

    StartOver();
    FillBoard(16, 1);
    StepSeconds(1);
    const double held = generation().especialTimer;
    tap();
    EXPECT_EQ(generation().especialTimer, held);
}

TEST_F(GenerationTest, TheSpawnBoosterFillsTheBarInHalfThePeriod) {
    generation().BonusMaxTimeSpawn(true);
    StepSeconds(9.9);
    EXPECT_EQ(Count(board()), 0u);
    StepSeconds(0.2);
    EXPECT_EQ(Count(board()), 1u);
}

TEST_F(GenerationTest, APeriodEndingInABossFightDeliversRightAfterIt) {
    board().flags.isBossFight = true;
    // A fight clock long enough to outlast the generation period.
    bossFight().bossFightTimer = 30;
    StepSeconds(25);
    EXPECT_EQ(Count(board()), 0u);
    EXPECT_LT(generation().especialTimer, 0);
    board().flags.isBossFight = false;
    Step(1);
    EXPECT_EQ(Count(board()), 1u);
    // The next period starts full.
    EXPECT_NEAR(generation().especialTimer, 20.0, 0.02);
}

TEST_F(GenerationTest, AFullBoardKeepsRanksQueuedAndTheOldestGoesFirst) {
    generation().isStopGenerate = true;
    FillBoard(20, 5);
    generation().AddElementToStack(1, 1);
    generation().AddElementToStack(2, 1);
    EXPECT_EQ(generation().elementsInMemory, (std::vector<int32_t>{1, 2}));

    // One place frees up; each call places at most the oldest rank it finds a place for.
    Drag(19, 18);  // two rank-5 elements merge: position 19 is free
    generation().AddElementToStack(3, 1);
    for (int i = 0; i < 200 && generation().elementsInMemory.size() == 3u; ++i) generation().Generate();
    ASSERT_EQ(generation().elementsInMemory, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(board().elementsPositions[19].typeElement, 1);
}

TEST_F(GenerationTest, OneFreePositionIsFoundWithTheChanceOfTwentyRandomTries) {
    generation().isStopGenerate = true;
    // The board earns past 1000 within seconds; the first thief would take the free position.
    schedule().isNotFirstBossFight = true;
    FillBoard(19, 4);
    // Each trial: one rank queued, one call; a hit is taken back out so the board stays as is.
    constexpr int kTrials = 2000;
    int hits = 0;
    for (int t = 0; t < kTrials; ++t) {
        generation().elementsInMemory = {0};
        generation().Generate();
        if (generation().elementsInMemory.empty()) {
            ++hits;
            ElementProperty& p = board().elementsPositions[19];
            Destroy(p.instanceObject.Get());
            board().RemoveFromStack(p.instanceObject->GetComponent<ElementController>());
            p.isLock = false;
            p.instanceObject = nullptr;
            Step(1);
        }
    }
    // 1 - (19/20)^20 = 0.6415; five standard deviations either way.
    const double p = 1 - std::pow(19.0 / 20.0, 20);
    const double sd = std::sqrt(kTrials * p * (1 - p));
    EXPECT_NEAR(hits, kTrials * p, 5 * sd);
}

TEST_F(GenerationTest, AGiftDropOfTwelveTakesTwoPointTwoSeconds) {
    generation().countGenerate = 12;
    generation().SpecialGenerate1(3);
    EXPECT_EQ(Count(board()), 1u);
    EXPECT_TRUE(generation().isStopGenerate);
    EXPECT_TRUE(generation().isSurpriseGenerate);
    StepSeconds(2.1);
    EXPECT_LT(Count(board()), 12u);
    EXPECT_TRUE(generation().isStopGenerate);
    StepSeconds(0.3);
    EXPECT_EQ(Count(board()), 12u);
    for (const auto& e : board().stackElements) EXPECT_EQ(e->currentTypeElement, 3);
    EXPECT_FALSE(generation().isStopGenerate);
    EXPECT_FALSE(generation().isSurpriseGenerate);
    EXPECT_EQ(generation().surpriseElementsCount, 0);
    StepSeconds(3);
    EXPECT_EQ(Count(board()), 12u);
}

TEST_F(GenerationTest, TheLastDeliveryLiftsTheHaltEvenWithNoPlaceLeft) {
    // Every position but one is held by something that is not an element.
    for (size_t i = 0; i < 19; ++i) {
        board().elementsPositions[i].isLock = true;
        board().elementsPositions[i].typeElement = kThiefElement;
    }
    generation().countGenerate = 2;
    generation().SpecialGenerate1(2);
    StepSeconds(30);
    // One element found the free position; the other waits in the queue for one, and
    // generation runs again meanwhile.
    EXPECT_EQ(Count(board()), 1u);
    EXPECT_FALSE(generation().isStopGenerate);
    EXPECT_FALSE(generation().elementsSurpriseInMemory.empty());
    // The gift still owes it: a position set free takes it.
    EXPECT_TRUE(generation().isSurpriseGenerate);
    board().elementsPositions[0].isLock = false;
    board().elementsPositions[0].typeElement = kNoElement;
    StepSeconds(10);
    EXPECT_EQ(Count(board()), 2u);
    EXPECT_FALSE(generation().isSurpriseGenerate);
    EXPECT_TRUE(generation().elementsSurpriseInMemory.empty());
}

// With one random try a delivery, the last elements of a drop onto a busy board often miss;
// the drop once ended at its last delivery and kept them queued for good (20 drops of 3
// onto 12 elements lost 9 of their 60).
TEST_F(GenerationTest, ADropOntoABusyBoardBringsEveryElementTheGiftHeld) {
    for (int drop = 0; drop < 20; ++drop) {
        SCOPED_TRACE(drop);
        StartOver();
        FillBoard(12, 7);
        generation().countGenerate = 3;
        generation().SpecialGenerate1(2);
        StepSeconds(8);
        EXPECT_EQ(Count(board()), 15u);
        EXPECT_FALSE(generation().isSurpriseGenerate);
        EXPECT_FALSE(generation().isStopGenerate);
    }
}

TEST_F(GenerationTest, ADropEndsWithWhatTheGiftHeldWhateverMissedDeliveriesLeftQueued) {
    // Deliveries that found no free position leave their ranks queued, and a later step
    // places several of them at once (on an empty board every try hits).
    struct Case {
        const char* what;
        int32_t toPlace;
        std::vector<int32_t> queued;
    };
    const Case cases[] = {
        // The step places two of three ranks: the count goes from 2 straight to 0, and no
        // step ever starts with one element to go.
        {"two to go, two queued", 2, {3, 3}},
        // The last step may place only the one the gift still holds.
        {"one to go, two queued", 1, {3, 3}},
        {"one to go, none queued", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        generation().randomRang = 3;
        generation().elementsSurpriseInMemory = c.queued;
        generation().surpriseElementsCount = c.toPlace;
        generation().isSurpriseGenerate = true;
        generation().isStopGenerate = true;
        StepSeconds(1);
        EXPECT_EQ(Count(board()), static_cast<size_t>(c.toPlace));
        EXPECT_EQ(generation().surpriseElementsCount, 0);
        EXPECT_FALSE(generation().isSurpriseGenerate);
        // The spawn bar runs again.
        EXPECT_FALSE(generation().isStopGenerate);
        const double countdown = generation().especialTimer;
        Step(1);
        EXPECT_LT(generation().especialTimer, countdown);
    }
}

TEST_F(GenerationTest, ABossFightPausesAGiftDropAndItStillBringsWhatTheGiftHeld) {
    generation().isStopGenerate = true;
    generation().countGenerate = 12;
    generation().SpecialGenerate1(2);
    StepSeconds(0.5);
    const size_t before = Count(board());
    ASSERT_GT(before, 1u);
    ASSERT_LT(before, 12u);
    board().flags.isBossFight = true;
    StepSeconds(10);
    EXPECT_EQ(Count(board()), before);
    board().flags.isBossFight = false;
    StepSeconds(5);
    EXPECT_EQ(Count(board()), 12u);
    EXPECT_FALSE(generation().isSurpriseGenerate);
    EXPECT_FALSE(generation().isStopGenerate);
}

TEST_F(GenerationTest, RaisingTheSpawnRankReplacesLowerElementsInPlace) {
    generation().isStopGenerate = true;
    const int ranks[] = {0, 1, 2, 3, 5};
    for (int i = 0; i < 5; ++i) Place(i * 3, ranks[i]);
    generation().elementsInMemory = {2, 0, 2};
    board().SetCurrentElementsRang(3);
    generation().BonusCurrentRang(3);
    const int expected[] = {3, 3, 3, 3, 5};
    Step(1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(ElementAt(i * 3), nullptr) << i;
        EXPECT_EQ(ElementAt(i * 3)->currentTypeElement, expected[i]) << i;
        EXPECT_EQ(board().elementsPositions[static_cast<size_t>(i * 3)].typeElement, expected[i]) << i;
    }
    EXPECT_EQ(Count(board()), 5u);
    EXPECT_EQ(generation().elementsInMemory, (std::vector<int32_t>{3, 3, 3}));
    EXPECT_EQ(board().tempElements.size(), 3u);
}

TEST_F(GenerationTest, BuyingSpawnTimeShortensOnlyTheNextPeriod) {
    StepSeconds(5);
    generation().UpgradeGeneration(1);
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, 19.0);
    StepSeconds(15.1);
    EXPECT_EQ(Count(board()), 1u);
    EXPECT_NEAR(generation().especialTimer, 19.0, 0.2);
}

}  // namespace
}  // namespace mi::test
