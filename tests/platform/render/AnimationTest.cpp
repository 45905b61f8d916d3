// Animation clips advance on scaled time and fire each event once, in time order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Animation.h"

namespace mi {
namespace {

// Every test shares one Animation with automatic play off, so its clips run only once the test
// calls Play. The handler appends each event's integer to fired, which makes both the order and
// the number of events comparable in one check.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
        anim = rt.CreateObject("logo")->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->SetFunction("AnimationCallback", [this](int v) { fired.push_back(v); });
    }
    void TearDown() override { Log::SetQuiet(false); }
    // The default step of 0.1 s makes ten frames one second of clip time at a time scale of 1.
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) rt.Frame(dt);
    }
    Runtime rt;
    Animation* anim = nullptr;
    std::vector<int> fired;
};

TEST_F(AnimationTest, EventsFireOnceInTimeOrderIncludingTheEnds) {
    // Added out of order on purpose; 0 and the clip's length are both reached.
    anim->AddClip(
        {"logo",
         1.0f,
         false,
         {{1.0f, "AnimationCallback", 2}, {0.0f, "AnimationCallback", 0}, {0.45f, "AnimationCallback", 1}},
         nullptr});
    rt.Frame(0.01);
    ASSERT_TRUE(anim->Play("logo"));
    // Three frames reach about 0.3 s, which is past the event at 0 but short of the one at 0.45.
    // Two more reach 0.5 and fire it. The last ten run beyond the 1 s length, so the end event
    // fires and the clip, which does not loop, stops.
    Run(3);
    EXPECT_EQ(fired, (std::vector<int>{0}));
    Run(2);
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    Run(10);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, TimeScaleZeroHoldsTheClipAtItsEvent) {
    // The start-up scene freezes time at its first event until loading ends.
    anim->AddClip(
        {"logo", 1.0f, false, {{0.3f, "AnimationCallback", 1}, {0.9f, "AnimationCallback", 2}}, nullptr});
    // Setting the same function name again replaces the handler from SetUp, so this one must
    // record the value itself.
    anim->SetFunction("AnimationCallback", [this](int v) {
        fired.push_back(v);
        if (v == 1) Time::timeScale = 0;
    });
    rt.Frame(0.01);
    anim->Play();
    // Twenty frames would be 2 s, well past the event at 0.9, so a missing 2 shows that the clip
    // stood still.
    Run(20);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    // The time scale is static and thus shared beyond this fixture. Putting it back to 1 lets the
    // clip go on, and also keeps later tests from starting with frozen time.
    Time::timeScale = 1;
    Run(20);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(AnimationTest, LoopingClipFiresEveryCycleAndSamplesItsTime) {
    std::vector<float> posed;
    anim->AddClip({"hit", 0.5f, true, {{0.25f, "AnimationCallback", 7}}, [&](GameObject&, float t) {
                       posed.push_back(t);
                   }});
    rt.Frame(0.01);
    anim->Play("hit");
    // The step of 0.125 is exact in binary, so the sums carry no rounding error. The event at 0.25
    // is reached on frames 2 and 6, and frame 8 lands on the end of the second cycle, where the
    // sampled time is expected to have wrapped to 0 and not to stay at 0.5.
    Run(8, 0.125);  // 1 s: two cycles
    EXPECT_EQ(fired, (std::vector<int>{7, 7}));
    EXPECT_TRUE(anim->isPlaying());
    ASSERT_FALSE(posed.empty());
    EXPECT_NEAR(posed.back(), 0.0f, 1e-4f);
}

TEST_F(AnimationTest, AHandlerThatRestartsTheClipDoesNotFireTheRestTwice) {
    anim->AddClip(
        {"a", 1.0f, false, {{0.1f, "AnimationCallback", 1}, {0.2f, "AnimationCallback", 2}}, nullptr});
    bool restarted = false;
    anim->SetFunction("AnimationCallback", [&](int v) {
        fired.push_back(v);
        // Without the flag the second delivery of 1 would restart the clip again, and event 2
        // would be put off once more.
        if (v == 1 && !restarted) {
            restarted = true;
            anim->Play("a");
        }
    });
    rt.Frame(0.01);
    anim->Play("a");
    // One step of 0.3 s covers both events, but the restart inside the first one cancels the
    // remaining event of the old run. The next step plays the new run from its start and delivers
    // 1 and 2.
    Run(1, 0.3);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    Run(1, 0.3);
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 2}));
}

TEST_F(AnimationTest, AHandlerThatAddsOrReplacesClipsLetsTheRestOfTheFrameFire) {
    const AnimationClip intro{
        "intro",
        1.0f,
        false,
        {{0.1f, "AnimationCallback", 1}, {0.2f, "AnimationCallback", 2}, {0.3f, "AnimationCallback", 3}},
        nullptr};
    anim->AddClip(intro);
    anim->SetFunction("AnimationCallback", [&](int v) {
        fired.push_back(v);
        // Only the first event changes the clips; events 2 and 3 just get recorded.
        if (v != 1) return;
        // New clips move every clip the animation holds; the playing one is replaced by
        // an equal one, whose events are new.
        for (int i = 0; i < 16; ++i) anim->AddClip({"extra" + std::to_string(i), 1.0f, false, {}, nullptr});
        anim->AddClip(intro);
    });
    rt.Frame(0.01);
    anim->Play("intro");
    // The step to 0.25 covers events 1 and 2, so 2 must still arrive after its clip was replaced
    // in between. The second step, to 0.5, brings only 3, which shows that the replacement kept
    // the play position.
    Run(1, 0.25);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    Run(1, 0.25);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(anim->IsPlaying("intro"));
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenShown) {
    GameObject* obj = rt.CreateObject("boss");
    obj->SetActive(false);
    Animation* a = obj->AddComponent<Animation>();
    a->AddClip({"idle", 1.0f, true, {}, nullptr});
    EXPECT_FALSE(a->isPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("idle"));
    EXPECT_FALSE(a->Play("missing"));
    // SetUp emptied the error list, so the single entry comes from the failed Play of an unknown
    // clip.
    EXPECT_EQ(Log::Errors().size(), 1u);
}

TEST_F(AnimationTest, UnknownFunctionIsLoggedOncePerPlay) {
    anim->AddClip({"a", 1.0f, true, {{0.1f, "Nobody", 0}}, nullptr});
    rt.Frame(0.01);
    anim->Play("a");
    Run(1, 0.2);
    EXPECT_EQ(Log::Errors().size(), 1u);
}

}  // namespace
}  // namespace mi
