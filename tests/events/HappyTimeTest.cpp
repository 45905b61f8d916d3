// Happy time in the running scene: the pickup and its advertisement, the double money and
// spawn speed for the happy time's length (not fourfold with the double-money booster), the
// banner that comes in, shows the money and leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "board/ElementController.h"
#include "board/QaCheats.h"
#include "events/EventScene.h"
#include "events/HappyElement.h"
#include "events/HappyTimeUI.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/render/RectTransform.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

// Runs happy time in the live scene by stepping frames and reading the board flags, the wallet and
// the analytics events. Some tests start it directly through the schedule; others tap a pickup, so
// that the result of the advertisement decides whether it starts. The fixture fixes the length at
// 30 seconds, and the waits below are measured against that. Happy time shares its money factor
// and its spawn flag with two boosters, so the tests also check what is left when one effect ends
// while another runs.
class HappyTime : public EventScene {
protected:
    json SceneOverrides() const override { return {{"gameController", {{"happyTimerDuration", 30}}}}; }

    // A happy-time pickup on the board (the offers come in two kinds; the happy one is first).
    HappyElement* PlacePickup() {
        // Cutting the list to its first entry leaves the spawn no other kind to choose. Both kinds
        // mark their position with kPickupElement, so the search below could not tell a magnet
        // pickup from this one.
        schedule().happyObject.resize(1);
        schedule().SpawnHappyTimeObject();
        for (const ElementProperty& p : board().elementsPositions) {
            if (p.typeElement == kPickupElement) return p.instanceObject->GetComponent<HappyElement>();
        }
        return nullptr;
    }
    // Money gained over one money tick, from the tick just after now.
    double OneTick() {
        // A thousandth of a second is shorter than a frame, so the single step below crosses the
        // tick and the difference in money is one tick's income.
        wallet().currentMoneyTimer = 0.001f;
        const double before = Money();
        Step(1);
        return Money() - before;
    }
    bool Reported(const char* text) {
        // Exactly one: an event sent twice fails just as a missing one does.
        return std::count(Analytics::Events().begin(), Analytics::Events().end(), text) == 1;
    }
};

TEST_F(HappyTime, ItPaysDoubleAndSpawnsTwiceAsFastForItsLengthAndNotFourfoldWithDoubleMoney) {
    Place(0, 0);
    Place(1, 1);  // 2 + 5 = 7 a tick
    // With no new elements arriving, the base income stays at 7 and every later figure can be
    // compared with it.
    generation().isStopGenerate = true;
    ASSERT_NEAR(OneTick(), 7, 1e-3);

    // The first pass goes 7, 14, 7. In the second the booster alone already makes it 14; happy
    // time must leave it at 14 rather than 28, and it stays 14 afterwards because the booster is
    // still on.
    for (const bool doubleMoney : {false, true}) {
        wallet().BonusMoney(doubleMoney);
        schedule().HappyAttack();
        EXPECT_TRUE(board().flags.isHappyTime);
        EXPECT_TRUE(generation().isBonusTimeSpawn);
        EXPECT_NEAR(OneTick(), 14, 1e-3) << (doubleMoney ? "with" : "without") << " the double money";
        // With the tick's frame this is just over 29.5 seconds in, still inside the 30; the next
        // second carries it past the end.
        StepSeconds(29.5);
        EXPECT_TRUE(board().flags.isHappyTime);
        StepSeconds(1);
        EXPECT_FALSE(board().flags.isHappyTime);
        EXPECT_FALSE(generation().isBonusTimeSpawn);
        EXPECT_NEAR(OneTick(), doubleMoney ? 14 : 7, 1e-3);
    }
    // One activation for each pass of the loop, which is why Reported, which wants exactly one,
    // does not fit here.
    EXPECT_EQ(std::count(Analytics::Events().begin(), Analytics::Events().end(),
                         "[Геймплей] [Оффер] HappyTime: активация"),
              2);
}

TEST_F(HappyTime, TheBannerDropsInShowsTheMoneyAndLeavesWhenItEnds) {
    HappyTimeUI* banner = schedule().happyTimeUI.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    ASSERT_EQ(qa::SetMoney(board(), EndlessFloat(12345.0f)), "");
    schedule().HappyAttack();
    // The small margin lets the slide finish, since the position is compared with its end value
    // and not with a range.
    StepSeconds(banner->animInDuration + 0.05);
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(banner->backImage->anchoredPosition().y, banner->positionIn);
    EXPECT_EQ(banner->timer->text(), LargeNumber::ToString(wallet().moneyScores));
    StepSeconds(2);
    EXPECT_TRUE(std::all_of(banner->effects.begin(), banner->effects.end(),
                            [](const Ref<GameObject>& e) { return e && e->activeSelf(); }));

    // More than two seconds have already gone, so these 30 run past the end of happy time and
    // leave room for the slide out.
    StepSeconds(30);
    EXPECT_FALSE(banner->gameObject()->activeSelf()) << "out and hidden";
    EXPECT_FLOAT_EQ(banner->backImage->anchoredPosition().y, banner->positionOut);
}

