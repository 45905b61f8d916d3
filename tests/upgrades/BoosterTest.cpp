// The timed boosters in the running scene, with a scripted ad network: what a view's end
// grants, the effect and cooldown timers with their texts, the attention marker, the saves
// every 5 s and the booster granted again after a restart.

#include <gtest/gtest.h>

#include <memory>

#include "board/BoardScene.h"
#include "data/localization/ShippedTexts.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Runtime.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Boosters : public BoardScene {
protected:
    void SetUp() override {
        auto provider = std::make_unique<ScriptedAdProvider>();
        ads = provider.get();
        ads->SetReady(true);
        AdService::SetProvider(std::move(provider));
        BoardScene::SetUp();
        BuildWindow();
    }
    void TearDown() override {
        BoardScene::TearDown();
        AdService::SetProvider(nullptr);
    }
    // The booster window's parts for the double money and the maximum spawn, as the window
    // builder hands them over; built again after every restart.
    void BuildWindow() {
        Runtime& rt = *Runtime::Current();
        BonusController& b = bonus();
        b.rewardBonusDoubleMoney = rt.CreateObject("rewardBonusDoubleMoney");
        b.rewardBonusDoubleMoney->SetActive(false);
        b.rewardBonusDoubleMoneyText = rt.CreateObject("rewardBonusDoubleMoneyText")->AddComponent<TextLabel>();
        b.btnMoneyBonus = rt.CreateObject("btnMoneyBonus")->AddComponent<Button>();
        b.timerMoneyBonusObject = rt.CreateObject("timerMoneyBonusObject");
        b.timerMoneyBonusObject->SetActive(false);
        b.timerMoneyBonusText = rt.CreateObject("timerMoneyBonusText")->AddComponent<TextLabel>();
        b.advertisingMoney = rt.CreateObject("advertisingMoney");
        b.btnMaxSpawnBonus = rt.CreateObject("btnMaxSpawnBonus")->AddComponent<Button>();
        b.magnetUI = rt.CreateObject("magnetUI");
        b.magnetUI->SetActive(false);
        b.bonusTimeAttantion = rt.CreateObject("bonusTimeAttantion");
        b.bonusTimeAttantion->SetActive(false);
    }
    BonusController& bonus() { return *BonusController::Instance(); }
    ScriptedAdProvider* ads = nullptr;
};

