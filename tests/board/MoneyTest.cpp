// The money tick, AddMoney and the reputation multiplier.

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/Runtime.h"
#include "ui/MoneyLabels.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

// Incomes 1, 2, 4, 8 ... per rank, so sums are easy to read.
class MoneyTest : public BoardScene {
protected:
    // The expected sums below rest on these two numbers: ranks 0, 1 and 2 together earn 7, a rank
    // 3 element earns 8.
    json SceneOverrides() const override { return {{"balance", {{"baseMoneyCost", 1}, {"moneyCoaf", 2}}}}; }
    void SetUp() override {
        BoardScene::SetUp();
        generation().isStopGenerate = true;
    }
    // Turns value and log into a plain number, so 7.5 with log 2 is 750. The tests compare
    // differences, which works while the amounts stay small enough for the income to show.
    double Money() const {
        return static_cast<double>(wallet().moneyScores.value) *
               std::pow(10.0, wallet().moneyScores.log);
    }
    // Runs up to and through the next money tick.
    void NextTick() {
        // At 60 frames a second a full 5 s timer gives 300 frames, plus one so that rounding
        // cannot leave the tick still due. The tick after it is nearly 5 s away, so just one is
        // run.
        const int frames = static_cast<int>(std::ceil(wallet().currentMoneyTimer * 60)) + 1;
        Step(frames);
    }
};

TEST_F(MoneyTest, EachTickPaysTheSumOfIncomesTimesPopularityDoubledByEitherBoost) {
    struct Case {
        const char* what;
        bool moneyBonus, happyTime;
        float popularity;
        bool triplePopularity;
        double perTick;
    };
    const Case cases[] = {
        {"plain", false, false, 1, false, 7},
        {"double money", true, false, 1, false, 14},
        {"happy time", false, true, 1, false, 14},
        {"both do not stack", true, true, 1, false, 14},
        {"popularity 1.6", false, false, 1.6f, false, 11.2},
        {"triple popularity", false, false, 1.6f, true, 33.6},
        {"triple popularity and double money", true, false, 1.6f, true, 67.2},
    };
    Place(0, 0);
    Place(1, 1);
    Place(2, 2);
    // Uses up the tick already under way, so that each case below measures one tick of its own.
    NextTick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wallet().isMoneyBonus = c.moneyBonus;
        board().flags.isHappyTime = c.happyTime;
        // The long timer keeps happy time from running out before the tick that is measured.
        schedule().happyTimer = c.happyTime ? 1000 : 0;
        wallet().multiplicateIndex = c.popularity;
        wallet().isReputationBonus = c.triplePopularity;
        const double before = Money();
        NextTick();
        // In the last row 7 * 1.6 * 3 * 2 = 67.2; with both boosts on, 7 is doubled once to 14,
        // not twice to 28. The tolerance is there because the money is kept in floats.
        EXPECT_NEAR(Money() - before, c.perTick, 1e-4);
        // The piggy bank's measure stays the elements' own income.
        EXPECT_DOUBLE_EQ(static_cast<double>(wallet().currentMoneyAddValue.value), 7.0);
        EXPECT_EQ(moneyLabels().moneyScoresText->text(), LargeNumber::ToString(wallet().moneyScores));
    }
}

// The first tick of a launch comes in its first frame, the one that loads the board: the
// loaded elements are paid for then, not from the next tick on.
TEST_F(MoneyTest, ALoadedBoardEarnsFromTheFirstTickOfTheLaunch) {
    Place(0, 0);
    Place(1, 1);
    Place(2, 2);
    // This tick also writes the money to the save, so the amount taken next is the one the restart
    // begins from.
    NextTick();
    const double before = Money();
    Restart();
    // No frame is stepped after Restart, so the 7 must have been paid during the launch itself.
    EXPECT_NEAR(Money() - before, 7.0, 1e-4);
    EXPECT_DOUBLE_EQ(static_cast<double>(wallet().currentMoneyAddValue.value), 7.0);
}

TEST_F(MoneyTest, TicksComeEveryFiveSecondsAndSaveTheMoney) {
    Place(0, 3);
    // Starting right after a tick makes the next 60 s hold exactly 12 of them, each paying 8 for
    // the rank 3 element.
    NextTick();
    const double start = Money();
    StepSeconds(60);
    EXPECT_NEAR(Money() - start, 12 * 8, 1e-3);
    EXPECT_FLOAT_EQ(SavedFile().at("moneyScores").at("value").get<float>(),
                    wallet().moneyScores.value);
}

