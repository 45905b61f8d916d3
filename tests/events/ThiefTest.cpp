// The thief on the running board: where it hops, what it costs, and what a tap does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/QaCheats.h"
#include "events/ThiefElement.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Runtime.h"
#include "ui/BossWindows.h"
#include "ui/SoundManager.h"

namespace mi {
namespace {

// Plays the thief on a running board and checks its hops, the income it stops and the tap that
// leads to the boss window. Two records are compared throughout: the positions marked as holding a
// thief, and the thief objects alive in the scene. They must agree once a hop is over, while the
// thief flag on the board stays set across hops and even after the tap. Most waits are built from
// a stay of 2 seconds and a slide out of 0.4.
class ThiefTest : public test::BoardScene {
protected:
    // Marking the first fight as done keeps the thief that comes at 1000 money from turning up
    // uninvited in these tests.
    nlohmann::json InitialSave() const override { return {{"isTutorial", false}, {"isNotFirstBossFight", true}}; }

    // Every position holds an element but those given.
    void FillBoardBut(std::initializer_list<int> free) {
        const int count = static_cast<int>(board().elementsPositions.size());
        for (int pos = 0; pos < count; ++pos) {
            if (std::find(free.begin(), free.end(), pos) == free.end()) Place(pos, 0);
        }
    }
    // The positions marked as holding a thief, in board order.
    std::vector<int> ThiefPositions() {
        // Two entries are possible in the middle of a hop, when the old thief slides out and the
        // new one has landed.
        std::vector<int> out;
        for (size_t i = 0; i < board().elementsPositions.size(); ++i) {
            if (board().elementsPositions[i].typeElement == kThiefElement) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    int Thieves() { return static_cast<int>(FindObjectsOfType<ThiefElement>().size()); }
    bool FreeAndEmpty(int pos) {
        const ElementProperty& p = board().elementsPositions[static_cast<size_t>(pos)];
        // All three must be reset: a leftover lock, type or object would mean that the departed
        // thief still holds part of the position.
        return !p.isLock && p.typeElement == kNoElement && p.instanceObject.Get() == nullptr;
    }
    // A thief arrives, and starts in the next frame.
    void SendThief() {
        schedule().SpawnBossOnBoard();
        // The thief's 2 seconds count from this frame, so the waits in the tests start here.
        Step(1);
    }
    static double Money() {
        // The wallet keeps a value and a power of ten: 1.45 with log 1 is 14.5.
        return static_cast<double>(wallet().moneyScores.value) * std::pow(10.0, wallet().moneyScores.log);
    }
    bool Shown(const Ref<GameObject>& obj) { return obj.Get() != nullptr && obj->activeInHierarchy(); }
};

TEST_F(ThiefTest, WithOneOtherFreePositionTheThiefHopsBackAndForth) {
    FillBoardBut({5, 9});
    SendThief();
    ASSERT_EQ(ThiefPositions().size(), 1u);
    EXPECT_EQ(board().flags.thief, 1);
    const double money = Money();
    int here = ThiefPositions().front();
    for (int hop = 0; hop < 4; ++hop) {
        SCOPED_TRACE("hop " + std::to_string(hop));
        const int there = here == 5 ? 9 : 5;
        // Each thief stands 2 s on its position from its first frame.
        int frames = 0;
        // A second marked position means the hop has begun. The cap of 300 frames makes a thief
        // that never hops fail the check below instead of hanging the test.
        while (ThiefPositions().size() == 1 && frames < 300) {
            Step(1);
            ++frames;
        }
        // From the second hop on, the thief has already stood for the 0.5 seconds stepped at the
        // end of the previous round, so 1.5 of its 2 remain.
        EXPECT_NEAR(frames * kFrame, hop == 0 ? 2.0 : 2.0 - 0.5, 0.05);
        // The next thief has landed; this one slides out for 0.4 s, its position still held.
        EXPECT_EQ(ThiefPositions(), (std::vector<int>{std::min(here, there), std::max(here, there)}));
        // Longer than the 0.4 second slide, so the old thief is gone and its position is free
        // again.
        StepSeconds(0.5);
        EXPECT_EQ(ThiefPositions(), std::vector<int>{there});
        EXPECT_TRUE(FreeAndEmpty(here));
        EXPECT_EQ(Thieves(), 1);
        EXPECT_EQ(board().flags.thief, 1);
        here = there;
    }
    // Every money tick meanwhile paid nothing.
    EXPECT_DOUBLE_EQ(Money(), money);
}

TEST_F(ThiefTest, OnAFullBoardTheThiefEscapesAndTheIncomeComesBack) {
    // The thief itself takes the one free position, which leaves it nowhere to go.
    FillBoardBut({19});
    SendThief();
    ASSERT_EQ(ThiefPositions(), std::vector<int>{19});
    const double money = Money();
    // Just past the 2 second stay. The flag is already down here, although the thief is still
    // sliding out; the next 0.4 seconds bring the total to 2.5, past the end of the slide at 2.4.
    StepSeconds(2.1);
    // Nowhere to hop: the event ends without a fight.
    EXPECT_EQ(board().flags.thief, 0);
    StepSeconds(0.4);
    EXPECT_EQ(Thieves(), 0);
    EXPECT_TRUE(FreeAndEmpty(19));
    EXPECT_FALSE(Shown(bossWindows().bossAttackWindow));
    StepSeconds(5);
    EXPECT_GT(Money(), money);
}

TEST_F(ThiefTest, InTheTutorialTheThiefStaysUnderAPulsingFinger) {
    board().flags.isTutorial = true;
    // Two other positions stay free, so a thief that does not move is held by the tutorial and not
    // by a lack of room.
    FillBoardBut({2, 3, 4});
    SendThief();
    const std::vector<int> start = ThiefPositions();
    ASSERT_EQ(start.size(), 1u);
    auto* thief = FindObjectOfType<ThiefElement>();
    ASSERT_NE(thief, nullptr);
    ASSERT_TRUE(thief->finger);
    EXPECT_TRUE(thief->finger->gameObject()->activeInHierarchy());
    // Eight samples over 2 seconds must fall on both sides of 0.96, so a finger that keeps one
    // size fails whatever that size is.
    std::vector<float> scales;
    for (int i = 0; i < 8; ++i) {
        StepSeconds(0.25);
        scales.push_back(thief->finger->localScale().x);
    }
    EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.96f);
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 0.96f);
    // With the sampling this makes 8 seconds, four times the usual stay.
    StepSeconds(6);
    EXPECT_EQ(ThiefPositions(), start);
    EXPECT_EQ(Thieves(), 1);
}

TEST_F(ThiefTest, WhileTheFlagIsSetNoIncomeAndNoEventCountdown) {
    // Something on the board has to earn, or unchanged money would prove nothing.
    Place(0, 3);
    SendThief();
    const double money = Money();
    // The countdowns are read once the thief is there. Over the 11 seconds it has room to hop
    // several times, and they must stand still through each hop.
    const float surprise = schedule().timerSurprise;
    const float thiefRoll = schedule().bossTimerDelay;
    const float piggy = schedule().piggyTimerDelay;
    StepSeconds(11);
    EXPECT_DOUBLE_EQ(Money(), money);
    EXPECT_FLOAT_EQ(schedule().timerSurprise, surprise);
    EXPECT_FLOAT_EQ(schedule().bossTimerDelay, thiefRoll);
    EXPECT_FLOAT_EQ(schedule().piggyTimerDelay, piggy);
}

TEST_F(ThiefTest, ATapOpensTheThiefAttackWindowWithTheBossMusic) {
    SendThief();
    const int pos = ThiefPositions().front();
    Tap(PositionPoint(pos));
    Step(1);
    EXPECT_TRUE(Shown(bossWindows().bossAttackWindow));
    EXPECT_TRUE(game().soundManager->burlacAudioSource->gameObject()->activeSelf());
    EXPECT_FALSE(game().soundManager->mainAudioSource->gameObject()->activeSelf());
    const auto& events = Analytics::Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "[Геймплей] [Вор] Напал вор: активация"), 1);
    // A tapped thief gives its position back without the slide that a hopping one makes.
    EXPECT_TRUE(FreeAndEmpty(pos));
    EXPECT_EQ(Thieves(), 0);
    // Still robbed until the fight is over.
    EXPECT_EQ(board().flags.thief, 1);
}

