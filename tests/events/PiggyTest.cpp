// The piggy bank in the running scene: its flight along a path, the tap that bursts it and
// a second later asks for an advertisement, and the payout of the last tick's base income
// times its factor.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/ElementController.h"
#include "events/EventScene.h"
#include "events/PiggyElement.h"
#include "events/PiggyUI.h"
#include "platform/analytics/Analytics.h"
#include "ui/GameUI.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Piggy : public EventScene {
protected:
    json SceneOverrides() const override {
        return {{"gameController", {{"piggyMoneyCount", 10}}},
                {"events", {{"piggy", {{"piggyTime", 6}, {"paths", {{{"points", {{-6, 2}, {6, 2}}}}}}}}}}};
    }
    PiggyUI& flight() { return *schedule().piggyUI; }
    PiggyElement& piggy() { return *schedule().piggyObject; }
    void Fly() {
        flight().gameObject()->SetActive(true);
        Step(1);
    }
    // Waits for the piggy to fly over a point a finger can reach and taps it there.
    void TapThePiggy() { TapPoint(piggy().transform()->position().xy()); }
    int Paid() {
        return static_cast<int>(std::count(Analytics::Events().begin(), Analytics::Events().end(),
                                           "[Геймплей] [Оффер] Piggy: активация"));
    }
};

TEST_F(Piggy, AnUntappedPiggyCrossesItsPathAndIsGone) {
    Fly();
    EXPECT_NEAR(piggy().transform()->position().x, -6, 0.1);
    StepSeconds(3);
    EXPECT_GT(piggy().transform()->position().x, -5);
    EXPECT_LT(piggy().transform()->position().x, 5);
    EXPECT_TRUE(flight().gameObject()->activeSelf());
    // A second piggy event while it flies changes nothing.
    schedule().piggyUI->gameObject()->SetActive(true);
    StepSeconds(3.1);
    EXPECT_FALSE(flight().gameObject()->activeSelf());
    EXPECT_NEAR(piggy().transform()->position().x, 6, 0.01);
    EXPECT_EQ(Paid(), 0);
}

TEST_F(Piggy, ATapBurstsItAndASecondLaterAFinishedViewPaysTheLastTicksBaseIncomeTimesTen) {
    Place(0, 0);
    Place(1, 2);  // 2 + 12.5 = 14.5 a tick
    generation().isStopGenerate = true;
    wallet().BonusMoney(true);  // the payout ignores the double money
    wallet().currentMoneyTimer = 0.001f;
    Step(1);
    ASSERT_FLOAT_EQ(wallet().currentMoneyAddValue.value, 1.45f);
    ASSERT_EQ(wallet().currentMoneyAddValue.log, 1);
    wallet().currentMoneyTimer = 1000;

    Fly();
    StepSeconds(1);
    NextViews({ShowResult::Finished});
    TapThePiggy();
    EXPECT_TRUE(piggy().effect->activeSelf()) << "the burst";
    EXPECT_EQ(ads->views(), 0);
    const double before = Money();
    StepSeconds(1);
    EXPECT_EQ(ads->views(), 1);
    EXPECT_NEAR(Money() - before, 145, 1e-3);
    EXPECT_EQ(Paid(), 1);
    EXPECT_FALSE(piggy().gameObject()->activeSelf()) << "caught";
    EXPECT_FALSE(piggy().effect->activeSelf());
    EXPECT_EQ(piggy().effect->transform()->parent(), piggy().transform()) << "the burst is back on the piggy";
    GameUI& ui = *GameUI::Instance();
    EXPECT_TRUE(ui.moneyOffer->activeSelf());
    EXPECT_EQ(ui.moneyText->text(), "+145");
    // The flight runs out all the same.
    EXPECT_TRUE(flight().gameObject()->activeSelf());
    StepSeconds(4.5);
    EXPECT_FALSE(flight().gameObject()->activeSelf());
}

TEST_F(Piggy, WithoutAFinishedViewNothingIsPaidAndThePiggyFliesOn) {
    for (const bool ready : {false, true}) {
        Fly();
        StepSeconds(1);
        NextViews({ShowResult::Skipped}, ready);
        TapThePiggy();
        StepSeconds(1.1);
        EXPECT_EQ(ads->views(), ready ? 1 : 0);
        EXPECT_EQ(Paid(), 0);
        EXPECT_TRUE(piggy().gameObject()->activeInHierarchy()) << "it can be tapped again";
        StepSeconds(5);
    }
}

TEST_F(Piggy, WithAThiefAboutThePiggyPaysNothing) {
    Place(0, 3);
    board().flags.thief = 1;
    wallet().currentMoneyTimer = 0.001f;
    Step(1);
    const float before = wallet().moneyScores.value;
    schedule().PiggyAttack();
    EXPECT_EQ(wallet().moneyScores.value, before);
}

}  // namespace
}  // namespace mi::test
