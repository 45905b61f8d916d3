// The offline-money window in the real scene, pressed through its own buttons: the cap, the
// plain take, and doubling by a rewarded view finished, skipped, failed or not ready, with
// the offer's two event texts in order.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Time.h"
#include "platform/render/Button.h"
#include "ui/GameUI.h"

namespace mi::test {
namespace {

// Compared whole with the analytics list, so a change of wording in the game has to be made here
// too. The first text is reported for each kind of answer, the second only after it and only when
// the amount was doubled.
const std::string kClosed = "[Оффер] Удвоение оффлайн добычи: закрыл";
const std::string kDoubled = "[Оффер] Удвоение оффлайн добычи: принял";

class OfflineWindow : public BoardScene {
protected:
    // A cap of 1 m, small enough to reach.
    nlohmann::json SceneOverrides() const override { return {{"offline", {{"offlineMoneyCount", {{"value", 1}, {"log", 6}}}}}}; }
    void SetUp() override {
        // The provider is in place before the scene is built, and TearDown goes the other way
        // round: the scene goes first, so it does not run without a provider.
        auto provider = std::make_unique<ScriptedAdProvider>();
        ads = provider.get();
        AdService::SetProvider(std::move(provider));
        BoardScene::SetUp();
    }
    void TearDown() override {
        BoardScene::TearDown();
        AdService::SetProvider(nullptr);
    }
    GameUI& ui() { return *GameUI::Instance(); }
    // The wallet keeps a float and a power of ten; the tests need one plain number to subtract.
    double Money() const {
        return wallet().moneyScores.value * std::pow(10.0, wallet().moneyScores.log);
    }
    bool Shown() { return ui().moneyOfflineOffer && ui().moneyOfflineOffer->activeInHierarchy(); }
    std::string Text() { return ui().moneyOfferText ? ui().moneyOfferText->text() : "(no label)"; }
    void Press(const std::string& op, std::optional<int> arg = std::nullopt) {
        // Looks the button up as a player would find it, shown and clickable, so a hidden control
        // fails the test. The assert leaves only Press, not the test that called it.
        Button* b = Button::FindClickable(op, arg);
        ASSERT_NE(b, nullptr) << "no shown button for " << op;
        b->Click();
        Step(1);
    }
    // The offer events since `from`.
    std::vector<std::string> OfferEventsSince(size_t from) const {
        std::vector<std::string> out;
        const std::vector<std::string>& all = Analytics::Events();
        for (size_t i = from; i < all.size(); ++i) {
            if (all[i] == kClosed || all[i] == kDoubled) out.push_back(all[i]);
        }
        return out;
    }

