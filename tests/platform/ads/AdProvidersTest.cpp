// The advertising providers: the demo stand-in a player watches (ready after its load, a
// countdown on unscaled time, finished at the end, skipped when closed early, a banner
// strip at the top) and the scripted one a test drives.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/DemoAdProvider.h"
#include "platform/ads/DemoAdStage.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

constexpr double kFrame = 1.0 / 60;

class DemoAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Input::Reset();
        Screen::width = 1080;
        Screen::height = 1920;
    }
    void TearDown() override {
        Input::Reset();
        Screen::width = 540;
        Screen::height = 960;
        Log::SetQuiet(false);
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) rt.Frame(kFrame);
    }
    // Shows the rewarded placement once it has loaded; the results land in `results`.
    void ShowWhenLoaded() {
        StepSeconds(timing.loadSeconds + 0.1);
        ASSERT_TRUE(ads.IsReady(kRewardedPlacement));
        ads.Show(kRewardedPlacement, [this](ShowResult r) { results.push_back(r); });
        ASSERT_NE(ads.view(), nullptr);
    }

    Runtime rt;
    DemoAdTiming timing{2, 6};
    DemoAdProvider ads{timing};
    std::vector<ShowResult> results;
};

TEST_F(DemoAdsTest, APlacementIsReadyAfterTheLoadAndAgainAfterEachView) {
    StepSeconds(1.9);
    EXPECT_FALSE(ads.IsReady(kRewardedPlacement));
    EXPECT_FALSE(ads.IsReady(kBannerPlacement));
    StepSeconds(0.2);
    EXPECT_TRUE(ads.IsReady(kRewardedPlacement));
    EXPECT_FALSE(ads.IsReady("interstitial"));

    ads.Show(kRewardedPlacement, [this](ShowResult r) { results.push_back(r); });
    // One view at a time.
    EXPECT_FALSE(ads.IsReady(kRewardedPlacement));
    StepSeconds(6.1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(ads.IsReady(kRewardedPlacement));
    StepSeconds(2.1);
    EXPECT_TRUE(ads.IsReady(kRewardedPlacement));
}

// Watched to the end with the game frozen under it: the video runs on unscaled time, reports
// once and leaves the time scale as it found it.
TEST_F(DemoAdsTest, AViewWatchedToTheEndIsFinishedOnceWhateverTheTimeScale) {
    ShowWhenLoaded();
    Time::timeScale = 0;
    GameObject* stage = ads.view()->gameObject();
    const Ref<GameObject> stageRef(stage);
    auto* countdown = ads.view()->countdownText.Get();
    rt.Frame(kFrame);
    EXPECT_EQ(countdown->text(), "Reward in 6 s");
    StepSeconds(3);
    EXPECT_EQ(countdown->text(), "Reward in 3 s");
    EXPECT_NEAR(ads.view()->progress->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(ads.Status().showing);
    EXPECT_TRUE(results.empty());

    StepSeconds(3.05);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(stageRef);
    EXPECT_EQ(Time::timeScale, 0.0f);
    StepSeconds(1);
    EXPECT_EQ(results.size(), 1u);
}

// The close control, as the driver presses it and as a finger does.
TEST_F(DemoAdsTest, AViewClosedEarlyIsSkipped) {
    ShowWhenLoaded();
    StepSeconds(5.5);
    Button* close = Button::FindClickable("AdService.CloseAd");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->Click());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    rt.Frame(kFrame);
    EXPECT_EQ(Button::FindClickable("AdService.CloseAd"), nullptr);
    EXPECT_FALSE(ads.Status().showing);

    StepSeconds(2.1);
    ads.Show(kRewardedPlacement, [this](ShowResult r) { results.push_back(r); });
    rt.Frame(kFrame);
    const Rect r = ui::ScreenRect(Button::FindClickable("AdService.CloseAd")->gameObject(), Screen::size());
    for (bool down : {true, false}) {
        Input::BeginFrame();
        Input::SetPointer(down, r.center());
        rt.Frame(kFrame);
    }
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Skipped}));
}

TEST_F(DemoAdsTest, AViewThatCannotStartFailsAtOnce) {
    ads.Show(kRewardedPlacement, [this](ShowResult r) { results.push_back(r); });  // still loading
    StepSeconds(2.1);
    ads.Show(kBannerPlacement, [this](ShowResult r) { results.push_back(r); });  // not a video
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    EXPECT_EQ(ads.view(), nullptr);
}

