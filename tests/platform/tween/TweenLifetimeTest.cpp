// When tweens end: killed by target with and without completing, dropped with their
// object, frozen by the time scale, moved in the late phase, forgotten on a scene load.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// The tests start tweens on the fixture's transforms through the static Tweener calls, step the
// runtime by hand, then check positions, callback counters and handle state. A frame is 0.125 s,
// so eight frames make a second and a tween's end falls on a known frame. Handles, targets and
// whole-system calls are the ways in which tweens are ended here. The tests about frame order
// compare a shared log, g_order, which they clear before use.
class TweenLifetimeTest : public TweenTest {};

TEST_F(TweenLifetimeTest, KillByTargetStopsOrCompletesOnlyThatTargetsTweens) {
    struct Case {
        bool complete;
        float x;             // where the killed tween leaves its object
        int completions;     // its OnComplete and its sequence's callbacks
    };
    // Two frames are 0.25 s, so the linear move from 0 to 4 stands at 1 when it is killed.
    // Completing puts it at 4 and runs three callbacks: the move's own, the appended one and the
    // sequence's.
    for (const Case c : {Case{false, 1.0f, 0}, Case{true, 4.0f, 3}}) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        Transform* a = Make("a");
        Transform* other = Make("other");
        int completions = 0;
        Tweener::LocalMoveX(a, 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Tweener::Sequence()
            .Append(Tweener::LocalMoveY(a, 2, 1))
            .AppendCallback([&] { ++completions; })
            .OnComplete([&] { ++completions; });
        Tween untouched = Tweener::LocalMoveX(other, 4, 1);
        Frames(2);
        EXPECT_TRUE(Tweener::IsTweening(a));
        // The move along x and the sequence make two; the LocalMoveY inside the sequence is not
        // counted on its own.
        EXPECT_EQ(Tweener::Kill(a, c.complete), 2);
        EXPECT_FALSE(Tweener::IsTweening(a));
        EXPECT_TRUE(untouched.IsActive());
        EXPECT_EQ(a->localPosition().x, c.x);
        EXPECT_EQ(completions, c.completions);
        if (c.complete) {
            EXPECT_EQ(a->localPosition().y, 2.0f);
        }
        // Ten frames in all are 1.25 s, longer than each of these tweens, so one that survived the
        // kill would show here.
        Frames(8);
        EXPECT_EQ(a->localPosition().x, c.x);  // nothing moves it any more
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(other->localPosition().x, 4.0f);  // ran out on its own
    }
}

TEST_F(TweenLifetimeTest, ExplicitTargetDecidesWhichKillFindsASequence) {
    Transform* thief = Make("thief");
    Transform* tile = Make("tile");
    // Both parts animate tile, yet the explicit target replaces it for lookups: killing by tile
    // must pass this sequence over, and killing by thief must find it.
    Sequence squash = Tweener::Sequence()
                          .Append(Tweener::ScaleY(tile, 44, 0.3f))
                          .Append(Tweener::ScaleY(tile, 45, 0.3f))
                          .SetLoops(2)
                          .SetTarget(thief);
    Sequence plain = Tweener::Sequence().Append(Tweener::ScaleX(tile, 2, 0.3f));
    EXPECT_EQ(Tweener::Kill(tile), 1);  // the sequence without a target of its own
    EXPECT_FALSE(plain.IsActive());
    EXPECT_TRUE(squash.IsActive());
    // A tween whose target was given as a Transform is also found through that transform's game
    // object.
    EXPECT_EQ(Tweener::Kill(thief->gameObject()), 1);
    EXPECT_FALSE(squash.IsActive());
}

