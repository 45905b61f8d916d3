// The offline-money offer in the real scene: the cap, and doubling by a rewarded view
// finished, skipped or not ready, with the offer's two event texts in order.

#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Time.h"
#include "time/MoneyOfflineOffer.h"
#include "time/OfflineEarnings.h"

namespace mi::test {
namespace {

// Plays the offer through a scripted ad provider and compares the balance and the events before
// and after the answer. The fixture hands the provider to AdService before the scene starts and
// keeps a raw pointer, through which a test picks whether a view is ready and how it ends. A test
// then opens the offer, presses the doubling button and steps the scene before it reads the
// result. The balance and the events are static, so the cases compare differences. The last test
// calls the amount functions without a scene.
class OfflineOffer : public BoardScene {
protected:
    void SetUp() override {
        auto provider = std::make_unique<ScriptedAdProvider>();
        ads = provider.get();
        AdService::SetProvider(std::move(provider));
        BoardScene::SetUp();
        offer = MoneyOfflineOffer::Instance();
        ASSERT_NE(offer, nullptr);
    }
    void TearDown() override {
        BoardScene::TearDown();
        AdService::SetProvider(nullptr);
    }
    double Money() const { return GameController::moneyScores.value * std::pow(10.0, GameController::moneyScores.log); }
    std::vector<std::string> OfferEvents() const {
        std::vector<std::string> out;
        for (const std::string& e : Analytics::Events())
            if (e.rfind("[Оффер] Удвоение оффлайн", 0) == 0) out.push_back(e);
        return out;
    }

    ScriptedAdProvider* ads = nullptr;
    MoneyOfflineOffer* offer = nullptr;
};

TEST_F(OfflineOffer, AViewDecidesHowOftenTheAmountIsCredited) {
    struct Case {
        const char* name;
        bool ready;
        ShowResult result;
        double credited;
        std::vector<std::string> events;
    };
    const std::string closed = MoneyOfflineOffer::kClosedEvent, doubled = MoneyOfflineOffer::kDoubledEvent;
    // The last row scripts a finished view that is not ready: its result must count for nothing,
    // and the plain 1800 is paid once.
    const Case cases[] = {
        {"finished", true, ShowResult::Finished, 2 * 1800, {closed, doubled}},
        {"skipped", true, ShowResult::Skipped, 1800, {closed}},
        {"failed", true, ShowResult::Failed, 1800, {closed}},
        {"not ready", false, ShowResult::Finished, 1800, {closed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        // Read again after StartOver, so no case works on the instance of an earlier start.
        offer = MoneyOfflineOffer::Instance();
        ads->SetReady(c.ready);
        ads->SetNext({c.result});
        // Counted after StartOver, so the slice below holds this case's events alone.
        const size_t eventsBefore = OfferEvents().size();
        const double before = Money();
        Time::timeScale = 0;  // a window that stopped the clock
        offer->OpenMoneyOfflineScores(EndlessFloat(1800.0f));
        EXPECT_TRUE(offer->shown);
        EXPECT_EQ(offer->moneyOfferText, "+1.8 K");
        offer->RewardButtonMultiplicationMoney();
        Step(3);
        EXPECT_FALSE(offer->shown);
        EXPECT_EQ(Time::timeScale, 1) << "closing the offer starts the clock again";
        EXPECT_NEAR(Money() - before, c.credited, 0.5);
        const std::vector<std::string> events = OfferEvents();
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(eventsBefore), events.end()), c.events);
    }
}

// 5e9 is cut to 1 with log 6, a million, before the doubling, so 2e6 is credited and the cap is
// not applied again.
TEST_F(OfflineOffer, AnAmountOverTheCapShowsAndCreditsTheCap) {
    ads->SetReady(true);
    ads->SetNext({ShowResult::Finished});
    const double before = Money();
    offer->OpenMoneyOfflineScores(EndlessFloat(5e9f));
    EXPECT_EQ(offer->countMoney.log, 6);
    EXPECT_FLOAT_EQ(offer->countMoney.value, 1);
    EXPECT_EQ(offer->moneyOfferText, "+1 m");
    offer->RewardButtonMultiplicationMoney();
    Step(3);
    EXPECT_NEAR(Money() - before, 2e6, 1);
}

TEST(OfflineAmounts, TheTrustedTimePaysTheCupThenHalfATickASecond) {
    // The value is in thousands here, so 1.8 stands for 1800. One second short of 1800 still pays
    // the flat 1800; at 1800 the pay is 1800 * 5 / 2 = 4500.
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(101, 1800, 5).value * 1000, 1800);
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(1799, 1800, 5).value * 1000, 1800);
    EXPECT_FLOAT_EQ(offline::TrustedTimeAmount(1800, 1800, 5).value * 1000, 4500);
    EXPECT_FALSE(offline::IsBelievable(-1));
    EXPECT_FALSE(offline::IsBelievable(11.0 * 365 * 24 * 3600));
    // NaN compares false with everything, so a plain range test can let it through.
    EXPECT_FALSE(offline::IsBelievable(std::nan("")));
    EXPECT_TRUE(offline::IsBelievable(0));
}

}  // namespace
}  // namespace mi::test
