// Timed routines: their waits, the time scale, and their end with the owner.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace mi {
namespace {

class Waiter : public Component {
public:
    std::vector<int> resumedAt;  // frame numbers

    Routine Seconds(float s) {
        co_await WaitSeconds{s};
        resumedAt.push_back(Time::frameCount);
    }
    Routine Realtime(float s) {
        co_await WaitRealtime{s};
        resumedAt.push_back(Time::frameCount);
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            resumedAt.push_back(Time::frameCount);
            co_await NextFrame{};
        }
    }
    Routine Until(Signal s) {
        co_await s;
        resumedAt.push_back(Time::frameCount);
    }
    Routine Forever() {
        while (true) {
            co_await WaitSeconds{0.5f};
            resumedAt.push_back(Time::frameCount);
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(0.1);
    }
    Runtime rt;
    Waiter* w = rt.CreateObject("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    w->StartCoroutine(w->Frames(3));
    EXPECT_EQ(w->resumedAt, (std::vector<int>{0}));
    Step(3);
    EXPECT_EQ(w->resumedAt, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroRealtimeWaitDoesNot) {
    w->StartCoroutine(w->Seconds(0.25f));
    w->StartCoroutine(w->Realtime(0.25f));
    Time::timeScale = 0;
    Step(5);
    EXPECT_EQ(w->resumedAt, (std::vector<int>{3})) << "only the realtime wait ended";
    Time::timeScale = 1;
    Step(3);
    EXPECT_EQ(w->resumedAt, (std::vector<int>{3, 8}));
}

// Frame times add up with rounding errors; a wait that is a whole number of frames long
// ends on that frame, not one later, on scaled and on real time alike.
TEST_F(RoutineTest, AWaitOfWholeFramesEndsOnItsLastFrame) {
    struct Case {
        double dt;
        float seconds;
        int frames;
    };
    const Case cases[] = {
        {1.0 / 60, 0.5f, 30}, {1.0 / 60, 0.2f, 12}, {1.0 / 60, 3.0f, 180},
        {0.03, 0.3f, 10},     {0.03, 0.6f, 20},     {0.1, 0.7f, 7},
    };
    for (const Case& c : cases) {
        for (bool realtime : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt << (realtime ? " realtime" : " scaled"));
            Runtime fresh;
            Waiter* waiter = fresh.CreateObject("w")->AddComponent<Waiter>();
            waiter->StartCoroutine(realtime ? waiter->Realtime(c.seconds) : waiter->Seconds(c.seconds));
            for (int i = 0; i < c.frames + 2; ++i) fresh.Frame(c.dt);
            EXPECT_EQ(waiter->resumedAt, (std::vector<int>{c.frames}));
        }
    }
}

TEST_F(RoutineTest, SignalResumesInTheFrameAfterItIsSet) {
    Signal done;
    w->StartCoroutine(w->Until(done));
    Step(2);
    EXPECT_TRUE(w->resumedAt.empty());
    done.Set();
    Step(1);
    EXPECT_EQ(w->resumedAt, (std::vector<int>{3}));
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerEndsItsRoutines) {
    w->StartCoroutine(w->Forever());
    Step(5);
    EXPECT_EQ(w->resumedAt.size(), 1u);
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    Step(20);
    EXPECT_EQ(w->resumedAt.size(), 1u) << "showing the object again does not bring the routine back";

    w->StartCoroutine(w->Forever());
    rt.Destroy(w->gameObject());
    Step(20);
    EXPECT_EQ(rt.routines().Count(), 0u);
}

// Hiding an object looks for the routines it owns; that must never reach the owner of a
// routine stopped earlier, whose object may be gone by then.
TEST_F(RoutineTest, HidingAnObjectAfterAnotherWithRoutinesWasDestroyedTouchesNothingGone) {
    Waiter* other = rt.CreateObject("other")->AddComponent<Waiter>();
    other->StartCoroutine(other->Forever());
    w->StartCoroutine(w->Forever());
    rt.Destroy(w->gameObject());
    Step(1);  // w is gone at the end of this frame; its routine waits to be cleared
    other->gameObject()->SetActive(false);
    Step(10);
    EXPECT_TRUE(other->resumedAt.empty());
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnObjectDestroyedEarlierInTheSameTeardown) {
    class StartsOnDestroy : public Component {
    public:
        Waiter* target = nullptr;
        void OnDestroy() override { target->StartCoroutine(target->Forever()); }
    };
    Log::SetQuiet(true);
    Log::ClearErrors();
    auto* starter = rt.CreateObject("starter")->AddComponent<StartsOnDestroy>();
    starter->target = w;
    rt.Destroy(w->gameObject());
    rt.Destroy(starter->gameObject());  // torn down after w, in the same frame
    Step(10);
    EXPECT_EQ(rt.routines().Count(), 0u);
    EXPECT_EQ(Log::Errors().size(), 1u);
    Log::SetQuiet(false);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
    w->StartCoroutine(w->Forever());
    w->SetEnabled(false);
    Step(10);
    EXPECT_EQ(w->resumedAt.size(), 2u);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatOne) {
    RoutineHandle a = w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->Frames(100));
    w->StopCoroutine(a);
    Step(10);
    EXPECT_EQ(w->resumedAt.size(), 11u) << "the frame routine kept going, the half-second one never resumed";
}

// A routine started in the middle of a frame (from Start or Update) has seen none of that
// frame's time pass: its first wait counts from the next frame, so a scaled and a realtime
// wait of the same length end together while nothing is scaled.
TEST_F(RoutineTest, StartedDuringAFrameItsWaitCountsFromTheNextFrame) {
    class Starter : public Waiter {
    public:
        enum class Kind { NextFrame, Seconds, Realtime, Signal } kind = Kind::NextFrame;
        Signal done;
        void Update() override {
            if (Time::frameCount != 1) return;
            switch (kind) {
                case Kind::NextFrame: StartCoroutine(Frames(2)); break;
                case Kind::Seconds: StartCoroutine(Seconds(0.25f)); break;
                case Kind::Realtime: StartCoroutine(Realtime(0.25f)); break;
                case Kind::Signal:
                    StartCoroutine(Until(done));
                    done.Set();
                    break;
            }
        }
    };
    struct Case {
        const char* name;
        Starter::Kind kind;
        std::vector<int> resumedAt;
    };
    const Case cases[] = {
        {"next frame", Starter::Kind::NextFrame, {1, 2}},
        {"seconds", Starter::Kind::Seconds, {4}},  // 0.3 s after the start at frame 1
        {"realtime", Starter::Kind::Realtime, {4}},
        {"signal set at once", Starter::Kind::Signal, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime fresh;
        Starter* s = fresh.CreateObject("s")->AddComponent<Starter>();
        s->kind = c.kind;
        for (int i = 0; i < 6; ++i) fresh.Frame(0.1);
        EXPECT_EQ(s->resumedAt, c.resumedAt);
    }
}

// The usual "stop what runs, start afresh" from inside a routine: the routine that asked is
// stopped, but it is still running until its next wait and must not be freed under it.
TEST_F(RoutineTest, RoutineThatStopsItselfAndStartsAnotherRunsOnToItsNextWait) {
    class Restarter : public Waiter {
    public:
        Routine Quick() {
            resumedAt.push_back(-1);
            co_return;
        }
        Routine Outer() {
            StopAllCoroutines();
            StartCoroutine(Quick());  // over at once
            resumedAt.push_back(Time::frameCount);
            co_await NextFrame{};
            resumedAt.push_back(100);  // stopped: never gets here
        }
    };
    Restarter* r = rt.CreateObject("r")->AddComponent<Restarter>();
    r->StartCoroutine(r->Outer());
    Step(2);
    EXPECT_EQ(r->resumedAt, (std::vector<int>{-1, 0}));
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAHiddenObject) {
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(w->StartCoroutine(w->Frames(1)));
    EXPECT_TRUE(w->resumedAt.empty());
}

}  // namespace
}  // namespace mi