TEST_F(TweenLifetimeTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Transform* a = Make("a");
    int completed = 0;
    Tweener::LocalMoveX(a, 1, 0.5f).SetLoops(-1).OnComplete([&] { ++completed; });
    // Five frames are 0.625 s: one loop of 0.5 s is over and the second is 0.125 s in. Completing
    // must settle at that loop's end value, and the loop that already passed must not have counted
    // as a completion.
    Frames(5);
    Tweener::KillAll(true);
    EXPECT_EQ(a->localPosition().x, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweener::ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, DestroyedTargetDropsItsTweensWithoutCallbacks) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* owner = Make("owner");
    int callbacks = 0;
    Tweener::LocalMoveX(a, 4, 1).OnComplete([&] { ++callbacks; });
    // A sequence dies with any object it animates, before its completion can run on it.
    Tweener::Sequence()
        .Append(Tweener::LocalMoveX(b, 1, 0.25f))
        .Append(Tweener::LocalMoveY(a, 1, 0.5f))
        .OnComplete([&] { ++callbacks; });
    // A getter/setter tween dies with the object named as its target.
    float value = 0;
    Tweener::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetTarget(owner).OnComplete([&] {
        ++callbacks;
    });
    Frames(1);
    Destroy(a->gameObject());
    Destroy(owner->gameObject());
    Frames(1);  // destroyed at the end of this frame
    // Read after the destroying frame and not before it, because tweens still run in that frame
    // ahead of the destructions. The 0.25 s move of b also reaches its end in this second frame.
    const float valueWhenGone = value;
    // Another 1.5 s takes the clock past the planned end of all three tweens, the longest being 1
    // s, so a late callback or setter call would be noticed.
    Frames(12);
    EXPECT_EQ(Tweener::ActiveCount(), 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(value, valueWhenGone);
    EXPECT_EQ(b->localPosition().x, 1.0f);  // the part that ran before did its work
}

TEST_F(TweenLifetimeTest, StaleHandleNeverReachesTheTweenInItsSlot) {
    Transform* a = Make("a");
    // It lasts exactly one frame, so the next Frames call ends it and leaves the handle stale.
    Tween first = Tweener::LocalMoveX(a, 1, 0.125f);
    Frames(1);
    ASSERT_FALSE(first.IsActive());
    Tween second = Tweener::LocalMoveY(a, 1, 1);
    first.Kill();
    // If this were attached to the second tween by mistake, it would fire when that tween
    // completes during the eight frames below.
    first.OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
    EXPECT_TRUE(second.IsActive());
    Frames(8);
    EXPECT_EQ(a->localPosition().y, 1.0f);
}

TEST_F(TweenLifetimeTest, CallbacksMayStartAndKillTweensMidWalk) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int chained = 0;
    Tweener::LocalMoveY(b, 5, 2);
    Tweener::LocalMoveX(a, 1, 0.25f).OnComplete([&] {
        Tweener::Kill(b);
        Tweener::Kill(a, true);  // nothing left to complete on a: this one is ending
        // Starting this many tweens inside a callback changes the set of tweens while the system
        // is still walking it.
        for (int i = 0; i < 100; ++i) {
            Tweener::LocalMoveX(a, 2, 0.25f).OnComplete([&] { ++chained; });
        }
    });
    Frames(2);
    EXPECT_FALSE(Tweener::IsTweening(b));
    // Only the hundred new tweens are left: b's was killed and the one that ran the callback is
    // gone. A second run of that callback, set off by the completing kill, would have started
    // more.
    EXPECT_EQ(Tweener::ActiveCount(), 100);
    Frames(2);
    EXPECT_EQ(chained, 100);
    EXPECT_EQ(a->localPosition().x, 2.0f);
}

