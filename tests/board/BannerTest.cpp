// The banner waits for the ad network and shows at the top once it has one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "platform/ads/AdService.h"

namespace mi::test {
namespace {

class ScriptedAds : public AdProvider {
public:
    int asks = 0;
    int readyAfter = -1;  // ready from this ask on; -1 never
    std::vector<std::string> calls;

    bool IsReady(std::string_view placement) override {
        ++asks;
        calls.push_back("ready? " + std::string(placement));
        return readyAfter >= 0 && asks >= readyAfter;
    }
    void Show(std::string_view, std::function<void(ShowResult)> done) override { done(ShowResult::Failed); }
    void ShowBanner(std::string_view placement) override {
        calls.push_back("banner " + std::string(placement));
    }
    void SetBannerPosition(BannerPosition p) override {
        calls.push_back(p == BannerPosition::TopCenter ? "top center" : "elsewhere");
    }
};

class BannerTest : public BoardScene {
protected:
    void SetUp() override {
        auto provider = std::make_unique<ScriptedAds>();
        ads = provider.get();
        ads->readyAfter = 3;
        AdService::SetProvider(std::move(provider));
        BoardScene::SetUp();
    }
    void TearDown() override {
        BoardScene::TearDown();
        AdService::SetProvider(nullptr);
    }
    ScriptedAds* ads = nullptr;
};

TEST_F(BannerTest, AsksEveryHalfSecondUntilReadyThenShowsAtTheTopOnce) {
    StepSeconds(0.9);
    EXPECT_EQ(ads->asks, 2);
    StepSeconds(0.2);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"ready? banner", "ready? banner", "ready? banner",
                                                    "banner banner", "top center"}));
    StepSeconds(5);
    EXPECT_EQ(ads->asks, 3);
}

TEST_F(BannerTest, ANetworkThatIsNeverReadyIsAskedForAsLongAsTheSceneLives) {
    ads->readyAfter = -1;
    StepSeconds(10.1);
    // The first ask at start, then one per 0.5 s (give or take the frame a wait ends in).
    EXPECT_GE(ads->asks, 20);
    EXPECT_LE(ads->asks, 22);
    for (const std::string& call : ads->calls) EXPECT_EQ(call, "ready? banner");
}

}  // namespace
}  // namespace mi::test