    // Owned by AdService and usable only while this provider is set; a test that sets another must
    // leave this pointer alone.
    ScriptedAdProvider* ads = nullptr;
};

TEST_F(OfflineWindow, ItOpensWithTheAmountAndItsControls) {
    EXPECT_FALSE(Shown()) << "no time away at the first launch";
    EXPECT_EQ(Button::FindClickable("GameUI.RewardButtonMultiplicationMoney"), nullptr);
    ui().OpenMoneyOfflineScores(EndlessFloat(1800.0f));
    Step(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "+1.8 K");
    EXPECT_NE(Button::FindClickable("GameUI.RewardButtonMultiplicationMoney"), nullptr);
    EXPECT_NE(Button::FindClickable("GameUI.AddMoneyOffline", 1), nullptr);
    // A second measurement replaces what the first offered.
    ui().OpenMoneyOfflineScores(EndlessFloat(120.0f));
    EXPECT_EQ(Text(), "+120");
    // Replaced, not added up: both offers together would be 1920.
    EXPECT_FLOAT_EQ(ui().countMoney.value * std::pow(10.0f, static_cast<float>(ui().countMoney.log)), 120);
}

TEST_F(OfflineWindow, EachWayOfAnsweringCreditsItsShareAndReportsInOrder) {
    struct Case {
        const char* name;
        const char* op;
        bool ready;
        ShowResult result;
        double credited;
        std::vector<std::string> events;
    };
    // Only a finished view pays 3600 and adds the second event; a skipped, failed or unavailable
    // one still leaves the player the plain 1800. In the last row the result is never reached,
    // because no view is ready.
    const Case cases[] = {
        {"take", "GameUI.AddMoneyOffline", true, ShowResult::Finished, 1800, {kClosed}},
        {"double, finished",
         "GameUI.RewardButtonMultiplicationMoney",
         true,
         ShowResult::Finished,
         2 * 1800,
         {kClosed, kDoubled}},
        {"double, skipped",
         "GameUI.RewardButtonMultiplicationMoney",
         true,
         ShowResult::Skipped,
         1800,
         {kClosed}},
        {"double, failed",
         "GameUI.RewardButtonMultiplicationMoney",
         true,
         ShowResult::Failed,
         1800,
         {kClosed}},
        {"double, none ready",
         "GameUI.RewardButtonMultiplicationMoney",
         false,
         ShowResult::Finished,
         1800,
         {kClosed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so money and windows from the case before do not carry over.
        StartOver();
        ads->SetReady(c.ready);
        ads->SetNext({c.result});
        // The event list can already hold entries, so only those after this count are compared.
        const size_t eventsBefore = Analytics::Events().size();
        const double before = Money();
        Time::timeScale = 0;  // a window that stopped the clock
        ui().OpenMoneyOfflineScores(EndlessFloat(1800.0f));
        Step(1);
        // The plain take is bound with the argument 1, the doubling button with none, and the
        // lookup has to ask for each accordingly.
        Press(c.op, std::string(c.op) == "GameUI.AddMoneyOffline" ? std::optional<int>(1) : std::nullopt);
        Step(2);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Time::timeScale, 1) << "closing the offer starts the clock again";
        // The tolerance takes up the rounding of a balance kept as a float and a power of ten.
        EXPECT_NEAR(Money() - before, c.credited, 0.5);
        EXPECT_EQ(OfferEventsSince(eventsBefore), c.events);
    }
}

TEST_F(OfflineWindow, AnAmountOverTheCapShowsAndCreditsTheCapTwiceWhenDoubled) {
    ads->SetReady(true);
    ads->SetNext({ShowResult::Finished});
    const double before = Money();
    ui().OpenMoneyOfflineScores(EndlessFloat(5e9f));
    // The cap is applied on opening: 5e9 becomes 1 with log 6, before any button is pressed.
    EXPECT_EQ(ui().countMoney.log, 6);
    EXPECT_FLOAT_EQ(ui().countMoney.value, 1);
    EXPECT_EQ(Text(), "+1 m");
    Step(1);
    Press("GameUI.RewardButtonMultiplicationMoney");
    Step(2);
    // Doubling comes after the cap, so the credit is 2e6 and may exceed the cap itself.
    EXPECT_NEAR(Money() - before, 2e6, 1);
}

// A provider whose views end only when the test says, as a real network's do.
class HeldAdProvider final : public AdProvider {
public:
    bool IsReady(std::string_view) override { return true; }
    // Keeps the callback instead of calling it, so several views can be under way at once and the
    // test decides when each one ends.
    void Show(std::string_view, std::function<void(ShowResult)> done) override {
        pending.push_back(std::move(done));
    }
    void ShowBanner(std::string_view) override {}
    void SetBannerPosition(BannerPosition) override {}
    std::vector<std::function<void(ShowResult)>> pending;
};

// The button stays usable while a view runs, so both requests reach the provider and the single
// payment has to be ensured when the views end.
TEST_F(OfflineWindow, TwoViewsAskedForOneOfferPayItOnce) {
    auto provider = std::make_unique<HeldAdProvider>();
    HeldAdProvider* held = provider.get();
    AdService::SetProvider(std::move(provider));
    ui().OpenMoneyOfflineScores(EndlessFloat(1800.0f));
    Step(1);
    const size_t eventsBefore = Analytics::Events().size();
    const double before = Money();
    Press("GameUI.RewardButtonMultiplicationMoney");
    Press("GameUI.RewardButtonMultiplicationMoney");  // pressed again before the first view ended
    ASSERT_EQ(held->pending.size(), 2u);
    // The first callback settles the offer with 3600 and both events; the second must find nothing
    // left to pay, or the total would be higher and the events would repeat.
    for (auto& done : held->pending) done(ShowResult::Finished);
    Step(1);
    EXPECT_NEAR(Money() - before, 2 * 1800, 0.5);
    EXPECT_EQ(OfferEventsSince(eventsBefore), (std::vector<std::string>{kClosed, kDoubled}));
}

}  // namespace
}  // namespace mi::test
