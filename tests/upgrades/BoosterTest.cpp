// The timed boosters in the running scene, with a scripted ad network: what a view's end
// grants, the effect and cooldown timers with their texts, the attention marker, the save
// of a started booster and of its clocks, and a booster resumed after a restart or a kill.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "board/BoardScene.h"
#include "data/localization/ShippedTexts.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/DeviceClock.h"
#include "platform/store/DateTime.h"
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
        // A restart measures the time away by the device clock: it moves only when a test
        // says so, not with the machine's load.
        DeviceClock::Freeze();
        BoardScene::SetUp();
        BuildWindow();
    }
    void TearDown() override {
        BoardScene::TearDown();
        AdService::SetProvider(nullptr);
        DeviceClock::Reset();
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
        EXPECT_EQ(wallet().isMoneyBonus, c.granted);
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
    EXPECT_TRUE(wallet().isMoneyBonus);
    StepSeconds(1);
    EXPECT_FALSE(bonus().isMoneyBonus);
    EXPECT_FALSE(wallet().isMoneyBonus);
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
    EXPECT_TRUE(wallet().isMoneyBonus);
    EXPECT_EQ(bonus().timerMoneyBonusText->text(), "04:58");
}

// A running clock makes its text once a second; a label another writer changed in between
// (a language switch redraws the texts) shows the clock again at the next frame.
TEST_F(Boosters, ARunningClockKeepsItsLabelWhateverElseWroteIt) {
    ads->SetNext({ShowResult::Finished});
    bonus().ActivateMoneyBonus();
    Step(1);
    TextLabel& cooldown = *bonus().timerMoneyBonusText;
    TextLabel& effect = *bonus().rewardBonusDoubleMoneyText;
    EXPECT_EQ(cooldown.text(), "04:58");
    Step(30);  // half a second: the second shown stays
    EXPECT_EQ(cooldown.text(), "04:58");
    cooldown.SetText("elsewhere");
    effect.SetText("");
    Step(1);
    EXPECT_EQ(cooldown.text(), "04:58");
    EXPECT_EQ(effect.text(), "01:59");
    StepSeconds(1);
    EXPECT_EQ(cooldown.text(), "04:57");
    EXPECT_EQ(effect.text(), "01:58");
}

// A booster switched on is kept once its frame has run, and its clocks go with every money
// tick; a kill resumes it where the last tick left it, never with a fresh effect.
TEST_F(Boosters, AStartedBoosterIsKeptAtOnceAndAKillResumesItWhereTheLastTickLeftIt) {
    ads->SetNext({ShowResult::Finished});
    bonus().ActivateMoneyBonus();
    Step(1);
    json saved = SavedFile();
    EXPECT_EQ(saved.at("isActiveMoneyBonus"), true);
    EXPECT_NEAR(saved.at("bonusMoneyTimer").get<float>(), 120, 0.05);
    EXPECT_EQ(saved.at("bonusReputationTimer"), 0) << "an effect that does not run keeps nothing";

    StepSeconds(32);
    saved = SavedFile();
    const float effectSaved = saved.at("bonusMoneyTimer").get<float>();
    const float cooldownSaved = saved.at("timerMoneyBonus").get<float>();
    // The money tick comes every 5 s.
    EXPECT_NEAR(effectSaved, bonus().bonusMoneyTimer, 5.05);
    EXPECT_LT(effectSaved, 120 - 25);
    EXPECT_NEAR(cooldownSaved - effectSaved, 299 - 120, 0.05);

    Crash();
    EXPECT_TRUE(bonus().isMoneyBonus);
    EXPECT_TRUE(wallet().isMoneyBonus);
    EXPECT_TRUE(bonus().isActiveMoneyBonus);
    EXPECT_NEAR(bonus().bonusMoneyTimer, effectSaved, 0.05);
    EXPECT_NEAR(bonus().timerMoneyBonus, cooldownSaved, 0.05);
    EXPECT_FALSE(bonus().isReputationBonus);
    EXPECT_FALSE(bonus().isMaxTimeSpawn);
}

// A restart resumes each running booster with what its effect and its cooldown had left,
// less the time away, which counts against both; one whose effect has ended keeps only its
// cooldown. Relaunching every two minutes once gave a full effect each time.
TEST_F(Boosters, ARestartResumesEveryRunningBoosterLessTheTimeAway) {
    struct Case {
        const char* what;
        double away;     // seconds that pass between the quit and the launch
        double shifted;  // the wall clock moved by the player meanwhile
        float effectLeft, cooldownLeft;  // of the double money, started 10 s before the quit
    };
    const Case cases[] = {
        {"straight back", 0, 0, 110, 289},
        {"50 s away", 50, 0, 60, 239},
        {"past the effect", 150, 0, 0, 139},
        {"past the cooldown", 400, 0, 0, 0},
        {"the clock set back", 0, -1000, 110, 289},
        // Never more than the device's uptime says passed.
        {"the clock set a day on", 30, 86400, 80, 259},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        BuildWindow();
        ads->SetNext({ShowResult::Finished});
        bonus().ActivateMoneyBonus();
        bonus().ResultMagnet();  // the magnet event, no advertisement
        StepSeconds(10);
        Restart([&] {
            DeviceClock::Advance(c.away);
            DeviceClock::Shift(c.shifted);
        });
        BuildWindow();
        const bool effect = c.effectLeft > 0, cooldown = c.cooldownLeft > 0;
        EXPECT_EQ(bonus().isMoneyBonus, effect);
        EXPECT_EQ(wallet().isMoneyBonus, effect);
        EXPECT_EQ(bonus().isMagnetSpawn, effect);
        EXPECT_EQ(bonus().isActiveMoneyBonus, cooldown);
        EXPECT_EQ(bonus().isActiveMagnetBonus, cooldown);
        if (effect) {
            EXPECT_NEAR(bonus().bonusMoneyTimer, c.effectLeft, 0.05);
            EXPECT_NEAR(bonus().magnetTimer, c.effectLeft, 0.05);
        }
        // An idle booster waits with its full cooldown for its next start.
        EXPECT_NEAR(bonus().timerMoneyBonus, cooldown ? c.cooldownLeft : 299, 0.05);
        EXPECT_NEAR(bonus().timerMagnetBonus, cooldown ? c.cooldownLeft : 299, 0.05);
        EXPECT_FALSE(bonus().isReputationBonus);
        EXPECT_FALSE(bonus().isActiveReputationBonus);
        EXPECT_NEAR(bonus().timerReputationBonus, 299, 0.05);
    }
}

// The maximum spawn's effect ended before the restart: the restart keeps its cooldown
// running and gives no effect again.
TEST_F(Boosters, ABoosterWhoseEffectEndedResumesOnlyItsCooldown) {
    ads->SetNext({ShowResult::Finished});
    bonus().ActivateBonusMaxTimeSpawn();
    StepSeconds(130);
    EXPECT_FALSE(generation().isBonusTimeSpawn);
    Restart();
    EXPECT_FALSE(bonus().isMaxTimeSpawn);
    EXPECT_FALSE(generation().isBonusTimeSpawn);
    EXPECT_TRUE(bonus().isActiveMaxSpawnBonus);
    EXPECT_NEAR(bonus().timerMaxSpawnBonus, 299 - 130, 0.1);
    EXPECT_NEAR(bonus().maxTimeSpawnTimer, 120, 0.1) << "ready at full length for the next start";
    StepSeconds(299 - 130 + 0.1);
    EXPECT_FALSE(bonus().isActiveMaxSpawnBonus);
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

TEST_F(TutorialBoosters, TheDoubleMoneyIsFreeAtTheStepThatAsksForItAndEndsTheTutorial) {
    // Before that step a booster is an advertisement's, as ever, and it is not saved.
    ads->SetNext({ShowResult::Finished});
    bonus().ActivateMoneyBonus();
    EXPECT_EQ(ads->views(), 1);
    EXPECT_TRUE(wallet().isMoneyBonus);
    EXPECT_TRUE(board().flags.isTutorial);
    StepSeconds(10);
    EXPECT_FALSE(SavedFile().contains("isActiveMoneyBonus"));
    StepSeconds(bonus().bonusMoneyMaxTime);
    ASSERT_FALSE(wallet().isMoneyBonus);

    // At the step: no advertisement, and the tutorial is over, the booster saved with the rest.
    ads->SetReady(false);
    tutorial().tutorialStep = 17;
    bonus().ActivateMoneyBonus();
    EXPECT_EQ(ads->views(), 1);
    EXPECT_TRUE(wallet().isMoneyBonus);
    EXPECT_TRUE(bonus().isActiveMoneyBonus);
    EXPECT_FALSE(board().flags.isTutorial);
    EXPECT_EQ(Analytics::Events().back(), "[Геймплей] Использован усилитель: удвоение дохода");
    Step(1);
    EXPECT_EQ(SavedFile().value("isActiveMoneyBonus", false), true);
}

// A save from before the effects' time was kept holds only the cooldowns: the effect gets
// what the cooldown had left past its last stretch, as the two start together, and the time
// away runs from the moment the device-clock tracker saved.
class OlderSaveBoosters : public Boosters {
protected:
    json InitialSave() const override { return save; }
    json save = {{"isTutorial", false}};
};

TEST_F(OlderSaveBoosters, TakeTheEffectsTimeFromTheCooldown) {
    struct Case {
        float cooldown;  // saved
        int away;        // seconds since "savedData", none when 0
        float effect, cooldownLeft;
    };
    const Case cases[] = {{250, 0, 71, 250}, {179.5f, 0, 0.5f, 179.5f}, {100, 0, 0, 100}, {250, 50, 21, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        save = {{"isTutorial", false}, {"isActiveMoneyBonus", true}, {"timerMoneyBonus", c.cooldown}};
        if (c.away > 0) save["savedData"] = FormatDateTime(DeviceClock::UtcNow() - std::chrono::seconds(c.away));
        StartOver();  // the launch and its first frame
        EXPECT_EQ(bonus().isMoneyBonus, c.effect > 0);
        if (c.effect > 0) {
            EXPECT_NEAR(bonus().bonusMoneyTimer, c.effect, 0.05);
        }
        EXPECT_TRUE(bonus().isActiveMoneyBonus);
        EXPECT_NEAR(bonus().timerMoneyBonus, c.cooldownLeft, 0.05);
    }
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