TEST_F(Boosters, OnlyAViewWatchedToTheEndGrantsTheBooster) {
    struct Case {
        const char* what;
        bool ready;
        std::deque<ShowResult> next;
        bool granted;
    };
    const Case cases[] = {
        {"finished", true, {ShowResult::Finished}, true},
        {"skipped", true, {ShowResult::Skipped}, false},
        {"failed", true, {ShowResult::Failed}, false},
        {"not ready", false, {ShowResult::Finished}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        BuildWindow();
        ads->SetReady(c.ready);
        ads->SetNext(c.next);
        const int views = ads->views();
        const size_t events = Analytics::Events().size();
        bonus().ActivateMoneyBonus();
        Step(1);
        EXPECT_EQ(ads->views(), views + (c.ready ? 1 : 0));
        EXPECT_EQ(bonus().isMoneyBonus, c.granted);
        EXPECT_EQ(game().isMoneyBonus, c.granted);
        EXPECT_EQ(bonus().isActiveMoneyBonus, c.granted);
        EXPECT_EQ(bonus().btnMoneyBonus->interactable(), !c.granted);
        EXPECT_EQ(bonus().advertisingMoney->activeSelf(), !c.granted);
        EXPECT_EQ(bonus().timerMoneyBonusObject->activeSelf(), c.granted);
        EXPECT_EQ(bonus().rewardBonusDoubleMoney->activeSelf(), c.granted);
        const bool reported = Analytics::Events().size() == events + 1 &&
                              Analytics::Events().back() == "[Геймплей] Использован усилитель: удвоение дохода";
        EXPECT_EQ(reported, c.granted);
        EXPECT_EQ(Analytics::Events().size(), events + (c.granted ? 1 : 0));
    }
}

// Double money for 120 s, the button waiting 299 s; the attention marker when it is back.
TEST_F(Boosters, TheEffectEndsAfterItsLengthAndTheCooldownAfterItsOwn) {
    ads->SetNext({ShowResult::Finished, ShowResult::Finished});
    bonus().ActivateMoneyBonus();
    Step(1);
    EXPECT_EQ(bonus().timerMoneyBonusText->text(), "04:58");
    EXPECT_EQ(bonus().rewardBonusDoubleMoneyText->text(), "01:59");
    // A tap while the effect runs asks for no advertisement.
    bonus().ActivateMoneyBonus();
    EXPECT_EQ(ads->views(), 1);

    StepSeconds(119);
    EXPECT_TRUE(game().isMoneyBonus);
    StepSeconds(1);
    EXPECT_FALSE(bonus().isMoneyBonus);
    EXPECT_FALSE(game().isMoneyBonus);
    EXPECT_EQ(bonus().rewardBonusDoubleMoneyText->text(), "00:00");
    EXPECT_TRUE(bonus().rewardBonusDoubleMoney->activeSelf());  // the indicator stays, at 00:00
    EXPECT_FLOAT_EQ(bonus().bonusMoneyTimer, bonus().bonusMoneyMaxTime);
    EXPECT_FALSE(bonus().btnMoneyBonus->interactable());
    EXPECT_FALSE(bonus().bonusTimeAttantion->activeSelf());

    StepSeconds(178.9);
    EXPECT_TRUE(bonus().isActiveMoneyBonus);
    StepSeconds(0.2);
    EXPECT_FALSE(bonus().isActiveMoneyBonus);
    EXPECT_TRUE(bonus().btnMoneyBonus->interactable());
    EXPECT_TRUE(bonus().advertisingMoney->activeSelf());
    EXPECT_FALSE(bonus().timerMoneyBonusObject->activeSelf());
    EXPECT_TRUE(bonus().bonusTimeAttantion->activeSelf());
    EXPECT_FLOAT_EQ(bonus().timerMoneyBonus, bonus().maxTimerMoneyBonus);

    // Available again, and granted again from the full lengths.
    bonus().ActivateMoneyBonus();
    Step(1);
    EXPECT_TRUE(game().isMoneyBonus);
    EXPECT_EQ(bonus().timerMoneyBonusText->text(), "04:58");
}

TEST_F(Boosters, TheDoubleMoneySavesItsCooldownEveryFiveSeconds) {
    ads->SetNext({ShowResult::Finished});
    bonus().ActivateMoneyBonus();
    // Starting a booster does not save; its first frame leaves 120 s, a multiple of 5, behind.
    EXPECT_FALSE(SavedFile().contains("isActiveMoneyBonus"));
    // The effects count before the cooldowns, so that save holds the cooldown not yet counted.
    Step(1);
    EXPECT_EQ(SavedFile().at("timerMoneyBonus"), 299);
    StepSeconds(4.9);
    EXPECT_EQ(SavedFile().at("timerMoneyBonus"), 299);
    StepSeconds(0.2);  // the remaining time passed 115 s
    const json saved = SavedFile();
    EXPECT_EQ(saved.at("isActiveMoneyBonus"), true);
    EXPECT_EQ(saved.at("isActiveMagnetBonus"), false);
    EXPECT_NEAR(saved.at("timerMoneyBonus").get<float>(), 299 - 5, 0.1);

    // Killed now: the next launch grants the booster again for its full length, and a
    // full cooldown.
    StepSeconds(20);
    Crash();
    EXPECT_TRUE(bonus().isMoneyBonus);
    EXPECT_TRUE(game().isMoneyBonus);
    EXPECT_TRUE(bonus().isActiveMoneyBonus);
    EXPECT_NEAR(bonus().bonusMoneyTimer, 120, 0.1);
    EXPECT_NEAR(bonus().timerMoneyBonus, 299, 0.1);
    EXPECT_FALSE(bonus().isReputationBonus);
    EXPECT_FALSE(bonus().isMaxTimeSpawn);
}

// The maximum spawn saves when its effect ends; a restart in its cooldown grants it again,
// and loading the stored flags of one booster never overwrites those of the next.
TEST_F(Boosters, ARestartDuringACooldownGrantsEveryStoredBoosterAgain) {
    ads->SetNext({ShowResult::Finished});
    bonus().ActivateBonusMaxTimeSpawn();
    bonus().ResultMagnet();  // the magnet event, no advertisement
    Step(1);
    EXPECT_TRUE(game().isBonusTimeSpawn);
    EXPECT_TRUE(bonus().magnetUI->activeSelf());
    StepSeconds(120);
    EXPECT_FALSE(game().isBonusTimeSpawn);
    EXPECT_FALSE(bonus().magnetUI->activeSelf());
    const json saved = SavedFile();
    EXPECT_EQ(saved.at("isActiveMaxSpawnBonus"), true);
    EXPECT_EQ(saved.at("isActiveMagnetBonus"), true);

    Restart();
    EXPECT_TRUE(bonus().isMaxTimeSpawn);
    EXPECT_TRUE(game().isBonusTimeSpawn);
    EXPECT_TRUE(bonus().isMagnetSpawn);
    EXPECT_TRUE(bonus().isActiveMagnetBonus);
    EXPECT_NEAR(bonus().maxTimeSpawnTimer, 120, 0.1);
    EXPECT_NEAR(bonus().timerMaxSpawnBonus, 299, 0.1);
    EXPECT_FALSE(bonus().isMoneyBonus);
}

TEST_F(Boosters, TheMagnetEventRestartsTheMagnetAndLeavesItsCooldownRunning) {
    bonus().ResultMagnet();
    StepSeconds(100);
    const float cooldown = bonus().timerMagnetBonus;
    bonus().ResultMagnet();
    Step(1);
    EXPECT_NEAR(bonus().magnetTimer, 120, 0.1);
    EXPECT_NEAR(bonus().timerMagnetBonus, cooldown - 1 / 60.0f, 0.01);
}

class TutorialBoosters : public Boosters {
protected:
    json InitialSave() const override { return {{"isTutorial", true}}; }
};

TEST_F(TutorialBoosters, TheDoubleMoneyComesWithoutAnAdvertisementAndIsNotSaved) {
    ads->SetReady(false);
    bonus().ActivateMoneyBonus();
    EXPECT_EQ(ads->views(), 0);
    EXPECT_TRUE(game().isMoneyBonus);
    EXPECT_TRUE(bonus().isActiveMoneyBonus);
    EXPECT_EQ(Analytics::Events().back(), "[Геймплей] Использован усилитель: удвоение дохода");
    StepSeconds(10);
    EXPECT_FALSE(SavedFile().contains("isActiveMoneyBonus"));
}

TEST(BoosterTimeText, MinutesAndSecondsTwoDigitsEach) {
    const std::pair<float, const char*> cases[] = {
        {119.7f, "01:59"}, {61.2f, "01:01"}, {298.98f, "04:58"}, {0.4f, "00:00"}, {-0.01f, "00:00"}, {600, "10:00"},
    };
    ShippedTexts texts;
    for (Languages lang : {Languages::EN, Languages::RU}) {
        texts.Use(lang);
        for (const auto& [seconds, text] : cases) {
            EXPECT_EQ(BonusController::TimeText(seconds), text) << LanguageName(lang) << " " << seconds;
        }
    }
}

}  // namespace
}  // namespace mi::test