TEST_F(TweenLifetimeTest, TimeScaleZeroHoldsScaledTweensOnly) {
    Transform* scaled = Make("scaled");
    Transform* unscaled = Make("unscaled");
    Tweener::LocalMoveX(scaled, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow unscaled time, so the pause below does not hold it.
    Tweener::LocalMoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Frames(2);
    Time::timeScale = 0;
    Tween waiting = Tweener::LocalMoveY(scaled, 1, 0.125f);  // made while paused
    // The unscaled tween has now had six frames, 6 * 0.125 = 0.75, while the scaled one stays at
    // the 0.25 it had after two.
    Frames(4);
    EXPECT_FLOAT_EQ(scaled->localPosition().x, 0.25f);
    EXPECT_EQ(scaled->localPosition().y, 0.0f);
    EXPECT_TRUE(waiting.IsActive());
    EXPECT_FLOAT_EQ(unscaled->localPosition().x, 0.75f);
    Time::timeScale = 1;
    // One running frame adds 0.125 to the held 0.25. It is also the whole length of the waiting
    // tween, which therefore ends here and shows that the pause used up none of its time.
    Frames(1);
    EXPECT_FLOAT_EQ(scaled->localPosition().x, 0.375f);
    EXPECT_EQ(scaled->localPosition().y, 1.0f);
}

// At namespace scope so that components, which cannot see a test's locals, can write to the same
// log as the tween setters. It outlives each test, hence the clear at the start.
std::vector<std::string> g_order;

class OrderRecorder : public Component {
public:
    void Update() override { g_order.push_back("Update"); }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
};

TEST_F(TweenLifetimeTest, LatePhaseTweensMoveAfterEveryLateUpdate) {
    g_order.clear();
    rt.CreateObject("recorder")->AddComponent<OrderRecorder>();
    float normal = 0, late = 0;
    Tweener::To([&] { return normal; },
                [&](float v) {
                    normal = v;
                    g_order.push_back("normal");
                },
                1, 10);
    Tweener::To([&] { return late; },
                [&](float v) {
                    late = v;
                    g_order.push_back("late");
                },
                1, 10)
        .SetUpdate(UpdateType::Late, true);
    Frames(1);  // the recorder starts on this frame
    // Drops what the starting frame logged, so the comparison covers two full frames with the
    // recorder already running.
    g_order.clear();
    Frames(2);
    EXPECT_EQ(g_order, (std::vector<std::string>{"Update", "normal", "LateUpdate", "late", "Update", "normal",
                                                 "LateUpdate", "late"}));
}

// The whole frame, phase by phase: pending Starts, Updates, routines, tweens, LateUpdates,
// late tweens, then the destructions asked for during the frame.
TEST_F(TweenLifetimeTest, AFrameRunsItsPhasesInTheirOrder) {
    // Logs each component phase and asks for its own destruction in the second frame. The rest of
    // that frame must still run, which is why OnDestroy comes last in the expected list.
    class Phases : public Component {
    public:
        void Start() override {
            g_order.push_back("Start");
            StartCoroutine(EveryFrame());
        }
        void Update() override {
            g_order.push_back("Update");
            if (Time::frameCount == 2) gameObject()->runtime()->Destroy(gameObject());
        }
        void LateUpdate() override { g_order.push_back("LateUpdate"); }
        void OnDestroy() override { g_order.push_back("OnDestroy"); }
        // It waits before it logs, so the frame that runs Start has no "routine" entry and the
        // next frame has the first one.
        Routine EveryFrame() {
            while (true) {
                co_await NextFrame{};
                g_order.push_back("routine");
            }
        }
    };
    g_order.clear();
    Phases* p = rt.CreateObject("phases")->AddComponent<Phases>();
    float normal = 0, late = 0;
    // Builds a setter that stores the value and logs a name. It holds a reference to the variable,
    // which must therefore outlive the tween.
    auto recorder = [](float& value, const char* name) {
        return [&value, name](float v) {
            value = v;
            g_order.push_back(name);
        };
    };
    Tweener::To([&] { return normal; }, recorder(normal, "tween"), 1, 10).SetTarget(p);
    Tweener::To([&] { return late; }, recorder(late, "late tween"), 1, 10).SetUpdate(UpdateType::Late).SetTarget(p);
    Frames(2);
    EXPECT_EQ(g_order, (std::vector<std::string>{"Start", "Update", "tween", "LateUpdate", "late tween",  //
                                                 "Update", "routine", "tween", "LateUpdate", "late tween",
                                                 "OnDestroy"}));
}

TEST_F(TweenLifetimeTest, SceneLoadForgetsEveryTweenQuietly) {
    int callbacks = 0;
    rt.RegisterScene("next", [](Runtime&) {});
    Transform* a = Make("a");
    Tweener::LocalMoveX(a, 1, 1).OnComplete([&] { ++callbacks; });
    // This sequence animates no object, so no destroyed target could take it away; the scene load
    // itself has to forget it.
    Tweener::Sequence().AppendInterval(1).OnComplete([&] { ++callbacks; });
    Frames(1);
    rt.LoadScene("next");
    // Checked before another frame runs: the tweens must be gone as soon as LoadScene returns.
    EXPECT_EQ(Tweener::ActiveCount(), 0);
    Frames(10);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenLifetimeTest, MissingTargetOrEndedSystemGivesHandlesThatDoNothing) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    // The missing target logs one error and gives a handle that is not active. The chained setters
    // must accept that handle without adding errors of their own.
    Tween t = Tweener::Move(nullptr, {1, 1, 0}, 1).SetEase(Ease::OutBack).SetLoops(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Log::Errors().size(), 1u);
    Log::SetQuiet(false);

    Transform* mine = Make("mine");
    Tween outerTween = Tweener::LocalMoveX(mine, 1, 1);
    // Declared outside the block so that the handle outlives the system that made its tween.
    Tween innerTween;
    {
        Runtime other;
        // While it lives, the newer system takes the Tweener calls; when the block ends, the
        // fixture's system must be current again.
        TweenSystem inner(other);
        innerTween = Tweener::LocalMoveX(other.CreateObject("theirs")->transform(), 1, 1);
        EXPECT_TRUE(innerTween.IsActive());
    }
    // Both tweens sat in slot 0 of their systems; the old handle must not reach the outer one.
    EXPECT_EQ(TweenSystem::Current(), &tweens);
    EXPECT_FALSE(innerTween.IsActive());
    innerTween.Kill();
    EXPECT_TRUE(outerTween.IsActive());
}

}  // namespace
}  // namespace mi