TEST_F(HappyTime, TheMaximumSpawnBoosterKeepsItsDoubleSpeedWhenAHappyTimeEnds) {
    BonusController& bonus = *BonusController::Instance();
    bonus.SpawnBonus();
    schedule().HappyAttack();
    // One second past the length, so happy time has ended and had its chance to clear the spawn
    // flag it shares with the booster.
    StepSeconds(31);
    EXPECT_FALSE(board().flags.isHappyTime);
    EXPECT_TRUE(generation().isBonusTimeSpawn) << "the booster still runs";
    // And the other way round: the booster ending in a happy time leaves its double speed.
    schedule().HappyAttack();
    bonus.DeactivateBonusMaxTimeSpawn();
    EXPECT_TRUE(generation().isBonusTimeSpawn);
}

TEST_F(HappyTime, ThePickupAsksForAnAdvertisementAndOnlyAFinishedViewStartsIt) {
    // The first two fields are the input, the last two the expected outcome. A skipped or failed
    // view uses the pickup up without a reward; with no advertisement ready it stays on the board,
    // and the Finished queued in that row must not count.
    struct Case {
        bool ready;
        ShowResult result;
        bool happy, pickupStays;
    } cases[] = {
        {true, ShowResult::Finished, true, false},
        {true, ShowResult::Skipped, false, false},
        {true, ShowResult::Failed, false, false},
        {false, ShowResult::Finished, false, true},
    };
    for (const Case& c : cases) {
        // Without a fresh start the happy time won in the first row would still be running in the
        // second and spoil its check.
        StartOver();
        HappyElement* pickup = PlacePickup();
        ASSERT_NE(pickup, nullptr);
        // The position belongs to the board, so it can still be read after the tap has destroyed
        // the pickup. Its distance from the start of the array is the index to tap.
        ElementProperty* pos = pickup->pos;
        const int index = static_cast<int>(pos - board().elementsPositions.data());
        Ref<GameObject> obj(pickup->gameObject());
        Step(1);
        NextViews({c.result}, c.ready);
        TapPosition(index);
        EXPECT_EQ(board().flags.isHappyTime, c.happy);
        EXPECT_EQ(static_cast<bool>(obj), c.pickupStays);
        EXPECT_EQ(pos->isLock, c.pickupStays);
        EXPECT_EQ(pos->typeElement, c.pickupStays ? kPickupElement : kNoElement);
        EXPECT_EQ(Reported("[Геймплей] [Оффер] Использован усилитель: HappyTime"), c.happy);
    }
}

// A network that answers when the test says, as a real one does after the video.
class LateAds final : public AdProvider {
public:
    bool IsReady(std::string_view) override { return true; }
    // Keeps the callback instead of calling it, so the view stays open until the test calls
    // pending itself.
    void Show(std::string_view, std::function<void(ShowResult)> done) override { pending = std::move(done); }
    void ShowBanner(std::string_view) override {}
    void SetBannerPosition(BannerPosition) override {}
    std::function<void(ShowResult)> pending;
};

TEST_F(HappyTime, AViewFinishedAfterThePickupsLifeRanOutStillStartsIt) {
    auto late = std::make_unique<LateAds>();
    // Taken before the move hands the provider over; the test needs it later to answer the view.
    LateAds* network = late.get();
    AdService::SetProvider(std::move(late));
    HappyElement* pickup = PlacePickup();
    ASSERT_NE(pickup, nullptr);
    const Ref<GameObject> obj(pickup->gameObject());
    TapPosition(static_cast<int>(pickup->pos - board().elementsPositions.data()));
    ASSERT_TRUE(network->pending);
    // Outlasts the pickup while its view is still open, so the answer arrives when the object that
    // asked for it no longer exists. The reward must therefore not depend on that object.
    StepSeconds(schedule().happyObjectTimeLife + 0.1);
    ASSERT_FALSE(obj) << "its life is over";
    network->pending(ShowResult::Finished);
    EXPECT_TRUE(board().flags.isHappyTime) << "the video was watched to the end";
    EXPECT_TRUE(Reported("[Геймплей] [Оффер] Использован усилитель: HappyTime"));
}

}  // namespace
}  // namespace mi::test