// A tap on a thief already sliding out used to start the fight while the thief that took
// its place stayed on the board, hopping on after the fight and robbing the player again.
TEST_F(ThiefTest, AThiefSlidingOutTakesNoTap) {
    FillBoardBut({5, 9});
    SendThief();
    const int first = ThiefPositions().front();
    // The second thief has landed and the first is still sliding, so both positions are marked and
    // the tap can aim at the one leaving.
    StepSeconds(2.1);
    ASSERT_EQ(ThiefPositions().size(), 2u);
    Tap(PositionPoint(first));
    Step(1);
    EXPECT_FALSE(Shown(bossWindows().bossAttackWindow));
    StepSeconds(0.4);
    const int second = first == 5 ? 9 : 5;
    EXPECT_EQ(ThiefPositions(), std::vector<int>{second});
    // The second thief has stood for only about half a second, so it is not sliding yet and takes
    // the tap.
    Tap(PositionPoint(second));
    Step(1);
    EXPECT_TRUE(Shown(bossWindows().bossAttackWindow));
    // Longer than a stay and a slide together, so a thief left behind would have hopped by now and
    // still be counted.
    StepSeconds(3);
    EXPECT_EQ(Thieves(), 0);
    EXPECT_TRUE(ThiefPositions().empty());
}

class FirstThiefTest : public ThiefTest {
protected:
    // Leaves out the mark of a first fight, so the arrival at 1000 money is still to come.
    nlohmann::json InitialSave() const override { return {{"isTutorial", false}}; }
};

TEST_F(FirstThiefTest, TheFirstThiefComesOnceWhenTheMoneyFirstReaches1000) {
    ASSERT_EQ(qa::SetMoney(board(), EndlessFloat(999.0f)), "");
    Step(1);
    EXPECT_EQ(Thieves(), 0);
    ASSERT_EQ(qa::SetMoney(board(), EndlessFloat(1000.0f)), "");
    Step(1);
    EXPECT_EQ(Thieves(), 1);
    EXPECT_EQ(board().flags.thief, 1);
    // The mark is set as soon as the thief arrives, before any fight.
    EXPECT_TRUE(schedule().isNotFirstBossFight);
    // The money is still over the threshold, so it is the mark that has to hold back a second
    // thief. One frame is too short for a hop, so two marked positions would mean a second
    // arrival.
    ASSERT_EQ(qa::SetMoney(board(), EndlessFloat(5000.0f)), "");
    Step(1);
    EXPECT_EQ(ThiefPositions().size(), 1u);
    const auto& events = Analytics::Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "[Геймплей] Накопил 1k золота"), 1);
}

}  // namespace
}  // namespace mi