// Nothing under a full-screen advertisement can be touched: not the board, not a window.
TEST_F(DemoAdsTest, TheViewCoversEveryCanvasBelowIt) {
    GameObject* hud = rt.CreateObject("mainCanvas");
    hud->AddComponent<Canvas>()->SetSortingOrder(100);
    hud->AddComponent<CanvasScaler>();
    GameObject* button = rt.CreateObject("buttonBonus", hud->transform());
    button->AddComponent<RectTransform>()->Stretch();
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    ShowWhenLoaded();
    GameObject* hit = ui::RaycastAt(rt, {540, 1500}, Screen::size());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(ui::RootCanvas(hit)->sortingOrder(), kDemoAdSortingOrder);
}

TEST_F(DemoAdsTest, TheBannerIsASlimStripAtTheTopCentreOnceLoaded) {
    ads.ShowBanner(kBannerPlacement);
    EXPECT_EQ(ads.banner(), nullptr);
    StepSeconds(2.1);
    ads.ShowBanner(kBannerPlacement);
    ads.SetBannerPosition(BannerPosition::TopCenter);
    ads.ShowBanner(kBannerPlacement);  // a second call shows the same strip
    ASSERT_NE(ads.banner(), nullptr);
    EXPECT_TRUE(ads.Status().bannerShown);
    rt.Frame(kFrame);
    const Rect strip = ui::ScreenRect(ads.banner()->transform()->GetChild(0)->gameObject(), Screen::size());
    EXPECT_NEAR(strip.center().x, 540, 1);
    EXPECT_LT(strip.y + strip.height, 100);  // clear of the money under it
    EXPECT_LT(strip.height, 100);
    EXPECT_EQ(rt.FindObjectsOfType<DemoAdView>().size(), 0u);
}

// The stand-in's words come from whoever runs it (the game gives its dictionary's), and
// a view or a banner on screen follows when they change (a language switch).
TEST_F(DemoAdsTest, TheViewAndTheBannerSayWhatTheirTextSourceGivesAndFollowIt) {
    DemoAdTexts words;
    words.tag = "РЕКЛАМА";
    words.title = "Демонстрационная реклама";
    words.countdown = "Награда через {0} с";
    words.rewarded = "Награда получена!";
    words.banner = "Демо-баннер";
    SetDemoAdTexts([&words] { return words; });
    ShowWhenLoaded();
    ads.ShowBanner(kBannerPlacement);
    rt.Frame(kFrame);
    DemoAdView* view = ads.view();
    EXPECT_EQ(view->titleText->text(), "Демонстрационная реклама");
    EXPECT_EQ(view->tagText->text(), "РЕКЛАМА");
    EXPECT_EQ(view->countdownText->text(), "Награда через 6 с");
    const TextLabel* banner = ads.banner()->GetComponentInChildren<TextLabel>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), "РЕКЛАМА  ·  Демо-баннер");

    words.title = "Demo-Werbung";
    words.banner = "Demo-Banner";
    words.tag = "WERBUNG";
    rt.Frame(kFrame);
    EXPECT_EQ(view->titleText->text(), "Demo-Werbung");
    EXPECT_EQ(banner->text(), "WERBUNG  ·  Demo-Banner");

    // Without a source the stand-in keeps its own words.
    SetDemoAdTexts(nullptr);
    rt.Frame(kFrame);
    EXPECT_EQ(view->titleText->text(), "Demo advertisement");
    EXPECT_EQ(banner->text(), "AD  ·  Demo banner: your game could be here");
}

TEST(ScriptedAds, ViewsEndAsScriptedAndFailWhenNotReadyOrOutOfScript) {
    Log::SetQuiet(true);
    ScriptedAdProvider ads;
    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) { results.push_back(r); };
    EXPECT_FALSE(ads.IsReady(kRewardedPlacement));
    ads.SetNext({ShowResult::Finished});
    ads.Show(kRewardedPlacement, record);  // not ready: the script is kept
    ads.SetReady(true);
    ads.SetNext({ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed});
    for (int i = 0; i < 4; ++i) ads.Show(kRewardedPlacement, record);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished, ShowResult::Skipped,
                                                ShowResult::Failed, ShowResult::Failed}));
    EXPECT_EQ(ads.views(), 5);
    EXPECT_TRUE(ads.next().empty());
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi
