// The swipe fight in the running scene: the blade's cuts, the clock, the pay of a win and
// the cost of a loss, and every way back to the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "board/QaCheats.h"
#include "board/TouchSelectable.h"
#include "events/Blade.h"
#include "events/BladeTrail.h"
#include "events/BossController.h"
#include "events/BossFight.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Audio.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/store/StoreTestSupport.h"
#include "ui/BossWindows.h"
#include "ui/SoundManager.h"

namespace mi {
namespace {

class BossFightTest : public test::BoardScene {
protected:
    // The first thief has come and gone, so money at 1000 sends none.
    nlohmann::json InitialSave() const override { return {{"isTutorial", false}, {"isNotFirstBossFight", true}}; }
    // Ten cuts beat the boss, on a clock of ten seconds.
    nlohmann::json SceneOverrides() const override {
        return {{"bossFight", {{"bossDamagePerSwipe", -10}}}, {"gameController", {{"maxBossFightTime", 10}}}};
    }

    // Looked up afresh on every call, also while the arena is inactive, since some tests ask for
    // the boss before a fight. The throw ends the test with a clear message instead of a null
    // dereference.
    BossController& Boss() {
        GameObject* arena = Runtime::Current()->Find("bossArena");
        if (arena == nullptr) throw std::runtime_error("no boss arena in the scene");
        return *arena->transform()->Find("boss")->gameObject()->GetComponent<BossController>();
    }
    Vec2 BossAt() { return Boss().transform()->position().xy(); }

    void SetMoney(float amount) { ASSERT_EQ(qa::SetMoney(board(), EndlessFloat(amount)), ""); }
    static double Money() {
        return static_cast<double>(wallet().moneyScores.value) * std::pow(10.0, wallet().moneyScores.log);
    }

    // The thief was caught: its window shows with the boss music, and the fight starts from
    // its control.
    void StartFight() {
        board().flags.thief = 1;
        bossFight().BossAttack();
        Press("GameController.OpenBossWindow");
    }
    void Press(const std::string& op) {
        Button* b = Button::FindClickable(op);
        ASSERT_NE(b, nullptr) << op << " is not pressable now";
        b->Click();
        Step(1);
    }

    // A stroke straight through the boss, left to right, at a steady cutting speed.
    std::vector<Vec2> StrokeThrough(float fromX = -4, float toX = 4, int points = 12) {
        const Vec2 c = BossAt();
        std::vector<Vec2> out;
        for (int i = 0; i < points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(points - 1);
            out.push_back({c.x + fromX + (toX - fromX) * t, c.y});
        }
        return out;
    }
    void Cut(int times) {
        for (int i = 0; i < times; ++i) Swipe(StrokeThrough());
    }
    // A finger down and up well above the boss: the blade touches down but cuts nothing.
    void TouchBesideTheBoss() { Tap(BossAt() + Vec2{0, 6}); }

    // False for an empty reference and also for an object that is active itself but sits under a
    // hidden parent.
    bool Shown(const Ref<GameObject>& obj) { return obj.Get() != nullptr && obj->activeInHierarchy(); }
    int HitSounds() {
        int n = 0;
        // rfind from position 0 matches only clips whose name begins with the prefix. Tests
        // compare counts before and after, not a total.
        for (const auto& shot : AudioSource::RecentOneShots()) n += shot.clip.rfind("burlacHitSound", 0) == 0 ? 1 : 0;
        return n;
    }
    int Reports(const std::string& text) {
        const auto& events = Analytics::Events();
        return static_cast<int>(std::count(events.begin(), events.end(), text));
    }
};

TEST_F(BossFightTest, TheFightShowsTheBossAtFullHealthAndHidesTheBoard) {
    EXPECT_FALSE(Shown(bossWindows().bossCanvas));
    EXPECT_FALSE(Boss().gameObject()->activeInHierarchy());
    StartFight();
    EXPECT_TRUE(board().flags.isBossFight);
    EXPECT_FALSE(Shown(bossWindows().mainCanvas));
    EXPECT_FALSE(Shown(bossWindows().bossAttackWindow));
    EXPECT_TRUE(Shown(bossWindows().bossWindow));
    EXPECT_TRUE(Shown(bossWindows().mainBossWindow));
    EXPECT_TRUE(Boss().gameObject()->activeInHierarchy());
    EXPECT_EQ(Boss().health, 100);
    EXPECT_FLOAT_EQ(Boss().healthBar->fillAmount(), 1);
}

TEST_F(BossFightTest, TheContactThatEmptiesTheHealthWinsATenthOfTheMoneyAtThatMoment) {
    SetMoney(1000);
    StartFight();
    Cut(9);
    EXPECT_EQ(Boss().health, 10);
    EXPECT_FLOAT_EQ(Boss().healthBar->fillAmount(), 0.1f);
    EXPECT_TRUE(board().flags.isBossFight);
    // The money the win pays a share of is what the player holds at the last cut.
    SetMoney(5000);
    Cut(1);
    EXPECT_EQ(Boss().health, 0);
    EXPECT_FALSE(board().flags.isBossFight);
    EXPECT_FLOAT_EQ(bossFight().bossFightTimer, 0);
    EXPECT_NEAR(Money(), 5500, 0.01);
    EXPECT_TRUE(Shown(bossWindows().windowBossReward));
    EXPECT_FALSE(Shown(bossWindows().mainBossWindow));
    EXPECT_EQ(bossWindows().bossRewardText->text(),
              std::string("+").append(LargeNumber::ToString(EndlessFloat(500.0f))));
    EXPECT_EQ(Reports("[Геймплей] [Вор] Напал вор: победил"), 1);
    // The win brings the main music back; the thief's flag waits for the window to close.
    EXPECT_TRUE(game().soundManager->mainAudioSource->gameObject()->activeSelf());
    EXPECT_EQ(board().flags.thief, 1);
}

// However the fight ended, the boss behind its window takes no more hits: a lost fight once
// went on counting cuts and opened the win window over the loss, paying the win on top.
TEST_F(BossFightTest, CutsAfterTheFightEndedOnlySound) {
    struct Case {
        const char* what;
        int cutsToEnd;  // 10 beat the boss; 0 lets the clock run out
        int health;     // where the health stays
        double money;   // what the end left of the 1000
    };
    for (const Case& c : {Case{"won", 10, 0, 1100}, Case{"lost", 0, 100, 900}}) {
        SCOPED_TRACE(c.what);
        StartOver();
        SetMoney(1000);
        StartFight();
        Cut(c.cutsToEnd);
        if (c.cutsToEnd == 0) {
            TouchBesideTheBoss();
            StepSeconds(10.1);
        }
        ASSERT_FALSE(board().flags.isBossFight);
        ASSERT_NEAR(Money(), c.money, 0.01);
        const int sounds = HitSounds();
        const bool lost = Shown(bossWindows().loseBossWindow);
        Cut(13);
        EXPECT_EQ(Boss().health, c.health);
        EXPECT_NEAR(Money(), c.money, 0.01);
        EXPECT_EQ(HitSounds(), sounds + 13);
        EXPECT_EQ(Shown(bossWindows().windowBossReward), !lost);
        EXPECT_EQ(Shown(bossWindows().loseBossWindow), lost);
        EXPECT_EQ(Reports("[Геймплей] [Вор] Напал вор: победил"), lost ? 0 : 1);
        EXPECT_EQ(Reports("[Вор] Напал вор: проиграл"), lost ? 1 : 0);
    }
}

// A steady swipe cuts two or three times a second: the cuts sound and show, and write no
// line to the log, which would fill with them.
TEST_F(BossFightTest, CutsWriteNothingToTheLog) {
    StartFight();
    test::TempFolder dir;
    Log::SetFile(dir.File("log.txt"));
    Cut(3);
    Log::SetFile("");
    EXPECT_EQ(Boss().health, 70);
    EXPECT_EQ(test::ReadBytes(dir.File("log.txt")), "");
}

TEST_F(BossFightTest, TheClockRunningOutTakesThePenaltyShare) {
    SetMoney(1000);
    StartFight();
    TouchBesideTheBoss();
    StepSeconds(9.9);
    EXPECT_TRUE(board().flags.isBossFight);
    StepSeconds(0.2);
    EXPECT_FALSE(board().flags.isBossFight);
    EXPECT_FLOAT_EQ(bossFight().bossFightTimer, bossFight().maxBossFightTime);
    EXPECT_TRUE(Shown(bossWindows().loseBossWindow));
    EXPECT_NEAR(Money(), 900, 0.01);
    EXPECT_EQ(bossWindows().windowLoseRewardText->text(), LargeNumber::ToString(EndlessFloat(-100.0f)));
    EXPECT_EQ(Reports("[Вор] Напал вор: проиграл"), 1);
    // The boss music plays on under the loss until its window closes.
    EXPECT_TRUE(game().soundManager->burlacAudioSource->gameObject()->activeSelf());
}

// A player who looks away as the fight opens has not lost yet: the clock waits for the
// blade's first touch, wherever it lands, runs its full length from there, and waits again
// in the next fight.
TEST_F(BossFightTest, TheClockWaitsForTheBladesFirstTouch) {
    SetMoney(1000);
    StartFight();
    const int health = Boss().health;
    StepSeconds(30);
    EXPECT_TRUE(board().flags.isBossFight);
    EXPECT_FLOAT_EQ(bossFight().bossFightTimer, bossFight().maxBossFightTime);
    EXPECT_EQ(bossWindows().bossTimerText->text(), "TIMER: 00 : 10");
    TouchBesideTheBoss();
    EXPECT_EQ(Boss().health, health) << "a touch beside the boss is no cut";
    StepSeconds(9.8);
    EXPECT_TRUE(board().flags.isBossFight);
    StepSeconds(0.3);
    EXPECT_FALSE(board().flags.isBossFight);
    EXPECT_TRUE(Shown(bossWindows().loseBossWindow));
    Press("GameController.CloseLoseBossWindow");
    bossFight().CloseBossWindow();
    StartFight();
    StepSeconds(30);
    EXPECT_TRUE(board().flags.isBossFight) << "the second fight's clock ran without a touch";
}

TEST_F(BossFightTest, ALostFightWithNoMoneyTakesNothing) {
    SetMoney(0);
    StartFight();
    TouchBesideTheBoss();
    StepSeconds(10.1);
    ASSERT_TRUE(Shown(bossWindows().loseBossWindow));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(bossWindows().windowLoseRewardText->text(), LargeNumber::ToString(EndlessFloat()));
}

TEST_F(BossFightTest, TheClockShowsWholeSecondsWithTwoDigits) {
    struct Case {
        float left;
        const char* label;
    };
    for (const Case c : {Case{10, "TIMER: 00 : 10"}, Case{9.6f, "TIMER: 00 : 10"}, Case{9.4f, "TIMER: 00 : 09"},
                         Case{0.4f, "TIMER: 00 : 00"}, Case{-0.01f, "TIMER: 00 : 00"}}) {
        EXPECT_EQ(BossWindows::BossTimerText(c.left), c.label) << c.left << " s left";
    }
    StartFight();
    EXPECT_EQ(bossWindows().bossTimerText->text(), "TIMER: 00 : 10");
    bossFight().StartBossClock();
    Step(24);  // 9.6 s left
    EXPECT_EQ(bossWindows().bossTimerText->text(), "TIMER: 00 : 10");
    Step(12);  // 9.4 s left
    EXPECT_EQ(bossWindows().bossTimerText->text(), "TIMER: 00 : 09");
}

TEST_F(BossFightTest, EveryWayOutEndsTheThiefEventAndGivesTheBoardBack) {
    struct Way {
        const char* name;
        bool win;
        std::vector<std::string> presses;
    };
    const std::vector<Way> ways = {
        {"collect the win", true, {"GameController.CloseBossWindow"}},
        {"leave the loss", false, {"GameController.CloseLoseBossWindow"}},
    };
    Place(0, 1);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SetMoney(1000);
        StartFight();
        EXPECT_FALSE(ElementAt(0)->gameObject()->GetComponent<TouchSelectable>()->enabled());
        if (way.win) {
            Cut(10);
        } else {
            TouchBesideTheBoss();
            StepSeconds(10.1);
        }
        for (const std::string& op : way.presses) Press(op);
        EXPECT_EQ(board().flags.thief, 0);
        EXPECT_FALSE(board().flags.isBossFight);
        EXPECT_TRUE(Shown(bossWindows().mainCanvas));
        EXPECT_FALSE(Shown(bossWindows().bossCanvas));
        EXPECT_FALSE(Shown(bossWindows().windowBossReward));
        EXPECT_FALSE(Shown(bossWindows().loseBossWindow));
        EXPECT_TRUE(game().soundManager->mainAudioSource->gameObject()->activeSelf());
        EXPECT_FALSE(game().soundManager->burlacAudioSource->gameObject()->activeSelf());
        EXPECT_TRUE(ElementAt(0)->gameObject()->GetComponent<TouchSelectable>()->enabled());
        // No control of the fight is left to press, and the blade is gone with it.
        EXPECT_EQ(Button::FindClickable("GameController.CloseBossWindow"), nullptr);
        EXPECT_FALSE(Runtime::Current()->Find("blade")->activeInHierarchy());
    }
}

TEST_F(BossFightTest, OnlyAMovingBladeCuts) {
    struct Stroke {
        const char* name;
        float stepPerFrame;  // world units the finger moves in each 1/60 s frame
        int cuts;
    };
    // The blade cuts while distance x frame time reaches 0.001: 0.06 units a frame.
    for (const Stroke s : {Stroke{"held still on the boss", 0, 0}, Stroke{"too slow", 0.05f, 0},
                           Stroke{"just fast enough", 0.07f, 1}}) {
        SCOPED_TRACE(s.name);
        StartFight();
        const Vec2 c = BossAt();
        std::vector<Vec2> points;
        // The stroke starts 1 unit left of the centre and makes 29 steps. The slow one still
        // travels 1.45 units and passes the centre, so its missing cut comes from speed, not from
        // a miss: 0.05 / 60 is about 0.0008, under the limit, while 0.07 / 60 is about 0.0012.
        for (int i = 0; i < 30; ++i) points.push_back({c.x - 1 + s.stepPerFrame * static_cast<float>(i), c.y});
        Swipe(points);
        EXPECT_EQ(Boss().health, 100 - 10 * s.cuts);
        // Called directly because most passes end with neither a win nor a loss. The next
        // StartFight then begins at full health, which the expected value relies on.
        game().CloseBossWindow();
        Step(1);
    }
}

TEST_F(BossFightTest, AStrokeThatLeavesTheBossAndComesBackCutsTwice) {
    StartFight();
    std::vector<Vec2> there = StrokeThrough(-4, 4);
    std::vector<Vec2> back = StrokeThrough(4, -4);
    // Joined into one swipe, so the finger never lifts. The second cut comes from entering the
    // boss again, and 100 - 2 x 10 leaves 80.
    there.insert(there.end(), back.begin(), back.end());
    Swipe(there);
    EXPECT_EQ(Boss().health, 80);
}

TEST_F(BossFightTest, EachCutFlashesNearTheBossAndTheBossFlinches) {
    StartFight();
    Swipe(StrokeThrough());
    auto* hit = Boss().gameObject()->GetComponent<Animation>();
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isPlaying());
    GameObject* strike = Runtime::Current()->Find("strikeEffect");
    ASSERT_NE(strike, nullptr);
    const Vec2 d = strike->transform()->position().xy() - BossAt();
    // Whole steps of -20 to 19 of 0.05 units.
    EXPECT_LE(std::abs(d.x), 1.0f);
    EXPECT_LE(std::abs(d.y), 1.0f);
}