TEST_F(MoneyTest, AThiefStopsIncomeButTheTickStillWritesAndSaves) {
    Place(0, 4);
    NextTick();
    const double before = Money();
    board().flags.thief = 1;
    // The amount does not change under a thief, so only a spoiled label can show that the tick
    // wrote it again.
    moneyLabels().moneyScoresText->SetText("stale");
    NextTick();
    EXPECT_DOUBLE_EQ(Money(), before);
    // The income measure drops to zero as well, instead of keeping the 16 a rank 4 element earns.
    EXPECT_EQ(wallet().currentMoneyAddValue.value, 0);
    EXPECT_EQ(moneyLabels().moneyScoresText->text(), LargeNumber::ToString(wallet().moneyScores));
    EXPECT_EQ(SavedFile().at("moneyScores").at("value").get<float>(), wallet().moneyScores.value);
}

TEST_F(MoneyTest, AddMoneyClampsAtZeroAndDropsTermsTooSmallToShow) {
    struct Case {
        EndlessFloat money, count;
        float value;
        int log;
    };
    // 500 - 800 stops at zero, and zero is held with log 0, not with the log 2 of the 500 before
    // it. Adding 5 to 1e15 leaves it unchanged, and 500 + 250 comes out as 7.5 with log 2.
    const Case cases[] = {
        {EndlessFloat(500), EndlessFloat(-800), 0, 0},
        {EndlessFloat(500), EndlessFloat(-500), 0, 0},
        {EndlessFloat::Raw(1, 15), EndlessFloat(5), 1, 15},
        {EndlessFloat(500), EndlessFloat(250), 7.5f, 2},
    };
    for (const Case& c : cases) {
        wallet().moneyScores = c.money;
        game().AddMoney(c.count, 1);
        EXPECT_FLOAT_EQ(wallet().moneyScores.value, c.value) << c.money.value << "e" << c.money.log;
        EXPECT_EQ(wallet().moneyScores.log, c.log);
    }
}

TEST_F(MoneyTest, AddMoneyWritesEveryMoneyLabelThatExists) {
    // The window copies of the money display, as the windows will hold them.
    Ref<TextLabel> MoneyLabels::*copies[] = {
        &MoneyLabels::moneyBonusWindow, &MoneyLabels::moneyTimeBonusWindow,
        &MoneyLabels::moneyBossWindow, &MoneyLabels::moneyBonusTutor};
    // The array holds pointers to members, so the same four fields are given labels here and read
    // back at the end without naming them twice.
    for (auto field : copies)
        moneyLabels().*field = Runtime::Current()->CreateObject("copy")->AddComponent<TextLabel>();
    game().AddMoney(EndlessFloat(1234), 2);
    const std::string text = LargeNumber::ToString(wallet().moneyScores);
    EXPECT_EQ(moneyLabels().moneyScoresText->text(), text);
    for (auto field : copies) EXPECT_EQ((moneyLabels().*field)->text(), text);
}

TEST_F(MoneyTest, PopularityGrowsByAFifthOfTheLevelBought) {
    // Given the level before the purchase, as the shop gives it.
    wallet().BonusReputation(0);
    // Each purchase adds 0.2 * (level + 1): 1 + 0.2 = 1.2, then + 0.4 = 1.6, then + 0.6 = 2.2.
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 1.2f);
    wallet().BonusReputation(1);
    wallet().BonusReputation(2);
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 2.2f);
    // Lets a tick save before the restart, which must then bring back 2.2 and not the starting 1.
    NextTick();
    Restart();
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 2.2f);
}

TEST_F(MoneyTest, TheTickRefreshesTheBuyButtons) {
    BonusController* bonus = BonusController::Instance();
    auto* button = Runtime::Current()->CreateObject("buy0")->AddComponent<Button>();
    // One button for five upgrades: the refresh has to cope with a list shorter than the upgrades.
    bonus->bonusBtns = {button};
    wallet().moneyScores = EndlessFloat(29);  // the first spawn-time level costs 30
    NextTick();
    EXPECT_FALSE(button->interactable());
    // A rank 0 element earns 1, which brings 29 to exactly 30. The button must open at a balance
    // equal to the price, and the tick must pay before it refreshes the buttons.
    Place(0, 0);
    NextTick();
    EXPECT_TRUE(button->interactable());
}

}  // namespace
}  // namespace mi::test