TEST_F(BossFightTest, TheTrailStaysTwoSecondsAfterTheLift) {
    StartFight();
    Swipe(StrokeThrough());
    GameObject* trail = Runtime::Current()->Find("bladeTrail");
    ASSERT_NE(trail, nullptr);
    // The reference turns false once the trail is destroyed. The raw pointer must not be used
    // after the time steps below.
    const Ref<GameObject> ref(trail);
    EXPECT_TRUE(trail->GetComponent<BladeTrail>()->released());
    EXPECT_GT(trail->GetComponent<BladeTrail>()->dotCount(), 3);
    StepSeconds(1.9);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

// The streak's dots lie where the finger went, and stay on those world points while it fades,
// even when what it hangs from moves (here turned and shifted after the lift).
TEST_F(BossFightTest, TheTrailsDotsStayOnTheStrokeInTheWorld) {
    StartFight();
    Swipe(StrokeThrough());
    GameObject* trail = Runtime::Current()->Find("bladeTrail");
    ASSERT_NE(trail, nullptr);
    const Vec2 c = BossAt();
    std::vector<Vec3> laid;
    for (Transform* dot : trail->transform()->children()) {
        const SpriteRenderer* sprite = dot->gameObject()->GetComponent<SpriteRenderer>();
        if (sprite == nullptr || sprite->color().a <= 0) continue;
        const Vec3 at = dot->position();
        EXPECT_NEAR(at.y, c.y, 1e-3f);
        EXPECT_GE(at.x, c.x - 4.01f);
        EXPECT_LE(at.x, c.x + 4.01f);
        laid.push_back(at);
    }
    ASSERT_GT(laid.size(), 3u);
    Transform* world = trail->transform()->parent();
    ASSERT_NE(world, nullptr);
    const Vec3 was = world->localPosition();
    world->SetLocalPosition(was + Vec3{0.5f, 0.25f, 0});
    world->SetLocalEulerAngles({0, 0, 10});
    Step(2);
    size_t i = 0;
    for (Transform* dot : trail->transform()->children()) {
        const SpriteRenderer* sprite = dot->gameObject()->GetComponent<SpriteRenderer>();
        if (sprite == nullptr || sprite->color().a <= 0 || i >= laid.size()) continue;
        EXPECT_NEAR(dot->position().x, laid[i].x, 1e-3f) << "dot " << i;
        EXPECT_NEAR(dot->position().y, laid[i].y, 1e-3f) << "dot " << i;
        ++i;
    }
    EXPECT_EQ(i, laid.size());
    world->SetLocalEulerAngles({0, 0, 0});
    world->SetLocalPosition(was);
}

TEST_F(BossFightTest, TheBladeIsNotThereOnTheBoard) {
    GameObject* blade = Runtime::Current()->Find("blade");
    // The lookup finds inactive objects too, so the blade exists on the board and is merely
    // switched off.
    ASSERT_NE(blade, nullptr);
    EXPECT_FALSE(blade->activeInHierarchy());
    // A swipe over the board where the boss would stand cuts nothing and leaves no trail.
    Swipe(StrokeThrough());
    EXPECT_EQ(Runtime::Current()->Find("bladeTrail"), nullptr);
    StartFight();
    EXPECT_EQ(Boss().health, 100);
}

}  // namespace
}  // namespace mi
